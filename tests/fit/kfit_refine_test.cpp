// The refinement's stopping rules. The set-up and first-cycle stops run on the
// engine against a small table; the rules that depend on how wChi2 moves
// from cycle to cycle run on a scripted evaluation whose residuals give each
// cycle the wChi2 the case asks for.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "eos_datafile.h"
#include "eos_kfit.h"
#include "kfit_fixtures.h"
#include "fit_tab/log_window.h"
#include "pelk_eos.h"
#include "thread_count_scope.h"
#include "state/vumo_parameters.h"

namespace {

using kalvor7::kfit_outcome;
using pelk_eos::EOS_TYPE;

class KfitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kalvor7::connect_fit_report();
    pelk_eos::init_err_eos();
    kalvor7::iwlog = -1;
    kalvor7::nlogline = 0;
  }
  void TearDown() override {
    pelk_eos::init_err_eos();
    kalvor7::nlogline = 0;
  }
};

// ---- A scripted evaluation -----------------------------------------------------

// Every row observes P = 0. In cycle c every row's pressure is r_c, the
// derivative with respect to the one refined parameter is 1, so with unit
// weights wChi2 = n r_c^2 / (n - 1) and the parameter moves by -r_c.
class scripted_rows final : public kalvor7::kfit_evaluator {
 public:
  scripted_rows(const std::vector<double>& wchi2, int rows) : rows_(rows) {
    for (double w : wchi2) residual_.push_back(static_cast<float>(std::sqrt(w * (rows - 1) / rows)));
  }
  float pressure(float x, float, const EOS_TYPE&, int, float) override {
    if (huge_when_stepped && x != 40.0f) return 3.0e38f;
    const std::size_t c = std::min(static_cast<std::size_t>(derivative_calls_ / rows_), residual_.size() - 1);
    const int row = derivative_calls_ % rows_ + 1;
    if (c + 1 == fail_cycle && row == fail_row) {
      if (fail_text.empty()) return std::numeric_limits<float>::quiet_NaN();
      pelk_eos::set_err_eos(fail_text);
    }
    return residual_[c];
  }
  void derivatives(pelk_eos::eos_real_vector& td, float, float, EOS_TYPE& eos, int) override {
    pelk_eos::init_err_eos();  // as the engine's derivatives do
    td.fill(0.0f);
    for (int j = 1; j <= pelk_eos::n_eos_params; ++j)
      if (eos.iref(j) == 1) td(j) = 1.0f;
    ++derivative_calls_;
  }
  int cycles() const { return (derivative_calls_ + rows_ - 1) / rows_; }
  float residual(int cycle) const { return residual_[static_cast<std::size_t>(cycle - 1)]; }

  // Makes the pressure of one row in one cycle fail: with a text, through
  // err_eos; without one, as a NaN.
  std::size_t fail_cycle = 0;
  int fail_row = 0;
  std::string fail_text;
  // Pressures one sigma(x) away from a row (x is 40 in every row) too large
  // for their squares to be floats.
  bool huge_when_stepped = false;

 private:
  int rows_;
  int derivative_calls_ = 0;
  std::vector<float> residual_;
};

// A BM3 record with V0 160 GPa, one slot refined, starting at `value`, and
// sigma(P) weighting on or off.
EOS_TYPE scripted_eos(float value, int iwt1 = 0, int slot = 1) {
  EOS_TYPE e = kalvor7_test::fit_record(2, 0, 0);
  e.params(1) = 100.0f;
  e.params(2) = 160.0f;
  e.params(slot) = value;
  pelk_eos::set_eos_implied_values(e);
  e.iref(slot) = 1;
  e.iwt(1) = iwt1;
  return e;
}

kalvor7::kfit_table flat_table(int n) {
  kalvor7::kfit_table t(n, kalvor7::KFIT_COLUMNS);
  for (int i = 1; i <= n; ++i) {
    t(i, kalvor7::KFIT_T) = 298.0f;
    t(i, kalvor7::KFIT_X) = 40.0f;
    t(i, kalvor7::KFIT_SIGP) = 1.0f;
    t(i, kalvor7::KFIT_SIGX) = 0.01f;
  }
  return t;
}

