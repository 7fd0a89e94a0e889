// Median by selection: partition about a median-of-three key, keep the part
// that holds the middle position(s), until at most two values remain.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include "math_median.h"

namespace pelk_math_general {
namespace {

// NaNs sort last, so that the order stays a strict weak one.
float sorted_median(std::span<float> v) {
  std::sort(v.begin(), v.end(), [](float a, float b) { return a < b || (!std::isnan(a) && std::isnan(b)); });
  const std::size_t n = v.size(), h = n / 2;
  return n % 2 ? v[h] : 0.5f * (v[h - 1] + v[h]);
}

}  // namespace

void am_median(std::span<float> xs, int n, float& xmed) {
  n = static_cast<int>(std::min<long long>(n, static_cast<long long>(xs.size())));
  if (n < 1) {
    xmed = 0.0f;
    return;
  }
  auto x = [&](int i) -> float& { return xs[static_cast<std::size_t>(i - 1)]; };
  if (n == 1) {
    xmed = x(1);
    return;
  }
  if (n == 2) {
    xmed = 0.5f * (x(1) + x(2));
    return;
  }
  const bool odd = n % 2 == 1;
  const int h = n / 2;
  int lo = 1, hi = n;
  do {
    const int lo_before = lo, hi_before = hi;
    const float a = x(lo), b = x(hi);
    const float key = std::clamp(x((lo + hi) / 2), std::min(a, b), std::max(a, b));
    int i = lo, j = hi;
    for (;;) {
      while (i < hi && x(i) < key) ++i;
      while (j > lo && x(j) > key) --j;
      if (i >= j) break;
      std::swap(x(i), x(j));
      ++i;
      --j;
      if (i > j) break;
    }
    if (odd) {
      if (i == h + 1 && j == h + 1) {
        xmed = key;
        return;
      }
      if (j < h + 1) lo = i;
      if (i > h + 1) hi = j;
    } else {
      if (j == h && i == h + 1) {
        // The halves are split between h and h+1: the largest of the lower
        // and the smallest of the upper.
        float top = x(1), bottom = x(n);
        for (int k = lo; k <= j; ++k) top = std::max(top, x(k));
        for (int k = i; k <= hi; ++k) bottom = std::min(bottom, x(k));
        xmed = 0.5f * (top + bottom);
        return;
      }
      if (j < h) lo = i;
      if (i > h + 1) hi = j;
      if (i == j) {
        if (i == h) lo = h;
        if (j == h + 1) hi = h + 1;
      }
    }
    if (lo == lo_before && hi == hi_before) {
      xmed = sorted_median(xs.first(static_cast<std::size_t>(n)));
      return;
    }
  } while (lo < hi - 1);
  if (!odd) {
    xmed = 0.5f * (x(h) + x(h + 1));
    return;
  }
  if (x(lo) > x(hi)) std::swap(x(lo), x(hi));
  xmed = x(h + 1);
}

}  // namespace pelk_math_general
