// Pieces the axial-set routines share; not for callers outside the engine.
#ifndef PELK_EOS_AXIAL_INTERNAL_H
#define PELK_EOS_AXIAL_INTERNAL_H

#include <string>
#include <string_view>

#include "eos_axial.h"
#include "pelk_string_utilities.h"

namespace pelk_eos::axial_internal {

// The first four letters of the upper-cased system: the key the crystal-system
// rules go by.
inline std::string system_key(const EOS_CELL_TYPE& cell) {
  return pelk_string_utilities::u_case(std::string_view(cell.system).substr(0, 4));
}

// The upper-cased system as far as its 30 characters go.
inline std::string system_text(const EOS_CELL_TYPE& cell) {
  return pelk_string_utilities::u_case(std::string_view(cell.system).substr(0, 30));
}

// The first character of a selector text ("P"/"T", "U"/"H") upper-cased;
// a blank for an empty text.
inline char first_upper(std::string_view text) {
  if (text.empty()) return ' ';
  return pelk_string_utilities::u_case(text.substr(0, 1))[0];
}

inline bool angle_sets(std::string_view key) { return key == "MONO" || key == "TRIC"; }
inline bool orthogonal_like(std::string_view key) { return key == "TRIC" || key == "MONO" || key == "ORTH"; }
inline bool uniaxial(std::string_view key) { return key == "TETR" || key == "TRIG" || key == "HEXA"; }
inline bool cubic_like(std::string_view key) { return key == "CUBI" || key == "ISOT"; }

inline bool member_index(int ieos) { return ieos >= 0 && ieos <= 6; }

// The EoS that serves member ieos by its state: its own (loaded), that of the
// a axis (copied), that of the unique axis; nullptr for a calculated member,
// for no EoS and for an index or unique axis that names no member.
inline const EOS_TYPE* member_eos(const EOS_CELL_TYPE& cell, int ieos) {
  if (!member_index(ieos)) return nullptr;
  switch (cell.loaded(ieos)) {
    case axial_loaded: return &cell.eos(ieos);
    case axial_copy_a: return &cell.eos(1);
    case axial_unique:
      return cell.unique_axis >= 1 && cell.unique_axis <= 3 ? &cell.eos(cell.unique_axis) : nullptr;
    default: return nullptr;
  }
}

inline bool calculated(const EOS_CELL_TYPE& cell, int ieos) {
  return member_index(ieos) && cell.loaded(ieos) == axial_calculated;
}

// Monoclinic or triclinic set that has no angle polynomial: a calculated
// member then rests on right angles. Reported under the routine's own name;
// the calculation goes on.
inline void check_angle_polynomial(const EOS_CELL_TYPE& cell, std::string_view routine) {
  if (angle_sets(system_key(cell)) && cell.eosang.iangle == 0)
    set_err_eos(std::string(routine) + " called for mono or triclinic, without angle poly set");
}

// A member's quantity by its state: own(p, t, eos) from the EoS that serves
// it, third(p, t, cell, ieos) for a calculated member, 0 for no EoS.
template <class Own, class Third>
float by_member(float p, float t, const EOS_CELL_TYPE& cell, int ieos, Own own, Third third) {
  if (calculated(cell, ieos)) return third(p, t, cell, ieos);
  const EOS_TYPE* e = member_eos(cell, ieos);
  return e ? own(p, t, *e) : 0.0f;
}

// The same for the member named by axis, general(p, t, cell, axis) for the
// general direction, 0 for any other index.
template <class Member, class General>
float by_axis(float p, float t, const EOS_CELL_TYPE& cell, const AXIS_TYPE& axis, Member member,
              General general) {
  if (member_index(axis.ieos)) return member(p, t, cell, axis.ieos);
  if (axis.ieos == axial_general) return general(p, t, cell, axis);
  return 0.0f;
}

// 1/x, or 0 where x is 0: a relation whose sum of compliances vanishes has
// no modulus to give.
inline float inverse(float x) { return x != 0.0f ? 1.0f / x : 0.0f; }

// d/dx (x = P or T) of the modulus of calculated member ieos, from the
// derivative of the compliance relation K_x/K^2 = sum M_x/M^2 - correction;
// own gives M_x of one EoS (K' or dK/dT), correction is -d(F_P/F)/dx.
float calculated_modulus_derivative(float p, float t, const EOS_CELL_TYPE& cell, int ieos,
                                    float (*own)(float, float, const EOS_TYPE&), float correction);

// Slope at knot k of the cubic spline through n points (n at most 21).
float spline_slope(const float* x, const float* y, int n, int k);

}  // namespace pelk_eos::axial_internal

#endif
