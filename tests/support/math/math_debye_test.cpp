// Debye functions: the generated Chebyshev tables, reference values, agreement
// with a direct quadrature of the integral, the branch joins, the large-x
// limits, the Bernoulli series and the error pair.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "float_compare.h"
#include "pelk_math_general.h"

using kalvor7_test::near_rel;
using namespace pelk_math_general;

namespace {

class Debye : public ::testing::Test {
 protected:
  void SetUp() override { init_err_mathgen(); }
  void TearDown() override { init_err_mathgen(); }
};

double (*const by_order[5])(double) = {nullptr, debye1, debye2, debye3, debye4};

// D_n(x) by composite Simpson quadrature of t^n/(e^t - 1) in long double.
double debye_quadrature(int n, double x) {
  auto f = [n](long double t) -> long double {
    if (t == 0.0L) return n == 1 ? 1.0L : 0.0L;
    return std::pow(t, n) / std::expm1(t);
  };
  const int m = 16000;
  const long double h = x / m;
  long double s = f(0.0L) + f(x);
  for (int i = 1; i < m; ++i) s += (i % 2 ? 4.0L : 2.0L) * f(i * h);
  return static_cast<double>(n * (s * h / 3.0L) / std::pow(static_cast<long double>(x), n));
}

// B_0 .. B_24 from the recurrence sum_{j<m} C(m+1,j) B_j = -(m+1) B_m.
std::vector<long double> bernoulli_numbers() {
  std::vector<long double> b(25, 0.0L);
  b[0] = 1.0L;
  for (int m = 1; m <= 24; ++m) {
    long double s = 0.0L, binom = 1.0L;  // C(m+1, j)
    for (int j = 0; j < m; ++j) {
      s += binom * b[static_cast<std::size_t>(j)];
      binom = binom * (m + 1 - j) / (j + 1);
    }
    b[static_cast<std::size_t>(m)] = -s / (m + 1);
  }
  return b;
}

// The 12-term Bernoulli series in long double.
long double series_12(int n, long double x) {
  const auto b = bernoulli_numbers();
  long double sum = 1.0L - n * x / (2.0L * n + 2.0L), fact = 1.0L;
  for (int k = 1; k <= 12; ++k) {
    fact *= (2.0L * k - 1) * (2.0L * k);
    sum += n * b[static_cast<std::size_t>(2 * k)] * std::pow(x, 2 * k) / ((n + 2 * k) * fact);
  }
  return sum;
}

}  // namespace

TEST_F(Debye, GeneratedTablesMatchStatedEntries) {
  struct row {
    const debye_table* table;
    double c0, c1, c2, last;
    int terms;  // highest index with |c_k| above a hundredth of the double epsilon
  };
  const row rows[] = {
      {&adeb1, 2.400659719038141, 0.19372130421893602, -0.006232912455489577, -1e-20, 15},
      {&adeb2, 2.594381023257077, 0.286335720453072, -0.010206265615804672, -1e-20, 15},
      {&adeb3, 2.707737068327441, 0.34006813521109175, -0.012945150184440868, -2e-20, 16},
      {&adeb4, 2.7818694150205237, 0.37497678352689284, -0.014940907399031584, -2e-20, 16},
  };
  int order = 0;
  for (const auto& r : rows) {
    SCOPED_TRACE(++order);
    const debye_table& c = *r.table;
    EXPECT_EQ(c(0), r.c0);
    EXPECT_EQ(c(1), r.c1);
    EXPECT_EQ(c(2), r.c2);
    EXPECT_EQ(c(18), r.last);
    int terms = 0;
    for (int k = 18; k > 0 && terms == 0; --k)
      if (std::fabs(c(k)) > 2.220446049250313E-18) terms = k;
    EXPECT_EQ(terms, r.terms);
  }
}

