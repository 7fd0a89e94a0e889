// Whole-vector helpers: a Euclidean length that neither overflows nor
// underflows, lengths and scalar products under a metric tensor, and the
// reduction of coordinates to the unit cell.
#ifndef PELK_MATH_VECTOR_H
#define PELK_MATH_VECTOR_H

#include <cmath>
#include <span>

#include "pelk_numeric.h"

namespace pelk_math_general {

// Length of x(1..n) in single precision, by three sums (small, intermediate
// and large components, the outer two scaled by their running largest
// element) so that components near 1e30 or 1e-30 keep their magnitude. n <= 0
// gives 0; n larger than x counts as its length.
float euclidean_norm(int n, std::span<const float> x);

// Length sqrt(x^T G x) and scalar product x^T G y under the metric G, in
// single precision: t = G y first, then the sum of x(i) t(i); integer
// components are converted to float before the products. G must be n x n
// for the common length n of the vectors; any other shape (or vectors of
// different lengths) gives the "no result" value pelk::tiny. A G that is not
// positive definite can give a NaN length.
float norm_r(std::span<const float> x, pelk::matrix_view<float> g);
float scalar_i(std::span<const int> x, std::span<const int> y, pelk::matrix_view<float> g);
float scalar_r(std::span<const float> x, std::span<const float> y, pelk::matrix_view<float> g);

// Each component becomes (u(i) + 10) - trunc(u(i) + 10), all in single
// precision: components above -10 land in [0, 1), those at or below -10 in
// (-1, 0]. Any float vector type (pelk::fixed_array, pelk::array1,
// std::array, std::vector) comes back as the same type.
template <class Vec>
Vec modulo_lat(Vec u) {
  for (float& x : u) {
    const float s = x + 10.0f;
    x = s - std::trunc(s);
  }
  return u;
}

}  // namespace pelk_math_general

#endif
