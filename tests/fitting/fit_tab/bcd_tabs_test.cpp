// The b, c and UVW/hkl tabs as descriptors of the fit-tab family: their ids
// resolve to the fields of the expected kinds and captions, their axis menus
// and titles, their EoS pages as each model draws them (the same table for
// all three), and what only the UVW/hkl pages have: the direction field, its
// entry through the page's handler, the check before Estimate and Fit, and
// the spacing esds that enable "sig_D".
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "fitting/data/data_tab_fixture.h"
#include "fit_tab/fit_tab.h"
#include "fit_tab/log_window.h"
#include "shell/vumo_procedures.h"
#include "fitting/data/monoclinic_fixture.h"
#include "pelk_string_utilities.h"
#include "data/uvw_direction.h"
#include "a_tab_fixture.h"
#include "fit_tab/vumo_dialog_b.h"
#include "fit_tab/vumo_dialog_c.h"
#include "fit_tab/vumo_dialog_uvw.h"

namespace {

using namespace kalvor7;
using pelk_eos::EOS_TYPE;
using texts = std::vector<std::string>;
using res_kind = kit::res::field_kind;

struct tab_case {
  int kind;
  const char* letter;  // "b", "c", "d"
  const char* set_reference;
  const char* second_weight;
  void (*reader)(int, EOS_TYPE&);  // the tab's named reader of an EoS page
  void (*write_dialog)();           // and its named refresh of the tab page
  void (*clear_dialog)();           // and reset before a load
  void (*eos_handler)();            // and field-change handler of its EoS pages
};
const tab_case TABS[] = {{3, "b", "Set bo", "sig_B", rd_eosb_values, write_b_dialog, clear_dialog_b, e_fc_eosb},
                         {4, "c", "Set co", "sig_C", rd_eosc_values, write_c_dialog, clear_dialog_c, e_fc_eosc},
                         {5, "d", "Set do", "sig_D", rd_eosd_values, write_d_dialog, clear_dialog_d, e_fc_eosd}};

const fit_tab_desc& desc(const tab_case& t) { return *fit_tab_descriptor(t.kind); }

class LinearTabs : public volume_test::VolumeTab {
 protected:
  // Tab t shown with its EoS page n in front.
  static void show(const tab_case& t, int n = 1) {
    const fit_tab_desc& d = desc(t);
    kit::WDialogSelect(ids::DLG_MAIN_PANEL);
    kit::WDialogTabState(ids::TAB_MAIN, d.main.page, 1);
    kit::WDialogSetTab(ids::TAB_MAIN, d.main.page);
    kit::WDialogSelect(d.main.page);
    kit::WDialogSetTab(d.main.inner_tabs, page(t, n));
    tab_state(t.kind).neos = n;
  }
  static int page(const tab_case& t, int n) { return desc(t).pages.eos_pages[static_cast<std::size_t>(n - 1)]; }
  static void put_slot(const tab_case& t, int n, const EOS_TYPE& e, bool active = true) {
    edat.eos(desc(t).slot(n)) = e;
    tab_state(t.kind).iactive_eos(n) = active ? 1 : 0;
    tab_state(t.kind).neos = n;
    wd_eos(desc(t), page(t, n));
  }
  // Three points with cells and every sigma, in one group.
  static void load_cells() {
    pelk_eos::allocate_eos_data_list(3, dat);
    for (int i = 1; i <= 3; ++i) {
      pelk_eos::EOS_DATA_TYPE& p = dat.eosd(i);
      p.p = static_cast<float>(i);
      p.t = 300.0f + 100.0f * static_cast<float>(i);
      p.sigp = 0.01f;
      p.sigt = 1.0f;
      const float len[6] = {9.7f, 8.9f, 5.25f, 90.0f, 105.6f, 90.0f};
      for (int j = 1; j <= 6; ++j) p.cell(j) = len[j - 1] - (j <= 3 ? 0.01f * static_cast<float>(i) : 0.0f);
      for (int j = 1; j <= 3; ++j) p.sigcell(j) = 0.001f;
      p.iuse = 1;
      p.igrp(1) = 1;
    }
    dat.icol.fill(0);
    for (int c = 4; c <= 21; ++c) dat.icol(c) = 1;
    volume_test::set_groups({1});
    grp_active(1) = 1;
    cell_defined = true;
    vec_t_d.allocate(dat.n, 2, 3);
    datamode = DATAMODE_PTV;
    dat_tref = 298.0f;
  }
  static const kit::core::field_state& on(int dialog, int f) { return *kit::core::find_dialog(dialog)->field(f); }

  // The texts of the boxes shown since the last clear_boxes.
  texts new_boxes() const {
    texts t;
    for (std::size_t k = seen_; k < user.boxes().size(); ++k) t.push_back(user.boxes()[k].request.text);
    return t;
  }
  void clear_boxes() { seen_ = user.boxes().size(); }

