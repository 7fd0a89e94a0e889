// 3-D mathematics: inversion of 3x3 matrices by cofactors.
#ifndef PELK_MATH_3D_H
#define PELK_MATH_3D_H

#include <string>

#include "pelk_numeric.h"

namespace pelk_math_3d {

inline bool err_math3d = false;
inline std::string err_math3d_mess;  // at most 150 characters
void init_err_math3d();

using mat3 = pelk::fixed_matrix<float, 3, 3>;

// b = a^-1 and ifail = 0. When |det| < 1e-20, ifail = 1, err_math3d is set
// with "Singular Matrix: inversion imposible" and b holds the transposed
// cofactors, not divided by the determinant.
void matrix_inverse(const mat3& a, mat3& b, int& ifail);

}  // namespace pelk_math_3d

#endif
