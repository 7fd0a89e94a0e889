// Fit, Estimate and the other field changes of the b, c and UVW/hkl EoS pages
// as the user makes them on the monoclinic P-T data set opened through Open:
// the fits against the weighted least squares in double of the linear tabs'
// reference, the rows of the spacing fit against the closed monoclinic
// spacings, the estimates' holds and starts, the page's handler row by row,
// and the refusals.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "a_tab_fixture.h"
#include "fitting/data/data_tab_fixture.h"
#include "fit_tab/fit_tab.h"
#include "linear_fit_reference.h"
#include "fitting/data/monoclinic_fixture.h"
#include "state/procedure_tables.h"
#include "data/uvw_direction.h"
#include "fit_tab/vumo_dialog_b.h"
#include "fit_tab/vumo_dialog_c.h"
#include "fit_tab/vumo_dialog_uvw.h"

namespace {

using namespace kalvor7;
using pelk_eos::EOS_TYPE;
using texts = std::vector<std::string>;

struct tab_case {
  int kind;
  const char* letter;
  void (*handler)();  // the page handler the main loop calls
};
const tab_case B{3, "b", e_fc_eosb}, C{4, "c", e_fc_eosc}, D{5, "d", e_fc_eosd};
const tab_case TABS[] = {B, C, D};

const fit_tab_desc& desc(const tab_case& t) { return *fit_tab_descriptor(t.kind); }
const ids::eos_page_ids& F(const tab_case& t) { return desc(t).eos; }
int page(const tab_case& t, int n = 1) { return desc(t).pages.eos_pages[static_cast<std::size_t>(n - 1)]; }
int slot(const tab_case& t, int n = 1) { return desc(t).slot(n); }

// The closed monoclinic cell of point i of dat, and its d of (1 1 1).
monoclinic::cell cell_of(int i) {
  const pelk_eos::EOS_DATA_TYPE& p = dat.eosd(i);
  return {p.cell(1), p.cell(2), p.cell(3), p.cell(5), p.sigcell(1), p.sigcell(2), p.sigcell(3)};
}
double d111(int i) { return monoclinic::plane_d(cell_of(i), 1, 1, 1); }

// What tab t measures at point i, in double: b, c, or d of (1 1 1).
double measured(const tab_case& t, int i) {
  if (t.kind == 3) return dat.eosd(i).cell(2);
  if (t.kind == 4) return dat.eosd(i).cell(3);
  return d111(i);
}

class BcdPages : public data_test::DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    open(monoclinic::data_file());
    ASSERT_EQ(dat.n, monoclinic::n_points);
    clear_boxes();
  }
  void TearDown() override {
    iwlog = -1;
    nlogline = 0;
    DataTest::TearDown();
  }

  // Tab t shown with EoS page n in front, slot n holding e.
  static void show(const tab_case& t, int n = 1) {
    const fit_tab_desc& d = desc(t);
    kit::WDialogSelect(ids::DLG_MAIN_PANEL);
    kit::WDialogTabState(ids::TAB_MAIN, d.main.page, 1);
    kit::WDialogSetTab(ids::TAB_MAIN, d.main.page);
    kit::WDialogSelect(d.main.page);
    kit::WDialogSetTab(d.main.inner_tabs, page(t, n));
    tab_state(t.kind).neos = n;
  }
  static void put_slot(const tab_case& t, const EOS_TYPE& e, bool active = true, int n = 1) {
    show(t, n);
    edat.eos(slot(t, n)) = e;
    tab_state(t.kind).iactive_eos(n) = active ? 1 : 0;
    wd_eos(desc(t), page(t, n));
  }

  static void send(const tab_case& t, int f, int n = 1) {
    message(kit::FieldChanged, page(t, n), f, f);
    t.handler();
  }
  static void tick(const tab_case& t, int f) {
    ASSERT_TRUE(kit::core::user_tick(page(t), f)) << "field " << f << " is closed";
    send(t, f);
  }
  static void choose(const tab_case& t, int f, int option) {
    ASSERT_TRUE(kit::core::user_choose(page(t), f, option)) << "field " << f << " is closed";
    send(t, f);
  }
  static void type_cell(const tab_case& t, int grid, int row, const std::string& text) {
    ASSERT_TRUE(kit::core::user_cell_edit(page(t), grid, 1, row, text, true)) << "cell " << row << " is closed";
    send(t, grid);
  }
  static void tick_cell(const tab_case& t, int grid, int row) {
    ASSERT_TRUE(kit::core::user_cell_tick(page(t), grid, 2, row)) << "box " << row << " is closed";
    send(t, grid);
  }
  // The direction of the d page typed and confirmed with Enter.
  static void direction(const std::string& text) {
    ASSERT_TRUE(kit::core::user_edit(page(D), DIRECTION_FIELD, text));
    send(D, DIRECTION_FIELD);
  }
  static const kit::core::field_state& on(const tab_case& t, int f) { return field(page(t), f); }
  // The slot as the page shows it (its values rounded as drawn).
  static EOS_TYPE read_back(const tab_case& t) {
    kit::WDialogSelect(page(t));
    rd_eos_values(desc(t), 1, edat.eos(slot(t)));
    return edat.eos(slot(t));
  }
  static int refine_tick(const tab_case& t, int grid, int row) { return on(t, grid).grid.at(2, row).tick; }

  // The d page needs its plane before anything runs.
  static void prepare(const tab_case& t) {
    show(t);
    if (t.kind == 5) {
      edat.eos(slot(D)) = a_test::make_linear(2, 3);
      iactive_eosd(1) = 1;
      wd_eosd(page(D));
      direction("(1 1 1)");
    }
  }

  std::vector<std::string> box_texts() const {
    std::vector<std::string> v;
    for (std::size_t k = seen_; k < user.boxes().size(); ++k) v.push_back(user.boxes()[k].request.text);
    return v;
  }
  void clear_boxes() { seen_ = user.boxes().size(); }

 private:
  std::size_t seen_ = 0;
};

