// Index sorts of integer and float keys (1-based arrays).
#ifndef PELK_MATH_SORT_H
#define PELK_MATH_SORT_H

#include "math_state.h"
#include "pelk_numeric.h"

namespace pelk_math_general {

// indx(1..n) such that arr(indx(1)) <= ... <= arr(indx(n)); the keys are not
// touched. Quicksort with median-of-three and insertion for short segments:
// the order among equal keys is that of the partition steps. n <= 0 leaves
// indx as it was. indx must hold at least n entries (it is grown if not).
void sort_i(const pelk::array1<int>& arr, int n, pelk::array1<int>& indx);
void sort_r(const pelk::array1<float>& arr, int n, pelk::array1<int>& indx);

}  // namespace pelk_math_general

#endif
