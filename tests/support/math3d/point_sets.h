// Point sets for the geometry tests: points written in double, handed to the
// routines as float arrays in either layout.
#ifndef KALVOR7_TESTS_POINT_SETS_H
#define KALVOR7_TESTS_POINT_SETS_H

#include <array>
#include <cstddef>
#include <vector>

#include "pelk_numeric.h"

namespace kalvor7_test {

using point = std::array<double, 3>;

// n x 3, point i in row i.
inline pelk::matrix1<float> as_rows(const std::vector<point>& pts) {
  pelk::matrix1<float> m(static_cast<int>(pts.size()), 3);
  for (int i = 1; i <= m.rows(); ++i)
    for (int k = 1; k <= 3; ++k) m(i, k) = static_cast<float>(pts[static_cast<std::size_t>(i - 1)][k - 1]);
  return m;
}

// 3 x n, point i in column i.
inline pelk::matrix1<float> as_columns(const std::vector<point>& pts) {
  pelk::matrix1<float> m(3, static_cast<int>(pts.size()));
  for (int j = 1; j <= m.cols(); ++j)
    for (int k = 1; k <= 3; ++k) m(k, j) = static_cast<float>(pts[static_cast<std::size_t>(j - 1)][k - 1]);
  return m;
}

}  // namespace kalvor7_test

#endif
