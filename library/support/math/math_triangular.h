// Triangular parts of square matrices.
#ifndef PELK_MATH_TRIANGULAR_H
#define PELK_MATH_TRIANGULAR_H

#include "pelk_numeric.h"

namespace pelk_math_general {

// The n x n matrix holding a(r, c) for c <= r (lower: the diagonal and below)
// or r <= c (upper: the diagonal and above) within the leading k x k block of
// a, k = min(n, rows, columns); every other element is 0. A smaller a leaves
// the rest of the result zero; n <= 0 gives an empty matrix.
pelk::matrix1<int> lower_triangular_i(pelk::matrix_view<int> a, int n);
pelk::matrix1<float> lower_triangular_r(pelk::matrix_view<float> a, int n);
pelk::matrix1<int> upper_triangular_i(pelk::matrix_view<int> a, int n);
pelk::matrix1<float> upper_triangular_r(pelk::matrix_view<float> a, int n);

}  // namespace pelk_math_general

#endif
