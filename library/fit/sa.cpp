// Simulated annealing of a cost over a box (Corana et al. 1987, in the
// control flow of Goffe et al. 1994). Internally the function is always
// maximised: a minimised cost enters with its sign turned.
#include <algorithm>
#include <cmath>
#include <vector>

#include "eos_anneal.h"

namespace kalvor7 {

namespace {

// Stored final values start above any cost, so the end test cannot hold
// before n_eps temperatures have run.
constexpr float unset_final_value = 1.0e20f;

// Step lengths after one block of Cycles cycles: longer when more than 60 %
// of the moves of a variable were accepted, shorter below 40 %, never longer
// than the box.
void adjust_steps(int n, int cycles, const sa_vector& LB, const sa_vector& UB, const sa_vector& C,
                  pelk::fixed_array<int, 1, SA_MAX_VARIABLES>& accepted, sa_vector& VM) {
  for (int i = 1; i <= n; ++i) {
    const float a = static_cast<float>(accepted(i)) / static_cast<float>(cycles);
    if (a > 0.6f) {
      VM(i) = VM(i) * (1.0f + C(i) * (a - 0.6f) / 0.4f);
    } else if (a < 0.4f) {
      VM(i) = VM(i) / (1.0f + C(i) * (0.4f - a) / 0.4f);
    }
    if (VM(i) > UB(i) - LB(i)) VM(i) = UB(i) - LB(i);
  }
  accepted.fill(0);
}

}  // namespace

void sa(sa_cost_function& cost, int n, sa_vector& X, const pelk_eos::EOS_TYPE& eos, bool maximise, float T_red,
        float Eps, int Cycles, int ThermCyc, int n_eps, int MaxEval, const sa_vector& LB, const sa_vector& UB,
        const sa_vector& C, int seed1, int seed2, float& temperature, sa_vector& VM, sa_vector& XOPT,
        float& fopt, int& n_accepted, int& n_evaluations, int& n_out_of_bounds, int& status) {
  rmarin(seed1, seed2);
  n_accepted = 0;
  n_out_of_bounds = 0;
  n_evaluations = 0;
  status = 99;
  fopt = 0.0f;
  XOPT = X;
  pelk::fixed_array<int, 1, SA_MAX_VARIABLES> accepted{};
  std::vector<float> finals(static_cast<std::size_t>(std::max(n_eps, 1)), unset_final_value);

  if (!(temperature > 0.0f)) {
    status = SA_TEMPERATURE_NOT_POSITIVE;
    return;
  }
  if (n < 1 || n > SA_MAX_VARIABLES) {
    status = SA_OUT_OF_BOUNDS;
    return;
  }
  for (int i = 1; i <= n; ++i) {
    if (X(i) > UB(i) || X(i) < LB(i)) {
      status = SA_OUT_OF_BOUNDS;
      return;
    }
  }

  const float sign = maximise ? 1.0f : -1.0f;
  float f = 0.0f;
  cost(n, X, eos, f);
  f *= sign;
  ++n_evaluations;
  float best = f;
  finals[0] = f;

  // No trial is ever made: the start point is all there is, and the end
  // test below would never let a negative Eps end the loop.
  if (Cycles < 1 || ThermCyc < 1) {
    fopt = sign * best;
    status = SA_NORMAL_END;
    return;
  }

  sa_vector trial = X;
  for (;;) {
    for (int m = 1; m <= ThermCyc; ++m) {
      for (int j = 1; j <= Cycles; ++j) {
        for (int h = 1; h <= n; ++h) {
          trial(h) = X(h) + (2.0f * ranmar() - 1.0f) * VM(h);
          if (trial(h) < LB(h) || trial(h) > UB(h)) {
            trial(h) = LB(h) + (UB(h) - LB(h)) * ranmar();
            ++n_out_of_bounds;
          }
          float ft = 0.0f;
          cost(n, trial, eos, ft);
          ft *= sign;
          ++n_evaluations;
          if (n_evaluations >= MaxEval) {
            fopt = sign * best;
            status = SA_EVALUATION_LIMIT;
            return;
          }
          bool take = ft >= f;
          if (!take) {
            const float p = std::exp((ft - f) / temperature);
            take = ranmar() < p;
          } else if (ft > best) {
            XOPT = trial;
            best = ft;
          }
          if (take) {
            X(h) = trial(h);
            f = ft;
            ++n_accepted;
            ++accepted(h);
          } else {
            trial(h) = X(h);
          }
        }
      }
      adjust_steps(n, Cycles, LB, UB, C, accepted, VM);
    }

    // End test over the current value and the final values of the last
    // n_eps temperatures.
    finals[0] = f;
    bool quit = best - finals[0] <= Eps;
    for (const float fs : finals)
      if (std::fabs(f - fs) > Eps) quit = false;
    if (quit) {
      X = XOPT;
      fopt = sign * best;
      status = SA_NORMAL_END;
      return;
    }

    temperature *= T_red;
    for (std::size_t i = finals.size() - 1; i > 0; --i) finals[i] = finals[i - 1];
    f = best;
    X = XOPT;
    trial = X;
  }
}

}  // namespace kalvor7
