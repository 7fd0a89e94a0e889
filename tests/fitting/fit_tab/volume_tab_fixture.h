// The Volume tab's EoS pages as the main loop drives them: the program's
// dialogs in a headless kit, a data set put into dat as a load leaves it,
// and the user's clicks, choices and typing followed by the field handler
// the loop calls for the page.
#ifndef KALVOR7_TESTS_FITTING_VOLUME_TAB_FIXTURE_H
#define KALVOR7_TESTS_FITTING_VOLUME_TAB_FIXTURE_H

#include <cmath>
#include <string>
#include <vector>

#include "eos_kfit.h"
#include "fit_tab/fit_tab.h"
#include "fit/kfit_fixtures.h"
#include "pelk_eos.h"
#include "state/procedure_tables.h"
#include "fitting/resources/resources_fixture.h"
#include "fitting/shell/main_loop_fixture.h"
#include "fit_tab/vumo_dialog_volume.h"
#include "state/vumo_parameters.h"

namespace volume_test {

using pelk_eos::EOS_TYPE;
namespace ids = kalvor7::ids;

inline constexpr int PAGE1 = ids::PAGE_EOS_V1;
inline const ids::eos_page_ids& F = ids::FIT_EOS[0];

// Third-order Birch-Murnaghan and third-order Murnaghan in double.
inline double bm3_pressure(double v, double v0, double k0, double kp) {
  const double f = (std::pow(v0 / v, 2.0 / 3.0) - 1.0) / 2.0;
  return 3.0 * k0 * f * std::pow(1.0 + 2.0 * f, 2.5) * (1.0 + 1.5 * (kp - 4.0) * f);
}
inline double bm3_volume(double p, double v0, double k0, double kp) {
  double lo = 0.5 * v0, hi = 1.5 * v0;  // P falls with V: bisect
  for (int i = 0; i < 200; ++i) {
    const double mid = 0.5 * (lo + hi);
    (bm3_pressure(mid, v0, k0, kp) > p ? lo : hi) = mid;
  }
  return 0.5 * (lo + hi);
}
inline double murnaghan_volume(double p, double v0, double k0, double kp) {
  return v0 * std::pow(1.0 + kp * p / k0, -1.0 / kp);
}

struct point {
  float p, t, v, sigp;
  int group = 1;
};

// 11 points of V0 100, K0 160, K' 4 at P 0-10 GPa, 298 K, the pressures off
// by -0.05, +0.05, -0.05 ... and sigma(P) 0.1.
inline std::vector<point> bm3_points() {
  std::vector<point> pts;
  for (int i = 0; i <= 10; ++i) {
    const double p = i;
    const float noise = i % 2 == 0 ? -0.05f : 0.05f;
    pts.push_back({static_cast<float>(p) + noise, 298.0f, static_cast<float>(bm3_volume(p, 100.0, 160.0, 4.0)), 0.1f});
  }
  return pts;
}

// P-T-V points: a volume at T of V0 (1 + 3e-5 (T - 298) + 1e-8 (T - 298)^2)
// with K0 160 - 0.02 (T - 298) and K' 4, at 0, 2, 4 GPa and 300-800 K.
inline std::vector<point> berman_points() {
  std::vector<point> pts;
  for (int ip = 0; ip <= 2; ++ip)
    for (int it = 0; it <= 5; ++it) {
      const double p = 2.0 * ip, t = 300.0 + 100.0 * it, dt = t - 298.0;
      const double v0t = 100.0 * (1.0 + 3e-5 * dt + 1e-8 * dt * dt);
      pts.push_back({static_cast<float>(p), static_cast<float>(t),
                     static_cast<float>(bm3_volume(p, v0t, 160.0 - 0.02 * dt, 4.0)), 0.1f});
    }
  return pts;
}

// Model imodel of order iorder with thermal and cross-term models, every
// parameter at its model's defaults but V0.
inline EOS_TYPE make_eos(int imodel, int iorder, int itherm = 0, int icross = 0, float v0 = 0.0f) {
  EOS_TYPE e = kalvor7_test::fit_record(imodel, itherm, icross);
  e.iorder = iorder;
  e.params(1) = v0;
  pelk_eos::set_eos_use(e);
  pelk_eos::set_eos_implied_values(e);
  return e;
}

inline void set_groups(const std::vector<int>& groups) {
  kalvor7::m_grp.fill("");
  kalvor7::n_grp = static_cast<int>(groups.size());
  for (int k = 1; k <= kalvor7::n_grp; ++k) kalvor7::m_grp(k) = std::to_string(groups[static_cast<std::size_t>(k - 1)]);
  if (kalvor7::n_grp > 1) kalvor7::m_grp(++kalvor7::n_grp) = "All";
}

// The data set as a load leaves it: the points and their groups, with the
// group menu's entries ("All" last when there are two or more).
inline void load(const std::vector<point>& pts) {
  pelk_eos::allocate_eos_data_list(static_cast<int>(pts.size()), kalvor7::dat);
  std::vector<int> groups;
  for (std::size_t k = 0; k < pts.size(); ++k) {
    pelk_eos::EOS_DATA_TYPE& d = kalvor7::dat.eosd(static_cast<int>(k) + 1);
    d.p = pts[k].p;
    d.t = pts[k].t;
    d.v = pts[k].v;
    d.sigp = pts[k].sigp;
    d.iuse = 1;
    d.igrp(1) = pts[k].group;
    bool seen = false;
    for (int g : groups) seen = seen || g == pts[k].group;
    if (!seen) groups.push_back(pts[k].group);
  }
  set_groups(groups);
}
// The P-T-V points, read as P-T-V data.
inline void load_ptv() {
  load(berman_points());
  kalvor7::datamode = kalvor7::DATAMODE_PTV;
}


// The refinement of e over every used point of dat, as a fit's table would
// hold them, run here; the log buffer is left as it was.
inline EOS_TYPE refined(EOS_TYPE e) {
  int n = 0;
  const int all = kalvor7::dat.n;
  kalvor7::kfit_table table(all, kalvor7::KFIT_COLUMNS);
  std::vector<int> kind(static_cast<std::size_t>(all), 0), datum(static_cast<std::size_t>(all));
  std::vector<float> weights(static_cast<std::size_t>(all), 0.0f);
  for (int i = 1; i <= all; ++i) {
    const auto& d = kalvor7::dat.eosd(i);
    if (d.iuse == 0) continue;
    ++n;
    table(n, kalvor7::KFIT_P) = d.p;
    table(n, kalvor7::KFIT_T) = d.t;
    table(n, kalvor7::KFIT_X) = d.v;
    table(n, kalvor7::KFIT_SIGP) = d.sigp;
    datum[static_cast<std::size_t>(n - 1)] = i;
  }
  pelk_eos::set_eos_use(e);
  const int lines = kalvor7::nlogline;
  (void)kalvor7::least_squares_kfit(table, kind, weights, n, e, 1, 0.0f, 0.0f, false, datum);
  kalvor7::nlogline = lines;
  pelk_eos::init_err_eos();
  return e;
}

// A row as drawn: R refinable (blue, box open), F fixed (red, box
// read-only), - neither (default colour, value and box read-only), D a value
// without data to refine it (editable, default colour, box read-only).
inline std::string row_code(const kit::core::field_state& grid, int row) {
  const kit::core::grid_cell& v = grid.grid.at(1, row);
  const kit::core::grid_cell& box = grid.grid.at(2, row);
  if (v.foreground == 16711680 && v.state == 1 && box.state == 1) return "R";
  if (v.foreground == 255 && v.state == 1 && box.state == 2 && box.tick == 0) return "F";
  if (v.foreground == -1 && v.state == 2 && box.state == 2 && box.tick == 0) return "-";
  if (v.foreground == -1 && v.state == 1 && box.state == 2) return "D";
  return "?";
}
class VolumeTab : public fit_test::FitResources {
 protected:
  void SetUp() override {
    FitResources::SetUp();
    kalvor7::initialize_main_variables();
    kalvor7::restore_builtin_procedures();
    set_groups({});
    kalvor7::datamode = kalvor7::DATAMODE_PV;
    kalvor7::nlogline = 0;
    kalvor7::wloglines.fill("");
    pelk_eos::init_err_eos();
    show_page(PAGE1);
  }
  void TearDown() override {
    pelk_eos::allocate_eos_data_list(0, kalvor7::dat);
    set_groups({});
    kalvor7::iwlog = -1;
    kalvor7::nlogline = 0;
    kalvor7::restore_builtin_procedures();
    FitResources::TearDown();
  }

