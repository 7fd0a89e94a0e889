// Thermal models: the reference volume and moduli at a temperature, thermal
// pressure and the vibrational modes behind it, and the shear modulus at P, T.
//
// Temperatures in kelvin; volumes, lengths and moduli in the units of the EoS.
// A linear EoS gets lengths and linear moduli in and out. These routines never
// clear err_eos; callers clear it before and test it after.
#ifndef PELK_EOS_THERMAL_H
#define PELK_EOS_THERMAL_H

#include <optional>

#include "eos_types.h"

namespace pelk_eos {

// ---- Reference values at temperature t ---------------------------------------
// V0 at t (L0 for a linear EoS): V0 itself for no thermal model and the
// thermal-pressure models, 0 for a model index outside 0-8. Kroll beyond its
// range sets err_eos and returns V0.
float get_v0_t(float t, const EOS_TYPE& eos);
// K0 and K'0 at t under the cross-term models (linear moduli for a linear EoS).
float get_k0_t(float t, const EOS_TYPE& eos);
float get_kp0_t(float t, const EOS_TYPE& eos);
// K''0 at t: the value the compression model and order imply for K0(t) and
// K'0(t); params(4) where K'' is free or the model is not 1-5.
float get_kpp0_t(float t, const EOS_TYPE& eos);

// ---- Thermal pressure and vibrational modes -----------------------------------
// Mode 0 is the main mode, 1 and 2 the extra oscillators.

// Thermal pressure at volume v and temperature t in the pressure unit of the
// EoS: the share of mode iosc (0-2), or the sum over the modes when iosc is
// absent or outside 0-2. A failed Debye function sets err_eos.
float pthermal(float v, float t, const EOS_TYPE& eos, std::optional<int> iosc = std::nullopt);
// Grueneisen parameter of mode iosc at v (the main mode unless iosc is 1 or 2).
float get_grun_v(float v, const EOS_TYPE& eos, std::optional<int> iosc = std::nullopt);
// Debye or Einstein temperature of mode iosc at v, in K; Tref when the
// thermal model has no characteristic temperature.
float get_debyet(float v, const EOS_TYPE& eos, std::optional<int> iosc = std::nullopt);
// Factor from J/mol per volume unit into the pressure unit: 1e-9 for GPa,
// 1e-8 for kbar, else 1; times 1e6 for a molar volume unit.
float epthermal_factor(const EOS_TYPE& eos);
// Thermal energy in J/mol of a Debye / Einstein mode of natom atoms at t with
// characteristic temperature th; 0 below 0.1 K.
float ethdebye(float t, float th, float natom);
float etheinstein(float t, float th, float natom);

// Shear modulus at p, t of the "Polynomial" shear model; params(30) for none.
float get_gpt(float p, float t, const EOS_TYPE& eos);

}  // namespace pelk_eos

#endif
