// The b, c and UVW/hkl tabs' plot side: the checks of their tab pages with
// each tab's own texts, the UVW/hkl tab's guard for want of a direction,
// the axis choice clearing only its own axis's title and limits, the series
// of every X and Y key, and their V-CV pages. One table over the three tabs;
// expected values computed here in double from the cells (the closed
// monoclinic formulas for the (1 1 1) spacing) and from the linear EoS.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "a_tab_fixture.h"
#include "fit_tab/fit_tab.h"
#include "fitting/data/monoclinic_fixture.h"
#include "pelk_string_utilities.h"
#include "state/procedure_tables.h"
#include "fit_tab/vumo_dialog_b.h"
#include "fit_tab/vumo_dialog_c.h"
#include "data/vumo_dialog_data.h"
#include "fit_tab/vumo_dialog_uvw.h"

namespace {

using namespace kalvor7;
using pelk_eos::EOS_TYPE;
using texts = std::vector<std::string>;

// Each tab with its named entry points, so that the tests go through them.
struct tab_case {
  int kind;
  const char* letter;
  void (*e_fc_main)();
  void (*series)();
  void (*write_vcv)();
  void (*e_fc_vcv)();
  void (*read_vcv)();
};
const tab_case TABS[] = {
    {3, "b", e_fc_b, b_data_plot, write_dialog_eosbc, e_fc_eosbc, read_dialog_eosbc},
    {4, "c", e_fc_c, c_data_plot, write_dialog_eoscc, e_fc_eoscc, read_dialog_eoscc},
    {5, "d", e_fc_d, d_data_plot, write_dialog_eosdc, e_fc_eosdc, read_dialog_eosdc},
};
const fit_tab_desc& desc(const tab_case& t) { return *fit_tab_descriptor(t.kind); }

// ---- The data set ------------------------------------------------------------------------

// A monoclinic cell shrunk by `scale` on every length.
constexpr double A0 = 9.7, B0 = 8.9, C0 = 5.25, BETA = 105.6;
constexpr double SA = 0.002, SB = 0.002, SC = 0.001;

struct point {
  float p, t, scale;
  int group, iuse;
  float sigp;
  bool bad_cell = false;  // angles no cell can have: no spacing
};

// Six points in two groups: point 3 switched off, point 1 at P = 0.001,
// point 6 with a cell that is refused (its b and c stand, it has no d).
const std::vector<point> POINTS{
    {0.001f, 300.0f, 1.0f, 1, 1, 0.01f},  {1.0f, 350.0f, 0.997f, 1, 1, 0.02f},
    {2.0f, 400.0f, 0.994f, 1, 0, 0.02f},  {0.5f, 500.0f, 0.999f, 2, 1, 0.01f},
    {3.0f, 300.0f, 0.990f, 2, 1, 0.03f},  {4.0f, 600.0f, 0.988f, 2, 1, 0.03f, true},
};

monoclinic::cell cell_of(const point& q) {
  // The lengths as the data set stores them (4-byte), then in double.
  const double s = q.scale;
  return {static_cast<float>(A0 * s), static_cast<float>(B0 * s), static_cast<float>(C0 * s), BETA, SA, SB, SC};
}

// The tab's quantity of a point and its esd, in double; nothing for the d
// of a refused cell.
double length_of(int kind, const point& q) {
  const monoclinic::cell c = cell_of(q);
  return kind == 3 ? c.b : kind == 4 ? c.c : monoclinic::plane_d(c, 1, 1, 1);
}
double esd_of(int kind, const point& q) {
  return kind == 3 ? SB : kind == 4 ? SC : monoclinic::plane_esd(cell_of(q), 1, 1, 1);
}
bool measured(int kind, const point& q) { return kind != 5 || !q.bad_cell; }

// The linear EoS of each tab: L0 a little above the first point's length.
a_test::linear_bm3 reference(int kind) {
  return {1.001 * length_of(kind, POINTS[0]), 300.0, 12.0, 1.0e-5, 0.0, 298.0};
}
EOS_TYPE record_of(const a_test::linear_bm3& r) { return a_test::linear_record(r); }

// The reference value of group g and its esd, as the tests set them.
double l0_of(int kind, int g) { return (g == 1 ? 0.8 : 1.0) * reference(kind).l0; }
double sl0_of(int kind, int g) { return g == 1 ? 0.0 : 0.001 * reference(kind).l0; }

class BcdPlot : public volume_test::VolumeTab {
 protected:
  void SetUp() override {
    VolumeTab::SetUp();
    load();
    // The reference spacings are the test's own; the calls are recorded.
    data_side().define_d0_uvw = [this](char mode) { d0_calls_.push_back(mode); };
  }

