// Small metric routines on the cell record: unit Cartesian vectors of lattice
// vectors, the volume esd, the conversions between the three forms of
// anisotropic displacement parameters (B and U in the square of the cell's
// length unit, beta dimensionless; six components 11, 22, 33, 12, 13, 23), beta
// of an isotropic B, the metric tensor of cell constants, rotation matrices,
// the equivalent isotropic U and the volume of cell constants. Pure functions
// of their arguments; only volume_from_cell touches the error pair, and only
// when it fails.
#ifndef PELK_CRYSTAL_METRICS_ROUTINES_H
#define PELK_CRYSTAL_METRICS_ROUTINES_H

#include <string_view>

#include "crystal_cell.h"

namespace pelk_crystal_metrics {

// The 3 x 3 unit matrix.
inline constexpr mat3 identity{{{1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f}}};

// cart_vector (kinds "D", "R", "BL", "BLD", all-capital or all-small, trailing
// blanks dropped) divided by its length. The zero vector, and any kind
// outside the table, give the zero vector.
vec3 cart_u_vector(std::string_view kind, const vec3& v, const CELL_METRIC_TYPE& cell);

// Esd of the cell volume from the record's lengths, angles and their esds:
// the first-order propagation of volume_sigma_from_cell (so equal to the
// volume_esd that set_crystal_cell stores). 0 without esds, and for angles
// that form no cell; the error pair is not touched.
float cell_volume_sigma(const CELL_METRIC_TYPE& cell);

// B = 8 pi^2 U and back.
vec6 convert_u_b(const vec6& u);
vec6 convert_b_u(const vec6& b);
// beta_ij = 2 pi^2 a*_i a*_j U_ij (the squares from GR's diagonal, the
// products from recip_cell), and back.
vec6 convert_u_betas(const vec6& u, const CELL_METRIC_TYPE& cell);
vec6 convert_betas_u(const vec6& betas, const CELL_METRIC_TYPE& cell);
// beta_ij = B_ij a*_i a*_j / 4, and back.
vec6 convert_b_betas(const vec6& b, const CELL_METRIC_TYPE& cell);
vec6 convert_betas_b(const vec6& betas, const CELL_METRIC_TYPE& cell);
// The betas of an isotropic B: the components of (biso/4) L L^T with L =
// Orth_Cr_cel, that is (biso/4) GR.
vec6 get_betas_from_biso(float biso, const CELL_METRIC_TYPE& cell);

// Direct metric tensor of three lengths and three angles (degrees).
mat3 metrics(const vec3& a, const vec3& ang);

// Rotation by angle (degrees, right-handed) about the axis u: Cartesian, or
// direct-lattice components turned Cartesian by Cr_Orth_cel when a cell is
// given. An axis shorter than the smallest normal float is (0, 0, 1).
mat3 rot_matrix(const vec3& u, float angle, const CELL_METRIC_TYPE* cell = nullptr);

// Equivalent isotropic U: one third of the trace of U in Cartesian form,
// sum_ij U_ij a_i a_j a*_i a*_j cos(a_i, a_j).
float u_equiv(const CELL_METRIC_TYPE& cell, const vec6& u);

// abc sqrt(1 - cos^2 alpha - cos^2 beta - cos^2 gamma + 2 cos alpha cos beta
// cos gamma). Angles that close up into no cell give 0 and set err_crys (it is
// never cleared here), as volume_sigma_from_cell does.
float volume_from_cell(const vec3& a, const vec3& ang);

}  // namespace pelk_crystal_metrics

#endif
