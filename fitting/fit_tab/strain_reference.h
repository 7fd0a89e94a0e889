// The volume (or length) against which an EoS measures the finite strain and
// the normalised pressure at a temperature: its volume at zero pressure
// there. The EoS curves of an f-F plot and the data plotted with them use
// the same one, so that data at any temperature lie around the curve of
// their temperature.
#ifndef KALVOR7_STRAIN_REFERENCE_H
#define KALVOR7_STRAIN_REFERENCE_H

#include "pelk_eos.h"

namespace kalvor7 {

// Whether the reference at t differs from V0 (params(1)): away from the
// reference temperature, for an EoS with a thermal model (1-8).
inline bool strain_reference_moves(const pelk_eos::EOS_TYPE& e, float t) {
  return t != e.tref && e.itherm >= 1 && e.itherm <= 8;
}

// The reference at t: V(0, t) where it moves, else params(1). Returns false
// when that is no positive finite volume. Neither clears nor tests the EoS
// error flags: a caller that must know of a failed evaluation tests err_eos.
bool strain_reference(const pelk_eos::EOS_TYPE& e, float t, float& v0);

}  // namespace kalvor7

#endif