struct scripted_result {
  kfit_outcome outcome;
  std::string text;
  int cycles;
  EOS_TYPE eos;
};

scripted_result run_scripted(scripted_rows& model, EOS_TYPE e, int rows = 2, bool continue_on_error = false,
                             int report = 0) {
  const kalvor7::kfit_table t = flat_table(rows);
  std::vector<int> kind(static_cast<std::size_t>(rows), 0);
  std::vector<float> w(static_cast<std::size_t>(rows), -1.0f);
  const kfit_outcome o =
      kalvor7::least_squares_kfit(model, t, kind, w, rows, e, report, 0.0f, 0.0f, continue_on_error);
  EXPECT_TRUE(pelk_eos::err_eos);
  return {o, pelk_eos::err_eos_mess, model.cycles(), e};
}

// wChi2 falling by `factor` a cycle from `first`, over `n` cycles.
std::vector<double> geometric(double first, double factor, int n) {
  std::vector<double> v;
  for (int i = 0; i < n; ++i) v.push_back(first * std::pow(factor, i));
  return v;
}

// A refinement of one slot from `start` over scripted wChi2, and how it ends.
struct scripted_case {
  const char* name;
  std::vector<double> wchi2;
  int slot;
  float start;
  kfit_outcome outcome;
  std::string text;
  int cycles;
};

// Runs the case and checks its outcome and the record that comes back: that
// of cycle `kept`, or the repaired one.
void expect_scripted(const scripted_case& r, int kept) {
  SCOPED_TRACE(r.name);
  scripted_rows model(r.wchi2, 2);
  const scripted_result res = run_scripted(model, scripted_eos(r.start, 0, r.slot));
  const int j = r.slot;
  EXPECT_EQ(res.outcome, r.outcome);
  EXPECT_EQ(res.text, r.text);
  EXPECT_EQ(res.cycles, r.cycles);
  EXPECT_TRUE(std::isfinite(res.eos.esd(j)));
  EXPECT_TRUE(std::isfinite(res.eos.vcv(j, j)));
  if (r.outcome == kfit_outcome::repaired) {
    EXPECT_EQ(res.eos.params(1), 1.0f);  // the repaired value comes back
    return;
  }
  double value = r.start;
  for (int c = 1; c <= kept; ++c) value -= model.residual(c);
  EXPECT_FLOAT_EQ(res.eos.params(j), static_cast<float>(value));
  EXPECT_FLOAT_EQ(res.eos.wchi2, static_cast<float>(r.wchi2[static_cast<std::size_t>(kept - 1)]));
  // Unit weights, no weighting switched on: the esd is scaled by wChi2
  // whatever its size, sqrt(wChi2 / n) with n = 2.
  EXPECT_FLOAT_EQ(res.eos.esd(j), static_cast<float>(std::sqrt(res.eos.wchi2 / 2.0)));
  EXPECT_FLOAT_EQ(res.eos.lastshift(j), -model.residual(kept));
}