  static void load() {
    pelk_eos::allocate_eos_data_list(static_cast<int>(POINTS.size()), dat);
    for (std::size_t k = 0; k < POINTS.size(); ++k) {
      const point& q = POINTS[k];
      pelk_eos::EOS_DATA_TYPE& d = dat.eosd(static_cast<int>(k) + 1);
      const monoclinic::cell c = cell_of(q);
      d.p = q.p;
      d.t = q.t;
      d.sigp = q.sigp;
      d.iuse = q.iuse;
      d.igrp(1) = q.group;
      const double len[] = {c.a, c.b, c.c};
      for (int j = 1; j <= 3; ++j) d.cell(j) = static_cast<float>(len[j - 1]);
      for (int j = 4; j <= 6; ++j) d.cell(j) = q.bad_cell ? 150.0f : (j == 5 ? static_cast<float>(BETA) : 90.0f);
      d.sigcell(1) = static_cast<float>(SA);
      d.sigcell(2) = static_cast<float>(SB);
      d.sigcell(3) = static_cast<float>(SC);
    }
    dat.icol.fill(0);
    for (int c = 4; c <= 21; ++c) dat.icol(c) = 1;
    dat.icol(8) = dat.icol(9) = 0;  // no V column
    volume_test::set_groups({1, 2});
    for (int g = 1; g <= 2; ++g) {
      grp_active(g) = 1;
      for (int kind = 3; kind <= 5; ++kind) dat_grp(kind, g) = 1;
    }
    cell_defined = true;
    datamode = DATAMODE_PTV;
    // Every d page on the plane (1 1 1), its spacings from the cells.
    vec_t_d.allocate(dat.n, 2, 3);
    for (int s = 1; s <= 3; ++s) {
      neos_d = s;
      for (int j = 1; j <= 3; ++j) uvw(j, s) = 1;
      uvw_dir(s) = false;
      c_uvw(s) = "(1 1 1)";
      calc_vec_d();
    }
    for (int kind = 3; kind <= 5; ++kind)
      for (int g = 1; g <= 2; ++g) {
        const float l0 = static_cast<float>(l0_of(kind, g)), s0 = static_cast<float>(sl0_of(kind, g));
        if (kind == 5) {
          for (int s = 1; s <= 3; ++s) {
            d0_vec(s, g) = l0;
            sd0_vec(s, g) = s0;
          }
        } else {
          v0g(kind, g) = l0;
          sv0g(kind, g) = s0;
        }
      }
  }

  // Tab t shown with EoS page 1 in front and its reference EoS active there.
  static void show(const tab_case& t) {
    const fit_tab_desc& d = desc(t);
    kit::WDialogSelect(ids::DLG_MAIN_PANEL);
    kit::WDialogTabState(ids::TAB_MAIN, d.main.page, 1);
    kit::WDialogSetTab(ids::TAB_MAIN, d.main.page);
    kit::WDialogSelect(d.main.page);
    kit::WDialogSetTab(d.main.inner_tabs, d.pages.eos_pages[0]);
    for (int n = 1; n <= 3; ++n) tab_state(t.kind).iactive_eos(n) = 0;
    edat.eos(d.slot(1)) = record_of(reference(t.kind));
    tab_state(t.kind).iactive_eos(1) = 1;
    tab_state(t.kind).neos = 1;
    i_plot = t.kind;
  }

  // A field change of the tab page as the loop hands it over.
  static void send_main(const tab_case& t, int f) {
    mensaje = {};
    mensaje.win = desc(t).main.page;
    mensaje.value1 = mensaje.value2 = f;
    t.e_fc_main();
  }
  static void send_vcv(const tab_case& t, int f) {
    mensaje = {};
    mensaje.win = desc(t).vcv.page;
    mensaje.value1 = mensaje.value2 = f;
    t.e_fc_vcv();
  }

  std::vector<std::string> new_boxes() {
    std::vector<std::string> all = box_texts();
    std::vector<std::string> fresh(all.begin() + static_cast<std::ptrdiff_t>(seen_), all.end());
    seen_ = all.size();
    return fresh;
  }
  void forget_boxes() { seen_ = box_texts().size(); }

  struct series_point {
    double x, sx, y, sy;
  };
  static std::vector<series_point> column(int kind, int g) {
    std::vector<series_point> s;
    for (int k = 1; k <= npoints(kind, g); ++k) s.push_back({xx(k, g), sx(k, g), yy(k, g), sy(k, g)});
    return s;
  }
  // The points the series of group g takes: used, of the group, measured.
  static std::vector<int> used(int kind, int g, bool drop_zero_pressure = false) {
    std::vector<int> u;
    for (std::size_t k = 0; k < POINTS.size(); ++k) {
      const point& q = POINTS[k];
      if (q.iuse == 0 || q.group != g || !measured(kind, q)) continue;
      if (drop_zero_pressure && std::abs(q.p) <= 0.001f) continue;
      u.push_back(static_cast<int>(k) + 1);
    }
    return u;
  }

  std::vector<char> d0_calls_;

