// Numbers as fixed-width text, by the rules of the Fortran edit descriptors
// F, E, G, I and A and of list-directed output.
//
// Digits come from std::to_chars, which rounds the exact binary value to the
// requested decimal place (ties to even) as printf does in the C locale, and
// never consults the locale; everything around the digits (sign, optional
// zero, exponent layout, width, asterisks) is built here.
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>
#include <initializer_list>
#include <string>
#include <string_view>

#include "pelk_string_utilities.h"

namespace pelk_string_utilities {
namespace {

// Decimals beyond this never fit a field and would only make huge buffers.
constexpr int max_decimals = 400;

// Concatenation by appending (also keeps g++ 12 from a false -Wrestrict alarm
// on literal + temporary).
std::string join(std::initializer_list<std::string_view> parts) {
  std::string r;
  for (std::string_view p : parts) r += p;
  return r;
}

std::string asterisks(int w) { return std::string(static_cast<std::size_t>(w > 0 ? w : 0), '*'); }

std::string right_adjust(const std::string& s, int w) {
  if (w <= 0) return s;
  if (static_cast<int>(s.size()) > w) return asterisks(w);
  return std::string(static_cast<std::size_t>(w) - s.size(), ' ') + s;
}

// NaN and infinities, as every real edit descriptor writes them.
std::string not_finite(double x, int w) {
  std::string s;
  if (std::isnan(x)) {
    s = "NaN";
  } else if (std::signbit(x)) {
    s = (w == 0 || w >= 9) ? "-Infinity" : "-Inf";
  } else {
    s = (w == 0 || w >= 8) ? "Infinity" : "Inf";
  }
  return right_adjust(s, w);
}

// Significant digits of |x| rounded to n of them, and the decimal exponent X
// of the first one (|x| ~ d.ddd * 10^X). Zero gives n zeros and X = 0.
struct sig_digits {
  std::string digits;
  int exp10 = 0;
};

sig_digits significant(double ax, int n) {
  sig_digits r;
  if (ax == 0.0) {
    r.digits.assign(static_cast<std::size_t>(n), '0');
    return r;
  }
  const std::string t = c_digits(ax, std::chars_format::scientific, n - 1);  // d.dddde+XX
  const std::size_t epos = t.find('e');
  for (std::size_t i = 0; i < epos; ++i)
    if (t[i] != '.') r.digits += t[i];
  r.exp10 = std::atoi(t.c_str() + epos + 1);
  return r;
}

// Exponent part: E+ee for a default exponent width (three digits drop the E),
// E+eee... for an explicit one. Empty when the exponent does not fit.
std::string exponent_text(int ex, int e, bool explicit_width) {
  const int a = ex < 0 ? -ex : ex;
  const std::string_view sign_text = ex < 0 ? "-" : "+";
  std::string digits = std::to_string(a);
  if (!explicit_width && e == 2) {
    if (a <= 99) return join({"E", sign_text, a < 10 ? "0" : "", digits});
    if (a <= 999) return join({sign_text, digits});
    return std::string();
  }
  if (static_cast<int>(digits.size()) > e) return std::string();
  return join({"E", sign_text, std::string(static_cast<std::size_t>(e) - digits.size(), '0'), digits});
}

// Exponent form. scale 0: 0.d1..dd; scale 1: d1.d2..d(d+1) (list-directed).
std::string exponent_form(double x, int w, int d, int e, bool explicit_width, int scale) {
  if (d < 1 || e < 1 || d > max_decimals) return asterisks(w);
  if (!std::isfinite(x)) return not_finite(x, w);
  const bool neg = std::signbit(x);
  const double ax = std::fabs(x);
  const sig_digits sd = significant(ax, d + scale);
  int ex = ax == 0.0 ? 0 : sd.exp10 + 1 - scale;
  const std::string ext = exponent_text(ex, e, explicit_width);
  if (ext.empty()) return asterisks(w);
  std::string mant;
  bool optional_zero = false;
  if (scale == 0) {
    mant = join({"0.", sd.digits});
    optional_zero = true;
  } else {
    mant = join({sd.digits.substr(0, 1), ".", sd.digits.substr(1)});
  }
  const std::string_view sign = neg ? "-" : "";
  std::string s = join({sign, mant, ext});
  if (optional_zero && w > 0 && static_cast<int>(s.size()) > w) s = join({sign, mant.substr(1), ext});
  return right_adjust(s, w);
}

// The general form's choice: the decimals of its fixed form (d significant
// digits; zero takes d - 1), or -1 when the value needs the exponent form.
// The choice is made on the value rounded to d digits, so that 99999.5 in
// G12.5 goes to the exponent form as its rounded text would need.
int general_decimals(double x, int d) {
  const double ax = std::fabs(x);
  if (ax == 0.0) return d - 1;
  const int k = significant(ax, d).exp10 + 1;
  return (k < 0 || k > d) ? -1 : d - k;
}

}  // namespace

// std::to_chars rounds as printf does and never writes a decimal comma.
std::string c_digits(double x, std::chars_format form, int precision) {
  // Room for 309 integer digits, the point, max_decimals and an exponent.
  char buf[16 + 309 + max_decimals];
  const std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, x, form, precision);
  if (r.ec != std::errc()) return std::string();
  return std::string(buf, r.ptr);
}

