// The refinement of eos_kfit.h in its steps: the set-up, one cycle and the
// stop test, so that a caller can own the loop. least_squares_kfit is these
// steps in a loop; a caller that runs them the same way gets the same
// refinement bit for bit:
//
//   kfit_refinement r;
//   if (kfit_start(r, model, table, kind, weights, n, eos, limit, scale, go_on, datum)) {
//     while (kfit_cycle(r, report_cycles) == kfit_step::next && kfit_test(r) == kfit_step::next) {
//     }
//     kfit_finish(r, eos);
//   }
//   // r.outcome is the outcome, err_eos_mess its text
//
// The data table, row_kind, weights, datum_number and the evaluator must
// outlive the steps.
#ifndef KALVOR7_KFIT_STEPS_H
#define KALVOR7_KFIT_STEPS_H

#include <memory>
#include <span>

#include "eos_kfit.h"

namespace kalvor7 {

// What a step says: run the next one, or the refinement has stopped
// (r.outcome says why).
enum class kfit_step { next, stop };

struct kfit_work;  // the working state, the refinement's own

struct kfit_refinement {
  kfit_refinement();
  ~kfit_refinement();
  kfit_refinement(const kfit_refinement&) = delete;
  kfit_refinement& operator=(const kfit_refinement&) = delete;

  kfit_outcome outcome = kfit_outcome::refused;  // of the step that stopped
  int cycle = 0;                                 // cycles begun
  std::unique_ptr<kfit_work> work;
};

// The set-up of least_squares_kfit: checks the inputs, sets every weight to
// 0 and takes a working copy of eos. False when it refuses (outcome
// refused, err_eos raised with the text): nothing is written back and no
// other step may run. True: err_eos is clear and the cycles may run.
bool kfit_start(kfit_refinement& r, kfit_evaluator& model, const kfit_table& data_table,
                std::span<const int> row_kind, std::span<float> weights, int n_rows, const pelk_eos::EOS_TYPE& eos,
                float convergence_limit, float shift_scale, bool continue_on_error,
                std::span<const int> datum_number = {});

// One cycle after a successful kfit_start: the rows' pressures, weights and
// derivatives, the normal equations, the shifts, esds and vcv of the working
// record, its largest misfit, the report (report_cycles not 0) and the
// parameter check. stop when the cycle ended early (a row's stop, a singular
// matrix, divergence, a repaired parameter).
kfit_step kfit_cycle(kfit_refinement& r, int report_cycles);

// The stop test after a completed cycle: small shift/esd, the cycle limit,
// no decrease of wChi2. A small shift/esd is a convergence only where the
// wChi2 at the shifted parameters is about the wChi2 that scaled the esds;
// where it rose beyond the divergence rule it is divergence, with this
// cycle's record handed back, and after any other change the cycles go on.
// A small shift/esd after a second cycle whose wChi2 rose beyond the
// divergence rule is divergence, with the first cycle's record handed back.
kfit_step kfit_test(kfit_refinement& r);

// After a step said stop: hands the working record to eos (with the caller's
// model and use flags), raises err_eos with the outcome's text and returns
// the outcome.
kfit_outcome kfit_finish(kfit_refinement& r, pelk_eos::EOS_TYPE& eos);

}  // namespace kalvor7

#endif