// ---- Fit ------------------------------------------------------------------------------

// Starts of L0, M0, M' and alpha0 near the data of each tab.
struct fit_start {
  double l0, m0, mp, alpha;
};
fit_start start_of(const tab_case& t) {
  if (t.kind == 3) return {8.9, 230.0, 20.0, 1.0e-5};
  if (t.kind == 4) return {5.25, 380.0, 14.0, 8.0e-6};
  return {d111(1), 400.0, 31.0, 0.0};
}

class BcdFit : public BcdPages {
 protected:
  // EoS1 of tab t: Active, Birch-Murnaghan 3rd, the starts typed, sig_P
  // ticked; b and c refine L0, M0, M' and Berman's alpha0 with points 4 and 9
  // off; d refines L0 and M0 at 298 K only (points 7-13 off) with M' held at
  // 31, as the spacing of (1 1 1) follows no one linear EoS in P and T and
  // its M0 and M' alone are too close to one another for 4-byte reals. Every
  // sigma(P) 0.02 (the file's 0.0001 at zero pressure would leave the fit to
  // the rounding of 4-byte reals too).
  void set_up(const tab_case& t) {
    if (!thermal(t)) {
      for (int i = 7; i <= dat.n; ++i) dat.eosd(i).iuse = 0;
    } else {
      dat.eosd(4).iuse = 0;
      dat.eosd(9).iuse = 0;
    }
    for (int i = 1; i <= dat.n; ++i) dat.eosd(i).sigp = 0.02f;
    prepare(t);
    EOS_TYPE fresh;
    pelk_eos::init_eos_type(fresh, "linear", 0);
    put_slot(t, fresh, false);
    tick(t, F(t).active);
    choose(t, F(t).model, 3);
    tick(t, F(t).order[1]);
    if (thermal(t)) choose(t, F(t).thermal, 2);
    const fit_start s = start_of(t);
    type_cell(t, F(t).compression_grid, 1, std::to_string(s.l0));
    type_cell(t, F(t).compression_grid, 2, std::to_string(s.m0));
    type_cell(t, F(t).compression_grid, 3, std::to_string(s.mp));
    for (int r = 1; r <= (thermal(t) ? 3 : 2); ++r) tick_cell(t, F(t).compression_grid, r);
    if (thermal(t)) {
      type_cell(t, F(t).thermal_grid, 1, std::to_string(s.alpha * edat.eos(slot(t)).factor(10)));
      tick_cell(t, F(t).thermal_grid, 1);
    }
    tick(t, F(t).sig_p);
    as_read = edat.eos(slot(t));
    kit::WDialogSelect(page(t));
    rd_eos_values(desc(t), 1, as_read);
    clear_boxes();
  }
  static bool thermal(const tab_case& t) { return t.kind != 5; }
  static std::size_t refined(const tab_case& t) { return thermal(t) ? 4 : 2; }
  // The used points of the data set as the reference takes them.
  static std::vector<linear_reference::datum> used(const tab_case& t) {
    std::vector<linear_reference::datum> v;
    for (int i = 1; i <= dat.n; ++i)
      if (dat.eosd(i).iuse != 0) v.push_back({dat.eosd(i).p, dat.eosd(i).t, measured(t, i), dat.eosd(i).sigp});
    return v;
  }
  EOS_TYPE as_read;

