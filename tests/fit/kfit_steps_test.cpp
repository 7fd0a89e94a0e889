// The refinement in its steps: a loop the caller owns gives the refinement
// least_squares_kfit gives, bit for bit, and a refinement record started
// again runs the same second time (nothing is left over from the first).
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "eos_kfit.h"
#include "kfit_steps.h"
#include "kfit_synthetic.h"
#include "pelk_eos.h"

namespace {

namespace syn = kalvor7_test::synthetic;
using kalvor7::kfit_outcome;
using kalvor7::kfit_step;

// What one run leaves behind, so that two ways of driving the refinement can be compared. Only
// by_steps fills cycles; at_once leaves it 0, and expect_same does not compare it.
struct run_end {
  pelk_eos::EOS_TYPE eos;
  std::vector<float> weights;
  kfit_outcome outcome;
  std::string text;
  int cycles = 0;
};

// The engine's evaluation, as least_squares_kfit's own.
class engine final : public kalvor7::kfit_evaluator {
 public:
  float pressure(float x, float t, const pelk_eos::EOS_TYPE& eos, int kind, float hint) override {
    return pelk_eos::get_pressure_x(x, t, eos, kind, hint);
  }
  void derivatives(pelk_eos::eos_real_vector& td, float x, float t, pelk_eos::EOS_TYPE& eos, int kind) override {
    pelk_eos::deriv_partial_p_numeric(td, x, t, eos, kind);
  }
  bool thread_safe() const override { return true; }
};

// The refinement record belongs to the caller, so a test can pass the same one in twice and see
// whether the first run affects the second.
run_end by_steps(kalvor7::kfit_refinement& r, int wp, int wt, int wv) {
  syn::data_set d = syn::make_data();
  run_end e{syn::start_eos(wp, wt, wv), {}, kfit_outcome::refused, "", 0};
  engine model;
  // The error flag and text are global. Clearing them here ties the text saved below to this run,
  // and clearing them again at the end keeps it out of the next one.
  pelk_eos::init_err_eos();
  EXPECT_TRUE(kalvor7::kfit_start(r, model, d.table, d.kind, d.weights, syn::n_points, e.eos, 0.0f, 0.0f, false));
  // The && matters: kfit_test runs only after a cycle that returned next, and the first other
  // answer from either call ends the loop. The body is empty because both calls work on r.
  while (kalvor7::kfit_cycle(r, 0) == kfit_step::next && kalvor7::kfit_test(r) == kfit_step::next) {
  }
  e.outcome = kalvor7::kfit_finish(r, e.eos);
  e.text = pelk_eos::err_eos_mess;
  e.weights = d.weights;
  e.cycles = r.cycle;
  pelk_eos::init_err_eos();
  return e;
}

// The data set is made anew because the fit overwrites its weights; the fixed default seed gives
// the same points as in by_steps.
run_end at_once(int wp, int wt, int wv) {
  syn::data_set d = syn::make_data();
  run_end e{syn::start_eos(wp, wt, wv), {}, kfit_outcome::refused, "", 0};
  engine model;
  pelk_eos::init_err_eos();
  e.outcome = kalvor7::least_squares_kfit(model, d.table, d.kind, d.weights, syn::n_points, e.eos, 0, 0.0f, 0.0f,
                                          false);
  e.text = pelk_eos::err_eos_mess;
  e.weights = d.weights;
  pelk_eos::init_err_eos();
  return e;
}

// The fitted record, field by field that the refinement writes, bit for bit.
void expect_same(const run_end& a, const run_end& b) {
  EXPECT_EQ(a.outcome, b.outcome);
  EXPECT_EQ(a.text, b.text);
  for (int j = 1; j <= pelk_eos::n_eos_params; ++j) {
    // Comparing bit patterns tells 0.0 from -0.0 and lets identical NaNs match, which == on floats
    // would not.
    EXPECT_EQ(std::bit_cast<unsigned>(a.eos.params(j)), std::bit_cast<unsigned>(b.eos.params(j))) << "slot " << j;
    EXPECT_EQ(std::bit_cast<unsigned>(a.eos.esd(j)), std::bit_cast<unsigned>(b.eos.esd(j))) << "slot " << j;
    EXPECT_EQ(std::bit_cast<unsigned>(a.eos.lastshift(j)), std::bit_cast<unsigned>(b.eos.lastshift(j)));
  }
  EXPECT_TRUE(a.eos.vcv == b.eos.vcv);
  EXPECT_EQ(std::bit_cast<unsigned>(a.eos.wchi2), std::bit_cast<unsigned>(b.eos.wchi2));
  EXPECT_EQ(std::bit_cast<unsigned>(a.eos.delpmax), std::bit_cast<unsigned>(b.eos.delpmax));
  EXPECT_EQ(a.weights, b.weights);
}

TEST(KfitSteps, TheCallersLoopIsTheRefinement) {
  struct weighting {
    const char* name;
    int wp, wt, wv;
  };
  for (const weighting& w : {weighting{"sigma(P) only", 1, 0, 0}, weighting{"effective variance", 1, 1, 1}}) {
    SCOPED_TRACE(w.name);
    // Declared inside the loop, so each weighting begins with a fresh record and reuse is tested
    // only within one weighting.
    kalvor7::kfit_refinement r;
    const run_end steps = by_steps(r, w.wp, w.wt, w.wv);
    EXPECT_EQ(steps.outcome, kfit_outcome::converged_shift_esd);
    // With a single cycle, nothing carried from one cycle to the next would be tested.
    EXPECT_GT(steps.cycles, 1);
    expect_same(steps, at_once(w.wp, w.wt, w.wv));
    // The same record started again: the same refinement.
    expect_same(by_steps(r, w.wp, w.wt, w.wv), steps);
  }
}

TEST(KfitSteps, ARefusedStartWritesNothingBack) {
  syn::data_set d = syn::make_data();
  pelk_eos::EOS_TYPE e = syn::start_eos(1, 0, 0);
  // start_eos flags six slots for refinement; clearing every flag leaves nothing to refine, which
  // makes kfit_start refuse.
  for (int j = 1; j <= pelk_eos::n_eos_params; ++j) e.iref(j) = 0;
  const pelk_eos::EOS_TYPE before = e;
  engine model;
  kalvor7::kfit_refinement r;
  EXPECT_FALSE(kalvor7::kfit_start(r, model, d.table, d.kind, d.weights, syn::n_points, e, 0.0f, 0.0f, false));
  EXPECT_EQ(r.outcome, kfit_outcome::refused);
  EXPECT_TRUE(pelk_eos::err_eos);
  EXPECT_EQ(pelk_eos::err_eos_mess, "No parameters found to refine by LSQ procedure!");
  // Finishing after a refused start must report the refusal again and leave the caller's record as
  // it was.
  EXPECT_EQ(kalvor7::kfit_finish(r, e), kfit_outcome::refused);
  EXPECT_TRUE(e == before);
  pelk_eos::init_err_eos();
}

}  // namespace
