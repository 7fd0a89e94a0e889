// Property tensors of a crystal: the record's reset, the symmetry of the
// crystal system, the ordering of the principal axes along X, Y, Z and the
// angles between the principal axes and the crystal's axes and low-index
// directions.
#include <cmath>
#include <string>

#include "crystal_internal.h"
#include "pelk_crystal_metrics.h"
#include "pelk_math_general.h"
#include "pelk_string_utilities.h"

namespace pelk_crystal_metrics {
namespace {

using namespace crystal_internal;
using pelk_math_general::acosd_sp;

enum class vector_kind { direct, reciprocal, bl_reciprocal, bl_direct, none };

vector_kind kind_of(std::string_view kind) {
  const std::string k = pelk_string_utilities::rtrim(kind);
  if (k == "D" || k == "d") return vector_kind::direct;
  if (k == "R" || k == "r") return vector_kind::reciprocal;
  if (k == "BL" || k == "bl") return vector_kind::bl_reciprocal;
  if (k == "BLD" || k == "bld") return vector_kind::bl_direct;
  return vector_kind::none;
}

}  // namespace

void init_strain_tensor(STRAIN_AXES_TYPE& strain) {
  strain.cartype.clear();
  strain.system.clear();
  strain.property.clear();
  strain.tensor = mat3{};
}

void fix_tensor(mat3& tensor, std::string_view system) {
  const std::string key = pelk_string_utilities::u_case(pelk_string_utilities::ltrim(system)).substr(0, 4);
  mat3& t = tensor;
  auto clear_off_diagonal = [&t] { t(1, 2) = t(1, 3) = t(2, 3) = 0.0f; };
  if (key == "TRIC" || key == "MONO") {
    t(1, 2) = (t(1, 2) + t(2, 1)) / 2.0f;
    t(1, 3) = (t(1, 3) + t(3, 1)) / 2.0f;
    t(2, 3) = (t(2, 3) + t(3, 2)) / 2.0f;
  } else if (key == "ORTH") {
    clear_off_diagonal();
  } else if (key == "TETR" || key == "TRIG" || key == "HEXA") {
    clear_off_diagonal();
    t(1, 1) = t(2, 2) = (t(1, 1) + t(2, 2)) / 2.0f;
  } else if (key == "CUBI") {
    clear_off_diagonal();
    t(1, 1) = t(2, 2) = t(3, 3) = (t(1, 1) + t(2, 2) + t(3, 3)) / 3.0f;
  }
  t(2, 1) = t(1, 2);
  t(3, 1) = t(1, 3);
  t(3, 2) = t(2, 3);
}

void orient_eigenvectors(vec3& e_val, mat3& e_vect) {
  // The assignment of eigenvectors to axes is the permutation p (row i takes
  // column p(i)) with the largest sum of |v(i, p(i))|: picking each row's
  // largest component on its own can take one eigenvector twice and lose
  // another. Permutations in lexicographic order; a later one must be
  // strictly better, so ties keep the first.
  static constexpr int perms[6][3] = {{1, 2, 3}, {1, 3, 2}, {2, 1, 3}, {2, 3, 1}, {3, 1, 2}, {3, 2, 1}};
  const vec3 val = e_val;
  const mat3 vec = e_vect;
  int best = 0;
  float best_sum = -1.0f;
  for (int p = 0; p < 6; ++p) {
    float sum = 0.0f;
    for (int i = 1; i <= 3; ++i) sum += std::fabs(vec(i, perms[p][i - 1]));
    if (sum > best_sum) {
      best_sum = sum;
      best = p;
    }
  }
  for (int i = 1; i <= 3; ++i) {
    const int k = perms[best][i - 1];
    const float s = vec(i, k) < 0.0f ? -1.0f : 1.0f;
    for (int r = 1; r <= 3; ++r) e_vect(r, i) = s * vec(r, k);
    e_val(i) = val(k);
  }
}

vec3 cart_vector(std::string_view kind, const vec3& v, const CELL_METRIC_TYPE& cell) {
  switch (kind_of(kind)) {
    case vector_kind::direct: return times(cell.Cr_Orth_cel, v);
    case vector_kind::reciprocal: return times(cell.Cr_Orth_cel, times(cell.GR, v));
    case vector_kind::bl_reciprocal: return times(cell.BL_M, v);
    case vector_kind::bl_direct: return times(cell.BL_M, times(cell.GD, v));
    case vector_kind::none: break;
  }
  return vec3{};
}

void find_lowindex_dir(const vec3& v, const CELL_METRIC_TYPE& cell, std::string_view kind, int imax, vec3& dir,
                       float& angle) {
  dir = vec3{};
  angle = 180.0f;
  if (imax < 0) return;
  const bool direct = pelk_string_utilities::u_case(kind).find('D') != std::string::npos;
  for (int j = 0; j <= imax; ++j)
    for (int k = -imax; k <= imax; ++k)
      for (int l = -imax; l <= imax; ++l) {
        const vec3 h{{static_cast<float>(j), static_cast<float>(k), static_cast<float>(l)}};
        const vec3 c = unit(direct ? times(cell.Cr_Orth_cel, h) : times(cell.Cr_Orth_cel, times(cell.GR, h)));
        const float t = std::fabs(acosd_sp(dot(c, v)));
        const float a = t > 90.0f ? 180.0f - t : t;
        if (a < angle) {
          angle = a;
          const float s = t > 90.0f ? -1.0f : 1.0f;
          for (int i = 1; i <= 3; ++i) dir(i) = s * h(i);
        }
      }
}

void calc_paxes_angles(STRAIN_AXES_TYPE& strain, const CELL_METRIC_TYPE& cell, int limit) {
  for (int j = 1; j <= 3; ++j)
    for (int i = 1; i <= 3; ++i) strain.angles_cart(i, j) = acosd_sp(strain.evec(i, j));
  for (int i = 1; i <= 3; ++i) {
    vec3 e{};
    e(i) = 1.0f;
    const vec3 d = unit(cart_vector("D", e, cell));
    const vec3 r = unit(cart_vector("R", e, cell));
    for (int j = 1; j <= 3; ++j) {
      const vec3 ev = column(strain.evec, j);
      strain.angles_direct(i, j) = acosd_sp(dot(d, ev));
      strain.angles_recip(i, j) = acosd_sp(dot(r, ev));
    }
  }
  for (int i = 1; i <= 3; ++i) {
    const vec3 ev = column(strain.evec, i);
    vec3 dir{};
    float angle = 0.0f;
    find_lowindex_dir(ev, cell, "D", limit, dir, angle);
    for (int k = 1; k <= 3; ++k) strain.near_indices(3 + i, k) = dir(k);
    strain.near_angles(i, 2) = angle;
    find_lowindex_dir(ev, cell, "R", limit, dir, angle);
    for (int k = 1; k <= 3; ++k) strain.near_indices(i, k) = dir(k);
    strain.near_angles(i, 1) = angle;
  }
}

}  // namespace pelk_crystal_metrics