std::string shortest_digits(float x) {
  char buf[32];
  return std::string(buf, std::to_chars(buf, buf + sizeof buf, x).ptr);
}

std::string fortran_f(double x, int w, int d) {
  if (w < 0 || d < 0) return asterisks(w);
  if (!std::isfinite(x)) return not_finite(x, w);
  if ((w > 0 && d >= w) || d > max_decimals) return asterisks(w > 0 ? w : 1);
  const bool neg = std::signbit(x);
  std::string body = c_digits(std::fabs(x), std::chars_format::fixed, d);  // "0.50", "12", ...
  if (d == 0) body += '.';
  // The zero before the point is optional when it is the only integer digit
  // and digits follow the point.
  const bool optional_zero = d > 0 && body.size() > 1 && body[0] == '0' && body[1] == '.';
  const std::string sign = neg ? "-" : "";
  std::string s = sign + body;
  if (optional_zero && (w == 0 || static_cast<int>(s.size()) > w)) s = sign + body.substr(1);
  return right_adjust(s, w);
}

std::string fortran_e(double x, int w, int d, int e) {
  if (w < 0) return std::string();
  return exponent_form(x, w, d, e, false, 0);
}

std::string fortran_g(double x, int w, int d, int e) {
  if (w < 0) return std::string();
  if (d < 1 || e < 1 || d > max_decimals) return asterisks(w);
  if (!std::isfinite(x)) return not_finite(x, w);
  const int n = e + 2;  // blanks standing for the exponent
  const int decimals = general_decimals(x, d);
  if (decimals < 0) return exponent_form(x, w, d, e, false, 0);
  if (w - n < 1) return asterisks(w);
  const std::string f = fortran_f(x, w - n, decimals);
  if (f.front() == '*') return asterisks(w);
  return f + std::string(static_cast<std::size_t>(n), ' ');
}

std::string fortran_i(long long v, int w) {
  if (w < 0) return std::string();
  const unsigned long long mag = v < 0 ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
  std::string s = join({v < 0 ? "-" : "", std::to_string(mag)});
  return right_adjust(s, w);
}

std::string fortran_a(std::string_view text, int w) {
  if (w <= 0) return std::string();
  if (static_cast<int>(text.size()) >= w) return std::string(text.substr(0, static_cast<std::size_t>(w)));
  return std::string(static_cast<std::size_t>(w) - text.size(), ' ') + std::string(text);
}

namespace {

// List-directed real: a separator blank and a general field of `digits`
// significant digits, whose exponent form carries one digit before the point.
std::string list_real(double x, int width, int digits, int e) {
  const int n = e + 2;
  if (!std::isfinite(x)) return join({" ", not_finite(x, width)});
  const int decimals = general_decimals(x, digits);
  if (decimals < 0) return join({" ", exponent_form(x, width, digits - 1, e, e != 2, 1)});
  return join({" ", fortran_f(x, width - n, decimals), std::string(static_cast<std::size_t>(n), ' ')});
}

}  // namespace

std::string list_directed(float x) { return list_real(x, 16, 9, 2); }
std::string list_directed(double x) { return list_real(x, 25, 17, 3); }
std::string list_directed(int v) { return join({" ", fortran_i(v, 11)}); }

}  // namespace pelk_string_utilities