TEST_F(KfitTest, CycleRulesOverScriptedWchi2) {
  const std::string no_decrease = "Least Squares converged, indicated by no decrease in wChi2";
  std::vector<double> creep = {3.0, 2.0};
  for (int i = 1; i <= 10; ++i) creep.push_back(2.0 * std::pow(0.9995, i));
  const scripted_case rows[] = {
      {"2.0 to 2.05 in cycle 3 diverges", {3.0, 2.0, 2.05}, 1, 100.0f, kfit_outcome::diverged,
       "Least Squares exit because diverging:  wChi2 increased to   2.05", 3},
      {"a large wChi2 is written as an integer", {13000.0, 12000.0, 12345.6}, 1, 1000.0f, kfit_outcome::diverged,
       "Least Squares exit because diverging:  wChi2 increased to  12346", 3},
      {"a rise in cycle 2 with shifts still large goes on", {2.0, 3.0, 3.0, 3.0, 3.0, 3.0, 3.0, 3.0}, 1, 100.0f,
       kfit_outcome::converged_no_decrease, no_decrease, 7},
      {"a wChi2 too wide for I6 is six asterisks", {3.0, 2.0, 1234567.0}, 1, 100.0f, kfit_outcome::diverged,
       "Least Squares exit because diverging:  wChi2 increased to ******", 3},
      {"and one beyond an int's range too", {3.0, 2.0, 9.2e21}, 1, 100.0f, kfit_outcome::diverged,
       "Least Squares exit because diverging:  wChi2 increased to ******", 3},
      {"a rise of under 1% is no decrease", {3.0, 2.0, 2.019, 2.019, 2.019, 2.019, 2.019, 2.019}, 1, 100.0f,
       kfit_outcome::converged_no_decrease, no_decrease, 7},
      {"a rise below wChi2 1 is no decrease", {3.0, 0.5, 0.6, 0.6, 0.6, 0.6, 0.6, 0.6}, 1, 100.0f,
       kfit_outcome::converged_no_decrease, no_decrease, 7},
      {"creeping down 0.05% a cycle ends in cycle 7", creep, 1, 100.0f, kfit_outcome::converged_no_decrease,
       no_decrease, 7},
      {"the no-decrease count is never reset",
       {3.0, 2.0, 1.999, 1.5, 1.4995, 1.0, 0.9996, 0.5, 0.49985, 0.25, 0.24995, 0.1, 0.05}, 1, 100.0f,
       kfit_outcome::converged_no_decrease, no_decrease, 11},
      {"thirty cycles falling 1% each", geometric(100.0, 0.99, 31), 1, 1000.0f, kfit_outcome::cycle_limit,
       "No convergence in Least-squares after maximum of cycles allowed", 30},
      {"esd below 0.1% of the value: converged in cycle 1", {2.0, 2.0}, 1, 1.0e6f, kfit_outcome::converged_shift_esd,
       "Least Squares converged, indicated by small shift/esd", 1},
      {"an exact fit of a zero dK/dT converges", {0.0, 0.0}, 8, 0.0f, kfit_outcome::converged_shift_esd,
       "Least Squares converged, indicated by small shift/esd", 1},
      {"a repaired V0 ends the refinement", {2.0 * 200.0 * 200.0}, 1, 100.0f, kfit_outcome::repaired,
       " V0 was < 0. Not allowed! Reset to 1.00", 1},
  };
  // What comes back is the last completed cycle: after a divergence found
  // in a cycle's own wChi2, the one before the stop.
  for (const scripted_case& r : rows) expect_scripted(r, r.outcome == kfit_outcome::diverged ? r.cycles - 1 : r.cycles);
}

// A small shift/esd ends the refinement as converged only where the shifts
// leave wChi2 about as it was. The value starts at 1e9, so that its esd is
// below 0.1 % of it and every shift/esd is 0 whatever wChi2; the scripted
// wChi2 of the next cycle is the one the shifted value gives. A change of
// wChi2 below 1, or below 10 sqrt(wChi2), is the float rounding of a
// converged fit, even a rise of more than 1 %; beyond that a fall goes on,
// and a rise beyond the divergence rule diverges, handing back the record
// of the cycle whose shifts raised wChi2.
TEST_F(KfitTest, ASmallShiftIsAConvergenceOnlyWhereWchiSettles) {
  const std::string converged = "Least Squares converged, indicated by small shift/esd";
  const scripted_case rows[] = {
      {"jitter of 3 % of a wChi2 near 10", {10.0, 10.3}, 1, 1.0e9f, kfit_outcome::converged_shift_esd, converged, 1},
      {"and of 3 % of a wChi2 of 1000", {1000.0, 1030.0}, 1, 1.0e9f, kfit_outcome::converged_shift_esd, converged,
       1},
      {"a fall by two orders of magnitude goes on", {1.0e9, 1.0e7, 1.0e7}, 1, 1.0e9f,
       kfit_outcome::converged_shift_esd, converged, 2},
      {"and a fall of 3 % of a huge wChi2", {4.25e9, 4.12e9, 4.12e9}, 1, 1.0e9f, kfit_outcome::converged_shift_esd,
       converged, 2},
      {"a rise of 0.5 %, within the divergence rule, goes on", {1.0e10, 1.005e10, 1.005e10}, 1, 1.0e9f,
       kfit_outcome::converged_shift_esd, converged, 2},
      {"a rise by orders of magnitude in cycle 1 diverges", {1.38e8, 2.6e21}, 1, 1.0e9f, kfit_outcome::diverged,
       "Least Squares exit because diverging:  wChi2 increased to ******", 1},
      {"and in a later cycle, after a fall", {1.0e9, 2000.0, 12345.6}, 1, 1.0e9f, kfit_outcome::diverged,
       "Least Squares exit because diverging:  wChi2 increased to  12346", 2},
  };
  // The record of the last cycle comes back, on divergence as well.
  for (const scripted_case& r : rows) expect_scripted(r, r.cycles);
}

