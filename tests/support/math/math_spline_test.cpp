// Cubic splines with chord-slope end conditions, checked against the spline
// equations solved independently in double, and on the tables' edge cases.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "float_compare.h"
#include "pelk_math_general.h"

using kalvor7_test::near_rel;
using namespace pelk_math_general;

namespace {

// Second derivatives M of the interpolating cubic spline whose end slopes are
// the end chords' slopes, from the continuity equations solved by Gaussian
// elimination in double:
//   2 M1 + M2 = 0,  M(n-1) + 2 Mn = 0,
//   h(i-1)/6 M(i-1) + (h(i-1)+h(i))/3 M(i) + h(i)/6 M(i+1) = s(i) - s(i-1).
std::vector<double> spline_moments(const std::vector<double>& x, const std::vector<double>& y) {
  const std::size_t n = x.size();
  std::vector<std::vector<double>> a(n, std::vector<double>(n + 1, 0.0));
  a[0][0] = 2.0;
  a[0][1] = 1.0;
  a[n - 1][n - 2] = 1.0;
  a[n - 1][n - 1] = 2.0;
  for (std::size_t i = 1; i + 1 < n; ++i) {
    const double h0 = x[i] - x[i - 1], h1 = x[i + 1] - x[i];
    a[i][i - 1] = h0 / 6.0;
    a[i][i] = (h0 + h1) / 3.0;
    a[i][i + 1] = h1 / 6.0;
    a[i][n] = (y[i + 1] - y[i]) / h1 - (y[i] - y[i - 1]) / h0;
  }
  for (std::size_t c = 0; c < n; ++c) {
    std::size_t p = c;
    for (std::size_t r = c + 1; r < n; ++r)
      if (std::fabs(a[r][c]) > std::fabs(a[p][c])) p = r;
    std::swap(a[c], a[p]);
    for (std::size_t r = 0; r < n; ++r) {
      if (r == c) continue;
      const double f = a[r][c] / a[c][c];
      for (std::size_t k = c; k <= n; ++k) a[r][k] -= f * a[c][k];
    }
  }
  std::vector<double> m(n);
  for (std::size_t i = 0; i < n; ++i) m[i] = a[i][n] / a[i][i];
  return m;
}

// The spline at xp in double; outside the table the end pieces continue.
double spline_value(const std::vector<double>& x, const std::vector<double>& y, const std::vector<double>& m,
                    double xp) {
  std::size_t lo = 0;
  while (lo + 2 < x.size() && xp >= x[lo + 1]) ++lo;
  const std::size_t hi = lo + 1;
  const double h = x[hi] - x[lo], a = (x[hi] - xp) / h, b = (xp - x[lo]) / h;
  return a * y[lo] + b * y[hi] + ((a * a * a - a) * m[lo] + (b * b * b - b) * m[hi]) * h * h / 6.0;
}

struct table {
  std::vector<float> x, y;
  std::vector<double> xd, yd;
  table(std::vector<double> xs, double (*f)(double)) : xd(std::move(xs)) {
    for (double v : xd) {
      x.push_back(static_cast<float>(v));
      // Work in double from the float knots, so both sides see the same data.
      const double xv = static_cast<float>(v);
      y.push_back(static_cast<float>(f(xv)));
    }
    xd.assign(x.begin(), x.end());
    yd.assign(y.begin(), y.end());
  }
  int n() const { return static_cast<int>(x.size()); }
};

double cube(double v) { return v * v * v; }
double line(double v) { return 2.5 * v - 1.0; }
double wave(double v) { return std::sin(v) + 0.1 * v * v; }

}  // namespace