  // Fit answered No: the page's values stay; then Yes: the reference's.
  void no_then_yes(const tab_case& t) {
    SCOPED_TRACE(t.letter);
    set_up(t);
    ASSERT_EQ(as_read.imodel, 2);
    ASSERT_EQ(as_read.itherm, thermal(t) ? 1 : 0);
    EXPECT_EQ(as_read.iwt(1) * 100 + as_read.iwt(2) * 10 + as_read.iwt(3), 100);
    for (int k : {1, 2}) ASSERT_EQ(as_read.iref(k), 1) << k;
    ASSERT_EQ(as_read.iref(3), thermal(t) ? 1 : 0);
    ASSERT_EQ(as_read.iref(10), thermal(t) ? 1 : 0);

    user.answer_box(2);
    tick(t, F(t).fit);
    ASSERT_EQ(box_texts().size(), 1u);
    EXPECT_NE(box_texts()[0].find("Update the parameters?"), std::string::npos) << box_texts()[0];
    EXPECT_EQ(user.boxes()[0].request.default_button, 1) << "converged: Yes the default";
    EXPECT_EQ(edat.eos(slot(t)).params, as_read.params) << "No keeps the page values";
    EXPECT_EQ(on(t, F(t).fit).tick, 0);
    clear_boxes();

    user.answer_box(1);
    tick(t, F(t).fit);
    ASSERT_EQ(box_texts().size(), 1u) << box_texts()[0];
    const linear_reference::params5 start{as_read.params(1), as_read.params(2), as_read.params(3),
                                          as_read.params(10), 0.0};
    const linear_reference::wls_result want = linear_reference::reference_fit(start, refined(t), used(t));
    const EOS_TYPE& s = edat.eos(slot(t));
    const int slots[] = {1, 2, 3, 10};
    if (!thermal(t)) {
      EXPECT_EQ(s.params(3), as_read.params(3)) << "held";
    }
    for (std::size_t k = 0; k < refined(t); ++k) {
      SCOPED_TRACE(slots[k]);
      EXPECT_NEAR(s.params(slots[k]), want.q[k], 1e-4 * std::abs(want.q[k]));
      EXPECT_NEAR(s.esd(slots[k]), want.esd[k], 0.01 * want.esd[k]);
    }
    EXPECT_EQ(s.iuse(18), 0);
    EXPECT_EQ(s.iuse(19), 0);
    EXPECT_EQ(tab_state(t.kind).iactive_eos(1), 1);
    EXPECT_EQ(tab_state(t.kind).mode_eos(1), MODE_EOS_IDLE);
    EXPECT_EQ(on(t, F(t).fit).tick, 0);
    EXPECT_TRUE(replot);
    clear_boxes();
    for (int i = 1; i <= dat.n; ++i) dat.eosd(i).iuse = 1;
  }
};

TEST_F(BcdFit, NoKeepsThePageThenYesAgreesWithTheFitInDouble) {
  no_then_yes(B);
  no_then_yes(C);
}

// A stiff spacing (M0 430, M' 31): at the points near zero pressure the
// engine's derivative passes for L0 never settle, and a derivative taken at
// the largest step (32 % of L0) once gave dP/dL0 = -1134 against a closed
// form of 117, and an esd of L0 ten times too small.
TEST_F(BcdFit, SpacingNoThenYesAgreesWithTheFitInDouble) { no_then_yes(D); }

