// Median of a set of values.
#ifndef PELK_MATH_MEDIAN_H
#define PELK_MATH_MEDIAN_H

#include <span>

namespace pelk_math_general {

// xmed = the median of x(1..n): the middle value for odd n, the mean of the
// two middle values for even n; n < 1 gives 0, n = 2 the mean of the two.
// Found by partial quicksort (selection), which reorders x(1..n) in place;
// should a partition step make no progress, the values are sorted instead.
// n is taken as at most the length of x.
void am_median(std::span<float> x, int n, float& xmed);

}  // namespace pelk_math_general

#endif
