// Error function by rational approximations in three ranges of |x|. x^2 is
// formed in float; the middle range takes exp(-x^2) in float, the outer one in
// double, as the approximations were fitted.
#include <cmath>

#include "math_erf.h"
#include "math_internal.h"

namespace pelk_math_general {
namespace {

// Coefficients in ascending powers.
constexpr double p1[] = {1.128379167095513, 0.0479137145607681, 0.0323076579225834, -0.00133733772997339,
                         7.7105849500132E-5};
constexpr double q1[] = {1.0, 0.375795757275549, 0.0538971687740286, 0.00301048631703895};
constexpr double p2[] = {300.459261020162, 451.918953711873, 339.320816734344,  152.98928504694,
                         43.1622272220567, 7.21175825088309, 0.564195517478974, -1.36864857382717E-7};
constexpr double q2[] = {300.459260956983, 790.950925327898, 931.35409485061,  638.980264465631,
                         277.585444743988, 77.0001529352295, 12.7827273196294, 1.0};
constexpr double p3[] = {0.282094791773523, 4.6580782871847, 21.3688200555087, 26.2370141675169,
                         2.10144126479064};
constexpr double q3[] = {1.0, 18.0124575948747, 99.0191814623914, 187.11481179959, 94.153775055546};
constexpr double one_over_sqrt_pi = 0.564189612865448;

using internal::horner;

}  // namespace

float erf(float x) {
  if (std::isnan(x)) return x;
  const float ax = std::fabs(x);
  const float x2 = x * x;
  const double xx = x2;
  double v;
  if (ax <= 0.5f) return static_cast<float>(static_cast<double>(x) * horner(p1, xx) / horner(q1, xx));
  if (ax <= 4.0f) {
    const float e = std::exp(-x2);
    v = 1.0 - static_cast<double>(e) * horner(p2, static_cast<double>(ax)) / horner(q2, static_cast<double>(ax));
  } else if (ax < 5.8f) {
    const double e = std::exp(-xx);
    const double z = 1.0 / xx;
    const float t = static_cast<float>((one_over_sqrt_pi - horner(p3, z) / (xx * horner(q3, z))) / ax);
    v = 1.0 - e * static_cast<double>(t);
  } else {
    v = 1.0;
  }
  return static_cast<float>(x < 0.0f ? -v : v);
}

}  // namespace pelk_math_general
