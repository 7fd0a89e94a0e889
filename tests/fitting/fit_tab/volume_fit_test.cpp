// Fit and Estimate on a Volume EoS page, as the user starts them: the
// least-squares refinement of the page's slot and the user's answer, and the
// annealing estimate of start values.
#include <algorithm>
#include <array>
#include <tuple>
#include <string>

#include "eos_anneal.h"
#include "eos_kfit.h"
#include "fit_tab/log_window.h"
#include "pelk_string_utilities.h"
#include "volume_tab_fixture.h"

namespace {

using namespace volume_test;
using kalvor7::edat;

constexpr std::string_view question = "Update the parameters?";

class VolumeFit : public VolumeTab {
 protected:
  // The user's way to a fit on the BM3 points: Active on EoS1, Birch-Murnaghan
  // 3rd, starts 101, 150, 4.5 typed (or others), the three boxes and sig_P
  // ticked.
  void set_up_bm3_fit(bool log_box, std::array<const char*, 3> starts = {"101", "150", "4.5"}) {
    load(bm3_points());
    kit::WDialogSelect(ids::PAGE_VOLUME);
    kit::WDialogPutCheckBox(ids::FLD_LOG_ON_WINDOW, log_box ? 1 : 0);
    kit::WDialogTabState(ids::TAB_INNER_V, ids::PAGE_VCV_V, 0);
    put_slot(1, edat.eos(1), false);
    tick(F.active);
    choose(F.model, 3);
    tick(F.order[1]);
    for (int r = 1; r <= 3; ++r) type_cell(F.compression_grid, r, starts[static_cast<std::size_t>(r - 1)]);
    for (int r = 1; r <= 3; ++r) tick_cell(F.compression_grid, r);
    tick(F.sig_p);
    as_read = edat.eos(1);
    kit::WDialogSelect(PAGE1);
    kalvor7::rd_eosv_values(1, as_read);
  }

  static int cycles_in_buffer() {
    int n = 0;
    for (int i = 1; i <= kalvor7::nlogline; ++i)
      if (kalvor7::wloglines(i).str().find("RESULTS FROM CYCLE") != std::string::npos) ++n;
    return n;
  }
  static bool buffer_holds(std::string_view text) {
    for (int i = 1; i <= kalvor7::nlogline; ++i)
      if (kalvor7::wloglines(i).str().find(text) != std::string::npos) return true;
    return false;
  }
  // The box asked "Update the parameters?" as the fit asks it: Yes the
  // default (1) after a refinement that converged, No (2) after any other
  // outcome, so that a Return keeps the page's values.
  static void expect_the_question(const kit::core::message_box_request& box, int default_button) {
    EXPECT_EQ(box.text, question);
    EXPECT_EQ(box.title, "Least-Squares Fitting Procedure");
    EXPECT_EQ(box.buttons, kit::ButtonYesNo);
    EXPECT_EQ(box.icon, kit::IconQuestion);
    EXPECT_EQ(box.default_button, default_button);
  }
  static int vcv_tab_state() {
    const auto& t = field(ids::PAGE_VOLUME, ids::TAB_INNER_V).tab;
    const auto at = std::find(t.pages.begin(), t.pages.end(), ids::PAGE_VCV_V);
    return t.states[static_cast<std::size_t>(at - t.pages.begin())];
  }

