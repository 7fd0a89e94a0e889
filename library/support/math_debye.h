// Debye functions of any order.
#ifndef PELK_MATH_DEBYE_H
#define PELK_MATH_DEBYE_H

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