TEST(Spline, MatchesIndependentSolution) {
  struct row {
    const char* name;
    std::vector<double> x;
    double (*f)(double);
  };
  const row rows[] = {
      {"cubic on 0..3", {0, 1, 2, 3}, cube},
      {"wave on uneven knots", {-1.0, -0.7, -0.2, 0.0, 0.4, 1.1, 1.3, 2.0, 2.2, 3.0, 4.1}, wave},
      {"thirty knots", [] {
         std::vector<double> v;
         for (int i = 0; i < 30; ++i) v.push_back(0.3 * i + 0.01 * i * i);
         return v;
       }(), wave},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    table t(r.x, r.f);
    const int n = t.n();
    std::vector<float> d2y(static_cast<std::size_t>(n));
    second_derivative(t.x, t.y, n, d2y);
    const auto m = spline_moments(t.xd, t.yd);
    double mmax = 0.0;
    for (double v : m) mmax = std::max(mmax, std::fabs(v));
    for (int i = 0; i < n; ++i) EXPECT_TRUE(near_rel(d2y[i], m[i], 1e-4, 1e-5 * mmax)) << "knot " << i + 1;

    // Inside, at the knots, and half a step beyond each end.
    const double span = t.xd.back() - t.xd.front();
    for (double s = -0.1; s <= 1.1001; s += 0.0173) {
      const double xp = t.xd.front() + s * span;
      float yp = 0.0f;
      splint(t.x, t.y, d2y, n, static_cast<float>(xp), yp);
      EXPECT_TRUE(near_rel(yp, spline_value(t.xd, t.yd, m, static_cast<float>(xp)), 1e-4, 1e-4)) << xp;
    }
    for (int i = 0; i < n; ++i) {
      float yp = 0.0f;
      splint(t.x, t.y, d2y, n, t.x[i], yp);
      EXPECT_TRUE(near_rel(yp, t.y[i], 1e-6, 1e-6)) << "knot " << i + 1;
    }

    // The central differences of half a step, the last knot with the step
    // before it.
    std::vector<float> d1y(static_cast<std::size_t>(n));
    first_derivative(t.x, t.y, n, d2y, d1y);
    for (int i = 0; i < n; ++i) {
      const double h = i + 1 < n ? t.xd[i + 1] - t.xd[i] : t.xd[i] - t.xd[i - 1];
      const double expect = (spline_value(t.xd, t.yd, m, t.xd[i] + h / 2) -
                             spline_value(t.xd, t.yd, m, t.xd[i] - h / 2)) / h;
      EXPECT_TRUE(near_rel(d1y[i], expect, 1e-4, 1e-4)) << "knot " << i + 1;
    }
  }
}

TEST(Spline, CubicIsNotReproducedAtTheEnds) {
  table t({0, 1, 2, 3}, cube);
  std::array<float, 4> d2y{};
  second_derivative(t.x, t.y, 4, d2y);
  // The end slope is the first chord's, 1, where x^3 has slope 0.
  float lo = 0.0f, hi = 0.0f;
  splint(t.x, t.y, d2y, 4, -1e-3f, lo);
  splint(t.x, t.y, d2y, 4, 1e-3f, hi);
  EXPECT_NEAR((hi - lo) / 2e-3f, 1.0, 2e-3);
  splint(t.x, t.y, d2y, 4, 3.0f - 1e-3f, lo);
  splint(t.x, t.y, d2y, 4, 3.0f + 1e-3f, hi);
  EXPECT_NEAR((hi - lo) / 2e-3f, 19.0, 2e-2);
}

TEST(Spline, StraightLine) {
  table t({-2.0, -1.5, 0.0, 0.3, 1.0, 4.0, 4.5, 7.0, 9.0, 9.2, 12.0}, line);
  const int n = t.n();
  std::vector<float> d2y(11), d1y(11);
  second_derivative(t.x, t.y, n, d2y);
  for (float v : d2y) EXPECT_NEAR(v, 0.0f, 1e-5f);
  for (float xp : {-4.0f, -2.0f, 0.1f, 5.55f, 12.0f, 14.0f}) {
    float yp = 0.0f;
    splint(t.x, t.y, d2y, n, xp, yp);
    EXPECT_TRUE(near_rel(yp, line(xp), 1e-5, 1e-5)) << xp;
  }
  first_derivative(t.x, t.y, n, d2y, d1y);
  for (float v : d1y) EXPECT_TRUE(near_rel(v, 2.5, 1e-5, 0.0));
}

