// Niggli reduction: the unique reduced basis of a lattice, by the iterative
// reduction of Krivy and Gruber carried out with a tolerance, from five
// descriptions of a cell (its Niggli matrix, six constants in an array or
// apart, a cell record, three Cartesian vectors).
//
// The Niggli matrix holds A = a.a, B = b.b, C = c.c in row 1 and b.c, a.c,
// a.b in row 2. The Niggli point of a reduced cell is (A/C, B/C, xi/C,
// eta/C, zeta/C) with xi = 2 b.c, eta = 2 a.c, zeta = 2 a.b. A transformation
// gives the reduced axes in its rows, in the input axes (the default
// convention of change_setting_cell). Failures set err_crys.
#ifndef PELK_CRYSTAL_NIGGLI_H
#define PELK_CRYSTAL_NIGGLI_H

#include "crystal_cell.h"

namespace pelk_crystal_metrics {

using niggli_matrix = pelk::fixed_matrix<float, 2, 3>;
using niggli_point = pelk::fixed_array<float, 1, 5>;

// Passes the reduction may take before it gives up.
inline constexpr int niggli_pass_limit = 100;

// The reduction steps on the Niggli matrix nmat, with the tolerance
// 1e-4 (A B C)^(1/6) of the input. On success (true) nmat holds the reduced
// matrix and trans the unimodular integer matrix of every step taken,
// accumulated: its rows are the reduced axes in the input axes, and
// trans G trans^T is the reduced metric up to the tolerance. Past the pass
// limit the result is false, nmat holds the values of the last pass and
// trans its matrix. passes, when given, receives the number of passes run.
// The error pair is not touched.
bool niggli_reduce(niggli_matrix& nmat, imat3& trans, int* passes = nullptr);

// Reduces nmat in place. point and cell, when given, receive the reduced
// cell's Niggli point and record (built by set_crystal_cell, frame "CA").
// trans is written only when cell is given too: the first matrix of
// det1_matrices() that turns the input cell into one within 0.3 of the
// reduced cell (the sum of the length and angle differences, as
// get_transfm_matrix compares), or else the accumulated matrix of the
// reduction. The error pair is not cleared here; past the pass limit it is
// set with " The limit of iterations in Niggli_Cell_NiggliMat has been
// reached!", nmat holds the last pass's values and nothing else is written.
void niggli_cell_nigglimat(niggli_matrix& nmat, niggli_point* point = nullptr, CELL_METRIC_TYPE* cell = nullptr,
                           mat3* trans = nullptr);

// The cell (a, b, c, alpha, beta, gamma) in one array, replaced by the
// reduced constants. Clears the error pair on entry; on failure params,
// cell and trans are left as they were.
void niggli_cell_abc(vec6& params, niggli_point* point = nullptr, CELL_METRIC_TYPE* cell = nullptr,
                     mat3* trans = nullptr);

// Six separate constants. Clears the error pair on entry. Angles for which
// 1 + gamma > alpha + beta (or the like for beta or alpha) are refused with
// " The provided angles cannot set a unit cell!". With cell given it receives
// the reduced cell and the six constants stay as they are; without it they
// become the reduced constants. On failure nothing is written.
void niggli_cell_params(float& a, float& b, float& c, float& alpha, float& beta, float& gamma,
                        niggli_point* point = nullptr, CELL_METRIC_TYPE* cell = nullptr, mat3* trans = nullptr);

// A cell record: with reduced given it receives the reduced cell and cell
// stays as it is; without it cell is replaced. Clears the error pair on
// entry; on failure nothing is written.
void niggli_cell_type(CELL_METRIC_TYPE& cell, niggli_point* point = nullptr, CELL_METRIC_TYPE* reduced = nullptr,
                      mat3* trans = nullptr);

// Three Cartesian vectors spanning the cell. Clears the error pair on entry;
// vectors whose triple product is below 1e-4 in magnitude are refused with
// " The three input vectors are nor linearly independent!". On failure
// nothing is written.
void niggli_cell_vect(const vec3& a, const vec3& b, const vec3& c, niggli_point* point = nullptr,
                      CELL_METRIC_TYPE* cell = nullptr, mat3* trans = nullptr);

}  // namespace pelk_crystal_metrics

#endif