TEST_F(Debye, BernoulliTable) {
  EXPECT_EQ(b2k(1), 1.0 / 6.0);
  EXPECT_EQ(b2k(2), -1.0 / 30.0);
  EXPECT_EQ(b2k(3), 1.0 / 42.0);
  EXPECT_EQ(b2k(12), -236364091.0 / 2730.0);
  const auto b = bernoulli_numbers();
  for (int k = 1; k <= 12; ++k) EXPECT_TRUE(near_rel(b2k(k), static_cast<double>(b[2 * k]), 1e-13, 0.0)) << k;
}

TEST_F(Debye, ReferenceValues) {
  EXPECT_NEAR(debye_dp(1, 1.0), 0.7775046341122482, 2e-16);
  EXPECT_NEAR(debye_dp(3, 1.0), 0.6744155640778147, 2e-16);
  EXPECT_NEAR(debye_dp(3, -1.0), 1.4244155640778147, 4e-16);
  EXPECT_FALSE(err_mathgen);
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(by_order[n](0.0), 1.0) << n;
  EXPECT_EQ(debye_sp(3, 1.0f), static_cast<float>(debye_dp(3, 1.0)));
}

TEST_F(Debye, AgreesWithQuadrature) {
  const double xs[] = {1e-3, 0.05, 0.3, 1.0, 2.0, 2.9, 3.5, 3.999, 4.0, 4.001, 5.0, 7.5, 10.0, 15.0, 20.0};
  for (int n = 1; n <= 4; ++n)
    for (double x : xs) {
      SCOPED_TRACE(::testing::Message() << "n=" << n << " x=" << x);
      const double expect = debye_quadrature(n, x);
      EXPECT_TRUE(near_rel(debye_dp(n, x), expect, 1e-12, 0.0));
      EXPECT_TRUE(near_rel(by_order[n](x), expect, 1e-12, 0.0));
    }
  // Orders beyond 4 come from the series, accurate well inside 2 pi.
  for (int n = 5; n <= 7; ++n)
    for (double x : {0.5, 1.0, 2.0}) {
      SCOPED_TRACE(::testing::Message() << "n=" << n << " x=" << x);
      EXPECT_TRUE(near_rel(debye_dp(n, x), debye_quadrature(n, x), 1e-11, 0.0));
    }
}

TEST_F(Debye, BranchesJoinSmoothly) {
  // Each switch point against its neighbour just across; a step would show
  // far above the function's own change over one ulp.
  const double joins[] = {4.0, 35.35050620855721, 4.2146848510894035E-8, 708.3964185322641};
  for (int n = 1; n <= 4; ++n)
    for (double x : joins) {
      SCOPED_TRACE(::testing::Message() << "n=" << n << " x=" << x);
      const double below = by_order[n](std::nextafter(x, 0.0));
      const double above = by_order[n](std::nextafter(x, 1e3));
      EXPECT_TRUE(near_rel(above, below, 5e-15, 0.0));
    }
}

TEST_F(Debye, LargeArguments) {
  const double pi = 3.141592653589793;
  // pi^4/(5 x^3): the exponential tail has vanished at x = 800.
  EXPECT_TRUE(near_rel(debye_dp(3, 800.0), std::pow(pi, 4) / (5.0 * 800.0 * 800.0 * 800.0), 1e-15, 0.0));
  EXPECT_TRUE(near_rel(debye_dp(1, 1e300), pi * pi / (6.0 * 1e300), 1e-15, 0.0));
  // zeta(3) = 1.2020569031595942, zeta(5) = 1.0369277551433699
  EXPECT_TRUE(near_rel(debye_dp(2, 1e3), 4.0 * 1.2020569031595942 / 1e6, 1e-15, 0.0));
  EXPECT_TRUE(near_rel(debye_dp(4, 1e3), 96.0 * 1.0369277551433699 / 1e12, 1e-15, 0.0));
  struct row {
    int n;
    double x;
  };
  // Beyond the underflow limit of orders 2-4: 0 and no error.
  const row zeros[] = {{3, 1e200}, {2, 1e155}, {4, 1e78}};
  for (const auto& r : zeros) {
    SCOPED_TRACE(r.n);
    EXPECT_EQ(debye_dp(r.n, r.x), 0.0);
    EXPECT_FALSE(err_mathgen);
  }
  // Just inside the limits the leading term is still a normal number.
  EXPECT_TRUE(near_rel(debye_dp(3, 9.5e102), std::pow(pi, 4) / 5.0 / 9.5e102 / 9.5e102 / 9.5e102, 1e-14, 0.0));
  EXPECT_TRUE(near_rel(debye_dp(2, 1.46e154), 4.0 * 1.2020569031595942 / 1.46e154 / 1.46e154, 1e-14, 0.0));
  EXPECT_EQ(debye_dp(3, INFINITY), 0.0);
}

