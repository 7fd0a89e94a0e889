// Cell geometry in double precision for the crystal-metrics tests: metric
// tensors, 3x3 products, inverses and determinants, the volume, and a
// generator of random triclinic cells. Independent of the library's code.
#ifndef KALVOR7_TESTS_CRYSTAL_REFERENCE_H
#define KALVOR7_TESTS_CRYSTAL_REFERENCE_H

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <random>

#include "pelk_crystal_metrics.h"

namespace kalvor7_test {

using dmat = std::array<std::array<double, 3>, 3>;
using dvec = std::array<double, 3>;
using cell6 = std::array<double, 6>;  // a, b, c, alpha, beta, gamma

constexpr double rad = 0.017453292519943295;

// A matrix written row by row.
inline pelk_crystal_metrics::mat3 rows(std::initializer_list<float> v) {
  // The list must hold at least nine values, because the iterator is advanced nine times without a
  // check against its end; any further values are ignored.
  pelk_crystal_metrics::mat3 m{};
  auto it = v.begin();
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) m(i, j) = *it++;
  return m;
}

// Shifts the 1-based (i, j) access of the library's matrices to the 0-based indices used by the
// double helpers here.
inline dmat dmat_of(const pelk_crystal_metrics::mat3& m) {
  dmat d{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) d[i][j] = m(i + 1, j + 1);
  return d;
}

inline dmat metric_d(const cell6& p) {
  // Each angle lies between the two axes it is not named after, so c[0], the cosine of alpha, goes
  // to the b-c element g[1][2] and c[2], that of gamma, to g[0][1].
  const double c[3] = {std::cos(p[3] * rad), std::cos(p[4] * rad), std::cos(p[5] * rad)};
  dmat g{};
  for (int i = 0; i < 3; ++i) g[i][i] = p[i] * p[i];
  g[0][1] = g[1][0] = p[0] * p[1] * c[2];
  g[0][2] = g[2][0] = p[0] * p[2] * c[1];
  g[1][2] = g[2][1] = p[1] * p[2] * c[0];
  return g;
}

inline dmat metric_d(const pelk_crystal_metrics::vec3& l, const pelk_crystal_metrics::vec3& ang) {
  return metric_d(cell6{l(1), l(2), l(3), ang(1), ang(2), ang(3)});
}

