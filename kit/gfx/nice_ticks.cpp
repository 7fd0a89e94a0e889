// Nice tick steps: 1, 2, 5 x 10^k.
#include "nice_ticks.h"

#include <algorithm>
#include <cmath>

#include "pelk_string_utilities.h"

namespace kit::gfx {
namespace {

// Multiples of the step within [lo, hi]; a limit that is a multiple but for
// rounding (3e-7 / 2e-8 = 14.999999999999998) counts as one.
constexpr double slack = 1e-9;
double first_multiple(double lo, double step) { return std::ceil(lo / step - slack); }
double last_multiple(double hi, double step) { return std::floor(hi / step + slack); }
double count_in(double lo, double hi, double step) {
  return last_multiple(hi, step) - first_multiple(lo, step) + 1.0;
}

// Decimals that show a step exactly: 0.5 -> 1, 0.25 is not a step.
int step_decimals(double step) {
  const int e = static_cast<int>(std::floor(std::log10(step) + 1e-9));
  return e >= 0 ? 0 : -e;
}

}  // namespace

ticks nice_ticks(double lo, double hi, int decimals, int most) {
  ticks t;
  if (!std::isfinite(lo) || !std::isfinite(hi)) return t;
  if (lo > hi) std::swap(lo, hi);
  const double span = hi - lo;
  if (!(span > 0.0) || !std::isfinite(span)) return t;
  // A range too narrow for its magnitude to hold distinct doubles has no
  // ticks either.
  const double scale = std::max(std::fabs(lo), std::fabs(hi));
  if (span < scale * 1e-13) return t;
  double power = std::pow(10.0, std::floor(std::log10(span / 10.0)));
  static constexpr double mantissas[] = {1.0, 2.0, 5.0};
  double step = 0.0;
  for (int round = 0; round < 8 && step == 0.0; ++round, power *= 10.0)
    for (double m : mantissas)
      if (count_in(lo, hi, m * power) <= static_cast<double>(std::max(most, 2))) {
        step = m * power;
        break;
      }
  if (step == 0.0 || !std::isfinite(step)) return t;
  t.step = step;
  const double first = first_multiple(lo, step), last = last_multiple(hi, step);
  for (double k = first; k <= last; k += 1.0) {
    const double v = k * step;
    t.values.push_back(v == 0.0 ? 0.0 : v);
  }
  double largest = 0.0;
  for (double v : t.values) largest = std::max(largest, std::fabs(v));
  t.exponent = largest >= 1e6 || (largest > 0.0 && largest < 1e-4);
  if (decimals >= 0) {
    t.decimals = decimals;
  } else if (t.exponent) {
    // Mantissa digits that tell neighbouring ticks apart.
    const int e_big = largest > 0.0 ? static_cast<int>(std::floor(std::log10(largest) + 1e-9)) : 0;
    const int e_step = static_cast<int>(std::floor(std::log10(step) + 1e-9));
    t.decimals = std::max(1, e_big - e_step);
  } else {
    t.decimals = step_decimals(step);
  }
  return t;
}

std::string tick_label(double value, const ticks& t) {
  if (value == 0.0) value = 0.0;  // no negative zero
  // Written as printf would in the C locale, with a point whatever the
  // process's locale.
  const int d = std::min(t.decimals, 20);
  std::string s =
      pelk_string_utilities::c_digits(value, t.exponent ? std::chars_format::scientific : std::chars_format::fixed, d);
  for (char& c : s)
    if (c == 'e') c = 'E';
  // A value that rounds to zero at these decimals is written without its sign.
  if (!s.empty() && s[0] == '-') {
    bool zero = true;
    for (char c : s) {
      if (c == 'E') break;
      if (c >= '1' && c <= '9') zero = false;
    }
    if (zero) s.erase(0, 1);
  }
  return s;
}

}  // namespace kit::gfx
