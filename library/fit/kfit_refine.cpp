// The refinement: set-up, the cycles of linearised weighted least squares and
// their stopping rules, and the write-back of the working record, as steps
// that least_squares_kfit runs in a loop.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "eos_kfit.h"
#include "kfit_steps.h"
#include "pelk_string_utilities.h"
#include "pelk_workers.h"

namespace kalvor7 {

namespace {

using pelk_eos::EOS_TYPE;
using pelk_eos::n_eos_params;

// Smallest normal float: sigmas, variances and K0 below it count as zero.
constexpr float tiny = pelk::tiny;
// An inverse all of whose elements lie below this is a refused inversion.
constexpr double tiny_inverse = 1.1754943508222875e-38;
constexpr float default_limit = 0.01f;
// A relative esd at or below this leaves a parameter out of the convergence sum.
constexpr double precise_esd = 0.001;
// wChi2 rising by more than this (and above 1) is divergence; falling by less
// than the other is no decrease, which ends the refinement once it has been
// seen this many times before.
constexpr float diverging_rise = 0.01f;
constexpr float least_decrease = -0.001f;
constexpr int no_decrease_allowed = 4;
// A thermal-only EoS is fitted through a Murnaghan compression with this K0
// when it has none.
constexpr float thermal_only_k0 = 20.0f;

// The engine's evaluation of a row; the derivatives perturb the working
// record in place.
class engine_evaluator final : public kfit_evaluator {
 public:
  float pressure(float x, float t, const EOS_TYPE& eos, int kind, float hint) override {
    return pelk_eos::get_pressure_x(x, t, eos, kind, hint);
  }
  void derivatives(pelk_eos::eos_real_vector& td, float x, float t, EOS_TYPE& eos, int kind) override {
    pelk_eos::deriv_partial_p_numeric(td, x, t, eos, kind);
  }
  bool thread_safe() const override { return true; }
};

using work_vector = pelk::fixed_array<double, 1, n_eos_params>;

kfit_outcome fail(kfit_outcome outcome, std::string_view text) {
  pelk_eos::set_err_eos(text);
  return outcome;
}

std::string datum_text(int row, std::span<const int> datum_number) {
  return std::to_string(datum_number.empty() ? row : datum_number[static_cast<std::size_t>(row - 1)]);
}

// The part of one row's effective variance that the sigma of one of its
// coordinates gives: the pressure change over one sigma, or a third of that
// over three sigmas where one sigma changes nothing.
template <class Pressure>
float variance_term(float sigma, float pc, Pressure&& pressure_at) {
  float d = pressure_at(sigma) - pc;
  if (std::fabs(d) < tiny) d = (pressure_at(3.0f * sigma) - pc) / 3.0f;
  return d * d;
}

// The divergence rule, on the relative change of wChi2 from one cycle to the
// next: a rise by more than 1 % to above 1. A previous wChi2 of 0 (an exact
// fit) has no relative change.
float relative_change(float before, float now) { return before != 0.0f ? now / before - 1.0f : 0.0f; }
bool diverging(float rel, float now) { return rel > diverging_rise && now > 1.0f; }

// The divergence text ends with the new wChi2: I6 of its nearest integer
// above 999, F6.2 below. A wChi2 too wide for six columns is six asterisks,
// as I6 writes it, without its nearest integer (beyond an int's range).
std::string diverging_text(float wchi2) {
  constexpr float i6_limit = 999999.5f;
  std::string value;
  if (wchi2 <= 999.0f) value = pelk_string_utilities::fortran_f(wchi2, 6, 2);
  else if (wchi2 < i6_limit) value = pelk_string_utilities::fortran_i(pelk::nint(wchi2), 6);
  else value = std::string(6, '*');
  return "Least Squares exit because diverging:  wChi2 increased to " + value;
}

}  // namespace

// The work of one refinement; nothing of it outlives the refinement.
// Refined parameters are numbered k = 1..nref in slot order: A, D, E, G, S
// and the leading block of RMAT use that numbering, SHE the slot number.
struct kfit_work {
  // What one row gives a cycle: its pressure and weight (its derivatives go
  // to the cycle's table), or the stop it calls for.
  struct row_result {
    float pc = 0.0f;
    float w = 0.0f;
    bool weighted = false;            // the row's weight was set in this cycle
    bool stops = false;
    bool before_derivatives = false;  // the stop came before the derivatives were asked for
    int block = 0;                    // the block whose evaluation stopped
    kfit_outcome outcome = kfit_outcome::evaluation_error;
    std::string text;
  };

