// Bessel functions of the first kind in single precision.
#ifndef PELK_MATH_BESSEL_H
#define PELK_MATH_BESSEL_H

namespace pelk_math_general {

// J0(x) and J1(x): rational approximations for |x| < 8 and the asymptotic
// form beyond, the polynomials in double from the float argument, the phase,
// its sine and cosine and the amplitude sqrt(0.6366197/|x|) in float. For
// |x| < 1e-5, exactly 1 and 0. Accurate to about 1e-7 absolute.
float bessj0(float x);
float bessj1(float x);

// J_n(x) for any integer order; a negative order gives (-1)^n J_|n|(x). Orders
// 0 and 1 are bessj0 and bessj1; for n >= 2, J_n(0) = 0. With |x| > n the
// upward recurrence from J0 and J1 (stable there); otherwise Miller's
// downward recurrence from order 2 floor((n + floor(sqrt(40 n))) / 2),
// normalised by J0 + 2 (J2 + J4 + ...) = 1 and rescaled by 1e-10 whenever a
// value passes 1e10. An odd order at a negative x changes sign.
float bessj(int n, float x);

}  // namespace pelk_math_general

#endif
