// 3-D vectors and 3x3 matrices: types and elementary operations.
#ifndef PELK_MATH3D_ALGEBRA_H
#define PELK_MATH3D_ALGEBRA_H

#include "math3d_state.h"
#include "pelk_numeric.h"

namespace pelk_math_3d {

// Vectors of three elements, 3x3 matrices stored column by column: a(i, j) is
// row i, column j.
template <class T>
using vector3 = pelk::fixed_array<T, 1, 3>;
template <class T>
using matrix3 = pelk::fixed_matrix<T, 3, 3>;
using mat3 = matrix3<float>;

// b = a^-1 and ifail = 0. When |det| < 1e-20, ifail = 1, err_math3d is set
// with "Singular Matrix: inversion imposible" and b holds the transposed
// cofactors, not divided by the determinant.
void matrix_inverse(const mat3& a, mat3& b, int& ifail);

}  // namespace pelk_math_3d

#endif