inline double det_d(const dmat& m) {
  return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
         m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

inline dmat inverse_d(const dmat& m) {
  const double d = det_d(m);
  dmat r{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      // Cyclic indices give the cofactor its sign without a separate factor, and taking rows from
      // j and columns from i transposes it. For i = 0, j = 1 the result is (m[2][1] * m[0][2] -
      // m[2][2] * m[0][1]) / d. A zero determinant is not caught, so m must be invertible.
      const int i1 = (j + 1) % 3, i2 = (j + 2) % 3, j1 = (i + 1) % 3, j2 = (i + 2) % 3;
      r[i][j] = (m[i1][j1] * m[i2][j2] - m[i1][j2] * m[i2][j1]) / d;
    }
  return r;
}

inline dmat product_d(const dmat& a, const dmat& b) {
  // The zero start matters, since the innermost loop adds into r.
  dmat r{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k) r[i][j] += a[i][k] * b[k][j];
  return r;
}

inline dmat transpose_d(const dmat& a) {
  dmat r{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r[i][j] = a[j][i];
  return r;
}

inline dmat dmat_of(const pelk_crystal_metrics::imat3& m) {
  dmat d{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) d[i][j] = m(i + 1, j + 1);
  return d;
}

// T G T^T: the metric of the basis whose rows T gives.
inline dmat transformed(const dmat& g, const dmat& t) { return product_d(product_d(t, g), transpose_d(t)); }

// Metrics alike to rel of the largest diagonal element.
inline ::testing::AssertionResult metric_near(const dmat& got, const dmat& want, double rel) {
  // One scale for all elements keeps near-zero off-diagonal terms from demanding an impossible
  // relative accuracy. The negated <= below also makes a NaN fail.
  const double scale = std::max({want[0][0], want[1][1], want[2][2]});
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (!(std::fabs(got[i][j] - want[i][j]) <= rel * scale))
        return ::testing::AssertionFailure() << "metric (" << i + 1 << "," << j + 1 << ") = " << got[i][j]
                                             << ", expected " << want[i][j];
  return ::testing::AssertionSuccess();
}

inline double volume_d(const cell6& p) {
  const double ca = std::cos(p[3] * rad), cb = std::cos(p[4] * rad), cg = std::cos(p[5] * rad);
  // The root is V/abc. It reaches zero for a flat cell: three angles of 120 give 1 - 0.75 - 0.25 =
  // 0.
  return p[0] * p[1] * p[2] * std::sqrt(1 - ca * ca - cb * cb - cg * cg + 2 * ca * cb * cg);
}

// Cell constants of a metric in double.
inline cell6 cell_of_metric_d(const dmat& g) {
  // Undoes metric_d: lengths come from the diagonal first, because the angle cosines are divided
  // by them. The diagonal must be positive.
  cell6 p{};
  for (int i = 0; i < 3; ++i) p[i] = std::sqrt(g[i][i]);
  p[3] = std::acos(g[1][2] / (p[1] * p[2])) / rad;
  p[4] = std::acos(g[0][2] / (p[0] * p[2])) / rad;
  p[5] = std::acos(g[0][1] / (p[0] * p[1])) / rad;
  return p;
}

inline pelk_crystal_metrics::vec3 lengths_of(const cell6& p) {
  return pelk_crystal_metrics::vec3{{float(p[0]), float(p[1]), float(p[2])}};
}
inline pelk_crystal_metrics::vec3 angles_of(const cell6& p) {
  return pelk_crystal_metrics::vec3{{float(p[3]), float(p[4]), float(p[5])}};
}

// Random triclinic cells, lengths 3-15, angles 60-120 degrees, kept only when
// (V/abc)^2 is at least 0.2 (well clear of flat cells). Fixed seed.
class random_cells {
 public:
  // Two objects with the same seed yield the same cells, so a failing loop index can be
  // reproduced.
  explicit random_cells(unsigned seed = 20261101u) : rng_(seed) {}
  cell6 next() {
    std::uniform_real_distribution<double> len(3.0, 15.0), ang(60.0, 120.0);
    while (true) {
      // Braced initialisers are evaluated left to right, which fixes the order of the six draws.
      cell6 p{len(rng_), len(rng_), len(rng_), ang(rng_), ang(rng_), ang(rng_)};
      const double v = volume_d(p) / (p[0] * p[1] * p[2]);
      if (v * v >= 0.2) {
        // Rounding to float here lets the double reference and the float library start from
        // identical numbers, so a difference between them comes from the calculation and not from
        // the input.
        for (double& x : p) x = float(x);  // exactly representable in the record
        return p;
      }
    }
  }
  // Shares the generator's state: a draw made through this reference changes the cells that later
  // calls of next() return.
  std::mt19937& engine() { return rng_; }

 private:
  std::mt19937 rng_;
};

// A null frame leaves the argument out of the call, so the library's own default applies instead
// of a copy of it kept here.
inline pelk_crystal_metrics::CELL_METRIC_TYPE make_cell(const cell6& p, const char* frame = nullptr) {
  pelk_crystal_metrics::CELL_METRIC_TYPE c;
  if (frame)
    pelk_crystal_metrics::set_crystal_cell(lengths_of(p), angles_of(p), c, frame);
  else
    pelk_crystal_metrics::set_crystal_cell(lengths_of(p), angles_of(p), c);
  return c;
}

// The tolerance is absolute, unlike in metric_near, so callers scale it to the size of their
// elements. A NaN element fails.
inline ::testing::AssertionResult matrix_near(const pelk_crystal_metrics::mat3& m, const dmat& expect, double tol) {
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j)
      if (!(std::fabs(m(i, j) - expect[i - 1][j - 1]) <= tol))
        return ::testing::AssertionFailure() << "(" << i << "," << j << ") = " << m(i, j) << ", expected "
                                             << expect[i - 1][j - 1];
  return ::testing::AssertionSuccess();
}

// Fixture: every test starts with the module's error pair clear.
class CrystalTest : public ::testing::Test {
 protected:
  void SetUp() override { pelk_crystal_metrics::init_err_crys(); }
  // Clearing again afterwards keeps an error provoked on purpose from reaching a later test that
  // does not use this fixture.
  void TearDown() override { pelk_crystal_metrics::init_err_crys(); }
};

}  // namespace kalvor7_test

#endif
