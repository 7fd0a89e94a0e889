// The plot engine in the fitting program's main window on the headless kit:
// a 1000 x 680 graphics pane set up as at start-up, default preferences,
// three third-order Birch-Murnaghan EoS in the Volume slots and helpers that
// fill the plot series as a tab's series routine leaves them.
#ifndef KALVOR7_TESTS_FITTING_PLOT_FIXTURE_H
#define KALVOR7_TESTS_FITTING_PLOT_FIXTURE_H

#include <cmath>
#include <string>
#include <vector>

#include "fitting/fit_fixture.h"
#include "resources/kalvor7_resources.h"
#include "state/procedure_tables.h"
#include "state/vumo_parameters.h"
#include "plot/vumo_plot.h"
#include "plot/vumo_preferences.h"
#include "shell/vumo_procedures.h"

namespace plot_test {

namespace gfx = kit::gfx;
using gfx::item_kind;

inline constexpr int PANE_W = 1000, PANE_H = 680;

// One data group's points as the series hold them.
struct group_series {
  std::vector<float> x, y, sx, sy;
};

// Third-order Birch-Murnaghan in double: P(V) and V(P) by bisection.
inline double bm3_pressure(double v, double v0, double k0, double kp) {
  const double f = (std::pow(v0 / v, 2.0 / 3.0) - 1.0) / 2.0;
  return 3.0 * k0 * f * std::pow(1.0 + 2.0 * f, 2.5) * (1.0 + 1.5 * (kp - 4.0) * f);
}
inline double bm3_volume(double p, double v0, double k0, double kp) {
  double lo = 0.3 * v0, hi = 1.5 * v0;
  for (int i = 0; i < 200; ++i) {
    const double mid = 0.5 * (lo + hi);
    (bm3_pressure(mid, v0, k0, kp) > p ? lo : hi) = mid;
  }
  return 0.5 * (lo + hi);
}

// A third-order Birch-Murnaghan volume EoS (V0, K0, K'), no thermal model;
// `linear`: a length EoS (L0, M0, M').
inline pelk_eos::EOS_TYPE bm3_eos(float v0, float k0, float kp, bool linear = false) {
  pelk_eos::EOS_TYPE e;
  if (linear) pelk_eos::init_eos_type(e, "linear", 0);
  else pelk_eos::init_eos_type(e);
  e.imodel = 2;
  e.iorder = 3;
  pelk_eos::set_eos_names(e);
  e.params(1) = v0;
  e.params(2) = k0;
  e.params(3) = kp;
  pelk_eos::set_eos_use(e);
  pelk_eos::set_eos_implied_values(e);
  return e;
}

class PlotTest : public fit_test::FitTest {
 protected:
  void SetUp() override {
    FitTest::SetUp();
    user.pane_size(PANE_W, PANE_H);
    kit::res::install(&kalvor7::resources());
    kit::WInitialise();
    clear_plot_state();
    kalvor7::initialize_main_variables();
    kalvor7::main_window();
    kalvor7::preferences_default();
    kalvor7::init_main_graph();
    pane = kalvor7::nwin(2);
  }
  void TearDown() override {
    clear_plot_state();
    kalvor7::restore_builtin_procedures();
    FitTest::TearDown();
  }

  static void clear_plot_state() {
    using namespace kalvor7;
    genpref = {};
    keypref = {};
    iactive_key.fill(0);
    plot_active.fill(false);
    histog = ffplotp0 = false;
    xx = yy = sx = sy = {};
    npe.fill(0);
    xe.fill(0.0f);
    ye.fill(0.0f);
    dat = {};
    c_axis_x.clear();
    c_axis_y.clear();
  }

  // Three BM3 EoS in the Volume slots, all active, P against V.
  static void three_eos() {
    using namespace kalvor7;
    edat.eos(1) = bm3_eos(100.0f, 160.0f, 4.0f);
    edat.eos(2) = bm3_eos(100.0f, 140.0f, 4.5f);
    edat.eos(3) = bm3_eos(100.0f, 180.0f, 3.5f);
    iactive_eosv = {1, 1, 1};
    c_axis_x = "Pressure";
    c_axis_y = "Volume";
  }