  // The Volume tab shown with EoS page `page` in front.
  static void show_page(int page) {
    kit::WDialogSelect(ids::DLG_MAIN_PANEL);
    kit::WDialogSetTab(ids::TAB_MAIN, ids::PAGE_VOLUME);
    kit::WDialogSelect(ids::PAGE_VOLUME);
    kit::WDialogSetTab(ids::TAB_INNER_V, page);
  }
  // Slot n holds e, active or not, and its page is drawn.
  static void put_slot(int n, const EOS_TYPE& e, bool active = true) {
    kalvor7::edat.eos(n) = e;
    kalvor7::iactive_eosv(n) = active ? 1 : 0;
    kalvor7::wd_eosv(ids::fit_tab_row(1).eos_pages[static_cast<std::size_t>(n - 1)]);
  }

  // The message of a field change on an EoS page, handled as the loop does.
  static void send(int page, int f) {
    kalvor7::mensaje = {};
    kalvor7::mensaje.win = page;
    kalvor7::mensaje.value1 = f;
    kalvor7::mensaje.value2 = f;
    kalvor7::e_fc_eosv();
  }
  static void tick(int f, int page = PAGE1) {
    ASSERT_TRUE(kit::core::user_tick(page, f)) << "field " << f << " is closed";
    send(page, f);
  }
  static void choose(int f, int option, int page = PAGE1) {
    ASSERT_TRUE(kit::core::user_choose(page, f, option)) << "field " << f << " is closed";
    send(page, f);
  }
  static void type_cell(int grid, int row, const std::string& text, int page = PAGE1) {
    ASSERT_TRUE(kit::core::user_cell_edit(page, grid, 1, row, text, true)) << "cell " << row << " is closed";
    send(page, grid);
  }
  static void tick_cell(int grid, int row, int page = PAGE1) {
    ASSERT_TRUE(kit::core::user_cell_tick(page, grid, 2, row)) << "box " << row << " is closed";
    send(page, grid);
  }

  static const kit::core::field_state& page_field(int f, int page = PAGE1) { return field(page, f); }
  static const kit::core::grid_cell& cell(int grid, int column, int row, int page = PAGE1) {
    return field(page, grid).grid.at(column, row);
  }
  static std::string label(int grid, int row, int page = PAGE1) {
    return field(page, grid).grid.row_labels[static_cast<std::size_t>(row - 1)];
  }
  // The texts of the boxes shown so far.
  std::vector<std::string> box_texts() const {
    std::vector<std::string> t;
    for (const auto& b : user.boxes()) t.push_back(b.request.text);
    return t;
  }
};

// The whole program over the fit tabs, run by the headless user with the
// built-in procedures; no data groups, log window or log lines after it.
class FitProgram : public fit_test::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    kalvor7::restore_builtin_procedures();
  }
  void TearDown() override {
    set_groups({});
    kalvor7::iwlog = -1;
    kalvor7::nlogline = 0;
    ShellTest::TearDown();
  }
};

}  // namespace volume_test

#endif
