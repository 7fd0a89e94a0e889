// Cell settings and lattice directions: cell constants of a metric, the cell
// after a change of basis, the two shortest vectors of a zone layer, the
// derivatives of the orthogonalisation matrix by the cell constants, the
// search for the integer matrix that turns one cell into another and the
// reciprocal cell of cell constants.
//
// A transformation matrix in the default convention gives the new basis
// vectors in its rows, new a_i = sum_j mat(i, j) a_j, and the new metric is
// mat GD mat^T.
#ifndef PELK_CRYSTAL_SETTINGS_H
#define PELK_CRYSTAL_SETTINGS_H

#include <optional>
#include <string_view>

#include "crystal_cell.h"

namespace pelk_crystal_metrics {

// A two-dimensional basis of the lattice layer h . zone_axis = layer_number.
struct ZONE_BASIS_TYPE {
  int layer_number = 0;
  ivec3 zone_axis{};
  ivec3 first_vector{};   // the shortest vector found
  ivec3 second_vector{};  // the shortest vector found not collinear with the first
  friend bool operator==(const ZONE_BASIS_TYPE&, const ZONE_BASIS_TYPE&) = default;
};

// Derivatives of Cr_Orth_cel by the six cell constants: element (i, j) of
// entry p is d Cr_Orth_cel(i, j) / d p, p = 1..6 for a, b, c, alpha, beta,
// gamma; the angle derivatives are per radian.
using orth_derivatives = pelk::fixed_array<mat3, 1, 6>;

// Cell constants (a, b, c, alpha, beta, gamma in degrees) of a metric tensor:
// the lengths are the roots of the diagonal. With volume given, *volume =
// sqrt(|det g|) (determinant_sp). Nothing is checked.
void cell_from_metric(const mat3& g, vec6& cellp, float* volume = nullptr);

// cellt = the cell of the basis that mat gives: rows are the new basis vectors
// (default), or its columns when matkind begins with exactly "it" or "IT".
// The new record is built by set_crystal_cell in the frame "CA" without esds,
// whatever the input's frame and esds; a cell that is none sets err_crys
// there. The matrix is real, fractions allowed.
void change_setting_cell(const CELL_METRIC_TYPE& cell, const mat3& mat, CELL_METRIC_TYPE& cellt,
                         std::string_view matkind = {});

// The two shortest non-collinear lattice vectors h of the layer h . uvw = 0:
// reciprocal-lattice vectors with d-spacing at least dmin (metric GR), or,
// with mode given (its value does not matter), direct-lattice vectors at most
// dmin long (metric GD). Indices are searched from high to low, up to three
// times the largest |uvw| component. Each vector found is turned so that it
// has at most one negative component, and not one beside two zeros. ok is
// false when fewer than two independent vectors pass; the vectors are then
// the best found or the placeholders (71, 121, 113) and (117, 91, -111). A
// zero uvw finds nothing. The search visits (2n + 1)^2 index pairs, n the
// index range.
void get_basis_from_uvw(float dmin, const ivec3& uvw, const CELL_METRIC_TYPE& cell, ZONE_BASIS_TYPE& zone, bool& ok,
                        std::optional<std::string_view> mode = std::nullopt);

// Derivatives of the orthogonalisation matrix of cell's lengths and angles in
// a frame: "CA" (also blank, absent, "C" or another single letter than A and
// B) or x along a: "AC", "AB" or "A". The code is left-adjusted and
// upper-cased. "BA", "BC", "CB" and "B" set err_crys with "CarType not
// supported in  Get_Deriv_Orth_Cell", any other code with "Invalid CarType in
// call to Get_Deriv_Orth_Cell"; the table is then zero. The pair is not
// cleared otherwise.
void get_deriv_orth_cell(const CELL_METRIC_TYPE& cell, orth_derivatives& de_orthcell, std::string_view cartype = {});

// The first matrix N of det1_matrices() for which the cell of
// change_setting_cell(cella, N) (default convention) lies within tol of
// cellb: the sum of the absolute differences of the three lengths and the
// three angles (degrees) is below tol. trm = N and ok; without a match ok is
// false and trm the unit matrix. The error pair is not touched.
void get_transfm_matrix(const CELL_METRIC_TYPE& cella, const CELL_METRIC_TYPE& cellb, mat3& trm, bool& ok,
                        float tol = 0.3f);

// Reciprocal cell of cell constants: lengths ar, angles angr (degrees), the
// volume vol = abc sqrt(|1 - sum cos^2 + 2 prod cos|) and volr = 1/vol.
void recip(const vec3& a, const vec3& ang, vec3& ar, vec3& angr, float& vol, float& volr);

}  // namespace pelk_crystal_metrics

#endif