// Each row of the spacing fit carries the P and T of one point and that
// point's spacing; a point whose cell is not valid has none and is left out
// with one warning.
TEST_F(BcdFit, SpacingRowsPairEachSpacingWithItsPoint) {
  dat.eosd(2).iuse = 0;
  dat.eosd(8).iuse = 0;
  dat.eosd(5).cell(5) = 180.0f;  // no cell
  prepare(D);
  ASSERT_EQ(vec_t_d(5, 1, 1), 0.0f);
  const fit_rows rows = fit_table(desc(D), eos_grp(13));
  EXPECT_EQ(rows.n, 10);
  EXPECT_EQ(rows.missing, 1);
  for (int r = 1; r <= rows.n; ++r) {
    SCOPED_TRACE(r);
    int at = 0;
    for (int i = 1; i <= dat.n; ++i)
      if (dat.eosd(i).p == rows.table(r, KFIT_P) && dat.eosd(i).t == rows.table(r, KFIT_T)) at = i;
    ASSERT_NE(at, 0);
    EXPECT_NE(at, 2);
    EXPECT_NE(at, 8);
    EXPECT_NEAR(rows.table(r, KFIT_X), d111(at), 1e-5 * d111(at));
    EXPECT_NEAR(rows.table(r, KFIT_SIGX), monoclinic::plane_esd(cell_of(at), 1, 1, 1),
                1e-4 * monoclinic::plane_esd(cell_of(at), 1, 1, 1));
  }
  // Through the page: one warning with the count, then the question.
  edat.eos(13) = a_test::make_linear(2, 3, 0, static_cast<float>(d111(1)), 300.0f, 15.0f);
  edat.eos(13).iref(1) = edat.eos(13).iref(2) = 1;
  wd_eosd(page(D));
  clear_boxes();
  user.answer_box(1).answer_box(2);
  tick(D, F(D).fit);
  const texts shown = box_texts();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0], "1 data point(s) without a d-spacing (their cell is not valid) left out.");
  EXPECT_NE(shown[1].find("Update the parameters?"), std::string::npos);
}

// ---- Estimate ---------------------------------------------------------------------------

class BcdEstimate : public BcdPages {
 protected:
  // EoS1 of tab t: Birch-Murnaghan 3rd with Berman, L0 at 0.98 of the
  // measured value of point 1, on all groups.
  EOS_TYPE start(const tab_case& t) {
    prepare(t);
    EOS_TYPE e = a_test::make_linear(2, 3, 1, static_cast<float>(0.98 * measured(t, 1)), 250.0f, 10.0f);
    eos_grp(slot(t)) = -1;
    put_slot(t, e);
    clear_boxes();
    return read_back(t);
  }
};

TEST_F(BcdEstimate, RepeatsBitForBitWithinTheBoundsOfAllPoints) {
  dat.eosd(7).iuse = 0;  // switched off: still one of the bounds
  for (const tab_case& t : TABS) {
    SCOPED_TRACE(t.letter);
    const EOS_TYPE e = start(t);
    tick(t, F(t).estimate);
    const EOS_TYPE first = edat.eos(slot(t));
    EXPECT_TRUE(box_texts().empty()) << box_texts().front();
    double lo = 1e30, hi = 0.0;
    for (int i = 1; i <= dat.n; ++i) {
      lo = std::min(lo, measured(t, i));
      hi = std::max(hi, measured(t, i));
    }
    EXPECT_GE(first.params(1), 0.75 * lo * (1 - 1e-6));
    EXPECT_LE(first.params(1), 1.25 * hi * (1 + 1e-6));
    EXPECT_NE(first.params(2), 250.0f) << "the modulus moved";
    EXPECT_EQ(on(t, F(t).estimate).tick, 0);
    EXPECT_EQ(tab_state(t.kind).mode_eos(1), MODE_EOS_IDLE);
    EXPECT_EQ(tab_state(t.kind).iactive_eos(1), 1);
    for (int k = 1; k <= pelk_eos::n_eos_params; ++k) EXPECT_EQ(first.iref(k), 0) << k;

    put_slot(t, e);
    tick(t, F(t).estimate);
    EXPECT_EQ(edat.eos(slot(t)).params, first.params) << "the same start gives the same values";
  }
}

// A ticked L0 is held on b and d; c's estimate reads the page with its boxes
// cleared and moves it.
TEST_F(BcdEstimate, TickedBoxesHoldOnBAndDNotOnC) {
  for (const tab_case& t : TABS) {
    SCOPED_TRACE(t.letter);
    EOS_TYPE e = start(t);
    e.iref(1) = 1;
    put_slot(t, e);
    e = read_back(t);
    ASSERT_EQ(e.iref(1), 1);
    tick(t, F(t).estimate);
    const bool held = edat.eos(slot(t)).params(1) == e.params(1);
    EXPECT_EQ(held, t.kind != 4);
    EXPECT_EQ(refine_tick(t, F(t).compression_grid, 1), 0) << "the estimate clears the ticks";
  }
}

// b on group 1 of data reaching P = 0.0001: L0 comes back as b0 of group 1.
TEST_F(BcdEstimate, BOnAGroupWithAPointAtZeroPressureReturnsItsReference) {
  start(B);
  v0g(3, 1) = 8.8765f;
  choose(B, F(B).group, 1);
  ASSERT_EQ(eos_grp(7), 1);
  tick(B, F(B).estimate);
  EXPECT_EQ(edat.eos(7).params(1), 8.8765f);
}

