// Lattice symmetry from two-fold axes: the directions of a cell's lattice
// that can carry a two-fold rotation, the conventional cell of the
// monoclinic, orthorhombic, trigonal, tetragonal, hexagonal or cubic lattice
// they imply, and the primitive cell of a centred one. These routines report
// through their arguments; the cell constructor may set err_crys.
//
// Transformation matrices give the new axes in their rows, in the old axes.
#ifndef PELK_CRYSTAL_TWOFOLD_H
#define PELK_CRYSTAL_TWOFOLD_H

#include <string>
#include <string_view>

#include "crystal_cell.h"

namespace pelk_crystal_metrics {

inline constexpr int twofold_capacity = 12;

// The two-fold axes of one lattice, shortest first; entries beyond
// axis_count stay zero.
struct TWOFOLD_SET_TYPE {
  int axis_count = 0;
  float ang_tol = 3.0f;  // degrees
  pelk::fixed_matrix<float, 3, twofold_capacity> cart_axis{};  // column n: u a + v b + w c, Cartesian
  pelk::fixed_matrix<int, 3, twofold_capacity> dir_index{};    // column n: [u v w], not all even
  pelk::fixed_matrix<int, 3, twofold_capacity> rec_index{};    // column n: (h k l) whose normal matched
  pelk::fixed_array<int, 1, twofold_capacity> index_dot{};     // |u h + v k + w l|: 1 or 2
  pelk::fixed_array<float, 1, twofold_capacity> axis_dev{};    // angle of [u v w] to the normal, degrees
  pelk::fixed_array<float, 1, twofold_capacity> axis_len{};    // |u a + v b + w c|
  vec3 cart_a{}, cart_b{}, cart_c{};                            // the cell edges, Cartesian
  friend bool operator==(const TWOFOLD_SET_TYPE&, const TWOFOLD_SET_TYPE&) = default;
};

// Direct vectors [u v w] (u = 2..0, v and w = 2..-2) parallel within
// tolerance degrees (equality included) to the normal of a plane (h k l) of
// the same ranges with |u h + v k + w l| of 1 or 2; each direction once, at
// most twelve, ordered by length. axes is rewritten whole; ang_tol becomes
// tolerance.
void get_twofold_axes(const CELL_METRIC_TYPE& cell, float tolerance, TWOFOLD_SET_TYPE& axes);

// The conventional cell of the lattice whose two-fold axes axes holds (1
// monoclinic, 3 orthorhombic or trigonal, 5 tetragonal, 7 hexagonal, 9
// cubic), with the integer matrix of its axes in the searched cell's axes,
// a message naming the system and centring, and ok. Axis lengths count as
// equal within length_tolerance. A call that writes no message leaves message
// as it was; on failure ok is false, trans holds what was chosen so far and
// cell is written only by the monoclinic "Error in monoclinic cell".
void get_conventional_cell(const TWOFOLD_SET_TYPE& axes, CELL_METRIC_TYPE& cell, imat3& trans, std::string& message,
                           bool& ok, float length_tolerance = 0.2f);

// The primitive cell of a centred one: lattice letter A, B, C, F, I or R
// (the first character after leading blanks, either case); any other letter,
// P among them, or a blank text copies the cell with the unit matrix.
void get_primitive_cell(std::string_view lattice_type, const CELL_METRIC_TYPE& centred, CELL_METRIC_TYPE& primitive,
                        mat3& trans);

}  // namespace pelk_crystal_metrics

#endif