 private:
  std::size_t seen_ = 0;
};

const point& P(int i) { return POINTS[static_cast<std::size_t>(i - 1)]; }

// ---- The tab page's checks ---------------------------------------------------------------

TEST_F(BcdPlot, AxisChecksWithEachTabsTexts) {
  struct check_case {
    const char* name;
    int mode;               // datamode; the menus follow it
    int x, y;               // menu positions
    bool p, t, length_column, cells;
    std::vector<int> models;  // active slots' compression models
    int order;
    bool eos_box;           // the box ticked last: curves (else data)
    std::array<texts, 3> messages;  // b, c, d: a refusal unticks the box ticked last
  };
  const std::string no_model = "An EoS is active with no model selected. No EoS can be plotted!";
  const std::string order = "The order for active EoS Model was less than 3!";
  auto same = [](const texts& m) { return std::array<texts, 3>{m, m, m}; };
  const check_case cases[] = {
      // P-V menus: X 1 Pressure ... 5 Num. Data; Y 9 Alpha.
      {"Alpha on P-V", DATAMODE_PV, 1, 9, true, false, true, true, {2}, 3, false,
       same({"Data for Temperature is not available!"})},
      // P-T-V menus: X 1 Pressure 2 Temperature 3 Strain 4 L 5 L/L0 6 Num. Data;
      // Y 1 M 2 Mp 3 Mpp 4 Pressure 5 Norm. Press 6 P(obs-calc) 7 L 8 L/L0 9 Alpha 10 L(obs-calc).
      {"three model-less slots", DATAMODE_PTV, 1, 7, true, true, true, true, {0, 0, 0}, 3, true,
       same({no_model, no_model, no_model})},
      {"strain with Murnaghan", DATAMODE_PTV, 3, 7, true, true, true, true, {1}, 3, true,
       same({"Strain (f) cannot be used with actual active EoS Models!"})},
      {"strain with Vinet", DATAMODE_PTV, 3, 7, true, true, true, true, {3}, 3, true, same({})},
      {"Mpp with order 2", DATAMODE_PTV, 1, 3, true, true, true, true, {2, 2}, 2, true, same({order, order})},
      {"Mpp with order 3", DATAMODE_PTV, 1, 3, true, true, true, true, {2}, 3, true, same({})},
      {"no length column but cells", DATAMODE_PTV, 4, 8, true, true, false, true, {2}, 3, false, same({})},
      {"strain from nothing", DATAMODE_PTV, 3, 1, true, true, false, false, {2}, 3, false,
       {texts{"b or EoS Model not available!"}, texts{"c or EoS Model not available!"},
        texts{"d or EoS Model not available!"}}},
      {"length from nothing", DATAMODE_PTV, 5, 7, true, true, false, false, {2}, 3, false,
       {texts{"b not available!"}, texts{"c not available!"}, texts{"d not available!"}}},
      {"Y length from nothing", DATAMODE_PTV, 6, 8, true, true, false, false, {2}, 3, false,
       {texts{"Data for b is not available!"}, texts{"Data for c is not available!"},
        texts{"Cell parameters were not defined!"}}},
      // The d tab's data are the cells: columns without cells give it nothing.
      {"columns without cells", DATAMODE_PTV, 4, 7, true, true, true, false, {2}, 3, false,
       {texts{}, texts{}, texts{"d not available!"}}},
      {"X pressure without P", DATAMODE_PTV, 1, 7, false, true, true, true, {2}, 3, false,
       same({"Pressure not available!"})},
      {"X temperature without T", DATAMODE_PTV, 2, 7, true, false, true, true, {2}, 3, false,
       same({"Temperature not available!"})},
      {"Y pressure without P", DATAMODE_PTV, 6, 4, false, true, true, true, {2}, 3, false,
       {texts{"Data for Pressure is not available!"}, texts{"Data for Pressure is not available!"},
        texts{"Pressure not available!"}}},
      {"Y normalised pressure without P", DATAMODE_PTV, 6, 5, false, true, true, true, {2}, 3, false,
       same({"Normalized Pressure not available!"})},
      {"Y residual without P", DATAMODE_PTV, 6, 6, false, true, true, true, {2}, 3, false,
       same({"Data for Pressure is not available!"})},
      {"Num. Data against the residual", DATAMODE_PTV, 6, 10, false, false, false, false, {0}, 3, true, same({})},
  };
  for (const tab_case& t : TABS) {
    const fit_tab_desc& d = desc(t);
    const fit_tab_state st = tab_state(t.kind);
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(t.letter) + ": " + c.name);
      show(t);
      datamode = c.mode;
      dat.icol(6) = c.p ? 1 : 0;
      dat.icol(4) = c.t ? 1 : 0;
      for (int col : {12, 14}) dat.icol(col) = c.length_column ? 1 : 0;
      dat.icol(8) = dat.icol(10) = c.length_column ? 1 : 0;  // what the d tab must not take for cells
      cell_defined = c.cells;
      for (std::size_t k = 0; k < c.models.size(); ++k) {
        const int n = static_cast<int>(k) + 1;
        EOS_TYPE e = a_test::make_linear(c.models[k], c.models[k] == 0 ? 0 : c.order);
        edat.eos(d.slot(n)) = e;
        st.iactive_eos(n) = 1;
      }
      i_axis_x = c.x;
      i_axis_y = c.y;
      st.plot_data = st.plot_eos = 0;
      wd_plot(d);
      forget_boxes();
      const int box = c.eos_box ? d.main.plot_eos : d.main.plot_data;
      ASSERT_TRUE(kit::core::user_tick(d.main.page, box));
      send_main(t, box);
      const texts& want = c.messages[static_cast<std::size_t>(t.kind - 3)];
      EXPECT_EQ(new_boxes(), want);
      const int data_after = !c.eos_box && want.empty() ? 1 : 0, eos_after = c.eos_box && want.empty() ? 1 : 0;
      EXPECT_EQ(st.plot_data, data_after);
      EXPECT_EQ(st.plot_eos, eos_after);
      EXPECT_EQ(field(d.main.page, d.main.plot_data).tick, data_after);
      EXPECT_EQ(field(d.main.page, d.main.plot_eos).tick, eos_after);
      EXPECT_EQ(plot_active(t.kind), data_after != 0 || eos_after != 0);
      dat.icol.fill(0);
      for (int col = 4; col <= 21; ++col) dat.icol(col) = 1;
    }
  }
}