  // The caller's inputs.
  kfit_evaluator* model = nullptr;
  const kfit_table* data_table = nullptr;
  std::span<const int> row_kind;
  std::span<float> weights;
  std::span<const int> datum_number;
  int n_rows = 0;
  bool continue_on_error = false;
  float limit = 0.0f;       // of the summed |shift/esd|
  float multiplier = 0.0f;  // of the shifts

  // The working record, and what of the caller's record it hands back.
  EOS_TYPE work;
  int caller_imodel = 0;
  pelk_eos::eos_int_vector caller_iuse{};
  bool sigma_p = false;
  bool weights_fixed = false;
  bool unweighted = false;

  work_vector A{};  // current values of the refined parameters
  work_vector D{};  // their derivatives at one row
  work_vector E{};  // right-hand side of the normal equations
  work_vector G{};  // shifts
  work_vector S{};  // esds
  work_vector SHE{};  // shift/esd by slot
  lsq_matrix RMAT{};  // normal matrix, then its inverse
  lsq_matrix inverse{};
  pelk::fixed_array<int, 1, n_eos_params> slot{};  // slot of refined parameter k
  int nref = 0;
  std::vector<float> pc;  // pressure of each row before this cycle's shift

  // The cycle's relative change of wChi2 and the cycles without a real
  // decrease so far (never reset).
  float rel = 0.0f;
  int no_decrease = 0;

  // A wChi2 of the second cycle risen beyond the divergence rule, and the
  // working record before that cycle changed it.
  struct rise_in_second_cycle {
    EOS_TYPE before;
    float wchi2;
  };
  std::unique_ptr<rise_in_second_cycle> rise;

  // The rows' results and derivatives of one cycle, and each block's copy
  // of the working record and the pairs it ended with.
  int blocks = 1;
  std::vector<row_result> results;
  std::vector<double> dtab;
  std::vector<EOS_TYPE> copies;
  std::vector<pelk_eos::engine_flags> block_end;
  std::vector<int> block_first;
  std::vector<float> misfit;

  // The stop that ended the cycles.
  std::string text;

