// 3x3 inversion by cofactors; the determinant is the expansion along the
// first row.
#include <cmath>

#include "math3d_algebra.h"

namespace pelk_math_3d {

void matrix_inverse(const mat3& a, mat3& b, int& ifail) {
  ifail = 0;
  init_err_math3d();
  b(1, 1) = a(2, 2) * a(3, 3) - a(2, 3) * a(3, 2);
  b(2, 1) = -(a(2, 1) * a(3, 3) - a(2, 3) * a(3, 1));
  b(3, 1) = a(2, 1) * a(3, 2) - a(2, 2) * a(3, 1);
  b(1, 2) = -(a(1, 2) * a(3, 3) - a(1, 3) * a(3, 2));
  b(2, 2) = a(1, 1) * a(3, 3) - a(1, 3) * a(3, 1);
  b(3, 2) = -(a(1, 1) * a(3, 2) - a(1, 2) * a(3, 1));
  b(1, 3) = a(1, 2) * a(2, 3) - a(1, 3) * a(2, 2);
  b(2, 3) = -(a(1, 1) * a(2, 3) - a(1, 3) * a(2, 1));
  b(3, 3) = a(1, 1) * a(2, 2) - a(1, 2) * a(2, 1);
  // b(1,j) are the cofactors C(j,1); the row-1 expansion uses C(1,k) = b(k,1).
  const float det = a(1, 1) * b(1, 1) + a(1, 2) * b(2, 1) + a(1, 3) * b(3, 1);
  if (std::fabs(det) < 1.0e-20f) {
    ifail = 1;
    err_math3d = true;
    err_math3d_mess = "Singular Matrix: inversion imposible";
    return;
  }
  for (float& x : b.v) x /= det;
}

}  // namespace pelk_math_3d