TEST_F(KfitTest, WchiIsDividedByTheDegreesOfFreedom) {
  for (int rows : {2, 3, 5}) {
    SCOPED_TRACE(rows);
    // Unit residuals: wChi2 = n / (n - 1), with one parameter refined.
    scripted_rows model({rows / (rows - 1.0)}, rows);
    const scripted_result res = run_scripted(model, scripted_eos(1.0e6f), rows);
    EXPECT_EQ(res.outcome, kfit_outcome::converged_shift_esd);
    EXPECT_FLOAT_EQ(res.eos.wchi2, static_cast<float>(rows) / static_cast<float>(rows - 1));
  }
}

TEST_F(KfitTest, UnweightedEsdsAreScaledEvenWhenTheReportSaysNot) {
  scripted_rows model({0.5}, 2);
  const scripted_result res = run_scripted(model, scripted_eos(1.0e6f), 2, false, 1);
  ASSERT_EQ(res.outcome, kfit_outcome::converged_shift_esd);
  EXPECT_FLOAT_EQ(res.eos.esd(1), 0.5f);  // sqrt(0.5 (inverse 1/2))
  bool said = false;
  for (int i = 1; i <= kalvor7::nlogline; ++i)
    said = said || kalvor7::wloglines(i) == " W-CHI^2 =   0.50 (ESD'S NOT RESCALED)";
  EXPECT_TRUE(said);

  // With sigma(P) switched on and wChi2 below 1 the esds are left alone.
  scripted_rows weighted({0.5}, 2);
  const scripted_result w = run_scripted(weighted, scripted_eos(1.0e6f, 1));
  EXPECT_FLOAT_EQ(w.eos.esd(1), static_cast<float>(std::sqrt(0.5)));
}

TEST_F(KfitTest, EvaluationFailuresStopUnlessAskedToGoOn) {
  const std::vector<double> wchi2 = geometric(100.0, 0.5, 31);
  {
    SCOPED_TRACE("err_eos raised in cycle 2");
    scripted_rows model(wchi2, 2);
    model.fail_cycle = 2;
    model.fail_row = 2;
    model.fail_text = "scripted failure";
    const scripted_result res = run_scripted(model, scripted_eos(100.0f));
    EXPECT_EQ(res.outcome, kfit_outcome::evaluation_error);
    EXPECT_EQ(res.text, "scripted failure");
    EXPECT_FLOAT_EQ(res.eos.params(1), 100.0f - model.residual(1));  // cycle 1 came back
  }
  {
    SCOPED_TRACE("err_eos raised, continue_on_error");
    scripted_rows model(wchi2, 2);
    model.fail_cycle = 2;
    model.fail_row = 2;
    model.fail_text = "scripted failure";
    const scripted_result res = run_scripted(model, scripted_eos(100.0f), 2, true);
    EXPECT_NE(res.outcome, kfit_outcome::evaluation_error);
    EXPECT_GT(res.cycles, 2);
  }
  for (bool go_on : {false, true}) {
    SCOPED_TRACE(go_on ? "a NaN pressure, continue_on_error" : "a NaN pressure");
    scripted_rows model(wchi2, 2);
    model.fail_cycle = 3;
    model.fail_row = 2;
    const scripted_result res = run_scripted(model, scripted_eos(100.0f), 2, go_on);
    EXPECT_EQ(res.outcome, kfit_outcome::evaluation_error);
    EXPECT_EQ(res.text, "Calculated pressure or derivative is not a finite number for data point 2");
    EXPECT_EQ(res.cycles, 3);
    EXPECT_TRUE(std::isfinite(res.eos.esd(1)));
    EXPECT_FLOAT_EQ(res.eos.wchi2, 50.0f);  // cycle 2's
  }
}

