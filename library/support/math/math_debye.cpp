// Debye functions D_n(x) = (n/x^n) * integral_0^x t^n/(e^t - 1) dt, in double.
//
// Orders 1-4, x >= 0:
//   x <= 4  a Chebyshev series of D_n(x) + n x/(2(n+1)) in t = x^2/8 - 1
//           (the added term makes the function even in x, hence smooth in x^2);
//   x > 4   D_n(x) = n! zeta(n+1) n/x^n - n sum_k e^{-kx} Q_n(kx)/k, where
//           integral_x^inf t^n e^{-kt} dt = e^{-kx} (x^n/k) Q_n(kx) and
//           Q_n(y) = sum_{j=0..n} n!/(n-j)! y^-j.
// Other orders, and negative x, use the Bernoulli series, which converges for
// |x| < 2 pi.
#include <algorithm>
#include <cmath>

#include "math_debye.h"

namespace pelk_math_general {

// Exact rationals; each quotient is correctly rounded.
const pelk::fixed_array<double, 1, 12> b2k = {{{
    1.0 / 6.0, -1.0 / 30.0, 1.0 / 42.0, -1.0 / 30.0, 5.0 / 66.0, -691.0 / 2730.0, 7.0 / 6.0,
    -3617.0 / 510.0, 43867.0 / 798.0, -174611.0 / 330.0, 854513.0 / 138.0, -236364091.0 / 2730.0}}};

namespace {

constexpr double two_pi = 6.283185307179586;
// sqrt(8 eps): below it the two-term expansion is exact to double precision.
constexpr double x_small = 4.2146848510894035E-8;
// -ln(smallest normal double): beyond it exp(-x) is no longer a normal number.
constexpr double x_exp_limit = 708.3964185322641;
// Above it e^{-2x} is negligible against 1 and one tail term suffices.
constexpr double x_one_term = 35.35050620855721;
// Chebyshev terms smaller than a hundredth of the double epsilon are dropped.
constexpr double cheb_cut = 2.220446049250313E-18;

void fail(const char* text) {
  err_mathgen = true;
  err_mathgen_mess = text;
}

int chebyshev_terms(const debye_table& c) {
  for (int k = debye_table::upper; k > 0; --k)
    if (std::fabs(c(k)) > cheb_cut) return k;
  return 0;
}

// Q_n(y) = sum_{j=0..n} n!/(n-j)! y^-j, as a polynomial over y^n.
double tail_q(int n, double y) {
  switch (n) {
    case 1: return 1.0 + 1.0 / y;
    case 2: return ((y + 2.0) * y + 2.0) / (y * y);
    case 3: return (((y + 3.0) * y + 6.0) * y + 6.0) / (y * y * y);
    default: return ((((y + 4.0) * y + 12.0) * y + 24.0) * y + 24.0) / ((y * y) * (y * y));
  }
}

struct order_data {
  int n;
  const char* negative_text;
  const debye_table& table;
  double underflow_x;  // 0: no limit
};

double debye_order(const order_data& o, double x) {
  const int n = o.n;
  if (x < 0.0) {
    fail(o.negative_text);
    return 0.0;
  }
  if (x <= 4.0) {
    if (x < x_small) {
      switch (n) {
        case 1: return ((x - 9.0) * x + 36.0) / 36.0;
        case 2: return ((x - 8.0) * x + 24.0) / 24.0;
        case 3: return ((x - 7.5) * x + 20.0) / 20.0;
        default: return ((2.5 * x - 18.0) * x + 45.0) / 45.0;
      }
    }
    static const int nterms[4] = {chebyshev_terms(adeb1), chebyshev_terms(adeb2), chebyshev_terms(adeb3),
                                  chebyshev_terms(adeb4)};
    const double t = (0.125 * x * x - 0.5) - 0.5;
    double linear = 0.0;
    switch (n) {
      case 1: linear = 0.25 * x; break;
      case 2: linear = x / 3.0; break;
      case 3: linear = 0.375 * x; break;
      default: linear = 2.0 * x / 5.0; break;
    }
    return cheval(nterms[n - 1], o.table.v, t) - linear;
  }
  if (o.underflow_x > 0.0 && x > o.underflow_x) return 0.0;

  // n! zeta(n+1) n / x^n, grouped so that no intermediate overflows below
  // the underflow limits (x^2 and x^3 alone would exceed the largest double).
  double lead = 0.0;
  switch (n) {
    case 1: lead = 1.0 / (0.6079271018540267 * x); break;
    case 2: lead = (4.808227612638377 / x) / x; break;
    case 3: lead = 1.0 / (((0.05132991127342167 * x) * x) * x); break;
    default: lead = (99.54506449376352 / (x * x)) / (x * x); break;
  }
  if (x >= x_exp_limit) return lead;

  const double e = std::exp(-x);
  double tail = 0.0;
  if (!(x <= x_one_term)) {  // NaN too: it must not reach the integer count
    tail = tail_q(n, x);
  } else {
    // sum_{k=1..K} e^{-(k-1)x} Q_n(kx)/k in nested form, K the last k whose
    // e^{-kx} is still a normal number. kx is formed afresh for each k: a
    // running y -= x would carry some hundred roundings of y ~ 700 into the
    // largest terms, an error near 1e-12 just above x = 4.
    const int kmax = static_cast<int>(x_exp_limit / x);
    for (int k = kmax; k >= 1; --k) {
      const double r = k;
      tail = tail * e + tail_q(n, r * x) / r;
    }
  }
  return lead - n * e * tail;
}

// The orders' limits: the x at which the leading term falls below the
// smallest normal double. Order 1 decays so slowly that it never does.
const order_data order1{1, "DEBYE1 doesn't work with negative Argument", adeb1, 0.0};
const order_data order2{2, "DEBYE2 doesn't work with negative Argument", adeb2, 1.4700100144297856E154};
const order_data order3{3, "DEBYE3 doesn't work with negative Argument", adeb3, 9.566689641864409E102};
const order_data order4{4, "DEBYE4 doesn't work with negative Argument", adeb4, 2.586240004747969E77};

}  // namespace

double cheval(int n, std::span<const double> a, double t) {
  if (a.empty()) return 0.0;
  n = std::clamp(n, 0, static_cast<int>(a.size()) - 1);
  auto c = [&](int k) { return a[static_cast<std::size_t>(k)]; };
  if (t >= 0.6) {
    const double s = 2.0 * ((t - 0.5) - 0.5);
    double d = 0.0, d_old = 0.0, u = 0.0;
    for (int k = n; k >= 0; --k) {
      d_old = d;
      d = s * u + c(k) + d_old;
      u = u + d;
    }
    return (d + d_old) / 2.0;
  }
  if (t <= -0.6) {
    const double s = 2.0 * ((t + 0.5) + 0.5);
    double d = 0.0, d_old = 0.0, u = 0.0;
    for (int k = n; k >= 0; --k) {
      d_old = d;
      d = s * u + c(k) - d_old;
      u = d - u;
    }
    return (d - d_old) / 2.0;
  }
  const double tt = 2.0 * t;
  double u0 = 0.0, u1 = 0.0, u2 = 0.0;
  for (int k = n; k >= 0; --k) {
    u2 = u1;
    u1 = u0;
    u0 = tt * u1 - u2 + c(k);
  }
  return (u0 - u2) / 2.0;
}

double debyen(int n, double x) {
  init_err_mathgen();
  // Negative orders would divide by n + 2k = 0 or 2n + 2 = 0.
  if (n < 1) {
    fail("The order for Debye function was ZERO!");
    return 0.0;
  }
  if (std::fabs(x) > two_pi) {
    fail("The absolute value of argument for DEBYEN was greater than 2PI ");
    return 0.0;
  }
  // A fixed number of terms for every x; x^2k by repeated multiplication.
  double sum = 0.0, fact = 1.0, power = 1.0;
  for (int k = 1; k <= 12; ++k) {
    fact *= static_cast<double>(2 * k - 1) * static_cast<double>(2 * k);
    power *= x * x;
    sum += b2k(k) * power / (static_cast<double>(n + 2 * k) * fact);
  }
  return 1.0 - (static_cast<double>(n) / static_cast<double>(2 * n + 2)) * x + n * sum;
}

double debye1(double x) { return debye_order(order1, x); }
double debye2(double x) { return debye_order(order2, x); }
double debye3(double x) { return debye_order(order3, x); }
double debye4(double x) { return debye_order(order4, x); }

double debye_dp(int n, double x) {
  init_err_mathgen();
  if (n < 1) {
    fail("The order for Debye function was ZERO!");
    return 0.0;
  }
  if (x < 0.0) {
    if (std::fabs(x) > two_pi) {
      fail("The argument is negative and less than 2Pi");
      return 0.0;
    }
    return debyen(n, x);
  }
  switch (n) {
    case 1: return debye1(x);
    case 2: return debye2(x);
    case 3: return debye3(x);
    case 4: return debye4(x);
    default: break;
  }
  if (x > two_pi) {
    fail("The argument was greater then 2Pi and the order >= 5!");
    return 0.0;
  }
  return debyen(n, x);
}

float debye_sp(int n, float x) { return static_cast<float>(debye_dp(n, static_cast<double>(x))); }

}  // namespace pelk_math_general
