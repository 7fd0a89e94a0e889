// Pieces of the model set-up that the evaluation routines share; not for
// callers outside the engine.
#ifndef PELK_EOS_SETUP_INTERNAL_H
#define PELK_EOS_SETUP_INTERNAL_H

namespace pelk_eos::setup_internal {

// K' and K'' that a compression model and order imply, in the record's
// terms (linear moduli for a linear EoS), from V0, K0, K' and the APL
// electron count Z as the record holds them. A value the model leaves free
// is absent (has_kp, has_kpp false); K'' follows the implied K' where both
// are implied (second order).
struct implied_moduli {
  bool has_kp = false, has_kpp = false;
  float kp = 0.0f, kpp = 0.0f;
};
implied_moduli implied_kp_kpp(int imodel, int iorder, bool linear, float v0, float k0, float kp, float z);

}  // namespace pelk_eos::setup_internal

#endif
