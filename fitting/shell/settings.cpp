#include "shell/settings.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>

#include "shell/help.h"
#include "kit.h"
#include "kit_os.h"
#include "pelk_io_messages.h"
#include "pelk_string_utilities.h"

namespace kalvor7 {

namespace su = pelk_string_utilities;

namespace {

constexpr std::size_t keyword_width = 12;
// Set when the start told the user that the settings file could not be read
// (a FIFO, a link to a device, a file too large or holding NUL bytes): the
// exit leaves it as it is, since it may be a file of the user's, and says
// nothing the start did not say already.
bool settings_unread = false;
constexpr int block_lines = 13;       // Pref_V ... Pref_D
constexpr int norm_block_lines = 5;   // Pref_N
constexpr std::string_view sa_error = "Problem reading the Preferences values on SA Parameters!";

// The six block keys in plot-kind order, with the message of a bad line
// among the text lines (1-5), the group lines (6-10) and the EoS lines
// (11-13).
struct block_kind {
  std::string_view key;     // upper-cased
  std::string_view written;
  std::array<std::string_view, 3> messages;
};
constexpr std::array<block_kind, N_PLOT_KINDS> blocks{{
    {"PREF_V", "Pref_V",
     {"Problem reading the Preferences in Volume Data!", "Problem reading the Preferences in Volume-Data!",
      "Problem reading the Preferences in Volume-EoS!"}},
    {"PREF_A", "Pref_A",
     {"Problem reading the Preferences in Linear A!", "Problem reading the Preferences in Linear A-Data!",
      "Problem reading the Preferences in Linear A-EoS!"}},
    {"PREF_B", "Pref_B",
     {"Problem reading the Preferences in Linear B!", "Problem reading the Preferences in Linear B-Data!",
      "Problem reading the Preferences in Linear B-EoS!"}},
    {"PREF_C", "Pref_C",
     {"Problem reading the Preferences in Linear C!", "Problem reading the Preferences in Linear C-Data!",
      "Problem reading the Preferences in Linear C-EoS!"}},
    {"PREF_D", "Pref_D",
     {"Problem reading the Preferences in Linear UVW!", "Problem reading the Preferences in Linear UVW-Data!",
      "Problem reading the Preferences in Linear UVW-EoS!"}},
    {"PREF_N", "Pref_N", {"Problem reading the Preferences for Normalization!", "", ""}},
}};

std::string_view block_message(int kind, int line) {
  const auto& m = blocks[static_cast<std::size_t>(kind - 1)].messages;
  return line <= 5 ? m[0] : line <= 10 ? m[1] : m[2];
}

std::string without_cr(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return std::string(line);
}

// ---- Fixed columns of the preference blocks --------------------------------

// The integer fields of one block line, at their columns and widths.
struct column {
  int col;
  int width;
};
constexpr std::array<column, 4> text_columns{{{3, 10}, {13, 5}, {18, 5}, {23, 5}}};
constexpr std::array<column, 5> scale_columns{{{1, 10}, {11, 5}, {16, 5}, {21, 5}, {26, 5}}};
constexpr std::array<column, 8> style_columns{
    {{1, 3}, {4, 10}, {14, 5}, {19, 5}, {24, 3}, {27, 10}, {37, 3}, {40, 3}}};

// Reads the fields into the targets; a blank or missing field is 0. False
// at a field that holds no integer.
template <std::size_t N>
bool read_columns(std::string_view line, const std::array<column, N>& cols, const std::array<int*, N>& to) {
  std::array<int, N> got{};
  for (std::size_t i = 0; i < N; ++i)
    if (!su::read_field_int(su::field_at(line, cols[i].col, cols[i].width), got[i])) return false;
  for (std::size_t i = 0; i < N; ++i) *to[i] = got[i];
  return true;
}

// Iw with the value brought into what w columns hold.
std::string column_int(int v, int w) {
  long long top = 1;
  for (int i = 0; i < w; ++i) top *= 10;
  const long long hi = top - 1;
  const long long lo = -(top / 10 - 1);
  return su::fortran_i(std::clamp<long long>(v, lo, hi), w);
}

template <std::size_t N>
std::string write_columns(const std::array<column, N>& cols, const std::array<int, N>& values) {
  std::string s;
  for (std::size_t i = 0; i < N; ++i) s += column_int(values[i], cols[i].width);
  return s;
}

struct text_block {
  fixed_text<2>& pos;
  int &colour, &font, &style, &size;
};

std::array<text_block, 3> text_blocks(PLOT_PREF_TYPE& p) {
  return {{{p.title_pos, p.title_colour, p.title_font, p.title_style, p.title_size},
           {p.xlabel_pos, p.xlabel_colour, p.xlabel_font, p.xlabel_style, p.xlabel_size},
           {p.ylabel_pos, p.ylabel_colour, p.ylabel_font, p.ylabel_style, p.ylabel_size}}};
}

std::array<std::array<int*, 5>, 2> scale_fields(PLOT_PREF_TYPE& p) {
  return {{{&p.xscale_colour, &p.xscale_decimals, &p.xscale_font, &p.xscale_style, &p.xscale_size},
           {&p.yscale_colour, &p.yscale_decimals, &p.yscale_font, &p.yscale_style, &p.yscale_size}}};
}

std::array<int*, 8> style_fields(STYLE_TYPE& s) {
  return {&s.line_on,   &s.line_colour,   &s.line_style,  &s.line_pitch,
          &s.marker_on, &s.marker_colour, &s.marker_type, &s.marker_size};
}

// The style of block line 6-13: groups 1-5, then EoS 1-3.
STYLE_TYPE& style_of_line(PLOT_PREF_TYPE& p, int line) {
  return line <= 10 ? p.group_style(line - 5) : p.eos_style(line - 10);
}

bool read_block_line(std::string_view line, int j, PLOT_PREF_TYPE& p) {
  if (j <= 3) {
    text_block b = text_blocks(p)[static_cast<std::size_t>(j - 1)];
    if (!read_columns(line, text_columns, {&b.colour, &b.font, &b.style, &b.size})) return false;
    b.pos = su::field_at(line, 1, 2);
    return true;
  }
  if (j <= 5) return read_columns(line, scale_columns, scale_fields(p)[static_cast<std::size_t>(j - 4)]);
  return read_columns(line, style_columns, style_fields(style_of_line(p, j)));
}

template <std::size_t N>
std::array<int, N> values_of(const std::array<int*, N>& fields) {
  std::array<int, N> v{};
  for (std::size_t i = 0; i < N; ++i) v[i] = *fields[i];
  return v;
}

std::string block_text(const PLOT_PREF_TYPE& given, int lines) {
  PLOT_PREF_TYPE p = given;
  std::string s;
  for (const text_block& b : text_blocks(p)) {
    std::string pos = b.pos.str();
    pos.resize(2, ' ');
    s += pos + write_columns(text_columns, std::array<int, 4>{b.colour, b.font, b.style, b.size}) + '\n';
  }
  for (const auto& scale : scale_fields(p)) s += write_columns(scale_columns, values_of(scale)) + '\n';
  for (int j = 6; j <= lines; ++j) s += write_columns(style_columns, values_of(style_fields(style_of_line(p, j)))) + '\n';
  return s;
}

// ---- The annealing lines ----------------------------------------------------

// Exactly one number, and nothing that is not one.
std::optional<float> one_number(const std::string& value, int& whole) {
  std::array<float, 2> v{};
  std::array<int, 2> k{};
  int n = 0;
  su::getnum(value, v, k, n);
  if (n != 1 || su::err_string) return std::nullopt;
  // The integer value: exact from the digits when there is no exponent;
  // otherwise the number cut to an integer, within what an integer holds.
  if (value.find_first_of("eE") == std::string::npos) {
    whole = k[0];
  } else {
    const float t = std::trunc(v[0]);
    whole = t >= 2147483647.0f ? INT_MAX : t <= -2147483647.0f ? -INT_MAX : static_cast<int>(t);
  }
  return v[0];
}

// F8.2 when it fits; else the value whole: fixed point while the integer
// part stays within what the reader takes, the exponent form beyond.
std::string real_text(float x) {
  const std::string f = su::fortran_f(x, 8, 2);
  if (f.find('*') == std::string::npos) return f;
  if (std::fabs(x) < 2147483520.0f) return su::fortran_f(x, 0, 2);
  std::string e = su::trim(su::fortran_e(x, 20, 9));
  e.erase(std::remove(e.begin(), e.end(), '+'), e.end());
  return e;
}

std::string int_text(int v, int w) {
  const std::string s = su::fortran_i(v, w);
  return s.find('*') == std::string::npos ? s : su::fortran_i(v, 0);
}

std::string current_folder() {
  std::string dir;
  kit::IOsDirName(dir);
  return dir;
}

std::string with_separator(std::string dir, char sep) {
  if (!dir.empty() && dir.back() != sep) dir += sep;
  return dir;
}

std::string& this_runs_file() {
  static std::string file;
  return file;
}

}  // namespace

std::optional<std::string> read_settings_lines(std::span<const std::string> lines, char separator,
                                               settings_values& v) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string line = su::ltrim(without_cr(lines[i]));
    if (su::rtrim(line).empty() || line[0] == '!' || line[0] == '#') continue;

