// The error function in single precision.
#ifndef PELK_MATH_ERF_H
#define PELK_MATH_ERF_H

namespace pelk_math_general {

// erf(x) = (2/sqrt(pi)) integral_0^x exp(-t^2) dt by piecewise rational
// approximations evaluated in double from the float argument: x P1(x^2)/Q1(x^2)
// for |x| <= 0.5; 1 - exp(-x^2) P2(|x|)/Q2(|x|) to 4; the asymptotic
// 1 - exp(-x^2) (1/sqrt(pi) - P3(z)/(x^2 Q3(z)))/|x|, z = 1/x^2, below 5.8;
// +-1 beyond. Odd in x; a NaN stays NaN. Call it qualified: std::erf is another function.
float erf(float x);

}  // namespace pelk_math_general

#endif
