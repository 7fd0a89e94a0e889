// Lattice symmetry from two-fold axes: the directions of a cell's lattice
// that can carry a two-fold rotation. The conventional and primitive cells
// built on them are in crystal_conventional.h.
#ifndef PELK_CRYSTAL_TWOFOLD_H
#define PELK_CRYSTAL_TWOFOLD_H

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

}  // namespace pelk_crystal_metrics

#endif
