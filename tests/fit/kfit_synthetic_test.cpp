// The refinement of a BM3 + Berman + dK/dT EoS against 1000 synthetic P-V-T
// points, checked against a Gauss-Newton fit in double precision written
// here on the closed-form pressure, with the same objective: weights
// 1/sigma(P)^2, or effective variances from all three sigmas recomputed at
// every iteration from the current parameters by the same forward
// differences. And the log buffer the fit leaves, byte for byte.
#include <gtest/gtest.h>

#include <array>
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "eos_kfit.h"
#include "kfit_synthetic.h"
#include "fit_tab/log_window.h"
#include "pelk_eos.h"
#include "thread_count_scope.h"
#include "state/vumo_parameters.h"

namespace {

namespace syn = kalvor7_test::synthetic;
using kalvor7::kfit_outcome;
using syn::parameters;

constexpr int np = static_cast<int>(syn::slots.size());
using matrix = std::array<std::array<double, np>, np>;

// Gauss-Jordan with partial pivoting, for the reference's 6 x 6 system.
matrix inverse(matrix a) {
  matrix c{};
  for (int i = 0; i < np; ++i) c[i][i] = 1.0;
  for (int k = 0; k < np; ++k) {
    int piv = k;
    for (int i = k + 1; i < np; ++i)
      if (std::fabs(a[i][k]) > std::fabs(a[piv][k])) piv = i;
    std::swap(a[k], a[piv]);
    std::swap(c[k], c[piv]);
    const double d = a[k][k];
    for (int j = 0; j < np; ++j) {
      a[k][j] /= d;
      c[k][j] /= d;
    }
    for (int i = 0; i < np; ++i) {
      if (i == k) continue;
      const double m = a[i][k];
      for (int j = 0; j < np; ++j) {
        a[i][j] -= m * a[k][j];
        c[i][j] -= m * c[k][j];
      }
    }
  }
  return c;
}

struct reference_fit {
  parameters value{}, esd{};
  double wchi2 = 0.0;
  int iterations = 0;
};

// Weighted Gauss-Newton on P_obs - P(V_obs, T_obs), with derivatives by
// complex steps (exact to rounding, where differences of the strain near V0
// lose half the digits), until no shift exceeds 1e-12 of its esd. The
// parameters are solved for in units of their magnitudes (alpha1 is 1e-8,
// K0 160), which keeps the normal matrix well scaled.
constexpr parameters unit{10.0, 100.0, 1.0, 0.01, 1.0e-5, 1.0e-8};

reference_fit gauss_newton(const syn::data_set& d, bool effective_variance) {
  const int n = syn::n_points;
  parameters q = syn::start;
  reference_fit out;
  std::vector<double> w(n);
  for (int iter = 1; iter <= 100; ++iter) {
    out.iterations = iter;
    matrix m{};
    std::array<double, np> e{};
    double chi = 0.0;
    for (int i = 1; i <= n; ++i) {
      const double p = d.table(i, kalvor7::KFIT_P), t = d.table(i, kalvor7::KFIT_T),
                   v = d.table(i, kalvor7::KFIT_X);
      const double pc = syn::pressure(q, v, t);
      const double sp = d.table(i, kalvor7::KFIT_SIGP);
      double s = sp * sp;
      if (effective_variance) {
        // The sigma steps as the float table holds them: V + sigma(V) is a
        // float, and 0.002 is not a whole number of float steps of V near 11
        // (7e-5 short), which moves wChi2 by 1e-4.
        const double v_up = static_cast<float>(d.table(i, kalvor7::KFIT_X) + d.table(i, kalvor7::KFIT_SIGX));
        const double t_up = static_cast<float>(d.table(i, kalvor7::KFIT_T) + d.table(i, kalvor7::KFIT_SIGT));
        const double dv = syn::pressure(q, v_up, t) - pc;
        const double dt = syn::pressure(q, v, t_up) - pc;
        s += dv * dv + dt * dt;
      }
      w[i - 1] = 1.0 / s;
      std::array<double, np> jac{};
      for (int k = 0; k < np; ++k) {
        std::array<std::complex<double>, np> z;
        for (int l = 0; l < np; ++l) z[l] = q[l];
        z[k] += std::complex<double>(0.0, 1.0e-20);
        jac[k] = syn::pressure_of(z, v, t).imag() / 1.0e-20 * unit[k];
      }
      const double r = p - pc;
      chi += w[i - 1] * r * r;
      for (int k = 0; k < np; ++k) {
        e[k] += jac[k] * w[i - 1] * r;
        for (int l = 0; l < np; ++l) m[k][l] += jac[k] * w[i - 1] * jac[l];
      }
    }
    const matrix c = inverse(m);
    out.wchi2 = chi / (n - np);
    const double f = out.wchi2 > 1.0 ? out.wchi2 : 1.0;
    double change = 0.0;
    for (int k = 0; k < np; ++k) {
      double g = 0.0;
      for (int l = 0; l < np; ++l) g += c[k][l] * e[l];
      out.value[k] = q[k];
      out.esd[k] = std::sqrt(c[k][k] * f) * unit[k];
      change = std::max(change, std::fabs(g) / std::sqrt(c[k][k]));
      q[k] += g * unit[k];
    }
    if (change < 1e-12) break;
  }
  return out;
}

// Fits the data with the engine, counting the cycles in the log buffer.
struct engine_fit {
  pelk_eos::EOS_TYPE eos;
  kfit_outcome outcome;
  std::string text;
  int cycles = 0;
};

engine_fit fit(syn::data_set& d, int wp, int wt, int wv) {
  engine_fit r{syn::start_eos(wp, wt, wv), kfit_outcome::refused, "", 0};
  kalvor7::connect_fit_report();
  kalvor7::iwlog = -1;
  kalvor7::nlogline = 0;
  pelk_eos::init_err_eos();
  r.outcome = kalvor7::least_squares_kfit(d.table, d.kind, d.weights, syn::n_points, r.eos, 1, 0.0f, 0.0f, false);
  EXPECT_TRUE(pelk_eos::err_eos);
  r.text = pelk_eos::err_eos_mess;
  pelk_eos::init_err_eos();
  for (int i = 1; i <= kalvor7::nlogline; ++i)
    if (kalvor7::wloglines(i).str().rfind(" RESULTS FROM CYCLE", 0) == 0) ++r.cycles;
  return r;
}

class SyntheticFit : public ::testing::TestWithParam<bool> {};

TEST_P(SyntheticFit, MatchesGaussNewtonInDouble) {
  const bool all_sigmas = GetParam();
  syn::data_set d = syn::make_data();
  const engine_fit e = all_sigmas ? fit(d, 1, 1, 1) : fit(d, 1, 0, 0);
  const reference_fit g = gauss_newton(d, all_sigmas);
  ASSERT_LT(g.iterations, 100);

  EXPECT_EQ(e.outcome, kfit_outcome::converged_shift_esd);
  EXPECT_EQ(e.text, "Least Squares converged, indicated by small shift/esd");
  EXPECT_LE(e.cycles, 6);
  EXPECT_GE(e.cycles, 2);
  EXPECT_EQ(e.eos.imodel, 2);
  for (int k = 0; k < np; ++k) {
    const int j = syn::slots[static_cast<std::size_t>(k)];
    SCOPED_TRACE("slot " + std::to_string(j));
    EXPECT_LT(std::fabs(e.eos.params(j) - syn::truth[k]), 3.0 * e.eos.esd(j));
    EXPECT_NEAR(e.eos.params(j), g.value[k], 1e-4 * std::fabs(g.value[k]));
    EXPECT_NEAR(e.eos.esd(j), g.esd[k], 1e-4 * g.esd[k]);
  }
  EXPECT_NEAR(e.eos.wchi2, g.wchi2, 1e-4 * g.wchi2);
  // One sigma of noise on each of P, V and T: with sigma(P) alone the
  // misfit is about three times the expected, with all three about one.
  EXPECT_GT(e.eos.wchi2, all_sigmas ? 0.8 : 2.0);
  EXPECT_LT(e.eos.wchi2, all_sigmas ? 1.2 : 5.0);
  // The weights handed back are those of the last cycle.
  const double w1 = 1.0 / (syn::sig_p * syn::sig_p);
  if (!all_sigmas) EXPECT_FLOAT_EQ(d.weights[0], static_cast<float>(w1));
  else EXPECT_LT(d.weights[0], w1);
}

INSTANTIATE_TEST_SUITE_P(Weights, SyntheticFit, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) {
                           return i.param ? "EffectiveVariance" : "SigmaPOnly";
                         });

