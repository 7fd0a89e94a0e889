// The a tab: axis menus and titles, the checks of its tab page, its EoS and
// V-CV pages, the plot series of every axis key, and bad input, on the
// headless kit. Expected values are computed here in double from the
// linear EoS as the volume EoS of the cubed length.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "a_tab_fixture.h"
#include "eos/reference_eos.h"
#include "pelk_string_utilities.h"

namespace a_test {
namespace {

using kalvor7::edat;
using texts = std::vector<std::string>;

// Third-order linear reference whose expected values are worked out in double. Its a0 of 5.02 is
// also the a0 that ATabSeries gives group 2, and its m0 of 300 later scales the tolerance of the
// pressure residual.
const linear_bm3 REF{5.02, 300.0, 12.0, 1.0e-5, 0.0, 298.0};

// The program's slot record is built from REF, so computed and expected values rest on the same
// parameters and a difference can only come from the arithmetic.
EOS_TYPE ref_record() { return linear_record(REF); }

// Puts the reference EoS in slot 4, the first a slot, and makes it both active and current. The
// two flags are separate: the refusal tests below change one without the other.
class ATabSeries : public ATab {
 protected:
  void SetUp() override {
    ATab::SetUp();
    load(six_points());
    // With a = 5 for the first point, an a0 of 4 gives the ratio 1.25, which a float holds
    // exactly. The zero error leaves the error of a as the sole source of the ratio's error.
    kalvor7::v0g(2, 1) = 4.0f;
    kalvor7::sv0g(2, 1) = 0.0f;
    kalvor7::v0g(2, 2) = 5.02f;
    // Group 2 has a non-zero a0 error, so its ratio shows whether both errors are combined.
    kalvor7::sv0g(2, 2) = 0.005f;
    edat.eos(4) = ref_record();
    kalvor7::iactive_eosa(1) = 1;
    // Page n of the a tab stands for slot n + 3, so page 1 is slot 4 here and page 2 is slot 5 in
    // later tests.
    kalvor7::neos_a = 1;
    kalvor7::i_plot = 2;
  }
  struct series_point {
    int datum;
    double x, sx, y, sy;
  };
  // The series of both groups as the plot engine reads them.
  static std::vector<std::vector<series_point>> series() {
    // The program's arrays count from 1 and these vectors from 0, so group g lands in s[g - 1].
    // The leading 2 of npoints is the a axis, as in v0g(2, g).
    std::vector<std::vector<series_point>> s(2);
    for (int g = 1; g <= 2; ++g)
      for (int k = 1; k <= kalvor7::npoints(2, g); ++k)
        s[static_cast<std::size_t>(g - 1)].push_back(
            {0, kalvor7::xx(k, g), kalvor7::sx(k, g), kalvor7::yy(k, g), kalvor7::sy(k, g)});
    return s;
  }
};

// ---- Axis menus and titles ---------------------------------------------------------------

TEST_F(ATab, MenusAndYDefaultsByDataMode) {
  // The order matters as much as the words: the program stores an axis as a position counted from
  // 1 in these lists, so a moved entry changes what a stored position means.
  const texts pv_x{"Pressure", "Strain", "a", "a/ao", "Num. Data"};
  const texts tv_x{"Temperature", "Strain", "a", "a/ao", "Num. Data"};
  const texts ptv_x{"Pressure", "Temperature", "Strain", "a", "a/ao", "Num. Data"};
  const texts pv_y{"M", "Mp", "Mpp", "Pressure", "Norm. Press", "P(obs-calc)", "a", "a/ao", "Alpha"};
  // Without pressure data, Pressure and P(obs-calc) drop out ahead of "a", which moves from
  // position 7 to 5. This is why the y default depends on the data mode.
  const texts tv_y{"M", "Mp", "Mpp", "Norm. Press", "a", "a/ao", "Alpha", "a(obs-calc)"};
  const texts ptv_y{"M", "Mp", "Mpp", "Pressure", "Norm. Press", "P(obs-calc)", "a", "a/ao", "Alpha",
                    "a(obs-calc)"};
  struct menu_case {
    int datamode;
    // The lists are held by reference and must outlive the table.
    const texts &x, &y;
    int y_default;
  };
  const menu_case cases[] = {
      {kalvor7::DATAMODE_PV, pv_x, pv_y, 7},
      {kalvor7::DATAMODE_TV, tv_x, tv_y, 5},
      {kalvor7::DATAMODE_PTV, ptv_x, ptv_y, 7},
      {kalvor7::DATAMODE_UNKNOWN, ptv_x, ptv_y, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.datamode);
    kalvor7::datamode = c.datamode;
    // Zero stands for no choice yet, so the rebuild has to fill in both defaults.
    kalvor7::i_axis_x = 0;
    kalvor7::i_axis_y = 0;
    kalvor7::clearopt_plot_a();
    EXPECT_EQ(field(ids::PAGE_A, M.x_axis).options, c.x);
    EXPECT_EQ(field(ids::PAGE_A, M.y_axis).options, c.y);
    EXPECT_EQ(field(ids::PAGE_A, M.x_axis).option, 1);
    EXPECT_EQ(field(ids::PAGE_A, M.y_axis).option, c.y_default);
    // Ties the number in the table to the caption it should stand for: default 7 reads index 6,
    // which is "a".
    EXPECT_EQ(field(ids::PAGE_A, M.y_axis).options[static_cast<std::size_t>(c.y_default - 1)], "a");
    const kalvor7::axis_lists& l = kalvor7::axis_lists_of(A);
    EXPECT_EQ(l.nlab_y_p, static_cast<int>(c.y.size()));
    // Labels past the end must be blank. The T-V case follows the nine-entry P-V list with eight
    // entries, so a ninth label left over from before would be caught here.
    for (std::size_t k = c.y.size(); k < l.lab_y_p.size(); ++k) EXPECT_TRUE(l.lab_y_p[k].blank()) << k;
  }
}

// Positions are shared with the Volume tab, whose P-T-V list is longer: one
// beyond the a list becomes the default and its caption.
TEST_F(ATab, APositionBeyondTheListTakesTheDefault) {
  kalvor7::datamode = kalvor7::DATAMODE_PTV;
  // Six is the last x entry for P-T-V data, the largest position that is still valid. The y
  // position 11 is one past a list of ten.
  kalvor7::i_axis_x = 6;
  kalvor7::i_axis_y = 11;  // "Cp" of the Volume tab
  kalvor7::c_axis_y = "Cp";
  kalvor7::wd_plot_a();
  EXPECT_EQ(kalvor7::i_axis_x, 6) << "within the list: kept";
  EXPECT_EQ(kalvor7::i_axis_y, 7);
  EXPECT_EQ(kalvor7::c_axis_y.str(), "a");
  EXPECT_EQ(field(ids::PAGE_A, M.y_axis).option, 7);
}

TEST_F(ATab, AxisTitles) {
  // One caption is put on both axes, so each row tests the x and y titles together. An empty
  // string means that the caption gives no title on that axis.
  struct title_case {
    const char* caption;
    int imodel;
    const char *x, *y;
  };
  // Two captions depend on the model: Strain gets a title with model 2 but not with 1, and Norm.
  // Press with model 3 but not with 5.
  const title_case cases[] = {
      {"Pressure", 2, "Pressure", "Pressure"},
      {"Temperature", 2, "Temperature", ""},
      {"Strain", 2, "Strain (f)", ""},
      {"Strain", 1, "", ""},
      {"a", 1, "a (\u00C5)", "a (\u00C5)"},
      {"a/ao", 1, "a/ao", "a/ao"},
      {"Num. Data", 1, "Num. Data", ""},
      {"M", 1, "", "M"},
      {"Mp", 1, "", "Mp"},
      {"Mpp", 1, "", "Mpp"},
      {"Norm. Press", 3, "", "Normalized Pressure (F)"},
      {"Norm. Press", 5, "", ""},
      {"P(obs-calc)", 1, "", "P(obs-calc)"},
      {"Alpha", 1, "", "Alpha"},
      {"a(obs-calc)", 1, "", "a(obs-calc)"},
      {"Cp", 1, "", ""},
  };
  // Page 2 is current, so the model has to be read from slot 5, the one rewritten in each round.
  kalvor7::neos_a = 2;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.caption) + " model " + std::to_string(c.imodel));
    edat.eos(5) = make_linear(c.imodel, 3);
    kalvor7::c_axis_x = c.caption;
    kalvor7::c_axis_y = c.caption;
    kalvor7::preparing_legends_a();
    EXPECT_EQ(kalvor7::g_label_x.str(), c.x);
    EXPECT_EQ(kalvor7::g_label_y.str(), c.y);
  }
}

