// A synthetic P-V-T data set and its EoS, made here from the formulas in
// double precision: third-order Birch-Murnaghan with the Berman thermal
// expansion and a linear dK/dT, in GPa and cm3/mol. 1000 points on a grid of
// 50 pressures (0-20 GPa) by 20 temperatures (300-1500 K), each P, V and T
// moved by one-sigma normal noise (sigma 0.02 GPa, 0.002 cm3/mol, 2 K).
// The normal deviates are formed here from std::mt19937 with a fixed seed
// (Box-Muller), since std::normal_distribution differs between libraries.
// Shared by the refinement tests and the benchmark.
#ifndef KALVOR7_TESTS_FITTING_KFIT_SYNTHETIC_H
#define KALVOR7_TESTS_FITTING_KFIT_SYNTHETIC_H

#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <vector>

#include "eos_kfit.h"
#include "kfit_fixtures.h"
#include "pelk_eos.h"

namespace kalvor7_test::synthetic {

// V0, K0, K', dK/dT, alpha0, alpha1: the refined slots and their values.
inline constexpr std::array<int, 6> slots{1, 2, 3, 8, 10, 11};
using parameters = std::array<double, 6>;
inline constexpr parameters truth{11.25, 160.0, 4.5, -0.02, 3.0e-5, 1.0e-8};
inline constexpr parameters start{11.3, 150.0, 4.0, -0.01, 2.5e-5, 0.0};
inline constexpr double tref = 298.0;
inline constexpr double sig_p = 0.02, sig_v = 0.002, sig_t = 2.0;
inline constexpr int n_pressures = 50, n_temperatures = 20;
inline constexpr int n_points = n_pressures * n_temperatures;

// P(V, T) of the model: V0(T) = V0 (1 + a0 dT + a1 dT^2 / 2),
// K0(T) = K0 + dK/dT dT, and BM3 at V/V0(T) with K0(T) and K'. In any real
// or complex type (for derivatives by complex steps).
template <class R>
R pressure_of(const std::array<R, 6>& q, double v, double t) {
  const double dt = t - tref;
  const R v0t = q[0] * (1.0 + q[4] * dt + 0.5 * q[5] * dt * dt);
  const R k0t = q[1] + q[3] * dt;
  const R f = 0.5 * (std::pow(v0t / v, 2.0 / 3.0) - 1.0);
  return 3.0 * k0t * f * std::pow(1.0 + 2.0 * f, 2.5) * (1.0 + 1.5 * (q[2] - 4.0) * f);
}
inline double pressure(const parameters& q, double v, double t) { return pressure_of(q, v, t); }

// V at (P, T) by bisection: P falls as V grows.
inline double volume(const parameters& q, double p, double t) {
  double lo = 0.5 * q[0], hi = 1.5 * q[0];
  for (int i = 0; i < 200; ++i) {
    const double mid = 0.5 * (lo + hi);
    (pressure(q, mid, t) > p ? lo : hi) = mid;
  }
  return 0.5 * (lo + hi);
}

struct data_set {
  kalvor7::kfit_table table{n_points, kalvor7::KFIT_COLUMNS};
  std::vector<int> kind = std::vector<int>(n_points, 0);
  std::vector<float> weights = std::vector<float>(n_points, 0.0f);
};

// Standard normal deviates in pairs, by Box-Muller from 32-bit uniforms in (0, 1).
class normal_deviates {
 public:
  explicit normal_deviates(std::uint32_t seed) : gen_(seed) {}
  double next() {
    if (have_) {
      have_ = false;
      return second_;
    }
    const double u1 = (static_cast<double>(gen_()) + 0.5) / 4294967296.0;
    const double u2 = (static_cast<double>(gen_()) + 0.5) / 4294967296.0;
    const double r = std::sqrt(-2.0 * std::log(u1));
    second_ = r * std::sin(2.0 * std::numbers::pi * u2);
    have_ = true;
    return r * std::cos(2.0 * std::numbers::pi * u2);
  }

 private:
  std::mt19937 gen_;
  double second_ = 0.0;
  bool have_ = false;
};

inline data_set make_data(std::uint32_t seed = 20261101u) {
  data_set d;
  normal_deviates noise(seed);
  int i = 0;
  for (int it = 0; it < n_temperatures; ++it) {
    for (int ip = 0; ip < n_pressures; ++ip) {
      ++i;
      const double p = 20.0 * ip / (n_pressures - 1);
      const double t = 300.0 + 1200.0 * it / (n_temperatures - 1);
      const double v = volume(truth, p, t);
      d.table(i, kalvor7::KFIT_P) = static_cast<float>(p + sig_p * noise.next());
      d.table(i, kalvor7::KFIT_T) = static_cast<float>(t + sig_t * noise.next());
      d.table(i, kalvor7::KFIT_X) = static_cast<float>(v + sig_v * noise.next());
      d.table(i, kalvor7::KFIT_SIGP) = static_cast<float>(sig_p);
      d.table(i, kalvor7::KFIT_SIGT) = static_cast<float>(sig_t);
      d.table(i, kalvor7::KFIT_SIGX) = static_cast<float>(sig_v);
    }
  }
  return d;
}

// The EoS as the Volume tab sets it up: BM3, Berman, linear dK/dT, in GPa
// and cm3/mol, at the start values with all six refined and the weighting
// switches iwt(1..3).
inline pelk_eos::EOS_TYPE start_eos(int wp, int wt, int wv) {
  pelk_eos::EOS_TYPE e = fit_record(2, 1, 1, "GPa", "cm3/mol");
  e.title = "Synthetic BM3 Berman dK/dT";
  for (std::size_t k = 0; k < slots.size(); ++k) {
    e.params(slots[k]) = static_cast<float>(start[k]);
    e.iref(slots[k]) = 1;
  }
  pelk_eos::set_eos_implied_values(e);
  e.iwt(1) = wp;
  e.iwt(2) = wt;
  e.iwt(3) = wv;
  return e;
}

}  // namespace kalvor7_test::synthetic

#endif
