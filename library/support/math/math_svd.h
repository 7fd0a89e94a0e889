// Singular value decomposition, matrix rank and linear-dependence tests.
// Matrices are pelk::matrix1 (1-based, column by column).
#ifndef PELK_MATH_SVD_H
#define PELK_MATH_SVD_H

#include <complex>
#include <span>

#include "pelk_numeric.h"

namespace pelk_math_general {

// sqrt(a^2 + b^2) without overflow or underflow on the way: the larger
// magnitude times sqrt(1 + ratio^2). When |a| <= |b| and |b| is below the
// smallest normal number the result is 0, so the function is not symmetric
// for such arguments.
double pythag_dp(double a, double b);
float pythag_sp(float a, float b);

// The matrix a(i) b(j): one row per element of a, one column per element of b.
pelk::matrix1<double> outerprod_dp(std::span<const double> a, std::span<const double> b);
pelk::matrix1<float> outerprod_sp(std::span<const float> a, std::span<const float> b);

// A = U diag(w) V^T for the m x n matrix a: Householder reduction to upper
// bidiagonal form, the transformations accumulated, then implicitly shifted
// QR sweeps. a is replaced by U (column k belongs to w(k)), w (length n)
// receives the singular values, all >= 0 and unsorted, v (n x n) receives V.
// Clears the error pair first. w not of length n or v not n x n sets
// err_mathgen with " => Physical dimensions of arguments in SVDcmp_dp are not
// compatible " and leaves all three alone; no convergence within 500 passes
// for one value sets " => SVDcmp_dp: convergence not reached ! " (the _sp
// messages name SVDcmp_sp).
void svdcmp_dp(pelk::matrix1<double>& a, std::span<double> w, pelk::matrix1<double>& v);
void svdcmp_sp(pelk::matrix1<float>& a, std::span<float> w, pelk::matrix1<float>& v);

// r = the number of singular values of a strictly above tol (absolute, not
// scaled); a is not changed. A decomposition that does not converge gives
// r = 0 with the error pair set by it; a matrix without columns gives 0.
void rank_dp(pelk::matrix_view<double> a, double tol, int& r);
void rank_sp(pelk::matrix_view<float> a, float tol, int& r);

// Whether vec(1..nvec) with the rows (nvec = ncol) or else the columns
// (nvec = nrow) of mat(1..nrow, 1..ncol) is a linearly dependent set: the
// rank (rank_dp, tolerance 1e-6) of the set in double precision against the
// number of vectors. More vectors than components is dependent, without
// error. Integers pass through single precision; complex data enters in its
// real form (v and i v as real vectors of twice the length). Clears the
// error pair; counts beyond the arrays (or negative) and an nvec matching
// neither count set err_mathgen. dependent is true after every failure.
void linear_dependentr(std::span<const float> vec, int nvec, pelk::matrix_view<float> mat, int nrow, int ncol,
                       bool& dependent);
void linear_dependenti(std::span<const int> vec, int nvec, pelk::matrix_view<int> mat, int nrow, int ncol,
                       bool& dependent);
void linear_dependentc(std::span<const std::complex<float>> vec, int nvec,
                       pelk::matrix_view<std::complex<float>> mat, int nrow, int ncol, bool& dependent);

}  // namespace pelk_math_general

#endif
