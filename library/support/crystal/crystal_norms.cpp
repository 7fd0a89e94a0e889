// Lengths under a metric: sin(theta)/lambda of a reflection and the length of
// an integer lattice vector.
#include <cmath>

#include "math_vector.h"
#include "pelk_crystal_metrics.h"

namespace pelk_crystal_metrics {

float hs_i(const ivec3& h, const CELL_METRIC_TYPE& celda) {
  const mat3& g = celda.GR;
  const int h1 = h(1), h2 = h(2), h3 = h(3);
  // Squares in integers; only the upper triangle off the diagonal.
  const float s = static_cast<float>(h1 * h1) * g(1, 1) + static_cast<float>(h2 * h2) * g(2, 2) +
                  static_cast<float>(h3 * h3) * g(3, 3) +
                  2.0f * (h1 * (h2 * g(1, 2) + h3 * g(1, 3)) + h2 * h3 * g(2, 3));
  return 0.5f * std::sqrt(s);
}

float norm_i(const ivec3& x, const mat3& g) { return std::sqrt(pelk_math_general::scalar_i(x.v, x.v, g)); }

float norm_i(const pelk::array1<int>& x, const pelk::matrix1<float>& g) {
  const int n = x.size();
  if (g.rows() != n || g.cols() != n) return pelk::tiny;
  return std::sqrt(pelk_math_general::scalar_i(x.v, x.v, g));
}

}  // namespace pelk_crystal_metrics
