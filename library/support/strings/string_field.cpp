// Readers of fixed-width numeric fields, by the rules of Fortran formatted
// input with blanks ignored, plus a comma that ends a field early; and of one
// word as a list-directed read takes a real, by the same rules.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "pelk_string_utilities.h"

namespace pelk_string_utilities {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Text of a few dozen characters in a buffer on the stack, on the heap only
// beyond that: the readers run for every field of a 59 x 59 matrix, and a
// heap allocation per field would cost more than the reading.
class short_text {
 public:
  explicit short_text(std::size_t room) {
    if (room > sizeof small_) {
      large_.resize(room);
      data_ = large_.data();
    }
  }
  short_text(const short_text&) = delete;
  short_text& operator=(const short_text&) = delete;
  void push(char c) { data_[size_++] = c; }
  char* end() { return data_ + size_; }
  void grow(char* new_end) { size_ = static_cast<std::size_t>(new_end - data_); }
  const char* begin() const { return data_; }
  std::string_view view() const { return {data_, size_}; }

 private:
  char small_[96];
  std::string large_;
  char* data_ = small_;
  std::size_t size_ = 0;
};

enum class real_status { ok, bad, out_of_range };

// A real of Fortran formatted input on text without blanks or commas: an
// optional sign, digits with at most one point, an optional exponent (a
// letter E, e, D or d with an optional sign, or a bare sign) with digits.
// Without a point the last d digits are decimals. A lone sign or point is 0.
template <class T>
real_status parse_real(std::string_view s, int d, T& v) {
  if (s.empty()) {
    v = T(0);
    return real_status::ok;
  }
  std::size_t i = 0;
  bool neg = false;
  if (s[i] == '+' || s[i] == '-') neg = s[i++] == '-';

  // The significant digits (from the first that is not 0) in the form
  // from_chars takes, followed later by "e" and the exponent.
  short_text text(s.size() + 24);
  bool any_digit = false;
  long long frac = -1;  // digits after the point; -1: no point
  for (; i < s.size(); ++i) {
    if (is_digit(s[i])) {
      any_digit = true;
      if (text.view().size() > 0 || s[i] != '0') text.push(s[i]);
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
    else if (c != '+' && c != '-') return real_status::bad;
    bool eneg = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) eneg = s[i++] == '-';
    if (i == s.size()) return real_status::bad;  // no exponent digits
    for (; i < s.size(); ++i) {
      if (!is_digit(s[i])) return real_status::bad;
      ex = std::min<long long>(10 * ex + (s[i] - '0'), 100000);
    }
    if (eneg) ex = -ex;
    if (!any_digit) return real_status::bad;  // an exponent needs a mantissa
  }

  const long long nsig = static_cast<long long>(text.view().size());
  if (nsig == 0) {  // zero, a lone sign or a lone point
    v = neg ? -T(0) : T(0);
    return real_status::ok;
  }
  // Without a point the last d digits are decimals.
  const long long decimals = frac >= 0 ? frac : d;
  const long long exp10 = ex - decimals;
  text.push('e');
  text.grow(std::to_chars(text.end(), text.end() + 21, exp10).ptr);
  T r{};
  const auto res = std::from_chars(text.begin(), text.begin() + text.view().size(), r);
  if (res.ec == std::errc::result_out_of_range) {
    if (nsig - 1 + exp10 >= 0) return real_status::out_of_range;  // too large for the type
    r = T(0);                                                   // below the smallest value: reads as zero
  } else if (res.ec != std::errc()) {
    return real_status::bad;
  }
  v = neg ? -r : r;
  return real_status::ok;
}

// A fixed field up to its first comma, with every blank removed; `out` has
// room for the field.
void squeeze(std::string_view field, short_text& out) {
  for (char c : field) {
    if (c == ',') break;
    if (c != ' ') out.push(c);
  }
}

template <class T>
bool read_real(std::string_view field, int d, T& v) {
  short_text squeezed(field.size());
  squeeze(field, squeezed);
  return parse_real(squeezed.view(), d, v) == real_status::ok;
}

bool equals_no_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (upper_ascii(a[i]) != b[i]) return false;
  }
  return true;
}

// "NaN" (with an optional bracketed tail), "Inf" or "Infinity", any case,
// after the sign has been taken off.
bool names_no_finite_number(std::string_view s) {
  if (equals_no_case(s, "INF") || equals_no_case(s, "INFINITY") || equals_no_case(s, "NAN")) return true;
  return s.size() >= 5 && equals_no_case(s.substr(0, 4), "NAN(") && s.back() == ')';
}

}  // namespace

std::string_view field_at(std::string_view line, int col, int w) {
  if (col < 1 || w <= 0) return std::string_view();
  const std::size_t start = static_cast<std::size_t>(col - 1);
  if (start >= line.size()) return std::string_view();
  return line.substr(start, static_cast<std::size_t>(w));
}

bool read_field_int(std::string_view field, int& v) {
  short_text squeezed(field.size());
  squeeze(field, squeezed);
  const std::string_view s = squeezed.view();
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

real_form read_list_real(std::string_view word, float& v) {
  if (word.empty() || word.find_first_of(" ,") != std::string_view::npos) return real_form::not_a_number;
  const std::string_view unsigned_part = word.front() == '+' || word.front() == '-' ? word.substr(1) : word;
  if (names_no_finite_number(unsigned_part)) return real_form::not_finite;
  // A list-directed real holds at least one digit: a lone sign or point is none.
  if (std::none_of(unsigned_part.begin(), unsigned_part.end(), is_digit)) return real_form::not_a_number;
  float x = 0.0f;
  switch (parse_real(word, 0, x)) {
    case real_status::ok: v = x; return real_form::number;
    case real_status::out_of_range: return real_form::not_finite;
    case real_status::bad: break;
  }
  return real_form::not_a_number;
}

}  // namespace pelk_string_utilities
