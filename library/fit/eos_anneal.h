// Start values for a least-squares fit by simulated annealing: the annealer
// `sa`, its random-number generator, the two sets of annealing conditions,
// the trial-vector layout shared by the estimations and the costs, and the
// cost functions of the five fit tabs.
//
// The annealer is that of Corana, Marchesi, Martini and Ridella (1987): a
// random walk with one step length per variable, the steps adapted to keep
// about half of the moves accepted, under a temperature that falls
// geometrically; its control flow is Goffe, Ferrier and Rogers' (1994). The
// generator is Marsaglia and Zaman's RANMAR (1990), in single precision.
//
// How an estimation uses this module (every fit tab the same way):
//
//   EOS_TYPE w = <the slot, with the model the estimate is made for>;
//   const sa_layout lay = sa_vector_layout(w);      // which slot each element is
//   sa_vector X{}, LB{}, UB{}, C{}, VM{}, XOPT{};
//   C.fill(2.0f); VM.fill(1.0f);
//   for (int i = 1; i <= lay.n; ++i) { ... bounds and start of slot lay.slot(i) ... }
//   SA_COND_TYPE cond; sa_default_conditions(cond); if (w.itherm > 0) sa_therm_conditions(cond);
//   const sa_cost_rows_scope rows({points, page, group});  // what the costs read
//   float temp = cond.T_ini; ...
//   sa(cost_volume, lay.n, X, w, false, cond.T_red, ..., status);
//   if (status < SA_OUT_OF_BOUNDS) sa_vector_to_eos(XOPT, w);
//
// The layout is a function of the record's model indices alone, and the cost
// maps its trial vector with the same sa_vector_to_eos, so the vector the tab
// fills, the one the cost reads and the one the tab reads back cannot
// disagree. The costs read the data points the estimation hands them (an
// sa_cost_rows_scope around the call of sa), never a program's data set.
// cost_d's observed spacings can be computed once per estimation with a
// cost_d_observed scope inside that one.
//
// Nothing here shows a message; the generator's state, the rows in use and
// cost_d's work records are module-level, so none of this is re-entrant
// (main thread only).
#ifndef KALVOR7_EOS_ANNEAL_H
#define KALVOR7_EOS_ANNEAL_H

#include <span>
#include <string_view>

#include "pelk_eos.h"
#include "pelk_numeric.h"

namespace kalvor7 {

// ---- Vectors, cost functions, status ------------------------------------------

// The annealer works on at most 8 variables: 3 compression, 3 thermal and 2
// cross-term parameters is the longest layout.
inline constexpr int SA_MAX_VARIABLES = 8;
using sa_vector = pelk::fixed_array<float, 1, SA_MAX_VARIABLES>;

// A cost: sets f for the trial point x(1..n); eos is the record the caller
// handed to sa, unchanged.
using sa_cost_function = void(int n, const sa_vector& x, const pelk_eos::EOS_TYPE& eos, float& f);

// status of sa
inline constexpr int SA_NORMAL_END = 0;          // the end test was met; X = XOPT
inline constexpr int SA_EVALUATION_LIMIT = 1;    // MaxEval reached; XOPT is the best so far
inline constexpr int SA_OUT_OF_BOUNDS = 2;       // a start value outside its bounds, or n not 1-8
inline constexpr int SA_TEMPERATURE_NOT_POSITIVE = 3;

// The text a caller that reports shows for a status: 2 and 3 have one, the
// normal ends (0, 1) and any other value the empty text.
std::string_view sa_status_text(int status);

// ---- Annealing conditions ---------------------------------------------------------

// The settings of one annealing run.
struct SA_COND_TYPE {
  float T_ini = 0.0f;  // starting temperature of the annealing schedule
  float T_red = 0.0f;  // factor the temperature is multiplied by after each temperature
  float Eps = 0.0f;    // tolerance of the end test
  int MaxEval = 0;     // most cost-function evaluations
  int Cycles = 0;      // cycles (one trial per variable each) between step-length adjustments
  int ThermCyc = 0;    // step-length adjustments at each temperature

