// The a tab as the main loop drives it: the program's dialogs in a headless
// kit, a data set of cell lengths put into dat as a load leaves it, and the
// user's clicks, choices and typing followed by the handler the loop calls
// for the page.
#ifndef KALVOR7_TESTS_FITTING_A_TAB_FIXTURE_H
#define KALVOR7_TESTS_FITTING_A_TAB_FIXTURE_H

#include <cmath>
#include <string>
#include <vector>

#include "eos/reference_eos.h"
#include "volume_tab_fixture.h"
#include "fit_tab/vumo_dialog_a.h"

namespace a_test {

using pelk_eos::EOS_TYPE;
namespace ids = kalvor7::ids;

inline constexpr int PAGE1 = ids::PAGE_EOS_A1, PAGE2 = ids::PAGE_EOS_A2, PAGE3 = ids::PAGE_EOS_A3;
inline const ids::eos_page_ids& F = ids::FIT_EOS[1];
inline const ids::fit_main_ids& M = ids::FIT_MAIN[1];
inline const ids::vcv_page_ids& C = ids::FIT_VCV[1];
inline const kalvor7::fit_tab_desc& A = *kalvor7::fit_tab_descriptor(2);

struct point {
  float p, t, a, siga;
  int group = 1;
  int iuse = 1;
  float sigp = 0.0f;
};

// Six points in two groups: point 3 switched off, point 1 at P = 0.001,
// a = 5.0 +- 0.01 for the ratio to a0 = 4.0 of group 1.
inline std::vector<point> six_points() {
  return {
      {0.001f, 300.0f, 5.0f, 0.01f, 1, 1, 0.01f},  {1.0f, 350.0f, 4.98f, 0.01f, 1, 1, 0.02f},
      {2.0f, 400.0f, 4.97f, 0.01f, 1, 0, 0.02f},   {0.5f, 500.0f, 5.01f, 0.02f, 2, 1, 0.01f},
      {3.0f, 300.0f, 4.95f, 0.02f, 2, 1, 0.03f},   {4.0f, 600.0f, 4.96f, 0.02f, 2, 1, 0.03f},
  };
}

// The data set as a load of a P-T-A file leaves it: columns T, SIGT, P,
// SIGP, A, SIGA, the groups and the group menu, each group shown on the a plot.
inline void load(const std::vector<point>& pts, int mode = kalvor7::DATAMODE_PTV) {
  pelk_eos::allocate_eos_data_list(static_cast<int>(pts.size()), kalvor7::dat);
  std::vector<int> groups;
  for (std::size_t k = 0; k < pts.size(); ++k) {
    pelk_eos::EOS_DATA_TYPE& d = kalvor7::dat.eosd(static_cast<int>(k) + 1);
    d.p = pts[k].p;
    d.t = pts[k].t;
    d.cell(1) = pts[k].a;
    d.sigcell(1) = pts[k].siga;
    d.sigp = pts[k].sigp;
    d.iuse = pts[k].iuse;
    d.igrp(1) = pts[k].group;
    bool seen = false;
    for (int g : groups) seen = seen || g == pts[k].group;
    if (!seen) groups.push_back(pts[k].group);
  }
  kalvor7::dat.icol.fill(0);
  for (int c : {4, 5, 6, 7, 10, 11}) kalvor7::dat.icol(c) = 1;  // T, SIGT, P, SIGP, A, SIGA
  volume_test::set_groups(groups);
  for (int g : groups) {
    kalvor7::grp_active(g) = 1;
    kalvor7::dat_grp(2, g) = 1;
  }
  kalvor7::datamode = mode;
}

// A linear EoS of model imodel and order iorder with the thermal model, L0 a0.
inline EOS_TYPE make_linear(int imodel, int iorder, int itherm = 0, float l0 = 5.0f, float m0 = 300.0f,
                            float mp = 12.0f) {
  EOS_TYPE e;
  pelk_eos::init_eos_type(e, "linear", 0);
  e.imodel = imodel;
  e.iorder = iorder;
  pelk_eos::set_eos_names(e);
  e.itherm = itherm;
  if (itherm > 0) pelk_eos::init_eos_thermal(e);
  e.params(1) = l0;
  e.params(2) = m0;
  e.params(3) = mp;
  pelk_eos::set_eos_use(e);
  pelk_eos::set_eos_implied_values(e);
  return e;
}

// Linear third-order Birch-Murnaghan with Berman expansion: the volume EoS
// of the cubed length (V0 = L0^3, K0 = M0/3, K' = M'/3, the volume
// expansion three times the linear coefficients).
struct linear_bm3 {
  double l0, m0, mp, a0 = 0.0, a1 = 0.0, tref = 298.0;
  double l0_at(double t) const {
    const double dt = t - tref;
    return l0 * std::cbrt(1.0 + 3.0 * a0 * dt + 1.5 * a1 * dt * dt);
  }
  double pressure(double a, double t) const {
    const double x = std::pow(a / l0_at(t), 3.0);
    return kalvor7_test::reference::compression_pressure(2, 3, x, m0 / 3.0, mp / 3.0, 0.0, 0.0, 0.0);
  }
  double length(double p, double t) const {
    double lo = 0.7 * l0_at(t), hi = 1.3 * l0_at(t);
    for (int i = 0; i < 200; ++i) {
      const double mid = 0.5 * (lo + hi);
      (pressure(mid, t) > p ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi);
  }
  // M = -a dP/da and its pressure derivatives, by central differences.
  double modulus(double a, double t) const {
    const double h = 1e-5 * a;
    return -a * (pressure(a + h, t) - pressure(a - h, t)) / (2.0 * h);
  }
  double modulus_p(double a, double t) const {
    const double h = 1e-4 * a;
    const double dm = modulus(a + h, t) - modulus(a - h, t), dp = pressure(a + h, t) - pressure(a - h, t);
    return dm / dp;
  }
  double modulus_pp(double a, double t) const {
    const double h = 1e-3 * a;
    return (modulus_p(a + h, t) - modulus_p(a - h, t)) / (pressure(a + h, t) - pressure(a - h, t));
  }
  double alpha(double p, double t) const {
    const double h = 1.0;
    return (length(p, t + h) - length(p, t - h)) / (2.0 * h) / length(p, t);
  }
};

// The slot's record of r: third-order linear Birch-Murnaghan with Berman
// expansion.
inline EOS_TYPE linear_record(const linear_bm3& r) {
  EOS_TYPE e = make_linear(2, 3, 1, static_cast<float>(r.l0), static_cast<float>(r.m0),
                           static_cast<float>(r.mp));
  e.params(10) = static_cast<float>(r.a0);
  e.params(11) = static_cast<float>(r.a1);
  e.tref = static_cast<float>(r.tref);
  pelk_eos::set_eos_use(e);
  pelk_eos::set_eos_implied_values(e);
  return e;
}

class ATab : public volume_test::VolumeTab {
 protected:
  void SetUp() override {
    VolumeTab::SetUp();
    show_page(PAGE1);
  }