// ---- Tab page checks -------------------------------------------------------------------

TEST_F(ATab, AxisChecksOfTheTabPage) {
  // One row is a state of data, slots and menus, the box the user ticks last, and what must remain
  // of both boxes afterwards.
  struct check_case {
    const char* name;
    int x, y;               // positions in the P-T-V menus
    // The a values may come from their own column or from the cell: "a from the cell" passes with
    // no a column, while "no a at all" has neither.
    bool p_column, a_column, cell;
    std::vector<int> models;  // active slots' models (Berman when the model is negative)
    int order;
    bool data, eos;         // the boxes before the last one is ticked
    texts messages;
    int data_after, eos_after;
    bool active;
  };
  const std::string no_model = "An EoS is active with no model selected. No EoS can be plotted!";
  // Messages come one per offending slot, so three model-less slots give the same text three
  // times. A refusal of the EoS takes back the EoS tick and leaves the data tick: Strain with
  // model 1 ends at data 1, EoS 0, and the plot stays active.
  const check_case cases[] = {
      {"strain with Murnaghan", 3, 7, true, true, false, {1}, 3, true, true,
       {"Strain (f) cannot be used with actual active EoS Models!"}, 1, 0, true},
      {"normalised pressure without P", 4, 5, false, true, false, {2}, 3, true, false,
       {"Data for calculate Normalized Pressure not available!"}, 0, 0, false},
      {"three model-less slots", 1, 7, true, true, false, {0, 0, 0}, 3, false, true,
       {no_model, no_model, no_model}, 0, 0, false},
      {"a from the cell", 4, 8, true, false, true, {2}, 3, true, true, {}, 1, 1, true},
      {"no a at all", 5, 7, true, false, false, {2}, 3, true, false,
       {"Data for a is not available!"}, 0, 0, false},
      {"second order on Mp", 1, 2, true, true, false, {2, 2}, 2, false, true,
       {"The order for active EoS Model was less than 3!", "The order for active EoS Model was less than 3!"}, 0,
       0, false},
      {"Alpha without a thermal model", 1, 9, true, true, false, {2}, 3, true, true,
       {"EoS Thermal model was not selected!"}, 1, 0, true},
      {"Alpha with Berman", 2, 9, true, true, false, {-2}, 3, true, true, {}, 1, 1, true},
      {"residual needs nothing of a model", 6, 10, true, true, false, {0}, 3, true, true,
       {}, 1, 1, true},
  };
  // Every round sets the columns, cell flag, slots and boxes anew, so no row depends on the one
  // before it.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    clear_boxes();
    load(six_points());
    kalvor7::dat.icol(6) = c.p_column ? 1 : 0;
    kalvor7::dat.icol(10) = c.a_column ? 1 : 0;
    kalvor7::cell_defined = c.cell;
    kalvor7::iactive_eosa.fill(0);
    for (std::size_t k = 0; k < c.models.size(); ++k) {
      // The sign only marks the thermal model: -2 becomes model 2 with thermal model 1, and 2
      // becomes model 2 with none.
      const int m = std::abs(c.models[k]);
      EOS_TYPE e = make_linear(m, m == 0 ? 0 : c.order, c.models[k] < 0 ? 1 : 0);
      // k counts from 0, so the first model goes to slot 4 and to active flag 1.
      edat.eos(static_cast<int>(k) + 4) = e;
      kalvor7::iactive_eosa(static_cast<int>(k) + 1) = 1;
    }
    kalvor7::i_axis_x = c.x;
    kalvor7::i_axis_y = c.y;
    // Both boxes are cleared before the menus are written, so the tick below is the change under
    // test.
    kalvor7::plot_data_a = kalvor7::plot_eos_a = 0;
    kalvor7::wd_plot_a();
    // The last box ticked by the user, the other as the state holds it.
    const bool last_is_eos = c.eos;
    // If the EoS box is ticked last, the data box already holds its value from the table.
    // Otherwise it starts at 0, because the tick itself is to set it.
    kalvor7::plot_data_a = c.data && last_is_eos ? 1 : 0;
    // The page's box is set along with the variable, so the two agree when the tick is handled.
    kit::WDialogPutCheckBox(M.plot_data, kalvor7::plot_data_a);
    tick(last_is_eos ? M.plot_eos : M.plot_data, ids::PAGE_A);
    EXPECT_EQ(box_texts(), c.messages);
    EXPECT_EQ(kalvor7::plot_data_a, c.data_after);
    EXPECT_EQ(kalvor7::plot_eos_a, c.eos_after);
    EXPECT_EQ(field(ids::PAGE_A, M.plot_data).tick, c.data_after);
    EXPECT_EQ(field(ids::PAGE_A, M.plot_eos).tick, c.eos_after);
    // The entry is active as long as one of the two boxes is still ticked after the checks.
    EXPECT_EQ(kalvor7::plot_active(2), c.active);
  }
  EXPECT_FALSE(kalvor7::plot_active(1)) << "the Volume tab's entry is its own";
}