TEST_F(KfitTest, AnEffectiveVarianceBeyondTheFloatsIsNoZeroWeight) {
  scripted_rows model(geometric(100.0, 0.5, 31), 2);
  model.huge_when_stepped = true;
  EOS_TYPE e = scripted_eos(100.0f);
  e.iwt(3) = 1;
  const scripted_result res = run_scripted(model, e);
  EXPECT_EQ(res.outcome, kfit_outcome::evaluation_error);
  EXPECT_EQ(res.text, "Calculated pressure or derivative is not a finite number for data point 1");
}

// ---- Stops on the engine ---------------------------------------------------------

// A third-order Birch-Murnaghan EoS with Berman expansion and dK/dT, and a
// table of its own pressures at ten volumes at Tref, sigmas 0.01 / 1 / 0.01.
EOS_TYPE bm3_eos() {
  EOS_TYPE e = kalvor7_test::fit_record(2, 1, 1);
  e.params(1) = 40.0f;
  e.params(2) = 160.0f;
  e.params(3) = 4.8f;
  e.params(8) = -0.02f;
  e.params(10) = 3.0e-5f;
  pelk_eos::set_eos_implied_values(e);
  return e;
}

kalvor7::kfit_table own_table(const EOS_TYPE& e, int n, float t) {
  kalvor7::kfit_table tab(n, kalvor7::KFIT_COLUMNS);
  for (int i = 1; i <= n; ++i) {
    const float v = 40.0f - 0.5f * static_cast<float>(i);
    tab(i, kalvor7::KFIT_P) = pelk_eos::get_pressure(v, t, e);
    tab(i, kalvor7::KFIT_T) = t;
    tab(i, kalvor7::KFIT_X) = v;
    tab(i, kalvor7::KFIT_SIGP) = 0.01f;
    tab(i, kalvor7::KFIT_SIGT) = 1.0f;
    tab(i, kalvor7::KFIT_SIGX) = 0.01f;
  }
  return tab;
}

