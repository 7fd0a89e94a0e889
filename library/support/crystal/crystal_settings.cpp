// Cell settings: cell constants of a metric, changes of basis, zone-layer
// bases, derivatives of the orthogonalisation matrix, the search for a
// transformation matrix and the reciprocal cell.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "crystal_internal.h"
#include "pelk_crystal_metrics.h"
#include "pelk_math_general.h"
#include "pelk_string_utilities.h"

namespace pelk_crystal_metrics {
namespace {

using namespace crystal_internal;
using pelk_math_general::acosd_sp;
using pelk_math_general::cosd_sp;
using pelk_math_general::sind_sp;

// Lengths and angles of the metric S^T GD S: the cell constants that
// change_setting_cell hands to set_crystal_cell.
void setting_constants(const mat3& gd, const mat3& s, vec3& len, vec3& ang) {
  const mat3 g = product(product(transposed(s), gd), s);
  for (int i = 1; i <= 3; ++i) len(i) = std::sqrt(g(i, i));
  ang(1) = acosd_sp(g(2, 3) / (len(2) * len(3)));
  ang(2) = acosd_sp(g(1, 3) / (len(1) * len(3)));
  ang(3) = acosd_sp(g(1, 2) / (len(1) * len(2)));
}

// Upper bound of an index loop: N(x) = the nearest integer, halves away from
// zero, at most lim; a negative bound (or a NaN) leaves the loop empty.
std::int64_t index_range(float x, std::int64_t lim) {
  if (!(x > -0.5f)) return -1;
  const double r = std::round(static_cast<double>(x));
  return r >= static_cast<double>(lim) ? lim : static_cast<std::int64_t>(r);
}

// A basis vector is turned when two or three of its components are negative,
// or one is beside two zeros.
void orient_basis_vector(ivec3& h) {
  int neg = 0, zero = 0;
  for (int i = 1; i <= 3; ++i) {
    neg += h(i) < 0;
    zero += h(i) == 0;
  }
  if (neg >= 2 || (neg == 1 && zero == 2))
    for (int i = 1; i <= 3; ++i) h(i) = -h(i);
}

float quadratic_form(const ivec3& h, const mat3& g) {
  float s = 0.0f;
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) s += static_cast<float>(h(i)) * g(i, j) * static_cast<float>(h(j));
  return s;
}

enum class deriv_frame { ca, a_along_x, unsupported, invalid };

deriv_frame deriv_frame_of(std::string_view cartype) {
  const std::string code = pelk_string_utilities::u_case(pelk_string_utilities::ltrim(cartype)).substr(0, 2);
  if (code.empty()) return deriv_frame::ca;
  if (code.size() == 1 || code[1] == ' ') {
    switch (code[0]) {
      case 'A': return deriv_frame::a_along_x;
      case 'B': return deriv_frame::unsupported;
      default: return deriv_frame::ca;
    }
  }
  if (code == "CA") return deriv_frame::ca;
  if (code == "AC" || code == "AB") return deriv_frame::a_along_x;
  if (code == "BA" || code == "BC" || code == "CB") return deriv_frame::unsupported;
  return deriv_frame::invalid;
}

// Frame "CA" (z along c, b in the yz-plane): with P = (cos g - cos a cos b)/sin a
// and S = sqrt(sin^2 b - P^2) the columns are a = a (S, P, cos b),
// b = b (0, sin a, cos a), c = c (0, 0, 1).
void derivs_ca(float a, float b, const angle_trig& t, orth_derivatives& d) {
  const float ca = t.c[0], cb = t.c[1], cg = t.c[2], sa = t.s[0], sb = t.s[1], sg = t.s[2];
  const float p = (cg - ca * cb) / sa;
  const float s = std::sqrt(sb * sb - p * p);
  const float dp_da = (cb - ca * cg) / (sa * sa);  // dP/d alpha
  const float dp_db = ca * sb / sa;                // dP/d beta
  const float dp_dg = -sg / sa;                    // dP/d gamma
  d(1)(1, 1) = s;
  d(1)(2, 1) = p;
  d(1)(3, 1) = cb;
  d(2)(2, 2) = sa;
  d(2)(3, 2) = ca;
  d(3)(3, 3) = 1.0f;
  d(4)(1, 1) = -a * p * dp_da / s;
  d(4)(2, 1) = a * dp_da;
  d(4)(2, 2) = b * ca;
  d(4)(3, 2) = -b * sa;
  d(5)(1, 1) = a * (sb * cb - p * dp_db) / s;
  d(5)(2, 1) = a * dp_db;
  d(5)(3, 1) = -a * sb;
  d(6)(1, 1) = -a * p * dp_dg / s;
  d(6)(2, 1) = a * dp_dg;
}

// Frame "AC" (x along a, b in the xy-plane): with P' = (cos a - cos b cos g)/sin g
// and S' = sqrt(sin^2 b - P'^2) the columns are a = a (1, 0, 0),
// b = b (cos g, sin g, 0), c = c (cos b, P', S').
void derivs_a_along_x(float b, float c, const angle_trig& t, orth_derivatives& d) {
  const float ca = t.c[0], cb = t.c[1], cg = t.c[2], sa = t.s[0], sb = t.s[1], sg = t.s[2];
  const float p = (ca - cb * cg) / sg;
  const float s = std::sqrt(sb * sb - p * p);
  const float dp_da = -sa / sg;                    // dP'/d alpha
  const float dp_db = sb * cg / sg;                // dP'/d beta
  const float dp_dg = (cb - ca * cg) / (sg * sg);  // dP'/d gamma
  d(1)(1, 1) = 1.0f;
  d(2)(1, 2) = cg;
  d(2)(2, 2) = sg;
  d(3)(1, 3) = cb;
  d(3)(2, 3) = p;
  d(3)(3, 3) = s;
  d(4)(2, 3) = c * dp_da;
  d(4)(3, 3) = -c * p * dp_da / s;
  d(5)(1, 3) = -c * sb;
  d(5)(2, 3) = c * dp_db;
  d(5)(3, 3) = c * (sb * cb - p * dp_db) / s;
  d(6)(1, 2) = -b * sg;
  d(6)(2, 2) = b * cg;
  d(6)(2, 3) = c * dp_dg;
  d(6)(3, 3) = -c * p * dp_dg / s;
}

}  // namespace

