// First items of free-form texts, read as a real or an integer.
#include <charconv>
#include <cmath>
#include <string>

#include "string_internal.h"

namespace pelk_string_utilities::internal {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// [sign] digits [. digits] [exponent letter [sign] digits], at least one
// mantissa digit; the text in the form from_chars takes (no "+", "e").
bool real_syntax(std::string_view item, std::string& text) {
  std::size_t i = 0;
  if (i < item.size() && (item[i] == '+' || item[i] == '-')) {
    if (item[i] == '-') text += '-';
    ++i;
  }
  int digits = 0;
  bool point = false;
  for (; i < item.size(); ++i) {
    const char c = item[i];
    if (is_digit(c)) {
      ++digits;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
    text += c;
  }
  if (digits == 0) return false;
  if (i == item.size()) return true;
  const char e = item[i];
  if (e != 'e' && e != 'E' && e != 'd' && e != 'D') return false;
  text += 'e';
  ++i;
  if (i < item.size() && (item[i] == '+' || item[i] == '-')) {
    if (item[i] == '-') text += '-';
    ++i;
  }
  const std::size_t exp_start = i;
  for (; i < item.size(); ++i) {
    if (!is_digit(item[i])) return false;
    text += item[i];
  }
  return i > exp_start;
}

}  // namespace

std::string_view first_item(std::string_view text) {
  const std::string_view t = skip_blanks(text);
  return t.substr(0, t.find_first_of(" ,/"));
}

bool read_free_real(std::string_view text, float& value) {
  std::string clean;
  if (!real_syntax(first_item(text), clean)) return false;
  const char* b = clean.data();
  const char* e = b + clean.size();
  float f = 0.0f;
  const auto r = std::from_chars(b, e, f);
  if (r.ec == std::errc()) {
    value = f;
    return true;
  }
  if (r.ec != std::errc::result_out_of_range) return false;
  // Out of the float range: too small reads as zero, too large does not read.
  double d = 0.0;
  const auto rd = std::from_chars(b, e, d);
  const bool too_small = rd.ec == std::errc() ? std::fabs(d) < 1.0 : clean.find("e-") != std::string::npos;
  if (!too_small) return false;
  value = clean.front() == '-' ? -0.0f : 0.0f;
  return true;
}

bool read_free_int(std::string_view text, int& value) {
  std::string_view item = first_item(text);
  if (!item.empty() && item.front() == '+') item.remove_prefix(1);
  if (item.empty() || item.front() == '+') return false;
  int v = 0;
  const auto r = std::from_chars(item.data(), item.data() + item.size(), v);
  if (r.ec != std::errc() || r.ptr != item.data() + item.size()) return false;
  value = v;
  return true;
}

}  // namespace pelk_string_utilities::internal