// Without a direction on its current page the UVW/hkl tab plots nothing: a
// box stays ticked, an axis choice goes back to the old entry.
TEST_F(BcdPlot, DirectionGuardOfTheUvwTab) {
  const tab_case& t = TABS[2];
  const fit_tab_desc& d = desc(t);
  const std::string ask = "Please, define the direction [UVW] or plane (hkl)";
  show(t);
  for (int j = 1; j <= 3; ++j) uvw(j, 1) = 0;
  i_axis_x = 1;
  i_axis_y = 7;
  wd_plot(d);
  c_axis_x = "Pressure";
  forget_boxes();
  ASSERT_TRUE(kit::core::user_tick(d.main.page, d.main.plot_data));
  send_main(t, d.main.plot_data);
  EXPECT_EQ(new_boxes(), texts{ask});
  EXPECT_EQ(field(d.main.page, d.main.plot_data).tick, 1);
  EXPECT_EQ(plot_data_d, 1);
  EXPECT_FALSE(plot_active(5));

  genpref(5).xscale_user_limits = true;
  ASSERT_TRUE(kit::core::user_choose(d.main.page, d.main.x_axis, 3));
  send_main(t, d.main.x_axis);
  EXPECT_EQ(new_boxes(), texts{ask});
  EXPECT_EQ(field(d.main.page, d.main.x_axis).option, 1) << "the old entry back";
  EXPECT_EQ(i_axis_x, 1);
  EXPECT_EQ(c_axis_x.str(), "Pressure");
  EXPECT_TRUE(genpref(5).xscale_user_limits) << "nothing of the choice happened";
  EXPECT_FALSE(plot_active(5));

  // Both boxes off: no box, nothing to draw.
  ASSERT_TRUE(kit::core::user_tick(d.main.page, d.main.plot_data));
  send_main(t, d.main.plot_data);
  EXPECT_TRUE(new_boxes().empty());
  EXPECT_FALSE(plot_active(5));
  // A menu change with both boxes off is taken.
  ASSERT_TRUE(kit::core::user_choose(d.main.page, d.main.x_axis, 3));
  send_main(t, d.main.x_axis);
  EXPECT_TRUE(new_boxes().empty());
  EXPECT_EQ(i_axis_x, 3);

  // Another page holds the plane: its box plots.
  tab_state(5).neos = 2;
  ASSERT_TRUE(kit::core::user_tick(d.main.page, d.main.plot_data));
  send_main(t, d.main.plot_data);
  EXPECT_TRUE(new_boxes().empty());
  EXPECT_TRUE(plot_active(5));
  // The b tab has no such guard.
  show(TABS[0]);
  EXPECT_EQ(desc(TABS[0]).direction_missing, nullptr);
}

// Choosing an axis entry drops that axis's own title and zoom only.
TEST_F(BcdPlot, AnAxisChoiceClearsOnlyItsOwnTitleAndLimits) {
  for (const tab_case& t : TABS) {
    SCOPED_TRACE(t.letter);
    const fit_tab_desc& d = desc(t);
    show(t);
    i_axis_x = 1;
    i_axis_y = 7;
    wd_plot(d);
    PLOT_PREF_TYPE& pref = genpref(t.kind);
    pref.xscale_user_limits = pref.yscale_user_limits = true;
    pref.xlabel_text = "my x";
    pref.ylabel_text = "my y";
    genpref(1).yscale_user_limits = true;
    ASSERT_TRUE(kit::core::user_choose(d.main.page, d.main.y_axis, 8));
    send_main(t, d.main.y_axis);
    EXPECT_EQ(i_axis_y, 8);
    EXPECT_EQ(c_axis_y.str(), std::string(t.letter) + "/" + t.letter + "o");
    EXPECT_FALSE(pref.yscale_user_limits);
    EXPECT_TRUE(pref.ylabel_text.blank());
    EXPECT_TRUE(pref.xscale_user_limits);
    EXPECT_EQ(pref.xlabel_text.str(), "my x");
    EXPECT_TRUE(genpref(1).yscale_user_limits) << "another tab's zoom stays";
    ASSERT_TRUE(kit::core::user_choose(d.main.page, d.main.x_axis, 6));
    send_main(t, d.main.x_axis);
    EXPECT_FALSE(pref.xscale_user_limits);
    EXPECT_TRUE(pref.xlabel_text.blank());
  }
}

// ---- Series --------------------------------------------------------------------------------