  EOS_TYPE as_read;
};

TEST_F(VolumeFit, YesTakesTheRefinedRecord) {
  set_up_bm3_fit(true);
  EXPECT_EQ(as_read.imodel, 2);
  EXPECT_EQ(as_read.iorder, 3);
  EXPECT_EQ(as_read.params(2), 150.0f);
  EXPECT_EQ(as_read.iwt(1), 1);
  user.answer_box(1);
  tick(F.fit);

  ASSERT_EQ(user.boxes().size(), 1u);
  expect_the_question(user.boxes()[0].request, 1);

  // The outcome in the window, last, and not in the buffer.
  ASSERT_GE(kalvor7::iwlog, 1);
  const std::string window = kit::WEditGetText(kalvor7::iwlog);
  EXPECT_NE(window.find("RESULTS FROM CYCLE"), std::string::npos);
  const std::string last = "Least Squares converged, indicated by small shift/esd\n";
  ASSERT_GE(window.size(), last.size());
  EXPECT_EQ(window.substr(window.size() - last.size()), last);
  EXPECT_FALSE(buffer_holds("converged"));
  EXPECT_FALSE(pelk_eos::err_eos);
  const int cycles = cycles_in_buffer();
  EXPECT_GE(cycles, 1);
  EXPECT_LE(cycles, 10);

  const EOS_TYPE& s = edat.eos(1);
  const float truth[] = {100.0f, 160.0f, 4.0f};
  for (int i = 1; i <= 3; ++i) {
    EXPECT_GT(s.esd(i), 0.0f) << i;
    EXPECT_LE(std::abs(s.params(i) - truth[i - 1]), 3.0f * s.esd(i)) << i;
    EXPECT_NEAR(std::stof(cell(F.compression_grid, 1, i).text), s.params(i), 1e-4f * std::abs(s.params(i)))
        << "the page shows the result";
  }
  EXPECT_EQ(s, refined(as_read));

  EXPECT_EQ(vcv_tab_state(), 1);
  EXPECT_EQ(kalvor7::iactive_eosv(1), 1);
  EXPECT_EQ(kalvor7::mode_eos_v(1), 0);
  EXPECT_EQ(page_field(F.fit).tick, 0);
  EXPECT_TRUE(kalvor7::replot);
}

TEST_F(VolumeFit, NoKeepsThePageAsRead) {
  set_up_bm3_fit(true);
  user.answer_box(2);
  tick(F.fit);
  ASSERT_EQ(user.boxes().size(), 1u);
  EXPECT_EQ(edat.eos(1), as_read);
  EXPECT_EQ(vcv_tab_state(), 0) << "nothing refined: the V-CV page stays closed";
  EXPECT_EQ(kalvor7::iactive_eosv(1), 1);
}

TEST_F(VolumeFit, WithTheLogWindowClosedTheQuestionQuotesTheOutcome) {
  set_up_bm3_fit(false);
  user.answer_box(1);
  tick(F.fit);
  EXPECT_LT(kalvor7::iwlog, 1) << "no window opened";
  ASSERT_EQ(user.boxes().size(), 1u);
  EXPECT_EQ(user.boxes()[0].request.text,
            "Least Squares converged, indicated by small shift/esd\n\nUpdate the parameters?");
  EXPECT_GE(cycles_in_buffer(), 1) << "the reports wait in the buffer";
  EXPECT_EQ(edat.eos(1), refined(as_read));

  // Opened later, the window shows them.
  kalvor7::open_window_ref();
  ASSERT_GE(kalvor7::iwlog, 1);
  EXPECT_NE(kit::WEditGetText(kalvor7::iwlog).find("RESULTS FROM CYCLE"), std::string::npos);
}

// A refinement that fails is offered as any other: the outcome in the log
// window, then the question, with No the default, so that a Return (the
// answer 2 here) keeps the page as read. Yes takes the record as the
// refinement wrote it back: after a stop in the first cycle that holds the
// start values, and for an EoS without a compression model the K0 of 20 its
// fit in pressure space set; after a rise of wChi2 the cycle before.
enum class failing { zero_sigma_p, far_starts, thermal_only };
constexpr float NO_CHECK = -1.0f;  // a K0 on Yes that is not looked at
struct failed_fit {
  const char* name;
  failing how;
  float second_volume;   // of the thermal-only points
  const char* outcome;   // how the last line of the log window starts
  float k0_on_yes;
  bool starts_on_yes;    // Yes gives back the start V0 and alpha0
};
const failed_fit FAILED_FITS[] = {
    {"ZeroSigmaP", failing::zero_sigma_p, 0.0f, "Input sigma(P) for data point 4 is too small or zero!", 150.0f, true},
    // wChi2 rises: the cycle before is written back.
    {"Diverged", failing::far_starts, 0.0f, "Least Squares exit because diverging", NO_CHECK, false},
    {"Singular", failing::thermal_only, 100.1f,
     "Problem in Least-squares, check your parameter values or refine fewer parameters", 20.0f, true},
    {"EvaluationError", failing::thermal_only, -5.0f, "Strain calculation called with invalid V/V0 =< 0", 20.0f, true},
};

class VolumeFailedFit : public VolumeFit, public ::testing::WithParamInterface<std::tuple<failed_fit, int>> {
 protected:
  // Three T-V points at Tref of an EoS with Berman expansion and no
  // compression model, V0 and alpha0 refined: alpha0 moves nothing at Tref.
  void set_up_thermal_only(float second_volume) {
    load({{0.0f, 298.0f, 100.0f, 0.1f}, {0.0f, 298.0f, second_volume, 0.1f}, {0.0f, 298.0f, 99.9f, 0.1f}});
    kalvor7::datamode = kalvor7::DATAMODE_TV;
    kit::WDialogSelect(ids::PAGE_VOLUME);
    kit::WDialogPutCheckBox(ids::FLD_LOG_ON_WINDOW, 1);
    EOS_TYPE e = make_eos(0, 3, 1, 0, 100.0f);
    e.params(2) = 0.0f;  // no K0: the fit in pressure space takes 20
    e.params(10) = 3e-5f;
    e.iref(1) = e.iref(10) = 1;
    put_slot(1, e);
    as_read = edat.eos(1);
    kit::WDialogSelect(PAGE1);
    kalvor7::rd_eosv_values(1, as_read);
    ASSERT_EQ(as_read.imodel, 0);
    ASSERT_EQ(as_read.params(2), 0.0f);
  }
};

TEST_P(VolumeFailedFit, AsksTheQuestionWithNoFirstAndYesTakesWhatWasWrittenBack) {
  const auto& [c, answer] = GetParam();
  switch (c.how) {
    case failing::thermal_only: set_up_thermal_only(c.second_volume); break;
    case failing::zero_sigma_p:
      set_up_bm3_fit(true);
      kalvor7::dat.eosd(4).sigp = 0.0f;  // weights by sigma(P): a zero stops the refinement
      break;
    case failing::far_starts: set_up_bm3_fit(true, {"99", "10", "4"}); break;
  }
  if (HasFatalFailure()) return;
  user.answer_box(answer);
  tick(F.fit);
  ASSERT_EQ(user.boxes().size(), 1u);
  expect_the_question(user.boxes()[0].request, 2);
  ASSERT_GE(kalvor7::iwlog, 1);
  const std::string window = kit::WEditGetText(kalvor7::iwlog);
  const std::string outcome = pelk_string_utilities::trim(window.substr(window.rfind('\n', window.size() - 2) + 1));
  EXPECT_EQ(outcome.rfind(c.outcome, 0), 0u) << outcome;
  EXPECT_EQ(outcome.find("converged"), std::string::npos) << outcome;
  EXPECT_FALSE(pelk_eos::err_eos);

  const EOS_TYPE& s = edat.eos(1);
  if (answer == 2) {
    EXPECT_EQ(s, as_read);
    const int shown = c.how == failing::thermal_only ? 1 : 3;  // V0 alone without a compression model
    for (int r = 1; r <= shown; ++r)
      EXPECT_EQ(std::stof(cell(F.compression_grid, 1, r).text), as_read.params(r)) << "the page shows row " << r;
  } else {
    EXPECT_EQ(s.imodel, as_read.imodel);
    if (c.starts_on_yes) {
      EXPECT_EQ(s.params(1), as_read.params(1)) << "the start value came back";
      EXPECT_EQ(s.params(10), as_read.params(10));
    } else {
      EXPECT_NE(s.params(1), as_read.params(1)) << "the cycle's value came back";
    }
    if (c.k0_on_yes != NO_CHECK) {
      EXPECT_EQ(s.params(2), c.k0_on_yes);
    }
  }
  EXPECT_EQ(kalvor7::iactive_eosv(1), 1);
  EXPECT_EQ(page_field(F.fit).tick, 0);
  EXPECT_TRUE(kalvor7::replot);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, VolumeFailedFit,
                         ::testing::Combine(::testing::ValuesIn(FAILED_FITS), ::testing::Values(1, 2)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) == 1 ? "Yes" : "No");
                         });

