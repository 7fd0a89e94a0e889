// Property tensors of a crystal and their principal axes: the record that
// the axial sets' tensor routine fills, its reset, the symmetry of the crystal
// system, the ordering of the principal axes, their angles to the crystal's
// axes and nearest low-index directions; Cartesian vectors of lattice
// vectors.
#ifndef PELK_CRYSTAL_TENSOR_H
#define PELK_CRYSTAL_TENSOR_H

#include <string>
#include <string_view>

#include "crystal_cell.h"

namespace pelk_crystal_metrics {

// A symmetric property tensor (compressibility, thermal expansion) with its
// principal axes. Texts are kept without blank padding.
struct STRAIN_AXES_TYPE {
  std::string cartype;     // Cartesian frame of tensor, a CarType code (2 characters)
  std::string system;      // crystal system; its first four letters matter
  mat3 tensor{};
  vec3 eval{};             // eigenvalues, in the column order of evec
  mat3 evec{};             // unit eigenvectors, one per column
  mat3 angles_cart{};      // (i, j): Cartesian axis i (X, Y, Z) to eigenvector j, degrees
  mat3 angles_direct{};    // (i, j): direct axis i (a, b, c) to eigenvector j
  mat3 angles_recip{};     // (i, j): reciprocal axis i (a*, b*, c*) to eigenvector j
  // Row i (1-3): the (hkl) nearest eigenvector i; row 3+i its nearest [uvw];
  // whole numbers held as floats.
  pelk::fixed_matrix<float, 6, 3> near_indices{};
  // (i, 1): eigenvector i to the normal of its (hkl); (i, 2): to its [uvw]; 0-90.
  pelk::fixed_matrix<float, 3, 2> near_angles{};
  std::string property;    // what the tensor holds and its scale, at most 60 characters
  friend bool operator==(const STRAIN_AXES_TYPE&, const STRAIN_AXES_TYPE&) = default;
};

// The same record under its other name; its cartype, eval and evec are the
// CarType, eigen_values and eigen_vectors of that name's descriptions.
using STRAIN_RECORD_TYPE = STRAIN_AXES_TYPE;

// Clears cartype, system, property and tensor; the eigen-system and the angle
// tables keep what they hold.
void init_strain_tensor(STRAIN_AXES_TYPE& strain);

// Imposes the symmetry of the crystal system (first four letters of system,
// left-adjusted, upper-cased): TRIC/MONO average each off-diagonal pair, ORTH
// clears them, TETR/TRIG/HEXA also give T11 and T22 their mean, CUBI gives
// all three diagonal terms their mean; any other text only the last step:
// the lower triangle becomes a copy of the upper one.
void fix_tensor(mat3& tensor, std::string_view system);

// Reorders the eigenvectors (columns) and their eigenvalues so that
// eigenvector i lies along Cartesian axis i: of the six assignments of
// columns to axes, the one with the largest sum of |component i of the
// column given axis i| (a tie keeps the first in lexicographic order, the
// unchanged order first). Each column is turned so that its component along
// its axis is not negative. Always a permutation: no eigenvector is lost.
void orient_eigenvectors(vec3& e_val, mat3& e_vect);

// Cartesian vector of v in the frame of cell, unnormalised, by kind: "D"
// direct [uvw] (Cr_Orth_cel v), "R" reciprocal (hkl) (Cr_Orth_cel GR v), "BL"
// (hkl) in the BL_M frame, "BLD" [uvw] in that frame. Trailing blanks are
// dropped; the all-capital or all-small form matches; any other kind gives
// the zero vector.
vec3 cart_vector(std::string_view kind, const vec3& v, const CELL_METRIC_TYPE& cell);

// The lattice direction [uvw] (a kind holding "D" in any case) or plane
// normal (hkl) (any other kind) with indices up to imax nearest in angle to
// the Cartesian unit vector v, searched over u = 0..imax, v and w = -imax..imax
// in that order; a direction pointing away from v is negated. The first
// triple found wins a tie, so collinear triples give the first in that
// order. angle is 0-90 degrees; imax < 0 gives (0, 0, 0) and 180.
void find_lowindex_dir(const vec3& v, const CELL_METRIC_TYPE& cell, std::string_view kind, int imax, vec3& dir,
                       float& angle);

// Fills the angle tables and nearest low-index planes and directions of the
// principal axes (columns of evec, Cartesian in the frame of cell), indices
// up to limit.
void calc_paxes_angles(STRAIN_AXES_TYPE& strain, const CELL_METRIC_TYPE& cell, int limit);

}  // namespace pelk_crystal_metrics

#endif
