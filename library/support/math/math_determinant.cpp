// Determinants through the LU decomposition of a work copy of the block.
#include "math_determinant.h"

#include "math_linear.h"

namespace pelk_math_general {
namespace {

// Factors w in place, so callers pass a scratch copy. lu_decomp has to run first: lu_determinant
// works from the factors left in w and from d, and a singular block returns exactly 0 without
// reaching it.
template <class T>
T block_determinant(pelk::matrix1<T>& w) {
  T d = T(1);
  bool singular = false;
  lu_decomp(w, d, singular);
  return singular ? T(0) : lu_determinant(w, d);
}

template <class T>
T real_determinant(pelk::matrix_view<T> a, int n) {
  // Tested before the size check, so n = 0 gives 1 even for an empty a.
  if (n < 1) return T(1);
  if (n > a.rows() || n > a.cols()) return T(0);
  pelk::matrix1<T> w(n, n);
  for (int j = 1; j <= n; ++j)
    for (int i = 1; i <= n; ++i) w(i, j) = a(i, j);
  return block_determinant(w);
}

}  // namespace

void determinant_sp(pelk::matrix_view<float> a, int n, float& det) { det = real_determinant(a, n); }

void determinant_dp(pelk::matrix_view<double> a, int n, double& det) { det = real_determinant(a, n); }

void determinant_c(pelk::matrix_view<std::complex<float>> a, int n, float& det) {
  if (n < 1) {
    det = 1.0f;
    return;
  }
  if (n > a.rows() || n > a.cols()) {
    det = 0.0f;
    return;
  }
  // det [X, -Y; Y, X] = |det (X + iY)|^2.
  pelk::matrix1<float> w(2 * n, 2 * n);
  for (int j = 1; j <= n; ++j)
    for (int i = 1; i <= n; ++i) {
      // Each element fills one place in all four n x n quadrants, leaving no element of w unset.
      // For n = 1 and z = 3 + 4i, w is [3, -4; 4, 3] and det is 9 + 16 = 25 = |z|^2.
      const std::complex<float> z = a(i, j);
      w(i, j) = z.real();
      w(i, j + n) = -z.imag();
      w(i + n, j) = z.imag();
      w(i + n, j + n) = z.real();
    }
  det = block_determinant(w);
}

}  // namespace pelk_math_general
