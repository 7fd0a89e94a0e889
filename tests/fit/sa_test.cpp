// The annealer on costs written here: a quadratic bowl, a flat function, a
// counter that makes every trial worse than the one before, and a maximised
// dome. Every evaluated point is recorded, so the counts, the bounds, the
// first evaluation and the best value can be checked against what was
// actually evaluated.
#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "eos_anneal.h"

namespace {

using namespace kalvor7;

// Everything the costs saw, in order.
std::vector<sa_vector> evaluated;
std::vector<float> values;

void record(const sa_vector& x, float f) {
  evaluated.push_back(x);
  values.push_back(f);
}

// Bowl with its minimum 0 at (0.5, -1, 2, 0, ...).
constexpr float bowl_centre[SA_MAX_VARIABLES] = {0.5f, -1.0f, 2.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
void bowl(int n, const sa_vector& x, const pelk_eos::EOS_TYPE&, float& f) {
  f = 0.0f;
  for (int i = 1; i <= n; ++i) {
    const float d = x(i) - bowl_centre[i - 1];
    f += d * d;
  }
  record(x, f);
}

// Maximised: the dome 5 - bowl.
void dome(int n, const sa_vector& x, const pelk_eos::EOS_TYPE& e, float& f) {
  bowl(n, x, e, f);
  f = 5.0f - f;
  values.back() = f;
}

void flat(int, const sa_vector& x, const pelk_eos::EOS_TYPE&, float& f) {
  f = 3.0f;
  record(x, f);
}

// 1, 2, 3, ...: every trial is worse than anything before.
void counter(int, const sa_vector& x, const pelk_eos::EOS_TYPE&, float& f) {
  f = static_cast<float>(values.size() + 1);
  record(x, f);
}

struct conditions {
  float T_ini, T_red, Eps;
  int MaxEval, Cycles, ThermCyc;
};
constexpr conditions default_set{10.0f, 0.85f, 0.01f, 2000, 30, 50};
constexpr conditions thermal_set{10.0f, 0.85f, 0.05f, 1500, 30, 50};

struct sa_run {
  sa_vector X{}, LB{}, UB{}, C{}, VM{}, XOPT{};
  float temperature = 0.0f, fopt = 0.0f;
  int n_accepted = 0, n_evaluations = 0, n_out_of_bounds = 0, status = -1;
};

sa_vector filled(float x) {
  sa_vector v;
  v.fill(x);
  return v;
}

// A run as the estimations make it: C 2, VM 1, four final values, minimise
// unless asked, the Volume tab's seeds unless given.
sa_run run_sa(sa_cost_function& cost, int n, const conditions& c, const sa_vector& X, const sa_vector& LB,
              const sa_vector& UB, bool maximise = false, int seed1 = 1245, int seed2 = 3021) {
  evaluated.clear();
  values.clear();
  sa_run r;
  r.X = X;
  r.LB = LB;
  r.UB = UB;
  r.C = filled(2.0f);
  r.VM = filled(1.0f);
  r.temperature = c.T_ini;
  const pelk_eos::EOS_TYPE eos;
  sa(cost, n, r.X, eos, maximise, c.T_red, c.Eps, c.Cycles, c.ThermCyc, 4, c.MaxEval, r.LB, r.UB, r.C, seed1,
     seed2, r.temperature, r.VM, r.XOPT, r.fopt, r.n_accepted, r.n_evaluations, r.n_out_of_bounds, r.status);
  return r;
}

// Checks that hold for every run, from the record of what was evaluated.
void check_run(const sa_run& r, int n, const sa_vector& start, bool maximise = false) {
  ASSERT_EQ(static_cast<int>(evaluated.size()), r.n_evaluations);
  if (r.status >= SA_OUT_OF_BOUNDS) {
    EXPECT_EQ(r.n_evaluations, 0);
    EXPECT_EQ(r.XOPT, start);
    return;
  }
  EXPECT_EQ(evaluated.front(), start) << "the first evaluation is at the start point";
  for (const sa_vector& x : evaluated)
    for (int i = 1; i <= n; ++i) {
      ASSERT_GE(x(i), r.LB(i));
      ASSERT_LE(x(i), r.UB(i));
    }
  // The best of the considered points: all of them on a normal end, all but
  // the last at the evaluation limit.
  const std::size_t considered = values.size() - (r.status == SA_EVALUATION_LIMIT ? 1 : 0);
  float best = values.front();
  for (std::size_t i = 0; i < considered; ++i) best = maximise ? std::max(best, values[i]) : std::min(best, values[i]);
  EXPECT_EQ(r.fopt, best);
  bool xopt_evaluated = false;
  for (std::size_t i = 0; i < considered; ++i) xopt_evaluated = xopt_evaluated || (evaluated[i] == r.XOPT && values[i] == best);
  EXPECT_TRUE(xopt_evaluated) << "XOPT is a considered point with the value fopt";
  EXPECT_LE(r.n_accepted, r.n_evaluations - 1);
}

TEST(Annealer, CountsAndStatusByCase) {
  const float lo = -10.0f, hi = 10.0f;
  const sa_vector LB = filled(lo), UB = filled(hi);
  const sa_vector ones = filled(1.0f);
  sa_vector on_lower = ones, on_upper = ones, below = ones, above = ones;
  on_lower(2) = lo;
  on_upper(1) = hi;
  below(2) = std::nextafter(lo, -std::numeric_limits<float>::infinity());
  above(3) = std::nextafter(hi, std::numeric_limits<float>::infinity());
  conditions cold = default_set, freezing = default_set;
  cold.T_ini = 0.0f;
  freezing.T_ini = -1.0f;

  struct row {
    const char* name;
    int n;
    conditions cond;
    sa_vector start;
    int status;
    int evaluations;
    float temperature;
  };
  const row rows[] = {
      // One temperature costs 50 x 30 x n evaluations.
      {"n 3, default set: inside the first temperature", 3, default_set, ones, SA_EVALUATION_LIMIT, 2000, 10.0f},
      {"n 1, default set: into the second temperature", 1, default_set, ones, SA_EVALUATION_LIMIT, 2000, 8.5f},
      {"n 2, thermal set: inside the first temperature", 2, thermal_set, ones, SA_EVALUATION_LIMIT, 1500, 10.0f},
      {"n 8, default set", 8, default_set, ones, SA_EVALUATION_LIMIT, 2000, 10.0f},
      {"start on a lower bound", 3, default_set, on_lower, SA_EVALUATION_LIMIT, 2000, 10.0f},
      {"start on an upper bound", 3, default_set, on_upper, SA_EVALUATION_LIMIT, 2000, 10.0f},
      {"start one step below a lower bound", 3, default_set, below, SA_OUT_OF_BOUNDS, 0, 10.0f},
      {"start one step above an upper bound", 3, default_set, above, SA_OUT_OF_BOUNDS, 0, 10.0f},
      {"start temperature 0", 3, cold, ones, SA_TEMPERATURE_NOT_POSITIVE, 0, 0.0f},
      {"start temperature negative", 3, freezing, ones, SA_TEMPERATURE_NOT_POSITIVE, 0, -1.0f},
      {"temperature checked before the bounds", 3, cold, below, SA_TEMPERATURE_NOT_POSITIVE, 0, 0.0f},
      {"no variables", 0, default_set, ones, SA_OUT_OF_BOUNDS, 0, 10.0f},
      {"more variables than the vectors hold", 9, default_set, ones, SA_OUT_OF_BOUNDS, 0, 10.0f},
  };
  for (const row& c : rows) {
    SCOPED_TRACE(c.name);
    const sa_run r = run_sa(bowl, c.n, c.cond, c.start, LB, UB);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.n_evaluations, c.evaluations);
    EXPECT_FLOAT_EQ(r.temperature, c.temperature);
    check_run(r, c.n, c.start);
    if (c.status == SA_EVALUATION_LIMIT) {
      EXPECT_GT(r.n_accepted, 0);
    }
  }
}

TEST(Annealer, EndsNormallyNearTheMinimumAfterFourTemperatures) {
  conditions c = default_set;
  c.MaxEval = 1000000;
  const sa_vector start = filled(4.0f);
  const sa_run r = run_sa(bowl, 1, c, start, filled(-10.0f), filled(10.0f));
  ASSERT_EQ(r.status, SA_NORMAL_END);
  check_run(r, 1, start);
  EXPECT_EQ(r.X, r.XOPT);
  // k temperatures of 1500 trials after the start; the last temperature is
  // 10 x 0.85^(k-1), and k >= 4 since the end test compares four of them.
  const int temperatures = (r.n_evaluations - 1) / 1500;
  EXPECT_EQ(r.n_evaluations, 1 + 1500 * temperatures);
  EXPECT_GE(temperatures, 4);
  float t = 10.0f;
  for (int k = 1; k < temperatures; ++k) t *= 0.85f;
  EXPECT_EQ(r.temperature, t);
  EXPECT_GE(r.fopt, 0.0f);
  EXPECT_LE(r.fopt, c.Eps);
  EXPECT_NEAR(r.XOPT(1), bowl_centre[0], 0.1f);
}

TEST(Annealer, MaximisesWithTheCostsOwnSign) {
  conditions c = default_set;
  c.MaxEval = 1000000;
  const sa_vector start = filled(-3.0f);
  const sa_run r = run_sa(dome, 2, c, start, filled(-10.0f), filled(10.0f), true);
  ASSERT_EQ(r.status, SA_NORMAL_END);
  check_run(r, 2, start, true);
  EXPECT_LE(r.fopt, 5.0f);
  EXPECT_GE(r.fopt, 5.0f - c.Eps);
}

TEST(Annealer, AVariableWithEqualBoundsIsHeld) {
  sa_vector LB = filled(-10.0f), UB = filled(10.0f), start = filled(1.0f);
  LB(2) = UB(2) = start(2) = 3.5f;
  const sa_run r = run_sa(bowl, 3, default_set, start, LB, UB);
  ASSERT_EQ(r.status, SA_EVALUATION_LIMIT);
  check_run(r, 3, start);
  for (const sa_vector& x : evaluated) ASSERT_EQ(x(2), 3.5f);
  EXPECT_EQ(r.XOPT(2), 3.5f);
  EXPECT_EQ(r.VM(2), 0.0f) << "capped at UB - LB";
  EXPECT_GT(r.n_out_of_bounds, 0) << "the first trials leave the zero-width box and are drawn again";
}

TEST(Annealer, EveryMoveOnAFlatFunctionIsAccepted) {
  // Ties are accepted: each adjustment sees 100 % accepted and triples the
  // step (1 + C (1 - 0.6)/0.4), up to the width of the box.
  conditions c = default_set;
  c.MaxEval = 100000;
  c.Cycles = 5;
  c.ThermCyc = 2;
  const sa_vector start = filled(0.0f);
  const sa_run r = run_sa(flat, 2, c, start, filled(-1000.0f), filled(1000.0f));
  ASSERT_EQ(r.status, SA_NORMAL_END);
  check_run(r, 2, start);
  // Four temperatures of 2 x 5 x 2 trials, all accepted; 3^8 is capped at 2000.
  EXPECT_EQ(r.n_evaluations, 1 + 4 * 20);
  EXPECT_EQ(r.n_accepted, r.n_evaluations - 1);
  EXPECT_EQ(r.VM(1), 2000.0f);
  EXPECT_EQ(r.VM(2), 2000.0f);

  const sa_run limited = run_sa(flat, 3, default_set, start, filled(-1000.0f), filled(1000.0f));
  ASSERT_EQ(limited.status, SA_EVALUATION_LIMIT);
  EXPECT_EQ(limited.n_accepted, limited.n_evaluations - 2) << "all but the start and the unconsidered last";
}

TEST(Annealer, TrialsStepFromTheCurrentPointWithOneDrawEach) {
  // On the flat function every trial is taken as a tie, with no draw for an
  // acceptance test: trial k moves variable (k - 1) mod n + 1 of the point
  // before by (2r - 1) VM, r the next number of the generator seeded as sa
  // seeds it. VM is 1 until the first adjustment, after 30 cycles.
  conditions c = default_set;
  c.MaxEval = 62;
  const sa_vector start = filled(0.0f);
  const sa_run r = run_sa(flat, 2, c, start, filled(-1.0e6f), filled(1.0e6f));
  ASSERT_EQ(r.n_evaluations, 62);
  ASSERT_EQ(r.n_out_of_bounds, 0);
  ranmar_state s = ranmar_seeded(1245, 3021, ranmar_state{});
  sa_vector x = start;
  for (int k = 1; k <= 60; ++k) {
    const int h = (k - 1) % 2 + 1;
    x(h) = x(h) + (2.0f * ranmar_next(s) - 1.0f) * 1.0f;
    ASSERT_EQ(evaluated[static_cast<std::size_t>(k)], x) << "trial " << k;
  }
}

TEST(Annealer, WorseMovesAreAcceptedByTheTemperature) {
  // Every trial of the counter is worse than the current point. At a huge
  // temperature exp(-change/T) is 1 and every move is taken; at a tiny one it
  // is 0, none is, the best stays at the start and each adjustment divides
  // the step by 1 + C = 3.
  conditions c = default_set;
  c.Cycles = 10;
  c.ThermCyc = 2;
  c.MaxEval = 1 + 2 * 10 * 2 + 1;  // the start, one temperature, then the limit
  const sa_vector start = filled(0.0f);

  c.T_ini = 1.0e30f;
  const sa_run hot = run_sa(counter, 2, c, start, filled(-5.0f), filled(5.0f));
  ASSERT_EQ(hot.status, SA_EVALUATION_LIMIT);
  check_run(hot, 2, start);
  EXPECT_EQ(hot.n_accepted, 40);
  EXPECT_EQ(hot.XOPT, start);
  EXPECT_EQ(hot.fopt, 1.0f);

  c.T_ini = 1.0e-6f;
  const sa_run cold = run_sa(counter, 2, c, start, filled(-5.0f), filled(5.0f));
  ASSERT_EQ(cold.status, SA_EVALUATION_LIMIT);
  check_run(cold, 2, start);
  EXPECT_EQ(cold.n_accepted, 0);
  EXPECT_EQ(cold.XOPT, start);
  EXPECT_FLOAT_EQ(cold.VM(1), 1.0f / 9.0f);
  EXPECT_FLOAT_EQ(cold.VM(2), 1.0f / 9.0f);
  // Rejected trials leave the current point: each trial moves one variable
  // away from the start only.
  for (const sa_vector& x : evaluated) EXPECT_TRUE(x(1) == 0.0f || x(2) == 0.0f);
}

TEST(Annealer, WithoutCyclesTheStartIsTheAnswer) {
  conditions c = default_set;
  c.Cycles = 0;
  c.Eps = -1.0f;  // an end test that never holds
  const sa_vector start = filled(1.0f);
  const sa_run r = run_sa(bowl, 2, c, start, filled(-10.0f), filled(10.0f));
  EXPECT_EQ(r.status, SA_NORMAL_END);
  EXPECT_EQ(r.n_evaluations, 1);
  EXPECT_EQ(r.XOPT, start);
  EXPECT_EQ(r.X, start);
}

TEST(Annealer, SameInputSameResultBitForBit) {
  const sa_vector start = filled(1.0f);
  const sa_run first = run_sa(bowl, 3, default_set, start, filled(-10.0f), filled(10.0f));
  // Another estimation with other seeds in between, and a stray draw.
  (void)run_sa(bowl, 2, thermal_set, start, filled(-10.0f), filled(10.0f), false, 6245, 3527);
  (void)ranmar();
  const sa_run again = run_sa(bowl, 3, default_set, start, filled(-10.0f), filled(10.0f));
  EXPECT_EQ(again.XOPT, first.XOPT);
  EXPECT_EQ(again.X, first.X);
  EXPECT_EQ(again.VM, first.VM);
  EXPECT_EQ(std::bit_cast<unsigned>(again.fopt), std::bit_cast<unsigned>(first.fopt));
  EXPECT_EQ(again.n_accepted, first.n_accepted);
  EXPECT_EQ(again.n_evaluations, first.n_evaluations);
  EXPECT_EQ(again.n_out_of_bounds, first.n_out_of_bounds);

  const sa_run other = run_sa(bowl, 3, default_set, start, filled(-10.0f), filled(10.0f), false, 4863, 6104);
  EXPECT_NE(other.XOPT, first.XOPT) << "other seeds walk elsewhere";
}

TEST(Annealer, ConditionSetsOverwriteEveryField) {
  SA_COND_TYPE sa_cond{1.0f, 2.0f, 3.0f, 4, 5, 6};
  sa_default_conditions(sa_cond);
  EXPECT_EQ(sa_cond, (SA_COND_TYPE{10.0f, 0.85f, 0.01f, 2000, 30, 50}));
  sa_cond = {1.0f, 2.0f, 3.0f, 4, 5, 6};
  sa_therm_conditions(sa_cond);
  EXPECT_EQ(sa_cond, (SA_COND_TYPE{10.0f, 0.85f, 0.05f, 1500, 30, 50}));
}

TEST(Annealer, StatusTexts) {
  EXPECT_EQ(sa_status_text(SA_OUT_OF_BOUNDS), "The starting values are outside the bounds. Please check values!");
  EXPECT_EQ(sa_status_text(SA_TEMPERATURE_NOT_POSITIVE),
            " The initial Temperature is not positive. Please reset de variable t.");
  EXPECT_EQ(sa_status_text(SA_NORMAL_END), "");
  EXPECT_EQ(sa_status_text(SA_EVALUATION_LIMIT), "");
}

}  // namespace
