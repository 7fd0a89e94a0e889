// The EoS formulas again, written out in double precision from their
// definitions, for checking the float engine against an independent
// computation: pressure of every compression model, the Berman, Fei, HP
// thermal-pressure, Mie-Gruneisen-Debye and Einstein thermal models, the
// Landau strains, volumes by bisection and moduli, expansion and heat
// capacities by numerical differences, and esds propagated through a
// record's matrix. Volume EoS only; a linear EoS is checked against the
// volume EoS of its cubed length.
#ifndef KALVOR7_TESTS_EOS_REFERENCE_EOS_H
#define KALVOR7_TESTS_EOS_REFERENCE_EOS_H

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "pelk_eos.h"

namespace kalvor7_test::reference {

constexpr double gas_r = 8.314;  // J/mol/K, as the engine's 3R = 3 x 8.314

// Debye function of order 3, 3/x^3 int_0^x t^3/(e^t - 1) dt, by Simpson's rule.
inline double debye3(double x) {
  if (x <= 0.0) return 1.0;
  const int n = 400;
  const double h = x / n;
  auto g = [](double t) { return t <= 0.0 ? 0.0 : t * t * t / std::expm1(t); };
  double s = g(0.0) + g(x);
  for (int i = 1; i < n; ++i) s += (i % 2 ? 4.0 : 2.0) * g(i * h);
  return 3.0 / (x * x * x) * s * h / 3.0;
}

// Thermal energy (J/mol) of natom atoms in a Debye or Einstein mode.
inline double energy(bool debye, double theta, double t, double natom) {
  if (t < 0.1) return 0.0;
  if (debye) return 3.0 * natom * gas_r * t * debye3(theta / t);
  return 3.0 * natom * gas_r * theta / std::expm1(theta / t);
}

// Heat capacity (J/mol/K) of the same mode: dE/dT in closed form.
inline double heat_capacity(bool debye, double theta, double t, double natom) {
  if (t <= 0.0) return 0.0;
  const double x = theta / t;
  if (debye) return 3.0 * natom * gas_r * (4.0 * debye3(x) - 3.0 * x / std::expm1(x));
  return 3.0 * natom * gas_r * x * x * std::exp(x) / (std::expm1(x) * std::expm1(x));
}

// One vibrational mode of the Mie-Gruneisen-Debye / Einstein models.
struct mode {
  bool debye;
  double fraction, theta0, gamma0, q;
};

// Reads mode i (0 main, 1 and 2 the extra oscillators) of a record; an
// absent oscillator gets fraction 0.
inline mode record_mode(const pelk_eos::EOS_TYPE& e, int i) {
  if (i == 0) {
    double share = 1.0;
    for (int k = 1; k <= 2; ++k)
      if (e.osc_allowed && e.iosc(k) > 0) share -= e.params(k == 1 ? 40 : 45);
    return {e.itherm == 7, share, e.params(11), e.params(18), e.params(19)};
  }
  const int s = i == 1 ? 40 : 45;
  if (!e.osc_allowed || e.iosc(i) <= 0) return {true, 0.0, 1.0, 0.0, 1.0};
  return {e.iosc(i) == 1, e.params(s), e.params(s + 1), e.params(s + 2), e.params(s + 3)};
}

// gamma(V) = gamma0 (V/V0)^q and theta(V) = theta0 exp((gamma0 - gamma)/q).
inline double mode_gamma(const mode& m, double x) { return m.gamma0 * std::pow(x, m.q); }
inline double mode_theta(const mode& m, double x) { return m.theta0 * std::exp((m.gamma0 - mode_gamma(m, x)) / m.q); }

// GPa with cm3/mol: J/mol per cm3/mol is 1e-3 GPa.
constexpr double mode_unit = 1.0e-3;

// Pressure of the compression model at x = V/V0 with moduli k, kp, kpp.
inline double compression_pressure(int imodel, int iorder, double x, double k, double kp, double kpp, double z,
                                   double v0) {
  switch (imodel) {
    case 1: return k / kp * (std::pow(x, -kp) - 1.0);
    case 2: {
      const double f = (std::pow(x, -2.0 / 3.0) - 1.0) / 2.0;
      const double a1 = iorder > 2 ? 1.5 * (kp - 4.0) : 0.0;
      const double a2 = iorder == 4 ? 1.5 * (k * kpp + (kp - 4.0) * (kp - 3.0) + 35.0 / 9.0) : 0.0;
      return 3.0 * k * f * std::pow(1.0 + 2.0 * f, 2.5) * (1.0 + a1 * f + a2 * f * f);
    }
    case 3: {
      const double eta = std::cbrt(x);
      return 3.0 * k * (1.0 - eta) / (eta * eta) * std::exp(1.5 * (kp - 1.0) * (1.0 - eta));
    }
    case 4: {
      const double f = -std::log(x) / 3.0;
      const double a1 = iorder > 2 ? 1.5 * (kp - 2.0) : 0.0;
      const double a2 = iorder == 4 ? 1.5 * (k * kpp + (kp - 2.0) * (kp - 2.0) + kp - 1.0) : 0.0;
      return 3.0 * k / x * f * (1.0 + a1 * f + a2 * f * f);
    }
    case 5: {
      const double kpp_t = iorder < 4 ? -kp / k : kpp;
      const double a = (1.0 + kp) / (1.0 + kp + k * kpp_t);
      const double b = kp / k - kpp_t / (1.0 + kp);
      const double c = (1.0 + kp + k * kpp_t) / (kp * kp + kp - k * kpp_t);
      return (std::pow((x - 1.0 + a) / a, -1.0 / c) - 1.0) / b;
    }
    case 6: {
      const double eta = std::cbrt(x);
      const double pfg0 = 2337.0 * std::pow(z / v0, 5.0 / 3.0);
      const double c0 = -std::log(3.0 * k / pfg0);
      const double c2 = iorder >= 3 ? 1.5 * (kp - 3.0) - c0 : 0.0;
      const double c3 =
          iorder == 4 ? ((12.0 + c0) * c0 + 9.0 * k * kpp + 20.0 + 2.0 * c2 * (9.0 + c0) + 4.0 * c2 * c2) / 6.0
                      : 0.0;
      return 3.0 * k * (1.0 - eta) / std::pow(eta, 5.0) * std::exp(c0 * (1.0 - eta)) *
             (1.0 + eta * (1.0 - eta) * (c2 + c3 * (1.0 - eta)));
    }
    case 7: return k / (kp + 1.0) * (std::exp((kp + 1.0) * (1.0 - x)) - 1.0);
    default: return 0.0;
  }
}

// V0(T) of the expansion models used here (Berman 1988, Fei 1995).
inline double v0_at(const pelk_eos::EOS_TYPE& e, double t) {
  const double v0 = e.params(1), dt = t - e.tref;
  const double a0 = e.params(10), a1 = e.params(11), a2 = e.params(12);
  switch (e.itherm) {
    case 1: return v0 * (1.0 + a0 * dt + 0.5 * a1 * dt * dt);
    case 2: return v0 * std::exp(a0 * dt + 0.5 * a1 * (t * t - e.tref * e.tref) - a2 * (1.0 / t - 1.0 / e.tref));
    default: return v0;
  }
}

// K0 at T under the cross terms (for the expansion models).
inline double k0_at(const pelk_eos::EOS_TYPE& e, double t) {
  if (e.itherm < 1 || e.itherm > 5) return e.params(2);
  if (e.icross == 1) return e.params(2) + (t - e.tref) * e.params(8);
  if (e.icross == 2) return e.params(2) * std::pow(e.params(1) / v0_at(e, t), e.params(8));
  return e.params(2);
}

// Thermal pressure of the HP, Mie-Gruneisen-Debye and Einstein models.
inline double thermal_pressure(const pelk_eos::EOS_TYPE& e, double v, double t) {
  if (e.itherm == 6) {
    const double a0 = e.params(10), k0 = e.params(2), th = e.params(11);
    const double u0 = th / e.tref;
    const double xi0 = u0 * u0 * std::exp(u0) / (std::expm1(u0) * std::expm1(u0));
    return a0 * k0 * th / xi0 * (1.0 / std::expm1(th / t) - 1.0 / std::expm1(u0));
  }
  if (e.itherm != 7 && e.itherm != 8) return 0.0;
  const double x = v / e.params(1);
  double p = 0.0;
  for (int i = 0; i <= 2; ++i) {
    const mode m = record_mode(e, i);
    if (m.fraction == 0.0) continue;
    const double th = mode_theta(m, x);
    const double n = e.params(13);
    p += m.fraction * mode_gamma(m, x) / v * (energy(m.debye, th, t, n) - energy(m.debye, th, e.tref, n));
  }
  return mode_unit * p;
}

// P(V, T) without the transition strain.
inline double background_pressure(const pelk_eos::EOS_TYPE& e, double v, double t) {
  const double v0 = v0_at(e, t);
  const double p = compression_pressure(e.imodel, e.iorder, v / v0, k0_at(e, t), e.params(3), e.params(4),
                                        e.params(5), v0);
  return p + thermal_pressure(e, v, t);
}

// Landau spontaneous strain at (P, T).
inline double transition_strain(const pelk_eos::EOS_TYPE& e, double p, double t) {
  double x = 0.0, xtr = 0.0;
  switch (e.itran) {
    case 1: x = p; xtr = e.params(21); break;
    case 2: x = t; xtr = e.params(21); break;
    case 3: x = t; xtr = e.params(21) + e.params(22) * p + e.params(23) * p * p; break;
    default: return 0.0;
  }
  const bool low = (x < xtr) != (e.params(20) < 0.0f);
  const double d = std::fabs(x - xtr);
  return low ? e.params(24) * std::pow(d, e.params(25)) : e.params(26) * std::pow(d, e.params(27));
}

// V(P, T): the strain-free volume by bisection, times 1 + s.
inline double volume(const pelk_eos::EOS_TYPE& e, double p, double t) {
  double lo = 0.3 * e.params(1), hi = 2.0 * e.params(1);
  for (int i = 0; i < 200 && hi - lo > 1e-15 * hi; ++i) {
    const double mid = 0.5 * (lo + hi);
    (background_pressure(e, mid, t) > p ? lo : hi) = mid;
  }
  return 0.5 * (lo + hi) * (1.0 + transition_strain(e, p, t));
}

// Five-point central difference of g at x with step h.
template <class G>
double derivative(G g, double x, double h) {
  return (g(x - 2 * h) - 8 * g(x - h) + 8 * g(x + h) - g(x + 2 * h)) / (12 * h);
}

// Expansion of the Salje low-T model (reference temperature 0) with no
// cross term: V0(T)^(1/3) = V0^(1/3) + g(T), g = p1 Ts (coth(Ts/T) - 1), and
// V/V0(T) depends on P alone, so alpha = 3 g'(T) / V0(T)^(1/3) at any P.
inline double salje_expansion(double v0, double p1, double ts, double t) {
  const double u = ts / t;
  const double g = p1 * ts * (1.0 / std::tanh(u) - 1.0);
  const double dg = p1 * ts * u / t / (std::sinh(u) * std::sinh(u));
  return 3.0 * dg / (std::cbrt(v0) + g);
}

// The esd of that expansion when only p1 is refined, with variance var_p1.
inline double salje_expansion_esd(double v0, double p1, double ts, double t, double var_p1) {
  return std::fabs(derivative([&](double q) { return salje_expansion(v0, q, ts, t); }, p1, 1e-4 * p1)) *
         std::sqrt(var_p1);
}

// K = -V dP/dV at (P, T) and its pressure derivatives, by differences in P.
// Steps are fractions of K0, times `scale` (smaller near a transition).
inline double bulk_modulus(const pelk_eos::EOS_TYPE& e, double p, double t, double scale = 1.0) {
  const double h = 1e-3 * e.params(2) * scale;
  return -volume(e, p, t) / derivative([&](double pp) { return volume(e, pp, t); }, p, h);
}
inline double kprime(const pelk_eos::EOS_TYPE& e, double p, double t, double scale = 1.0) {
  return derivative([&](double pp) { return bulk_modulus(e, pp, t, scale); }, p, 0.01 * e.params(2) * scale);
}
inline double kdoubleprime(const pelk_eos::EOS_TYPE& e, double p, double t, double scale = 1.0) {
  return derivative([&](double pp) { return kprime(e, pp, t, scale); }, p, 0.02 * e.params(2) * scale);
}

// alpha = (1/V) dV/dT at constant P.
inline double expansion(const pelk_eos::EOS_TYPE& e, double p, double t, double h = 1.0) {
  return derivative([&](double tt) { return volume(e, p, tt); }, t, h) / volume(e, p, t);
}

// The esd of q, a function of the EoS's parameters, to first order: central
// differences in double of q in each refined parameter, through the whole
// variance-covariance matrix (covariances included). A parameter's step is
// 1e-4 of its value, or 1e-2 of its esd where that is larger (a value of 0,
// or one small against its esd, whose 1e-4 would move q by less than the
// precision of its search); the stepped values are the floats the record
// can hold, and the differences divide by them.
template <class Q>
double propagated_esd(const pelk_eos::EOS_TYPE& e, Q q) {
  std::vector<int> slots;
  std::vector<double> d;
  for (int i = 1; i <= pelk_eos::n_eos_params; ++i) {
    if (e.iref(i) == 0) continue;
    pelk_eos::EOS_TYPE hi = e, lo = e;
    const float h = std::max(1e-4f * std::fabs(e.params(i)), 1e-2f * std::sqrt(std::fabs(e.vcv(i, i))));
    if (h == 0.0f) continue;
    hi.params(i) += h;
    lo.params(i) -= h;
    slots.push_back(i);
    d.push_back((q(hi) - q(lo)) / (double(hi.params(i)) - double(lo.params(i))));
  }
  double var = 0.0;
  for (std::size_t a = 0; a < slots.size(); ++a)
    for (std::size_t b = 0; b < slots.size(); ++b) var += d[a] * d[b] * e.vcv(slots[a], slots[b]);
  return std::sqrt(std::max(var, 0.0));
}

// A P-T-V grid of a Murnaghan EoS with Berman expansion (K0 100, K' 4,
// a0 3e-5): 0-12 GPa by 2, 300-900 K by 200.
inline pelk_eos::EOS_TYPE murnaghan_table() {
  pelk_eos::EOS_TYPE e;
  pelk_eos::init_eos_type(e);
  e.imodel = -1;
  pelk_eos::set_eos_names(e);
  e.params(1) = 40.0f;
  e.table.np = 7;
  e.table.nt = 4;
  e.table.ptv.allocate(7, 4, 3);
  for (int i = 1; i <= 7; ++i) {
    for (int j = 1; j <= 4; ++j) {
      const double p = 2.0 * (i - 1), t = 300.0 + 200.0 * (j - 1);
      e.table.ptv(i, j, 1) = static_cast<float>(p);
      e.table.ptv(i, j, 2) = static_cast<float>(t);
      e.table.ptv(i, j, 3) = static_cast<float>((1 + 3e-5 * (t - 298)) * std::pow(1 + 4 * p / 100, -0.25));
    }
  }
  e.table.pmax = 12.0f;
  e.table.tmin = 300.0f;
  e.table.tmax = 900.0f;
  return e;
}

}  // namespace kalvor7_test::reference

#endif