TEST_F(Debye, NegativeArgumentsUseTheSeries) {
  // D_n(-x) = D_n(x) + n x/(n+1)
  for (int n = 1; n <= 4; ++n)
    for (double x : {0.25, 1.0, 2.5, 4.0}) {
      SCOPED_TRACE(::testing::Message() << "n=" << n << " x=" << x);
      // The 12 terms lose accuracy towards 2 pi: 1e-6 at x = 4.
      const double tol = x < 3.0 ? 1e-10 : 1e-6;
      EXPECT_TRUE(near_rel(debye_dp(n, -x), debye_dp(n, x) + n * x / (n + 1.0), tol, 0.0));
      EXPECT_FALSE(err_mathgen);
    }
  // Near 2 pi the fixed 12 terms are no longer accurate, but they are what is
  // returned.
  EXPECT_TRUE(near_rel(debye_dp(5, 6.0), static_cast<double>(series_12(5, 6.0L)), 1e-13, 0.0));
  EXPECT_TRUE(near_rel(debye_sp(5, 6.0f), static_cast<double>(series_12(5, 6.0L)), 1e-6, 0.0));
  EXPECT_TRUE(near_rel(debye_dp(2, -6.2), static_cast<double>(series_12(2, -6.2L)), 1e-13, 0.0));
  EXPECT_FALSE(err_mathgen);
}