  friend bool operator==(const SA_COND_TYPE&, const SA_COND_TYPE&) = default;
};

// Sets every field of cond to T_ini 10, T_red 0.85, Eps 0.01, MaxEval 2000,
// Cycles 30, ThermCyc 50: the set of every estimation.
void sa_default_conditions(SA_COND_TYPE& cond);
// The set of an EoS with a thermal model: Eps 0.05 and MaxEval 1500, the rest
// as the default set.
void sa_therm_conditions(SA_COND_TYPE& cond);

// ---- Random numbers ---------------------------------------------------------------

// RANMAR's state: a lag table of 97 numbers, the arithmetic sequence (cc,
// cd, cm) and the two lag pointers.
struct ranmar_state {
  pelk::fixed_array<float, 1, 97> u{};
  float cc = 0.0f;
  float cd = 0.0f;
  float cm = 0.0f;
  int i97 = 0;
  int j97 = 0;
  friend constexpr bool operator==(const ranmar_state&, const ranmar_state&) = default;
};

// Seeds the generator takes: 0 <= ij <= 31328, 0 <= kl <= 30081.
constexpr bool ranmar_seeds_valid(int ij, int kl) { return ij >= 0 && ij <= 31328 && kl >= 0 && kl <= 30081; }

// The state that seeds (ij, kl) give; seeds outside the ranges give `from`
// unchanged. Each lag entry takes 24 bits, one per step of a three-lag
// multiplicative sequence modulo 179 mixed with a congruential one modulo
// 169, so every value here is a multiple of 2^-24 and exact in a float.
constexpr ranmar_state ranmar_seeded(int ij, int kl, const ranmar_state& from) {
  if (!ranmar_seeds_valid(ij, kl)) return from;
  ranmar_state s;
  int i = (ij / 177) % 177 + 2;
  int j = ij % 177 + 2;
  int k = (kl / 169) % 178 + 1;
  int l = kl % 169;
  for (int ii = 1; ii <= 97; ++ii) {
    float sum = 0.0f;
    float bit = 0.5f;
    for (int jj = 1; jj <= 24; ++jj) {
      const int m = ((i * j) % 179) * k % 179;
      i = j;
      j = k;
      k = m;
      l = (53 * l + 1) % 169;
      if ((l * m) % 64 >= 32) sum += bit;
      bit *= 0.5f;
    }
    s.u(ii) = sum;
  }
  s.cc = 362436.0f / 16777216.0f;
  s.cd = 7654321.0f / 16777216.0f;
  s.cm = 16777213.0f / 16777216.0f;
  s.i97 = 97;
  s.j97 = 33;
  return s;
}

// The next number in [0, 1) of state s, a multiple of 2^-24.
constexpr float ranmar_next(ranmar_state& s) {
  float uni = s.u(s.i97) - s.u(s.j97);
  if (uni < 0.0f) uni += 1.0f;
  s.u(s.i97) = uni;
  if (--s.i97 == 0) s.i97 = 97;
  if (--s.j97 == 0) s.j97 = 97;
  s.cc -= s.cd;
  if (s.cc < 0.0f) s.cc += s.cm;
  uni -= s.cc;
  if (uni < 0.0f) uni += 1.0f;
  return uni;
}

// The seeds the generator holds before any rmarin that it accepts.
inline constexpr int RANMAR_DEFAULT_SEED1 = 1802;
inline constexpr int RANMAR_DEFAULT_SEED2 = 9373;
inline constexpr ranmar_state ranmar_default_state =
    ranmar_seeded(RANMAR_DEFAULT_SEED1, RANMAR_DEFAULT_SEED2, ranmar_state{});

// The module's generator, shared by rmarin, ranmar and sa.
inline ranmar_state ranmar_gen = ranmar_default_state;

// Seeds the module's generator; seeds out of range leave it as it was, silently.
void rmarin(int ij, int kl);
// The next number of the module's generator, in [0, 1).
float ranmar();

// ---- The annealer ---------------------------------------------------------------

// Minimises (maximise false) or maximises cost over the box LB(i) <= x(i) <=
// UB(i), i = 1..n, from the start point X.
//
//   T_red      temperature factor after each temperature
//   Eps        tolerance of the end test
//   Cycles     cycles (one trial per variable each) between step adjustments
//   ThermCyc   step adjustments per temperature
//   n_eps      temperatures whose final values the end test compares (at least 1)
//   MaxEval    cost evaluations allowed
//   C          step-adjustment factors; VM the step lengths, in and out
//   seed1, seed2  seeds of the generator, set again at every call
//   temperature   the start temperature in, the last one out
//
// Outputs: XOPT the best point, fopt its cost (with the cost's own sign), the
// counts of accepted moves, of cost evaluations (the first at X) and of trial
// values drawn again because they left the box, and status:
//   3 temperature not positive, 2 X outside the box or n outside 1-8: nothing
//     evaluated, XOPT = X;
//   1 n_evaluations reached MaxEval: the point of that last evaluation is not
//     considered; X is the current point, XOPT and fopt the best so far;
//   0 the end test held: X = XOPT.
// A variable with LB(i) = UB(i) is held at that value. Ties are accepted; a
// worse point is accepted with probability exp(-|change|/temperature). Each
// temperature costs ThermCyc*Cycles*n evaluations; the search restarts from
// XOPT at every new temperature. The same input gives the same result
// bit for bit, whatever ran before (valid seeds).
void sa(sa_cost_function& cost, int n, sa_vector& X, const pelk_eos::EOS_TYPE& eos, bool maximise, float T_red,
        float Eps, int Cycles, int ThermCyc, int n_eps, int MaxEval, const sa_vector& LB, const sa_vector& UB,
        const sa_vector& C, int seed1, int seed2, float& temperature, sa_vector& VM, sa_vector& XOPT,
        float& fopt, int& n_accepted, int& n_evaluations, int& n_out_of_bounds, int& status);

// ---- Trial-vector layout -----------------------------------------------------------
//
// Element by element, the parameter slots of a record that an estimation
// varies, by the record's model indices:
//   compression: x(1) -> 1 (V0 or L0); with imodel >= 1 also x(2), x(3) -> 2, 3
//                (K0, K' or M0, M');
//   thermal:     itherm 2: 10, 11, 12; itherm 7, 8: 11, 18;
//                itherm 1, 3, 4, 5, 6: 10, 11; any other: none;
//   cross term:  icross 1: 8; icross 2: 8, 9; any other: none.

struct sa_layout {
  int n = 0;              // elements in use, 1-8
  int n_compression = 0;  // the first 1 or 3 elements are the compression part
  pelk::fixed_array<int, 1, SA_MAX_VARIABLES> slot{};  // parameter slot of element i
  friend bool operator==(const sa_layout&, const sa_layout&) = default;
};

sa_layout sa_vector_layout(const pelk_eos::EOS_TYPE& eos);
// The number of variables of an estimation of eos: sa_vector_layout(eos).n.
int sa_vector_length(const pelk_eos::EOS_TYPE& eos);

// Puts x into eos by the layout of eos: the compression elements, then
// set_eos_implied_values, then the thermal and cross-term elements, then
// set_eos_implied_values again. Every cost maps its trial vector with this,
// and an estimation reads XOPT back with it.
void sa_vector_to_eos(const sa_vector& x, pelk_eos::EOS_TYPE& eos);
// The values of eos's layout slots, in layout order; 0 past the layout.
sa_vector sa_vector_from_eos(const pelk_eos::EOS_TYPE& eos);

// ---- The rows of the costs ---------------------------------------------------------
//
// What the costs read: the data points in data-set order, and of the tab
// page whose slot is estimated its number (1-3; any other leaves no point
// taking part), the group of that slot (below 1: every group) and, for
// cost_d, the page's direction [uvw] or plane (hkl).
struct sa_cost_rows {
  std::span<const pelk_eos::EOS_DATA_TYPE> points;
  int page = 0;
  int group = -1;
  pelk::fixed_array<int, 1, 3> indices{};  // cost_d: u, v, w or h, k, l
  bool direction = true;                   // cost_d: the length along [uvw]; false the spacing of (hkl)
};

// The rows every cost reads until the scope ends; the one before comes back
// then. The points must stay where they are, unchanged, while it lasts.
// Without a scope the costs see no page (f is 0).
class sa_cost_rows_scope {
 public:
  explicit sa_cost_rows_scope(const sa_cost_rows& rows);
  ~sa_cost_rows_scope();
  sa_cost_rows_scope(const sa_cost_rows_scope&) = delete;
  sa_cost_rows_scope& operator=(const sa_cost_rows_scope&) = delete;