    // The first word is the key; it is blanked out, so the rest stays in place.
    const std::size_t end = std::min(line.find_first_of(" \t"), line.size());
    const std::string key = su::u_case(line.substr(0, std::min(end, keyword_width)));
    const std::string rest = line.substr(end);
    const std::size_t eq = rest.find('=');
    const std::string value = su::trim(eq == std::string::npos ? rest : rest.substr(eq + 1));

    if (key == "LASTD") {
      v.last_dir = with_separator(value, separator);
      continue;
    }
    const struct {
      std::string_view key;
      float* real;
      int* whole;
    } sa_keys[] = {{"T_INI", &v.sa.T_ini, nullptr},       {"T_RED", &v.sa.T_red, nullptr},
                   {"EPS", &v.sa.Eps, nullptr},           {"MAXEVAL", nullptr, &v.sa.MaxEval},
                   {"CYCLES", nullptr, &v.sa.Cycles},     {"THERMCYC", nullptr, &v.sa.ThermCyc}};
    bool taken = false;
    for (const auto& s : sa_keys) {
      if (key != s.key) continue;
      int whole = 0;
      const std::optional<float> x = one_number(value, whole);
      if (!x) return std::string(sa_error);
      if (s.real) *s.real = *x;
      else *s.whole = whole;
      taken = true;
    }
    if (taken) continue;
    for (int kind = 1; kind <= N_PLOT_KINDS; ++kind) {
      if (key != blocks[static_cast<std::size_t>(kind - 1)].key) continue;
      const int n = kind == N_PLOT_KINDS ? norm_block_lines : block_lines;
      for (int j = 1; j <= n; ++j) {
        const std::size_t at = i + static_cast<std::size_t>(j);
        if (at >= lines.size() || !read_block_line(without_cr(lines[at]), j, v.prefs(kind)))
          return std::string(block_message(kind, j));
      }
      i += static_cast<std::size_t>(n);
      break;
    }
  }
  return std::nullopt;
}

