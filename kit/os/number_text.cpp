/*
 * Writes numbers as text by Fortran edit descriptors and reads whole texts back as numbers.
 * format_real and format_integer first call parse_descriptor, where letter 0 means that no
 * descriptor applies, and then choose a layout. The readers work on a stripped copy, parse into a
 * local and assign to the caller's variable only on success.
 */
#include "number_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

#include "pelk_string_utilities.h"

namespace kit::os {
namespace {

// The result is a view into the caller's text and lives no longer than it. NULs are dropped at the
// end only, as padding.
std::string_view strip(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\0')) s.remove_suffix(1);
  return s;
}

// A width of zero or less still gives one asterisk; cast unchecked, a negative width would become
// a huge length.
std::string stars(int width) { return std::string(static_cast<std::size_t>(width > 0 ? width : 1), '*'); }

}  // namespace

edit_descriptor parse_descriptor(std::string_view text) {
  std::string t;
  // Blanks and parentheses go wherever they stand, so "( F 12 . 4 )" is read as "F12.4".
  for (char c : text)
    if (c != ' ' && c != '(' && c != ')') t += c;
  // d keeps letter 0 through every early return; its three members are filled together at the end,
  // so a half-read descriptor is never handed out.
  edit_descriptor d;
  if (t.empty()) return d;
  char letter = t[0];
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
  if (letter != 'F' && letter != 'E' && letter != 'G' && letter != 'I') return d;
  const char* p = t.data() + 1;
  const char* end = t.data() + t.size();
  int w = 0, dec = 0;
  auto r = std::from_chars(p, end, w);
  if (r.ec != std::errc() || w <= 0) return d;
  p = r.ptr;
  if (p < end && *p == '.') {
    auto r2 = std::from_chars(p + 1, end, dec);
    if (r2.ec != std::errc() || dec < 0) return d;
    p = r2.ptr;
  }
  // Text left over makes the whole thing no descriptor: "F12.4x" fails here, while "F12" passes
  // with 0 decimals.
  if (p != end) return d;
  d.letter = letter;
  d.width = w;
  d.decimals = dec;
  return d;
}

std::string format_fixed(double value, int width, int decimals) {
  if (!std::isfinite(value)) return stars(width);
  std::string body = pelk_string_utilities::fortran_f(value, width, decimals);
  // A field shows a value that rounds to zero without its sign.
  const std::size_t minus = body.find('-');
  // "-0.00" becomes " 0.00": the sign is blanked, not erased, so the field keeps its width.
  // "-0.01" keeps its sign because of the 1.
  if (minus != std::string::npos && body.find_first_not_of(" -0.") == std::string::npos) body[minus] = ' ';
  return body;
}

std::string format_real(double value, std::string_view descriptor, const res::display_format& own) {
  edit_descriptor d = parse_descriptor(descriptor);
  if (d.letter == 0 && own.present()) d = {'F', own.width, own.decimals};
  if (d.letter == 0) {
    if (!std::isfinite(value)) return "*";
    char buf[64];
    // Seven significant digits: 1234567.8 gives "1234568", and 12345678 gives "1.234568E+07" once
    // the exponent letter is raised.
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 7);
    std::string s(buf, r.ptr);
    for (char& c : s)
      if (c == 'e') c = 'E';
    return s;
  }
  switch (d.letter) {
    case 'F': return format_fixed(value, d.width, d.decimals);
    case 'I': return format_integer(std::llround(value), descriptor);
    case 'E':
      if (!std::isfinite(value)) return stars(d.width);
      // A descriptor without decimals, such as "E12", is written with one.
      return pelk_string_utilities::fortran_e(value, d.width, std::max(1, d.decimals));
    case 'G':
      if (!std::isfinite(value)) return stars(d.width);
      return pelk_string_utilities::fortran_g(value, d.width, std::max(1, d.decimals));
  }
  return std::string();
}

std::string format_integer(long long value, std::string_view descriptor) {
  const edit_descriptor d = parse_descriptor(descriptor);
  const std::string body = std::to_string(value);
  if (d.letter != 'I') return body;
  return pelk_string_utilities::fortran_i(value, d.width);
}

bool parse_real(std::string_view text, double& value) {
  std::string t(strip(text));
  if (t.empty()) return false;
  // from_chars takes a leading minus but no plus, so one plus is removed first.
  if (t[0] == '+') t.erase(0, 1);
  if (t.empty() || t[0] == '+' || (t[0] == '-' && t.size() > 1 && t[1] == '+')) return false;
  // Fortran's exponent letter is accepted: "1.5D3" reads as 1500.
  for (char& c : t)
    if (c == 'd' || c == 'D') c = 'e';
  // Only the characters of a number: from_chars would also read "inf", "nan".
  if (t.find_first_not_of("0123456789.eE+-") != std::string::npos) return false;
  double v = 0.0;
  auto r = std::from_chars(t.data(), t.data() + t.size(), v);
  // "1.5.2" stops after "1.5", short of the end, and is refused.
  if (r.ec != std::errc() || r.ptr != t.data() + t.size() || !std::isfinite(v)) return false;
  value = v;
  return true;
}

bool parse_single(std::string_view text, double& value) {
  double v = 0.0;
  // The cast only tests the range; value receives the unrounded double.
  if (!parse_real(text, v) || !std::isfinite(static_cast<float>(v))) return false;
  value = v;
  return true;
}

bool parse_integer(std::string_view text, long long& value) {
  std::string t(strip(text));
  if (!t.empty() && t[0] == '+') t.erase(0, 1);
  if (t.empty() || t[0] == '+') return false;
  long long v = 0;
  auto r = std::from_chars(t.data(), t.data() + t.size(), v);
  if (r.ec != std::errc() || r.ptr != t.data() + t.size()) return false;
  value = v;
  return true;
}

}  // namespace kit::os