std::string read_file(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The log buffer after the sigma(P) fit: every cycle's report with refined,
// implied and fixed parameters, the print factors 1e5 and 1e8 of the
// expansion coefficients and the reference temperature. Each buffer line is
// written followed by a line feed. Run with KALVOR7_WRITE_GOLDEN set to
// write the file anew.
TEST(SyntheticFitLog, LogBufferIsTheGoldenFile) {
  syn::data_set d = syn::make_data();
  fit(d, 1, 0, 0);
  std::string log;
  for (int i = 1; i <= kalvor7::nlogline; ++i) log += kalvor7::wloglines(i).str() + "\n";
  const std::filesystem::path golden = std::filesystem::path(KALVOR7_TEST_DATA) / "kfit" / "synthetic_fit.log";
  if (std::getenv("KALVOR7_WRITE_GOLDEN")) {
    std::ofstream(golden, std::ios::binary) << log;
  }
  EXPECT_EQ(log, read_file(golden));
  kalvor7::nlogline = 0;
}

// The rows of each cycle are shared out over the worker pool: on 1, 2 and 8
// threads the fit ends the same, bit for bit: the record (parameters, esds,
// vcv, wChi2, largest misfit), the weights handed back, the outcome and the
// report of every cycle.
TEST(SyntheticFitThreads, TheSameFitOnAnyNumberOfThreads) {
  struct result {
    engine_fit fit;
    std::vector<float> weights;
    std::string log;
  };
  for (const bool all_sigmas : {false, true}) {
    SCOPED_TRACE(all_sigmas ? "effective variance" : "sigma(P) only");
    std::vector<result> runs;
    for (const int threads : {1, 2, 8}) {
      const kalvor7_test::thread_count_scope scope(threads);
      syn::data_set d = syn::make_data();
      result r{all_sigmas ? fit(d, 1, 1, 1) : fit(d, 1, 0, 0), d.weights, ""};
      for (int i = 1; i <= kalvor7::nlogline; ++i) r.log += kalvor7::wloglines(i).str() + "\n";
      kalvor7::nlogline = 0;
      runs.push_back(std::move(r));
    }
    const result& one = runs.front();
    EXPECT_EQ(one.fit.outcome, kfit_outcome::converged_shift_esd);
    for (std::size_t k = 1; k < runs.size(); ++k) {
      SCOPED_TRACE(k == 1 ? "2 threads" : "8 threads");
      const result& r = runs[k];
      EXPECT_EQ(r.fit.outcome, one.fit.outcome);
      EXPECT_EQ(r.fit.text, one.fit.text);
      EXPECT_TRUE(r.fit.eos == one.fit.eos);
      EXPECT_TRUE(r.fit.eos.vcv == one.fit.eos.vcv);
      EXPECT_EQ(r.fit.eos.wchi2, one.fit.eos.wchi2);
      EXPECT_TRUE(r.weights == one.weights);
      EXPECT_EQ(r.log, one.log);
    }
  }
}

}  // namespace
