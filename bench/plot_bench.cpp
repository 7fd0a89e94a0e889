// The fitting program's redraw of a Volume graph: 1000 P-T-V points in five
// groups with esds in P and V, three BM3 + Berman EoS as curves, through the
// Volume tab's series routine, the plot engine and the cairo renderer at the
// main window's pane size (1000 x 680); and the repaint of what was drawn,
// which is what an expose or a resize costs. The same graph with five
// isotherms; the normalised plot of all seven quantities and their fifteen
// curves on the same points; the graph exported to PNG (1600 px wide) and to
// SVG.
#include <benchmark/benchmark.h>

#include <cairo.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "backend/headless/headless.h"
#include "gfx/gfx.h"
#include "gfx/render.h"
#include "resources/kalvor7_resources.h"
#include "kit.h"
#include "plot/norm_plot.h"
#include "pelk_eos.h"
#include "plot/plot_export.h"
#include "state/vumo_parameters.h"
#include "plot/vumo_plot.h"
#include "plot/vumo_preferences.h"
#include "shell/vumo_procedures.h"

namespace {

using namespace kalvor7;

constexpr int PANE_W = 1000, PANE_H = 680, POINTS = 1000;

pelk_eos::EOS_TYPE bm3_berman(float k0) {
  pelk_eos::EOS_TYPE e;
  pelk_eos::init_eos_type(e, std::nullopt, 1);
  e.imodel = 2;
  e.iorder = 3;
  pelk_eos::set_eos_names(e);
  e.params(1) = 100.0f;
  e.params(2) = k0;
  e.params(3) = 4.0f;
  e.params(10) = 3.0e-5f;
  e.params(11) = 1.0e-8f;
  pelk_eos::set_eos_use(e);
  pelk_eos::set_eos_implied_values(e);
  return e;
}

struct program {
  explicit program(int points = POINTS) {
    user.pane_size(PANE_W, PANE_H);
    kit::headless::use(user);
    kit::res::install(&resources());
    kit::WInitialise();
    initialize_main_variables();
    main_window();
    preferences_default();
    init_main_graph();

    const float k0[3] = {160.0f, 150.0f, 170.0f};
    for (int j = 1; j <= 3; ++j) edat.eos(j) = bm3_berman(k0[j - 1]);
    iactive_eosv = {1, 1, 1};
    dat.n = points;
    dat.eosd.resize(points);
    for (int i = 1; i <= points; ++i) {
      pelk_eos::EOS_DATA_TYPE& d = dat.eosd(i);
      d.iuse = 1;
      d.igrp(1) = 1 + (i - 1) % 5;
      d.p = 0.01f * static_cast<float>(i);
      d.t = 300.0f + 0.5f * static_cast<float>(i % 400);
      d.v = pelk_eos::get_volume(d.p, d.t, edat.eos(1)) + 0.02f * std::sin(static_cast<float>(i));
      d.sigp = 0.05f;
      d.sigv = 0.03f;
    }
    datamode = DATAMODE_PTV;
    for (int g = 1; g <= 5; ++g) dat_grp(1, g) = 1;
    c_axis_x = "Pressure";
    c_axis_y = "Volume";
    i_plot = 1;
    plot_active(1) = true;
    plot_data_v = plot_eos_v = 1;
    surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, PANE_W, PANE_H);
  }
  ~program() {
    cairo_surface_destroy(surface);
    kit::WindowClose();
  }
  void render() {
    cairo_t* cr = cairo_create(surface);
    kit::gfx::render(kit::gfx::list_of(nwin(2)), cr, PANE_W, PANE_H);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
  }
  kit::headless::user user;
  cairo_surface_t* surface = nullptr;
};

void BM_VolumeGraphRedraw(benchmark::State& state) {
  program p;
  for (auto _ : state) plotting_graph();
  std::size_t markers = 0;
  for (const kit::gfx::item& it : kit::gfx::list_of(nwin(2)).items)
    if (it.kind == kit::gfx::item_kind::markers) markers += it.points.size();
  state.counters["markers"] = static_cast<double>(markers);
}
BENCHMARK(BM_VolumeGraphRedraw)->Unit(benchmark::kMillisecond);

void BM_VolumeGraphRedrawAndRender1000x680(benchmark::State& state) {
  program p;
  for (auto _ : state) {
    plotting_graph();
    p.render();
  }
}
BENCHMARK(BM_VolumeGraphRedrawAndRender1000x680)->Unit(benchmark::kMillisecond);

