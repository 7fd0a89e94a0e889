// One Volume-tab estimation by simulated annealing on 500 points, as the tab
// sets it up: the compression part as a third-order Murnaghan, V0 between
// 0.75 x the smallest and 1.25 x the largest volume, K0 in 0-1000 from 50,
// K' in 0-100 from 1, the thermal variables in their boxes, C 2, VM 1,
// seeds 1245 and 3021. Each iteration is one whole estimation; the counter
// us_per_eval is the time per cost evaluation. The last benchmark runs the
// annealer on a trivial cost, so its own work per evaluation shows.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <span>

#include "eos_anneal.h"

namespace {

using namespace kalvor7;
using pelk_eos::EOS_TYPE;

constexpr int n_points = 500;

// The data set the costs are handed, all of it in group 1.
pelk_eos::EOS_DATA_LIST_TYPE dat;

// The record the data are made from; V0 11.25 cm3/mol, K0 160 GPa, K' 4.5.
EOS_TYPE truth(int itherm) {
  EOS_TYPE e;
  pelk_eos::init_eos_type(e, std::nullopt, itherm);
  e.imodel = 2;
  e.iorder = 3;
  pelk_eos::set_eos_names(e);
  e.pscale_name = "GPa";
  e.vscale_name = "cm3/mol";
  e.params(1) = 11.25f;
  e.params(2) = 160.0f;
  e.params(3) = 4.5f;
  if (itherm == 1) {
    e.params(10) = 3.0e-5f;
    e.params(11) = 1.0e-8f;
  } else if (itherm == 7) {
    e.params(11) = 800.0f;
    e.params(13) = 7.0f;
    e.params(18) = 1.4f;
    e.params(19) = 1.0f;
  }
  pelk_eos::set_eos_use(e);
  pelk_eos::set_eos_implied_values(e);
  return e;
}

// 500 points over 0-20 GPa, at 298 K (P-V) or over 300-1200 K (P-T-V).
void make_data(const EOS_TYPE& e, bool ptv) {
  pelk_eos::allocate_eos_data_list(n_points, dat);
  for (int i = 1; i <= n_points; ++i) {
    pelk_eos::EOS_DATA_TYPE& d = dat.eosd(i);
    d.iuse = 1;
    d.igrp(1) = 1;
    d.p = 20.0f * static_cast<float>((i * 37) % n_points) / n_points;
    d.t = ptv ? 300.0f + 900.0f * static_cast<float>((i * 53) % n_points) / n_points : 298.0f;
    d.v = pelk_eos::get_volume(d.p, d.t, e);
  }
}

struct estimate {
  EOS_TYPE w;
  int n = 0;
  sa_vector X{}, LB{}, UB{};
};

// The vectors of the Volume tab's estimation of a slot holding e.
estimate volume_estimate(const EOS_TYPE& e) {
  estimate s;
  s.w = e;
  s.w.imodel = 1;
  s.w.iorder = 3;
  float vmin = dat.eosd(1).v, vmax = vmin;
  for (const auto& d : dat.eosd) {
    vmin = std::min(vmin, d.v);
    vmax = std::max(vmax, d.v);
  }
  const sa_layout lay = sa_vector_layout(s.w);
  s.n = lay.n;
  for (int i = 1; i <= lay.n; ++i) {
    float lo = 0.0f, hi = 0.0f, x = 0.0f;
    switch (lay.slot(i)) {
      case 1: lo = 0.75f * vmin, hi = 1.25f * vmax, x = vmax; break;
      case 2: lo = 0.0f, hi = 1000.0f, x = 50.0f; break;
      case 3: lo = 0.0f, hi = 100.0f, x = 1.0f; break;
      case 10: lo = 0.0f, hi = 5.0e-5f, x = 0.0f; break;
      case 11:
        if (s.w.itherm == 1) lo = 0.0f, hi = 5.0e-5f, x = 0.0f;
        else lo = 0.0f, hi = 1000.0f, x = 300.0f;
        break;
      case 18: lo = 0.0f, hi = 10.0f, x = 1.0f; break;
      default: break;
    }
    s.LB(i) = lo;
    s.UB(i) = hi;
    s.X(i) = x;
  }
  if (s.w.itherm == 7) {
    s.w.params(14) = 1.0f;
    s.w.params(13) = std::max(1.0f, s.w.params(13));
  }
  pelk_eos::set_eos_use(s.w);
  pelk_eos::set_eos_implied_values(s.w);
  return s;
}

void run_estimation(benchmark::State& state, sa_cost_function& cost, const estimate& s) {
  SA_COND_TYPE sa_cond;
  sa_default_conditions(sa_cond);
  if (s.w.itherm > 0) sa_therm_conditions(sa_cond);
  sa_cost_rows rows;
  rows.points = std::span<const pelk_eos::EOS_DATA_TYPE>(dat.eosd.v);
  rows.page = 1;
  rows.group = -1;
  const sa_cost_rows_scope in_use(rows);
  sa_vector C, VM, XOPT;
  int evaluations = 0, status = 0;
  for (auto _ : state) {
    sa_vector X = s.X;
    C.fill(2.0f);
    VM.fill(1.0f);
    float temperature = sa_cond.T_ini, fopt = 0.0f;
    int accepted = 0, out = 0;
    sa(cost, s.n, X, s.w, false, sa_cond.T_red, sa_cond.Eps, sa_cond.Cycles, sa_cond.ThermCyc, 4, sa_cond.MaxEval,
       s.LB, s.UB, C, 1245, 3021, temperature, VM, XOPT, fopt, accepted, evaluations, out, status);
    benchmark::DoNotOptimize(fopt);
  }
  state.counters["evaluations"] = evaluations;
  state.counters["status"] = status;
  state.counters["us_per_eval"] = benchmark::Counter(
      static_cast<double>(evaluations) * 1.0e-6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_VolumeEstimate_PV_Murnaghan(benchmark::State& state) {
  const EOS_TYPE e = truth(0);
  make_data(e, false);
  run_estimation(state, cost_volume, volume_estimate(e));
}
BENCHMARK(BM_VolumeEstimate_PV_Murnaghan)->Unit(benchmark::kMillisecond);

void BM_VolumeEstimate_PTV_Berman(benchmark::State& state) {
  const EOS_TYPE e = truth(1);
  make_data(e, true);
  run_estimation(state, cost_volume, volume_estimate(e));
}
BENCHMARK(BM_VolumeEstimate_PTV_Berman)->Unit(benchmark::kMillisecond);

void BM_VolumeEstimate_PTV_MieGruneisenDebye(benchmark::State& state) {
  const EOS_TYPE e = truth(7);
  make_data(e, true);
  run_estimation(state, cost_volume, volume_estimate(e));
}
BENCHMARK(BM_VolumeEstimate_PTV_MieGruneisenDebye)->Unit(benchmark::kMillisecond)->Iterations(1);

// The annealer alone: a bowl in three variables, 2000 evaluations.
void bowl(int n, const sa_vector& x, const EOS_TYPE&, float& f) {
  f = 0.0f;
  for (int i = 1; i <= n; ++i) f += (x(i) - 0.3f) * (x(i) - 0.3f);
}

void BM_AnnealerOwnWork(benchmark::State& state) {
  estimate s;
  s.n = 3;
  s.LB.fill(-10.0f);
  s.UB.fill(10.0f);
  s.X.fill(1.0f);
  run_estimation(state, bowl, s);
}
BENCHMARK(BM_AnnealerOwnWork)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
