// LU decomposition with implicit pivoting (rows scaled by their largest
// element) and the determinant from its factors. Solving and inverting with
// them are in math_lu.cpp.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

#include "math_linear.h"

namespace pelk_math_general {
template <class T>
void lu_decomp(pelk::matrix1<T>& a, T& d, bool& singular, pelk::array1<int>* indx) {
  const T limit = lu_limit<T>;
  const int n = a.rows();
  d = T(1);
  singular = false;
  if (indx) {
    indx->v.resize(static_cast<std::size_t>(n));
    for (int i = 1; i <= n; ++i) (*indx)(i) = i;
  }
  pelk::array1<T> s(n);
  for (int i = 1; i <= n; ++i) {
    T big = T(0);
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
      const T v = s(i) * std::fabs(a(i, j));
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
    if (std::fabs(a(j, j)) <= limit) {
      a(j, j) = limit;
      singular = true;
    }
    for (int r = j + 1; r <= n; ++r) a(r, j) /= a(j, j);
    for (int c = j + 1; c <= n; ++c)
      for (int r = j + 1; r <= n; ++r) a(r, c) -= a(r, j) * a(j, c);
  }
}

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

}  // namespace pelk_math_general