TEST_F(BcdPlot, EveryXKey) {
  for (const tab_case& t : TABS) {
    show(t);
    const int k = t.kind;
    const std::string l = t.letter;
    auto L = [k](int i) { return length_of(k, P(i)); };
    auto sL = [k](int i) { return esd_of(k, P(i)); };
    // P-T-V data: strained against the EoS's own length at P = 0 and the
    // point's temperature; against a typed reference length carried to it
    // (the UVW/hkl tab has no typed d0: its d0 is made afresh at each draw).
    const a_test::linear_bm3 ref = reference(k);
    auto l0_typed_at = [&](int i, int g) { return l0_of(k, g) * ref.l0_at(P(i).t) / ref.l0_at(ref.tref); };
    auto f_against = [&](double l0, int i) { return (std::pow(l0 / L(i), 2.0) - 1.0) / 2.0; };
    auto f_of = [&](int i, int) { return f_against(ref.l0_at(P(i).t), i); };
    auto f_typed = [&](int i, int g) { return k == 5 ? f_of(i, g) : f_against(l0_typed_at(i, g), i); };
    auto ratio = [&](int i, int g) { return L(i) / l0_of(k, g); };
    struct x_case {
      std::string caption;
      std::function<double(int, int)> x, sx;  // sx nullptr: above 0 for compressed points
      bool typed = false;                     // the groups' reference lengths typed
    };
    const x_case cases[] = {
        {"Pressure", [](int i, int) { return P(i).p; }, [](int i, int) { return P(i).sigp; }},
        {"Temperature", [](int i, int) { return P(i).t; }, [](int, int) { return 0.0; }},
        {"Strain", f_of, nullptr},
        {"Strain", f_typed, nullptr, true},
        {l, [&](int i, int) { return L(i); }, [&](int i, int) { return sL(i); }},
        {l + "/" + l + "o", ratio,
         [&](int i, int g) { return ratio(i, g) * std::hypot(sL(i) / L(i), sl0_of(k, g) / l0_of(k, g)); }},
        // The position in the whole data set: group 2 starts at 4.
        {"Num. Data", [](int i, int) { return i; }, [](int, int) { return 0.0; }},
    };
    c_axis_y = l;
    for (const auto& c : cases) {
      SCOPED_TRACE(l + ": " + c.caption + (c.typed ? " (typed)" : ""));
      c_axis_x = c.caption;
      for (int g = 1; g <= 2; ++g)
        if (k <= 4) v0g_typed(k, g) = c.typed ? 1 : 0;
      t.series();
      for (int g = 1; g <= 2; ++g) {
        const std::vector<series_point> col = column(k, g);
        const std::vector<int> want = used(k, g);
        ASSERT_EQ(col.size(), want.size()) << "group " << g;
        for (std::size_t j = 0; j < want.size(); ++j) {
          const int i = want[j];
          const double x = c.x(i, g);
          EXPECT_NEAR(col[j].x, x, 3e-6 * std::max(1.0, std::abs(x))) << "datum " << i;
          if (c.sx) {
            EXPECT_NEAR(col[j].sx, c.sx(i, g), 1e-5 * std::max(1e-2, c.sx(i, g))) << "datum " << i;
          } else if (g == 2) {
            EXPECT_GT(col[j].sx, 0.0) << "datum " << i;
          }
          EXPECT_NEAR(col[j].y, L(i), 2e-6 * L(i)) << "datum " << i;
          EXPECT_NEAR(col[j].sy, sL(i), 1e-5 * sL(i)) << "datum " << i;
        }
      }
      EXPECT_FALSE(histog);
    }
  }
  EXPECT_TRUE(new_boxes().empty());
}

TEST_F(BcdPlot, EveryYKey) {
  for (const tab_case& t : TABS) {
    show(t);
    const int k = t.kind;
    const std::string l = t.letter;
    const a_test::linear_bm3 ref = reference(k);
    auto L = [k](int i) { return length_of(k, P(i)); };
    auto sL = [k](int i) { return esd_of(k, P(i)); };
    auto F_of = [&](int i, int) {
      const double l0_at = ref.l0_at(P(i).t);  // the EoS's length at P = 0 and T
      const double f = (std::pow(l0_at / L(i), 2.0) - 1.0) / 2.0;
      return P(i).p / (3.0 * f * std::pow(1.0 + 2.0 * f, 2.5));
    };
    struct y_case {
      std::string caption;
      std::function<double(int, int)> y;
      std::function<double(int)> sy;  // nullptr: above 0
      double rel;                     // of max(1, |y|), or of M0 for a pressure
    };
    const double tref = ref.tref;
    auto zero = [](int) { return 0.0; };
    auto sp = [](int i) { return static_cast<double>(P(i).sigp); };
    const y_case cases[] = {
        {"M", [&](int i, int) { return ref.modulus(L(i), tref); }, zero, 1e-4},
        {"Mp", [&](int i, int) { return ref.modulus_p(L(i), tref); }, zero, 1e-3},
        {"Mpp", [&](int i, int) { return ref.modulus_pp(L(i), tref); }, zero, 1e-2},
        {"Pressure", [](int i, int) { return P(i).p; }, sp, 1e-6},
        {"Norm. Press", F_of, nullptr, 1e-3},
        {"P(obs-calc)", [&](int i, int) { return P(i).p - ref.pressure(L(i), P(i).t); }, sp, 1e-5},
        {l, [&](int i, int) { return L(i); }, sL, 2e-6},
        {l + "/" + l + "o", [&](int i, int g) { return L(i) / l0_of(k, g); }, nullptr, 2e-6},
        {"Alpha", [&](int i, int) { return ref.alpha(P(i).p, P(i).t); }, zero, 1e-3},
        {l + "(obs-calc)", [&](int i, int) { return L(i) - ref.length(P(i).p, P(i).t); }, sL, 1e-6},
    };
    c_axis_x = "Pressure";
    for (const auto& c : cases) {
      SCOPED_TRACE(l + ": " + c.caption);
      c_axis_y = c.caption;
      t.series();
      const bool normalised = c.caption == "Norm. Press";
      EXPECT_EQ(ffplotp0, normalised);
      for (int g = 1; g <= 2; ++g) {
        const std::vector<series_point> col = column(k, g);
        // The point at P = 0.001 is left out of the normalised pressure only.
        const std::vector<int> want = used(k, g, normalised);
        ASSERT_EQ(col.size(), want.size()) << "group " << g;
        for (std::size_t j = 0; j < want.size(); ++j) {
          const int i = want[j];
          EXPECT_NEAR(col[j].x, P(i).p, 1e-6);
          if (normalised && g == 1) continue;  // group 1 lies above its reference: no compression
          const double y = c.y(i, g);
          const double scale = c.caption == "P(obs-calc)"                      ? ref.m0
                               : c.caption == "Mpp" || c.caption == "Alpha" ? std::abs(y)
                                                                             : std::max(1.0, std::abs(y));
          EXPECT_NEAR(col[j].y, y, c.rel * scale) << "datum " << i;
          if (c.sy) EXPECT_NEAR(col[j].sy, c.sy(i), 1e-6 + 1e-5 * c.sy(i)) << "datum " << i;
          else EXPECT_GT(col[j].sy, 0.0) << "datum " << i;
        }
      }
    }
  }
  EXPECT_TRUE(new_boxes().empty());
}