void cell_from_metric(const mat3& g, vec6& cellp, float* volume) {
  for (int i = 1; i <= 3; ++i) cellp(i) = std::sqrt(g(i, i));
  cellp(4) = acosd_sp(g(2, 3) / (cellp(2) * cellp(3)));
  cellp(5) = acosd_sp(g(1, 3) / (cellp(3) * cellp(1)));
  cellp(6) = acosd_sp(g(1, 2) / (cellp(1) * cellp(2)));
  if (volume) {
    float det = 0.0f;
    pelk_math_general::determinant_sp(g, 3, det);
    *volume = std::sqrt(std::fabs(det));
  }
}

void change_setting_cell(const CELL_METRIC_TYPE& cell, const mat3& mat, CELL_METRIC_TYPE& cellt,
                         std::string_view matkind) {
  const std::string_view kind = matkind.substr(0, 2);
  const mat3 s = kind == "it" || kind == "IT" ? mat : transposed(mat);
  vec3 len{}, ang{};
  setting_constants(cell.GD, s, len, ang);
  set_crystal_cell(len, ang, cellt);
}

void get_basis_from_uvw(float dmin, const ivec3& uvw, const CELL_METRIC_TYPE& cell, ZONE_BASIS_TYPE& zone, bool& ok,
                        std::optional<std::string_view> mode) {
  ok = false;
  zone.layer_number = 0;
  zone.zone_axis = uvw;

  // 64-bit index arithmetic: the products below stay exact for any uvw.
  int k = 1;
  for (int i = 2; i <= 3; ++i)
    if (std::llabs(uvw(i)) > std::llabs(uvw(k))) k = i;
  const std::int64_t sign = uvw(k) < 0 ? -1 : 1;
  std::int64_t u[4] = {0, sign * uvw(1), sign * uvw(2), sign * uvw(3)};
  const std::int64_t m = u[k];
  const int jj = k == 1 ? 2 : 1, ll = k == 3 ? 2 : 3;
  const std::int64_t lim = 3 * m;

  const bool direct = mode.has_value();
  const mat3& g = direct ? cell.GD : cell.GR;
  const float bound = direct ? dmin * dmin : 1.0f / (dmin * dmin);
  const float aj = cell.cell(jj), al = cell.cell(ll);
  const std::int64_t nj = index_range(direct ? dmin / aj + 1.0f : aj / dmin + 1.0f, lim);
  const std::int64_t nl = index_range(direct ? dmin / al + 1.0f : al / dmin + 1.0f, lim);

  ivec3 best1{{71, 121, 113}}, best2{{117, 91, -111}};
  float s1 = 1.0e5f, s2 = 1.0e5f;
  int count1 = 0, count2 = 0;
  for (std::int64_t i = nj; i >= -nj; --i)
    for (std::int64_t j = nl; j >= -nl; --j) {
      if (i == 0 && j == 0) continue;
      const std::int64_t q = -(u[jj] * i + u[ll] * j);
      if (q % m != 0) continue;
      ivec3 h{};
      h(k) = static_cast<int>(q / m);
      h(jj) = static_cast<int>(i);
      h(ll) = static_cast<int>(j);
      const float s = quadratic_form(h, g);
      if (s > bound || s < 1.0e-20f) continue;
      if (s < s1) {
        if (!pelk_math_general::co_linear_i(h.v, best1.v, 3)) {
          best2 = best1;
          s2 = s1;
          if (count1 > 0) ++count2;
        }
        best1 = h;
        s1 = s;
        ++count1;
      } else if (s < s2 && !pelk_math_general::co_linear_i(h.v, best1.v, 3)) {
        best2 = h;
        s2 = s;
        ++count2;
      }
    }
  orient_basis_vector(best1);
  orient_basis_vector(best2);
  zone.first_vector = best1;
  zone.second_vector = best2;
  ok = count1 >= 1 && count2 >= 1;
}