// d on group 1: L0 held at d0 of the group, taken from the spacings before
// the estimate; point 1, the first at P = 0.0001, has no cell, so d0 is the
// spacing of point 7 (500 K, 0.0001 GPa), and the estimate warns once.
TEST_F(BcdEstimate, DHoldsLengthAtTheGroupsD0) {
  dat.eosd(1).cell(5) = 180.0f;
  start(D);
  ASSERT_EQ(vec_t_d(1, 1, 1), 0.0f);
  d0_vec(1, 1) = 0.0f;
  choose(D, F(D).group, 1);
  ASSERT_EQ(eos_grp(13), 1);
  tick(D, F(D).estimate);
  EXPECT_NEAR(d0_vec(1, 1), d111(7), 1e-5 * d111(7));
  EXPECT_EQ(edat.eos(13).params(1), d0_vec(1, 1));
  EXPECT_EQ(box_texts(), texts{"1 data point(s) without a d-spacing (their cell is not valid) left out."});
}

// Kroll with a start of 20 for its temperature lies below its bound of 50:
// the annealer's status 2 is told, the slot and the ticks stay.
TEST_F(BcdEstimate, AStartOutsideItsBoundsChangesNothing) {
  for (const tab_case& t : TABS) {
    SCOPED_TRACE(t.letter);
    prepare(t);
    EOS_TYPE e = a_test::make_linear(2, 3, 4, static_cast<float>(measured(t, 1)), 250.0f, 10.0f);
    e.params(11) = 20.0f;
    e.iref(2) = 1;
    put_slot(t, e);
    e = read_back(t);
    clear_boxes();
    tick(t, F(t).estimate);
    EXPECT_EQ(box_texts(), texts{std::string(sa_status_text(2))});
    EXPECT_EQ(edat.eos(slot(t)).params, e.params);
    EXPECT_EQ(edat.eos(slot(t)).iref(2), 1);
    EXPECT_EQ(refine_tick(t, F(t).compression_grid, 2), 1);
    EXPECT_EQ(on(t, F(t).estimate).tick, 0);
  }
}

// ---- The page's handler -------------------------------------------------------------------

TEST_F(BcdPages, HandlerRows) {
  for (const tab_case& t : TABS) {
    SCOPED_TRACE(t.letter);
    prepare(t);
    int frames = 0;
    fit_tab(t.kind).write_axis_lists = [&frames] { ++frames; };
    // Active on and off for the only slot: the frame is refreshed only
    // while some slot is active.
    put_slot(t, a_test::make_linear(2, 3), false);
    tick(t, F(t).active);
    EXPECT_EQ(tab_state(t.kind).iactive_eos(1), 1);
    EXPECT_EQ(frames, 1);
    EXPECT_TRUE(replot);
    tick(t, F(t).active);
    EXPECT_EQ(tab_state(t.kind).iactive_eos(1), 0);
    EXPECT_EQ(frames, 1);
    EXPECT_TRUE(replot);

    // Groups 2 and 5: each entry stores its group, "All" -1, no redraw.
    for (int i = 1; i <= dat.n; ++i) dat.eosd(i).igrp(1) = i % 2 == 0 ? 2 : 5;
    volume_test::set_groups({2, 5});
    put_slot(t, a_test::make_linear(2, 3));
    for (const auto& [entry, group] : {std::pair{1, 2}, std::pair{2, 5}, std::pair{3, -1}, std::pair{1, 2}}) {
      choose(t, F(t).group, entry);
      EXPECT_EQ(eos_grp(slot(t)), group) << entry;
      EXPECT_FALSE(replot);
    }

    // Grid edits without sigma T: no tick disables Fit and the weights,
    // one tick enables Fit, sig_P and the middle weight; sig_T stays off.
    for (int i = 1; i <= dat.n; ++i) dat.eosd(i).sigt = 0.0f;
    EOS_TYPE e = a_test::make_linear(2, 3);
    e.iref(1) = 1;
    put_slot(t, e);
    tick_cell(t, F(t).compression_grid, 1);
    for (int f : {F(t).fit, F(t).sig_p, F(t).sig_v, F(t).sig_t}) EXPECT_EQ(on(t, f).state, 0) << f;
    tick_cell(t, F(t).compression_grid, 2);
    for (int f : {F(t).fit, F(t).sig_p, F(t).sig_v}) EXPECT_EQ(on(t, f).state, 1) << f;
    EXPECT_EQ(on(t, F(t).sig_t).state, 0);
    EXPECT_TRUE(replot);
    restore_builtin_procedures();
  }
}

