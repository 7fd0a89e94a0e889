// Data-file reader: header keywords, the Format line, the data block.
#include <algorithm>
#include <array>
#include <cmath>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "eos_datafile.h"
#include "eos_text_file.h"
#include "pelk_numeric.h"
#include "pelk_string_utilities.h"

namespace pelk_eos {
namespace {

namespace su = pelk_string_utilities;

// A Format line holds at most this many words (a leading line count included),
// each cut to format_word_len characters.
constexpr int max_format_words = 22;
constexpr std::size_t format_word_len = 30;
constexpr std::size_t title_len = 80;
constexpr std::size_t system_len = 40;
constexpr std::size_t unit_len = 15;

// Column kinds are the indices of the column flags: 4 "T" to 21 "SIGGA"; a
// value kind is even and its esd kind follows it.
constexpr int first_kind = 4;
constexpr int last_kind = 21;
constexpr int n_flags = 22;
bool is_value_kind(int kind) { return kind >= first_kind && kind < last_kind && kind % 2 == 0; }
bool is_esd_kind(int kind) { return kind > first_kind && kind <= last_kind && kind % 2 == 1; }

constexpr std::array<std::string_view, 8> keywords{"title", "system", "tscale", "pscale",
                                               "vscale", "lscale", "datatype", "format"};

enum class temperature_scale { kelvin, celsius, fahrenheit };

// Blanks and tabs around words; blanks, tabs and commas between the values
// of a data line and the words of a Format line; the comment marks of a data
// line.
constexpr su::char_set blanks(" \t");
constexpr su::char_set tabs("\t");
constexpr su::char_set value_separators(" \t,");
constexpr su::char_set format_separators(",\t");
constexpr su::char_set comment_marks("#!");

std::string blanks_for(std::string_view text, const su::char_set& separators) {
  std::string s(text);
  for (char& c : s)
    if (separators.contains(c)) c = ' ';
  return s;
}

std::string_view skip_blanks(std::string_view s) {
  const std::size_t k = s.find_first_not_of(' ');
  return k == std::string_view::npos ? std::string_view{} : s.substr(k);
}

std::string_view first_word(std::string_view s) { return s.substr(0, s.find(' ')); }

bool starts_with(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// The longest line a data file may hold: far more than the widest point
// with esds and a comment needs. A longer one means no data file.
constexpr std::size_t max_data_line = 4096;

bool is_data_line(std::string_view line) {
  const std::size_t k = su::find_not_in(line, blanks);
  return k != std::string_view::npos && line[k] != '#';
}

std::string at_line(std::size_t n) { return std::to_string(n); }

void fail(std::string_view text) { set_err_eos(text); }

constexpr std::string_view impossible_text = "Impossible to read the file ";

struct keyword_line {
  std::string value;  // left-adjusted, without trailing blanks
  std::size_t line = 0;  // from 1; 0 when no line holds the keyword
};

// The value that follows the word in which the keyword starts at position k
// of the line (tabs made blanks). "TScale = C" and "TScale=C" both give "C".
std::string value_after(std::string_view raw, std::size_t k, std::string_view key) {
  const std::string line = blanks_for(raw, tabs);
  std::string_view rest = std::string_view(line).substr(k);
  const std::string_view word = first_word(rest);
  if (word.size() > key.size() && word[key.size()] == '=') {
    rest = rest.substr(key.size() + 1);
  } else {
    rest = skip_blanks(rest.substr(word.size()));
    if (starts_with(rest, "=")) rest = rest.substr(1);
  }
  return su::trim(rest);
}

constexpr std::size_t format_key = keywords.size() - 1;
static_assert(keywords[format_key] == "format");

// The keyword lines of a file, found in one walk over its lines. A keyword's
// line is the first line that begins with the keyword; failing that, the
// first line that holds it anywhere and does not begin with another keyword
// (a title "High pressure format data" is no Format line, and a title
// mentioning a "system" is no System line). Blank lines and lines that begin
// with "!" or "#" are comments; tabs count as blanks. The Format line is
// looked for in the whole file, the others only before it: a keyword named
// in a comment of a data line is not taken. Nothing of a line is copied but
// the lines that are taken.
struct header_lines {
  std::array<keyword_line, keywords.size()> value;
  line_cursor data;  // at the Format line: the data lines follow
};

header_lines find_keywords(const line_cursor& lines) {
  std::array<keyword_line, keywords.size()> first, anywhere;
  line_cursor after_first = lines, after_anywhere = lines;
  line_cursor c = lines;
  // Blank lines are comments: passed in one sweep.
  for (std::string_view raw; c.skip_blank_lines(blanks), c.next(raw);) {
    const std::size_t b = su::find_not_in(raw, blanks);
    if (b == std::string_view::npos || raw[b] == '!' || raw[b] == '#') continue;
    const std::string_view line = raw.substr(b);
    const std::string_view head = line.substr(0, su::find_in(line, blanks));
    std::size_t at_head = keywords.size();
    for (std::size_t i = 0; i < keywords.size() && at_head == keywords.size(); ++i)
      if (su::starts_with_no_case(head, keywords[i])) at_head = i;
    if (at_head < keywords.size()) {
      if (first[at_head].line == 0) first[at_head] = {value_after(line, 0, keywords[at_head]), c.number()};
      // The first line that begins with "format" is the Format line: the
      // lines after it are data.
      if (at_head == format_key) {
        after_first = c;
        break;
      }
      continue;
    }
    for (std::size_t i = 0; i < keywords.size(); ++i) {
      if (anywhere[i].line != 0) continue;
      const std::size_t k = su::find_no_case(line, keywords[i]);
      if (k == std::string_view::npos) continue;
      anywhere[i] = {value_after(line, k, keywords[i]), c.number()};
      if (i == format_key) after_anywhere = c;
    }
  }

  const bool format_first = first[format_key].line != 0;
  header_lines h{{}, format_first ? after_first : after_anywhere};
  h.value[format_key] = format_first ? first[format_key] : anywhere[format_key];
  const std::size_t end = h.value[format_key].line;
  auto before_end = [end](const keyword_line& k) { return k.line != 0 && (end == 0 || k.line < end); };
  for (std::size_t i = 0; i < format_key; ++i) {
    if (before_end(first[i])) h.value[i] = first[i];
    else if (before_end(anywhere[i])) h.value[i] = anywhere[i];
  }
  return h;
}

std::string cut(std::string_view text, std::size_t len) { return su::rtrim(text.substr(0, len)); }

// Column word to kind: abbreviations first, then the column keys; 0 when the
// word names no column.
int column_kind(std::string_view word) {
  std::string w = su::u_case(word.substr(0, 5));
  if (w.find("PRESS") != std::string::npos) w = "P";
  if (w.find("VOL") != std::string::npos) w = "V";
  if (w.find("TEM") != std::string::npos) w = "T";
  if (w.find("LIN") != std::string::npos) w = "A";
  if (w.find("SIGL") != std::string::npos) w = "SIGA";
  for (int i = 1; i <= 18; ++i)
    if (w == data_names(i)) return i + 3;
  return 0;
}

struct data_format {
  int lines_per_point = 1;
  std::vector<int> kinds;  // kind of each column position, 0 for none
};

// Splits the Format value. Returns false (err_eos set) when it is refused.
bool read_format(const keyword_line& format, data_format& fmt) {
  const std::string no_keywords = "No keywords found on format line in data file!";
  if (format.line == 0) {
    fail(no_keywords);
    return false;
  }
  std::array<std::string, max_format_words> words;
  int nw = 0;
  su::getword(blanks_for(format.value, format_separators), words, nw, format_word_len);
  if (su::err_string) {
    if (nw > max_format_words)
      fail("Error reading the format line at line " + at_line(format.line) + ": more than " +
           std::to_string(max_format_words) + " words");
    else
      fail("Error reading the format line at line " + at_line(format.line) + ": " + su::rtrim(su::err_string_mess));
    return false;
  }
  if (nw < 2) {
    fail(no_keywords);
    return false;
  }

  int first_column = 0;
  float x[1] = {0.0f};
  int ix[1] = {0};
  int nx = 0;
  su::getnum(words[0], x, ix, nx);
  if (!su::err_string && nx == 1) {
    // Lines per data point: a whole number, at least 1.
    if (!(x[0] >= 1.0f && x[0] <= 1.0e6f) || x[0] != std::floor(x[0])) {
      fail("Error reading the format line at line " + at_line(format.line) + ": the number of lines per data point (" +
           words[0] + ") must be a whole number of at least 1");
      return false;
    }
    fmt.lines_per_point = static_cast<int>(x[0]);
    first_column = 1;
  }
  su::init_err_string();
  for (int i = first_column; i < nw; ++i) fmt.kinds.push_back(column_kind(words[static_cast<std::size_t>(i)]));
  return true;
}

float to_kelvin(float t, temperature_scale scale) {
  switch (scale) {
    case temperature_scale::celsius: return t + 273.15f;
    case temperature_scale::fahrenheit: return (t + 459.67f) / 1.8f;
    case temperature_scale::kelvin: break;
  }
  return t;
}

std::string_view scale_note(temperature_scale scale) {
  switch (scale) {
    case temperature_scale::celsius: return " (TScale C)";
    case temperature_scale::fahrenheit: return " (TScale F)";
    case temperature_scale::kelvin: break;
  }
  return "";
}

// The values of one data line: each number with its bracketed esd (0 when
// none) and the word it was read from.
struct line_values {
  std::vector<float> value, esd;
  std::vector<std::string_view> word;
  std::string failure;  // a word that is a real but no finite number
};

// Reads the words of a data line (comment cut, separators made blanks) as
// numbers, at most `room` of them (so that a count above the columns shows),
// stopping without a message at the first word that is no number. A real
// that is no finite number (NaN, Inf, beyond the float range) is a failure.
void read_line_values(std::string_view text, std::size_t room, line_values& out) {
  out.value.clear();
  out.esd.clear();
  out.word.clear();
  out.failure.clear();
  std::string_view rest = text;
  while (out.value.size() < room) {
    const std::size_t b = su::find_not_in(rest, value_separators);
    if (b == std::string_view::npos) return;
    rest = rest.substr(b);
    const std::string_view word = rest.substr(0, su::find_in(rest, value_separators));
    rest = rest.substr(word.size());
    float v = 0.0f, e = 0.0f;
    const su::value_esd_form form = su::read_value_esd(word, v, e);
    if (form.value == su::real_form::not_finite ||
        (form.value == su::real_form::number && form.esd == su::real_form::not_finite)) {
      out.failure = std::string(word) + " is not a finite number";
      return;
    }
    if (form.value != su::real_form::number) return;
    out.value.push_back(v);
    // A value whose esd does not read still counts, and reading stops.
    out.esd.push_back(form.esd == su::real_form::number ? e : 0.0f);
    out.word.push_back(word);
    if (form.esd != su::real_form::number) return;
  }
}

// What makes a value of a data line unusable: a temperature below 0 K after
// the file's scale, a negative volume (or modulus) or cell length, a negative
// esd. Zero keeps its meaning (not given: no temperature, a volume to be
// computed from the cell).
struct value_checks {
  bool below_0_k = false, negative = false, negative_esd = false;
  bool good() const { return !below_0_k && !negative && !negative_esd; }
};

value_checks check_value(int kind, float value, float esd, temperature_scale scale) {
  const bool length_or_volume = kind == 8 || kind == 10 || kind == 12 || kind == 14;
  return {kind == 4 && to_kelvin(value, scale) < 0.0f, (length_or_volume || is_esd_kind(kind)) && value < 0.0f,
          is_value_kind(kind) && esd < 0.0f};
}

// Why a value is unusable (check_value not good).
std::string value_fault(int kind, const value_checks& checks, std::string_view word, temperature_scale scale) {
  const std::string& name = data_names(kind - 3);
  if (checks.below_0_k) return name + " " + std::string(word) + std::string(scale_note(scale)) + " is below 0 K";
  if (checks.negative) return name + " " + std::string(word) + " is negative";
  return "the esd of " + name + " in " + std::string(word) + " is negative";
}

// The values of one point, indexed by kind.
using point_values = std::array<float, n_flags + 1>;
using column_flags = std::array<int, n_flags + 1>;

// How every point of the file is stored.
struct point_form {
  temperature_scale scale = temperature_scale::kelvin;
  int xtype = 0;
};

// The point of the values, the rest as a fresh point has it; the esd
// columns that hold a value get their flag.
EOS_DATA_TYPE made_point(const point_values& val, const point_form& form, column_flags& flags) {
  EOS_DATA_TYPE pt;
  pt.iuse = 1;
  pt.igrp(1) = 1;
  pt.xtype = form.xtype;
  pt.t = to_kelvin(val[4], form.scale);
  // A Fahrenheit degree is 1/1.8 of a kelvin.
  pt.sigt = form.scale == temperature_scale::fahrenheit ? val[5] / 1.8f : val[5];
  pt.p = val[6];
  pt.sigp = val[7];
  pt.v = val[8];
  pt.sigv = val[9];
  for (int k = 1; k <= 6; ++k) {
    pt.cell(k) = val[static_cast<std::size_t>(8 + 2 * k)];
    pt.sigcell(k) = val[static_cast<std::size_t>(9 + 2 * k)];
  }
  for (int kind = first_kind + 1; kind <= last_kind; kind += 2)
    if (val[static_cast<std::size_t>(kind)] > 0.0f) flags[static_cast<std::size_t>(kind)] = 1;
  return pt;
}

// Reads the data lines into the points of dat, which has room for `counted`
// of them and holds none yet. False (err_eos set) at a line that fails. With
// a room, the text of the lines read goes back to the system as they are
// read: the text is not held whole beside the points made of it.
bool read_points(line_cursor c, text_room* room, const data_format& fmt, const point_form& form, int counted,
                 EOS_DATA_LIST_TYPE& dat, column_flags& flags) {
  const int ncol = static_cast<int>(fmt.kinds.size());
  const bool esd_columns = std::any_of(fmt.kinds.begin(), fmt.kinds.end(), is_esd_kind);
  // One more value than there are columns, so that an excess shows in the
  // count.
  const std::size_t room_for_values = static_cast<std::size_t>(ncol) + 1;
  line_values read;
  point_values point{};
  int position = 0;        // column positions filled in the current point
  int line_of_point = 0;   // data lines read for it
  for (std::string_view line; c.skip_blank_lines(blanks), c.next(line);) {
    if (room != nullptr) room->release_before(static_cast<std::size_t>(line.data() - room->text().data()));
    if (!is_data_line(line)) continue;
    const std::size_t n = c.number();
    const std::string_view text = line.substr(0, su::find_in(line, comment_marks));
    if (esd_columns && text.find('(') != std::string_view::npos) {
      fail("Format says esds as numbers but esd in bracket found on  line " + at_line(n) + " of data file!");
      return false;
    }
    read_line_values(text, room_for_values, read);
    if (!read.failure.empty()) {
      fail("Error reading data at line " + at_line(n) + ": " + read.failure);
      return false;
    }
    const int nv = static_cast<int>(read.value.size());
    if (nv == 0) {
      fail("No values found on line " + at_line(n) + " of data file!");
      return false;
    }
    if (nv > ncol) {
      fail("Error reading data at line " + at_line(n) + ": Too many data items found");
      return false;
    }
    for (int k = 0; k < nv; ++k) {
      ++position;
      const int kind = position <= ncol ? fmt.kinds[static_cast<std::size_t>(position - 1)] : 0;
      if (kind == 0) {
        fail("Error reading data at line " + at_line(n) + " or previous line: Too many data items found");
        return false;
      }
      const std::size_t at = static_cast<std::size_t>(k);
      if (const value_checks checks = check_value(kind, read.value[at], read.esd[at], form.scale); !checks.good()) {
        fail("Error reading data at line " + at_line(n) + ": " + value_fault(kind, checks, read.word[at], form.scale));
        return false;
      }
      point[static_cast<std::size_t>(kind)] = read.value[at];
      if (is_value_kind(kind) && read.esd[at] > 0.0f) point[static_cast<std::size_t>(kind + 1)] = read.esd[at];
    }
    if (++line_of_point < fmt.lines_per_point) continue;
    if (position < ncol) {
      fail("Error reading data at line " + at_line(n) + ": Not enough data items found");
      return false;
    }
    if (position > ncol) {
      fail("Error reading data at line " + at_line(n) + ": Too many data items found");
      return false;
    }
    // Every point counted is complete, so there is room; the test guards the
    // array all the same.
    if (dat.eosd.size() < counted) {
      dat.eosd.push_back(made_point(point, form, flags));
      ++dat.n;
    }
    point.fill(0.0f);
    position = 0;
    line_of_point = 0;
  }
  return true;
}

// Reads the lines into dat (reset already); a failure sets err_eos.
void read_data(const line_cursor& lines, text_room* room, EOS_DATA_LIST_TYPE& dat) {
  const header_lines header = find_keywords(lines);
  auto header_value = [&](std::string_view key) -> const std::string& {
    return header.value[static_cast<std::size_t>(std::find(keywords.begin(), keywords.end(), key) - keywords.begin())]
        .value;
  };
  dat.title = cut(header_value("title"), title_len);
  dat.system = cut(header_value("system"), system_len);
  point_form form;
  const std::string tscale = su::u_case(header_value("tscale").substr(0, 1));
  if (tscale == "C") form.scale = temperature_scale::celsius;
  if (tscale == "F") form.scale = temperature_scale::fahrenheit;
  dat.pscale_name = su::u_case(cut(header_value("pscale"), unit_len));
  dat.vscale_name = su::u_case(cut(header_value("vscale"), unit_len));
  dat.lscale_name = su::u_case(cut(header_value("lscale"), unit_len));
  const std::string datatype = su::u_case(header_value("datatype"));
  if (datatype.find("MODUL") != std::string::npos) form.xtype = datatype.find("ADIA") != std::string::npos ? 2 : 1;

  data_format fmt;
  if (!read_format(header.value[format_key], fmt)) return;

  long long ndata = 0;
  line_cursor counting = header.data;
  for (std::string_view l; counting.skip_blank_lines(blanks), counting.next(l);) ndata += is_data_line(l) ? 1 : 0;
  const long long npoints = ndata / fmt.lines_per_point;
  if (npoints <= 0) {
    fail("Number of data points estimated in the data file was zero!");
    return;
  }
  const int counted = static_cast<int>(std::min<long long>(npoints, 1 << 30));
  reserve_eos_data_list(counted, dat);
  if (err_eos) return;

  column_flags flags{};
  flags[1] = 1;
  flags[n_flags] = 1;
  for (int kind : fmt.kinds)
    if (kind != 0) flags[static_cast<std::size_t>(kind)] = 1;

  const bool read = read_points(header.data, room, fmt, form, counted, dat, flags);
  // However the block ended, the set holds as many points as were counted,
  // those not stored as a fresh point is; within the room reserved.
  dat.eosd.v.resize(static_cast<std::size_t>(counted));
  if (!read) return;

  for (int k = 1; k <= n_flags; ++k) dat.icol(k) = flags[static_cast<std::size_t>(k)];
  def_crystal_system(dat);
  complete_volumes_from_cells(dat);
}

// A refusal of the whole file: no points, no header texts.
void refuse(EOS_DATA_LIST_TYPE& dat, std::string_view text) {
  dat = EOS_DATA_LIST_TYPE{};
  fail(text);
}

// Reads, turning a failure to get memory into a refusal: the caller's data
// set and everything else it holds stay as they were.
void read_guarded(const line_cursor& lines, text_room* room, EOS_DATA_LIST_TYPE& dat) {
  try {
    read_data(lines, room, dat);
  } catch (const std::bad_alloc&) {
    refuse(dat, text_failure({text_file_status::no_memory, 0}, max_data_line));
  }
}

}  // namespace

void read_eos_datalines(std::span<const std::string> lines, EOS_DATA_LIST_TYPE& dat) {
  dat = EOS_DATA_LIST_TYPE{};
  init_err_eos();
  if (lines.empty()) {
    fail(impossible_text);
    return;
  }
  if (const text_file_result r = su::check_lines(lines, max_data_line); r.status != text_file_status::read) {
    refuse(dat, text_failure(r, max_data_line));
    return;
  }
  read_guarded(line_cursor(lines), nullptr, dat);
}

void read_eos_datafile(std::string_view filename, EOS_DATA_LIST_TYPE& dat) {
  dat = EOS_DATA_LIST_TYPE{};
  init_err_eos();
  text_room room;
  // Whole lines: a line cut short could cut a number short.
  const text_file_result r = read_file_bytes(filename, room, max_data_line);
  const std::string refused = text_failure(r, max_data_line);
  if (!refused.empty()) {
    refuse(dat, refused);
    return;
  }
  if (r.status != text_file_status::read || room.text().empty()) {
    fail(impossible_text);
    return;
  }
  read_guarded(line_cursor(room.text()), &room, dat);
}

std::string datafile_failure_text(std::string_view filename) { return naming_file(err_eos_mess, "data file", filename); }

}  // namespace pelk_eos