TEST_F(Debye, Failures) {
  struct row {
    const char* name;
    int n;
    double x;
    const char* text;
  };
  const row rows[] = {
      {"order zero", 0, 1.0, "The order for Debye function was ZERO!"},
      {"negative order", -2, 1.0, "The order for Debye function was ZERO!"},
      {"below -2 pi", 3, -6.3, "The argument is negative and less than 2Pi"},
      {"order 5 above 2 pi", 5, 7.0, "The argument was greater then 2Pi and the order >= 5!"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(debye_dp(r.n, r.x), 0.0);
    EXPECT_TRUE(err_mathgen);
    EXPECT_EQ(err_mathgen_mess, r.text);
    EXPECT_EQ(debye_sp(r.n, static_cast<float>(r.x)), 0.0f);
    EXPECT_TRUE(err_mathgen);
    EXPECT_EQ(err_mathgen_mess, r.text);
    // The next good call clears the pair.
    EXPECT_GT(debye_sp(3, 2.0f), 0.0f);
    EXPECT_FALSE(err_mathgen);
    EXPECT_EQ(err_mathgen_mess, "");
  }
}

TEST_F(Debye, DirectCallsOnlySetTheError) {
  const char* texts[] = {nullptr, "DEBYE1 doesn't work with negative Argument",
                         "DEBYE2 doesn't work with negative Argument", "DEBYE3 doesn't work with negative Argument",
                         "DEBYE4 doesn't work with negative Argument"};
  for (int n = 1; n <= 4; ++n) {
    SCOPED_TRACE(n);
    init_err_mathgen();
    EXPECT_EQ(by_order[n](-0.5), 0.0);
    EXPECT_TRUE(err_mathgen);
    EXPECT_EQ(err_mathgen_mess, texts[n]);
    EXPECT_GT(by_order[n](1.0), 0.0);
    EXPECT_TRUE(err_mathgen);  // not cleared by a good direct call
  }
}

TEST_F(Debye, NotANumberStaysNotANumber) {
  for (int n = 1; n <= 5; ++n) EXPECT_TRUE(std::isnan(debye_dp(n, NAN))) << n;
}

// The Bernoulli series is truncated after 12 terms; its terms behave like
// 2 n (x / 2 pi)^2k / (2k + n), so the rest is below about the first omitted
// term: small for |x| well inside 2 pi, of order 0.1 at 2 pi itself.
TEST_F(Debye, BernoulliSeriesAgainstQuadratureAndDebyeDp) {
  const double pi = 3.141592653589793;
  for (int n = 1; n <= 6; ++n) {
    for (int i = -8; i <= 8; ++i) {
      const double x = 2.0 * pi * i / 8.0;
      SCOPED_TRACE(::testing::Message() << "n " << n << " x " << x);
      const double d = debyen(n, x);
      EXPECT_FALSE(err_mathgen);
      EXPECT_TRUE(near_rel(d, static_cast<double>(series_12(n, x)), 1e-13, 1e-15));
      const double rest = 2.0 * n / (26.0 + n) * std::pow(std::fabs(x) / (2.0 * pi), 26);
      if (x != 0.0) {
        EXPECT_NEAR(d, debye_quadrature(n, x), 2.0 * rest + 1e-12);
      }
      // debye_dp takes the series for negative x and orders from 5; orders
      // 1-4 at x >= 0 have their own series and must agree within the rest.
      if (x < 0.0 || n >= 5) {
        EXPECT_EQ(debye_dp(n, x), d);
      } else {
        EXPECT_NEAR(debye_dp(n, x), d, 2.0 * rest + 1e-12);
      }
    }
  }
  EXPECT_EQ(debyen(3, 0.0), 1.0);
}

TEST_F(Debye, BernoulliSeriesFailures) {
  struct row {
    int n;
    double x;
    const char* text;
  };
  const row rows[] = {{3, 7.0, "The absolute value of argument for DEBYEN was greater than 2PI "},
                      {1, -6.3, "The absolute value of argument for DEBYEN was greater than 2PI "},
                      {-1, 1.0, "The order for Debye function was ZERO!"},
                      {0, 1.0, "The order for Debye function was ZERO!"}};
  for (const row& r : rows) {
    EXPECT_EQ(debyen(r.n, r.x), 0.0);
    EXPECT_TRUE(err_mathgen);
    EXPECT_EQ(err_mathgen_mess, r.text);
    // The next good call clears the pair.
    debyen(2, 1.0);
    EXPECT_FALSE(err_mathgen);
  }
  // 2 pi itself is inside.
  debyen(2, 6.283185307179586);
  EXPECT_FALSE(err_mathgen);
}

TEST_F(Debye, ChebyshevSeriesAgainstCosines) {
  // a(0)/2 + sum a(k) cos(k arccos t), every branch of t.
  std::mt19937 gen(88);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  for (int trial = 0; trial < 50; ++trial) {
    const int n = trial % 19;
    std::vector<double> a(static_cast<std::size_t>(n) + 1);
    double size = 0.0;
    for (double& c : a) {
      c = u(gen);
      size += std::fabs(c);
    }
    for (int i = 0; i <= 40; ++i) {
      const double t = -1.0 + i / 20.0;
      double ref = 0.5 * a[0];
      for (int k = 1; k <= n; ++k) ref += a[static_cast<std::size_t>(k)] * std::cos(k * std::acos(t));
      EXPECT_NEAR(cheval(n, a, t), ref, 1e-14 * size) << "n " << n << " t " << t;
    }
    // n beyond the coefficients is the whole list; an empty list is 0.
    EXPECT_EQ(cheval(n + 5, a, 0.3), cheval(n, a, 0.3));
  }
  EXPECT_EQ(cheval(3, std::vector<double>{}, 0.5), 0.0);
  // The generated tables through cheval give the Debye functions.
  const double t = (0.125 * 2.0 * 2.0 - 0.5) - 0.5;  // x = 2
  EXPECT_TRUE(near_rel(cheval(18, adeb3.v, t) - 0.375 * 2.0, debye_quadrature(3, 2.0), 1e-13, 0.0));
}
