// Trigonometry in degrees. The forward functions work in double so that the
// conversion to radians adds no float rounding; the arc functions take the
// float arc and scale it in double. The full-circle arc tangent at the end.
#include <cmath>

#include "math_trig.h"

namespace pelk_math_general {
namespace {

constexpr double deg_to_rad = 0.017453292519943295;
constexpr double rad_to_deg = 57.29577951308232;

// The arc functions clamp: rounding can push a cosine formed from data just
// past 1, and the nearer end of the range is the angle meant.
template <class T>
T acos_degrees(T x) {
  if (std::fabs(x) > T(1)) return x > T(0) ? T(0) : T(180);
  return static_cast<T>(static_cast<double>(std::acos(x)) * rad_to_deg);
}

template <class T>
T asin_degrees(T x) {
  if (std::fabs(x) > T(1)) return x > T(0) ? T(90) : T(-90);
  return static_cast<T>(static_cast<double>(std::asin(x)) * rad_to_deg);
}

template <class T>
T to_degrees(T radians) {
  return static_cast<T>(static_cast<double>(radians) * rad_to_deg);
}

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

float cosd_sp(float x) { return static_cast<float>(std::cos(static_cast<double>(x) * deg_to_rad)); }
float sind_sp(float x) { return static_cast<float>(std::sin(static_cast<double>(x) * deg_to_rad)); }
float tand_sp(float x) { return static_cast<float>(std::tan(static_cast<double>(x) * deg_to_rad)); }
float acosd_sp(float x) { return acos_degrees(x); }
float asind_sp(float x) { return asin_degrees(x); }
float atand_sp(float x) { return to_degrees(std::atan(x)); }
float atan2d_sp(float y, float x) { return to_degrees(std::atan2(y, x)); }

double cosd_dp(double x) { return std::cos(x * deg_to_rad); }
double sind_dp(double x) { return std::sin(x * deg_to_rad); }
double tand_dp(double x) { return std::tan(x * deg_to_rad); }
double acosd_dp(double x) { return acos_degrees(x); }
double asind_dp(double x) { return asin_degrees(x); }
double atand_dp(double x) { return to_degrees(std::atan(x)); }
double atan2d_dp(double y, double x) { return to_degrees(std::atan2(y, x)); }

void rtan_sp(float y, float x, float& ang, std::optional<std::string_view> deg) {
  ang = rtan_t(y, x, deg.has_value());
}

void rtan_dp(double y, double x, double& ang, std::optional<std::string_view> deg) {
  ang = rtan_t(y, x, deg.has_value());
}

}  // namespace pelk_math_general