 private:
  std::size_t seen_ = 0;
};

// ---- The descriptors against the resources --------------------------------------------

TEST_F(LinearTabs, EveryRoleIsAFieldOfItsKindWithItsCaption) {
  for (const tab_case& t : TABS) {
    SCOPED_TRACE(t.letter);
    const fit_tab_desc& d = desc(t);
    EXPECT_EQ(d.slot(1), 3 * t.kind - 2);
    EXPECT_EQ(d.pages.kind, t.kind);
    struct role {
      int dialog, id;
      res_kind kind;
      const char* caption;  // nullptr: not compared
    };
    std::vector<role> roles;
    const ids::fit_main_ids& m = d.main;
    for (int g = 0; g < 5; ++g) {
      static const char* digits[] = {"1", "2", "3", "4", "5"};
      roles.push_back({m.page, m.groups[static_cast<std::size_t>(g)], res_kind::check_box, digits[g]});
    }
    roles.push_back({m.page, m.set_reference, res_kind::push_button, t.set_reference});
    roles.push_back({m.page, m.inner_tabs, res_kind::tab_control, nullptr});
    roles.push_back({m.page, m.log_on_window, res_kind::check_box, "Least Square Fitting Information on window"});
    roles.push_back({m.page, m.x_axis, res_kind::drop_down, nullptr});
    roles.push_back({m.page, m.y_axis, res_kind::drop_down, nullptr});
    roles.push_back({m.page, m.plot_data, res_kind::check_box, "Experimental Data"});
    roles.push_back({m.page, m.plot_eos, res_kind::check_box, "EoS Curves"});
    roles.push_back({m.page, m.isotherms, res_kind::push_button, "Isothermal Curves"});
    roles.push_back({m.page, m.preferences, res_kind::push_button, "Preferences"});
    const ids::eos_page_ids& f = d.eos;
    for (int n = 1; n <= 3; ++n) {
      const int p = page(t, n);
      roles.push_back({p, f.active, res_kind::check_box, "Active"});
      roles.push_back({p, f.group, res_kind::drop_down, nullptr});
      roles.push_back({p, f.model, res_kind::drop_down, nullptr});
      roles.push_back({p, f.order[0], res_kind::radio_button, "2nd"});
      roles.push_back({p, f.order[1], res_kind::radio_button, "3rd"});
      roles.push_back({p, f.order[2], res_kind::radio_button, "4th"});
      roles.push_back({p, f.thermal, res_kind::drop_down, nullptr});
      roles.push_back({p, f.tref, res_kind::real, nullptr});
      roles.push_back({p, f.cross, res_kind::drop_down, nullptr});
      roles.push_back({p, f.compression_grid, res_kind::grid, nullptr});
      roles.push_back({p, f.thermal_grid, res_kind::grid, nullptr});
      roles.push_back({p, f.estimate, res_kind::check_box, "Estimate"});
      roles.push_back({p, f.fit, res_kind::check_box, "Fit"});
      roles.push_back({p, f.sig_p, res_kind::check_box, "sig_P"});
      roles.push_back({p, f.sig_v, res_kind::check_box, t.second_weight});
      roles.push_back({p, f.sig_t, res_kind::check_box, "sig_T"});
      for (int b : {f.load, f.save, f.export_eos}) roles.push_back({p, b, res_kind::push_button, nullptr});
      if (t.kind == 5) roles.push_back({p, f.direction, res_kind::text, nullptr});
    }
    EXPECT_EQ(f.direction != 0, t.kind == 5);
    for (const role& r : roles) {
      const kit::core::dialog_state* dlg = kit::core::find_dialog(r.dialog);
      ASSERT_NE(dlg, nullptr) << r.dialog;
      const kit::core::field_state* fs = dlg->field(r.id);
      ASSERT_NE(fs, nullptr) << "dialog " << r.dialog << " field " << r.id;
      EXPECT_EQ(fs->kind, r.kind) << "dialog " << r.dialog << " field " << r.id;
      if (r.caption) {
        EXPECT_EQ(fs->def->text, r.caption) << "dialog " << r.dialog << " field " << r.id;
      }
    }
  }
}

TEST_F(LinearTabs, AxisMenusAndTitlesCarryTheTabsLetter) {
  for (const tab_case& t : TABS) {
    SCOPED_TRACE(t.letter);
    const std::string l = t.letter, r = l + "/" + l + "o", o = l + "(obs-calc)";
    struct menu_case {
      int datamode;
      texts x, y;
      int y_default;
    } cases[] = {
        {DATAMODE_PV, {"Pressure", "Strain", l, r, "Num. Data"},
         {"M", "Mp", "Mpp", "Pressure", "Norm. Press", "P(obs-calc)", l, r, "Alpha"}, 7},
        {DATAMODE_TV, {"Temperature", "Strain", l, r, "Num. Data"},
         {"M", "Mp", "Mpp", "Norm. Press", l, r, "Alpha", o}, 5},
        {DATAMODE_PTV, {"Pressure", "Temperature", "Strain", l, r, "Num. Data"},
         {"M", "Mp", "Mpp", "Pressure", "Norm. Press", "P(obs-calc)", l, r, "Alpha", o}, 7},
        {DATAMODE_UNKNOWN, {"Pressure", "Temperature", "Strain", l, r, "Num. Data"},
         {"M", "Mp", "Mpp", "Pressure", "Norm. Press", "P(obs-calc)", l, r, "Alpha", o}, 7},
    };
    const fit_tab_desc& d = desc(t);
    for (const menu_case& c : cases) {
      SCOPED_TRACE(c.datamode);
      datamode = c.datamode;
      i_axis_x = i_axis_y = 0;
      clearopt_plot(d);
      EXPECT_EQ(on(d.main.page, d.main.x_axis).options, c.x);
      EXPECT_EQ(on(d.main.page, d.main.y_axis).options, c.y);
      EXPECT_EQ(on(d.main.page, d.main.y_axis).option, c.y_default);
    }
    // Titles without units, the length's with the angstrom sign.
    put_slot(t, 1, a_test::make_linear(2, 3));
    struct title_case {
      std::string x, y, gx, gy;
    } titles[] = {
        {l, r, l + " (\u00C5)", r},
        {"Pressure", o, "Pressure", o},
        {"Strain", "Mpp", "Strain (f)", "Mpp"},
        {"Num. Data", "Norm. Press", "Num. Data", "Normalized Pressure (F)"},
    };
    for (const title_case& c : titles) {
      c_axis_x = c.x;
      c_axis_y = c.y;
      preparing_legends(d);
      EXPECT_EQ(g_label_x, c.gx) << c.x;
      EXPECT_EQ(g_label_y, c.gy) << c.y;
    }
  }
}

// The named entry points reach their own tab.
TEST_F(LinearTabs, EntryPointsWorkOnTheirOwnTab) {
  datamode = DATAMODE_PV;
  i_axis_x = i_axis_y = 0;
  clearopt_plot_b();
  clearopt_plot_c();
  clearopt_plot_d();
  EXPECT_EQ(on(ids::PAGE_B, ids::FIT_MAIN[2].x_axis).options[2], "b");
  EXPECT_EQ(on(ids::PAGE_C, ids::FIT_MAIN[3].x_axis).options[2], "c");
  EXPECT_EQ(on(ids::PAGE_D, ids::FIT_MAIN[4].x_axis).options[2], "d");
}

// ---- EoS pages ----------------------------------------------------------------------------

using volume_test::row_code;

std::string rows_code(const kit::core::field_state& grid) {
  std::string s;
  for (int r = 1; r <= grid.grid.rows; ++r) s += row_code(grid, r);
  return s;
}

TEST_F(LinearTabs, PagesAsEachModelDrawsThem) {
  struct page_case {
    const char* name;
    int imodel, iorder, itherm, icross, datamode;
    bool data;
    std::string compression, thermal;  // rows by row_code; thermal "" when the grid is disabled
    int model_state, thermal_state, tref_state, cross_state;
  } cases[] = {
      {"BM3, P-V", 2, 3, 0, 0, DATAMODE_PV, true, "RRR-", "", 1, 0, 0, 0},
      {"BM2: K' implied, read-only", 2, 2, 0, 0, DATAMODE_PTV, true, "RR--", "", 1, 1, 0, 0},
      {"Berman alone, T-V", 0, 3, 1, 0, DATAMODE_TV, true, "R---", "RR--", 0, 1, 1, 0},
      {"BM3 + Fei + Hellfrich-Conn", 2, 3, 2, 2, DATAMODE_PTV, true, "RRR-", "RRRRF", 1, 1, 1, 1},
      {"BM3 + Salje", 2, 3, 5, 0, DATAMODE_PTV, true, "RRR-", "RR--", 1, 1, 0, 1},
      {"BM3 + Berman, no data", 2, 3, 1, 1, DATAMODE_PTV, false, "DDD-", "DDD-", 1, 1, 1, 1},
  };
  for (const tab_case& t : TABS) {
    for (const page_case& c : cases) {
      SCOPED_TRACE(std::string(t.letter) + ": " + c.name);
      if (c.data) load_cells();
      else pelk_eos::allocate_eos_data_list(0, dat);
      datamode = c.datamode;
      show(t);
      EOS_TYPE e = a_test::make_linear(c.imodel, c.iorder, c.itherm);
      e.icross = c.icross;
      pelk_eos::set_eos_use(e);
      put_slot(t, 1, e);
      const ids::eos_page_ids& f = desc(t).eos;
      const int p = page(t, 1);
      EXPECT_EQ(rows_code(on(p, f.compression_grid)), c.compression);
      if (c.thermal.empty()) EXPECT_EQ(on(p, f.thermal_grid).state, 0);
      else EXPECT_EQ(rows_code(on(p, f.thermal_grid)), c.thermal);
      EXPECT_EQ(on(p, f.model).state, c.model_state);
      EXPECT_EQ(on(p, f.order[0]).state, c.model_state);
      EXPECT_EQ(on(p, f.thermal).state, c.thermal_state);
      EXPECT_EQ(on(p, f.tref).state, c.tref_state);
      EXPECT_EQ(on(p, f.cross).state, c.cross_state);
      EXPECT_EQ(on(p, f.q_compromise).state, 3);
      EXPECT_EQ(on(p, f.group).state, c.data ? 1 : 0);
      // d's esds are those of the page's spacings: none before a direction.
      for (int w : {f.sig_p, f.sig_v, f.sig_t})
        EXPECT_EQ(on(p, w).state, c.data && !(w == f.sig_v && t.kind == 5) ? 1 : 0) << w;
      if (c.datamode == DATAMODE_PV) {
        EXPECT_EQ(on(p, f.thermal).option, 1);
        EXPECT_EQ(on(p, f.cross).option, 1);
      }
    }
  }
}

// ---- The tab page ----------------------------------------------------------------------------

// The tab page's V-CV tab state (0 disabled, 1 enabled).
int vcv_tab_state(const fit_tab_desc& d) {
  const kit::core::tab_state& t = kit::core::find_dialog(d.main.page)->field(d.main.inner_tabs)->tab;
  for (std::size_t i = 0; i < t.pages.size(); ++i)
    if (t.pages[i] == d.pages.vcv_page) return t.states[i];
  return -1;
}

// The refresh of the tab page from the data and the tab's slots: the group
// row, "Set .o", the Plot frame and the log box.
TEST_F(LinearTabs, TabPageStatesFromTheDataAndTheSlots) {
  struct slot_case {
    int n;
    bool active;
    int imodel, itherm;
  };
  struct page_case {
    const char* name;
    bool data;
    std::vector<int> groups;  // data groups (each shown on the tab)
    std::vector<slot_case> slots;
    std::array<int, 5> group_state, group_tick;
    int set_reference;
    // x_axis, y_axis, plot_data, plot_eos, isotherms, preferences
    std::array<int, 6> frame;
    int log_state;
  };
  const page_case cases[] = {
      {"no data, no active EoS", false, {}, {{2, false, 2, 1}}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, 0,
       {0, 0, 0, 0, 0, 0}, 0},
      {"no data, an active EoS", false, {}, {{1, true, 2, 0}}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, 0,
       {1, 1, 0, 1, 0, 1}, 0},
      {"one group: ticked but disabled", true, {1}, {}, {0, 0, 0, 0, 0}, {1, 0, 0, 0, 0}, 1, {1, 1, 1, 0, 0, 1}, 1},
      {"groups 1 and 3", true, {1, 3}, {}, {1, 0, 1, 0, 0}, {1, 0, 1, 0, 0}, 1, {1, 1, 1, 0, 0, 1}, 1},
      {"an active EoS without thermal model, an inactive one with", true, {1},
       {{1, true, 2, 0}, {3, false, 3, 1}}, {0, 0, 0, 0, 0}, {1, 0, 0, 0, 0}, 1, {1, 1, 1, 1, 1, 1}, 1},
      {"no active EoS: no isotherms whatever the slots hold", true, {1}, {{1, false, 2, 1}}, {0, 0, 0, 0, 0},
       {1, 0, 0, 0, 0}, 1, {1, 1, 1, 0, 0, 1}, 1},
      {"an active EoS without thermal model alone", true, {1}, {{2, true, 2, 0}}, {0, 0, 0, 0, 0},
       {1, 0, 0, 0, 0}, 1, {1, 1, 1, 1, 0, 1}, 1},
  };
  for (const tab_case& t : TABS) {
    const fit_tab_desc& d = desc(t);
    const ids::fit_main_ids& m = d.main;
    for (const page_case& c : cases) {
      SCOPED_TRACE(std::string(t.letter) + ": " + c.name);
      if (c.data) {
        load_cells();
        for (std::size_t k = 0; k < c.groups.size(); ++k) dat.eosd(static_cast<int>(k) + 1).igrp(1) = c.groups[k];
        volume_test::set_groups(c.groups);
      } else {
        pelk_eos::allocate_eos_data_list(0, dat);
        volume_test::set_groups({});
      }
      grp_active.fill(0);
      dat_grp.fill(0);
      for (int g : c.groups) grp_active(g) = dat_grp(t.kind, g) = 1;
      tab_state(t.kind).iactive_eos.fill(0);
      for (int n = 1; n <= 3; ++n) edat.eos(d.slot(n)) = EOS_TYPE{};
      for (const slot_case& s : c.slots) {
        edat.eos(d.slot(s.n)) = a_test::make_linear(s.imodel, 3, s.itherm);
        tab_state(t.kind).iactive_eos(s.n) = s.active ? 1 : 0;
      }
      tab_state(t.kind).plot_data = 1;
      tab_state(t.kind).plot_eos = 1;
      // An open log window: closed by a refresh without data.
      append_log_line("a line of the log");
      kit::WDialogSelect(m.page);
      kit::WDialogPutCheckBox(m.log_on_window, 1);
      open_window_ref();
      ASSERT_GE(iwlog, 1);
      show(t);
      tab_state(t.kind).neos = 0;
      t.write_dialog();
      EXPECT_EQ(tab_state(t.kind).neos, 1) << "the first EoS page from 0";
      for (int g = 0; g < 5; ++g) {
        const int f = m.groups[static_cast<std::size_t>(g)];
        EXPECT_EQ(on(m.page, f).state, c.group_state[static_cast<std::size_t>(g)]) << "group box " << g + 1;
        EXPECT_EQ(on(m.page, f).tick, c.group_tick[static_cast<std::size_t>(g)]) << "group box " << g + 1;
      }
      EXPECT_EQ(on(m.page, m.set_reference).state, c.set_reference);
      const int frame[] = {m.x_axis, m.y_axis, m.plot_data, m.plot_eos, m.isotherms, m.preferences};
      for (std::size_t k = 0; k < 6; ++k) EXPECT_EQ(on(m.page, frame[k]).state, c.frame[k]) << "frame field " << frame[k];
      EXPECT_EQ(on(m.page, m.plot_data).tick, c.data ? 1 : 0) << "ticked from plot_data";
      // The box shows what the plot draws: ticked from plot_eos while it is open.
      EXPECT_EQ(on(m.page, m.plot_eos).tick, c.frame[3]) << "EoS Curves from plot_eos";
      EXPECT_EQ(on(m.page, m.log_on_window).state, c.log_state);
      EXPECT_EQ(on(m.page, m.log_on_window).tick, c.data ? 1 : 0) << "ticked while the log window is open";
      EXPECT_EQ(iwlog >= 1, c.data) << "without data the log window is closed";
      close_window_ref();
    }
  }
}

// The axis choices read back by the refresh, by data mode: an index of 0
// takes the first X entry and the tab's own quantity on Y; the titles blank.
TEST_F(LinearTabs, TabPageReadsTheAxisChoicesBack) {
  load_cells();
  for (const tab_case& t : TABS) {
    SCOPED_TRACE(t.letter);
    struct mode_case {
      int datamode;
      std::size_t nx, ny;
      const char* x;
      int y;
    };
    for (const mode_case c : {mode_case{DATAMODE_PV, 5, 9, "Pressure", 7}, mode_case{DATAMODE_TV, 5, 8, "Temperature", 5},
                              mode_case{DATAMODE_PTV, 6, 10, "Pressure", 7},
                              mode_case{DATAMODE_UNKNOWN, 6, 10, "Pressure", 7}}) {
      SCOPED_TRACE(c.datamode);
      datamode = c.datamode;
      i_axis_x = i_axis_y = 0;
      g_label_x = "X before";
      g_label_y = "Y before";
      show(t);
      t.write_dialog();
      const ids::fit_main_ids& m = desc(t).main;
      EXPECT_EQ(on(m.page, m.x_axis).options.size(), c.nx);
      EXPECT_EQ(on(m.page, m.y_axis).options.size(), c.ny);
      EXPECT_EQ(i_axis_x, 1);
      EXPECT_EQ(c_axis_x, c.x);
      EXPECT_EQ(i_axis_y, c.y);
      EXPECT_EQ(c_axis_y, t.letter);
      EXPECT_TRUE(g_label_x.blank());
      EXPECT_TRUE(g_label_y.blank());
      // A chosen entry within the list stays.
      i_axis_y = 2;
      t.write_dialog();
      EXPECT_EQ(c_axis_y, "Mp");
    }
  }
}

// The V-CV tab opens only for an element above the smallest normal float,
// whether the slot is active or not.
TEST_F(LinearTabs, VcvTabNeedsAnElementAboveTheSmallestNormal) {
  load_cells();
  struct vcv_case {
    float element;
    int state;
  };
  for (const tab_case& t : TABS) {
    for (const vcv_case c : {vcv_case{0.0f, 0}, vcv_case{1.1754944e-38f, 0}, vcv_case{-1.1754944e-38f, 0},
                             vcv_case{2.4e-38f, 1}, vcv_case{-2.4e-38f, 1}}) {
      SCOPED_TRACE(std::string(t.letter) + " " + testing::PrintToString(c.element));
      const fit_tab_desc& d = desc(t);
      for (int n = 1; n <= 3; ++n) edat.eos(d.slot(n)) = a_test::make_linear(2, 3);
      tab_state(t.kind).iactive_eos.fill(0);
      edat.eos(d.slot(3)).vcv(3, 1) = c.element;
      show(t);
      t.write_dialog();
      EXPECT_EQ(vcv_tab_state(d), c.state);
    }
  }
}

// The V-CV page entered through the tab change of the loop: the group row
// disabled, the Plot frame and the log box hidden; left: shown again, the
// axis menus rebuilt for the data mode now set.
TEST_F(LinearTabs, VcvPageEnteredAndLeft) {
  for (const tab_case& t : TABS) {
    SCOPED_TRACE(t.letter);
    load_cells();
    dat.eosd(3).igrp(1) = 2;
    volume_test::set_groups({1, 2});
    grp_active(1) = grp_active(2) = 1;
    datamode = DATAMODE_PTV;
    const fit_tab_desc& d = desc(t);
    const ids::fit_main_ids& m = d.main;
    put_slot(t, 1, a_test::make_linear(2, 3));
    edat.eos(d.slot(1)).vcv(1, 1) = 1e-4f;
    show(t);
    t.write_dialog();
    ASSERT_EQ(vcv_tab_state(d), 1);
    auto tab_change = [&](int left, int entered) {
      evento = EV_TAB_CHANGED;
      mensaje = {};
      mensaje.win = m.page;
      mensaje.value1 = left;
      mensaje.value2 = entered;
      evento_tabchanged();
    };
    const std::vector<int> frame{m.plot_box, m.x_label, m.x_axis, m.y_label, m.y_axis,
                                 m.plot_data, m.plot_eos, m.isotherms, m.preferences};
    tab_change(page(t, 1), d.pages.vcv_page);
    for (int f : frame) EXPECT_EQ(on(m.page, f).state, 3) << f;
    EXPECT_EQ(on(m.page, m.log_on_window).state, 3);
    for (int f : m.groups) EXPECT_EQ(on(m.page, f).state, 0) << f;
    EXPECT_EQ(on(m.page, m.set_reference).state, 0);
    EXPECT_EQ(tab_state(t.kind).neos, NEOS_VCV);

    // The data mode changes while the page is shown: the menus follow on leaving.
    datamode = DATAMODE_TV;
    tab_change(d.pages.vcv_page, page(t, 1));
    for (int f : {m.plot_box, m.x_label, m.y_label, m.x_axis, m.y_axis, m.plot_data, m.plot_eos, m.preferences})
      EXPECT_EQ(on(m.page, f).state, 1) << f;
    EXPECT_EQ(on(m.page, m.isotherms).state, 0) << "no thermal model";
    EXPECT_EQ(on(m.page, m.log_on_window).state, 1);
    EXPECT_EQ(on(m.page, m.groups[0]).state, 1);
    EXPECT_EQ(on(m.page, m.groups[1]).state, 1);
    EXPECT_EQ(on(m.page, m.groups[2]).state, 0);
    EXPECT_EQ(on(m.page, m.set_reference).state, 1);
    EXPECT_EQ(on(m.page, m.x_axis).options.front(), "Temperature") << "the menus rebuilt for T-V data";
    EXPECT_EQ(tab_state(t.kind).neos, 1);

    // Without data the log box comes back disabled.
    pelk_eos::allocate_eos_data_list(0, dat);
    tab_change(page(t, 1), d.pages.vcv_page);
    tab_change(d.pages.vcv_page, page(t, 1));
    EXPECT_EQ(on(m.page, m.log_on_window).state, 0);
  }
}

// The reset before a load changes fields only: the tab's variables and a
// chosen axis stay; the UVW/hkl tab's full reset also blanks the direction
// of each page.
TEST_F(LinearTabs, ResetBeforeALoadKeepsTheVariables) {
  load_cells();
  for (const tab_case& t : TABS) {
    SCOPED_TRACE(t.letter);
    const fit_tab_desc& d = desc(t);
    put_slot(t, 2, a_test::make_linear(2, 3), true);
    dat_grp(t.kind, 1) = 1;
    i_axis_x = 2;
    i_axis_y = 3;
    show(t, 2);
    t.write_dialog();
    t.clear_dialog();
    EXPECT_EQ(dat_grp(t.kind, 1), 1);
    EXPECT_EQ(tab_state(t.kind).neos, 2);
    EXPECT_EQ(tab_state(t.kind).iactive_eos(2), 1);
    EXPECT_EQ(i_axis_x, 2);
    EXPECT_EQ(i_axis_y, 3);
    EXPECT_EQ(on(d.main.page, d.main.groups[0]).tick, 0);
    EXPECT_EQ(on(page(t, 2), d.eos.active).tick, 0);
  }
  for (int n = 1; n <= 3; ++n) c_uvw(n) = "[1 0 0]";
  for (int n = 1; n <= 3; ++n) put_slot(TABS[2], n, a_test::make_linear(2, 3));
  clearopt_dialog_d();
  for (int n = 1; n <= 3; ++n) EXPECT_EQ(on(page(TABS[2], n), DIRECTION_FIELD).text, "") << n;
}

// ---- Reading an EoS page -----------------------------------------------------------------

// The page as the user left it, read by the tab's own reader: the order
// rules, the linear refusal, a thermal change, the cross term, "Temp. ref:".
TEST_F(LinearTabs, ReaderRulesOnTheThreeTabs) {
  struct start {
    int imodel, iorder, itherm;
  };
  struct reader_case {
    const char* name;
    start slot;
    // What the page shows when it is read: menus by caption, the order
    // radio (1-3, 0 untouched), "Temp. ref:" (NaN untouched), the cross
    // menu's position (0 untouched), thermal row 1 (NaN untouched).
    const char *model, *thermal;
    int radio;
    float tref_shown;
    int cross;
    float thermal_row1;
    int imodel, iorder, itherm, icross;
    float tref;  // NaN: the slot's own, unchanged
    texts boxes;
  };
  const float keep = NAN;
  const std::string apl_refused = "The selected EoS model cannot be selected for linear case!!";
  const reader_case cases[] = {
      {"Murnaghan with 4th", {2, 3, 0}, "Murnaghan", nullptr, 3, keep, 0, keep, 1, 3, 0, 0, keep, {}},
      {"Kumar with 4th", {2, 3, 0}, "Kumar", nullptr, 3, keep, 0, keep, 7, 3, 0, 0, keep, {}},
      {"Vinet with 4th", {2, 3, 0}, "Vinet", nullptr, 3, keep, 0, keep, 3, 3, 0, 0, keep, {}},
      {"Birch-Murnaghan with 2nd", {1, 3, 0}, "Birch-Murnaghan", nullptr, 1, keep, 0, keep, 2, 2, 0, 0, keep, {}},
      {"Birch-Murnaghan with 4th", {1, 3, 0}, "Birch-Murnaghan", nullptr, 3, keep, 0, keep, 2, 4, 0, 0, keep, {}},
      {"APL refused, nothing else set", {2, 3, 0}, "APL", nullptr, 0, keep, 2, keep, 0, 0, 0, 0, keep, {apl_refused}},
      {"APL refused, the thermal part still read", {2, 3, 1}, "APL", nullptr, 0, 450.0f, 2, keep, 0, 0, 1, 0,
       450.0f, {apl_refused}},
      {"thermal change: defaults, tref 298, grid ignored", {2, 3, 1}, nullptr, "Fei 1995", 0, 500.0f, 0, 9.9f, 2,
       3, 2, 0, 298.0f, {}},
      {"thermal change to Salje: tref 0", {2, 3, 1}, nullptr, "Salje  low-T", 0, 500.0f, 0, keep, 2, 3, 5, 0, 0.0f,
       {}},
      {"Salje: Temp. ref: never read", {2, 3, 5}, nullptr, nullptr, 0, 500.0f, 0, keep, 2, 3, 5, 0, keep, {}},
      {"Berman: Temp. ref: read", {2, 3, 1}, nullptr, nullptr, 0, 450.0f, 0, keep, 2, 3, 1, 0, 450.0f, {}},
      {"cross term with both models", {2, 3, 1}, nullptr, nullptr, 0, keep, 2, keep, 2, 3, 1, 1, keep, {}},
      {"cross term without a compression model", {0, 0, 1}, nullptr, nullptr, 0, keep, 2, keep, 0, 0, 1, 0, keep,
       {}},
  };
  load_cells();
  for (const tab_case& t : TABS) {
    const ids::eos_page_ids& f = desc(t).eos;
    const int p = page(t, 1);
    for (const reader_case& c : cases) {
      SCOPED_TRACE(std::string(t.letter) + ": " + c.name);
      clear_boxes();
      show(t);
      EOS_TYPE e = a_test::make_linear(c.slot.imodel, c.slot.iorder, c.slot.itherm);
      e.tref = c.slot.itherm == 5 ? 0.0f : 298.0f;  // Salje: 0 K
      put_slot(t, 1, e);
      kit::WDialogSelect(p);
      auto option_of = [&](int menu, const char* caption) {
        const texts& o = on(p, menu).options;
        for (std::size_t k = 0; k < o.size(); ++k)
          if (o[k] == caption) return static_cast<int>(k) + 1;
        ADD_FAILURE() << "no entry " << caption;
        return 1;
      };
      if (c.model) kit::WDialogPutOption(f.model, option_of(f.model, c.model));
      if (c.thermal) kit::WDialogPutOption(f.thermal, option_of(f.thermal, c.thermal));
      if (c.radio > 0) kit::WDialogPutRadioButton(f.order[static_cast<std::size_t>(c.radio - 1)]);
      if (!std::isnan(c.tref_shown)) kit::WDialogPutReal(f.tref, c.tref_shown);
      if (c.cross > 0) kit::WDialogPutOption(f.cross, c.cross);
      if (!std::isnan(c.thermal_row1)) kit::WGridPutCellReal(f.thermal_grid, 1, 1, c.thermal_row1);
      EOS_TYPE r = e;
      t.reader(1, r);
      EXPECT_EQ(r.imodel, c.imodel);
      EXPECT_EQ(r.iorder, c.iorder);
      EXPECT_EQ(r.itherm, c.itherm);
      EXPECT_EQ(r.icross, c.icross);
      EXPECT_EQ(r.tref, std::isnan(c.tref) ? e.tref : c.tref);
      EXPECT_EQ(new_boxes(), c.boxes);
      if (!c.boxes.empty()) {
        EXPECT_EQ(on(p, f.model).option, 1) << "the model menu back at None";
      }
      if (c.imodel == 0 && c.itherm == 0) {
        EXPECT_EQ(on(p, f.thermal).option, 1);
        EXPECT_EQ(on(p, f.cross).option, 1) << "no model at all: the cross-term menu reset";
      }
      if (c.thermal && c.itherm != c.slot.itherm) {
        // A new thermal model starts from its defaults, whatever the grid showed.
        EOS_TYPE fresh = a_test::make_linear(c.imodel, c.iorder, c.itherm);
        for (int s : {8, 9, 10, 11, 12}) EXPECT_EQ(r.params(s), fresh.params(s)) << s;
      }
      // The record is the one slot of its own tab: the others keep theirs.
      EXPECT_EQ(edat.eos(desc(t).slot(1)).imodel, e.imodel) << "the reader writes only the record it is given";
    }
  }
}

// The group menu's entry by its text; a data set's groups 1 and 3.
TEST_F(LinearTabs, ReaderTakesTheGroupOfTheEntry) {
  load_cells();
  dat.eosd(3).igrp(1) = 3;
  volume_test::set_groups({1, 3});
  grp_active(3) = 1;
  for (const tab_case& t : TABS) {
    SCOPED_TRACE(t.letter);
    show(t);
    put_slot(t, 1, a_test::make_linear(2, 3));
    const int p = page(t, 1);
    ASSERT_EQ(on(p, desc(t).eos.group).options, (texts{"1", "3", "All"}));
    struct group_case {
      int option, group;
    };
    for (const group_case g : {group_case{2, 3}, group_case{3, -1}, group_case{1, 1}}) {
      kit::WDialogSelect(p);
      kit::WDialogPutOption(desc(t).eos.group, g.option);
      EOS_TYPE e = edat.eos(desc(t).slot(1));
      t.reader(1, e);
      EXPECT_EQ(eos_grp(desc(t).slot(1)), g.group) << "entry " << g.option;
    }
  }
}

// Read, drawn again, read: the second read gives the first exactly, and the
// first keeps the record up to the digits the grids show.
TEST_F(LinearTabs, ReadWriteReadIsStable) {
  load_cells();
  for (const tab_case& t : TABS) {
    SCOPED_TRACE(t.letter);
    show(t);
    EOS_TYPE e = a_test::make_linear(2, 3, 2, 8.899f, 240.3f, 21.2f);
    e.icross = 2;
    pelk_eos::init_eos_cross(e);
    e.params(10) = 1.2e-5f;
    e.params(11) = 3.1e-9f;
    e.params(12) = -0.35f;
    e.params(8) = 0.012f;
    e.params(9) = 0.3f;
    e.tref = 310.0f;
    e.iref(1) = e.iref(2) = e.iref(10) = e.iref(8) = 1;
    e.iwt(1) = e.iwt(2) = 1;
    pelk_eos::set_eos_use(e);
    put_slot(t, 1, e);
    kit::WDialogSelect(page(t, 1));
    EOS_TYPE first = e;
    t.reader(1, first);
    for (int s : {1, 2, 3, 8, 9, 10, 11, 12})
      EXPECT_NEAR(first.params(s), e.params(s), 1e-3f * std::abs(e.params(s))) << s;
    for (int s = 1; s <= pelk_eos::n_eos_params; ++s) EXPECT_EQ(first.iref(s), s == 9 ? 0 : e.iref(s)) << s;
    EXPECT_EQ(first.iwt, e.iwt);
    EXPECT_EQ(first.tref, 310.0f);
    EXPECT_EQ(first.icross, 2);
    wd_eos_values(desc(t), 1, first);
    EOS_TYPE second = first;
    t.reader(1, second);
    EXPECT_EQ(second.params, first.params);
    EXPECT_EQ(second.iref, first.iref);
    EXPECT_EQ(second.tref, first.tref);
    EXPECT_EQ(second.imodel, first.imodel);
    EXPECT_EQ(second.iorder, first.iorder);
    EXPECT_EQ(second.itherm, first.itherm);
  }
}

TEST_F(LinearTabs, InactiveSlotValuesFactorsAndButtons) {
  load_cells();
  for (const tab_case& t : TABS) {
    SCOPED_TRACE(t.letter);
    show(t);
    const ids::eos_page_ids& f = desc(t).eos;
    const int p = page(t, 1);
    EOS_TYPE e = a_test::make_linear(2, 3, 1);
    e.params(10) = 2.5e-5f;
    put_slot(t, 1, e);
    EXPECT_EQ(pelk_string_utilities::trim(on(p, f.thermal_grid).grid.at(1, 1).text).substr(0, 3), "2.5") << "alpha0 by its print factor";
    EXPECT_EQ(on(p, f.save).state, 1);
    // Modes 2 and 3 tick Estimate or Fit.
    tab_state(t.kind).mode_eos(1) = MODE_EOS_FITTING;
    wd_eos(desc(t), p);
    EXPECT_EQ(on(p, f.fit).tick, 1);
    EXPECT_EQ(on(p, f.estimate).tick, 0);
    tab_state(t.kind).mode_eos(1) = MODE_EOS_ESTIMATING;
    wd_eos(desc(t), p);
    EXPECT_EQ(on(p, f.fit).tick, 0);
    EXPECT_EQ(on(p, f.estimate).tick, 1);
    tab_state(t.kind).mode_eos(1) = MODE_EOS_IDLE;
    // L0 of 0.5 or less: nothing to save.
    e.params(1) = 0.5f;
    put_slot(t, 1, e);
    EXPECT_EQ(on(p, f.save).state, 0);
    EXPECT_EQ(on(p, f.export_eos).state, 0);
    // Inactive: Active and Load open, everything else closed.
    put_slot(t, 1, e, false);
    EXPECT_EQ(on(p, f.active).state, 1);
    EXPECT_EQ(on(p, f.load).state, 1);
    for (int id : {f.group, f.save, f.export_eos, f.model, f.order[0], f.tref, f.thermal, f.cross,
                   f.compression_grid, f.thermal_grid, f.estimate, f.fit, f.sig_p, f.sig_v, f.sig_t})
      EXPECT_EQ(on(p, id).state, 0) << id;
    if (f.direction != 0) {
      EXPECT_EQ(on(p, f.direction).state, 0);
      EXPECT_FALSE(on(p, f.direction).report_edits);
    }
  }
}

// ---- Bad input and P-V pages ---------------------------------------------------------------

// A field change on EoS page 1 of tab t, as the loop hands it to the tab's handler.
void send_eos(const tab_case& t, int f) {
  mensaje = {};
  mensaje.win = fit_tab_descriptor(t.kind)->pages.eos_pages[0];
  mensaje.value1 = f;
  mensaje.value2 = f;
  t.eos_handler();
}

// Text that is not a number in a grid cell or in "Temp. ref:": an error box
// names the field, the slot keeps its values and the field shows the value kept.
TEST_F(LinearTabs, NotANumberKeepsTheSlot) {
  load_cells();
  struct bad_case {
    const char* name;
    int grid, row;  // grid 0: "Temp. ref:"
    const char* typed;
    std::string message;
  };
  const std::string kept = "\": the previous value is kept.";
  for (const tab_case& t : TABS) {
    const ids::eos_page_ids& f = desc(t).eos;
    const bad_case cases[] = {
        {"M0", f.compression_grid, 2, "3OO", "Not a number in \"M0" + kept},
        {"L0", f.compression_grid, 1, "8,9", "Not a number in \"L0" + kept},
        {"alpha0", f.thermal_grid, 1, "1.2e", ""},  // its label is the engine's name
        {"Temp. ref:", 0, 0, "29 8", "Not a number in \"Temp. ref:" + kept},
    };
    for (const bad_case& c : cases) {
      SCOPED_TRACE(std::string(t.letter) + ": " + c.name);
      show(t);
      EOS_TYPE e = a_test::make_linear(2, 3, 1, 8.9f, 240.0f, 21.0f);
      e.params(10) = 1.2e-5f;
      e.tref = 310.0f;
      put_slot(t, 1, e);
      clear_boxes();
      const int p = page(t, 1);
      if (c.grid == 0) {
        // "Temp. ref:" is read with the page, at the next edit of a grid.
        ASSERT_TRUE(kit::core::user_edit(p, f.tref, c.typed));
        ASSERT_TRUE(kit::core::user_cell_edit(p, f.compression_grid, 1, 1, "8.9", true));
        send_eos(t, f.compression_grid);
      } else {
        ASSERT_TRUE(kit::core::user_cell_edit(p, c.grid, 1, c.row, c.typed, true));
        send_eos(t, c.grid);
      }
      const EOS_TYPE& now = edat.eos(desc(t).slot(1));
      const texts boxes = new_boxes();
      ASSERT_EQ(boxes.size(), 1u);
      if (!c.message.empty()) {
        EXPECT_EQ(boxes[0], c.message);
      } else {
        EXPECT_EQ(boxes[0].rfind("Not a number in \"", 0), 0u) << boxes[0];
      }
      for (int s : {1, 2, 3, 10, 11}) EXPECT_EQ(now.params(s), e.params(s)) << s;
      EXPECT_EQ(now.tref, 310.0f);
      EXPECT_EQ(now.imodel, 2);
      EXPECT_EQ(now.itherm, 1);
      // The page shows a number again: a second read finds no fault.
      kit::WDialogSelect(p);
      EOS_TYPE again = now;
      t.reader(1, again);
      EXPECT_EQ(new_boxes().size(), 1u) << "the field shows the value kept";
      EXPECT_EQ(again.tref, 310.0f);
    }
  }
}

// P-V data: the thermal and cross-term menus and "Temp. ref:" are disabled.
// The page then shows the slot's own thermal model and reference
// temperature (the values are drawn after the states), so that a slot
// loaded with a thermal model keeps it, and its tref, when any field of the
// page is edited; a slot without a thermal model shows its own tref too.
TEST_F(LinearTabs, PvPagesShowAndKeepTheSlotsThermalPart) {
  load_cells();
  datamode = DATAMODE_PV;
  dat_tref = 300.0f;
  for (const tab_case& t : TABS) {
    SCOPED_TRACE(t.letter);
    const ids::eos_page_ids& f = desc(t).eos;
    const int p = page(t, 1);
    show(t);
    EOS_TYPE e = a_test::make_linear(2, 3, 1, 8.9f, 240.0f, 21.0f);
    e.params(10) = 1.2e-5f;
    e.tref = 350.0f;
    put_slot(t, 1, e);
    EXPECT_EQ(on(p, f.thermal).state, 0);
    EXPECT_EQ(on(p, f.cross).state, 0);
    EXPECT_EQ(on(p, f.tref).state, 0);
    EXPECT_EQ(on(p, f.thermal).option, 2) << "the slot's Berman";
    EXPECT_FLOAT_EQ(std::stof(on(p, f.tref).text), 350.0f);
    ASSERT_TRUE(kit::core::user_cell_edit(p, f.compression_grid, 1, 2, "250", true));
    send_eos(t, f.compression_grid);
    const EOS_TYPE& now = edat.eos(desc(t).slot(1));
    EXPECT_EQ(now.params(2), 250.0f);
    EXPECT_EQ(now.itherm, 1);
    EXPECT_EQ(now.tref, 350.0f);
    EXPECT_EQ(now.params(10), e.params(10));

    EOS_TYPE plain = a_test::make_linear(2, 3);
    plain.tref = 298.0f;
    put_slot(t, 1, plain);
    EXPECT_EQ(on(p, f.thermal).option, 1);
    EXPECT_FLOAT_EQ(std::stof(on(p, f.tref).text), 298.0f);
  }
}

// ---- The UVW/hkl pages ---------------------------------------------------------------------

const tab_case& D = TABS[2];

TEST_F(LinearTabs, DirectionFieldShowsTheSlotsTextWhileActive) {
  load_cells();
  show(D, 2);
  c_uvw(2) = "  (1 1 1)  ";
  put_slot(D, 2, a_test::make_linear(2, 3));
  const int p = page(D, 2);
  const int f = DIRECTION_FIELD;
  EXPECT_EQ(on(p, f).text, "(1 1 1)");
  EXPECT_EQ(on(p, f).state, 1);
  EXPECT_TRUE(on(p, f).report_edits) << "Enter reports the edit";
  clear_dialog_eosd(p);
  EXPECT_EQ(on(p, f).text, "(1 1 1)") << "clear_dialog_eosd leaves the direction";
  clearopt_dialog_eosd(p);
  EXPECT_EQ(on(p, f).text, "");
}

TEST_F(LinearTabs, SigmaDFollowsTheSpacingEsdsOfThePage) {
  load_cells();
  for (int i = 1; i <= dat.n; ++i) dat.eosd(i).sigv = 0.0f;
  dat.icol(9) = 0;  // no sigma V column
  show(D, 1);
  const int p = page(D, 1);
  put_slot(D, 1, a_test::make_linear(2, 3));
  EXPECT_EQ(on(p, D.kind == 5 ? ids::FIT_EOS[4].sig_v : 0).state, 0) << "no direction yet: no spacing esds";
  neos_d = 1;
  uvw(1, 1) = 1;
  uvw_dir(1) = true;
  calc_vec_d();
  ASSERT_GT(vec_t_d(1, 2, 1), 0.0f);
  put_slot(D, 1, a_test::make_linear(2, 3));
  EXPECT_EQ(on(p, ids::FIT_EOS[4].sig_v).state, 1);
}

// The direction typed on a page of the monoclinic data set, Enter, through
// the page's own handler; then Fit with and without a direction.
class DirectionOnThePage : public data_test::DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    open(monoclinic::data_file());
    ASSERT_EQ(dat.n, monoclinic::n_points);
    kit::WDialogSelect(ids::DLG_MAIN_PANEL);
    kit::WDialogSetTab(ids::TAB_MAIN, ids::PAGE_D);
    kit::WDialogSelect(ids::PAGE_D);
    kit::WDialogSetTab(ids::TAB_INNER_D, ids::PAGE_EOS_D1);
    neos_d = 1;
    edat.eos(13) = a_test::make_linear(2, 3);
    iactive_eosd(1) = 1;
    wd_eosd(ids::PAGE_EOS_D1);
  }
  static void send(int f) {
    message(kit::FieldChanged, ids::PAGE_EOS_D1, f, f);
    e_fc_eosd();
  }
  static void type(const std::string& text) {
    ASSERT_TRUE(kit::core::user_edit(ids::PAGE_EOS_D1, DIRECTION_FIELD, text));
    send(DIRECTION_FIELD);
  }
  static std::string shown() { return field(ids::PAGE_EOS_D1, DIRECTION_FIELD).text; }
  std::vector<std::string> boxes() const {
    std::vector<std::string> t;
    for (const auto& b : user.boxes()) t.push_back(b.request.text);
    return t;
  }
};