// ---- EoS pages -----------------------------------------------------------------------------

TEST_F(ATab, EosPagesOfLinearEoS) {
  std::vector<point> pts = six_points();
  load(pts);
  // One array holds the groups of the Volume and a slots, indexed by slot number. Different values
  // in 1 and 4 reveal a page that reads or writes the wrong entry.
  kalvor7::eos_grp(1) = 1;  // the Volume page 1 chose group 1
  kalvor7::eos_grp(4) = 2;
  put_slot(1, make_linear(2, 3, 1));
  EXPECT_EQ(page_field(F.thermal).options,
            (texts{"---- None ----", "Berman 1988", "Fei 1995", "Modified HP1998", "Kroll", "Salje  low-T"}));
  EXPECT_EQ(page_field(F.q_compromise).state, 3) << "never shown on an a page";
  EXPECT_EQ(page_field(F.group).options, (texts{"1", "2", "All"}));
  EXPECT_EQ(page_field(F.group).option, 2) << "the page shows its own slot's group";
  EXPECT_EQ(page_field(F.compression_grid).grid.row_labels.size(), 4u);
  // A reference to the live slot, so names and print factors read further down are those the slot
  // holds at that time.
  const EOS_TYPE& e = edat.eos(4);
  for (int r = 1; r <= 3; ++r) EXPECT_EQ(label(F.compression_grid, r), pelk_string_utilities::trim(e.parname(r)));
  // The first two thermal rows are parameters 10 and 11 of the record, not a continuation of the
  // compression rows.
  EXPECT_EQ(label(F.thermal_grid, 1), pelk_string_utilities::trim(e.parname(10)));
  EXPECT_EQ(label(F.thermal_grid, 2), pelk_string_utilities::trim(e.parname(11)));

  choose(F.group, 1);
  EXPECT_EQ(kalvor7::eos_grp(4), 1);
  // Entry 3 is "All", stored as -1 rather than as a group number.
  choose(F.group, 3);
  EXPECT_EQ(kalvor7::eos_grp(4), -1);
  EXPECT_EQ(kalvor7::eos_grp(1), 1) << "the Volume slot keeps its group";

  // A value typed into the thermal grid is divided by its print factor; the
  // compression grid has no fifth row to read.
  type_cell(F.compression_grid, 1, "5.1");
  EXPECT_FLOAT_EQ(edat.eos(4).params(1), 5.1f);
  type_cell(F.thermal_grid, 1, "0.9");
  // The stored coefficient is the typed 0.9 over its print factor, so the tolerance is scaled with
  // the result instead of being a fixed amount.
  EXPECT_NEAR(edat.eos(4).params(10), 0.9f / e.factor(10), 1e-6f * 0.9f / e.factor(10));

  // A group that has no entry any more: entry 1 and its group.
  kalvor7::eos_grp(5) = 4;
  put_slot(2, make_linear(2, 3));
  EXPECT_EQ(field(PAGE2, F.group).option, 1);
  EXPECT_EQ(kalvor7::eos_grp(5), 1);
  EXPECT_TRUE(box_texts().empty());
}