 private:
  sa_cost_rows before_;
};

// The rows the costs read now.
const sa_cost_rows& sa_cost_rows_in_use();

// ---- Cost functions ----------------------------------------------------------------
//
// cost_volume(n, x, eos, f) and its twins put x into a copy of eos
// (sa_vector_to_eos), clear the EoS error pair, and set f to the sum of
// (observed - calculated)^2 over the points of the rows in use that take
// part, in their order, unweighted. A point takes part when its use flag is
// not 0 and the rows' group is below 1 or equals the point's igrp(1). The
// calculated value is get_volume at:
//   no compression model (imodel <= 0):   P = max(0, pref), T = the point's t;
//   compression and thermal model:        the point's p and t;
//   compression model, no thermal model:  the point's p, T = tref (298 when
//                                         tref <= 0).
// n is the annealer's count and should be sa_vector_length(eos); the layout
// itself comes from eos. A tab page outside 1-3 leaves no point taking part.
// With no point taking part f is 0. The EoS error flag stays as the last
// evaluation left it; nothing is reported.
//
//   routine      observed value (the fitting program hands in the group of
//                slot page, page + 3, + 6, + 9, + 12 of its five tabs)
//   cost_volume  v
//   cost_a       cell(1)
//   cost_b       cell(2)
//   cost_c       cell(3)
//   cost_d       the length of [uvw] (direction true) or the spacing of
//                (hkl), the rows' indices, in the point's own cell
//
// Evaluation failures: cost_volume, cost_a, cost_b and cost_c return exactly
// 10000 at the first point whose evaluation fails. cost_d clears the flag
// before each point and counts a failed point with 100 times its calculated
// value, going on with the next; a point whose cell is not a cell, or whose
// plane spacing cannot be formed, is left out. A point whose observed value
// is 0 has none (a data set may give the volume or a cell length for some
// points only): cost_volume ... cost_c leave it out.
void cost_volume(int n, const sa_vector& x, const pelk_eos::EOS_TYPE& eos, float& f);
void cost_a(int n, const sa_vector& x, const pelk_eos::EOS_TYPE& eos, float& f);
void cost_b(int n, const sa_vector& x, const pelk_eos::EOS_TYPE& eos, float& f);
void cost_c(int n, const sa_vector& x, const pelk_eos::EOS_TYPE& eos, float& f);
void cost_d(int n, const sa_vector& x, const pelk_eos::EOS_TYPE& eos, float& f);

// cost_d's observed values depend on the rows alone. cost_d_prepare computes
// them once for the rows in use into a table that cost_d reads while those
// rows last (the same numbers it would compute per point); cost_d_release
// drops it. Without a table, or when the page, its indices, its direction or
// the points have changed since, cost_d computes them per point. The d tab's
// estimation holds a cost_d_observed around its sa.
void cost_d_prepare();
void cost_d_release();

class cost_d_observed {
 public:
  cost_d_observed() { cost_d_prepare(); }
  ~cost_d_observed() { cost_d_release(); }
  cost_d_observed(const cost_d_observed&) = delete;
  cost_d_observed& operator=(const cost_d_observed&) = delete;
};

// The observed value of point pt from its cell: the length along the
// direction `indices` (direction true) or the spacing of the plane: false
// when the cell cannot be set up or the spacing cannot be formed. Rebuilds
// the module's cell record CELDA.
bool cost_d_observed_value(const pelk_eos::EOS_DATA_TYPE& pt, const pelk::fixed_array<int, 1, 3>& indices,
                           bool direction, float& observed);

}  // namespace kalvor7

#endif
