// LU decomposition with implicit pivoting (rows scaled by their largest
// element) and inversion column by column.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

#include "math_linear.h"

namespace pelk_math_general {
namespace {
// Tested separately from the pivot limit, since the product can vanish while no single pivot does:
// ten pivots of 1e-4 give 1e-40.
constexpr float det_floor = 1.0e-36f;
}  // namespace

template <class T>
void lu_decomp(pelk::matrix1<T>& a, T& d, bool& singular, pelk::array1<int>* indx) {
  const T limit = lu_limit<T>;
  const int n = a.rows();
  d = T(1);
  singular = false;
  // Filled before the row test, so an early return still leaves a valid record of no exchanges.
  if (indx) {
    indx->v.resize(static_cast<std::size_t>(n));
    for (int i = 1; i <= n; ++i) (*indx)(i) = i;
  }
  pelk::array1<T> s(n);
  for (int i = 1; i <= n; ++i) {
    T big = T(0);
    // std::max keeps big when the element is NaN, so a row of nothing but NaN counts as zero and
    // ends in the singular return.
    for (int k = 1; k <= a.cols(); ++k) big = std::max(big, std::fabs(a(i, k)));
    if (big <= limit) {
      singular = true;
      return;
    }
    s(i) = big;
  }
  for (int i = 1; i <= n; ++i) s(i) = T(1) / s(i);

  for (int j = 1; j <= n; ++j) {
    // First largest scaled magnitude; the search starts below every number,
    // so a NaN is never taken and an all-NaN column keeps row j.
    int imax = j;
    T best = -std::numeric_limits<T>::infinity();
    for (int i = j; i <= n; ++i) {
      // Rows (1, 1000) and (0.5, 0.5) scale to 0.001 and 1 in column 1, so the second becomes the
      // pivot row despite its smaller element.
      const T v = s(i) * std::fabs(a(i, j));
      if (v > best) {
        best = v;
        imax = i;
      }
    }
    if (imax != j) {
      // Whole rows move, including the multipliers already stored left of column j, so L stays in
      // step with the final row order.
      for (int k = 1; k <= n; ++k) std::swap(a(imax, k), a(j, k));
      d = -d;
      // Row j is finished and its scale is not read again, so only the displaced row's scale is
      // kept.
      s(imax) = s(j);
    }
    if (indx) (*indx)(j) = imax;
    // Must precede the division below, which would otherwise divide by a zero pivot.
    if (std::fabs(a(j, j)) <= limit) {
      a(j, j) = limit;
      singular = true;
    }
    for (int r = j + 1; r <= n; ++r) a(r, j) /= a(j, j);
    for (int c = j + 1; c <= n; ++c)
      for (int r = j + 1; r <= n; ++r) a(r, c) -= a(r, j) * a(j, c);
  }
}

// Each negative pivot flips the parity d: pivots 2 and -3 with d = 1 give -exp(ln 6) = -6.
template <class T>
T lu_determinant(const pelk::matrix1<T>& lu, T d) {
  T sign = d, sum = T(0);
  for (int i = 1; i <= lu.rows(); ++i) {
    if (lu(i, i) < T(0)) sign = -sign;
    sum += std::log(std::fabs(lu(i, i)));
  }
  return sign * std::exp(sum);
}

template void lu_decomp<float>(pelk::matrix1<float>&, float&, bool&, pelk::array1<int>*);
template void lu_decomp<double>(pelk::matrix1<double>&, double&, bool&, pelk::array1<int>*);
template float lu_determinant<float>(const pelk::matrix1<float>&, float);
template double lu_determinant<double>(const pelk::matrix1<double>&, double);

void invert_matrix_sp(const pelk::matrix1<float>& a, pelk::matrix1<float>& b, bool& singular,
                      pelk::array1<int>* perm) {
  const int n = a.rows();
  // Works on a copy, and a is not read after it, so b may be the same matrix as a.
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
  const float det = lu_determinant(lu, d);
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
      // Replays exchange r on the unit vector just before row r is solved; L has a unit diagonal,
      // so no division follows.
      const int p = indx(r);
      float v = col(p);
      col(p) = col(r);
      // m is the first row with a nonzero right-hand side; the zeros above it contribute nothing
      // and are skipped.
      if (m > 0) {
        for (int k = m; k <= r - 1; ++k) v -= lu(r, k) * col(k);
      } else if (v != 0.0f) {
        m = r;
      }
      col(r) = v;
    }
    // Back substitution runs upwards because row r needs the solved values below it.
    for (int r = n; r >= 1; --r) {
      float v = col(r);
      for (int k = r + 1; k <= n; ++k) v -= lu(r, k) * col(k);
      col(r) = v / lu(r, r);
    }
    for (int r = 1; r <= n; ++r) b(r, i) = col(r);
  }
}

}  // namespace pelk_math_general