// Open and Close: the boxes cleared, the menus at entry 1, the cross-term
// menu left as it was, the axis menus rebuilt.
TEST_F(ATab, ResetOnOpenAndCloseKeepsTheCrossTermEntry) {
  load(six_points());
  EOS_TYPE e = make_linear(2, 3, 1);
  // The menu counts from "none", so cross term 1 is shown as entry 2. Starting away from entry 1
  // is what lets the test tell a kept entry from a reset one.
  e.icross = 1;
  pelk_eos::init_eos_cross(e);
  put_slot(1, e);
  ASSERT_EQ(page_field(F.cross).option, 2);
  // With no stored positions the rebuilt menus must fall back to their defaults, which puts "a" at
  // y position 7.
  kalvor7::i_axis_x = kalvor7::i_axis_y = 0;
  kalvor7::fit_tab(2).clear_tab();
  EXPECT_EQ(page_field(F.active).tick, 0);
  EXPECT_EQ(page_field(F.model).option, 1);
  EXPECT_EQ(page_field(F.thermal).option, 1);
  EXPECT_EQ(page_field(F.cross).option, 2);
  EXPECT_EQ(field(ids::PAGE_A, M.y_axis).option, 7);
  EXPECT_EQ(field(ids::PAGE_A, M.groups[0]).tick, 0);
}

// The limit is the smallest normal float, about 1.1754944e-38. The comparison is strict and works
// on the absolute value: the limit itself leaves the page at state 0, while 2.4e-38 gives 1 with
// either sign.
TEST_F(ATab, VcvPageNeedsAMatrixElementAboveTheSmallestNormal) {
  load(six_points());
  struct vcv_case {
    float element;
    int state;
  };
  for (const vcv_case c : {vcv_case{1.1754944e-38f, 0}, vcv_case{-1.1754944e-38f, 0}, vcv_case{2.4e-38f, 1},
                           vcv_case{-2.4e-38f, 1}}) {
    SCOPED_TRACE(c.element);
    EOS_TYPE e = make_linear(2, 3);
    // A single element above the limit is enough to enable the page.
    e.vcv(2, 2) = c.element;
    edat.eos(5) = e;
    kalvor7::write_a_dialog();
    const kit::core::tab_state& t = field(ids::PAGE_A, ids::TAB_INNER_A).tab;
    // Minus one is neither expected state, so a tab control that lacks the page fails the check.
    int state = -1;
    for (std::size_t i = 0; i < t.pages.size(); ++i)
      if (t.pages[i] == C.page) state = t.states[i];
    EXPECT_EQ(state, c.state);
    kalvor7::eos_conf.fill(0);
    kalvor7::write_dialog_eosac();
    EXPECT_EQ(field(C.page, C.eos[1]).state, c.state) << "box Eos 2 for slot 5";
  }
}

// ---- Series of every axis key ----------------------------------------------------------------

