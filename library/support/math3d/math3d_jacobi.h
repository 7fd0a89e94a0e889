// Eigenvalues and eigenvectors of a symmetric 3x3 matrix by Jacobi rotations.
#ifndef PELK_MATH3D_JACOBI_H
#define PELK_MATH3D_JACOBI_H

#include "math3d_algebra.h"

namespace pelk_math_3d {

// Diagonalises the symmetric a (only its upper triangle is read) by cyclic
// sweeps over the pairs (1,2), (1,3), (2,3). A pair whose diagonal entries
// differ by at most 1e-7 is turned by 45 degrees (so two equal diagonal
// entries come out mixed); otherwise a pair whose off-diagonal entry is at
// most 1e-7 is skipped. The sweeps stop once a sweep raises the sum of
// squares of the diagonal by a relative 1e-7 or less. values are the
// diagonal at the end, in position order (not sorted); column k of vectors is
// the unit eigenvector of values(k). The zero matrix gives values 0 and the
// identity at once. Clears err_math3d on entry; after 50 sweeps without
// convergence it sets err_math3d with " Convergence not reached in
// diagonalization " and returns the values and vectors reached so far.
void matrix_diageigen(const mat3& a, vector3<float>& values, mat3& vectors);

}  // namespace pelk_math_3d

#endif
