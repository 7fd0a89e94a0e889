// Triangular parts: one body for both element types and both triangles.
#include <algorithm>

#include "math_triangular.h"

namespace pelk_math_general {
namespace {

template <class T>
pelk::matrix1<T> triangular_part(pelk::matrix_view<T> a, int n, bool lower) {
  // The zero fill supplies the other triangle and whatever lies beyond a smaller a, so the loops
  // only copy.
  pelk::matrix1<T> r(n, n, T(0));
  const int k = std::min({n, a.rows(), a.cols()});
  // Columns run outside to follow the storage order. With k = 3, column 2 copies rows 2 to 3 for
  // lower and rows 1 to 2 for upper; the diagonal belongs to both.
  for (int c = 1; c <= k; ++c)
    for (int i = lower ? c : 1; i <= (lower ? k : c); ++i) r(i, c) = a(i, c);
  return r;
}

}  // namespace

pelk::matrix1<int> lower_triangular_i(pelk::matrix_view<int> a, int n) { return triangular_part(a, n, true); }
pelk::matrix1<float> lower_triangular_r(pelk::matrix_view<float> a, int n) { return triangular_part(a, n, true); }
pelk::matrix1<int> upper_triangular_i(pelk::matrix_view<int> a, int n) { return triangular_part(a, n, false); }
pelk::matrix1<float> upper_triangular_r(pelk::matrix_view<float> a, int n) { return triangular_part(a, n, false); }

}  // namespace pelk_math_general
