// Extremes and ordered search: one template body per family.
#include <cstddef>
#include <limits>
#include <type_traits>

#include "math_search.h"

namespace pelk_math_general {
namespace {

template <class T>
constexpr T lowest() {
  // numeric_limits gives 0 as the infinity of an integer type, and min() of a floating type is its
  // smallest positive normal value, so each kind needs its own branch.
  if constexpr (std::is_integral_v<T>)
    return std::numeric_limits<T>::min();
  else
    return -std::numeric_limits<T>::infinity();
}

template <class T>
constexpr T highest() {
  if constexpr (std::is_integral_v<T>)
    return std::numeric_limits<T>::max();
  else
    return std::numeric_limits<T>::infinity();
}

// Better(x, best) is the strict comparison that moves the position.
template <class T, class Better>
int extreme_loc(std::span<const T> a, T start, Better better) {
  // Position 1 stands until an element beats the start value. For {3, 7, 7} and the largest, 3
  // moves loc to 1 and the first 7 to 2; the second 7 is not strictly greater, so 2 is returned.
  int loc = 1;
  T best = start;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (better(a[i], best)) {
      best = a[i];
      loc = static_cast<int>(i) + 1;
    }
  return loc;
}

template <class T>
int imaxloc_t(std::span<const T> a) {
  return extreme_loc(a, lowest<T>(), [](T x, T best) { return x > best; });
}

template <class T>
int iminloc_t(std::span<const T> a) {
  return extreme_loc(a, highest<T>(), [](T x, T best) { return x < best; });
}

template <class T>
int locate_t(std::span<const T> xx, int n, T x) {
  if (n <= 0) return 0;
  if (static_cast<std::size_t>(n) > xx.size()) n = static_cast<int>(xx.size());
  if (n == 0) return 0;
  auto at = [&](int i) { return xx[static_cast<std::size_t>(i - 1)]; };
  // The end tests come before the bisection and leave it only values between the end entries. In a
  // table of equal entries, an x equal to them gives 1.
  if (x <= at(1)) return 1;
  if (x >= at(n)) return n;
  // The bounds start one place outside the table and are never read themselves, since mid lies
  // strictly between them. Entries at lo are below x, those at hi are not. For {1, 3, 5} and x =
  // 3: mid = 2 sets hi = 2, mid = 1 sets lo = 1, and 1 is returned.
  int lo = 0, hi = n + 1;
  while (hi - lo > 1) {
    const int mid = (lo + hi) / 2;
    if (at(mid) < x)
      lo = mid;
    else
      hi = mid;
  }
  return lo;
}

}  // namespace

int imaxloc_i(std::span<const int> a) { return imaxloc_t(a); }
int imaxloc_sp(std::span<const float> a) { return imaxloc_t(a); }
int imaxloc_dp(std::span<const double> a) { return imaxloc_t(a); }
int iminloc_i(std::span<const int> a) { return iminloc_t(a); }
int iminloc_sp(std::span<const float> a) { return iminloc_t(a); }
int iminloc_dp(std::span<const double> a) { return iminloc_t(a); }

int locate_i(std::span<const int> xx, int n, int x) { return locate_t(xx, n, x); }
int locate_r(std::span<const float> xx, int n, float x) { return locate_t(xx, n, x); }
int locate_ib(std::span<const int> xx, int x) { return locate_t(xx, static_cast<int>(xx.size()), x); }
int locate_rb(std::span<const float> xx, float x) { return locate_t(xx, static_cast<int>(xx.size()), x); }

}  // namespace pelk_math_general