TEST_F(VolumeFit, TheFitTakesTheUsedPointsOfTheSlotsGroup) {
  std::vector<point> pts = bm3_points();
  std::vector<point> other = pts;
  for (point& p : other) {
    p.v *= 1.1f;  // another crystal
    p.group = 2;
  }
  pts.insert(pts.begin() + 3, other.begin(), other.end());
  load(pts);
  kalvor7::dat.eosd(1).iuse = 0;
  EOS_TYPE e = make_eos(2, 3);
  e.params(1) = 101.0f;
  e.params(2) = 150.0f;
  e.params(3) = 4.5f;
  e.iref(1) = e.iref(2) = e.iref(3) = 1;
  e.iwt(1) = 1;
  put_slot(1, e);
  choose(F.group, 1);
  EOS_TYPE read = edat.eos(1);
  kit::WDialogSelect(PAGE1);
  kalvor7::rd_eosv_values(1, read);
  user.answer_box(1);
  tick(F.fit);
  ASSERT_EQ(user.boxes().size(), 1u);
  // The same fit over group 1's used points alone.
  std::vector<point> g1 = bm3_points();
  g1.erase(g1.begin());
  load(g1);
  const EOS_TYPE expect = refined(read);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(edat.eos(1).params(i), expect.params(i)) << i;
  EXPECT_EQ(edat.eos(1).vcv, expect.vcv);
}