std::string settings_text(const settings_values& v) {
  std::string s = "!----\n!----  Last Directory Worked\n!----\n";
  s += "  LastD = " + kit::os::settings_folder(v.last_dir, var_sep) + "\n \n";
  s += "!----\n!---- Simulated Annealing Parameters\n!----\n";
  s += "  T_ini = " + real_text(v.sa.T_ini) + "\n";
  s += "  T_red = " + real_text(v.sa.T_red) + "\n";
  s += "  Eps = " + real_text(v.sa.Eps) + "\n";
  s += "  MaxEval = " + int_text(v.sa.MaxEval, 10) + "\n";
  s += "  Cycles = " + int_text(v.sa.Cycles, 5) + "\n";
  s += "  ThermCyc = " + int_text(v.sa.ThermCyc, 5) + "\n";
  s += " \n!----\n!---- Graphics Prefrerences\n!----\n";
  for (int kind = 1; kind <= N_PLOT_KINDS; ++kind) {
    s += std::string(blocks[static_cast<std::size_t>(kind - 1)].written) + "\n";
    s += block_text(v.prefs(kind), kind == N_PLOT_KINDS ? norm_block_lines : block_lines);
  }
  s += " \n";
  return s;
}

settings_location locate_settings(bool windows, char sep, std::string_view variable, std::string_view start_folder,
                                  const std::function<bool(const std::string&)>& ensure_folder) {
  settings_location loc;
  const std::string value = su::trim(variable);
  if (!value.empty()) {
    loc.folder = with_separator(value, sep);
    if (windows && ensure_folder(loc.folder + "Kalvor7")) loc.folder += "Kalvor7" + std::string(1, sep);
  }
  const std::string name = windows ? "kalvor7.set" : ".kalvor7_set";
  if (!loc.folder.empty()) loc.file = loc.folder + name;
  else if (!windows) loc.file.clear();  // no home: no settings
  else if (!start_folder.empty()) loc.file = with_separator(std::string(start_folder), sep) + name;
  else loc.file = name;
  return loc;
}

