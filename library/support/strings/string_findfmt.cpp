// The free-format field finder: a line walked field by field into a
// fixed-column format, with its fault messages; and the column count of a
// numeric format.
#include <algorithm>
#include <istream>
#include <limits>
#include <ostream>
#include <string>

#include "pelk_string_utilities.h"
#include "string_internal.h"

namespace pelk_string_utilities {
namespace {

using internal::all_blank;
using internal::drop_trailing_blanks;
using internal::read_free_int;
using internal::skip_blanks;
using internal::without_blanks;

// Numeric field codes are negative and word codes positive (49 to 62, the maximum width plus 48),
// so findfmt picks the scanner by the sign alone and keeps 0 for the end of the field types.
constexpr int code_integer = -1, code_real = -2;
// next_record stores a status as -(status + 100), and findfmt_err takes the 100 off again: a unit
// that is not connected gives -102 and is shown as 2.
constexpr int status_stream_failed = 1, status_not_connected = 2;

// Texts of codes 1 to 12.
constexpr const char* code_texts[] = {
    "FindFMT: empty format descriptor (0 field) !",
    "FindFMT: data string, read error !",
    "FindFMT: integer field found real !",
    "FindFMT: begged dot, sign or 'e' character !",
    "FindFMT: invalid character in an integer field !",
    "FindFMT: invalid field in format descriptor !",
    "FindFMT: invalid character in a numeric field !",
    "FindFMT: 0 character in current field !",
    "FindFMT: format string length exceeded !",
    "FindFMT: separator missing !",
    "FindFMT: incomplete E or D format !",
    "FindFMT: incomplete number !",
};
constexpr const char* read_failed_text = "FindFMT: data line could not be read !";

int trimmed_length(std::string_view s) { return static_cast<int>(drop_trailing_blanks(s).size()); }

// Character at a 1-based position; a blank past the end.
char at(std::string_view s, int q) {
  return q >= 1 && static_cast<std::size_t>(q) <= s.size() ? s[static_cast<std::size_t>(q - 1)] : ' ';
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_sign(char c) { return c == '+' || c == '-'; }
bool is_exponent(char c) { return c == 'E' || c == 'e' || c == 'D' || c == 'd'; }

std::string cut_line(std::string s) {
  if (s.size() > message_line_width) s.resize(message_line_width);
  return s;
}

// A full record drops the new text and raises err_string, but leaves ierr_fmt as it is, so the
// fault code survives a lost message.
void append_message(std::string text) {
  if (mess_findfmt.line_count >= message_lines_max) {
    err_string = true;
    err_string_mess = "Dimension of MESS_FINDFMT exceeded";
    return;
  }
  ++mess_findfmt.line_count;
  mess_findfmt.lines(mess_findfmt.line_count) = cut_line(std::move(text));
}

void report(std::string_view line, int caret) {
  findfmt_err(line, caret);
  append_message(" => Please check your input file at line: " + fortran_i(line_nb, 6) + " !");
}

// One numeric field ends: its width and the position of its last character.
void end_field(int& width, int& position, int c, int q) {
  // Leaves ierr_fmt alone; a good numeric field therefore counts as good only because findfmt
  // cleared the code before the walk.
  width = c;
  position = q;
}

void fault(int code, int& width, int& position, int c, int q) {
  ierr_fmt = code;
  width = c;
  position = q;
}

// The next data record of a unit into line; false when the call ends (end of
// file or a read failure, both reported).
bool next_record(int unit, std::string& line, bool cut_comments, std::optional<int> echo_unit) {
  std::istream* in = unit_input(unit);
  for (;;) {
    std::string rec;
    if (in == nullptr || !std::getline(*in, rec)) {
      // A last record without a newline is still delivered, because getline then sets only eofbit.
      // This branch is reached when nothing at all was left to read, which is an end of file and
      // not a stream failure.
      if (in != nullptr && in->eof() && !in->bad()) {
        ierr_fmt = -1;
        append_message(" => Non FATAL End of file !,  logical unit: " + fortran_i(unit, 4));
      } else {
        ierr_fmt = -((in == nullptr ? status_not_connected : status_stream_failed) + 100);
        report(line, 0);
      }
      return false;
    }
    if (!rec.empty() && rec.back() == '\r') rec.pop_back();
    // Left-adjusting comes first, so all later columns and carets refer to the shifted text, and a
    // comment mark after leading blanks counts as being in column 1.
    line = std::string(skip_blanks(rec));
    if (cut_comments) {
      // A mark in column 1 is kept (p >= 1) so that the test below can still recognise the record
      // as a comment and skip it. "12 # a ! b" is cut at "#" to "12 ", and the search for "!" then
      // finds nothing.
      for (char mark : {'#', '!'})
        if (const std::size_t p = line.find(mark); p != std::string::npos && p >= 1) line.resize(p);
    }
    // The echo comes before the skip test, so blank and comment records are echoed too, after any
    // cut.
    if (echo_unit && *echo_unit > 0)
      if (std::ostream* out = unit_stream(*echo_unit)) *out << drop_trailing_blanks(line) << '\n';
    // The length test must stay first, since front() is undefined on an empty string.
    if (trimmed_length(line) == 0 || line.front() == '!' || line.front() == '#') {
      // Only skipped records are counted here; findfmt has already counted the one it will use.
      ++line_nb;
      continue;
    }
    return true;
  }
}

// The room a format is built in: "()" cut to it, blanks after.
std::string format_buffer(std::size_t room) {
  std::string buf(room, ' ');
  buf.replace(0, std::min<std::size_t>(2, room), std::string_view("()").substr(0, std::min<std::size_t>(2, room)));
  return buf;
}

}  // namespace

void init_findfmt(std::optional<int> start_line) {
  line_nb = start_line.value_or(0);
  mess_findfmt = message_lines_type{};
}

void inc_linenum(int increment) { line_nb += increment; }

void findfmt_err(std::string_view line, int caret) {
  if (ierr_fmt == -1 || ierr_fmt == 0) return;
  std::string first;
  if (ierr_fmt <= -101)
    first = std::string(read_failed_text) + " " + fortran_i(-ierr_fmt - 100, 4);
  else if (ierr_fmt >= 1 && ierr_fmt <= 12)
    first = std::string(code_texts[ierr_fmt - 1]) + " ";
  else
    first = std::string(" FMT decode error number:") + fortran_i(ierr_fmt, 2);
  mess_findfmt = message_lines_type{};
  mess_findfmt.line_count = 1;
  mess_findfmt.lines(1) = cut_line(first);

  // At least one character is quoted, so an empty line shows as one blank; the resize below
  // supplies it.
  const std::size_t n = std::max<std::size_t>(drop_trailing_blanks(line).size(), 1);
  std::string quoted(line.substr(0, n));
  quoted.resize(n, ' ');
  const std::size_t dashes = static_cast<std::size_t>(std::max(caret, 0));
  // The quoted form adds three characters, so 129 is the longest text that fits the 132 of a
  // message line.
  if (n <= 129) {
    mess_findfmt.line_count = 2;
    mess_findfmt.lines(2) = " '" + quoted + "'";
    if (caret <= 0) return;
    mess_findfmt.line_count = 3;
    // Character k of the line stands in column k + 2 after the blank and the quote. For caret 5,
    // one blank and five dashes put the "^" in column 7.
    mess_findfmt.lines(3) = cut_line(caret == 1 ? std::string(" ") + "  ^----" : " " + std::string(dashes, '-') + "^");
  } else {
    mess_findfmt.line_count = 3;
    mess_findfmt.lines(2) = cut_line(" " + quoted);
    // Without the quote, character k stands in column k + 1, hence one dash fewer. Both lines are
    // cut at 132, so a caret beyond character 131 is not shown.
    mess_findfmt.lines(3) = cut_line(" " + std::string(dashes > 0 ? dashes - 1 : 0, '-') + "^");
  }
}

void sgetftmfield(int& field_code, std::string_view field_types, int& position, int length) {
  ++position;
  field_code = 0;
  // The end of the types and an invalid character both give code 0; only ierr_fmt = 6 tells them
  // apart, so the caller must test it before the code.
  if (position > length) return;
  const char c = at(field_types, position);
  if (c == 'I') field_code = code_integer;
  else if (c == 'F') field_code = code_real;
  else if (c >= '1' && c <= '9') field_code = c;
  else if (c >= 'A' && c <= 'E') field_code = 58 + (c - 'A');
  else ierr_fmt = 6;
}

// q is the column in the line and c the columns of this field so far, both advanced together; c
// becomes the width. In "  12  3.5" the second field starts after position 4, meets "3" at q = 7
// with c = 3 and ends at q = 9 with width 5.
void treatnumerfield(int field_code, std::string& line, int length, int& position, int& width) {
  const bool real = field_code == code_real;
  const int p0 = position;
  int q = p0, c = 0;
  bool sign = false;

  // Leading blanks and signs, up to the first significant character.
  for (;;) {
    ++q;
    // Position length + 1 tells findfmt that the line is used up.
    if (q > length) return end_field(width, position, c, length + 1);
    ++c;
    char ch = at(line, q);
    // Only a tab directly after the previous field becomes a blank. A tab in column 1 falls
    // through to the next test and ends the field with width 0, which findfmt turns into code 8.
    if (ch == '\t' && c == 1 && q != 1) {
      line[static_cast<std::size_t>(q - 1)] = ' ';
      ch = ' ';
    }
    if (ch == '\t') {
      if (sign) return fault(12, width, position, c, q);
      return end_field(width, position, c - 1, q - 1);
    }
    if (ch == ' ') {
      if (sign) return fault(12, width, position, c, q);
      continue;
    }
    if (is_sign(ch)) {
      sign = true;
      continue;
    }
    // A first character other than a blank, tab or sign must not touch the previous field: "abcd5"
    // read with "3I" stops at "d" with code 10. A sign has already passed above, so it can serve
    // as the separator itself.
    if (p0 >= 2 && c == 1) return fault(10, width, position, c, q);
    if (ch == '.') {
      if (!real) return fault(3, width, position, c, q);
    } else if (is_exponent(ch)) {
      return fault(real ? 11 : 5, width, position, c, q);
    } else if (!is_digit(ch)) {
      return fault(7, width, position, c, q);
    }
    break;
  }

  // The body.
  bool dot = at(line, q) == '.';
  char prev = at(line, q);
  for (;;) {
    ++q;
    if (q > length) return end_field(width, position, c, length + 1);
    ++c;
    const char ch = at(line, q);
    if (ch == '.') {
      if (dot) return fault(4, width, position, c, q);
      if (!real) return fault(3, width, position, c, q);
      dot = true;
    } else if (ch == ' ' || ch == '\t') {
      if (is_sign(prev)) return fault(12, width, position, c, q);
      return end_field(width, position, c - 1, q - 1);
    } else if (is_sign(ch)) {
      if (is_sign(prev)) return fault(4, width, position, c, q);
      // A sign that does not follow an exponent letter begins the next field.
      if (!(real && is_exponent(prev))) return end_field(width, position, c - 1, q - 1);
    } else if (is_exponent(ch)) {
      if (!real) return fault(5, width, position, c, q);
      if (is_sign(prev)) return fault(11, width, position, c, q);
      if (prev == ch) return fault(4, width, position, c, q);
    } else if (!is_digit(ch)) {
      return fault(7, width, position, c, q);
    }
    prev = ch;
  }
}

// field_code goes in as the maximum width and comes out as the width taken: code 57 on "  abc"
// gives blanks = 2 and code 51, from which buildfmt makes "tr2,a3".
void treatmcharfield(int& field_code, std::string_view line, int length, int& position, int& blanks) {
  const int w = field_code - 48;
  const int p0 = position;
  blanks = 0;
  if (p0 >= length) {
    ierr_fmt = 0;
    return;
  }
  int p = p0;
  // After an earlier field one blank or tab must separate the word. It is counted in blanks, so
  // the "tr" item passes over it as well.
  if (p0 >= 2) {
    const char c = at(line, p0 + 1);
    if (c != ' ' && c != '\t') {
      ierr_fmt = 10;
      position = p0 + 1;
      return;
    }
    blanks = 1;
    p = p0 + 1;
  }
  while (p < length && at(line, p + 1) == ' ') {
    ++blanks;
    ++p;
  }
  if (p >= length) {
    // The line ended in the blanks: the field keeps its declared width.
    position = p;
    ierr_fmt = 0;
    return;
  }
  int taken = 0;
  // A word longer than w is cut, not refused; its remainder stays in the line, where a following
  // word field finds no separator and faults with code 10.
  while (taken < w && p < length && at(line, p + 1) != ' ' && at(line, p + 1) != '\t') {
    ++taken;
    ++p;
  }
  if (taken == 0) {
    ierr_fmt = 8;
    position = p + 1;
    return;
  }
  field_code = 48 + taken;
  position = p;
  ierr_fmt = 0;
}

// width means the field's columns for a number, but the blanks to pass over for a word.
// format_position is the 0-based index of the next free character.
void buildfmt(int field_code, int width, int& format_position, std::string& format_text) {
  std::string item;
  if (field_code == code_integer) {
    item = 'i';
    item += std::to_string(width);
  } else if (field_code == code_real) {
    item = 'f';
    item += std::to_string(width);
    item += ".0";
  } else if (field_code > 0) {
    if (width != 0) {
      item = "tr";
      item += std::to_string(width);
      item += ',';
    }
    item += 'a';
    item += std::to_string(field_code - 48);
  }
  // Every item ends with a comma, including the last, which findfmt overwrites with the closing
  // parenthesis.
  item += ',';
  for (char c : item) {
    // The item is copied character by character, so one that does not fit leaves its first part in
    // the text.
    if (format_position < 0 || static_cast<std::size_t>(format_position) >= format_text.size()) {
      ierr_fmt = 9;
      return;
    }
    format_text[static_cast<std::size_t>(format_position)] = c;
    ++format_position;
  }
}

// Each turn takes one type code, scans that field from position and appends its item. The steps
// return nothing, so ierr_fmt has to be tested after each of them before the next one relies on
// position.
void findfmt(int unit, std::string& line, std::string_view field_types, std::string& format_text,
             std::size_t format_room, std::optional<int> echo_unit, bool cut_comments) {
  std::string buf = format_buffer(format_room);
  // Index 1 is the ")" of the initial "()", so the first item overwrites it, while a fault before
  // any item leaves "()" intact.
  int format_position = 1;
  int position = 0;
  ierr_fmt = 0;
  ++line_nb;
  // The destructor hands buf to the caller on every way out, faults included. It must be declared
  // after buf, so that buf still exists when it runs.
  struct publish {
    std::string& out;
    const std::string& buf;
    ~publish() { out = std::string(drop_trailing_blanks(buf)); }
  } on_return{format_text, buf};

  if (all_blank(field_types)) {
    ierr_fmt = 1;
    return report(line, 0);
  }
  const std::string types = u_case(field_types);
  const int ntypes = trimmed_length(types);
  if (unit > 0) {
    const char last = types[static_cast<std::size_t>(ntypes - 1)];
    // Comments are cut only when a numeric field ends the types; a final word field may therefore
    // contain "#" or "!".
    if (!next_record(unit, line, cut_comments && (last == 'F' || last == 'I'), echo_unit)) return;
  }
  const int n = trimmed_length(line);

  int type_position = 0;
  bool used_up = false;
  for (;;) {
    int code = 0;
    sgetftmfield(code, types, type_position, ntypes);
    if (ierr_fmt == 6) return report(line, position);
    if (code == 0) break;
    if (used_up) {
      // The line is used up: each further field takes one column.
      buildfmt(code, 1, format_position, buf);
    } else if (code < 0) {
      int width = 0;
      treatnumerfield(code, line, n, position, width);
      if (ierr_fmt != 0) return report(line, position);
      if (width == 0) {
        ierr_fmt = 8;
        return;
      }
      buildfmt(code, width, format_position, buf);
    } else {
      int blanks = 0;
      treatmcharfield(code, line, n, position, blanks);
      if (ierr_fmt != 0) return report(line, position);
      buildfmt(code, blanks, format_position, buf);
    }
    if (ierr_fmt == 9) return report(line, position);
    // A number that reaches the end of the line leaves position at n + 1 and a word leaves it at
    // n, so the test has to be >=.
    used_up = position >= n;
  }
  // This replaces the last comma and so needs no extra room: "(i4,f5.0,tr2,a3)" fits a room of
  // exactly 16.
  if (format_position >= 1 && static_cast<std::size_t>(format_position) <= buf.size())
    buf[static_cast<std::size_t>(format_position - 1)] = ')';
  ierr_fmt = 0;
}

// Sums the items one by one: "(I5,2F10.4,3X)" adds 5, then 2 x 10, then 3, giving 28. The first
// and last characters are dropped as the parentheses.
void numcol_from_numfmt(std::string_view format_text, int& columns) {
  columns = 0;
  const auto illegal = [&columns] {
    columns = 0;
    err_string = true;
    err_string_mess = "Illegal format string passed to subroutine:  NumCol_from_NumFmt";
  };
  const std::string all = without_blanks(u_case(format_text));
  if (all.size() <= 2) return illegal();
  const std::string_view body = std::string_view(all).substr(1, all.size() - 2);

  long long sum = 0;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = body.find(',', start);
    std::string item(body.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    item.resize(std::min<std::size_t>(item.size(), 10));
    // Decimals lie inside the field's width, so "2F10.4" is reduced to "2F10" before its numbers
    // are read.
    if (const std::size_t dot = item.find('.'); dot != std::string::npos) item.resize(dot);
    const std::size_t m = item.find_first_of("FIGEX");
    if (m == std::string::npos) return illegal();
    int before = 0, after = 0;
    const std::string_view iv = item;
    if (!read_free_int(iv.substr(0, m), before)) before = 0;
    if (!read_free_int(iv.substr(m + 1), after)) after = 0;
    // A letter in front means no repeat count, so the width counts once.
    if (m == 0) sum += after;
    else if (item[m] == 'X') sum += before;
    else sum += static_cast<long long>(before) * after;
    // Testing after each item keeps the sum within int range, so adding the next product of two
    // ints cannot overflow long long.
    if (sum > std::numeric_limits<int>::max() || sum < std::numeric_limits<int>::min()) return illegal();
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  if (sum == 0) return illegal();
  columns = static_cast<int>(sum);
}

}  // namespace pelk_string_utilities
