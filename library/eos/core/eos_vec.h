// The volume-like parameter vector: one set of formulas serves volume and
// linear EoS. For a linear EoS L0 is cubed and the moduli (and a linear
// dM/dT) are divided by 3; expansion coefficients are multiplied by 3.
#ifndef PELK_EOS_VEC_H
#define PELK_EOS_VEC_H

#include "eos_types.h"

namespace pelk_eos {

// ev = params, converted for a linear EoS.
void eos_to_vec(eos_real_vector& ev, const EOS_TYPE& eos);
// The single slot i (1-59) of that vector.
float eos_vec_slot(const EOS_TYPE& eos, int i);
// params from a volume-like vector; no other component changes.
void vec_to_eos(const eos_real_vector& ev, EOS_TYPE& eos);

}  // namespace pelk_eos

#endif
