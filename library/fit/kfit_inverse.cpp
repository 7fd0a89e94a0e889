// Inversion of the normal matrix: Doolittle LU without pivoting, then one
// forward and one back substitution per column of the inverse.
#include <cmath>

#include "eos_kfit.h"

namespace kalvor7 {

namespace {

// Smallest normal double: a pivot below it leaves no usable inverse.
constexpr double smallest_pivot = 2.2250738585072014e-308;

bool usable_pivot(double p) { return std::fabs(p) >= smallest_pivot; }  // false for a NaN too

}  // namespace

void inverse_array(lsq_matrix& a, lsq_matrix& c, int n) {
  c.fill(0.0);
  if (n < 1 || n > lsq_matrix::nrows) return;
  for (int k = 1; k <= n; ++k)
    if (!usable_pivot(a(k, k))) return;

  // L (unit diagonal) below the diagonal of a, U on and above it. Every
  // pivot is tested as it is reached: elimination can zero one that the
  // input's diagonal did not show (a singular matrix such as [[1, 1], [1, 1]]).
  for (int k = 1; k < n; ++k) {
    if (!usable_pivot(a(k, k))) return;
    for (int i = k + 1; i <= n; ++i) {
      const double l = a(i, k) / a(k, k);
      a(i, k) = l;
      for (int j = k + 1; j <= n; ++j) a(i, j) -= l * a(k, j);
    }
  }
  if (!usable_pivot(a(n, n))) return;

  for (int m = 1; m <= n; ++m) {
    // L d = e_m, then U x = d, x kept in column m of c.
    for (int i = 1; i <= n; ++i) {
      double d = i == m ? 1.0 : 0.0;
      for (int k = 1; k < i; ++k) d -= a(i, k) * c(k, m);
      c(i, m) = d;
    }
    for (int i = n; i >= 1; --i) {
      double x = c(i, m);
      for (int j = i + 1; j <= n; ++j) x -= a(i, j) * c(j, m);
      c(i, m) = x / a(i, i);
    }
  }

  // A normal matrix that elimination let through can still be too near
  // singular for its inverse to mean anything: no variance may come out
  // negative, zero or not a number.
  bool sound = true;
  for (int j = 1; j <= n && sound; ++j) {
    if (!(c(j, j) > 0.0)) sound = false;
    for (int i = 1; i <= n && sound; ++i)
      if (!std::isfinite(c(i, j))) sound = false;
  }
  if (!sound) c.fill(0.0);
}

}  // namespace kalvor7