// The same graph of many more points: the time grows with the points, not
// faster; and the text of its display list, which the window tests have
// the pane publish.
void BM_VolumeGraphOfManyPointsRedrawAndRender1000x680(benchmark::State& state) {
  program p(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    plotting_graph();
    p.render();
  }
}
BENCHMARK(BM_VolumeGraphOfManyPointsRedrawAndRender1000x680)
    ->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_VolumeGraphOfManyPointsDump(benchmark::State& state) {
  program p(static_cast<int>(state.range(0)));
  plotting_graph();
  std::size_t bytes = 0;
  for (auto _ : state) bytes = kit::gfx::dump(kit::gfx::list_of(nwin(2))).size();
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_VolumeGraphOfManyPointsDump)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_VolumeGraphRepaint1000x680(benchmark::State& state) {
  program p;
  plotting_graph();
  for (auto _ : state) p.render();
}
BENCHMARK(BM_VolumeGraphRepaint1000x680)->Unit(benchmark::kMillisecond);

void BM_VolumeGraphWithFiveIsothermsAndRender1000x680(benchmark::State& state) {
  program p;
  for (int j = 1; j <= 5; ++j) {
    isopref(1).group_style(j).line_on = 1;
    isopref(1).group_style(j).line_pitch = 1;
    isoth_t(j, 1) = 300.0f + 100.0f * static_cast<float>(j);
    isoth_e(j, 1) = 1 + (j - 1) % 3;
  }
  for (auto _ : state) {
    plotting_graph();
    p.render();
  }
}
BENCHMARK(BM_VolumeGraphWithFiveIsothermsAndRender1000x680)->Unit(benchmark::kMillisecond);

// V, a, b, c and the three d slots of the same points, each with its
// groups, and the fifteen EoS curves of their tabs.
void BM_NormalisedRedrawAndRender1000x680(benchmark::State& state) {
  program p;
  for (int s = 4; s <= 15; ++s) {
    pelk_eos::EOS_TYPE e;
    pelk_eos::init_eos_type(e, "linear", 1);
    e.imodel = 2;
    e.iorder = 3;
    pelk_eos::set_eos_names(e);
    e.params(1) = 5.0f;
    e.params(2) = 480.0f;
    e.params(3) = 12.0f;
    pelk_eos::set_eos_use(e);
    pelk_eos::set_eos_implied_values(e);
    edat.eos(s) = e;
  }
  iactive_eosa = iactive_eosb = iactive_eosc = iactive_eosd = {1, 1, 1};
  cell_defined = true;
  vec_t_d.allocate(POINTS, 2, 3);
  uvw.fill(0);
  for (int k = 1; k <= 3; ++k) uvw(k, k) = 1;
  for (int i = 1; i <= POINTS; ++i) {
    pelk_eos::EOS_DATA_TYPE& d = dat.eosd(i);
    const float l = std::cbrt(d.v / 100.0f);
    for (int c = 1; c <= 3; ++c) {
      d.cell(c) = 5.0f * l;
      d.sigcell(c) = 0.001f;
      vec_t_d(i, 1, c) = 4.0f * l;
      vec_t_d(i, 2, c) = 0.001f;
    }
  }
  for (int g = 1; g <= 5; ++g) {
    v0g(1, g) = 100.0f;
    for (int q = 2; q <= 4; ++q) v0g(q, g) = 5.0f;
    for (int k = 1; k <= 3; ++k) d0_vec(k, g) = 4.0f;
  }
  i_axis_ex = 1;
  for (int q = 1; q <= 7; ++q) {
    norm_plot(q) = 1;
    for (int g = 1; g <= 5; ++g) norm_grp(q, g) = 1;
    for (int l = 1; l <= 3; ++l) norm_eos(q, l) = q <= 4 || l == q - 4 ? 1 : 0;
  }
  for (int k = 1; k <= 5; ++k) {
    for (int g = 1; g <= 5; ++g) genpref(k).group_style(g).marker_on = 1;
    for (int l = 1; l <= 3; ++l) genpref(k).eos_style(l).line_on = 1;
  }
  i_plot = 6;
  plot_active(6) = true;
  for (auto _ : state) {
    plotting_graph();
    p.render();
  }
}
BENCHMARK(BM_NormalisedRedrawAndRender1000x680)->Unit(benchmark::kMillisecond);

void export_to(benchmark::State& state, const char* name) {
  program p;
  plotting_graph();
  const std::string path = (std::filesystem::temp_directory_path() / name).string();
  for (auto _ : state) save_plot(path);
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
  std::filesystem::remove(path);
}
void BM_ExportPng1600(benchmark::State& state) { export_to(state, "kalvor7_plot_bench.png"); }
void BM_ExportSvg(benchmark::State& state) { export_to(state, "kalvor7_plot_bench.svg"); }
BENCHMARK(BM_ExportPng1600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportSvg)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