void get_deriv_orth_cell(const CELL_METRIC_TYPE& cell, orth_derivatives& de_orthcell, std::string_view cartype) {
  de_orthcell = orth_derivatives{};
  const deriv_frame frame = deriv_frame_of(cartype);
  if (frame == deriv_frame::unsupported) {
    err_crys = true;
    err_crys_mess = "CarType not supported in  Get_Deriv_Orth_Cell";
    return;
  }
  if (frame == deriv_frame::invalid) {
    err_crys = true;
    err_crys_mess = "Invalid CarType in call to Get_Deriv_Orth_Cell";
    return;
  }
  const angle_trig t = trig_of(cell.ang);
  if (frame == deriv_frame::ca)
    derivs_ca(cell.cell(1), cell.cell(2), t, de_orthcell);
  else
    derivs_a_along_x(cell.cell(2), cell.cell(3), t, de_orthcell);
}

void get_transfm_matrix(const CELL_METRIC_TYPE& cella, const CELL_METRIC_TYPE& cellb, mat3& trm, bool& ok,
                        float tol) {
  ok = false;
  // Only the constants of change_setting_cell's new record are compared, so
  // they are formed as it forms them (and stored as set_crystal_cell stores
  // them) without building a record for each matrix.
  for (const imat3& n : det1_matrices()) {
    const mat3 m = to_real(n);
    vec3 len{}, ang{};
    setting_constants(cella.GD, transposed(m), len, ang);
    float d = 0.0f;
    for (int i = 1; i <= 3; ++i) d += std::fabs(len(i) - cellb.cell(i));
    for (int i = 1; i <= 3; ++i) d += std::fabs(stored_angle(ang(i)) - cellb.ang(i));
    if (tol > d) {
      trm = m;
      ok = true;
      return;
    }
  }
  trm = identity;
}

void recip(const vec3& a, const vec3& ang, vec3& ar, vec3& angr, float& vol, float& volr) {
  const angle_trig t = trig_of(ang);
  vol = a(1) * a(2) * a(3) * std::sqrt(std::fabs(volume_radicand(t)));
  volr = 1.0f / vol;
  ar(1) = a(2) * a(3) * t.s[0] / vol;
  ar(2) = a(3) * a(1) * t.s[1] / vol;
  ar(3) = a(1) * a(2) * t.s[2] / vol;
  float rc[3];
  recip_cosines(t, rc);
  for (int i = 1; i <= 3; ++i) angr(i) = acosd_sp(rc[i - 1]);
}

}  // namespace pelk_crystal_metrics
