// Trigonometry in degrees. The forward functions work in double so that the
// conversion to radians adds no float rounding; the arc functions take the
// float arc and scale it in double.
#include <cmath>

#include "math_trig.h"

namespace pelk_math_general {
namespace {

constexpr double deg_to_rad = 0.017453292519943295;
constexpr double rad_to_deg = 57.29577951308232;

}  // namespace

float cosd_sp(float x) { return static_cast<float>(std::cos(static_cast<double>(x) * deg_to_rad)); }

float sind_sp(float x) { return static_cast<float>(std::sin(static_cast<double>(x) * deg_to_rad)); }

float acosd_sp(float x) {
  // Rounding can push a cosine formed from data just past 1; the nearer end of
  // the range is the angle meant.
  if (std::fabs(x) > 1.0f) return x > 0.0f ? 0.0f : 180.0f;
  return static_cast<float>(static_cast<double>(std::acos(x)) * rad_to_deg);
}

float asind_sp(float x) {
  if (std::fabs(x) > 1.0f) return x > 0.0f ? 90.0f : -90.0f;
  return static_cast<float>(static_cast<double>(std::asin(x)) * rad_to_deg);
}

}  // namespace pelk_math_general
