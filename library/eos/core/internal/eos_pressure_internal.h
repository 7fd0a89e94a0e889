// Pieces shared by the pressure, volume and table routines; not for callers
// outside the engine.
#ifndef PELK_EOS_PRESSURE_INTERNAL_H
#define PELK_EOS_PRESSURE_INTERNAL_H

#include <string>
#include <string_view>

#include "eos_eval_internal.h"
#include "eos_types.h"
#include "pelk_numeric.h"

namespace pelk_eos::pressure_internal {

using eval_internal::compression_moduli;
using eval_internal::record_at_t;

// get_pressure of the record at one temperature, without its PTV-table
// branch and error isolation: err_eos must be false on entry, so every flag
// seen was raised here. With transition false (or a model view without
// one) the Landau model is left out, so the result is the pressure of the
// strain-free volume.
float pressure_at(float v, const record_at_t& at, bool transition);

// Tait coefficients (a, b, c) of the moduli k, kp, kpp as the record holds
// them (linear moduli for a linear EoS); below fourth order K'' is implied.
void tait_coefficients(pelk::fixed_array<float, 1, 3>& abc, float k, float kp, float kpp, bool linear, int iorder);

// The strain-polynomial coefficients m.a1 and m.a2 of compression model
// imodel at order iorder, from the moduli in m.
void strain_polynomial(compression_moduli& m, int imodel, int iorder);

// The volume-unit ratio of a length or volume ratio: cubed for a linear EoS.
inline float volume_ratio(float r, const EOS_TYPE& eos) { return eos.linear ? r * r * r : r; }

// Adds a suffix to the trimmed err_eos_mess (within its 256 characters) and
// sets err_eos.
void append_error(std::string_view suffix);

}  // namespace pelk_eos::pressure_internal

#endif
