// 3x3 inversion with its singular-matrix flag, and the length of a
// transformed vector.
#include <cmath>

#include "math3d_algebra.h"

namespace pelk_math_3d {

float veclength(const mat3& a, const vector3<float>& b) {
  float s = 0.0f;
  for (int i = 1; i <= 3; ++i) {
    const float y = a(i, 1) * b(1) + a(i, 2) * b(2) + a(i, 3) * b(3);
    s += y * y;
  }
  return std::sqrt(s);
}

void matrix_inverse(const mat3& a, mat3& b, int& ifail) {
  ifail = 0;
  init_err_math3d();
  b = detail::adjugate(a);
  const float det = detail::row1_determinant(a, b);
  if (std::fabs(det) < 1.0e-20f) {
    ifail = 1;
    err_math3d = true;
    err_math3d_mess = "Singular Matrix: inversion imposible";
    return;
  }
  for (float& x : b.v) x /= det;
}

}  // namespace pelk_math_3d
