// Temperature from volume and pressure: the inverse of the thermal
// expansion of V0 per thermal model, and the temperature at which an EoS has
// pressure P at volume V.
//
// Temperatures in kelvin; volumes in the units of the EoS (lengths for a
// linear EoS). Failures set err_eos and return Tref (get_temperature_p0) or
// the last trial temperature (get_temperature); a flag set before a call is
// kept.
#ifndef PELK_EOS_TEMPERATURE_H
#define PELK_EOS_TEMPERATURE_H

#include "eos_types.h"

namespace pelk_eos {

// T in [tmin, tmax] at which V0(T) of the thermal-expansion model equals v,
// by the closed inversions of Berman 1988 (linear or quadratic), Fei 1995
// (cubic), Modified HP1998 (quadratic in sqrt T), Kroll and Salje low-T. The
// HP thermal-pressure model takes v as its thermal pressure. Berman and Fei
// without their a1 term return the linear inversion unbounded. Where no
// acceptable temperature exists (also for models whose V0 does not move with
// T) err_eos is set with "No valid solution for temperature" and the result
// is Tref.
float get_temperature_p0(float v, const EOS_TYPE& eos, float tmin = 0.0f, float tmax = 10000.0f);

// T at which get_pressure(v, T) equals p: steps of 100 K from the
// get_temperature_p0 estimate (Tref where there is none), reversed when the
// misfit grows and halved when it changes sign, ending on the first step
// below 1 K; after 10000 steps err_eos is set. Tref without a thermal model;
// the get_temperature_p0 value without a compression model.
float get_temperature(float p, float v, const EOS_TYPE& eos);

}  // namespace pelk_eos

#endif