// ---- Estimate ------------------------------------------------------------------

// Sum of squared volume residuals of a third-order Murnaghan EoS in double.
double murnaghan_cost(double v0, double k0, double kp) {
  double s = 0.0;
  for (int i = 1; i <= kalvor7::dat.n; ++i) {
    const auto& d = kalvor7::dat.eosd(i);
    const double r = d.v - murnaghan_volume(d.p, v0, k0, kp);
    s += r * r;
  }
  return s;
}

class VolumeEstimate : public VolumeTab {
 protected:
  void put_bm3(int iorder = 3) {
    EOS_TYPE e = make_eos(2, iorder);
    e.params(1) = 101.0f;
    e.params(2) = 150.0f;
    e.params(3) = iorder == 2 ? 4.0f : 4.5f;
    put_slot(1, e);
  }
  static void estimate() { tick(F.estimate); }
  static void expect_nothing_to_refine() {
    for (int i = 1; i <= pelk_eos::n_eos_params; ++i) EXPECT_EQ(edat.eos(1).iref(i), 0) << i;
    for (int grid : {F.compression_grid, F.thermal_grid})
      for (int r = 1; r <= field(PAGE1, grid).grid.rows; ++r) EXPECT_EQ(cell(grid, 2, r).tick, 0) << grid << " " << r;
    EXPECT_EQ(page_field(F.estimate).tick, 0);
    EXPECT_EQ(kalvor7::mode_eos_v(1), 0);
    EXPECT_EQ(kit::core::find_dialog(ids::DLG_WORKING), nullptr) << "the Working dialog is gone";
  }
};

TEST_F(VolumeEstimate, CompressionFromTheBm3Points) {
  load(bm3_points());
  put_bm3();
  tick_cell(F.compression_grid, 2);  // ticked K0 is held...
  tick_cell(F.compression_grid, 2);  // ...so untick it again: all three estimated
  estimate();
  const EOS_TYPE first = edat.eos(1);
  EXPECT_TRUE(user.boxes().empty()) << "no message on success";
  expect_nothing_to_refine();
  EXPECT_EQ(kalvor7::iactive_eosv(1), 1);
  EXPECT_TRUE(kalvor7::replot);

  float vmin = 1e9f, vmax = 0.0f;
  for (int i = 1; i <= kalvor7::dat.n; ++i) {
    vmin = std::min(vmin, kalvor7::dat.eosd(i).v);
    vmax = std::max(vmax, kalvor7::dat.eosd(i).v);
  }
  EXPECT_GE(first.params(1), 0.75f * vmin);
  EXPECT_LE(first.params(1), 1.25f * vmax);
  EXPECT_GE(first.params(2), 0.0f);
  EXPECT_LE(first.params(2), 1000.0f);
  EXPECT_GE(first.params(3), 0.0f);
  EXPECT_LE(first.params(3), 100.0f);
  // The start: the largest volume (no reference volume for the group), 50, 1.
  EXPECT_LT(murnaghan_cost(first.params(1), first.params(2), first.params(3)), murnaghan_cost(vmax, 50.0, 1.0));
  EXPECT_EQ(first.imodel, 2) << "the slot keeps its own model";

  put_bm3();
  estimate();
  EXPECT_EQ(edat.eos(1).params, first.params) << "the same seeds give the same estimate";
}