// The residual of the tab's quantity by data mode: P-V at the EoS's
// reference temperature, T-V at its reference pressure and the datum's
// temperature, P-T-V at both of the datum's; undetermined data 0 with the
// datum's sigma. Against Num. Data it is a histogram.
TEST_F(BcdPlot, ResidualByDataModeAndTheReferenceSpacingsCall) {
  struct mode_case {
    int mode;
    std::function<double(const a_test::linear_bm3&, int)> calc;  // nullptr: the residual is 0
    std::vector<char> d0_call;
  };
  const mode_case cases[] = {
      {DATAMODE_PV, [](const a_test::linear_bm3& r, int i) { return r.length(P(i).p, r.tref); }, {'P'}},
      {DATAMODE_TV, [](const a_test::linear_bm3& r, int i) { return r.length(0.0, P(i).t); }, {'T'}},
      {DATAMODE_PTV, [](const a_test::linear_bm3& r, int i) { return r.length(P(i).p, P(i).t); }, {'P'}},
      {DATAMODE_UNKNOWN, nullptr, {}},
  };
  for (const tab_case& t : TABS) {
    const int k = t.kind;
    const a_test::linear_bm3 ref = reference(k);
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(t.letter) + " datamode " + std::to_string(c.mode));
      show(t);
      edat.eos(desc(t).slot(1)).pref = 0.0f;
      datamode = c.mode;
      c_axis_x = "Num. Data";
      c_axis_y = std::string(t.letter) + "(obs-calc)";
      d0_calls_.clear();
      t.series();
      EXPECT_EQ(d0_calls_, k == 5 ? c.d0_call : std::vector<char>{});
      EXPECT_TRUE(histog);
      for (int g = 1; g <= 2; ++g) {
        const std::vector<series_point> col = column(k, g);
        const std::vector<int> want = used(k, g);
        ASSERT_EQ(col.size(), want.size());
        for (std::size_t j = 0; j < want.size(); ++j) {
          const int i = want[j];
          const double l = length_of(k, P(i));
          const double r = c.calc ? l - c.calc(ref, i) : 0.0;
          EXPECT_EQ(col[j].x, i);
          EXPECT_NEAR(col[j].y, r, 1e-6 * l) << "datum " << i;
          EXPECT_NEAR(col[j].sy, esd_of(k, P(i)), 1e-5 * esd_of(k, P(i))) << "datum " << i;
        }
      }
    }
  }
}

TEST_F(BcdPlot, HistogramOnlyForAResidualAgainstTheDatumNumber) {
  struct histog_case {
    const char *x, *y;  // "L" stands for the tab's letter
    bool histog;
  };
  const histog_case cases[] = {{"Num. Data", "P(obs-calc)", true}, {"Num. Data", "L(obs-calc)", true},
                               {"Num. Data", "L", false},          {"Pressure", "P(obs-calc)", false},
                               {"Temperature", "L(obs-calc)", false}};
  for (const tab_case& t : TABS)
    for (const auto& c : cases) {
      auto letter = [&](std::string s) {
        if (!s.empty() && s[0] == 'L') s[0] = t.letter[0];
        return s;
      };
      SCOPED_TRACE(std::string(t.letter) + ": " + c.x + " / " + c.y);
      show(t);
      c_axis_x = c.x;
      c_axis_y = letter(c.y);
      t.series();
      EXPECT_EQ(histog, c.histog);
    }
}

TEST_F(BcdPlot, RefusedPairsAndModels) {
  struct refusal {
    int datamode;
    const char *x, *y;
    int current_model, other_active_model;  // -1: none other active
    std::string message;
    int shown;  // one per ticked group when a group's series is refused
  };
  const refusal cases[] = {
      {DATAMODE_PV, "Pressure", "Alpha", 2, -1, "Incompatible axis plot for actual Data!", 1},
      {DATAMODE_TV, "Pressure", "M", 2, -1, "Incompatible axis plot for actual Data!", 1},
      {DATAMODE_TV, "Num. Data", "Pressure", 2, -1, "Incompatible axis plot for actual Data!", 1},
      {DATAMODE_PV, "Temperature", "M", 2, -1, "Incompatible axis plot for actual Data!", 1},
      {DATAMODE_PTV, "Strain", "M", 2, 1, "Incompatible axis plot for actual Data with EoS Model selected!", 1},
      // The page's slot has no strain model; another active slot passes the pair.
      {DATAMODE_PTV, "Pressure", "Norm. Press", 0, 3, "Selected EoS model incompatible for f-F plots", 2},
      {DATAMODE_PTV, "Strain", "M", 1, 2, "Selected EoS model incompatible for f-F plots", 2},
  };
  for (const tab_case& t : TABS) {
    const fit_tab_desc& d = desc(t);
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(t.letter) + ": " + c.x + " / " + c.y);
      show(t);
      t.series();  // an earlier draw
      datamode = c.datamode;
      edat.eos(d.slot(1)) = a_test::make_linear(c.current_model, c.current_model == 0 ? 0 : 3);
      if (c.other_active_model >= 0) {
        edat.eos(d.slot(2)) = a_test::make_linear(c.other_active_model, 3);
        tab_state(t.kind).iactive_eos(2) = 1;
        tab_state(t.kind).iactive_eos(1) = 0;
      }
      c_axis_x = c.x;
      c_axis_y = c.y;
      forget_boxes();
      d0_calls_.clear();
      t.series();
      EXPECT_EQ(new_boxes(), texts(static_cast<std::size_t>(c.shown), c.message));
      EXPECT_EQ(npoints(t.kind, 1), 0);
      EXPECT_EQ(npoints(t.kind, 2), 0);
      if (c.shown == 1) {
        EXPECT_TRUE(d0_calls_.empty()) << "a refused pair stops before the reference spacings";
      }
    }
    // No active slot at all.
    tab_state(t.kind).iactive_eos.fill(0);
    c_axis_x = "Strain";
    forget_boxes();
    t.series();
    EXPECT_EQ(new_boxes(), texts{"You need to define an EoS Model before!"});
  }
  // Another plot kind on show: nothing changes.
  show(TABS[0]);
  c_axis_x = "Pressure";
  c_axis_y = "b";
  b_data_plot();
  ASSERT_EQ(npoints(3, 2), 3);
  i_plot = 4;
  dat.eosd(4).iuse = 0;
  b_data_plot();
  EXPECT_EQ(npoints(3, 2), 3);
}

