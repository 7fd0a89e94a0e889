// Lengths and scalar products under a metric, and the Euclidean length by
// three sums. Components are split by size: those at or
// below small_limit would underflow when squared, those at or above
// large_limit / n could overflow the sum. The small and large ones are summed
// as squares of their ratio to the largest of their class so far (rescaling
// the sum whenever a new largest appears); the intermediate ones are squared
// directly. The sums are then joined at the scale of the largest class
// present.
#include <cstddef>

#include "math_vector.h"

namespace pelk_math_general {
namespace {

constexpr float small_limit = 3.834e-20f;
constexpr float large_limit = 1.304e19f;

// Adds xabs to the sum of squares (x / xmax)^2 kept at scale xmax.
void add_scaled(float xabs, float& sum, float& xmax) {
  if (xabs > xmax) {
    const float r = xmax / xabs;
    sum = 1.0f + sum * r * r;
    xmax = xabs;
  } else if (xabs != 0.0f) {
    const float r = xabs / xmax;
    sum += r * r;
  }
}

template <class X, class Y>
bool metric_fits(std::span<const X> x, std::span<const Y> y, pelk::matrix_view<float> g) {
  const auto n = static_cast<long long>(x.size());
  return y.size() == x.size() && g.rows() == n && g.cols() == n;
}

// x^T (G y), the shape already checked.
template <class X, class Y>
float metric_product(std::span<const X> x, std::span<const Y> y, pelk::matrix_view<float> g) {
  const int n = g.rows();
  float s = 0.0f;
  for (int i = 1; i <= n; ++i) {
    float t = 0.0f;
    for (int j = 1; j <= n; ++j) t += g(i, j) * static_cast<float>(y[static_cast<std::size_t>(j - 1)]);
    s += static_cast<float>(x[static_cast<std::size_t>(i - 1)]) * t;
  }
  return s;
}

template <class X, class Y>
float scalar(std::span<const X> x, std::span<const Y> y, pelk::matrix_view<float> g) {
  return metric_fits(x, y, g) ? metric_product(x, y, g) : pelk::tiny;
}

}  // namespace

float norm_r(std::span<const float> x, pelk::matrix_view<float> g) {
  return metric_fits(x, x, g) ? std::sqrt(metric_product(x, x, g)) : pelk::tiny;
}

float scalar_i(std::span<const int> x, std::span<const int> y, pelk::matrix_view<float> g) { return scalar(x, y, g); }

float scalar_r(std::span<const float> x, std::span<const float> y, pelk::matrix_view<float> g) {
  return scalar(x, y, g);
}

float euclidean_norm(int n, std::span<const float> x) {
  if (n <= 0) return 0.0f;
  if (static_cast<std::size_t>(n) > x.size()) n = static_cast<int>(x.size());
  if (n == 0) return 0.0f;
  const float large_bound = large_limit / static_cast<float>(n);
  float s_large = 0.0f, s_mid = 0.0f, s_small = 0.0f;
  float max_large = 0.0f, max_small = 0.0f;
  for (int i = 0; i < n; ++i) {
    const float xabs = std::fabs(x[static_cast<std::size_t>(i)]);
    if (xabs > small_limit && xabs < large_bound)
      s_mid += xabs * xabs;
    else if (xabs <= small_limit)
      add_scaled(xabs, s_small, max_small);
    else
      add_scaled(xabs, s_large, max_large);
  }
  if (s_large != 0.0f) return max_large * std::sqrt(s_large + (s_mid / max_large) / max_large);
  if (s_mid != 0.0f) {
    // The small components only matter relative to the intermediate sum.
    if (s_mid >= max_small) return std::sqrt(s_mid * (1.0f + (max_small / s_mid) * (max_small * s_small)));
    return std::sqrt(max_small * ((s_mid / max_small) + (max_small * s_small)));
  }
  return max_small * std::sqrt(s_small);
}

}  // namespace pelk_math_general
