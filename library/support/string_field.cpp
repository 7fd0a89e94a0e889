// Readers of fixed-width numeric fields, by the rules of Fortran formatted
// input with blanks ignored, plus a comma that ends a field early.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "pelk_string_utilities.h"

namespace pelk_string_utilities {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The field up to its first comma, with every blank removed.
std::string squeeze(std::string_view field) {
  std::string s;
  for (char c : field) {
    if (c == ',') break;
    if (c != ' ') s += c;
  }
  return s;
}

template <class T>
bool read_real(std::string_view field, int d, T& v) {
  const std::string s = squeeze(field);
  if (s.empty()) {
    v = T(0);
    return true;
  }
  std::size_t i = 0;
  bool neg = false;
  if (s[i] == '+' || s[i] == '-') neg = s[i++] == '-';

  std::string digits;
  long long frac = -1;  // digits after the point; -1: no point
  for (; i < s.size(); ++i) {
    if (is_digit(s[i])) {
      digits += s[i];
      if (frac >= 0) ++frac;
    } else if (s[i] == '.' && frac < 0) {
      frac = 0;
    } else {
      break;
    }
  }

  long long ex = 0;
  if (i < s.size()) {
    // Exponent: a letter with an optional sign, or a sign alone.
    const char c = s[i];
    if (c == 'E' || c == 'e' || c == 'D' || c == 'd') ++i;
    else if (c != '+' && c != '-') return false;
    bool eneg = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) eneg = s[i++] == '-';
    if (i == s.size()) return false;  // no exponent digits
    for (; i < s.size(); ++i) {
      if (!is_digit(s[i])) return false;
      ex = std::min<long long>(10 * ex + (s[i] - '0'), 100000);
    }
    if (eneg) ex = -ex;
    if (digits.empty()) return false;  // an exponent needs a mantissa
  }

  const std::size_t nz = digits.find_first_not_of('0');
  if (nz == std::string::npos) {  // zero, a lone sign or a lone point
    v = neg ? -T(0) : T(0);
    return true;
  }
  // Without a point the last d digits are decimals.
  const long long decimals = frac >= 0 ? frac : d;
  const long long exp10 = ex - decimals;
  std::string text = digits.substr(nz);
  text += 'e';
  text += std::to_string(exp10);
  T r{};
  const auto res = std::from_chars(text.data(), text.data() + text.size(), r);
  if (res.ec == std::errc::result_out_of_range) {
    const long long lead = static_cast<long long>(digits.size() - nz) - 1 + exp10;
    if (lead >= 0) return false;  // too large for the type
    r = T(0);                     // below the smallest value: reads as zero
  } else if (res.ec != std::errc()) {
    return false;
  }
  v = neg ? -r : r;
  return true;
}

}  // namespace

std::string_view field_at(std::string_view line, int col, int w) {
  if (col < 1 || w <= 0) return std::string_view();
  const std::size_t start = static_cast<std::size_t>(col - 1);
  if (start >= line.size()) return std::string_view();
  return line.substr(start, static_cast<std::size_t>(w));
}

bool read_field_int(std::string_view field, int& v) {
  const std::string s = squeeze(field);
  if (s.empty()) {
    v = 0;
    return true;
  }
  std::size_t i = 0;
  bool neg = false;
  if (s[0] == '+' || s[0] == '-') {
    neg = s[0] == '-';
    ++i;
  }
  if (i == s.size()) return false;
  long long r = 0;
  for (; i < s.size(); ++i) {
    if (!is_digit(s[i])) return false;
    r = 10 * r + (s[i] - '0');
    if (r > static_cast<long long>(std::numeric_limits<int>::max()) + 1) return false;
  }
  if (neg) r = -r;
  if (r > std::numeric_limits<int>::max() || r < std::numeric_limits<int>::min()) return false;
  v = static_cast<int>(r);
  return true;
}

bool read_field_real(std::string_view field, int d, float& v) { return read_real(field, d, v); }
bool read_field_real(std::string_view field, int d, double& v) { return read_real(field, d, v); }

}  // namespace pelk_string_utilities
