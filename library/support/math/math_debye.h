// Debye functions of any order.
#ifndef PELK_MATH_DEBYE_H
#define PELK_MATH_DEBYE_H

#include <span>

#include "math_state.h"
#include "pelk_numeric.h"

namespace pelk_math_general {

// D_n(x) = (n/x^n) * integral_0^x t^n/(e^t - 1) dt, D_n(0) = 1.

// Chebyshev coefficients of D_n(x) + n x/(2(n+1)) on 0 <= x <= 4 in the
// variable t = x^2/8 - 1, first term halved (generated table, see
// tools/gen_debye_tables.py).
using debye_table = pelk::fixed_array<double, 0, 18>;
extern const debye_table adeb1, adeb2, adeb3, adeb4;
// Bernoulli numbers B_2, B_4, ..., B_24: b2k(k) = B_2k.
extern const pelk::fixed_array<double, 1, 12> b2k;

// a(0)/2 + sum_{k=1..n} a(k) T_k(t), the Chebyshev series with its first
// coefficient halved, in double: Clenshaw's recurrence for |t| < 0.6,
// Reinsch's form of it (which carries the differences of successive terms and
// so avoids the cancellation near t = +-1) beyond. n is taken as at most
// a.size() - 1; an empty a gives 0.
double cheval(int n, std::span<const double> a, double t);

// D_n(x) by its Bernoulli series, 1 - n x/(2n+2) + n sum_{k=1..12} B_2k
// x^2k / ((2k+n) (2k)!), in double; it converges for |x| < 2 pi. Clears
// err_mathgen on entry; |x| > 2 pi sets it with "The absolute value of
// argument for DEBYEN was greater than 2PI " and returns 0; n < 1 sets it with
// "The order for Debye function was ZERO!" and returns 0.
double debyen(int n, double x);

// D_n(x) for any order n >= 1. Orders 1-4 with x >= 0 go to debye1..debye4;
// negative x (down to -2 pi) and orders >= 5 (x up to 2 pi) use the 12-term
// Bernoulli series. Both clear err_mathgen on entry; on failure (n < 1,
// x < -2 pi, n >= 5 with x > 2 pi) they set it and return 0.
double debye_dp(int n, double x);
float debye_sp(int n, float x);  // the same, in double, narrowed to float

// D_1 .. D_4 for x >= 0: Chebyshev series up to x = 4, the exponential tail
// beyond, 0 once the result would underflow. A negative x sets err_mathgen
// and returns 0. They never clear the error pair.
double debye1(double x);
double debye2(double x);
double debye3(double x);
double debye4(double x);

}  // namespace pelk_math_general

#endif