TEST_F(KfitTest, StopsAndWhatTheCallersRecordHolds) {
  struct row {
    const char* name;
    std::vector<int> refined;
    std::array<int, 3> iwt;
    int n_rows;
    int table_rows;
    void (*edit)(kalvor7::kfit_table&, EOS_TYPE&);
    kfit_outcome outcome;
    const char* text;
  };
  const auto none = [](kalvor7::kfit_table&, EOS_TYPE&) {};
  const row rows[] = {
      {"no rows", {1, 2}, {1, 0, 0}, 0, 10, none, kfit_outcome::refused,
       "No Data points are present in the LSQ routine. Please check it!"},
      {"nothing refined", {}, {1, 0, 0}, 10, 10, none, kfit_outcome::refused,
       "No parameters found to refine by LSQ procedure!"},
      {"implied and fixed slots ticked, cleared by set_eos_use", {4, 18, 19}, {1, 0, 0}, 10, 10,
       [](kalvor7::kfit_table&, EOS_TYPE& e) { pelk_eos::set_eos_use(e); }, kfit_outcome::refused,
       "No parameters found to refine by LSQ procedure!"},
      {"one parameter, one row", {1}, {1, 0, 0}, 1, 10, none, kfit_outcome::refused,
       "The number of data points is less than the number of your selected parameters to refine!!"},
      {"three parameters, three rows", {1, 2, 3}, {1, 0, 0}, 3, 10, none, kfit_outcome::refused,
       "The number of data points is less than the number of your selected parameters to refine!!"},
      {"a table shorter than n_rows", {1, 2}, {1, 0, 0}, 12, 10, none, kfit_outcome::refused,
       "The data table of the LSQ routine holds fewer rows than data points!"},
      {"sigma(P) 0 in row 7", {1, 2}, {1, 0, 0}, 10, 10,
       [](kalvor7::kfit_table& t, EOS_TYPE&) { t(7, kalvor7::KFIT_SIGP) = 0.0f; }, kfit_outcome::sigma,
       "Input sigma(P) for data point 7 is too small or zero!"},
      {"sigma(P) negative in row 4", {1, 2}, {1, 0, 0}, 10, 10,
       [](kalvor7::kfit_table& t, EOS_TYPE&) { t(4, kalvor7::KFIT_SIGP) = -0.01f; }, kfit_outcome::sigma,
       "Input sigma(P) for data point 4 is too small or zero!"},
      {"sigma(V) 0 with sigma(P) off", {1, 2}, {0, 0, 1}, 10, 10,
       [](kalvor7::kfit_table& t, EOS_TYPE&) { t(3, kalvor7::KFIT_SIGX) = 0.0f; }, kfit_outcome::sigma,
       "Recalculated sigma for data point 3 is too small or zero!"},
      {"dK/dT refined on rows all at Tref", {1, 8}, {1, 0, 0}, 10, 10, none, kfit_outcome::singular,
       "Problem in Least-squares, check your parameter values or refine fewer parameters"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    EOS_TYPE e = bm3_eos();
    kalvor7::kfit_table tab = own_table(e, r.table_rows, 298.0f);
    e.iref.fill(0);
    for (int j : r.refined) e.iref(j) = 1;
    for (int k = 0; k < 3; ++k) e.iwt(k + 1) = r.iwt[static_cast<std::size_t>(k)];
    e.params(1) = 40.2f;  // off the table's values, so a fit would move it
    r.edit(tab, e);
    const EOS_TYPE before = e;
    std::vector<int> kind(12, 0);
    std::vector<float> w(12, 5.0f);
    pelk_eos::set_err_eos("left over");
    const kfit_outcome o = kalvor7::least_squares_kfit(tab, kind, w, r.n_rows, e, 1, 0.0f, 0.0f, false);
    EXPECT_EQ(o, r.outcome);
    EXPECT_TRUE(pelk_eos::err_eos);
    EXPECT_EQ(pelk_eos::err_eos_mess, r.text);
    EXPECT_TRUE(e == before);
    EXPECT_EQ(kalvor7::nlogline, 0);  // no cycle was completed
  }
}

TEST_F(KfitTest, MessagesNameTheDatumTheUserKnows) {
  EOS_TYPE e = bm3_eos();
  kalvor7::kfit_table tab = own_table(e, 10, 298.0f);
  tab(9, kalvor7::KFIT_SIGP) = 0.0f;
  e.iref(1) = e.iref(2) = 1;
  e.iwt(1) = 1;
  std::vector<int> kind(10, 0), datum(10);
  for (int i = 0; i < 10; ++i) datum[static_cast<std::size_t>(i)] = 1230 + i;
  std::vector<float> w(10);
  EXPECT_EQ(kalvor7::least_squares_kfit(tab, kind, w, 10, e, 0, 0.0f, 0.0f, false, datum), kfit_outcome::sigma);
  EXPECT_EQ(pelk_eos::err_eos_mess, "Input sigma(P) for data point 1238 is too small or zero!");
}

TEST_F(KfitTest, AThermalOnlyEosIsFittedThroughAMurnaghanCompression) {
  // V(T) at P = 0 of a Berman expansion (alpha0 3e-5, alpha1 1e-8), no
  // compression model and no K0.
  EOS_TYPE e = kalvor7_test::fit_record(0, 1, 0);
  e.params(1) = 40.1f;
  e.params(2) = 0.0f;
  e.params(10) = 2.0e-5f;
  e.params(11) = 0.0f;
  for (int j : {1, 10, 11}) e.iref(j) = 1;
  e.iwt(1) = 1;
  const EOS_TYPE before = e;
  const int n = 20;
  kalvor7::kfit_table tab(n, kalvor7::KFIT_COLUMNS);
  for (int i = 1; i <= n; ++i) {
    const double t = 300.0 + 60.0 * i, dt = t - 298.0;
    tab(i, kalvor7::KFIT_T) = static_cast<float>(t);
    tab(i, kalvor7::KFIT_X) = static_cast<float>(40.0 * (1.0 + 3.0e-5 * dt + 0.5e-8 * dt * dt));
    tab(i, kalvor7::KFIT_SIGP) = 0.01f;
  }
  std::vector<int> kind(n, 0);
  std::vector<float> w(n);
  const kfit_outcome o = kalvor7::least_squares_kfit(tab, kind, w, n, e, 0, 0.0f, 0.0f, false);
  EXPECT_TRUE(o == kfit_outcome::converged_shift_esd || o == kfit_outcome::converged_no_decrease)
      << pelk_eos::err_eos_mess;
  EXPECT_EQ(e.imodel, 0);
  EXPECT_EQ(e.params(2), 20.0f);
  EXPECT_TRUE(e.iuse == before.iuse);
  EXPECT_NEAR(e.params(1), 40.0, 1e-4);
  EXPECT_NEAR(e.params(10), 3.0e-5, 1e-8);
  EXPECT_NEAR(e.params(11), 1.0e-8, 1e-10);
}

// The Quick start's file from starts far off, every parameter of BM3,
// Berman and dK/dT refined with sigma(P): the first shift raises wChi2
// from 69227 to about 1.5e10, and the second cycle's esds, scaled by that,
// make every shift/esd small. The refinement ends as diverging, not as
// converged, and hands back what the first cycle left: the values and the
// wChi2 its report gave.
TEST_F(KfitTest, ASecondCycleThatRaisesWchiBeyondTheRuleEndsAsDiverging) {
  pelk_eos::EOS_DATA_LIST_TYPE data;
  pelk_eos::read_eos_datafile(std::string(KALVOR7_TEST_DATA) + "/fitting/ptv_three_isotherms.dat", data);
  ASSERT_FALSE(pelk_eos::err_eos) << pelk_eos::err_eos_mess;
  const int n = data.n;
  kalvor7::kfit_table tab(n, kalvor7::KFIT_COLUMNS);
  for (int i = 1; i <= n; ++i) {
    const pelk_eos::EOS_DATA_TYPE& d = data.eosd(i);
    tab(i, kalvor7::KFIT_P) = d.p;
    tab(i, kalvor7::KFIT_T) = d.t;
    tab(i, kalvor7::KFIT_X) = d.v;
    tab(i, kalvor7::KFIT_SIGP) = d.sigp;
    tab(i, kalvor7::KFIT_SIGT) = d.sigt;
    tab(i, kalvor7::KFIT_SIGX) = d.sigv;
  }
  EOS_TYPE e = kalvor7_test::fit_record(2, 1, 1);
  e.params(1) = 99.0f;
  e.params(2) = 10.0f;
  e.params(3) = 4.0f;
  e.params(8) = -0.02f;
  e.params(10) = 3.0e-5f;
  e.params(11) = 1.0e-8f;
  pelk_eos::set_eos_implied_values(e);
  const std::array<int, 6> refined{1, 2, 3, 8, 10, 11};
  for (int j : refined) e.iref(j) = 1;
  e.iwt(1) = 1;
  std::vector<int> kind(static_cast<std::size_t>(n), 0);
  std::vector<float> w(static_cast<std::size_t>(n));
  const kfit_outcome o = kalvor7::least_squares_kfit(tab, kind, w, n, e, 1, 0.0f, 0.0f, false);
  EXPECT_EQ(o, kfit_outcome::diverged);
  EXPECT_EQ(pelk_eos::err_eos_mess, "Least Squares exit because diverging:  wChi2 increased to ******");

  // The report: cycle 1, then cycle 2 with its wChi2 beyond 10^6.
  std::vector<std::string> log;
  for (int i = 1; i <= kalvor7::nlogline; ++i) log.push_back(kalvor7::wloglines(i).str());
  const auto cycle2 = std::find(log.begin(), log.end(), " RESULTS FROM CYCLE  2");
  ASSERT_NE(cycle2, log.end());
  EXPECT_EQ(std::find(log.begin(), log.end(), " RESULTS FROM CYCLE  3"), log.end());
  EXPECT_NE(std::find(cycle2, log.end(), " W-CHI^2 > 10^6 (AND ESD'S RESCALED BY W-CHI^2)"), log.end());
  EXPECT_NE(std::find(log.begin(), cycle2, " W-CHI^2 =  69227 (AND ESD'S RESCALED BY W-CHI^2)"), cycle2);
  EXPECT_EQ(pelk::nint(e.wchi2), 69227);
  // Each refined value as cycle 1 reported it, times its print factor
  // (F10.5 in columns 17-26 of its line).
  for (int j : refined) {
    SCOPED_TRACE(e.parname(j));
    std::string start = " " + std::string(std::string_view(e.parname(j)).substr(0, 5));
    start.resize(6, ' ');
    start += "   1";
    const auto line = std::find_if(log.begin(), cycle2, [&](const std::string& l) { return l.rfind(start, 0) == 0; });
    ASSERT_NE(line, cycle2);
    EXPECT_NEAR(e.params(j) * e.factor(j), std::stod(line->substr(16, 10)), 1.0e-5);
  }
}

// ---- Rows over the worker pool ---------------------------------------------------

// A thread-safe evaluation of P = V0 - x whose flags are fixed by the row
// (x is the row's number): the derivatives of row warn_row raise a warning,
// the pressure of row fail_row fails (through err_eos, or as a NaN
// derivative after it).
class flagged_rows final : public kalvor7::kfit_evaluator {
 public:
  float pressure(float x, float, const EOS_TYPE& eos, int, float) override {
    if (x == fail_row && !nan_derivative) pelk_eos::set_err_eos("pressure fails at row " + std::to_string(fail_row));
    return eos.params(1) - x;
  }
  void derivatives(pelk_eos::eos_real_vector& td, float x, float, EOS_TYPE&, int) override {
    pelk_eos::init_err_eos();
    td.fill(0.0f);
    td(1) = x == fail_row && nan_derivative ? std::numeric_limits<float>::quiet_NaN() : 1.0f;
    if (x == warn_row) pelk_eos::set_warn_eos("derivatives doubted at row " + std::to_string(warn_row));
  }
  bool thread_safe() const override { return true; }
  int warn_row = 0, fail_row = 0;
  bool nan_derivative = false;
};

// A row that stops the fit, wherever the blocks of 2 or 8 threads cut the
// rows: the outcome, its text, the warning the caller's thread is left with
// and the weights are those of the rows taken one after the other. A stop
// before the row's derivatives keeps the warning the row before raised; a
// stop after them has none (the derivatives clear the pairs).
TEST_F(KfitTest, AStoppingRowOnAnyNumberOfThreads) {
  const int n = 16;
  kalvor7::kfit_table tab = flat_table(n);
  for (int i = 1; i <= n; ++i) {
    tab(i, kalvor7::KFIT_X) = static_cast<float>(i);
    tab(i, kalvor7::KFIT_P) = 10.0f - static_cast<float>(i);
  }
  const std::vector<int> kind(n, 0);
  for (const bool nan_derivative : {false, true}) {
    for (int fail_row = 2; fail_row <= n; ++fail_row) {
      for (const int threads : {1, 2, 8}) {
        SCOPED_TRACE("row " + std::to_string(fail_row) + (nan_derivative ? ", NaN derivative" : ", err_eos") +
                     ", " + std::to_string(threads) + " threads");
        const kalvor7_test::thread_count_scope scope(threads);
        flagged_rows model;
        model.warn_row = fail_row - 1;
        model.fail_row = fail_row;
        model.nan_derivative = nan_derivative;
        EOS_TYPE e = scripted_eos(9.0f, 1);
        std::vector<float> w(n, -1.0f);
        pelk_eos::init_err_eos();
        const kfit_outcome o = kalvor7::least_squares_kfit(model, tab, kind, w, n, e, 0, 0.0f, 0.0f, false);
        EXPECT_EQ(o, kfit_outcome::evaluation_error);
        EXPECT_EQ(pelk_eos::err_eos_mess,
                  nan_derivative ? "Calculated pressure or derivative is not a finite number for data point " +
                                       std::to_string(fail_row)
                                 : "pressure fails at row " + std::to_string(fail_row));
        EXPECT_EQ(pelk_eos::warn_eos, !nan_derivative);
        if (!nan_derivative) {
          EXPECT_EQ(pelk_eos::warn_eos_mess, "derivatives doubted at row " + std::to_string(fail_row - 1));
        }
        // sigma(P) 1: weight 1 up to the failing row, which had its weight
        // when its evaluation failed; none after it.
        for (int i = 1; i <= n; ++i) EXPECT_EQ(w[static_cast<std::size_t>(i - 1)], i <= fail_row ? 1.0f : 0.0f) << i;
        EXPECT_EQ(e.params(1), 9.0f);  // stopped in the first cycle
      }
    }
  }
}

}  // namespace
