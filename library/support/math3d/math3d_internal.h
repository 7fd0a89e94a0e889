// Steps of the 3-D mathematics module shared between its sources and their
// tests; not for callers.
#ifndef PELK_MATH3D_INTERNAL_H
#define PELK_MATH3D_INTERNAL_H

#include "math3d_algebra.h"

namespace pelk_math_3d::internal {

inline float dot(const vector3<float>& u, const vector3<float>& v) { return u(1) * v(1) + u(2) * v(2) + u(3) * v(3); }
inline vector3<float> minus(const vector3<float>& u, const vector3<float>& v) {
  return vector3<float>{{u(1) - v(1), u(2) - v(2), u(3) - v(3)}};
}
inline vector3<float> scaled(const vector3<float>& u, float s) { return vector3<float>{{u(1) * s, u(2) * s, u(3) * s}}; }
inline vector3<float> row_of(const pelk::matrix1<float>& x, int i) { return vector3<float>{{x(i, 1), x(i, 2), x(i, 3)}}; }
inline vector3<float> column_of(const pelk::matrix1<float>& x, int j) {
  return vector3<float>{{x(1, j), x(2, j), x(3, j)}};
}

// Two edges from one point, u and v, span no plane when the sine of their
// angle, |u x v| / (|u| |v|), is at most this: float rounding of exactly
// collinear points leaves about 1e-7.
inline constexpr float collinear_sine = 1.0e-5f;

// The sign generator of the plane fit: an additive lagged sequence on
// 1e8, all in 4-byte floats (its values rely on float rounding). Each draw is
// s = (a + b) + c, plus 1357 when b < 5e7, less 1e8 while s >= 1e8 (at most
// twice); the state moves on to (b, c, s).
struct sign_generator {
  float a = 32007780.0f, b = 23717810.0f, c = 52636372.0f;
  float draw();
};

}  // namespace pelk_math_3d::internal

#endif
