// Crystal cell metrics: the cell record with its volume, reciprocal cell,
// metric tensors and orthogonalisation matrices; the volume esd; crystal
// family classification; sin(theta)/lambda and vector lengths under a metric.
// Lengths in any unit, angles in degrees, everything in 4-byte floats.
#ifndef PELK_CRYSTAL_METRICS_H
#define PELK_CRYSTAL_METRICS_H

#include <optional>
#include <string>
#include <string_view>

#include "pelk_numeric.h"

namespace pelk_crystal_metrics {

// Error pair of the module (text at most 150 characters).
inline bool err_crys = false;
inline std::string err_crys_mess;
void init_err_crys();

using vec3 = pelk::fixed_array<float, 1, 3>;
using ivec3 = pelk::fixed_array<int, 1, 3>;
using mat3 = pelk::fixed_matrix<float, 3, 3>;  // 1-based, column by column

struct CELL_METRIC_TYPE {
  vec3 cell{};                        // a, b, c
  vec3 ang{};                         // alpha, beta, gamma
  pelk::fixed_array<vec3, 1, 2> spare{};  // reserved, nothing reads it
  vec3 cell_esd{};
  vec3 ang_esd{};
  vec3 recip_cell{};                  // a*, b*, c*
  vec3 recip_ang{};                   // alpha*, beta*, gamma*
  mat3 GD{};                          // direct metric tensor
  mat3 GR{};                          // reciprocal metric tensor
  mat3 Cr_Orth_cel{};                 // columns: a, b, c in Cartesian components
  mat3 Orth_Cr_cel{};                 // its inverse
  mat3 BL_M{};                        // Cartesian reciprocal vector of (hkl) = BL_M (hkl)
  mat3 BL_Minv{};
  float volume = 0.0f;
  float volume_esd = 0.0f;
  float recip_volume = 0.0f;
  std::string CarType = "CA";         // frame of Cr_Orth_cel, 2 characters
  friend bool operator==(const CELL_METRIC_TYPE&, const CELL_METRIC_TYPE&) = default;
};

// Builds celda from the lengths and angles (it is reset first). Angles below
// 1e-5 (negative ones included) are stored as 90 and used as 90 everywhere.
// cartype, when given, chooses the Cartesian frame (see
// get_cryst_orthog_matrix) and is stored as its first two characters as
// passed; absent, the frame is "CA". The esds are used only when both scell
// and sangl are given. Clears err_crys on entry. Angles that form no cell
// (1 - sum cos^2 + 2 prod cos <= 0), a length that is not positive, or
// a singular orthogonalisation set err_crys with " Bad cell parameters " and
// return early: lengths, angles, esds and CarType are then filled, the rest
// of the record is only filled up to the step that failed (zero beyond).
void set_crystal_cell(const vec3& cellv, const vec3& angl, CELL_METRIC_TYPE& celda,
                      std::optional<std::string_view> cartype = std::nullopt, const vec3* scell = nullptr,
                      const vec3* sangl = nullptr);

// Crystal-to-Cartesian matrix whose columns are the cell axes:
//   "CA" z along c, x along a*     "AC" x along a, z along c*
//   "BC" y along b, z along c*     "BA" y along b, x along a*
//   "CB" z along c, y along b*
// The code is left-adjusted and upper-cased; a single letter C, A or B means
// CA, AC or BC, any other single letter or a blank CA. Another two-letter
// code builds CA and sets err_crys (never cleared here). M^T M = GD.
void get_cryst_orthog_matrix(const vec3& cellv, const vec3& angl, mat3& matrix, std::string_view cartype = {});

// Volume and its esd by first-order propagation of the six esds (angle esds
// in degrees). Angles that form no cell give v = sigv = 0 and set err_crys
// (never cleared here).
void volume_sigma_from_cell(const vec3& lengths, const vec3& angles, const vec3& sig_lengths,
                            const vec3& sig_angles, float& v, float& sigv);

// Crystal family, its symbol and the crystal system from a, b, c, alpha,
// beta, gamma (equalities within 1e-4). Family/symbol/system:
// Triclinic/a/Triclinic, Monoclinic/m/Monoclinic, Orthorhombic/o/...,
// Tetragonal/t/..., Hexagonal/h/Hexagonal or Trigonal, Cubic/c/Cubic. An
// inconsistent cell leaves the three texts empty and sets err_crys.
void get_cryst_family(const CELL_METRIC_TYPE& celda, std::string& family, std::string& symbol,
                      std::string& system);

// sin(theta)/lambda = 0.5 sqrt(h GR h) of the reflection (h k l).
float hs_i(const ivec3& h, const CELL_METRIC_TYPE& celda);

// sqrt(x G x) for an integer vector under a metric. A g that is not n x n
// for the n of x gives pelk::tiny.
float norm_i(const ivec3& x, const mat3& g);
float norm_i(const pelk::array1<int>& x, const pelk::matrix1<float>& g);

}  // namespace pelk_crystal_metrics

// ---- Property tensors of a crystal and its principal axes ---------------------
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

// Clears cartype, system, property and tensor; the eigen-system and the angle
// tables keep what they hold.
void init_strain_tensor(STRAIN_AXES_TYPE& strain);

// Imposes the symmetry of the crystal system (first four letters of system,
// left-adjusted, upper-cased): TRIC/MONO average each off-diagonal pair, ORTH
// clears them, TETR/TRIG/HEXA also give T11 and T22 their mean, CUBI gives
// all three diagonal terms their mean; any other text only the last step:
// the lower triangle becomes a copy of the upper one.
void fix_tensor(mat3& tensor, std::string_view system);

// Column i becomes the eigenvector whose component i is largest in magnitude
// (a tie keeps the lower column), turned so that component is not negative,
// with its eigenvalue. The three choices are independent: a column may be
// taken twice and another lost.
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