TEST_F(ATabSeries, EveryXKey) {
  const std::vector<point> pts = six_points();
  // The strain of the cubed length: (V0/V)^(2/3) is (a0/a)^2. For a0 = 4 and a = 5 this gives
  // (0.64 - 1) / 2 = -0.18, a negative strain, thus no compression.
  auto f_of = [](double a, double a0) { return (std::pow(a0 / a, 2.0) - 1.0) / 2.0; };
  struct x_case {
    const char* caption;
    std::function<double(int, int)> x;  // datum, group
    // Left null for Strain, where the error is only required to be positive, and only in group 2.
    std::function<double(int, int)> sx;
    bool typed = false;  // the groups' a0 typed
  };
  auto P = [&](int i) { return static_cast<double>(pts[static_cast<std::size_t>(i - 1)].p); };
  auto a = [&](int i) { return static_cast<double>(pts[static_cast<std::size_t>(i - 1)].a); };
  auto sa = [&](int i) { return static_cast<double>(pts[static_cast<std::size_t>(i - 1)].siga); };
  auto a0 = [](int g) { return static_cast<double>(kalvor7::v0g(2, g)); };
  auto sa0 = [](int g) { return static_cast<double>(kalvor7::sv0g(2, g)); };
  auto ratio = [&](int i, int g) { return a(i) / a0(g); };
  // P-T-V data: strained against the EoS's own a at P = 0 and the point's
  // temperature; against a typed a0 carried to it.
  auto t_of = [&](int i) { return static_cast<double>(pts[static_cast<std::size_t>(i - 1)].t); };
  // A typed a0 is taken to hold at the reference temperature, so it is multiplied by the EoS's own
  // expansion from there to the temperature of the point.
  auto a0_typed_at = [&](int i, int g) { return a0(g) * REF.l0_at(t_of(i)) / REF.l0_at(REF.tref); };
  const x_case cases[] = {
      {"Pressure", [&](int i, int) { return P(i); },
       [&](int i, int) { return static_cast<double>(pts[static_cast<std::size_t>(i - 1)].sigp); }},
      {"Temperature", [&](int i, int) { return static_cast<double>(pts[static_cast<std::size_t>(i - 1)].t); },
       [](int, int) { return 0.0; }},
      {"Strain", [&](int i, int) { return f_of(a(i), REF.l0_at(t_of(i))); }, nullptr},
      {"Strain", [&](int i, int g) { return f_of(a(i), a0_typed_at(i, g)); }, nullptr, true},
      {"a", [&](int i, int) { return a(i); }, [&](int i, int) { return sa(i); }},
      {"a/ao", ratio,
       [&](int i, int g) { return ratio(i, g) * std::hypot(sa(i) / a(i), sa0(g) / a0(g)); }},
      {"Num. Data", [](int i, int) { return static_cast<double>(i); }, [](int, int) { return 0.0; }},
  };
  // Datum numbers expected in each series, in drawing order. Datum 3 belongs to neither, so a loop
  // that merely counted points would give wrong sizes here.
  const std::vector<std::vector<int>> used{{1, 2}, {4, 5, 6}};
  kalvor7::c_axis_y = "a";
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.caption) + (c.typed ? " (typed)" : ""));
    kalvor7::c_axis_x = c.caption;
    // The flag is written for both groups in each round, so the typed case does not carry over to
    // the captions after it.
    for (int g = 1; g <= 2; ++g) kalvor7::v0g_typed(2, g) = c.typed ? 1 : 0;
    kalvor7::a_data_plot();
    const auto s = series();
    for (int g = 1; g <= 2; ++g) {
      const auto& col = s[static_cast<std::size_t>(g - 1)];
      const auto& want = used[static_cast<std::size_t>(g - 1)];
      ASSERT_EQ(col.size(), want.size()) << "group " << g;
      for (std::size_t k = 0; k < want.size(); ++k) {
        const int i = want[k];
        const double x = c.x(i, g);
        // The program's results are single precision. The allowance is relative for values above 1
        // and a fixed 2e-6 below that, so values near zero do not demand impossible accuracy.
        EXPECT_NEAR(col[k].x, x, 2e-6 * std::max(1.0, std::abs(x))) << "datum " << i;
        if (c.sx) {
          EXPECT_NEAR(col[k].sx, c.sx(i, g), 2e-6 * std::max(1e-3, std::abs(c.sx(i, g)))) << i;
        } else if (g == 2) {
          EXPECT_GT(col[k].sx, 0.0) << i;  // group 1 lies above its a0: no compression
        }
        EXPECT_NEAR(col[k].y, a(i), 1e-6 * a(i));
        EXPECT_NEAR(col[k].sy, sa(i), 1e-6);
      }
    }
    EXPECT_FALSE(kalvor7::histog);
  }
  // The ratio of the first point, exactly as the data give it.
  kalvor7::c_axis_x = "a/ao";
  kalvor7::a_data_plot();
  EXPECT_FLOAT_EQ(kalvor7::xx(1, 1), 1.25f);
  // The relative errors add in quadrature: a0 contributes 0, so the result is 1.25 x 0.01 / 5 =
  // 0.0025.
  EXPECT_NEAR(kalvor7::sx(1, 1), 0.0025f, 1e-7f);
  // The streamed text is evaluated only if the check fails, so front() is never called on an empty
  // list.
  EXPECT_TRUE(box_texts().empty()) << box_texts().front();
}

