// Whole-vector helpers: a Euclidean length that neither overflows nor
// underflows, and the reduction of coordinates to the unit cell.
#ifndef PELK_MATH_VECTOR_H
#define PELK_MATH_VECTOR_H

#include <cmath>
#include <span>

namespace pelk_math_general {

// Length of x(1..n) in single precision, by three sums (small, intermediate
// and large components, the outer two scaled by their running largest
// element) so that components near 1e30 or 1e-30 keep their magnitude. n <= 0
// gives 0; n larger than x counts as its length.
float euclidean_norm(int n, std::span<const float> x);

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
