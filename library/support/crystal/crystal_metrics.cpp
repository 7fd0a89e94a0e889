// Metric routines on the cell record: unit vectors, the volume and its esd,
// displacement-parameter conversions, metric tensors, rotation matrices and
// the equivalent isotropic U.
#include <cmath>

#include "crystal_internal.h"
#include "pelk_crystal_metrics.h"
#include "pelk_numeric.h"

namespace pelk_crystal_metrics {
namespace {

using namespace crystal_internal;
using pelk_math_general::cosd_sp;
using pelk_math_general::sind_sp;

// 8 pi^2 and 2 pi^2 in single precision.
constexpr float eight_pi2 = 78.95683f;
constexpr float two_pi2 = 19.739208f;

// The products a*_i a*_j of each component 11, 22, 33, 12, 13, 23: the
// squares from GR's diagonal, the cross terms from the reciprocal lengths.
vec6 recip_products(const CELL_METRIC_TYPE& cell) {
  // The lengths a*, b*, c* serve only the cross terms. GR's off-diagonal elements would bring in
  // the cosines of the reciprocal angles, which the beta definition leaves out.
  const vec3& r = cell.recip_cell;
  return vec6{{cell.GR(1, 1), cell.GR(2, 2), cell.GR(3, 3), r(1) * r(2), r(1) * r(3), r(2) * r(3)}};
}

}  // namespace

vec3 cart_u_vector(std::string_view kind, const vec3& v, const CELL_METRIC_TYPE& cell) {
  return unit(cart_vector(kind, v, cell));
}

// The status of volume_and_esd can be dropped here because a failure already leaves sigv at 0.
float cell_volume_sigma(const CELL_METRIC_TYPE& cell) {
  float v = 0.0f, sigv = 0.0f;
  volume_and_esd(cell.cell, cell.ang, cell.cell_esd, cell.ang_esd, v, sigv);
  return sigv;
}

vec6 convert_u_b(const vec6& u) {
  vec6 b{};
  for (int i = 1; i <= 6; ++i) b(i) = eight_pi2 * u(i);
  return b;
}

vec6 convert_b_u(const vec6& b) {
  vec6 u{};
  for (int i = 1; i <= 6; ++i) u(i) = b(i) / eight_pi2;
  return u;
}

vec6 convert_u_betas(const vec6& u, const CELL_METRIC_TYPE& cell) {
  const vec6 p = recip_products(cell);
  vec6 betas{};
  for (int i = 1; i <= 6; ++i) betas(i) = two_pi2 * p(i) * u(i);
  return betas;
}

// Divides by the same products that convert_u_betas multiplies by, so the record's reciprocal part
// must be filled in: a zero a*, b* or c* would divide by zero.
vec6 convert_betas_u(const vec6& betas, const CELL_METRIC_TYPE& cell) {
  const vec6 p = recip_products(cell);
  vec6 u{};
  for (int i = 1; i <= 6; ++i) u(i) = betas(i) / (two_pi2 * p(i));
  return u;
}

// The 1/4 is 2 pi^2 / 8 pi^2, so going from U to B and then to beta agrees with convert_u_betas up
// to rounding.
vec6 convert_b_betas(const vec6& b, const CELL_METRIC_TYPE& cell) {
  const vec6 p = recip_products(cell);
  vec6 betas{};
  for (int i = 1; i <= 6; ++i) betas(i) = b(i) * p(i) / 4.0f;
  return betas;
}

vec6 convert_betas_b(const vec6& betas, const CELL_METRIC_TYPE& cell) {
  const vec6 p = recip_products(cell);
  vec6 b{};
  for (int i = 1; i <= 6; ++i) b(i) = 4.0f * betas(i) / p(i);
  return b;
}

vec6 get_betas_from_biso(float biso, const CELL_METRIC_TYPE& cell) {
  const mat3& l = cell.Orth_Cr_cel;
  const float q = biso / 4.0f;
  // The product is symmetric, so only the diagonal and the upper triangle are read out, in the
  // order 11, 22, 33, 12, 13, 23.
  mat3 m{};
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) m(i, j) = q * (l(i, 1) * l(j, 1) + l(i, 2) * l(j, 2) + l(i, 3) * l(j, 3));
  return vec6{{m(1, 1), m(2, 2), m(3, 3), m(1, 2), m(1, 3), m(2, 3)}};
}

mat3 metrics(const vec3& a, const vec3& ang) {
  const angle_trig t = trig_of(ang);
  return metric(a, t.c);
}

mat3 rot_matrix(const vec3& u, float angle, const CELL_METRIC_TYPE* cell) {
  // The conversion comes before the normalisation: the length that must become 1 is the Cartesian
  // one, not that of the lattice components.
  vec3 w = cell ? times(cell->Cr_Orth_cel, u) : u;
  const float n = std::sqrt(dot(w, w));
  if (n < pelk::tiny) {
    w = vec3{{0.0f, 0.0f, 1.0f}};
  } else {
    for (int i = 1; i <= 3; ++i) w(i) /= n;
  }
  // Rodrigues' formula for column vectors. With w = (0, 0, 1) and angle 90, c = 0 and s = 1 give
  // r(1, 2) = -1 and r(2, 1) = 1, so x turns into y.
  const float c = cosd_sp(angle), s = sind_sp(angle), omc = 1.0f - c;
  mat3 r{};
  r(1, 1) = w(1) * w(1) * omc + c;
  r(1, 2) = w(1) * w(2) * omc - w(3) * s;
  r(1, 3) = w(1) * w(3) * omc + w(2) * s;
  r(2, 1) = w(1) * w(2) * omc + w(3) * s;
  r(2, 2) = w(2) * w(2) * omc + c;
  r(2, 3) = w(2) * w(3) * omc - w(1) * s;
  r(3, 1) = w(1) * w(3) * omc - w(2) * s;
  r(3, 2) = w(2) * w(3) * omc + w(1) * s;
  r(3, 3) = w(3) * w(3) * omc + c;
  return r;
}

float u_equiv(const CELL_METRIC_TYPE& cell, const vec6& u) {
  const float a = cell.cell(1), b = cell.cell(2), c = cell.cell(3);
  const float as = cell.recip_cell(1), bs = cell.recip_cell(2), cs = cell.recip_cell(3);
  const angle_trig t = trig_of(cell.ang);
  // Each product is 1 when the cell's angles are all 90, and the cosines below vanish, leaving
  // (U11 + U22 + U33) / 3. The factor 2 counts the ij and ji terms, stored once.
  const float aa = a * as, bb = b * bs, cc = c * cs;
  const float sum = u(1) * aa * aa + u(2) * bb * bb + u(3) * cc * cc + 2.0f * u(4) * a * b * as * bs * t.c[2] +
                    2.0f * u(5) * a * c * as * cs * t.c[1] + 2.0f * u(6) * b * c * bs * cs * t.c[0];
  return 0.33333334f * sum;
}

float volume_from_cell(const vec3& a, const vec3& ang) {
  float v = 0.0f, sigv = 0.0f;
  // Zero esds satisfy the shared routine's arguments; the sigv it returns is ignored.
  const vec3 no_esd{};
  if (!volume_and_esd(a, ang, no_esd, no_esd, v, sigv)) {
    err_crys = true;
    err_crys_mess = " The cell angles give no real cell: volume set to 0 ";
  }
  return v;
}

}  // namespace pelk_crystal_metrics
