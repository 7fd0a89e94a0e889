// Determinants of square matrices by LU decomposition with implicit partial
// pivoting (lu_decomp), the product of the pivots taken through logarithms.
#ifndef PELK_MATH_DETERMINANT_H
#define PELK_MATH_DETERMINANT_H

#include <complex>

#include "pelk_numeric.h"

namespace pelk_math_general {

// det = the determinant of the leading block a(1:n, 1:n); a may be larger. A
// row of the block whose largest magnitude, or a pivot whose magnitude, is at
// or below the pivot limit (1e-7 in single precision, 1e-35 in double) gives
// exactly 0: a matrix 1e-8 times the identity is singular in single
// precision. A determinant beyond the range of the type comes out as an
// infinity of its sign. n < 1 gives 1, the empty product; an n beyond the
// rows or columns of a gives 0, as the block padded with zeros would. No flag
// is set, a is never changed.
void determinant_sp(pelk::matrix_view<float> a, int n, float& det);
void determinant_dp(pelk::matrix_view<double> a, int n, double& det);

// det = |det a(1:n, 1:n)|^2 for a complex matrix: the determinant, by the
// single-precision rule above, of the real 2n x 2n matrix
// [Re a, -Im a; Im a, Re a]. The complex determinant itself is not formed.
void determinant_c(pelk::matrix_view<std::complex<float>> a, int n, float& det);

}  // namespace pelk_math_general

#endif
