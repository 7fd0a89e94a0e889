// Elastic moduli of an EoS record at a state: the bulk modulus K, its first
// and second pressure derivatives, its temperature derivative at constant
// pressure, K and K' at (P, T), and the volume at which K takes a value.
//
// Units are those of the record; temperatures in kelvin. A linear EoS takes
// lengths and returns linear moduli M = 3K (M', M'' likewise).
//
// Errors: the routines report through err_eos/err_eos_mess. A flag that was
// set before a call is kept, but does not stop the call: a caller runs
// init_err_eos first and tests the flag after the call whose result it
// wants. With the flag set by the call the result is not a modulus to use.
#ifndef PELK_EOS_MODULI_H
#define PELK_EOS_MODULI_H

#include <optional>

#include "eos_types.h"

namespace pelk_eos {

// K at (V, T) (M for a linear EoS). p is the pressure at (V, T) when the
// caller knows it; otherwise it is computed. Covers every compression model,
// the thermal reference values and cross terms at T, the volume dependence of
// the Mie-Gruneisen-Debye and Einstein thermal pressures, and the softening
// by a Landau transition. On failure err_eos is set and the result is
// params(2); failures of the strain carry " called from Kcal".
float k_cal(float v, float t, const EOS_TYPE& eos, std::optional<float> p = std::nullopt);

// K' = dK/dP at (V, T) (M' for a linear EoS). On failure the result is
// params(3); failures of the strain carry " called from Kpcal". A Tait EoS
// beyond its infinite-volume limit sets err_eos and gives 9999 (times 3 for a
// linear EoS).
float kp_cal(float v, float t, const EOS_TYPE& eos, std::optional<float> p = std::nullopt);

// K'' = d2K/dP2 at (V, T) by differences of kp_cal over five pressures, the
// step kept on one side of a transition and, for the Mie-Gruneisen-Debye and
// Einstein models, above the pressure where the modulus vanishes. 0 for a
// P-T-V table and for Murnaghan without transition.
float kpp_cal(float v, float t, const EOS_TYPE& eos);

// dK/dT at constant pressure p, by differences of K over five temperatures
// with step deltat (30 K when absent), reduced near 0 K and kept on one side
// of a transition. Below 1 K the result is K(p, 1 K) - K(p, 0 K). Where no
// usable step exists err_eos is set and the result is 0.
float dkdt_cal(float p, float t, const EOS_TYPE& eos, std::optional<float> deltat = std::nullopt);

// K and K' at (P, T).
float get_k(float p, float t, const EOS_TYPE& eos);
float get_kp(float p, float t, const EOS_TYPE& eos);

// Volume (length for a linear EoS) at which k_cal at T equals k: marching
// from V0 in steps of 0.1 % until k is passed, then at most ten secant steps.
// A modulus not reached between 0.001 V0 and 2 V0 gives that bound.
float get_volume_k(float k, float t, const EOS_TYPE& eos);

// The same by a plain secant search from V0 and 1.01 V0, converged when K
// agrees within 0.001 pressure units; without convergence after 100 steps
// err_eos is set and the last volume returned.
float get_volume_k_old(float k, float t, const EOS_TYPE& eos);

}  // namespace pelk_eos

#endif
