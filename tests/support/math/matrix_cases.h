// Matrices for the linear-algebra tests: written by rows, filled at random
// from a seeded generator, multiplied in double precision.
#ifndef KALVOR7_TESTS_MATRIX_CASES_H
#define KALVOR7_TESTS_MATRIX_CASES_H

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <random>

#include "pelk_numeric.h"

namespace kalvor7_test {

// nr x nc matrix from its elements listed row after row.
template <class T>
pelk::matrix1<T> rows_of(int nr, int nc, std::initializer_list<T> by_rows) {
  pelk::matrix1<T> m(nr, nc);
  auto it = by_rows.begin();
  for (int i = 1; i <= nr; ++i)
    for (int j = 1; j <= nc; ++j) m(i, j) = *it++;
  return m;
}

// Elements uniform in [lo, hi).
template <class T>
pelk::matrix1<T> random_matrix(std::mt19937& gen, int nr, int nc, double lo = -1.0, double hi = 1.0) {
  std::uniform_real_distribution<double> u(lo, hi);
  pelk::matrix1<T> m(nr, nc);
  for (auto& x : m.v) x = static_cast<T>(u(gen));
  return m;
}

// a * b with double sums.
template <class A, class B>
pelk::matrix1<double> product(const pelk::matrix1<A>& a, const pelk::matrix1<B>& b) {
  pelk::matrix1<double> c(a.rows(), b.cols(), 0.0);
  for (int j = 1; j <= b.cols(); ++j)
    for (int k = 1; k <= a.cols(); ++k)
      for (int i = 1; i <= a.rows(); ++i) c(i, j) += static_cast<double>(a(i, k)) * static_cast<double>(b(k, j));
  return c;
}

// Largest |a(i,j)|.
template <class T>
double max_abs(const pelk::matrix1<T>& a) {
  double m = 0.0;
  for (const auto& x : a.v) m = std::max(m, std::fabs(static_cast<double>(x)));
  return m;
}

}  // namespace kalvor7_test

#endif
