#include "number_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace kit::os {
namespace {

std::string_view strip(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\0')) s.remove_suffix(1);
  return s;
}

std::string stars(int width) { return std::string(static_cast<std::size_t>(width > 0 ? width : 1), '*'); }

std::string right_adjust(const std::string& body, int width) {
  if (width <= 0) return body;
  if (static_cast<int>(body.size()) > width) return stars(width);
  return std::string(static_cast<std::size_t>(width) - body.size(), ' ') + body;
}

std::string to_fixed(double value, int decimals) {
  char buf[400];
  auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
  if (r.ec != std::errc()) return "*";
  return std::string(buf, r.ptr);
}

// 0.ddddE+ee with d digits after the point.
std::string to_exponent(double value, int decimals) {
  if (decimals < 1) decimals = 1;
  if (value == 0.0) return "0." + std::string(static_cast<std::size_t>(decimals), '0') + "E+00";
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, decimals - 1);
  if (r.ec != std::errc()) return "*";
  std::string s(buf, r.ptr);  // d.ddde+xx
  const std::size_t e = s.find('e');
  std::string digits;
  for (std::size_t i = 0; i < e; ++i)
    if (s[i] != '.') digits += s[i];
  const int exponent = std::atoi(s.c_str() + e + 1) + 1;
  std::string out = value < 0 ? "-0." : "0.";
  out += digits;
  out += exponent < 0 ? "E-" : "E+";
  const int a = std::abs(exponent);
  if (a < 10) out += '0';
  out += std::to_string(a);
  return out;
}

}  // namespace

edit_descriptor parse_descriptor(std::string_view text) {
  std::string t;
  for (char c : text)
    if (c != ' ' && c != '(' && c != ')') t += c;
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
  if (p != end) return d;
  d.letter = letter;
  d.width = w;
  d.decimals = dec;
  return d;
}

std::string format_fixed(double value, int width, int decimals) {
  if (!std::isfinite(value)) return stars(width);
  std::string body = to_fixed(value, decimals);
  // A value that rounds to zero shows no sign.
  if (body[0] == '-' && body.find_first_not_of("-0.") == std::string::npos) body.erase(0, 1);
  if (static_cast<int>(body.size()) > width) {
    // Without room the leading zero of a value below 1 goes first.
    if (body.rfind("0.", 0) == 0) body.erase(0, 1);
    else if (body.rfind("-0.", 0) == 0) body.erase(1, 1);
  }
  return right_adjust(body, width);
}

std::string format_real(double value, std::string_view descriptor, const res::display_format& own) {
  edit_descriptor d = parse_descriptor(descriptor);
  if (d.letter == 0 && own.present()) d = {'F', own.width, own.decimals};
  if (d.letter == 0) {
    if (!std::isfinite(value)) return "*";
    char buf[64];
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
      return right_adjust(to_exponent(value, d.decimals), d.width);
    case 'G': {
      if (!std::isfinite(value)) return stars(d.width);
      const double a = std::fabs(value);
      if (a == 0.0 || (a >= 0.1 && a < std::pow(10.0, d.decimals))) {
        const int k = a == 0.0 ? 1 : static_cast<int>(std::floor(std::log10(a))) + 1;
        const int dec = std::max(0, d.decimals - k);
        return format_fixed(value, d.width - 4, dec) + "    ";
      }
      return right_adjust(to_exponent(value, d.decimals), d.width);
    }
  }
  return std::string();
}

std::string format_integer(long long value, std::string_view descriptor) {
  const edit_descriptor d = parse_descriptor(descriptor);
  const std::string body = std::to_string(value);
  if (d.letter != 'I') return body;
  return right_adjust(body, d.width);
}

bool parse_real(std::string_view text, double& value) {
  std::string t(strip(text));
  if (t.empty()) return false;
  if (t[0] == '+') t.erase(0, 1);
  if (t.empty() || t[0] == '+' || (t[0] == '-' && t.size() > 1 && t[1] == '+')) return false;
  for (char& c : t)
    if (c == 'd' || c == 'D') c = 'e';
  // Only the characters of a number: from_chars would also read "inf", "nan".
  if (t.find_first_not_of("0123456789.eE+-") != std::string::npos) return false;
  double v = 0.0;
  auto r = std::from_chars(t.data(), t.data() + t.size(), v);
  if (r.ec != std::errc() || r.ptr != t.data() + t.size() || !std::isfinite(v)) return false;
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
