// Strain between a reference and a deformed cell: four definitions of the
// strain tensor, the deformation matrix and the metric after a deformation.
#include "crystal_internal.h"
#include "pelk_crystal_metrics.h"
#include "pelk_math_general.h"

namespace pelk_crystal_metrics {
namespace {

using namespace crystal_internal;

// m^-1 by the LU inversion of the general mathematics module; false when it
// finds m singular.
bool inverse(const mat3& m, mat3& inv) {
  pelk::matrix1<float> a(3, 3), b;
  for (int j = 1; j <= 3; ++j)
    for (int i = 1; i <= 3; ++i) a(i, j) = m(i, j);
  bool singular = false;
  pelk_math_general::invert_matrix_sp(a, b, singular);
  if (singular) return false;
  for (int j = 1; j <= 3; ++j)
    for (int i = 1; i <= 3; ++i) inv(i, j) = b(i, j);
  return true;
}

// The symmetric matrix whose upper triangle is that of s (each element
// formed once and copied to its mirror).
mat3 symmetric_upper(const mat3& s) {
  mat3 r = s;
  r(2, 1) = s(1, 2);
  r(3, 1) = s(1, 3);
  r(3, 2) = s(2, 3);
  return r;
}

}  // namespace

mat3 calc_cell_strain(int itype, const mat3& m0, const mat3& m1) {
  // V = (m0^T)^-1 m1^T = F^T and W = (m1^T)^-1 m0^T = F^-T.
  mat3 m0t_inv{}, m1t_inv{};
  if (!inverse(transposed(m0), m0t_inv) || !inverse(transposed(m1), m1t_inv)) {
    err_crys = true;
    err_crys_mess = " Singular cell matrix in Calc_Cell_Strain: the strain is set to zero";
    return mat3{};
  }
  const mat3 v = product(m0t_inv, transposed(m1));
  const mat3 w = product(m1t_inv, transposed(m0));
  mat3 e{};
  for (int j = 1; j <= 3; ++j)
    for (int i = 1; i <= j; ++i) {
      const float delta = i == j ? 1.0f : 0.0f;
      switch (itype) {
        case 1: {
          const float wwt = w(i, 1) * w(j, 1) + w(i, 2) * w(j, 2) + w(i, 3) * w(j, 3);
          e(i, j) = 0.5f * wwt - (w(i, j) + w(j, i)) + 1.5f * delta;
          break;
        }
        case 2: e(i, j) = delta - 0.5f * (w(i, j) + w(j, i)); break;
        case 3: {
          const float vvt = v(i, 1) * v(j, 1) + v(i, 2) * v(j, 2) + v(i, 3) * v(j, 3);
          e(i, j) = 0.5f * (vvt - delta);
          break;
        }
        case 4: e(i, j) = 0.5f * (v(i, j) + v(j, i)) - delta; break;
        default: e(i, j) = 0.1f * delta; break;
      }
    }
  return symmetric_upper(e);
}

mat3 calc_deformation_tensor(const mat3& m0, const mat3& m1) {
  mat3 m0_inv{};
  if (!inverse(m0, m0_inv)) return identity;
  return product(m1, m0_inv);
}

mat3 calc_deformed_metric(const mat3& a, const mat3& b) {
  const mat3 t = product(b, a);
  return product(transposed(t), t);
}

}  // namespace pelk_crystal_metrics
