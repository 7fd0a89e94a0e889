// Reading tabulated curves: linear interpolation, cubic-spline second
// derivatives (evaluated by splint, math_spline.h), a weighted smoothing
// window, and equally spaced points on a segment of the plane. All single
// precision, 1-based arrays.
#ifndef PELK_MATH_INTERPOLATION_H
#define PELK_MATH_INTERPOLATION_H

#include <span>

#include "pelk_numeric.h"

namespace pelk_math_general {

// yi = the broken line through (x(k), y(k)) at xi (x strictly increasing),
// the end intervals extended beyond x(1) and x(n); n = min(size(x),
// size(y)). One point gives its y; none writes nothing.
void linear_interpolation(std::span<const float> x, std::span<const float> y, float xi, float& yi);

// y2(k) = second derivative at x(k) of the cubic spline through the first n
// points, with first derivatives yp1 and ypn at the ends, or a natural end
// (y2 = 0) for a value strictly above 1e30. One point gives y2 = 0, none
// writes nothing; n is held to the sizes of x, y and y2.
void spline(std::span<const float> x, std::span<const float> y, int n, float yp1, float ypn, std::span<float> y2);

// niter passes of a window of weights 10, 5, 1 at distances 1, 2, 3 (the
// point itself weighs 0; near the ends the weights present divide), over
// y(1..n): in place, or into ys leaving y alone. n < 6 or niter < 1 writes
// nothing; n is held to the sizes of y (and ys).
void smoothingvec(std::span<float> y, int n, int niter);
void smoothingvec(std::span<const float> y, int n, int niter, std::span<float> ys);

// xp(:, 1..n) = n equally spaced points from x1 to xn (columns of a 2 x n
// matrix, grown to it when smaller); every other element of xp is 0. n < 2,
// or ends closer than 1e-4, leaves xp all zero.
void points_in_line2d(std::span<const float> x1, std::span<const float> xn, int n, pelk::matrix1<float>& xp);

}  // namespace pelk_math_general

#endif
