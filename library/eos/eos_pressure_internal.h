// Pieces shared by the pressure, volume and table routines; not for callers
// outside the engine.
#ifndef PELK_EOS_PRESSURE_INTERNAL_H
#define PELK_EOS_PRESSURE_INTERNAL_H

#include <string>
#include <string_view>

#include "eos_types.h"

namespace pelk_eos::pressure_internal {

// K0 and K'0 at T by the cross-term rules (linear dK/dT, Hellfrich-Conn),
// as the record holds them: linear moduli for a linear EoS.
struct moduli_at_t {
  float k;
  float kp;
};
moduli_at_t cross_moduli(float t, const EOS_TYPE& eos);

// get_pressure without its PTV-table branch and error isolation: err_eos must
// be false on entry. With transition false the Landau model is left out, so
// the result is the pressure of the strain-free volume.
float pressure_of_record(float v, float t, const EOS_TYPE& eos, bool transition);

// The moduli of the compression formulas at T, in volume terms (divided by 3
// for a linear EoS), and pressure_of_record with them computed beforehand: a
// search at one T forms them once.
struct compression_moduli {
  float k, kp, kpp, z;
};
compression_moduli moduli_for_pressure(float t, const EOS_TYPE& eos);
float pressure_at(float v, float t, const EOS_TYPE& eos, const compression_moduli& m, bool transition);

// The volume-unit ratio of a length or volume ratio: cubed for a linear EoS.
inline float volume_ratio(float r, const EOS_TYPE& eos) { return eos.linear ? r * r * r : r; }

// Adds a suffix to the trimmed err_eos_mess (within its 256 characters) and
// sets err_eos.
void append_error(std::string_view suffix);

}  // namespace pelk_eos::pressure_internal

#endif
