// General mathematics: index sorts, LU decomposition and matrix inversion,
// matrix trace, degree trigonometry, Debye functions and cubic splines.
// Arrays are indexed from 1 (pelk::array1, pelk::matrix1, column-major).
#ifndef PELK_MATH_GENERAL_H
#define PELK_MATH_GENERAL_H

#include <string>

#include "pelk_numeric.h"

namespace pelk_math_general {

// Error pair of the module (text at most 150 characters).
inline bool err_mathgen = false;
inline std::string err_mathgen_mess;
void init_err_mathgen();

// ---- Index sorts -----------------------------------------------------------
// indx(1..n) such that arr(indx(1)) <= ... <= arr(indx(n)); the keys are not
// touched. Quicksort with median-of-three and insertion for short segments:
// the order among equal keys is that of the partition steps. n <= 0 leaves
// indx as it was. indx must hold at least n entries (it is grown if not).
void sort_i(const pelk::array1<int>& arr, int n, pelk::array1<int>& indx);
void sort_r(const pelk::array1<float>& arr, int n, pelk::array1<int>& indx);

// ---- Linear algebra ----------------------------------------------------------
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
