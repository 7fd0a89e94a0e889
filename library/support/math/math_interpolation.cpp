// Linear interpolation, spline second derivatives, smoothing and points on a
// segment.
#include "math_interpolation.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace pelk_math_general {
namespace {

// One smoothing pass s = window(v) over v(1..n), n >= 6.
void smooth_pass(const std::vector<float>& v, std::vector<float>& s) {
  // Six points are the least that work, since S(3) reads V(6) and S(n - 2) reads V(n - 5). At n =
  // 6 the loop below is empty and the six edge formulas write each element once.
  const int n = static_cast<int>(v.size());
  const auto V = [&](int i) { return v[static_cast<std::size_t>(i - 1)]; };
  const auto S = [&](int i) -> float& { return s[static_cast<std::size_t>(i - 1)]; };
  // Each divisor is the sum of the weights in its own formula (here 10 + 5 + 1 = 16), so a
  // constant curve comes out unchanged.
  S(1) = (10 * V(2) + 5 * V(3) + V(4)) / 16;
  S(2) = (10 * (V(1) + V(3)) + 5 * V(4) + V(5)) / 26;
  S(3) = (10 * (V(2) + V(4)) + 5 * (V(1) + V(5)) + V(6)) / 31;
  for (int i = 4; i <= n - 3; ++i)
    S(i) = ((V(i - 3) + V(i + 3)) + 5 * (V(i - 2) + V(i + 2)) + 10 * (V(i - 1) + V(i + 1))) / 32;
  S(n - 2) = (10 * (V(n - 1) + V(n - 3)) + 5 * (V(n) + V(n - 4)) + V(n - 5)) / 31;
  S(n - 1) = (10 * (V(n) + V(n - 2)) + 5 * V(n - 3) + V(n - 4)) / 26;
  S(n) = (10 * V(n - 1) + 5 * V(n - 2) + V(n - 3)) / 16;
}

// The values after niter passes, from y(1..n).
std::vector<float> smoothed(std::span<const float> y, int n, int niter) {
  // The input is copied, so callers may write the result back over y.
  std::vector<float> v(y.begin(), y.begin() + n), s(v.size());
  for (int it = 0; it < niter; ++it) {
    smooth_pass(v, s);
    // A pass needs the old neighbours of every point, hence two buffers; after the swap v holds
    // the newest values and s is free to be overwritten.
    v.swap(s);
  }
  return v;
}

}  // namespace

void linear_interpolation(std::span<const float> x, std::span<const float> y, float xi, float& yi) {
  const int n = static_cast<int>(std::min(x.size(), y.size()));
  if (n < 1) return;
  const auto X = [&](int i) { return x[static_cast<std::size_t>(i - 1)]; };
  const auto Y = [&](int i) { return y[static_cast<std::size_t>(i - 1)]; };
  if (n == 1) {
    yi = Y(1);
    return;
  }
  int j;
  if (xi <= X(1)) {
    // Outside the table, or on an end point, the end interval is chosen directly, and the formula
    // at the bottom then extrapolates without a separate case.
    j = 1;
  } else if (xi >= X(n)) {
    j = n - 1;
  } else {
    // For xi between the ends, the bisection keeps X(lo) < xi <= X(hi); indices 0 and n + 1 are
    // sentinels that are never read. With x = 1, 2, 4, 8 and xi = 4, (lo, hi) goes (0, 5), (2, 5),
    // (2, 3), so j = 2: a value on a knot uses the interval that ends there.
    int lo = 0, hi = n + 1;
    while (hi - lo > 1) {
      const int mid = (hi + lo) / 2;
      if (X(mid) >= xi)
        hi = mid;
      else
        lo = mid;
    }
    j = lo;
  }
  const float slope = (Y(j + 1) - Y(j)) / (X(j + 1) - X(j));
  yi = Y(j) + (xi - X(j)) * slope;
}

