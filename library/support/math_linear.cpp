// LU decomposition with implicit pivoting (rows scaled by their largest
// element), inversion column by column, and the matrix trace.
#include <cmath>
#include <cstdlib>

#include "math_linear.h"

namespace pelk_math_general {
namespace {
constexpr float pivot_floor = 1.0e-7f;
constexpr float det_floor = 1.0e-36f;
}  // namespace

void lu_decomp_sp(pelk::matrix1<float>& a, float& d, bool& singular, pelk::array1<int>* indx) {
  const int n = a.rows();
  d = 1.0f;
  singular = false;
  if (indx) {
    indx->v.resize(static_cast<std::size_t>(n));
    for (int i = 1; i <= n; ++i) (*indx)(i) = i;
  }
  pelk::array1<float> s(n);
  for (int i = 1; i <= n; ++i) {
    float big = 0.0f;
    for (int k = 1; k <= a.cols(); ++k) big = std::max(big, std::fabs(a(i, k)));
    if (big <= pivot_floor) {
      singular = true;
      return;
    }
    s(i) = big;
  }
  for (int i = 1; i <= n; ++i) s(i) = 1.0f / s(i);

  for (int j = 1; j <= n; ++j) {
    int imax = j;
    float best = s(j) * std::fabs(a(j, j));
    for (int i = j + 1; i <= n; ++i) {
      const float v = s(i) * std::fabs(a(i, j));
      if (v > best) {
        best = v;
        imax = i;
      }
    }
    if (imax != j) {
      for (int k = 1; k <= n; ++k) std::swap(a(imax, k), a(j, k));
      d = -d;
      s(imax) = s(j);
    }
    if (indx) (*indx)(j) = imax;
    if (std::fabs(a(j, j)) <= pivot_floor) {
      a(j, j) = pivot_floor;
      singular = true;
    }
    for (int r = j + 1; r <= n; ++r) a(r, j) /= a(j, j);
    for (int c = j + 1; c <= n; ++c)
      for (int r = j + 1; r <= n; ++r) a(r, c) -= a(r, j) * a(j, c);
  }
}

void invert_matrix_sp(const pelk::matrix1<float>& a, pelk::matrix1<float>& b, bool& singular,
                      pelk::array1<int>* perm) {
  const int n = a.rows();
  pelk::matrix1<float> lu(n, n);
  for (int j = 1; j <= n; ++j)
    for (int i = 1; i <= n; ++i) lu(i, j) = a(i, j);
  float d = 1.0f;
  pelk::array1<int> indx(n);
  lu_decomp_sp(lu, d, singular, &indx);
  if (perm) *perm = indx;
  if (singular) {
    b = lu;
    return;
  }
  // Determinant through the sum of logarithms, so that large orders cannot
  // overflow the float range.
  float sign = d, sum = 0.0f;
  for (int i = 1; i <= n; ++i) {
    if (lu(i, i) < 0.0f) sign = -sign;
    sum += std::log(std::fabs(lu(i, i)));
  }
  const float det = sign * std::exp(sum);
  if (std::fabs(det) <= det_floor) {
    singular = true;
    b = lu;
    return;
  }
  b = pelk::matrix1<float>(n, n, 0.0f);
  pelk::array1<float> col(n);
  for (int i = 1; i <= n; ++i) {
    for (int r = 1; r <= n; ++r) col(r) = 0.0f;
    col(i) = 1.0f;
    int m = 0;
    for (int r = 1; r <= n; ++r) {
      const int p = indx(r);
      float v = col(p);
      col(p) = col(r);
      if (m > 0) {
        for (int k = m; k <= r - 1; ++k) v -= lu(r, k) * col(k);
      } else if (v != 0.0f) {
        m = r;
      }
      col(r) = v;
    }
    for (int r = n; r >= 1; --r) {
      float v = col(r);
      for (int k = r + 1; k <= n; ++k) v -= lu(r, k) * col(k);
      col(r) = v / lu(r, r);
    }
    for (int r = 1; r <= n; ++r) b(r, i) = col(r);
  }
}

float trace_r(const pelk::matrix1<float>& a) {
  float s = 0.0f;
  const int m = std::min(a.rows(), a.cols());
  for (int i = 1; i <= m; ++i) s += a(i, i);
  return s;
}

}  // namespace pelk_math_general
