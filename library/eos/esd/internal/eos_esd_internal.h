// Pieces of the esd routines that the P-T table row shares; not for callers
// outside the engine.
#ifndef PELK_EOS_ESD_INTERNAL_H
#define PELK_EOS_ESD_INTERNAL_H

#include <string>

#include "eos_esd.h"
#include "eos_eval_internal.h"

namespace pelk_eos::esd_internal {

// physical_check at (p, t) and, when it passes, the six properties of
// eos_cal into r (left as they are otherwise; alpha only with_alpha), all
// within ev. False when the check or a property failed: err_eos is then set
// with its text.
bool state_properties(eval_internal::evaluation& ev, eos_property_vector& r, float p, float t,
                      bool with_alpha = true);

// Whether the state of a record at (p, t) can be evaluated, as
// state_properties found it with the flags clear before, and the text of
// its failure.
struct state_outcome {
  bool failed = false;
  std::string text;
};

// eos_cal_esd of eos at (p, t). The five-point differences step each
// parameter to both sides of its value; the state at the value itself is
// eos's own, so its values are never needed, only whether it can be
// evaluated: `own` tells that when the caller has evaluated it already, and
// it is evaluated at most once otherwise.
void cal_esd(eos_property_vector& esd, float p, float t, const EOS_TYPE& eos, const eval_internal::unit_source& units,
             const state_outcome* own);

}  // namespace pelk_eos::esd_internal

#endif
