// Polynomial fit through the normal equations M c = b with
// M(r, c) = sum x^(r+c-2) and b(r) = sum x^(r-1) y.
#include <algorithm>
#include <cmath>
#include <cstddef>

#include "math_polyfit.h"

namespace pelk_math_general {
namespace {

// Relative to the largest element of the normal matrix, so the test follows the scale of x: with a
// largest element of 1e4 a pivot must reach 1e-26.
constexpr float relative_pivot_floor = 1.0e-30f;

}  // namespace

pelk::array1<float> polynomial_fit(std::span<const float> x, std::span<const float> y, int npoints, int ndeg) {
  if (ndeg < 0) return {};
  const int m = ndeg + 1;
  pelk::array1<float> c(m, 0.0f);
  npoints = std::min<long long>({npoints, static_cast<long long>(x.size()), static_cast<long long>(y.size())});
  if (npoints < m) return c;

  // s(k) = sum x^k, k = 0..2 ndeg; t(k) = sum x^k y, k = 0..ndeg.
  std::vector<float> s(static_cast<std::size_t>(2 * ndeg) + 1, 0.0f), t(static_cast<std::size_t>(m), 0.0f);
  s[0] = static_cast<float>(npoints);
  for (int i = 0; i < npoints; ++i) {
    const float xi = x[static_cast<std::size_t>(i)], yi = y[static_cast<std::size_t>(i)];
    t[0] += yi;
    float p = 1.0f;
    // p holds xi^k. The matrix needs powers up to 2 ndeg, the right-hand side only up to ndeg: for
    // ndeg = 2, five sums in s and three in t.
    for (int k = 1; k <= 2 * ndeg; ++k) {
      p *= xi;
      s[static_cast<std::size_t>(k)] += p;
      if (k <= ndeg) t[static_cast<std::size_t>(k)] += p * yi;
    }
  }
  pelk::matrix1<float> a(m, m);
  float big = 0.0f;
  for (int col = 1; col <= m; ++col)
    for (int r = 1; r <= m; ++r) {
      a(r, col) = s[static_cast<std::size_t>(r + col - 2)];
      big = std::max(big, std::fabs(a(r, col)));
    }
  pelk::array1<float> b(m);
  for (int r = 1; r <= m; ++r) b(r) = t[static_cast<std::size_t>(r - 1)];

  const float floor = relative_pivot_floor * big;
  // A NaN pivot fails the >= comparison and so counts as unusable.
  auto usable = [floor](float pivot) { return std::fabs(pivot) >= floor && pivot != 0.0f; };
  for (int i = 1; i < m; ++i) {
    // c is written only in the back substitution, so giving up here still returns all zeros.
    if (!usable(a(i, i))) return c;
    for (int k = i + 1; k <= m; ++k) {
      const float f = a(k, i) / a(i, i);
      // Column i below the pivot is not cleared, because nothing reads it again.
      for (int col = i + 1; col <= m; ++col) a(k, col) -= f * a(i, col);
      b(k) -= f * b(i);
    }
  }
  // The loop stops before the last pivot, which divides first in the back substitution. For ndeg =
  // 0 this is the only test, and c(1) = t[0] / s[0] is the mean of y.
  if (!usable(a(m, m))) return c;
  for (int r = m; r >= 1; --r) {
    float v = b(r);
    for (int col = r + 1; col <= m; ++col) v -= a(r, col) * c(col);
    c(r) = v / a(r, r);
  }
  return c;
}

}  // namespace pelk_math_general