void spline(std::span<const float> x, std::span<const float> y, int n, float yp1, float ypn, std::span<float> y2) {
  // A negative n is raised to 0 before the conversion to size_t, where it would turn into a huge
  // count.
  n = static_cast<int>(std::min({static_cast<std::size_t>(std::max(n, 0)), x.size(), y.size(), y2.size()}));
  if (n < 1) return;
  const auto X = [&](int i) { return x[static_cast<std::size_t>(i - 1)]; };
  const auto Y = [&](int i) { return y[static_cast<std::size_t>(i - 1)]; };
  const auto Y2 = [&](int i) -> float& { return y2[static_cast<std::size_t>(i - 1)]; };
  if (n == 1) {
    Y2(1) = 0.0f;
    return;
  }
  std::vector<float> u(static_cast<std::size_t>(n) + 1, 0.0f);
  // Zero for both terms makes the first row of the system read y2(1) = 0.
  if (yp1 > 1.0e30f) {
    Y2(1) = 0.0f;
    u[1] = 0.0f;
  } else {
    Y2(1) = -0.5f;
    u[1] = (3.0f / (X(2) - X(1))) * ((Y(2) - Y(1)) / (X(2) - X(1)) - yp1);
  }
  // Forward elimination of the tridiagonal system. Until the last loop Y2(i) is not a derivative
  // but the factor in y2(i) = Y2(i) * y2(i + 1) + u(i). With x strictly increasing, sig lies
  // between 0 and 1 and Y2(i - 1) stays in (-1, 0], so p is above 1.
  for (int i = 2; i <= n - 1; ++i) {
    const float sig = (X(i) - X(i - 1)) / (X(i + 1) - X(i - 1));
    const float p = sig * Y2(i - 1) + 2.0f;
    Y2(i) = (sig - 1.0f) / p;
    const float d = (Y(i + 1) - Y(i)) / (X(i + 1) - X(i)) - (Y(i) - Y(i - 1)) / (X(i) - X(i - 1));
    u[static_cast<std::size_t>(i)] = (6.0f * d / (X(i + 1) - X(i - 1)) - sig * u[static_cast<std::size_t>(i - 1)]) / p;
  }
  float qn = 0.0f, un = 0.0f;
  if (!(ypn > 1.0e30f)) {
    qn = 0.5f;
    un = (3.0f / (X(n) - X(n - 1))) * (ypn - (Y(n) - Y(n - 1)) / (X(n) - X(n - 1)));
  }
  Y2(n) = (un - qn * u[static_cast<std::size_t>(n - 1)]) / (qn * Y2(n - 1) + 1.0f);
  // Back substitution has to run downwards, as each step needs the finished Y2(k + 1). For x = 0,
  // 1, 2, y = 0, 1, 0 and natural ends, the elimination leaves Y2(2) = -0.25 and u(2) = -3, and
  // the result is 0, -3, 0.
  for (int k = n - 1; k >= 1; --k) Y2(k) = Y2(k) * Y2(k + 1) + u[static_cast<std::size_t>(k)];
}

void smoothingvec(std::span<float> y, int n, int niter) {
  n = std::min(n, static_cast<int>(y.size()));
  if (n < 6 || niter < 1) return;
  const std::vector<float> s = smoothed(y, n, niter);
  std::copy(s.begin(), s.end(), y.begin());
}

void smoothingvec(std::span<const float> y, int n, int niter, std::span<float> ys) {
  n = std::min({n, static_cast<int>(y.size()), static_cast<int>(ys.size())});
  if (n < 6 || niter < 1) return;
  const std::vector<float> s = smoothed(y, n, niter);
  // All passes are finished in scratch storage before ys is touched; elements of ys after the n-th
  // keep their values.
  std::copy(s.begin(), s.end(), ys.begin());
}

void points_in_line2d(std::span<const float> x1, std::span<const float> xn, int n, pelk::matrix1<float>& xp) {
  if (xp.rows() < 2 || xp.cols() < n) xp = pelk::matrix1<float>(std::max(xp.rows(), 2), std::max(xp.cols(), n));
  // Clearing comes before the ends are read, so x1 and xn must not be views into xp.
  std::fill(xp.v.begin(), xp.v.end(), 0.0f);
  if (n < 2) return;
  const float dx = xn[0] - x1[0], dy = xn[1] - x1[1];
  const float l2 = dx * dx + dy * dy;
  if (std::sqrt(l2) <= 1.0e-4f) return;
  xp(1, 1) = x1[0];
  xp(2, 1) = x1[1];
  if (n > 2) {
    const float steps = static_cast<float>(n - 1);
    // Nearly level and nearly upright segments are stepped along one coordinate with the other
    // held at x1; the upright case also avoids the division by dx in the slope.
    if (std::fabs(dy) <= 1.0e-4f) {
      const float step = std::fabs(dx) / steps;
      for (int k = 2; k <= n - 1; ++k) {
        xp(1, k) = xn[0] > x1[0] ? xp(1, k - 1) + step : xp(1, k - 1) - step;
        xp(2, k) = x1[1];
      }
    } else if (std::fabs(dx) <= 1.0e-4f) {
      const float step = std::fabs(dy) / steps;
      for (int k = 2; k <= n - 1; ++k) {
        xp(2, k) = xn[1] > x1[1] ? xp(2, k - 1) + step : xp(2, k - 1) - step;
        xp(1, k) = x1[0];
      }
    } else {
      // The point at distance s from x1 on the line y = m t + b: the root
      // of (1 + m^2) t^2 + B t + C = 0 that lies between the ends' first
      // coordinates, else the other one.
      const float m = dy / dx, b = x1[1] - x1[0] * m;
      const float a2 = 1.0f + m * m, bl = 2.0f * ((b - x1[1]) * m - x1[0]);
      for (int k = 2; k <= n - 1; ++k) {
        const float f = static_cast<float>(k - 1) / steps;
        const float s2 = l2 * (f * f);
        const float c = x1[0] * x1[0] + (b - x1[1]) * (b - x1[1]) - s2;
        const float root = std::sqrt(bl * bl - 4.0f * a2 * c);
        float t = (-bl + root) / (2.0f * a2);
        // The two roots lie on either side of x1. From (0, 0) to (4, 4) with n = 3, the first root
        // 2 is kept; from (4, 4) to (0, 0) the first root 6 fails the test and the second gives 2.
        if (!(x1[0] <= t && t <= xn[0])) t = (-bl - root) / (2.0f * a2);
        xp(1, k) = t;
        xp(2, k) = m * t + b;
      }
    }
  }
  // The last point is copied rather than computed, so rounding built up in the steps does not
  // reach it.
  xp(1, n) = xn[0];
  xp(2, n) = xn[1];
}

}  // namespace pelk_math_general
