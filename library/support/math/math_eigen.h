// Eigenvalues and eigenvectors of real symmetric and complex Hermitian float
// matrices, and the building blocks behind them: Householder reduction to
// tridiagonal form (tred1, tred2), QL sweeps with implicit shifts (tqli1,
// tqli2) and the sort into descending order (eigsrt).
//
// Vectors d and e are taken as spans, element 1 first (d[i-1] is d(i));
// matrices are pelk::matrix1, of which the leading n x n block is used. A
// block or vector shorter than n makes a building block do nothing (tqli1 and
// tqli2 still clear the error pair); n < 1 likewise.
#ifndef PELK_MATH_EIGEN_H
#define PELK_MATH_EIGEN_H

#include <complex>
#include <span>

#include "math_state.h"
#include "pelk_numeric.h"

namespace pelk_math_general {

// Reduces the symmetric a(1:n,1:n) (both triangles read) to tridiagonal form
// by Householder reflections from the last row up: d(i) the diagonal, e(i)
// the element coupling i-1 and i, e(1) = 0. A row whose scale (the sum of the
// magnitudes left of its diagonal) is <= ep_ss is left as it is. a is
// overwritten; tred2 leaves in it the orthogonal Q with a = Q T Q^T,
// applying the reflection of step i only when its norm |h(i)| > ep_ss.
void tred1(pelk::matrix1<float>& a, int n, std::span<float> d, std::span<float> e);
void tred2(pelk::matrix1<float>& a, int n, std::span<float> d, std::span<float> e);

// Eigenvalues of the tridiagonal (d, e) of tred1/tred2 into d; e is
// destroyed. tqli2 turns the columns of z (n x n at least) by every rotation:
// given the Q of tred2 it ends as the eigenvectors of the matrix tred2
// reduced, given the identity as those of the tridiagonal matrix. Clears
// err_mathgen on entry. A coupling counts as split off when it is lost in the
// float sum of the two diagonal terms beside it to within ep_ss; a rotation
// of length <= ep_ss (or exactly 0) ends a sweep early. An eigenvalue not
// final after 200 sweeps sets err_mathgen with " Too many iterations in
// TQLI1" (" ... TQLI2") and keeps its last value; the others go on.
void tqli1(std::span<float> d, std::span<float> e, int n);
void tqli2(std::span<float> d, std::span<float> e, int n, pelk::matrix1<float>& z);

// Selection sort of d(1:n) into descending order; among equal values the
// later one moves up first. With io = 1 the columns of v follow.
void eigsrt(std::span<float> d, pelk::matrix1<float>& v, int n, int io);

// Eigenvalues of the symmetric block a(1..n, 1..n) into e_val(1..n) and, when
// e_vect is given, the unit eigenvector of e_val(j) into its column j:
// tred2 + tqli2 (tred1 + tqli1 without vectors). Unless keep_order, the
// values come in decreasing order (among equal values the later one moves
// up first). e_val is zeroed over its whole extent first and grown to n when
// shorter, e_vect grown to n x n. Clears err_mathgen on entry; a block
// larger than a sets it with " Diagonalize_SYMM: Error in dimension of input
// matrix: A(m,m) with m < n " and computes nothing; the iteration texts of
// tqli1/tqli2 come through.
void diagonalize_symm(const pelk::matrix1<float>& a, int n, pelk::array1<float>& e_val,
                      pelk::matrix1<float>* e_vect = nullptr, bool keep_order = false);
// The same for a 3 x 3 matrix (n at most 3).
void diagonalize_symm(const pelk::fixed_matrix<float, 3, 3>& a, int n, pelk::fixed_array<float, 1, 3>& e_val,
                      pelk::fixed_matrix<float, 3, 3>* e_vect = nullptr, bool keep_order = false);

// The same for the Hermitian block a(1..n, 1..n), through the real symmetric
// 2n x 2n matrix [Re a, -Im a; Im a, Re a], in which each eigenvalue of a
// appears twice: the two copies are paired by value (with keep_order too,
// the values then in the order in which the iteration leaves their first
// copies), and column k of e_vect is the complex vector x + i y of the
// eigenvector [x; y] of the first copy. Eigenvalues equal to within 1e-5 of
// the largest magnitude form one group, whose vectors are made orthonormal
// (complex Gram-Schmidt over all the group's real eigenvectors), so a
// repeated eigenvalue gets independent vectors. The dimension text reads
// " Diagonalize_HERM: Error in dimension of input matrix: A(m,m) with m < n ".
void diagonalize_herm(pelk::matrix_view<std::complex<float>> a, int n, pelk::array1<float>& e_val,
                      pelk::matrix1<std::complex<float>>* e_vect = nullptr, bool keep_order = false);

}  // namespace pelk_math_general

#endif