// A point with no spacing (its cell refused) is not drawn on the d tab,
// whatever the axes; on the b and c tabs its lengths are.
TEST_F(BcdPlot, APointWithoutASpacingIsLeftOutOfTheDSeries) {
  ASSERT_EQ(vec_t_d(6, 1, 1), 0.0f) << "the fixture's refused cell";
  for (const tab_case& t : TABS) {
    SCOPED_TRACE(t.letter);
    show(t);
    for (const char* x : {"Pressure", "Num. Data", "Temperature"}) {
      c_axis_x = x;
      c_axis_y = "P(obs-calc)";
      t.series();
      EXPECT_EQ(npoints(t.kind, 2), t.kind == 5 ? 2 : 3) << x;
    }
  }
}

// ---- V-CV pages ----------------------------------------------------------------------------

class BcdVcv : public BcdPlot {
 protected:
  // Slot n of tab t as a fit leaves it: the parameters refined, with variances.
  static void fitted(const tab_case& t, int n, const std::vector<int>& refined) {
    EOS_TYPE& e = edat.eos(desc(t).slot(n));
    e = record_of(reference(t.kind));
    e.iref.fill(0);
    std::fill(std::begin(e.vcv.v), std::end(e.vcv.v), 0.0f);
    for (int i : refined) {
      e.iref(i) = 1;
      e.vcv(i, i) = 0.01f;
    }
  }
  static void enter(const tab_case& t) {
    const fit_tab_desc& d = desc(t);
    kit::WDialogSelect(d.main.page);
    kit::WDialogTabState(d.main.inner_tabs, d.vcv.page, 1);
    kit::WDialogSetTab(d.main.inner_tabs, d.vcv.page);
    tab_state(t.kind).neos = 4;
    t.write_vcv();
  }
  static std::string name(const tab_case& t, int n, int i) {
    return pelk_string_utilities::trim(edat.eos(desc(t).slot(n)).parname(i));
  }
  static texts menu(const tab_case& t, int f) { return field(desc(t).vcv.page, f).options; }
};

