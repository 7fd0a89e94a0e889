// Checks that an EoS means something: units that suit its models, parameter
// values that are physically possible (repaired in place), and states
// (P, T, V) at which the compressional part and the thermal model are still
// valid.
//
// Errors: check_scales and eosparams_check clear both pairs on entry.
// check_scales only warns; eosparams_check sets err_eos for every repair and
// joins the texts of all repairs. pveos_check and physical_check set err_eos
// with a text saying why the EoS is not valid at the state; they change
// nothing but the flags.
#ifndef PELK_EOS_CHECKS_H
#define PELK_EOS_CHECKS_H

#include <optional>

#include "eos_lists.h"
#include "eos_types.h"

namespace pelk_eos {

// Warns (warn_eos) when the units of eos do not suit its models: APL needs
// GPa and A^3 (A for a linear EoS), the Mie-Gruneisen-Debye and Einstein
// models kbar or GPa and cm3/mol; with a data set, when its units differ
// from those of eos. Repairs nothing.
void check_scales(const EOS_TYPE& eos);
void check_scales(const EOS_TYPE& eos, const EOS_DATA_LIST_TYPE& dat);

// Resets impossible parameter values (V0, K0, Z, Tref, characteristic
// temperatures, mode fractions, group scales) and reports each repair, and
// the doubtful cases that it cannot repair, in err_eos_mess (the number of
// atoms of the HP thermal-pressure model in warn_eos_mess). The unit
// warnings of check_scales come first.
void eosparams_check(EOS_TYPE& eos);

// Whether the compressional part of eos is valid at a negative pressure p
// (use_v false) or an expanded volume v (use_v true) at t: fails with
// "K < K0/2" where the modulus would drop below half its zero-pressure value
// (or, for Murnaghan, where the volume would not exist), and with
// "K is negative at P=0 and this T" when K0(t) < 0. Transitions are ignored.
void pveos_check(const EOS_TYPE& eos, float p, float v, float t, bool use_v);

// Whether eos can be evaluated at the given conditions: T and V not
// negative, parameters possible (as eosparams_check finds them, repairing
// nothing), the thermal model within its range, the compressional part
// valid, a positive volume and modulus, P not near the inflection of a phase
// boundary. Stops at the first
// failure with its text in err_eos_mess. Nothing is checked when no
// condition is given, nor for a P-V-T EoS given fewer than two.
void physical_check(const EOS_TYPE& eos, std::optional<float> p = std::nullopt,
                    std::optional<float> t = std::nullopt, std::optional<float> v = std::nullopt);

}  // namespace pelk_eos

#endif