// Fit on a data set without points: nothing asked, the slot active.
TEST_F(BcdPages, FitWithoutPointsMakesTheSlotActive) {
  for (const tab_case& t : TABS) {
    SCOPED_TRACE(t.letter);
    prepare(t);
    pelk_eos::allocate_eos_data_list(0, dat);
    EOS_TYPE e = a_test::make_linear(2, 3);
    e.iref(1) = 1;
    put_slot(t, e, false);
    kit::WDialogFieldState(F(t).fit, 1);
    clear_boxes();
    tick(t, F(t).fit);
    EXPECT_TRUE(box_texts().empty()) << box_texts().front();
    EXPECT_EQ(tab_state(t.kind).iactive_eos(1), 1);
    EXPECT_EQ(on(t, F(t).fit).tick, 0);
    open(monoclinic::data_file());
  }
}

// ---- Bad input ------------------------------------------------------------------------------

// A direction that names nothing stops Estimate and Fit before they read
// anything: the check's box, the clicked box unticked, the slot as it was.
TEST_F(BcdPages, DirectionThatNamesNothingStopsEstimateAndFit) {
  struct bad_case {
    const char* text;
    bool estimate;
    std::size_t boxes;  // the refusal of the text itself comes first; after
                        // a text with a bracket pair the plot is redrawn
  };
  const bad_case cases[] = {{"", true, 1},        {"", false, 1},        {"1 1 1", true, 1},
                            {"1 1 1", false, 1}, {"[0 0 0]", true, 2}, {"[0 0 0]", false, 2}};
  for (const bad_case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + (c.estimate ? " Estimate" : " Fit"));
    show(D);
    c_uvw(1) = "";
    uvw(1, 1) = uvw(2, 1) = uvw(3, 1) = 0;
    EOS_TYPE e = a_test::make_linear(2, 3);
    e.iref(1) = 1;
    put_slot(D, e);
    e = read_back(D);
    ASSERT_TRUE(kit::core::user_edit(page(D), DIRECTION_FIELD, c.text));  // not confirmed
    const int box = c.estimate ? F(D).estimate : F(D).fit;
    kit::WDialogFieldState(box, 1);
    clear_boxes();
    tick(D, box);
    const texts shown = box_texts();
    ASSERT_EQ(shown.size(), c.boxes);
    EXPECT_EQ(shown.back(), DIRECTION_CHECK_MESSAGE);
    EXPECT_EQ(on(D, box).tick, 0);
    EXPECT_EQ(edat.eos(13).params, e.params);
    EXPECT_EQ(edat.eos(13).iref(1), 1);
    EXPECT_EQ(replot, c.boxes == 2);
  }
}

// A group with no used point: the refinement's own text with the question
// (the log window is closed), No its default; nothing was refined, so even
// Yes leaves the values as read.
TEST_F(BcdPages, AGroupWithoutUsedPointsIsRefused) {
  for (const tab_case& t : TABS) {
    SCOPED_TRACE(t.letter);
    prepare(t);
    for (int i = 1; i <= dat.n; ++i) dat.eosd(i).igrp(1) = i <= 3 ? 2 : 1;
    for (int i = 1; i <= 3; ++i) dat.eosd(i).iuse = 0;
    volume_test::set_groups({2, 1});
    EOS_TYPE e = a_test::make_linear(2, 3, 0, static_cast<float>(measured(t, 1)));
    e.iref(1) = 1;
    put_slot(t, e);
    choose(t, F(t).group, 1);
    e = read_back(t);
    ASSERT_EQ(eos_grp(slot(t)), 2);
    clear_boxes();
    user.answer_box(1).answer_box(1);
    tick(t, F(t).fit);
    EXPECT_EQ(box_texts(), texts{"No Data points are present in the LSQ routine. Please check it!\n\nUpdate the parameters?"});
    EXPECT_EQ(user.boxes()[0].request.default_button, 2) << "refused: No the default";
    EXPECT_EQ(edat.eos(slot(t)).params, e.params);
    EXPECT_EQ(tab_state(t.kind).iactive_eos(1), 1);
    for (int i = 1; i <= 3; ++i) dat.eosd(i).iuse = 1;
  }
}

}  // namespace