TEST_F(BcdVcv, ListDefaultsAndChoices) {
  struct vcv_case {
    const char* name;
    std::array<std::vector<int>, 3> refined;  // by EoS 1-3
    std::array<bool, 3> matrix;               // the slot has been fitted
    std::array<int, 3> conf_before;           // eos_conf as left (another tab's page)
    std::array<int, 3> states, ticks;         // of the three boxes
    std::vector<std::pair<int, int>> list;    // (EoS, parameter) of each entry
    int x, y;                                 // the default positions
  };
  const vcv_case cases[] = {
      {"nothing fitted", {}, {false, false, false}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {}, 0, 0},
      {"first with a matrix chosen", {{{}, {1, 2, 3}, {}}}, {false, true, false}, {0, 0, 0}, {0, 1, 0}, {0, 1, 0},
       {{2, 1}, {2, 2}, {2, 3}}, 1, 2},
      {"union in index order", {{{1, 2, 3}, {1, 10}, {}}}, {true, true, false}, {1, 1, 0}, {1, 1, 0}, {1, 1, 0},
       {{1, 1}, {1, 2}, {1, 3}, {2, 10}}, 1, 2},
      // Y is the first entry other than X's, even from a later EoS.
      {"the first EoS refines only X's", {{{1}, {1, 2}, {}}}, {true, true, false}, {1, 1, 0}, {1, 1, 0},
       {1, 1, 0}, {{1, 1}, {2, 2}}, 1, 2},
      {"a single parameter leaves Y unchosen", {{{1}, {}, {}}}, {true, false, false}, {0, 0, 0}, {1, 0, 0},
       {1, 0, 0}, {{1, 1}}, 1, 0},
      // EoS 2 chosen on another tab: its box ticked though disabled, its
      // refined parameters listed.
      {"(0,1,0) from another tab", {{{1, 2}, {1, 10}, {}}}, {true, false, false}, {0, 1, 0}, {1, 0, 0}, {0, 1, 0},
       {{2, 1}, {2, 10}}, 1, 2},
  };
  for (const tab_case& t : TABS) {
    const ids::vcv_page_ids& C = desc(t).vcv;
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(t.letter) + ": " + c.name);
      show(t);
      for (int n = 1; n <= 3; ++n) {
        fitted(t, n, c.refined[static_cast<std::size_t>(n - 1)]);
        EOS_TYPE& e = edat.eos(desc(t).slot(n));
        if (!c.matrix[static_cast<std::size_t>(n - 1)]) std::fill(std::begin(e.vcv.v), std::end(e.vcv.v), 0.0f);
      }
      for (int n = 1; n <= 3; ++n) eos_conf(n) = c.conf_before[static_cast<std::size_t>(n - 1)];
      i_axis_cx = i_axis_cy = 0;
      enter(t);
      texts want;
      for (auto [n, i] : c.list) want.push_back(name(t, n, i));
      EXPECT_EQ(nlab, static_cast<int>(want.size()));
      EXPECT_EQ(menu(t, C.x_axis), want);
      EXPECT_EQ(menu(t, C.y_axis), want);
      for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(field(C.page, C.eos[static_cast<std::size_t>(n - 1)]).state, c.states[static_cast<std::size_t>(n - 1)])
            << "box " << n;
        EXPECT_EQ(field(C.page, C.eos[static_cast<std::size_t>(n - 1)]).tick, c.ticks[static_cast<std::size_t>(n - 1)])
            << "box " << n;
      }
      EXPECT_EQ(i_axis_cx, c.x);
      EXPECT_EQ(i_axis_cy, c.y);
      EXPECT_EQ(g_label_x.str(), c.x > 0 ? want[static_cast<std::size_t>(c.x - 1)] : "");
      EXPECT_EQ(g_label_y.str(), c.y > 0 ? want[static_cast<std::size_t>(c.y - 1)] : "");
      EXPECT_TRUE(new_boxes().empty());
    }
  }
}

TEST_F(BcdVcv, SameParameterRefusedAndBoxesAskForARedraw) {
  for (const tab_case& t : TABS) {
    SCOPED_TRACE(t.letter);
    const ids::vcv_page_ids& C = desc(t).vcv;
    show(t);
    fitted(t, 1, {1, 2, 3});
    fitted(t, 2, {1, 2});
    eos_conf = {};
    eos_conf(1) = 1;
    i_axis_cx = i_axis_cy = 0;
    enter(t);
    ASSERT_EQ(i_axis_cx, 1);
    ASSERT_EQ(i_axis_cy, 2);
    const std::string second = name(t, 1, 2), third = name(t, 1, 3);

    // Y onto X's entry: refused, the menu back at its entry, nothing drawn.
    forget_boxes();
    ASSERT_TRUE(kit::core::user_choose(C.page, C.y_axis, 1));
    send_vcv(t, C.y_axis);
    EXPECT_EQ(new_boxes(), texts{"You are selecting the same EoS parameter for X and Y axes"});
    EXPECT_FALSE(replot);
    EXPECT_EQ(field(C.page, C.y_axis).option, 2);
    EXPECT_EQ(i_axis_cy, 2);
    EXPECT_EQ(g_label_y.str(), second);
    // Another entry is taken and drawn.
    ASSERT_TRUE(kit::core::user_choose(C.page, C.y_axis, 3));
    send_vcv(t, C.y_axis);
    EXPECT_TRUE(replot);
    EXPECT_EQ(i_axis_cy, 3);
    EXPECT_EQ(g_label_y.str(), third);
    // X onto Y's entry likewise.
    ASSERT_TRUE(kit::core::user_choose(C.page, C.x_axis, 3));
    send_vcv(t, C.x_axis);
    EXPECT_EQ(new_boxes(), texts{"You are selecting the same EoS parameter for X and Y axes"});
    EXPECT_FALSE(replot);
    EXPECT_EQ(field(C.page, C.x_axis).option, 1);
    EXPECT_EQ(i_axis_cx, 1);

    // A box asks for a redraw at once; the list stays as it was.
    const texts list = menu(t, C.x_axis);
    ASSERT_TRUE(kit::core::user_tick(C.page, C.eos[1]));
    send_vcv(t, C.eos[1]);
    EXPECT_TRUE(replot);
    EXPECT_EQ(eos_conf(2), 1);
    EXPECT_EQ(menu(t, C.x_axis), list);
    ASSERT_TRUE(kit::core::user_tick(C.page, C.eos[0]));
    send_vcv(t, C.eos[0]);
    EXPECT_TRUE(replot);
    EXPECT_EQ(eos_conf(1), 0);
    // The level menu, and any other field, ask for one too.
    ASSERT_TRUE(kit::core::user_choose(C.page, C.level, 3));
    send_vcv(t, C.level);
    EXPECT_TRUE(replot);
    EXPECT_EQ(level_conf, 3);
    send_vcv(t, C.page);
    EXPECT_TRUE(replot);
    // The whole page read back.
    t.read_vcv();
    EXPECT_EQ(eos_conf(1), 0);
    EXPECT_EQ(eos_conf(2), 1);
    EXPECT_EQ(i_axis_cx, 1);
    EXPECT_EQ(i_axis_cy, 3);
    EXPECT_EQ(level_conf, 3);
    EXPECT_TRUE(new_boxes().empty());
    eos_conf = {};
    level_conf = 1;
  }
}

}  // namespace
