// Bessel functions J0, J1 and J_n. For |x| < 8, J0 and J1 are ratios of
// polynomials in x^2 (J1 with a factor x); beyond, the asymptotic form
// J_k(x) ~ sqrt(2/(pi x)) (P_k(8/x) cos(x - (2k+1) pi/4) - (8/x) Q_k(8/x) sin(...)),
// with P_k and Q_k short polynomials in (8/x)^2. Coefficients are those of the
// classic single-precision approximations.
#include <cmath>
#include <cstdlib>

#include "math_bessel.h"
#include "math_internal.h"

namespace pelk_math_general {
namespace {

constexpr float tiny_argument = 1.0e-5f;
constexpr float rescale_above = 1.0e10f;
constexpr float rescale_by = 1.0e-10f;
constexpr float two_over_pi = 0.6366197f;

using internal::horner;

struct asymptotic_form {
  float phase;     // (2k+1) pi/4
  double p[5];     // P(y), y = (8/x)^2
  double q[5];     // Q(y)
};

constexpr asymptotic_form j0_far{0.7853982f,
                                 {1.0, -0.1098628627e-2, 0.2734510407e-4, -0.2073370639e-5, 0.2093887211e-6},
                                 {-0.1562499995e-1, 0.1430488765e-3, -0.6911147651e-5, 0.7621095161e-6,
                                  -0.934935152e-7}};
constexpr asymptotic_form j1_far{2.3561945f,
                                 {1.0, 0.183105e-2, -0.3516396496e-4, 0.2457520174e-5, -0.240337019e-6},
                                 {0.04687499995, -0.2002690873e-3, 0.8449199096e-5, -0.88228987e-6,
                                  0.105787412e-6}};

constexpr double j0_num[6] = {57568490574.0, -13362590354.0, 651619640.7, -11214424.18, 77392.33017, -184.9052456};
constexpr double j0_den[6] = {57568490411.0, 1029532985.0, 9494680.718, 59272.64853, 267.8532712, 1.0};
constexpr double j1_num[6] = {72362614232.0, -7895059235.0, 242396853.1, -2972611.439, 15704.48260, -30.16036606};
constexpr double j1_den[6] = {144725228442.0, 2300535178.0, 18583304.74, 99447.43394, 376.9991397, 1.0};

// The asymptotic form at ax = |x| >= 8, without the sign of x.
float far_value(const asymptotic_form& f, float ax) {
  const double z = 8.0 / static_cast<double>(ax);
  const double y = z * z;
  const float xx = ax - f.phase;
  const double p = horner(f.p, y), q = horner(f.q, y);
  const float amplitude = std::sqrt(two_over_pi / ax);
  return static_cast<float>(amplitude * (std::cos(xx) * p - z * std::sin(xx) * q));
}

float j0(float x) {
  const float ax = std::fabs(x);
  if (ax < tiny_argument) return 1.0f;
  if (ax < 8.0f) {
    const double y = static_cast<double>(x) * static_cast<double>(x);
    return static_cast<float>(horner(j0_num, y) / horner(j0_den, y));
  }
  return far_value(j0_far, ax);
}

float j1(float x) {
  const float ax = std::fabs(x);
  if (ax < tiny_argument) return 0.0f;
  if (ax < 8.0f) {
    const double xd = x, y = xd * xd;
    return static_cast<float>(xd * horner(j1_num, y) / horner(j1_den, y));
  }
  const float v = far_value(j1_far, ax);
  return x < 0.0f ? -v : v;
}

// J_n(|x|) for n >= 2, x != 0. The orders are 64-bit so that the start order
// of the largest n stays in range.
float jn_positive(long long n, float ax) {
  const float tox = 2.0f / ax;
  if (ax > static_cast<float>(n)) {
    float jm = j0(ax), jc = j1(ax);
    for (long long j = 1; j < n; ++j) {
      const float jp = static_cast<float>(j) * tox * jc - jm;
      jm = jc;
      jc = jp;
    }
    return jc;
  }
  // Downward from an order m well above n, where the true ratio of successive
  // values is tiny, so that J(m+1) = 0, J(m) = 1 is the minimal solution up
  // to a factor; the factor follows from J0 + 2 sum J_2k = 1.
  const long long m = 2 * ((n + static_cast<long long>(std::sqrt(40.0f * static_cast<float>(n)))) / 2);
  float above = 0.0f, current = 1.0f;  // J(j+1), J(j)
  float even_sum = 0.0f, saved = 0.0f;
  for (long long j = m; j >= 1; --j) {
    const float below = static_cast<float>(j) * tox * current - above;  // J(j-1)
    above = current;
    current = below;
    if (std::fabs(current) > rescale_above) {
      current *= rescale_by;
      above *= rescale_by;
      saved *= rescale_by;
      even_sum *= rescale_by;
    }
    const long long order = j - 1;
    if (order > 0 && order % 2 == 0) even_sum += current;
    if (order == n) saved = current;
  }
  return saved / (2.0f * even_sum + current);
}

}  // namespace

float bessj0(float x) { return j0(x); }
float bessj1(float x) { return j1(x); }

float bessj(int n, float x) {
  const bool negative_order = n < 0;
  // |n| in unsigned arithmetic: -INT_MIN has no int value.
  const unsigned un = negative_order ? 0u - static_cast<unsigned>(n) : static_cast<unsigned>(n);
  float v;
  if (un == 0) {
    v = j0(x);
  } else if (un == 1) {
    v = j1(x);
  } else if (x == 0.0f) {
    v = 0.0f;
  } else {
    v = jn_positive(static_cast<long long>(un), std::fabs(x));
    if (x < 0.0f && un % 2 == 1) v = -v;
  }
  // J_-n = (-1)^n J_n.
  if (negative_order && un % 2 == 1) v = -v;
  return v;
}

}  // namespace pelk_math_general