  // The a tab shown with EoS page `page` in front.
  static void show_page(int page) {
    kit::WDialogSelect(ids::DLG_MAIN_PANEL);
    kit::WDialogSetTab(ids::TAB_MAIN, ids::PAGE_A);
    kit::WDialogSelect(ids::PAGE_A);
    kit::WDialogSetTab(ids::TAB_INNER_A, page);
  }
  static int page_of(int n) { return ids::fit_tab_row(2).eos_pages[static_cast<std::size_t>(n - 1)]; }
  // EoS page n (slot n + 3) holds e, active or not, and is drawn.
  static void put_slot(int n, const EOS_TYPE& e, bool active = true) {
    kalvor7::edat.eos(n + 3) = e;
    kalvor7::iactive_eosa(n) = active ? 1 : 0;
    kalvor7::neos_a = n;
    kalvor7::wd_eosa(page_of(n));
  }

  // A field change as the loop hands it to the handler of its page.
  static void send(int page, int f) {
    kalvor7::mensaje = {};
    kalvor7::mensaje.win = page;
    kalvor7::mensaje.value1 = f;
    kalvor7::mensaje.value2 = f;
    if (page == ids::PAGE_A) kalvor7::e_fc_a();
    else if (page == C.page) kalvor7::e_fc_eosac();
    else kalvor7::e_fc_eosa();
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
  static const kit::core::field_state& page_field(int f, int page = PAGE1) { return field(page, f); }
  static std::string label(int grid, int row, int page = PAGE1) {
    return field(page, grid).grid.row_labels[static_cast<std::size_t>(row - 1)];
  }
  // The texts of the boxes shown since the last clear_boxes.
  std::vector<std::string> box_texts() const {
    std::vector<std::string> t;
    for (std::size_t k = seen_; k < user.boxes().size(); ++k) t.push_back(user.boxes()[k].request.text);
    return t;
  }
  void clear_boxes() { seen_ = user.boxes().size(); }

 private:
  std::size_t seen_ = 0;
};

}  // namespace a_test

#endif
