// Cubic spline through a table, with the end slopes fixed to those of the end
// chords (2 d2y(1) + d2y(2) = 0, d2y(n-1) + 2 d2y(n) = 0): neither natural nor
// clamped to slopes from the caller.
#include <array>
#include <vector>

#include "math_spline.h"

namespace pelk_math_general {
namespace {

// Scratch for the forward sweep: the engine's tables have 11 to 30 knots, so
// the stack serves them; longer tables fall back to the heap.
constexpr int stack_knots = 64;

float spline_at(const_real_view x, const_real_view y, const_real_view d2y, int n, float xp) {
  int lo = 1, hi = n;
  while (hi - lo > 1) {
    const int mid = (lo + hi) / 2;
    if (x(mid) > xp)
      hi = mid;
    else
      lo = mid;
  }
  const float h = x(hi) - x(lo);
  const float a = (x(hi) - xp) / h;
  const float b = (xp - x(lo)) / h;
  return a * y(lo) + b * y(hi) + h * h * ((a * a * a - a) * d2y(lo) + (b * b * b - b) * d2y(hi)) / 6.0f;
}

}  // namespace

void second_derivative(const_real_view x, const_real_view y, int n, real_view d2y) {
  if (n < 1) return;
  if (n == 1) {
    d2y(1) = 0.0f;
    return;
  }
  std::array<float, stack_knots> small{};
  std::vector<float> large;
  float* u0 = small.data();
  if (n > stack_knots) {
    large.resize(static_cast<std::size_t>(n));
    u0 = large.data();
  }
  auto u = [u0](int i) -> float& { return u0[i - 1]; };

  d2y(1) = -0.5f;
  u(1) = 0.0f;
  for (int i = 2; i <= n - 1; ++i) {
    const float sig = (x(i) - x(i - 1)) / (x(i + 1) - x(i - 1));
    const float p = sig * d2y(i - 1) + 2.0f;
    d2y(i) = (sig - 1.0f) / p;
    u(i) = (6.0f * ((y(i + 1) - y(i)) / (x(i + 1) - x(i)) - (y(i) - y(i - 1)) / (x(i) - x(i - 1))) /
                (x(i + 1) - x(i - 1)) -
            sig * u(i - 1)) /
           p;
  }
  d2y(n) = (0.0f - 0.5f * u(n - 1)) / (1.0f + 0.5f * d2y(n - 1));
  for (int k = n - 1; k >= 1; --k) d2y(k) = d2y(k) * d2y(k + 1) + u(k);
}

void splint(const_real_view x, const_real_view y, const_real_view d2y, int n, float xp, float& yp) {
  if (n < 1) {
    yp = 0.0f;
    return;
  }
  // One knot: the constant through it, not a division by a zero step.
  if (n == 1) {
    yp = y(1);
    return;
  }
  yp = spline_at(x, y, d2y, n, xp);
}

void first_derivative(const_real_view x, const_real_view y, int n, const_real_view d2y, real_view d1y) {
  if (n < 1) return;
  if (n == 1) {
    d1y(1) = 0.0f;
    return;
  }
  for (int i = 1; i <= n; ++i) {
    const float h = i < n ? x(i + 1) - x(i) : x(n) - x(n - 1);
    const float lo = spline_at(x, y, d2y, n, x(i) - 0.5f * h);
    const float hi = spline_at(x, y, d2y, n, x(i) + 0.5f * h);
    d1y(i) = (hi - lo) / h;
  }
}

}  // namespace pelk_math_general