const std::string& settings_file() { return this_runs_file(); }

void load_settings() {
  exit_code = 0;
  var_system = kit::WInfoSystem(1) == 6 ? "WIN" : "LIN";
  var_sep = static_cast<char>(kit::WInfoSystem(6));
  const bool windows = var_system == "WIN";
  const std::string start = current_folder();

  // A relative install folder would name another place once the program
  // has moved into its last folder.
  std::string value;
  kit::IOsVariable("KALVOR7", value);
  var_kalvor = su::trim(value);
  if (!windows && !var_kalvor.empty() && var_kalvor[0] != var_sep && !start.empty())
    var_kalvor = with_separator(start, var_sep) + var_kalvor;
  var_kalvor = with_separator(var_kalvor, var_sep);

  kit::IOsVariable(windows ? "LOCALAPPDATA" : "HOME", value);
  if (!windows) value = kit::os::home_folder(value);
  const settings_location loc = locate_settings(windows, var_sep, value, start, [](const std::string& dir) {
    kit::WInfoError(1);
    if (!kit::IOsDirExists(dir)) kit::IOsDirMake(dir);
    return kit::WInfoError(1) == kit::ErrNone;
  });
  var_setting = loc.folder;
  this_runs_file() = loc.file;
  var_lastdir.clear();
  var_workdir.clear();

  settings_unread = false;
  if (loc.file.empty()) {
    startup_errors.push_back(kit::os::no_home_message(".kalvor7_set"));
  } else if (kit::IOsFileExists(loc.file)) {
    const std::optional<std::vector<std::string>> lines = kit::os::read_settings_file(loc.file);
    settings_unread = !lines;
    if (!lines) {
      startup_errors.push_back(" The setting file could not be read in " + loc.file);
    } else {
      settings_values v;
      v.sa = sa_cond;
      v.prefs = genpref;
      if (const std::optional<std::string> bad = read_settings_lines(*lines, var_sep, v)) startup_errors.push_back(*bad);
      var_lastdir = v.last_dir;
      sa_cond = v.sa;
      genpref = v.prefs;
    }
  }

  // Help, whatever the file held.
  var_help.clear();
  if (windows) {
    if (!var_kalvor.empty()) var_help = var_kalvor + "Help" + var_sep;
  } else {
    var_help = find_help_folder(var_kalvor, var_sep);
  }
  kit::IOsVariable("KALVOR7_HELP_VIEWER", value);
  if (!su::trim(value).empty()) kit::WHelpViewer(su::trim(value));

  // The last folder, when it still is one.
  if (!var_lastdir.empty()) {
    kit::WInfoError(1);
    kit::IOsDirChange(var_lastdir);
    if (kit::WInfoError(1) == kit::ErrNone) {
      var_workdir = var_lastdir;
      return;
    }
  }
  var_workdir = with_separator(current_folder(), var_sep);
}

void save_settings() {
  var_lastdir = current_folder();
  settings_values v;
  v.last_dir = var_lastdir;
  v.sa = sa_cond;
  v.prefs = genpref;
  const std::string& file = settings_file();
  if (file.empty() || settings_unread) return;  // no home, or a file left alone: told at start
  std::string reason;
  if (!kit::os::replace_file(file, settings_text(v), reason))
    pelk_io_messages::error_message(" The setting file could not open in " + su::shown_file_name(file) + ": " + reason);
}

}  // namespace kalvor7
