// The a and UVW/hkl tabs' work on the fitting program's own pages (headless
// kit): one Estimate of EoS1 (linear third-order Birch-Murnaghan with Berman)
// on 200 P-T points, read from the page as the Estimate box does, on the a
// tab and on the (1 1 1) spacing of a monoclinic cell; and the
// "a(obs-calc)" series of 1000 P-T points in five groups, which a redraw of
// the a graph recomputes.
#include <benchmark/benchmark.h>

#include <cmath>

#include "backend/headless/headless.h"
#include "fit_tab/fit_tab.h"
#include "resources/kalvor7_resources.h"
#include "kit.h"
#include "pelk_eos.h"
#include "fit_tab/vumo_dialog_a.h"
#include "data/vumo_dialog_data.h"
#include "fit_tab/vumo_dialog_uvw.h"
#include "state/vumo_parameters.h"
#include "shell/vumo_procedures.h"

namespace {

using namespace kalvor7;

pelk_eos::EOS_TYPE linear_bm3_berman() {
  pelk_eos::EOS_TYPE e;
  pelk_eos::init_eos_type(e, "linear", 0);
  e.imodel = 2;
  e.iorder = 3;
  pelk_eos::set_eos_names(e);
  e.itherm = 1;
  pelk_eos::init_eos_thermal(e);
  e.params(1) = 5.0f;
  e.params(2) = 300.0f;
  e.params(3) = 12.0f;
  e.params(10) = 1.0e-5f;
  e.params(11) = 2.0e-9f;
  pelk_eos::set_eos_use(e);
  pelk_eos::set_eos_implied_values(e);
  return e;
}

// The main window with n points of a(P, T) loaded, EoS1 of the a tab active
// and drawn on its page.
struct program {
  explicit program(int n) {
    kit::headless::use(user);
    kit::res::install(&resources());
    kit::WInitialise();
    initialize_main_variables();
    main_window();
    const pelk_eos::EOS_TYPE truth = linear_bm3_berman();
    pelk_eos::allocate_eos_data_list(n, dat);
    for (int i = 1; i <= n; ++i) {
      pelk_eos::EOS_DATA_TYPE& d = dat.eosd(i);
      d.iuse = 1;
      d.igrp(1) = 1 + (i - 1) % 5;
      d.p = 10.0f * static_cast<float>(i) / static_cast<float>(n);
      d.t = 300.0f + 50.0f * static_cast<float>(i % 10);
      d.cell(1) = pelk_eos::get_volume(d.p, d.t, truth) + 0.0005f * std::sin(static_cast<float>(i));
      d.sigcell(1) = 0.0005f;
      d.sigp = 0.05f;
    }
    for (int k : {4, 5, 6, 7, 10, 11}) dat.icol(k) = 1;
    datamode = DATAMODE_PTV;
    n_grp = 6;
    for (int g = 1; g <= 5; ++g) {
      m_grp(g) = std::to_string(g);
      grp_active(g) = 1;
      dat_grp(2, g) = 1;
    }
    m_grp(6) = "All";
    eos_grp(4) = -1;
    pelk_eos::EOS_TYPE start = truth;
    start.params(1) = 5.05f;
    start.params(2) = 250.0f;
    edat.eos(4) = start;
    iactive_eosa(1) = 1;
    neos_a = 1;
    wd_eosa(ids::PAGE_EOS_A1);
    mensaje = {};
    mensaje.win = ids::PAGE_EOS_A1;
  }
  ~program() { kit::WindowClose(); }
  kit::headless::user user;
};

void BM_ATabEstimate200Points(benchmark::State& state) {
  program p(200);
  for (auto _ : state) {
    const int status = calc_estimation_eos(*fit_tab_descriptor(2));
    benchmark::DoNotOptimize(status);
  }
  state.counters["M0"] = edat.eos(4).params(2);
}
BENCHMARK(BM_ATabEstimate200Points)->Unit(benchmark::kMillisecond);

// The same points as monoclinic cells (a as above, b and c in proportion,
// beta 105.6), EoS1 of the UVW/hkl tab on the plane (1 1 1).
void BM_DTabEstimate200Points(benchmark::State& state) {
  program p(200);
  for (int i = 1; i <= dat.n; ++i) {
    pelk_eos::EOS_DATA_TYPE& d = dat.eosd(i);
    const float a = d.cell(1);
    const float cell[6] = {a, 0.913f * a, 0.539f * a, 90.0f, 105.6f, 90.0f};
    for (int j = 1; j <= 6; ++j) d.cell(j) = cell[j - 1];
    for (int j = 1; j <= 3; ++j) d.sigcell(j) = 0.0005f;
  }
  for (int k = 12; k <= 21; ++k) dat.icol(k) = 1;
  cell_defined = true;
  vec_t_d.allocate(dat.n, 2, 3);
  neos_d = 1;
  for (int j = 1; j <= 3; ++j) uvw(j, 1) = 1;
  uvw_dir(1) = false;
  c_uvw(1) = "(1 1 1)";
  calc_vec_d();
  eos_grp(13) = -1;
  pelk_eos::EOS_TYPE start = linear_bm3_berman();
  start.params(1) = 2.9f;
  start.params(2) = 250.0f;
  edat.eos(13) = start;
  iactive_eosd(1) = 1;
  wd_eosd(ids::PAGE_EOS_D1);
  mensaje.win = ids::PAGE_EOS_D1;
  for (auto _ : state) {
    const int status = calc_estimation_eos(*fit_tab_descriptor(5));
    benchmark::DoNotOptimize(status);
  }
  state.counters["d0"] = edat.eos(13).params(1);
  state.counters["M0"] = edat.eos(13).params(2);
}
BENCHMARK(BM_DTabEstimate200Points)->Unit(benchmark::kMillisecond);

void BM_ATabResidualSeries1000Points(benchmark::State& state) {
  program p(1000);
  edat.eos(4) = linear_bm3_berman();
  i_plot = 2;
  c_axis_x = "Pressure";
  c_axis_y = "a(obs-calc)";
  for (auto _ : state) a_data_plot();
  int drawn = 0;
  for (int g = 1; g <= 5; ++g) drawn += npoints(2, g);
  state.counters["points"] = drawn;
}
BENCHMARK(BM_ATabResidualSeries1000Points)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
