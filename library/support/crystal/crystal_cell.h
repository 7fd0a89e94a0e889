// The crystal-cell record with its volume, reciprocal cell, metric tensors
// and orthogonalisation matrices; the volume esd; sin(theta)/lambda and
// vector lengths under a metric.
// Lengths in any unit, angles in degrees, everything in 4-byte floats.
#ifndef PELK_CRYSTAL_CELL_H
#define PELK_CRYSTAL_CELL_H

#include <optional>
#include <string>
#include <string_view>

#include "pelk_numeric.h"

namespace pelk_crystal_metrics {

// Error pair of the module (text at most 150 characters), per thread.
inline thread_local bool err_crys = false;
inline thread_local std::string err_crys_mess;
void init_err_crys();

using vec3 = pelk::fixed_array<float, 1, 3>;
using ivec3 = pelk::fixed_array<int, 1, 3>;
using mat3 = pelk::fixed_matrix<float, 3, 3>;  // 1-based, column by column
using imat3 = pelk::fixed_matrix<int, 3, 3>;
// Six cell constants (a, b, c, alpha, beta, gamma), or the six components
// 11, 22, 33, 12, 13, 23 of a symmetric tensor.
using vec6 = pelk::fixed_array<float, 1, 6>;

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

// sin(theta)/lambda = 0.5 sqrt(h GR h) of the reflection (h k l).
float hs_i(const ivec3& h, const CELL_METRIC_TYPE& celda);

// sqrt(x G x) for an integer vector under a metric. A g that is not n x n
// for the n of x gives pelk::tiny.
float norm_i(const ivec3& x, const mat3& g);
float norm_i(const pelk::array1<int>& x, const pelk::matrix1<float>& g);

}  // namespace pelk_crystal_metrics

#endif