TEST_F(ATabSeries, EveryYKey) {
  const std::vector<point> pts = six_points();
  auto P = [&](int i) { return static_cast<double>(pts[static_cast<std::size_t>(i - 1)].p); };
  auto T = [&](int i) { return static_cast<double>(pts[static_cast<std::size_t>(i - 1)].t); };
  auto a = [&](int i) { return static_cast<double>(pts[static_cast<std::size_t>(i - 1)].a); };
  auto sa = [&](int i) { return static_cast<double>(pts[static_cast<std::size_t>(i - 1)].siga); };
  auto sp = [&](int i) { return static_cast<double>(pts[static_cast<std::size_t>(i - 1)].sigp); };
  auto a0 = [](int g) { return static_cast<double>(kalvor7::v0g(2, g)); };
  // Normalised pressure F = P / (3 f (1 + 2f)^2.5), with f taken from the EoS's a at the
  // temperature of the point and not from the group's a0.
  auto F_of = [&](int i, int) {
    const double a0_at = REF.l0_at(T(i));  // the EoS's a at P = 0 and T
    const double f = (std::pow(a0_at / a(i), 2.0) - 1.0) / 2.0;
    return P(i) / (3.0 * f * std::pow(1.0 + 2.0 * f, 2.5));
  };
  struct y_case {
    const char* caption;
    std::function<double(int, int)> y;
    std::function<double(int)> sy;
    double rel;  // tolerance of y, relative to max(1, |y|)
  };
  const double tref = REF.tref;
  // M, Mp and Mpp are expected at the reference temperature, while the residuals and Alpha use
  // each point's own. The tolerance grows from 1e-4 to 1e-2 with each further derivative.
  const y_case cases[] = {
      {"M", [&](int i, int) { return REF.modulus(a(i), tref); }, [](int) { return 0.0; }, 1e-4},
      {"Mp", [&](int i, int) { return REF.modulus_p(a(i), tref); }, [](int) { return 0.0; }, 1e-3},
      {"Mpp", [&](int i, int) { return REF.modulus_pp(a(i), tref); }, [](int) { return 0.0; }, 1e-2},
      {"Pressure", [&](int i, int) { return P(i); }, sp, 1e-6},
      {"Norm. Press", F_of, nullptr, 1e-4},
      // P-T-V data: each point at its own temperature, as the fit.
      {"P(obs-calc)", [&](int i, int) { return P(i) - REF.pressure(a(i), T(i)); }, sp, 1e-5},
      {"a", [&](int i, int) { return a(i); }, sa, 1e-6},
      {"a/ao", [&](int i, int g) { return a(i) / a0(g); }, nullptr, 1e-6},
      {"Alpha", [&](int i, int) { return REF.alpha(P(i), T(i)); }, [](int) { return 0.0; }, 1e-3},
      {"a(obs-calc)", [&](int i, int) { return a(i) - REF.length(P(i), T(i)); }, sa, 2e-6},
  };
  // The x axis stays on Pressure throughout, so comparing x with P shows that each y is paired
  // with the right datum.
  kalvor7::c_axis_x = "Pressure";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption);
    kalvor7::c_axis_y = c.caption;
    kalvor7::a_data_plot();
    const auto s = series();
    const bool normalised = std::string(c.caption) == "Norm. Press";
    // Point 1 at P = 0.001 is left out of the normalised pressure.
    const std::vector<std::vector<int>> used{normalised ? std::vector<int>{2} : std::vector<int>{1, 2}, {4, 5, 6}};
    // The flag has to go back to false on the next caption, since one process runs all of them in
    // turn.
    EXPECT_EQ(kalvor7::ffplotp0, normalised);
    for (int g = 1; g <= 2; ++g) {
      const auto& col = s[static_cast<std::size_t>(g - 1)];
      const auto& want = used[static_cast<std::size_t>(g - 1)];
      ASSERT_EQ(col.size(), want.size()) << "group " << g;
      for (std::size_t k = 0; k < want.size(); ++k) {
        const int i = want[k];
        const double y = c.y(i, g);
        EXPECT_NEAR(col[k].x, P(i), 1e-6);
        // Group 1 lies above its a0: no compression, no normalised pressure.
        if (normalised && g == 1) continue;
        const std::string key(c.caption);
        // The residual is a small difference of large terms, so its rounding error follows the
        // modulus: 1e-5 x 300 allows 0.003. Mpp is measured against its own size, because a floor
        // of 1 would turn 1e-2 into a coarse absolute error.
        const double scale = key == "P(obs-calc)" ? REF.m0 : key == "Mpp" ? std::abs(y) : std::max(1.0, std::abs(y));
        EXPECT_NEAR(col[k].y, y, c.rel * scale) << "datum " << i;
        // Where no error is given in the table, it must still be positive: the ratio and the
        // normalised pressure both inherit errors from the data.
        if (c.sy) EXPECT_NEAR(col[k].sy, c.sy(i), 1e-6) << i;
        else EXPECT_GT(col[k].sy, 0.0) << i;
      }
    }
  }
  EXPECT_TRUE(box_texts().empty()) << box_texts().front();
}

