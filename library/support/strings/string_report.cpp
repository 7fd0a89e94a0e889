// Numbers for reports and files: a float in a given width, and a value with
// its esd in brackets.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "pelk_numeric.h"
#include "pelk_string_utilities.h"
#include "string_internal.h"

namespace pelk_string_utilities {
namespace {

std::string remove_blanks(std::string s) {
  s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
  return s;
}

// Positive results get one leading blank so that columns of values and of
// negative values line up; the text stays within its room.
std::string sign_column(std::string s, std::size_t room) {
  if (s.empty() || s.front() != '-') s.insert(s.begin(), ' ');
  if (s.size() > room) s.resize(room);
  return s;
}

// The esd's digits as a plain integer text, for any finite magnitude.
std::string integer_text(double r) {
  char buf[64];
  const int n = std::snprintf(buf, sizeof buf, "%.0f", r);
  return n > 0 ? std::string(buf, static_cast<std::size_t>(std::min(n, 63))) : std::string();
}

}  // namespace

std::string rformat(float val, int w) {
  if (w <= 0) return std::string();
  if (std::isnan(val) || std::isinf(val)) {
    if (w < 3) return std::string(static_cast<std::size_t>(w), '*');
    return std::string(static_cast<std::size_t>(w) - 3, ' ') + (std::isnan(val) ? "NaN" : "INF");
  }
  // The shift keeps values a hair below zero (rounding noise of a zero) on the
  // positive side, so they are not given a sign column they do not use.
  const float x = val + 0.001f;
  int negative;
  float limit;
  float a;
  if (x > 0.0f) {
    negative = 0;
    limit = static_cast<float>(std::pow(10.0, w - 1) - 1.0);
    a = x;
  } else {
    negative = 1;
    limit = static_cast<float>(std::pow(10.0, w - 2) - 1.0);
    a = std::fabs(x);
  }
  if (a > limit) {
    // An exponent form needs at least one mantissa digit.
    const int d = std::max(1, w - negative - 6);
    return fortran_e(val, w, d);
  }
  int n = 0;
  do {
    a /= 10.0f;
    ++n;
  } while (a > 1.0f);
  return fortran_f(val, w, std::max(0, w - negative - (n + 2)));
}

void setnum_std(float value, float esd, std::string& line, std::size_t line_len) {
  line.clear();
  if (esd < 0.0f) {
    err_string = true;
    err_string_mess = "A negative standard deviation was passed on SetNum_Std procedure!";
    return;
  }
  if (!std::isfinite(esd)) {
    const std::string v = std::string(internal::skip_blanks(rformat(value, 8)));
    line = sign_column(remove_blanks(v + (std::isnan(esd) ? "(NaN)" : "(INF)")), line_len);
    return;
  }
  if (std::fabs(esd) < 1.0e-8f) {
    line = sign_column(std::string(internal::skip_blanks(rformat(value, 8))), line_len);
    return;
  }

  // Scale the esd to two digits when it begins with 1, one digit otherwise.
  int i = 0;
  float s = esd;
  while (s < 2.0f) {
    s *= 10.0f;
    ++i;
  }
  const std::string esd_text = integer_text(std::round(static_cast<double>(s)));

  // The default text of the value sets a minimum width, so that large values
  // still fit their fixed form.
  const int ld = static_cast<int>(internal::drop_trailing_blanks(list_directed(value)).size());
  int w = ld - i >= 6 ? ld : i + 6;
  // Never narrower than the value needs (with its zero before the point):
  // a large value with many decimals stays a number instead of asterisks.
  w = std::max(w, static_cast<int>(fortran_f(value, 0, i).size()) + 1);
  std::string t(internal::skip_blanks(fortran_f(value, w, i)));
  if (!t.empty() && t.back() == '.') t.pop_back();

  t += '(';
  const long long n = static_cast<long long>(t.size());
  const long long room = static_cast<long long>(line_len) - n - 1;
  if (static_cast<long long>(esd_text.size()) <= room) {
    t += esd_text + ")";
  } else {
    // No room for the whole esd: the value gives up its last character and
    // the esd is cut to what is left.
    t = t.substr(0, static_cast<std::size_t>(std::max(0LL, n - 2))) + "(" +
        esd_text.substr(0, static_cast<std::size_t>(std::max(0LL, room))) + ")";
  }
  line = sign_column(remove_blanks(t), line_len);
}

}  // namespace pelk_string_utilities
