// Steps shared by the crystal-metrics sources: the trigonometry of a cell's
// angles, small 3x3 products and the frame-code rule. Not part of the public
// header.
#ifndef PELK_CRYSTAL_INTERNAL_H
#define PELK_CRYSTAL_INTERNAL_H

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "crystal_cell.h"
#include "math_trig.h"

namespace pelk_crystal_metrics::crystal_internal {

constexpr float esd_floor = 1.0e-5f;
constexpr double deg_to_rad = 0.017453292519943295;

// Cosines and sines of alpha, beta, gamma.
struct angle_trig {
  float c[3], s[3];
};

inline angle_trig trig_of(const vec3& ang) {
  angle_trig t{};
  for (int i = 0; i < 3; ++i) {
    t.c[i] = pelk_math_general::cosd_sp(ang(i + 1));
    t.s[i] = pelk_math_general::sind_sp(ang(i + 1));
  }
  return t;
}

// 1 - cos^2 a - cos^2 b - cos^2 g + 2 cos a cos b cos g: (V/abc)^2, positive
// only for angles that close up into a cell.
inline float volume_radicand(const angle_trig& t) {
  return 1.0f - t.c[0] * t.c[0] - t.c[1] * t.c[1] - t.c[2] * t.c[2] + 2.0f * t.c[0] * t.c[1] * t.c[2];
}

// Cosines of the reciprocal angles from the direct ones.
inline void recip_cosines(const angle_trig& t, float rc[3]) {
  rc[0] = (t.c[1] * t.c[2] - t.c[0]) / (t.s[1] * t.s[2]);
  rc[1] = (t.c[2] * t.c[0] - t.c[1]) / (t.s[2] * t.s[0]);
  rc[2] = (t.c[0] * t.c[1] - t.c[2]) / (t.s[0] * t.s[1]);
}

// Rounding can push a reciprocal cosine of a nearly flat cell just past 1;
// the sine is then 0 (a singular matrix), not NaN.
inline float sine_from_cosine(float c) { return std::sqrt(std::max(0.0f, 1.0f - c * c)); }

// The angle a cell record stores for an angle given: below 1e-5 (negative
// ones included) an angle counts as missing, a right angle.
inline float stored_angle(float x) { return x < 1.0e-5f ? 90.0f : x; }

// The metric tensor of three lengths and the cosines of their angles.
inline mat3 metric(const vec3& len, const float cosines[3]) {
  mat3 g{};
  g(1, 1) = len(1) * len(1);
  g(2, 2) = len(2) * len(2);
  g(3, 3) = len(3) * len(3);
  g(1, 2) = g(2, 1) = len(1) * len(2) * cosines[2];
  g(1, 3) = g(3, 1) = len(1) * len(3) * cosines[1];
  g(2, 3) = g(3, 2) = len(2) * len(3) * cosines[0];
  return g;
}

inline mat3 transposed(const mat3& m) {
  mat3 t{};
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) t(i, j) = m(j, i);
  return t;
}

inline mat3 product(const mat3& a, const mat3& b) {
  mat3 r{};
  for (int j = 1; j <= 3; ++j)
    for (int i = 1; i <= 3; ++i) r(i, j) = a(i, 1) * b(1, j) + a(i, 2) * b(2, j) + a(i, 3) * b(3, j);
  return r;
}

inline void set_rows(mat3& m, const float (&r)[3][3]) {
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) m(i, j) = r[i - 1][j - 1];
}

inline vec3 times(const mat3& m, const vec3& v) {
  vec3 r{};
  for (int i = 1; i <= 3; ++i) r(i) = m(i, 1) * v(1) + m(i, 2) * v(2) + m(i, 3) * v(3);
  return r;
}

inline mat3 to_real(const imat3& n) {
  mat3 m{};
  for (int j = 1; j <= 3; ++j)
    for (int i = 1; i <= 3; ++i) m(i, j) = static_cast<float>(n(i, j));
  return m;
}

inline float dot(const vec3& a, const vec3& b) { return a(1) * b(1) + a(2) * b(2) + a(3) * b(3); }

// v divided by its length; the zero vector stays zero.
inline vec3 unit(vec3 v) {
  const float n = std::sqrt(dot(v, v));
  if (n > 0.0f)
    for (int i = 1; i <= 3; ++i) v(i) /= n;
  return v;
}

// i(1) a + i(2) b + i(3) c.
inline vec3 lattice_vector(const ivec3& i, const vec3& a, const vec3& b, const vec3& c) {
  vec3 t{};
  for (int k = 1; k <= 3; ++k) t(k) = i(1) * a(k) + i(2) * b(k) + i(3) * c(k);
  return t;
}

inline vec3 column(const mat3& m, int j) { return vec3{{m(1, j), m(2, j), m(3, j)}}; }

// The frame of an orthogonalisation code: left-adjusted and upper-cased, one
// of "CA", "AC", "BC", "BA", "CB"; a single letter C, A or B means CA, AC or
// BC, any other single letter or a blank CA. Another two-letter code gives
// "CA" with valid false.
std::string frame_code(std::string_view cartype, bool& valid);

// The volume and its first-order esd from six cell constants and their esds
// (angle esds in degrees). Angles that close up into no cell give false with
// v = sigv = 0; no flag is touched.
bool volume_and_esd(const vec3& lengths, const vec3& angles, const vec3& sig_lengths, const vec3& sig_angles,
                    float& v, float& sigv);

}  // namespace pelk_crystal_metrics::crystal_internal

#endif
