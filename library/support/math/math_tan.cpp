// Tangent in degrees, worked in double like the other degree functions, and
// the full-circle arc tangent.
#include <cmath>

#include "math_trig.h"

namespace pelk_math_general {
namespace {

// The origin and the y axis are told by a fixed threshold, single in both
// precisions.
constexpr float axis_tol = 1.0e-5f;

template <class T>
T rtan_t(T y, T x, bool degrees) {
  const T tol = static_cast<T>(axis_tol);
  const T half_pi = static_cast<T>(1.5707963267948966);
  const T pi = static_cast<T>(3.141592653589793);
  const T ax = std::fabs(x), ay = std::fabs(y);
  T a;
  if (ax < tol && ay < tol) {
    a = T(0);
  } else if (ax < tol) {
    a = half_pi;
  } else {
    a = ax > ay ? std::atan(ay / ax) : half_pi - std::atan(ax / ay);
    if (x < T(0)) a = pi - a;
  }
  if (y < T(0)) a = -a;
  if (degrees) a *= static_cast<T>(57.29577951308232);
  return a;
}

}  // namespace

float tand_sp(float x) { return static_cast<float>(std::tan(static_cast<double>(x) * 0.017453292519943295)); }
double tand_dp(double x) { return std::tan(x * 0.017453292519943295); }

void rtan_sp(float y, float x, float& ang, std::optional<std::string_view> deg) {
  ang = rtan_t(y, x, deg.has_value());
}

void rtan_dp(double y, double x, double& ang, std::optional<std::string_view> deg) {
  ang = rtan_t(y, x, deg.has_value());
}

}  // namespace pelk_math_general
