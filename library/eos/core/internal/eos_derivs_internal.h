// The pressure derivatives of deriv_partial_p for parameters and start steps
// a caller chooses (the esd of a pressure); not for callers outside the
// engine.
#ifndef PELK_EOS_DERIVS_INTERNAL_H
#define PELK_EOS_DERIVS_INTERNAL_H

#include "eos_types.h"

namespace pelk_eos::derivs_internal {

// deriv_partial_p for a volume at (v, t), differentiating params(j) from
// the start step start(j) for every j where it is not 0 (td(j) is 0 for
// the others), with the closed forms in slots 1-4 where deriv_partial_p
// takes them. Flags as deriv_partial_p leaves them.
void deriv_partial_p_from(eos_real_vector& td, float v, float t, const EOS_TYPE& eos, const eos_real_vector& start);

}  // namespace pelk_eos::derivs_internal

#endif
