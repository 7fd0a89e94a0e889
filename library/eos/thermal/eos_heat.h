// Thermal expansion, heat capacities and the thermal Grueneisen parameter of
// an EoS record at (P, T).
//
// The Mie-Gruneisen-Debye and Einstein models give Cv from their vibrational
// modes and alpha from Cv; every other thermal model gives alpha from
// differences of V(P, T), and Cv, Cp follow by the thermodynamic identities
// with its Grueneisen parameter gamma0 (slot 18). alpha is in 1/K, unscaled
// (reports multiply it by alphafactor); for a linear EoS it is the linear
// coefficient. Heat capacities are in J/mol/K when the EoS units are GPa or
// kbar and cm3/mol.
//
// Errors: the routines set none of their own beyond the bounded step search
// of alpha_cal; errors of the volume, moduli and Debye functions stay in
// err_eos. A flag that was set before a call is kept.
#ifndef PELK_EOS_HEAT_H
#define PELK_EOS_HEAT_H

#include <optional>

#include "eos_types.h"

namespace pelk_eos {

// alpha = (1/V) dV/dT at constant P. deltat is the temperature step of the
// differences (by default min(80, 0.001/alpha0)); steps are reduced near the
// model's low-temperature limit and kept on one side of a transition. 0 for
// no thermal model and below a model's characteristic low temperature.
float alpha_cal(float p, float t, const EOS_TYPE& eos, std::optional<float> deltat = std::nullopt);

// Cv of mode iosc (0 main, 1 or 2 an extra oscillator) for the mode models,
// otherwise (and for any other or no iosc) the total. 0 where gamma0 is 0
// for the models without modes.
float get_cv(float p, float t, const EOS_TYPE& eos, std::optional<int> iosc = std::nullopt);

// Cp; 0 where gamma0 is 0.
float get_cp(float p, float t, const EOS_TYPE& eos);

// The Grueneisen parameter of mode iosc at V(p, t).
float get_grun_pt(float p, float t, const EOS_TYPE& eos, std::optional<int> iosc = std::nullopt);

// The thermal Grueneisen parameter: the heat-capacity weighted mean of the
// mode parameters at V(p, t); where every heat capacity vanishes, the limit
// of that mean as T -> 0. The main mode's parameter when there are no extra
// oscillators, with a transition, or for a model without modes.
float get_grun_th(float p, float t, const EOS_TYPE& eos);

// The same with the older rules: the T -> 0 limit taken at T = 0 only, the
// weights divided by the total Cv.
float get_grun_th_old(float p, float t, const EOS_TYPE& eos);

}  // namespace pelk_eos

#endif