TEST_F(ATabSeries, HistogramOnlyForAResidualAgainstTheDatumNumber) {
  struct histog_case {
    const char *x, *y;
    bool histog;
  };
  // The two pairs that want a histogram come first, so the remaining rows also show that the flag
  // is cleared again.
  for (const auto& c : {histog_case{"Num. Data", "P(obs-calc)", true}, histog_case{"Num. Data", "a(obs-calc)", true},
                        histog_case{"Num. Data", "a", false}, histog_case{"Pressure", "P(obs-calc)", false},
                        histog_case{"Temperature", "a(obs-calc)", false}}) {
    SCOPED_TRACE(std::string(c.x) + " / " + c.y);
    kalvor7::c_axis_x = c.x;
    kalvor7::c_axis_y = c.y;
    kalvor7::a_data_plot();
    EXPECT_EQ(kalvor7::histog, c.histog);
  }
  // Point 6 is drawn at its position in the data set.
  EXPECT_EQ(kalvor7::npoints(2, 2), 3);
}

TEST_F(ATabSeries, RefusedPairsAndModels) {
  struct refusal {
    int datamode;
    const char *x, *y;
    // Minus one means that the current slot is itself the active one. Otherwise slot 4 is current
    // but inactive and slot 5 is active, which shows which of the two a check looks at.
    int current_model, other_active_model;
    const char* message;
    int shown;  // boxes: one per ticked group for a refusal of the series of a group
  };
  // Strain is refused for the active model 5 although the current model is 2. Norm. Press is
  // refused for the current model 1 although the active one is 3, and it is refused while each
  // group's series is built, hence two boxes.
  const refusal cases[] = {
      {kalvor7::DATAMODE_PV, "Pressure", "Alpha", 2, -1, "Incompatible axis plot for actual Data!", 1},
      {kalvor7::DATAMODE_TV, "Pressure", "a", 2, -1, "Incompatible axis plot for actual Data!", 1},
      {kalvor7::DATAMODE_PV, "Temperature", "a", 2, -1, "Incompatible axis plot for actual Data!", 1},
      {kalvor7::DATAMODE_PTV, "Strain", "a", 2, 5,
       "Incompatible axis plot for actual Data with EoS Model selected!", 1},
      {kalvor7::DATAMODE_PTV, "Pressure", "Norm. Press", 1, 3, "Selected EoS model incompatible for f-F plots", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.x) + " / " + c.y);
    clear_boxes();
    kalvor7::datamode = c.datamode;
    kalvor7::iactive_eosa = {};
    kalvor7::iactive_eosa(1) = 0;
    edat.eos(4) = make_linear(c.current_model, 3);
    if (c.other_active_model >= 0) {
      edat.eos(5) = make_linear(c.other_active_model, 3);
      kalvor7::iactive_eosa(2) = 1;
    } else {
      kalvor7::iactive_eosa(1) = 1;
    }
    kalvor7::c_axis_x = c.x;
    kalvor7::c_axis_y = c.y;
    kalvor7::a_data_plot();
    EXPECT_EQ(box_texts(), texts(static_cast<std::size_t>(c.shown), c.message));
    // Both counts must be zero after a refusal, so no points of an earlier plot are left to draw.
    EXPECT_EQ(kalvor7::npoints(2, 1), 0);
    EXPECT_EQ(kalvor7::npoints(2, 2), 0);
  }
  // No active slot at all.
  clear_boxes();
  // Page 1 is still current here, so it is the lack of an active slot that brings the message.
  kalvor7::iactive_eosa.fill(0);
  kalvor7::c_axis_x = "Strain";
  kalvor7::a_data_plot();
  EXPECT_EQ(box_texts(), texts{"You need to define an EoS Model before!"});
}

// A point whose a is 0, or a group whose a0 is 0, is left out of its ratio.
TEST_F(ATabSeries, NonFiniteRatiosAreLeftOut) {
  // Point 2 loses its a, which leaves point 1 alone in group 1. The zero a0 of the next line
  // empties the whole of group 2.
  kalvor7::dat.eosd(2).cell(1) = 0.0f;
  kalvor7::v0g(2, 2) = 0.0f;
  kalvor7::c_axis_x = "Pressure";
  kalvor7::c_axis_y = "a/ao";
  kalvor7::a_data_plot();
  EXPECT_EQ(kalvor7::npoints(2, 1), 1);
  EXPECT_EQ(kalvor7::npoints(2, 2), 0);
  // The whole column is scanned, not just the counted points, so an infinity written and then left
  // uncounted would also fail.
  for (int k = 1; k <= kalvor7::xx.rows(); ++k) EXPECT_TRUE(std::isfinite(kalvor7::yy(k, 1)));
}

// Without a current EoS page the a series stop with the group's count cleared.
TEST_F(ATabSeries, NoCurrentPageNoSeries) {
  kalvor7::c_axis_x = "Pressure";
  kalvor7::c_axis_y = "a";
  kalvor7::a_data_plot();
  // Shows that there was a count to clear; without it the zeros below could simply be the initial
  // state.
  ASSERT_EQ(kalvor7::npoints(2, 1), 2);
  kalvor7::neos_a = 0;
  kalvor7::a_data_plot();
  EXPECT_EQ(kalvor7::npoints(2, 1), 0);
  EXPECT_EQ(kalvor7::npoints(2, 2), 0);
}

