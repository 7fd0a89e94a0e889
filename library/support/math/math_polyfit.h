// Least-squares polynomial fit.
#ifndef PELK_MATH_POLYFIT_H
#define PELK_MATH_POLYFIT_H

#include <span>

#include "pelk_numeric.h"

namespace pelk_math_general {

// Coefficients c(1..ndeg+1) of the unweighted least-squares polynomial
// c(1) + c(2) x + ... + c(ndeg+1) x^ndeg through the first npoints points
// (x, y), from the normal equations (power sums by repeated multiplication)
// by Gaussian elimination without pivoting, all in single precision. No
// residual or esds. All coefficients are 0 when npoints < ndeg + 1 (too few
// points for the degree) or when a pivot falls below 1e-30 of the largest
// element of the normal matrix (or is not a number): nothing is divided by
// it. npoints is taken as at most the length of x and y; ndeg < 0 gives an
// empty result. No flag is set.
pelk::array1<float> polynomial_fit(std::span<const float> x, std::span<const float> y, int npoints, int ndeg);

}  // namespace pelk_math_general

#endif
