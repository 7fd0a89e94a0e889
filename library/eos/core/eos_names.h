// Model set-up: everything an EoS record derives from its model indices.
//
// After a change of the compression model, its order or the linear flag a
// caller runs set_eos_names, set_eos_use and set_eos_implied_values in that
// order; after parameter values change, set_eos_implied_values. None of these
// routines reports an error; out-of-range model indices are clamped to 0.
#ifndef PELK_EOS_NAMES_H
#define PELK_EOS_NAMES_H

#include <optional>

#include "eos_types.h"

namespace pelk_eos {

// ---- Names and descriptions of the parameters --------------------------------
// Compression model name and slots 1-5; blanks direction of a volume EoS and
// left-adjusts the unit texts.
void set_eos_names(EOS_TYPE& eos);
// Thermal model name, slot 1, slot 3 (Kroll) and slots 10-19.
void set_thermal_names(EOS_TYPE& eos);
// Transition model name and slots 20-29.
void set_transition_names(EOS_TYPE& eos);
// Shear model name and slots 30-34.
void set_shear_names(EOS_TYPE& eos);
// Cross-term model name and slots 8-9.
void set_cross_names(EOS_TYPE& eos);
// Names of the two extra oscillators and slots 40-49.
void set_osc_names(EOS_TYPE& eos);

// ---- Use flags and implied values --------------------------------------------
// iuse of every slot, allowed_orders, tref_fixed, pthermaleos, osc_allowed;
// clears the cross terms of a thermal-pressure EoS and iref of every slot that
// is not refinable. Group-scale flags (50-59) keep what the caller gave them.
// An order outside 2-4 counts as 3; oscillators count only when allowed.
void set_eos_use(EOS_TYPE& eos);
// The order a record of compression model imodel holds for the order
// iorder it was given: a compression model takes an order outside 2-4 as 3
// (set_eos_use), and so does a record without one (imodel 0, or the P-T-V
// table -1) for an order outside 0-4, 3 being the order of init_eos_type and
// 0 the one the pages give "None". A file or settings reader stores this, so
// that the record holds the order a page shows and a save writes.
int accepted_order(int imodel, int iorder);
// Kp and Kpp implied by the compression model and order, and gamma0 implied
// by the HP thermal-pressure model in molar units.
void set_eos_implied_values(EOS_TYPE& eos);

// ---- Predicates --------------------------------------------------------------
// The pressure unit is GPa or kbar.
bool pscalemgd(const EOS_TYPE& eos);
// The volume unit is molar (contains "CM", "3" and "MOL", any case).
bool vscalemgd(const EOS_TYPE& eos);
// A linear EoS may use this model: not APL, not a thermal-pressure model.
bool linear_eos_allowed_eos(const EOS_TYPE& eos);
bool linear_eos_allowed_i(std::optional<int> imodel = std::nullopt, std::optional<int> itherm = std::nullopt);
// itherm names a thermal-pressure model (6 to 10).
bool thermal_pressure_eos(int itherm);
// True on the low side of the transition (indicator +1), the other side for
// indicator -1; false without a transition model.
bool transition_phase(float p, float t, const EOS_TYPE& eos);

// Display factors of the models (factor, alphafactor).
void set_eos_factors(EOS_TYPE& eos);
// The factors set_eos_factors gives a record with these thermal and
// transition models.
eos_real_vector print_factors(int itherm, int itran);

}  // namespace pelk_eos

#endif
