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

// The esds of a state and what their passes could not find. The esds of V,
// K, K', K'' and dK/dT (and of V/V0(T) when asked) come from one pass over
// the stepped records, that of alpha from another in wide steps: a
// parameter whose steps fail (at the smallest of them) is missing from
// every esd of its pass, which is then not the esd of its quantity. A state
// the record itself cannot give fails both passes, with its own text.
struct state_esds {
  eos_property_vector esd{};  // eos_cal_esd's: V, K, K', K'', dK/dT, alpha
  float ratio = 0.0f;         // V/V0(T) at the same temperature
  bool properties_failed = false;
  bool alpha_failed = false;
  std::string text;  // the first failure's, that of the properties pass first
  int slot = 0;      // the parameter whose steps failed; 0: the state itself

  bool failed() const { return properties_failed || alpha_failed; }
};

// eos_cal_esd of eos at (p, t), with the esd of V/V0(T) with_ratio. The
// five-point differences step each
// parameter to both sides of its value; the state at the value itself is
// eos's own, so its values are never needed, only whether it can be
// evaluated: `own` tells that when the caller has evaluated it already, and
// it is evaluated at most once otherwise. The engine's flags are left as the
// caller had them.
state_esds cal_esd(float p, float t, const EOS_TYPE& eos, const eval_internal::unit_source& units,
                   const state_outcome* own, bool with_ratio);

// A failure of the passes added to the engine's flags as eos_cal_esd adds
// it: its text when no error was set, the flag alone otherwise.
void report(const state_esds& s);

}  // namespace pelk_eos::esd_internal

#endif
