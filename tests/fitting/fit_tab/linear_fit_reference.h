// The reference fit of the linear tabs in double precision: the pressure of
// a linear third-order Birch-Murnaghan EoS (the volume EoS of the cubed
// length, K0 = M0/3, K' = M'/3) with Berman expansion, and a weighted
// nonlinear least-squares fit of P(obs) - P(x, T) written here, against which
// the a, b, c and d tabs' fits are checked.
#ifndef KALVOR7_TESTS_FITTING_LINEAR_FIT_REFERENCE_H
#define KALVOR7_TESTS_FITTING_LINEAR_FIT_REFERENCE_H

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

#include "eos/reference_eos.h"

namespace linear_reference {

// The linear EoS in double: V0 = L0^3, K0 = M0/3, K' = M'/3, the volume
// expansion of Berman three times the linear coefficients.
// q = {L0, M0, M', alpha0, alpha1}.
using params5 = std::array<double, 5>;
constexpr double TREF = 298.0;

inline double pressure(const params5& q, double a, double t) {
  const double dt = t - TREF;
  const double l0t = q[0] * std::cbrt(1.0 + 3.0 * q[3] * dt + 1.5 * q[4] * dt * dt);
  return kalvor7_test::reference::compression_pressure(2, 3, std::pow(a / l0t, 3.0), q[1] / 3.0, q[2] / 3.0, 0.0,
                                                       0.0, 0.0);
}
inline double length(const params5& q, double p, double t) {
  double lo = 0.7 * q[0], hi = 1.3 * q[0];
  for (int i = 0; i < 200; ++i) {
    const double mid = 0.5 * (lo + hi);
    (pressure(q, mid, t) > p ? lo : hi) = mid;
  }
  return 0.5 * (lo + hi);
}

struct datum {
  double p, t, a, sigp;
};

// Weighted least squares of P(obs) - P(a, T) with weights 1/sigma(P)^2 over
// the first n parameters, Gauss-Newton with a numerical Jacobian; esds from
// the inverse normal matrix, scaled by the reduced chi^2 when it exceeds 1.
struct wls_result {
  params5 q, esd;
};
inline wls_result reference_fit(params5 q, std::size_t n, const std::vector<datum>& data) {
  constexpr int cycles = 40;
  for (int cycle = 1; cycle <= cycles; ++cycle) {
    std::array<double, 5> rhs{};
    std::array<std::array<double, 10>, 5> g{};  // the normal matrix, then its inverse beside it
    double chi2 = 0.0;
    for (const datum& d : data) {
      const double w = 1.0 / (d.sigp * d.sigp);
      const double r = d.p - pressure(q, d.a, d.t);
      std::array<double, 5> j{};
      for (std::size_t k = 0; k < n; ++k) {
        const double h = 1e-6 * std::max(std::abs(q[k]), 1e-12);
        params5 up = q, dn = q;
        up[k] += h;
        dn[k] -= h;
        j[k] = (pressure(up, d.a, d.t) - pressure(dn, d.a, d.t)) / (2.0 * h);
      }
      for (std::size_t k = 0; k < n; ++k) {
        rhs[k] += w * j[k] * r;
        for (std::size_t l = 0; l < n; ++l) g[k][l] += w * j[k] * j[l];
      }
      chi2 += w * r * r;
    }
    // Gauss-Jordan: the shifts, and the inverse for the esds.
    for (std::size_t k = 0; k < n; ++k) g[k][n + k] = 1.0;
    for (std::size_t c = 0; c < n; ++c) {
      const double piv = g[c][c];
      for (std::size_t l = 0; l < 2 * n; ++l) g[c][l] /= piv;
      for (std::size_t k = 0; k < n; ++k) {
        if (k == c) continue;
        const double f = g[k][c];
        for (std::size_t l = 0; l < 2 * n; ++l) g[k][l] -= f * g[c][l];
      }
    }
    params5 shifted = q;
    for (std::size_t k = 0; k < n; ++k)
      for (std::size_t l = 0; l < n; ++l) shifted[k] += g[k][n + l] * rhs[l];
    if (cycle == cycles) {
      const double scale = std::max(1.0, chi2 / static_cast<double>(data.size() - n));
      wls_result res{q, {}};
      for (std::size_t k = 0; k < n; ++k) res.esd[k] = std::sqrt(g[k][n + k] * scale);
      return res;
    }
    q = shifted;
  }
  return {q, {}};
}

}  // namespace linear_reference

#endif