// ---- Bad input --------------------------------------------------------------------------------

TEST_F(ATab, BadInput) {
  struct bad_case {
    const char* name;
    std::function<void(ATab&)> act;
    texts messages;
    // False only for the refused model, which resets the slot to model 0 and the menu to entry 1.
    // The other rows must leave the model and every parameter as they were.
    bool slot_unchanged;
  };
  // Begins with the quote that closes the field's name, so a row supplies the text up to and
  // including that name.
  const std::string kept = "\": the previous value is kept.";
  const bad_case cases[] = {
      {"APL chosen", [](ATab&) { choose(F.model, 7); },
       {"The selected EoS model cannot be selected for linear case!!"}, false},
      {"a non-number in a cell", [](ATab&) { type_cell(F.compression_grid, 2, "3OO"); },
       {"Not a number in \"M0" + kept}, true},
      {"a non-number in Temp. ref:",
       [](ATab&) {
         // The bad text is only placed in its field here. The cell edit that follows makes the
         // page be read, and the valid 5 must then not reach the slot either.
         ASSERT_TRUE(kit::core::user_edit(PAGE1, F.tref, "29 8"));
         type_cell(F.compression_grid, 1, "5");
       },
       {"Not a number in \"Temp. ref:" + kept}, true},
      {"Estimate with a start outside its bounds",
       [](ATab&) {
         kalvor7::v0g(2, 1) = 50.0f;  // far above 1.25 x the longest a
         tick(F.estimate);
       },
       {"The starting values are outside the bounds. Please check values!"}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    clear_boxes();
    std::vector<point> pts = six_points();
    for (point& p : pts) {
      // All points go into group 1, the group that the slot is given below, so Estimate has the
      // full set to work on.
      p.group = 1;
      p.p += 0.5f;  // no point below P = 0.01: L0 is not held
    }
    load(pts);
    kalvor7::eos_grp(4) = 1;
    EOS_TYPE e = make_linear(2, 3, 1);
    put_slot(1, e);
    c.act(*this);
    EXPECT_EQ(box_texts(), c.messages);
    if (c.slot_unchanged) {
      // Compares the whole parameter array, so a change to a row other than the edited one is
      // found as well.
      EXPECT_EQ(edat.eos(4).params, e.params);
      EXPECT_EQ(edat.eos(4).imodel, e.imodel);
    } else {
      EXPECT_EQ(edat.eos(4).imodel, 0);
      EXPECT_EQ(page_field(F.model).option, 1);
    }
  }
}

// A slot loaded with APL: a thermal change is refused and nothing more of
// the page is read.
TEST_F(ATab, ThermalChangeOnAnAplSlotStopsTheRead) {
  load(six_points());
  EOS_TYPE e = make_linear(2, 3);
  // The slot is first shown with an accepted model and only then changed behind the page, since
  // choosing APL in the menu would be refused.
  put_slot(1, e);
  e.imodel = 6;  // as a file may hold it
  pelk_eos::set_eos_names(e);
  pelk_eos::set_eos_use(e);
  edat.eos(4) = e;
  kit::WDialogSelect(PAGE1);
  // A marker placed in the M0 cell without a user event: had the grid been read, parameter 2 would
  // become 999.
  kit::WGridPutCellReal(F.compression_grid, 1, 2, 999.0f);
  // Entry 7 is model 6, as the menu's first entry stands for no model. Page and slot must agree so
  // that the thermal menu is the one thing that changes.
  kit::WDialogPutOption(F.model, 7);
  choose(F.thermal, 2);
  EXPECT_EQ(box_texts(), texts{"The selected Thermal EoS model cannot be selected for linear case!!"});
  EXPECT_EQ(edat.eos(4).itherm, 0);
  EXPECT_EQ(edat.eos(4).params(2), e.params(2)) << "the grid was not read";
  // The menu goes back to "none" along with the slot, so the page does not show a thermal model
  // that was refused.
  EXPECT_EQ(page_field(F.thermal).option, 1);
}

// Fit without points: nothing refined, the slot active.
// (The page keeps Fit disabled without points; the message is the loop's.)
TEST_F(ATab, FitWithoutPointsMarksTheSlotActive) {
  EOS_TYPE e = make_linear(2, 3);
  put_slot(1, e, false);
  // Sent straight to the message loop, since a click on the disabled button could not reach the
  // code under test.
  send(PAGE1, F.fit);
  EXPECT_TRUE(box_texts().empty());
  EXPECT_EQ(kalvor7::iactive_eosa(1), 1);
  EXPECT_EQ(edat.eos(4).params, e.params);
  // The Fit box has to be released even when there was nothing to refine.
  EXPECT_EQ(page_field(F.fit).tick, 0);
}

}  // namespace
}  // namespace a_test
