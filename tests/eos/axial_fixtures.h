// Axial sets for the axial-set tests: one Birch-Murnaghan EoS per member with
// a Berman expansion, each member with its own reference length (so a copy
// can be told from the original), assembled into a set of any system.
#ifndef KALVOR7_TESTS_EOS_AXIAL_FIXTURES_H
#define KALVOR7_TESTS_EOS_AXIAL_FIXTURES_H

#include <string>
#include <string_view>

#include "pelk_eos.h"

namespace kalvor7_test {

struct member_case {
  float x0;      // V0 or L0
  float k0, kp;  // K0 and K' of the volume, M0 and M' of a length (GPa)
  float alpha0;  // Berman alpha0 (1/K), volume or linear
  float alpha1;  // Berman alpha1 (1/K^2)
};

// V, a, b, c, d100, d010, d001.
inline constexpr member_case member_cases[7] = {
    {210.0f, 95.0f, 4.5f, 3.0e-5f, 1.0e-8f},  {5.0f, 300.0f, 12.0f, 1.2e-5f, 4.0e-9f},
    {6.0f, 360.0f, 11.0f, 0.8e-5f, 2.0e-9f},  {7.0f, 240.0f, 10.0f, 1.0e-5f, 5.0e-9f},
    {4.9f, 310.0f, 12.5f, 1.1e-5f, 3.0e-9f},  {5.9f, 350.0f, 11.5f, 0.9e-5f, 2.0e-9f},
    {6.8f, 250.0f, 10.5f, 1.05e-5f, 4.0e-9f},
};

// Third-order Birch-Murnaghan EoS of member i with the Berman expansion; the
// axes and spacings are linear EoS.
inline pelk_eos::EOS_TYPE member_eos(int i, bool thermal = true) {
  const member_case& m = member_cases[i];
  pelk_eos::EOS_TYPE e;
  pelk_eos::init_eos_type(e, i == 0 ? "" : "linear");
  e.imodel = 2;
  e.iorder = 3;
  pelk_eos::set_eos_names(e);
  pelk_eos::set_eos_use(e);
  e.params(1) = m.x0;
  e.params(2) = m.k0;
  e.params(3) = m.kp;
  if (thermal) {
    e.itherm = 1;
    pelk_eos::init_eos_thermal(e);
    e.params(10) = m.alpha0;
    e.params(11) = m.alpha1;
  }
  pelk_eos::set_eos_implied_values(e);
  return e;
}

// A set of the given system with the members named by digits in `members`
// ("013": V, a and c) loaded, then prepared by set_cell_types.
inline pelk_eos::EOS_CELL_TYPE make_set(std::string_view system, std::string_view members,
                                        std::string_view unique = "", bool angles = false, bool thermal = true) {
  pelk_eos::EOS_CELL_TYPE cell;
  pelk_eos::init_eos_cell_type(cell);
  cell.system = std::string(system);
  cell.unique = std::string(unique);
  for (char d : members) cell.eos(d - '0') = member_eos(d - '0', thermal);
  if (angles) cell.eosang.iangle = 1;
  pelk_eos::set_cell_types(cell);
  return cell;
}

// The states of members 0-6 as a string of digits, "1113000".
inline std::string states(const pelk_eos::EOS_CELL_TYPE& cell) {
  std::string s;
  for (int i = 0; i <= 6; ++i) s += static_cast<char>('0' + cell.loaded(i));
  return s;
}

}  // namespace kalvor7_test

#endif
