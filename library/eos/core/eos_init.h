// Building an EoS record and resetting one block of its parameters to the
// defaults of the model whose index the record holds.
//
// A model change is made by storing the new index and calling the matching
// reset; each reset ends by refreshing the names of its block and the use
// flags. Out-of-range indices are clamped to 0, the "None" model. Nothing here
// fails or reports.
#ifndef PELK_EOS_INIT_H
#define PELK_EOS_INIT_H

#include <optional>
#include <string_view>

#include "eos_types.h"

namespace pelk_eos {

// Builds eos from scratch. linear_kind starting with "LIN" (any case) makes a
// linear EoS. A model index below its lowest accepted value (-1 for the
// thermal model, 0 for the others) counts as absent: no reset runs for it.
void init_eos_type(EOS_TYPE& eos, std::optional<std::string_view> linear_kind = std::nullopt,
                   std::optional<int> thermal_model = std::nullopt,
                   std::optional<int> transition_model = std::nullopt,
                   std::optional<int> shear_model = std::nullopt,
                   std::optional<int> cross_model = std::nullopt);

// Thermal block (slots 10-19, Tref, factors, flags) to the defaults of itherm;
// also resets the cross terms, and the oscillators unless itherm allows them.
void init_eos_thermal(EOS_TYPE& eos);
// Transition block (slots 20-29) to the defaults of itran.
void init_eos_transition(EOS_TYPE& eos);
// Cross-term block (slots 8-9); a thermal-pressure EoS gets no cross term.
void init_eos_cross(EOS_TYPE& eos);
// Shear block (slots 30-34); model 0 is an infinitely stiff shear modulus.
void init_eos_shear(EOS_TYPE& eos);
// Extra oscillators: which = 1 the first (slots 40-44), 2 the second (45-49),
// 3 both; any other value resets none and only refreshes names and use flags.
void init_eos_osc(EOS_TYPE& eos, int which);
// Group scales (slots 50-59) to 1, unused.
void init_eos_groupscales(EOS_TYPE& eos);
// Angle polynomials to constant 90 degree angles.
void init_eos_angles(EOS_TYPE& eos);

}  // namespace pelk_eos

#endif