  std::string not_finite_text(int row) const {
    return "Calculated pressure or derivative is not a finite number for data point " + datum_text(row, datum_number);
  }
};

namespace {

using row_result = kfit_work::row_result;

// One row of a cycle on rec, the working record or a block's copy of it:
// its pressure, weight and derivatives (d[0..nref-1]), or its stop.
void evaluate_row(const kfit_work& s, int i, int cycle, EOS_TYPE& rec, pelk_eos::eos_real_vector& td, double* d,
                  row_result& out) {
  out = row_result{};
  auto stop_here = [&](kfit_outcome outcome, std::string text, bool before_derivatives) {
    out.stops = true;
    out.outcome = outcome;
    out.text = std::move(text);
    out.before_derivatives = before_derivatives;
  };
  const kfit_table& data_table = *s.data_table;
  kfit_evaluator& model = *s.model;
  const std::size_t r = static_cast<std::size_t>(i - 1);
  const float pobs = data_table(i, KFIT_P), t = data_table(i, KFIT_T), x = data_table(i, KFIT_X);
  const int kind = s.row_kind[r];
  const float pc = model.pressure(x, t, rec, kind, pobs);
  out.pc = pc;

  float w = s.weights[r];
  bool variance_finite = true;
  if (s.weights_fixed) {
    if (cycle == 1) {
      w = 1.0f;
      if (s.sigma_p) {
        const float sp = data_table(i, KFIT_SIGP);
        // Too small also where its weight would not be a number.
        if (sp < tiny || !std::isfinite(1.0f / (sp * sp))) {
          return stop_here(kfit_outcome::sigma,
                           "Input sigma(P) for data point " + datum_text(i, s.datum_number) + " is too small or zero!",
                           true);
        }
        w = 1.0f / (sp * sp);
      }
      out.weighted = true;
    }
  } else {
    float var = 0.0f;
    if (rec.iwt(1) == 1) var = data_table(i, KFIT_SIGP) * data_table(i, KFIT_SIGP);
    if (rec.iwt(3) == 1) {
      var += variance_term(data_table(i, KFIT_SIGX), pc,
                           [&](float dx) { return model.pressure(x + dx, t, rec, kind, pobs); });
    }
    if (rec.iwt(2) == 1) {
      var += variance_term(data_table(i, KFIT_SIGT), pc,
                           [&](float dt) { return model.pressure(x, t + dt, rec, kind, pobs); });
    }
    if (var < tiny) {
      return stop_here(kfit_outcome::sigma,
                       "Recalculated sigma for data point " + datum_text(i, s.datum_number) + " is too small or zero!",
                       true);
    }
    // A pressure step too large for a float gives no weight, not a zero one.
    variance_finite = std::isfinite(var);
    w = 1.0f / var;
    out.weighted = true;
  }
  out.w = w;
  if (pelk_eos::err_eos && !s.continue_on_error) {
    return stop_here(kfit_outcome::evaluation_error, pelk_eos::err_eos_mess, true);
  }
  const float residual = pobs - pc;
  if (!std::isfinite(residual) || !std::isfinite(w) || !variance_finite) {
    return stop_here(kfit_outcome::evaluation_error, s.not_finite_text(i), true);
  }

  model.derivatives(td, x, t, rec, kind);
  if (pelk_eos::err_eos && !s.continue_on_error) {
    return stop_here(kfit_outcome::evaluation_error, pelk_eos::err_eos_mess, false);
  }
  for (int k = 1; k <= s.nref; ++k) {
    d[k - 1] = td(s.slot(k));
    if (!std::isfinite(d[k - 1])) return stop_here(kfit_outcome::evaluation_error, s.not_finite_text(i), false);
  }
}

// The step's stop: the outcome and its text are kept for kfit_finish.
kfit_step stopped(kfit_refinement& r, kfit_outcome outcome, std::string_view text) {
  r.outcome = outcome;
  r.work->text = std::string(text);  // the text may be err_eos_mess itself
  return kfit_step::stop;
}

// wChi2 at the parameters a cycle ended with, from the misfits its largest
// misfit was found from and the cycle's weights, formed and summed as the
// cycle's own wChi2. With the weights fixed after cycle 1 it is the wChi2 the
// next cycle would find.
float shifted_wchi2(const kfit_work& s) {
  double sum = 0.0;
  for (int i = 1; i <= s.n_rows; ++i) {
    const std::size_t ri = static_cast<std::size_t>(i - 1);
    const float d = s.misfit[ri];
    sum += s.weights[ri] * (d * d);
  }
  return static_cast<float>(sum / static_cast<double>(s.n_rows - s.nref));
}

// Whether a small shift/esd is met at a minimum: the wChi2 the shifts lead
// to against the one that scaled the esds. To first order a step changes
// wChi2 by twice the weighted misfits times the changes of the calculated
// pressures, so a change beyond 10 sqrt(wChi2) means that the shifts moved
// the pressures by several sigmas each on the mean. The float rounding of
// the pressures at a converged fit stays well within it (3 % of a wChi2
// near 10); from far starts the change is of the order of wChi2 itself
// (1e9 to 1e7), or of 3 % of a wChi2 of 4e9. A change below 1 passes
// whatever wChi2, as at an exact fit; a wChi2 that is not a number fails.
bool near_minimum(float scaled_by, float shifted) {
  constexpr float any_change = 1.0f;
  constexpr float rounding_factor = 10.0f;
  const float change = std::fabs(shifted - scaled_by);
  return change < any_change || change < rounding_factor * std::sqrt(scaled_by);
}

}  // namespace

kfit_refinement::kfit_refinement() = default;
kfit_refinement::~kfit_refinement() = default;

bool kfit_start(kfit_refinement& r, kfit_evaluator& model, const kfit_table& data_table,
                std::span<const int> row_kind, std::span<float> weights, int n_rows, const EOS_TYPE& eos,
                float convergence_limit, float shift_scale, bool continue_on_error,
                std::span<const int> datum_number) {
  // Its stops write nothing back.
  r.work.reset();
  r.cycle = 0;
  r.outcome = kfit_outcome::refused;
  if (n_rows <= 0) {
    fail(kfit_outcome::refused, "No Data points are present in the LSQ routine. Please check it!");
    return false;
  }
  const auto rows = static_cast<std::size_t>(n_rows);
  if (data_table.rows() < n_rows || data_table.cols() < KFIT_COLUMNS || row_kind.size() < rows ||
      weights.size() < rows || (!datum_number.empty() && datum_number.size() < rows)) {
    fail(kfit_outcome::refused, "The data table of the LSQ routine holds fewer rows than data points!");
    return false;
  }
  std::fill(weights.begin(), weights.end(), 0.0f);
  auto w = std::make_unique<kfit_work>();
  kfit_work& s = *w;
  s.model = &model;
  s.data_table = &data_table;
  s.row_kind = row_kind;
  s.weights = weights;
  s.datum_number = datum_number;
  s.n_rows = n_rows;
  s.continue_on_error = continue_on_error;
  s.limit = convergence_limit <= 0.0f ? default_limit : convergence_limit;
  s.multiplier = shift_scale <= tiny ? 1.0f : std::min(shift_scale, 1.0f);
  pelk_eos::err_eos = false;
  pelk_eos::err_eos_mess.clear();

  s.work = eos;
  EOS_TYPE& work = s.work;
  // A thermal-only EoS is fitted in pressure space through a Murnaghan
  // compression; the caller's model comes back on write-back, the K0 stays.
  if (work.imodel == 0) {
    work.imodel = 1;
    if (work.params(2) < tiny) work.params(2) = thermal_only_k0;
    for (int j = 2; j <= 5; ++j) work.iuse(j) = 0;
  }

  for (int j = 1; j <= n_eos_params; ++j) {
    if (work.iref(j) != 1) continue;
    ++s.nref;
    s.A(s.nref) = work.params(j);
    s.slot(s.nref) = j;
  }
  const int nref = s.nref;
  if (nref == 0) {
    fail(kfit_outcome::refused, "No parameters found to refine by LSQ procedure!");
    return false;
  }
  if (n_rows <= nref) {
    fail(kfit_outcome::refused,
         "The number of data points is less than the number of your selected parameters to refine!!");
    return false;
  }

  // Every stop from here on hands the working record to the caller.
  s.caller_imodel = eos.imodel;
  s.caller_iuse = eos.iuse;
  s.sigma_p = work.iwt(1) != 0;
  s.weights_fixed = work.iwt(2) + work.iwt(3) == 0;
  s.unweighted = work.iwt(1) + work.iwt(2) + work.iwt(3) == 0;
  s.pc.assign(rows, 0.0f);

  s.blocks = model.thread_safe() ? pelk::block_count(n_rows) : 1;
  s.results.resize(rows);
  s.dtab.resize(rows * static_cast<std::size_t>(nref));
  s.copies.resize(s.blocks > 1 ? static_cast<std::size_t>(s.blocks) : 0);
  s.block_end.resize(static_cast<std::size_t>(s.blocks));
  s.block_first.resize(static_cast<std::size_t>(s.blocks));
  s.misfit.resize(rows);
  r.work = std::move(w);
  return true;
}

kfit_step kfit_cycle(kfit_refinement& r, int report_cycles) {
  kfit_work& s = *r.work;
  EOS_TYPE& work = s.work;
  const kfit_table& data_table = *s.data_table;
  const int n_rows = s.n_rows;
  const int nref = s.nref;
  const int blocks = s.blocks;
  const int cycle = ++r.cycle;

  s.RMAT.fill(0.0);
  s.E.fill(0.0);
  s.G.fill(0.0);

  // The rows, in contiguous blocks over the pool; each block stops at its
  // first stop, as the run row after row would.
  const pelk_eos::engine_flags cycle_start = pelk_eos::engine_flags::now();
  pelk::parallel_for(n_rows, blocks, [&](int b, int begin, int end) {
    EOS_TYPE& rec = blocks == 1 ? work : s.copies[static_cast<std::size_t>(b)];
    if (blocks > 1) rec = work;
    // Block 0 meets the pairs the caller's thread holds; a later block
    // meets clear ones, and a stop in its first row before the
    // derivatives is pieced together with the block before it below.
    if (b == 0) cycle_start.restore();
    else pelk_eos::init_err_eos();
    pelk_eos::eos_real_vector td{};
    for (int i = begin + 1; i <= end; ++i) {
      row_result& res = s.results[static_cast<std::size_t>(i - 1)];
      evaluate_row(s, i, cycle, rec, td, &s.dtab[static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(nref)],
                   res);
      if (res.stops) {
        res.block = b;
        break;
      }
    }
    s.block_end[static_cast<std::size_t>(b)] = pelk_eos::engine_flags::now();
    s.block_first[static_cast<std::size_t>(b)] = begin + 1;
  });

  // In row order: the weights, the first stop, the normal sums.
  for (int i = 1; i <= n_rows; ++i) {
    const std::size_t ri = static_cast<std::size_t>(i - 1);
    const row_result& res = s.results[ri];
    s.pc[ri] = res.pc;
    if (res.weighted) s.weights[ri] = res.w;
    if (res.stops) {
      const auto b = static_cast<std::size_t>(res.block);
      pelk_eos::engine_flags at = s.block_end[b];
      if (res.before_derivatives && b > 0 && i == s.block_first[b]) at = s.block_end[b - 1].then(at);
      at.restore();
      return stopped(r, res.outcome, res.text);
    }
    const float residual = data_table(i, KFIT_P) - res.pc;
    const float w = res.w;
    const double* D = &s.dtab[ri * static_cast<std::size_t>(nref)];
    for (int k = 1; k <= nref; ++k) {
      const double dw = D[k - 1] * w;
      for (int l = 1; l <= nref; ++l) s.RMAT(k, l) += dw * D[l - 1];
      s.E(k) += D[k - 1] * residual * w;
    }
  }
  s.block_end[static_cast<std::size_t>(blocks - 1)].restore();

  inverse_array(s.RMAT, s.inverse, nref);
  s.RMAT = s.inverse;
  bool any = false;
  for (int l = 1; l <= nref && !any; ++l)
    for (int k = 1; k <= nref && !any; ++k) any = std::fabs(s.RMAT(k, l)) >= tiny_inverse;
  if (!any) {
    return stopped(r, kfit_outcome::singular,
                   "Problem in Least-squares, check your parameter values or refine fewer parameters");
  }
  for (int k = 1; k <= nref; ++k) {
    double g = 0.0;
    for (int l = 1; l <= nref; ++l) g += s.RMAT(k, l) * s.E(l);
    s.G(k) = g;
    s.A(k) += s.multiplier * g;
  }

  // wChi2 of the parameters this cycle started from.
  double sum = 0.0;
  for (int i = 1; i <= n_rows; ++i) {
    const std::size_t ri = static_cast<std::size_t>(i - 1);
    const float d = s.pc[ri] - data_table(i, KFIT_P);
    sum += s.weights[ri] * (d * d);
  }
  const auto wchi2 = static_cast<float>(sum / static_cast<double>(n_rows - nref));
  s.rel = 0.0f;
  if (cycle >= 2) {
    s.rel = relative_change(work.wchi2, wchi2);
    if (diverging(s.rel, wchi2)) {
      // The record still holds the previous cycle: that is what goes back.
      if (cycle >= 3) return stopped(r, kfit_outcome::diverged, diverging_text(wchi2));
      // A first shift that raised wChi2 is often mended by the next ones,
      // so the second cycle goes on; but it may not end the refinement as
      // converged (kfit_test), and a divergence stop then hands back the
      // record as it stands here. A rise within the float rounding of a
      // fit at its minimum (a refit of converged values) is no such rise.
      if (!near_minimum(work.wchi2, wchi2)) {
        s.rise = std::make_unique<kfit_work::rise_in_second_cycle>(kfit_work::rise_in_second_cycle{work, wchi2});
      }
    }
  }
  work.wchi2 = wchi2;

  const double f = wchi2 > 1.0f || s.unweighted ? static_cast<double>(wchi2) : 1.0;
  for (int k = 1; k <= nref; ++k) s.S(k) = std::sqrt(s.RMAT(k, k) * f);
  for (int j = 1, k = 0; j <= n_eos_params; ++j) {
    s.SHE(j) = 0.0;
    if (work.iref(j) != 1) {
      work.lastshift(j) = 0.0f;
      continue;
    }
    ++k;
    work.params(j) = static_cast<float>(s.A(k));
    work.lastshift(j) = static_cast<float>(s.G(k));
    // A zero esd (an exact fit) has no shift/esd, whatever the value.
    if (s.S(k) != 0.0 && std::fabs(s.S(k) / s.A(k)) > precise_esd) s.SHE(j) = s.G(k) / s.S(k);
  }
  pelk_eos::set_eos_implied_values(work);
  work.iuse = s.caller_iuse;

  work.vcv.fill(0.0f);
  for (int k2 = 1; k2 <= nref; ++k2)
    for (int k1 = 1; k1 <= nref; ++k1) work.vcv(s.slot(k1), s.slot(k2)) = static_cast<float>(s.RMAT(k1, k2) * f);
  for (int j = 1; j <= n_eos_params; ++j) work.esd(j) = std::sqrt(work.vcv(j, j));

  // The misfits at the new parameters over the pool, the largest in row
  // order. The flags these pressures raise are cleared by eosparams_check
  // below before anything reads them.
  kfit_evaluator& model = *s.model;
  pelk::parallel_for(n_rows, blocks, [&](int, int begin, int end) {
    for (int i = begin + 1; i <= end; ++i) {
      const std::size_t ri = static_cast<std::size_t>(i - 1);
      s.misfit[ri] = data_table(i, KFIT_P) -
                     model.pressure(data_table(i, KFIT_X), data_table(i, KFIT_T), work, s.row_kind[ri], s.pc[ri]);
    }
  });
  float delpmax = 0.0f;
  for (const float d : s.misfit)
    if (std::fabs(d) > std::fabs(delpmax)) delpmax = d;
  work.delpmax = delpmax;

  if (report_cycles != 0) wrt_ls_cycle(cycle, work);

  pelk_eos::eosparams_check(work);
  if (pelk_eos::err_eos) return stopped(r, kfit_outcome::repaired, pelk_eos::err_eos_mess);
  return kfit_step::next;
}

kfit_step kfit_test(kfit_refinement& r) {
  kfit_work& s = *r.work;
  float shift_sum = 0.0f;
  for (int k = 1; k <= s.nref; ++k) shift_sum = static_cast<float>(shift_sum + std::fabs(s.SHE(s.slot(k))));
  if (shift_sum < s.limit) {
    // Not after a second cycle whose wChi2 rose beyond the divergence rule:
    // the esds are scaled by that wChi2, so a jump by orders of magnitude
    // makes every shift/esd small. It ends as the divergence stop of the
    // second cycle would have ended it.
    if (s.rise) {
      s.work = std::move(s.rise->before);
      return stopped(r, kfit_outcome::diverged, diverging_text(s.rise->wchi2));
    }
    // Nor where this cycle's shifts change wChi2 a lot, in the first cycle
    // as in any other: from far starts the esds are scaled by a huge wChi2
    // too, and a shift that takes it from 1e9 to 1e7 is as small.
    const float scaled_by = s.work.wchi2, shifted = shifted_wchi2(s);
    if (near_minimum(scaled_by, shifted)) {
      return stopped(r, kfit_outcome::converged_shift_esd, "Least Squares converged, indicated by small shift/esd");
    }
    // A rise beyond the divergence rule is the stop the next cycle would
    // make, with the record this cycle left; after any other change the
    // refinement goes on from the shifted parameters.
    if (diverging(relative_change(scaled_by, shifted), shifted)) {
      return stopped(r, kfit_outcome::diverged, diverging_text(shifted));
    }
  }
  s.rise.reset();
  if (r.cycle == KFIT_MAX_CYCLES) {
    return stopped(r, kfit_outcome::cycle_limit, "No convergence in Least-squares after maximum of cycles allowed");
  }
  // The count of cycles without a real decrease is never reset.
  if (r.cycle >= 3 && s.rel > least_decrease) {
    if (s.no_decrease >= no_decrease_allowed) {
      return stopped(r, kfit_outcome::converged_no_decrease,
                     "Least Squares converged, indicated by no decrease in wChi2");
    }
    ++s.no_decrease;
  }
  return kfit_step::next;
}

kfit_outcome kfit_finish(kfit_refinement& r, EOS_TYPE& eos) {
  if (!r.work) return r.outcome;
  kfit_work& s = *r.work;
  s.work.imodel = s.caller_imodel;
  s.work.iuse = s.caller_iuse;
  eos = s.work;
  const kfit_outcome outcome = fail(r.outcome, s.text);
  r.work.reset();
  return outcome;
}

kfit_outcome least_squares_kfit(kfit_evaluator& model, const kfit_table& data_table, std::span<const int> row_kind,
                                std::span<float> weights, int n_rows, EOS_TYPE& eos, int report_cycles,
                                float convergence_limit, float shift_scale, bool continue_on_error,
                                std::span<const int> datum_number) {
  kfit_refinement r;
  if (!kfit_start(r, model, data_table, row_kind, weights, n_rows, eos, convergence_limit, shift_scale,
                  continue_on_error, datum_number)) {
    return r.outcome;
  }
  while (kfit_cycle(r, report_cycles) == kfit_step::next && kfit_test(r) == kfit_step::next) {
  }
  return kfit_finish(r, eos);
}

kfit_outcome least_squares_kfit(const kfit_table& data_table, std::span<const int> row_kind,
                                std::span<float> weights, int n_rows, EOS_TYPE& eos, int report_cycles,
                                float convergence_limit, float shift_scale, bool continue_on_error,
                                std::span<const int> datum_number) {
  engine_evaluator engine;
  return least_squares_kfit(engine, data_table, row_kind, weights, n_rows, eos, report_cycles, convergence_limit,
                            shift_scale, continue_on_error, datum_number);
}

}  // namespace kalvor7
