// LU decomposition, inversion and trace of general float matrices
// (pelk::matrix1, 1-based, column by column).
#ifndef PELK_MATH_LINEAR_H
#define PELK_MATH_LINEAR_H

#include "pelk_numeric.h"

namespace pelk_math_general {

// LU decomposition with implicit partial pivoting, in place. d is the parity
// of the row exchanges; indx (when given) records them. A row whose elements
// are all <= 1e-7 in magnitude returns at once with singular set and a
// unchanged; a pivot <= 1e-7 is replaced by 1e-7, singular is set and the
// decomposition completes.
void lu_decomp_sp(pelk::matrix1<float>& a, float& d, bool& singular, pelk::array1<int>* indx = nullptr);

// b = a^-1 for a square matrix of order rows(a). On a singular matrix (from
// the decomposition, or |det| <= 1e-36) singular is set and b holds the LU
// factors. perm (when given) receives the interchange record on every path.
void invert_matrix_sp(const pelk::matrix1<float>& a, pelk::matrix1<float>& b, bool& singular,
                      pelk::array1<int>* perm = nullptr);

// Sum of a(i,i), i = 1..min(rows, columns); 0 for an empty matrix.
float trace_r(const pelk::matrix1<float>& a);
template <int R, int C>
float trace_r(const pelk::fixed_matrix<float, R, C>& a) {
  float s = 0.0f;
  for (int i = 1; i <= (R < C ? R : C); ++i) s += a(i, i);
  return s;
}

}  // namespace pelk_math_general

#endif