TEST_F(VolumeEstimate, ATickedVolumeIsHeld) {
  load(bm3_points());
  put_bm3();
  type_cell(F.compression_grid, 1, "100.3");
  tick_cell(F.compression_grid, 1);
  estimate();
  EXPECT_EQ(edat.eos(1).params(1), 100.3f);
  EXPECT_NE(edat.eos(1).params(2), 150.0f);
  expect_nothing_to_refine();
}

TEST_F(VolumeEstimate, AGroupAtZeroPressureHoldsItsReferenceVolume) {
  std::vector<point> pts = bm3_points();
  std::vector<point> two = pts;
  for (point& p : two) p.group = 2;
  pts.insert(pts.end(), two.begin(), two.end());
  load(pts);  // groups "1", "2", "All"; the smallest pressure -0.05
  put_bm3();
  choose(F.group, 2);
  kalvor7::v0g(1, 2) = 99.7f;
  estimate();
  EXPECT_EQ(edat.eos(1).params(1), 99.7f);

  // A reference volume that is not there is no reference: V0 is estimated.
  kalvor7::v0g(1, 2) = 0.0f;
  put_bm3();
  estimate();
  EXPECT_GT(edat.eos(1).params(1), 90.0f);
  EXPECT_LT(edat.eos(1).params(1), 110.0f);
}

TEST_F(VolumeEstimate, ASecondOrderSlotGetsItsImpliedKpBack) {
  load(bm3_points());
  put_bm3(2);
  estimate();
  EXPECT_EQ(edat.eos(1).iorder, 2);
  EXPECT_EQ(edat.eos(1).params(3), 4.0f);
  EXPECT_NE(edat.eos(1).params(2), 150.0f);
}

TEST_F(VolumeEstimate, AThermalOnlySlotMovesVolumeAndThermalTermsOnly) {
  load_ptv();
  EOS_TYPE e = make_eos(0, 0, 1, 0, 100.0f);
  put_slot(1, e);
  EOS_TYPE before = edat.eos(1);
  kit::WDialogSelect(PAGE1);
  kalvor7::rd_eosv_values(1, before);
  estimate();
  const EOS_TYPE& s = edat.eos(1);
  for (int i = 1; i <= pelk_eos::n_eos_params; ++i)
    if (i != 1 && i != 10 && i != 11) {
      EXPECT_EQ(s.params(i), before.params(i)) << i;
    }
  EXPECT_NE(s.params(1), before.params(1));
  EXPECT_TRUE(s.params(10) != before.params(10) || s.params(11) != before.params(11));
  EXPECT_GE(s.params(10), 0.0f);
  EXPECT_LE(s.params(10), 5.0e-5f);
  expect_nothing_to_refine();
}

