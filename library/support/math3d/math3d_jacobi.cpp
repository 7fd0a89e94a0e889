// Jacobi diagonalisation of a symmetric 3x3 matrix. Each step applies the
// symmetric orthogonal R that is the identity but for R(i,i) = c,
// R(j,i) = R(i,j) = s, R(j,j) = -c, with tan 2t = 2 E(i,j) / (E(i,i) - E(j,j)),
// which zeroes E(i,j); E <- R^T E R, V <- V R.
#include <cmath>

#include "math3d_jacobi.h"

namespace pelk_math_3d {
namespace {

constexpr float zero_limit = 1.0e-7f;
constexpr float converged_limit = 1.0e-7f;
constexpr int max_sweeps = 50;
constexpr float cos45 = 0.70710677f;

// E is kept whole and symmetric; its upper triangle is what the rotation
// formulas below produce.
void rotate(mat3& e, mat3& v, int i, int j) {
  const float g = e(i, i) - e(j, j);
  const float h = std::fabs(g);
  float c = cos45, s = cos45;
  if (h > zero_limit) {
    if (std::fabs(e(i, j)) <= zero_limit) {
      e(i, j) = e(j, i) = 0.0f;
      return;
    }
    const float t = 2.0f * e(i, j) * h / g;
    const float r = std::sqrt(h * h + t * t);
    c = std::sqrt((h / r + 1.0f) / 2.0f);
    s = t / (2.0f * r * c);
  }
  const float eii = e(i, i), ejj = e(j, j), eij = e(i, j);
  const int k = 6 - i - j;  // the third index
  const float eki = e(k, i), ekj = e(k, j);
  e(i, i) = c * c * eii + 2.0f * c * s * eij + s * s * ejj;
  e(j, j) = s * s * eii - 2.0f * c * s * eij + c * c * ejj;
  e(i, j) = e(j, i) = 0.0f;
  e(k, i) = e(i, k) = c * eki + s * ekj;
  e(k, j) = e(j, k) = s * eki - c * ekj;
  for (int r = 1; r <= 3; ++r) {
    const float vi = v(r, i), vj = v(r, j);
    v(r, i) = c * vi + s * vj;
    v(r, j) = s * vi - c * vj;
  }
}

float diagonal_squares(const mat3& e) { return e(1, 1) * e(1, 1) + e(2, 2) * e(2, 2) + e(3, 3) * e(3, 3); }

}  // namespace

void matrix_diageigen(const mat3& a, vector3<float>& values, mat3& vectors) {
  init_err_math3d();
  mat3 e{}, v{};
  bool zero = true;
  for (int j = 1; j <= 3; ++j)
    for (int i = 1; i <= j; ++i) {
      e(i, j) = e(j, i) = a(i, j);
      zero = zero && a(i, j) == 0.0f;
    }
  for (int i = 1; i <= 3; ++i) v(i, i) = 1.0f;

  // The zero matrix is diagonal already; the 45-degree rule would only mix
  // the identity, and the convergence ratio below would be 0/0.
  bool converged = zero;
  float previous = diagonal_squares(e);
  for (int sweep = 1; sweep <= max_sweeps && !converged; ++sweep) {
    rotate(e, v, 1, 2);
    rotate(e, v, 1, 3);
    rotate(e, v, 2, 3);
    const float f = diagonal_squares(e);
    // f = 0 leaves nothing to converge (entries whose squares vanish).
    converged = f == 0.0f || 1.0f - previous / f <= converged_limit;
    previous = f;
  }
  for (int i = 1; i <= 3; ++i) values(i) = e(i, i);
  vectors = v;
  if (!converged) {
    err_math3d = true;
    err_math3d_mess = " Convergence not reached in diagonalization ";
  }
}

}  // namespace pelk_math_3d
