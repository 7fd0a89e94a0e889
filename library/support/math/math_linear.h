// LU decomposition of general matrices (pelk::matrix1, 1-based, column by
// column); substitution and inversion are in math_lu.h.
#ifndef PELK_MATH_LINEAR_H
#define PELK_MATH_LINEAR_H

#include "pelk_numeric.h"

namespace pelk_math_general {

// Smallest magnitude the LU decomposition takes for a row scale or a pivot:
// 1e-7 in single precision, 1e-35 in double.
template <class T>
inline constexpr T lu_limit = static_cast<T>(1.0e-35);
template <>
inline constexpr float lu_limit<float> = 1.0e-7f;

// LU decomposition with implicit partial pivoting, in place, of the square
// matrix a of order rows(a). Each row is scaled by its largest magnitude (over
// all columns of a); the pivot of column j is the first row of j..n with the
// largest scaled magnitude (a NaN never wins). d is the parity of the row
// exchanges; indx (when given, grown to n) records them: indx(j) is the row
// exchanged with row j, or j. A row whose elements are all <= lu_limit in
// magnitude returns at once with singular set, a unchanged, d = 1 and indx =
// 1..n; a pivot <= lu_limit in magnitude is replaced by +lu_limit, singular
// is set and the decomposition completes. Afterwards the strict lower
// triangle holds L (unit diagonal not stored), the rest U. Instances for
// float and double.
template <class T>
void lu_decomp(pelk::matrix1<T>& a, T& d, bool& singular, pelk::array1<int>* indx = nullptr);
extern template void lu_decomp<float>(pelk::matrix1<float>&, float&, bool&, pelk::array1<int>*);
extern template void lu_decomp<double>(pelk::matrix1<double>&, double&, bool&, pelk::array1<int>*);

inline void lu_decomp_sp(pelk::matrix1<float>& a, float& d, bool& singular, pelk::array1<int>* indx = nullptr) {
  lu_decomp(a, d, singular, indx);
}

// Determinant from the factors of lu_decomp and its parity d: d times the
// signs of the pivots (a zero pivot counts as positive) times exp of the sum
// of log|pivot|, all in T, so that no partial product overflows. An order 0
// gives d. Instances for float and double.
template <class T>
T lu_determinant(const pelk::matrix1<T>& lu, T d);
extern template float lu_determinant<float>(const pelk::matrix1<float>&, float);
extern template double lu_determinant<double>(const pelk::matrix1<double>&, double);

}  // namespace pelk_math_general

#endif