TEST_F(DirectionOnThePage, TypedWithEnterThenRefusedKeepsTheLastGoodText) {
  type("(1 1 1)");
  EXPECT_EQ(uvw(1, 1), 1);
  EXPECT_FALSE(uvw_dir(1));
  EXPECT_TRUE(replot);
  const monoclinic::cell x{dat.eosd(1).cell(1), dat.eosd(1).cell(2), dat.eosd(1).cell(3), dat.eosd(1).cell(5), 0, 0,
                           0};
  EXPECT_NEAR(vec_t_d(1, 1, 1), monoclinic::plane_d(x, 1, 1, 1), 1e-5 * monoclinic::plane_d(x, 1, 1, 1));
  type("[1 1]");
  EXPECT_EQ(boxes(), texts{"You need 3 values to define the [UVW] direction!"});
  EXPECT_EQ(shown(), "(1 1 1)");
  EXPECT_EQ(c_uvw(1), "(1 1 1)");
  // Focus moving on after an edit is no confirmed change: nothing is taken.
  ASSERT_TRUE(kit::core::user_edit(ids::PAGE_EOS_D1, DIRECTION_FIELD, "[0 0"));
  message(kit::FieldChanged, ids::PAGE_EOS_D1, DIRECTION_FIELD, ids::FIT_EOS[4].group);
  e_fc_eosd();
  EXPECT_EQ(c_uvw(1), "(1 1 1)");
  EXPECT_EQ(boxes().size(), 1u);
}

TEST_F(DirectionOnThePage, FitWithoutADirectionIsRefusedAndUnticked) {
  const int fit = ids::FIT_EOS[4].fit;
  kit::WDialogSelect(ids::PAGE_EOS_D1);
  kit::WGridPutCellCheckBox(ids::FIT_EOS[4].compression_grid, 2, 1, 1);
  kit::WDialogFieldState(fit, 1);
  ASSERT_TRUE(kit::core::user_tick(ids::PAGE_EOS_D1, fit));
  send(fit);
  EXPECT_EQ(boxes(), texts{std::string(DIRECTION_CHECK_MESSAGE)});
  EXPECT_EQ(field(ids::PAGE_EOS_D1, fit).tick, 0);
  EXPECT_EQ(edat.eos(13).params(1), a_test::make_linear(2, 3).params(1)) << "nothing ran";
}

}  // namespace
