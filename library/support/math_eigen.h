// Eigenvalues and eigenvectors of real symmetric float matrices.
#ifndef PELK_MATH_EIGEN_H
#define PELK_MATH_EIGEN_H

#include "math_state.h"
#include "pelk_numeric.h"

namespace pelk_math_general {

// Eigenvalues of the symmetric block a(1..n, 1..n) into e_val(1..n) and, when
// e_vect is given, the unit eigenvector of e_val(j) into its column j.
// Householder reduction to tridiagonal form, then QL sweeps with implicit
// shifts. Unless keep_order, the values come in decreasing order (among equal
// values the later one moves up first). e_val is zeroed over its whole extent
// first and grown to n when shorter, e_vect grown to n x n. Clears
// err_mathgen on entry; a block larger than a sets it with " Diagonalize_SYMM:
// Error in dimension of input matrix: A(m,m) with m < n " and computes
// nothing; an eigenvalue not settled after 200 sweeps sets " Too many
// iterations in TQLI2" (without vectors "...TQLI1") and the rest go on.
void diagonalize_symm(const pelk::matrix1<float>& a, int n, pelk::array1<float>& e_val,
                      pelk::matrix1<float>* e_vect = nullptr, bool keep_order = false);
// The same for a 3 x 3 matrix (n at most 3).
void diagonalize_symm(const pelk::fixed_matrix<float, 3, 3>& a, int n, pelk::fixed_array<float, 1, 3>& e_val,
                      pelk::fixed_matrix<float, 3, 3>* e_vect = nullptr, bool keep_order = false);

}  // namespace pelk_math_general

#endif