TEST(Spline, TwoKnotsInterpolateLinearly) {
  const float x[] = {1.0f, 3.0f}, y[] = {2.0f, -4.0f};
  float d2y[2] = {7.0f, 7.0f};
  second_derivative(x, y, 2, d2y);
  EXPECT_EQ(d2y[0], 0.0f);
  EXPECT_EQ(d2y[1], 0.0f);
  float yp = 0.0f;
  splint(x, y, d2y, 2, 2.5f, yp);
  EXPECT_TRUE(near_rel(yp, -2.5, 1e-6));
  splint(x, y, d2y, 2, 5.0f, yp);
  EXPECT_TRUE(near_rel(yp, -10.0, 1e-6));
}

TEST(Spline, StridedAndLongerArrays) {
  // x and y as the first two rows of a column-major 3 x 11 matrix, d2y into
  // a longer array whose tail must stay untouched.
  table t({0.0, 0.5, 1.0, 1.2, 2.0, 2.5, 3.0, 3.1, 4.0, 4.4, 5.0}, wave);
  const int n = t.n();
  std::vector<float> mat(static_cast<std::size_t>(3 * n), -99.0f);
  for (int i = 0; i < n; ++i) {
    mat[static_cast<std::size_t>(3 * i)] = t.x[i];
    mat[static_cast<std::size_t>(3 * i + 1)] = t.y[i];
  }
  const const_real_view xv(mat.data(), 3), yv(mat.data() + 1, 3);
  std::vector<float> ref(11), long_d2y(20, 42.0f);
  second_derivative(t.x, t.y, n, ref);
  second_derivative(xv, yv, n, long_d2y);
  for (int i = 0; i < n; ++i) EXPECT_EQ(long_d2y[i], ref[i]);
  for (std::size_t i = 11; i < long_d2y.size(); ++i) EXPECT_EQ(long_d2y[i], 42.0f);

  // d2y written into the third matrix row, read back through the same view.
  second_derivative(xv, yv, n, real_view(mat.data() + 2, 3));
  float a = 0.0f, b = 0.0f;
  splint(t.x, t.y, ref, n, 2.7f, a);
  splint(xv, yv, const_real_view(mat.data() + 2, 3), n, 2.7f, b);
  EXPECT_EQ(a, b);

  pelk::array1<float> ax(n), ay(n), ad(n);
  for (int i = 1; i <= n; ++i) {
    ax(i) = t.x[i - 1];
    ay(i) = t.y[i - 1];
  }
  second_derivative(ax, ay, n, ad);
  for (int i = 1; i <= n; ++i) EXPECT_EQ(ad(i), ref[i - 1]);
}

TEST(Spline, DegenerateTables) {
  const float x[] = {2.0f}, y[] = {5.0f};
  float d2y[1] = {9.0f}, d1y[1] = {9.0f};
  // One knot is a constant: no division by a zero step, no read past it.
  second_derivative(x, y, 1, d2y);
  EXPECT_EQ(d2y[0], 0.0f);
  float yp = 1.0f;
  splint(x, y, d2y, 1, 7.0f, yp);
  EXPECT_EQ(yp, 5.0f);
  first_derivative(x, y, 1, d2y, d1y);
  EXPECT_EQ(d1y[0], 0.0f);
  // No knots: nothing written.
  d2y[0] = d1y[0] = 9.0f;
  second_derivative(x, y, 0, d2y);
  first_derivative(x, y, 0, d2y, d1y);
  EXPECT_EQ(d2y[0], 9.0f);
  EXPECT_EQ(d1y[0], 9.0f);
}

TEST(Spline, LongTableUsesHeapScratch) {
  std::vector<double> xs;
  for (int i = 0; i < 200; ++i) xs.push_back(0.05 * i);
  table t(xs, wave);
  std::vector<float> d2y(200);
  second_derivative(t.x, t.y, 200, d2y);
  const auto m = spline_moments(t.xd, t.yd);
  for (int i = 0; i < 200; ++i) EXPECT_TRUE(near_rel(d2y[i], m[i], 1e-3, 1e-3)) << i;
}