// EoS1 fits group 1 and EoS2 group 2, two crystals of different truths
// (V0 100, K0 160, K' 4 and V0 120, K0 80, K' 5, at 1-10 GPa): the estimate
// of each page's slot anneals against its own group's points and lands near
// that group's values, far from the other's.
TEST_F(VolumeEstimate, EachSlotEstimatesFromTheGroupOfItsPage) {
  struct truth {
    double v0, k0, kp;
  };
  const truth truths[] = {{100.0, 160.0, 4.0}, {120.0, 80.0, 5.0}};
  std::vector<point> pts;
  for (int g = 1; g <= 2; ++g)
    for (int i = 1; i <= 10; ++i) {
      const truth& t = truths[g - 1];
      pts.push_back({static_cast<float>(i), 298.0f, static_cast<float>(bm3_volume(i, t.v0, t.k0, t.kp)), 0.1f, g});
    }
  load(pts);  // groups "1", "2", "All"
  const int pages[] = {PAGE1, ids::PAGE_EOS_V2};
  for (int n = 1; n <= 2; ++n) {
    EOS_TYPE e = make_eos(2, 3);
    e.params(1) = 110.0f;
    e.params(2) = 120.0f;
    e.params(3) = 4.5f;
    put_slot(n, e);
    show_page(pages[n - 1]);
    choose(F.group, n, pages[n - 1]);
    ASSERT_EQ(kalvor7::eos_grp(n), n);
    tick(F.estimate, pages[n - 1]);
    EXPECT_TRUE(user.boxes().empty()) << user.boxes().front().request.text;
  }
  // The estimate is a third-order Murnaghan's: its volumes at the points of
  // each group, root mean square off the group's volumes.
  const auto misfit = [&](const EOS_TYPE& e, int g) {
    double s = 0.0;
    for (const point& p : pts)
      if (p.group == g) {
        const double d = p.v - murnaghan_volume(p.p, e.params(1), e.params(2), e.params(3));
        s += d * d;
      }
    return std::sqrt(s / 10.0);
  };
  for (int n = 1; n <= 2; ++n) {
    SCOPED_TRACE(n);
    const EOS_TYPE& got = edat.eos(n);
    EXPECT_NEAR(got.params(1), truths[n - 1].v0, 0.005 * truths[n - 1].v0);
    EXPECT_LT(misfit(got, n), 0.3) << "near its own group's volumes";
    EXPECT_GT(misfit(got, 3 - n), 10.0) << "far from the other group's";
  }
}

TEST_F(VolumeEstimate, TwoRunsWithAThermalModelAgree) {
  load_ptv();
  EOS_TYPE e = make_eos(2, 3, 1, 0, 100.0f);
  put_slot(1, e);
  estimate();
  const EOS_TYPE first = edat.eos(1);
  EXPECT_LE(first.params(2), 1000.0f);
  EXPECT_LE(first.params(10), 5.0e-5f);
  EXPECT_LE(first.params(11), 5.0e-5f);
  put_slot(1, e);
  estimate();
  EXPECT_EQ(edat.eos(1).params, first.params);
}

struct refusal_case {
  const char* name;
  int itherm, icross;
  int row;  // thermal-grid row typed
  const char* value;
};

// Bounds the annealer refuses: nothing is estimated, the user is told, and
// what was ticked for refinement stays ticked.
TEST_F(VolumeEstimate, ARefusedStartChangesNothing) {
  const refusal_case cases[] = {
      {"Kroll Einstein temperature 20", 4, 0, 2, "20"},
      {"Hellfrich-Conn delta above K' + 1", 1, 2, 4, "9"},
  };
  load_ptv();
  for (const refusal_case& c : cases) {
    SCOPED_TRACE(c.name);
    EOS_TYPE e = make_eos(2, 3, c.itherm, c.icross);
    e.params(1) = 100.0f;
    e.params(2) = 160.0f;
    e.params(3) = 4.0f;
    e.iref(2) = 1;
    put_slot(1, e);
    type_cell(F.thermal_grid, c.row, c.value);
    tick_cell(F.thermal_grid, 1);
    EOS_TYPE read = edat.eos(1);
    kit::WDialogSelect(PAGE1);
    kalvor7::rd_eosv_values(1, read);
    const std::size_t shown = user.boxes().size();
    estimate();
    ASSERT_EQ(user.boxes().size(), shown + 1);
    EXPECT_EQ(user.boxes().back().request.text, std::string(kalvor7::sa_status_text(kalvor7::SA_OUT_OF_BOUNDS)));
    EXPECT_EQ(edat.eos(1), read);
    EXPECT_EQ(edat.eos(1).iref(2), 1);
    EXPECT_EQ(cell(F.compression_grid, 2, 2).tick, 1);
    EXPECT_EQ(cell(F.thermal_grid, 2, 1).tick, 1);
    EXPECT_EQ(page_field(F.estimate).tick, 0);
    EXPECT_EQ(kalvor7::mode_eos_v(1), 0);
  }
}

}  // namespace
