// Solving and inverting with the LU factors of lu_decomp (math_linear.h), in
// single and double precision, and the in-place Gauss-Jordan inverse.
// Matrices are pelk::matrix1 (1-based, column by column).
#ifndef PELK_MATH_LU_H
#define PELK_MATH_LU_H

#include <span>

#include "math_linear.h"
#include "pelk_numeric.h"

namespace pelk_math_general {

// The double-precision LU decomposition: lu_decomp with the limit 1e-35.
inline void lu_decomp_dp(pelk::matrix1<double>& a, double& parity, bool& singular,
                         pelk::array1<int>* perm = nullptr) {
  lu_decomp(a, parity, singular, perm);
}

// Solves A x = b with the factors a and pivot list perm of lu_decomp(A); the
// order n is rows(a), perm and b hold at least n entries. b enters as the
// right-hand side and leaves as x. Leading zeros of the permuted right-hand
// side are skipped in the forward sums. No test of the pivots: a zero one
// gives non-finite values.
template <class T>
void lu_backsub(const pelk::matrix1<T>& a, std::span<const int> perm, std::span<T> b);
extern template void lu_backsub<float>(const pelk::matrix1<float>&, std::span<const int>, std::span<float>);
extern template void lu_backsub<double>(const pelk::matrix1<double>&, std::span<const int>, std::span<double>);

inline void lu_backsub_sp(const pelk::matrix1<float>& a, std::span<const int> perm, std::span<float> b) {
  lu_backsub(a, perm, b);
}
inline void lu_backsub_dp(const pelk::matrix1<double>& a, std::span<const int> perm, std::span<double> b) {
  lu_backsub(a, perm, b);
}

// b = a^-1 for a square matrix of order rows(a); a is not written. A singular
// matrix (from the decomposition, or a determinant of magnitude at most
// 1e-36 in single precision, in both precisions) sets singular and leaves the
// factorised work copy in b (a copy of a when a row of a is zero). perm (when
// given) receives the pivot list on every path. Order 0 gives an empty b.
void invert_matrix_sp(const pelk::matrix1<float>& a, pelk::matrix1<float>& b, bool& singular,
                      pelk::array1<int>* perm = nullptr);
void invert_matrix_dp(const pelk::matrix1<double>& a, pelk::matrix1<double>& b, bool& singular,
                      pelk::array1<int>* perm = nullptr);

// Replaces the leading n x n block of a by its inverse: Gauss-Jordan
// elimination with full pivoting, the pivot searched row by row (the last of
// equal magnitudes wins), row and column exchanges with a change of sign that
// are undone at the end. n < 1 leaves a alone. A zero or non-finite pivot
// stops the elimination: a is restored, err_mathgen is set with
// " MatInv: singular matrix". An n beyond either extent of a sets err_mathgen
// with " MatInv: order larger than the matrix" and leaves a alone.
void matinv(pelk::matrix1<float>& a, int n);

}  // namespace pelk_math_general

#endif
