// Positions of extremes and of a value in an ordered table. Indices are
// 1-based; tables are taken as spans.
#ifndef PELK_MATH_SEARCH_H
#define PELK_MATH_SEARCH_H

#include <span>

namespace pelk_math_general {

// Index of the first largest (smallest) element: one pass with strict
// comparisons from the lowest (highest) value of the type, minus (plus)
// infinity for floats, so ties keep the first place and NaN never wins. An
// empty vector, or one where nothing beats the start value, gives 1.
int imaxloc_i(std::span<const int> a);
int imaxloc_sp(std::span<const float> a);
int imaxloc_dp(std::span<const double> a);
int iminloc_i(std::span<const int> a);
int iminloc_sp(std::span<const float> a);
int iminloc_dp(std::span<const double> a);

// Place of x in the ascending table xx(1..n): 1 when x <= xx(1), n when
// x >= xx(n), otherwise the j with xx(j) < x <= xx(j+1), by bisection. In a
// descending table the first two tests decide alone (1, or n). n larger than
// the table counts as its length; n <= 0 or an empty table gives 0. The
// _ib/_rb forms search the whole table.
int locate_i(std::span<const int> xx, int n, int x);
int locate_r(std::span<const float> xx, int n, float x);
int locate_ib(std::span<const int> xx, int x);
int locate_rb(std::span<const float> xx, float x);

}  // namespace pelk_math_general

#endif