  // Groups 1-3 with 7, 5 and 1 used points on the first EoS, some esds 0.
  void three_groups() {
    using namespace kalvor7;
    for (int g = 1; g <= 3; ++g) dat_grp(1, g) = 1;
    const int counts[3] = {7, 5, 1};
    groups.clear();
    for (int g = 1; g <= 3; ++g) {
      group_series s;
      for (int i = 0; i < counts[g - 1]; ++i) {
        const float p = 0.5f * static_cast<float>(g) + 1.5f * static_cast<float>(i);
        s.x.push_back(p);
        s.y.push_back(static_cast<float>(bm3_volume(p, 100.0, 160.0, 4.0)) + 0.02f * static_cast<float>(g));
        s.sx.push_back(i == 0 ? 0.0f : 0.05f * static_cast<float>(g));
        s.sy.push_back(g == 3 ? 0.0f : 0.04f);
      }
      groups.push_back({g, s});
    }
    series_routine(1, groups);
    legends_routine(1, "Pressure", "Volume (\xc3\x85\xc2\xb3)");
  }

  std::vector<std::pair<int, group_series>> groups;

  // The series of kind k hold these groups (group g in column g), N rows.
  static void put_series(int k, const std::vector<std::pair<int, group_series>>& groups, int rows = 0) {
    using namespace kalvor7;
    int n = rows;
    for (const auto& [g, s] : groups) n = std::max(n, static_cast<int>(s.x.size()));
    xx = yy = sx = sy = alloc_reals2(n, N_GROUPS);
    for (int g = 1; g <= N_GROUPS; ++g) npoints(k, g) = 0;
    for (const auto& [g, s] : groups) {
      for (std::size_t i = 0; i < s.x.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        xx(r, g) = s.x[i];
        yy(r, g) = s.y[i];
        sx(r, g) = i < s.sx.size() ? s.sx[i] : 0.0f;
        sy(r, g) = i < s.sy.size() ? s.sy[i] : 0.0f;
      }
      npoints(k, g) = static_cast<int>(s.x.size());
    }
  }

  // A series routine for kind k that fills the series with these groups,
  // as a tab's would at every draw.
  void series_routine(int k, std::vector<std::pair<int, group_series>> groups) {
    kalvor7::plot_kind(k).series = [k, groups] { put_series(k, groups); };
  }
  void legends_routine(int k, std::string x, std::string y) {
    kalvor7::plot_kind(k).legends = [x, y] {
      kalvor7::g_label_x = x;
      kalvor7::g_label_y = y;
    };
  }

  // The Volume kind on show with data and curves switched on.
  static void show_volume(bool data = true, bool curves = true) {
    using namespace kalvor7;
    i_plot = 1;
    plot_active(1) = true;
    plot_data_v = data ? 1 : 0;
    plot_eos_v = curves ? 1 : 0;
  }

  const gfx::display_list& list() const { return kit::headless::graphics(pane); }
  std::vector<const gfx::item*> items(item_kind k) const { return kit::headless::graphics_items(pane, k); }
  std::vector<const gfx::item*> texts_with(const std::string& value) const {
    std::vector<const gfx::item*> out;
    for (const gfx::item* t : items(item_kind::text))
      if (t->text.value == value) out.push_back(t);
    return out;
  }

  // Graphics units of the drawing area (0.05-0.95 of the pane) as window
  // space, and fractions of the plot area (0.2-1.0, 0.15-0.85 of it).
  static double window_x(double gx) { return 0.05 + 0.9 * gx; }
  static double window_y(double gy) { return 0.05 + 0.9 * gy; }
  static double plot_x(double fx) { return window_x(0.2 + 0.8 * fx); }
  static double plot_y(double fy) { return window_y(0.15 + 0.7 * fy); }

  int pane = 0;
};

// Every coordinate of a list finite (the kit's promise, checked).
inline bool all_finite(const gfx::display_list& l) {
  for (const gfx::item& it : l.items) {
    for (const gfx::point& p : it.points)
      if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    if (!std::isfinite(it.bounds.x1) || !std::isfinite(it.bounds.y2)) return false;
  }
  return true;
}

}  // namespace plot_test

#endif
