// EoS records for the report tests: each sets every value the reports show,
// so that the golden files do not depend on defaults changing elsewhere.
#ifndef KALVOR7_TESTS_EOS_REPORT_FIXTURES_H
#define KALVOR7_TESTS_EOS_REPORT_FIXTURES_H

#include <string>

#include "pelk_eos.h"

namespace kalvor7_test {

// Names, use flags and implied values after the models were chosen.
inline void finish_setup(pelk_eos::EOS_TYPE& e) {
  pelk_eos::set_eos_names(e);
  pelk_eos::set_thermal_names(e);
  pelk_eos::set_cross_names(e);
  pelk_eos::set_transition_names(e);
  pelk_eos::set_shear_names(e);
  pelk_eos::set_osc_names(e);
  pelk_eos::set_eos_use(e);
  pelk_eos::set_eos_implied_values(e);
}

// Refined slot i with standard deviation s: esd, iref and the vcv diagonal.
inline void refine(pelk_eos::EOS_TYPE& e, int i, float s) {
  e.iref(i) = 1;
  e.esd(i) = s;
  e.vcv(i, i) = s * s;
}

inline void covariance(pelk_eos::EOS_TYPE& e, int i, int j, float c) {
  e.vcv(i, j) = c;
  e.vcv(j, i) = c;
}

// Third-order Birch-Murnaghan volume EoS in GPa and A^3, V0, K0 and K'
// refined with a negative K0-K' covariance, three data-group scales.
inline pelk_eos::EOS_TYPE bm3_eos() {
  pelk_eos::EOS_TYPE e;
  pelk_eos::init_eos_type(e);
  e.title = "Quartz BM3 fixture";
  e.savedate = "Saved 15 December 2026 at 20:00";
  e.doc(1) = "Fitted to room-temperature compression data";
  e.doc(3) = "Group 3 scale held fixed";
  e.system = "Trigonal";
  e.pscale_name = "GPa";
  e.vscale_name = "A^3";
  e.stoich = 3.0f;
  e.imodel = 2;
  e.iorder = 3;
  e.itherm = 0;
  finish_setup(e);
  e.params(1) = 112.98f;
  e.params(2) = 37.12f;
  e.params(3) = 5.99f;
  pelk_eos::set_eos_implied_values(e);
  refine(e, 1, 0.02f);
  refine(e, 2, 0.45f);
  refine(e, 3, 0.21f);
  covariance(e, 1, 2, 0.0011f);
  covariance(e, 2, 3, -0.0905f);
  e.iuse(51) = 1;
  e.iuse(52) = 1;
  e.iuse(53) = 2;
  e.params(51) = 1.0f;
  e.params(52) = 1.0021f;
  e.params(53) = 0.998f;
  refine(e, 52, 0.0007f);
  e.parname(51) = "Scl1";
  e.parname(52) = "Scl2";
  e.parname(53) = "Scl3";
  e.comment(51) = "Scale factor for data group 1";
  e.comment(52) = "Scale factor for data group 2";
  e.comment(53) = "Scale factor for data group 3";
  return e;
}

// Linear BM3 EoS of the a axis (lengths in A, M0 = 3 K0).
inline pelk_eos::EOS_TYPE linear_eos() {
  pelk_eos::EOS_TYPE e;
  pelk_eos::init_eos_type(e, "linear");
  e.title = "Quartz a axis";
  e.savedate = "Saved 15 December 2026 at 20:05";
  e.system = "Trigonal";
  e.direction = "  a axis [100]";
  e.pscale_name = "GPa";
  e.vscale_name = "A";
  e.stoich = 1.0f;
  e.imodel = 2;
  e.iorder = 3;
  finish_setup(e);
  e.params(1) = 4.9137f;
  e.params(2) = 144.0f;
  e.params(3) = 17.0f;
  pelk_eos::set_eos_implied_values(e);
  refine(e, 1, 0.0004f);
  refine(e, 2, 2.1f);
  refine(e, 3, 0.9f);
  covariance(e, 2, 3, -1.5f);
  return e;
}

// BM3 with the Berman thermal expansion, a linear dK/dT cross term and a
// reference density, in GPa and A^3.
inline pelk_eos::EOS_TYPE pvt_berman_eos() {
  pelk_eos::EOS_TYPE e;
  pelk_eos::init_eos_type(e);
  e.title = "Forsterite BM3 Berman dK/dT";
  e.savedate = "Saved 15 December 2026 at 20:10";
  e.system = "Orthorhombic";
  e.pscale_name = "GPa";
  e.vscale_name = "A^3";
  e.stoich = 4.0f;
  e.density0 = 3.222f;
  e.imodel = 2;
  e.iorder = 3;
  e.itherm = 1;
  pelk_eos::init_eos_thermal(e);
  e.icross = 1;
  pelk_eos::init_eos_cross(e);
  finish_setup(e);
  pelk_eos::set_eos_factors(e);
  e.params(1) = 290.4f;
  e.params(2) = 128.0f;
  e.params(3) = 4.3f;
  e.params(8) = -0.021f;
  e.params(10) = 2.8e-5f;
  e.params(11) = 9.6e-9f;
  pelk_eos::set_eos_implied_values(e);
  refine(e, 1, 0.05f);
  refine(e, 2, 1.1f);
  refine(e, 3, 0.2f);
  refine(e, 8, 0.002f);
  refine(e, 10, 1.0e-6f);
  refine(e, 11, 1.2e-9f);
  covariance(e, 2, 3, -0.19f);
  covariance(e, 10, 11, -1.0e-15f);
  return e;
}

// Vinet with the Mie-Gruneisen-Debye thermal pressure in GPa and cm3/mol
// (heat capacities in J/mol/K), a reference density and Gruneisen terms.
inline pelk_eos::EOS_TYPE mgd_eos() {
  pelk_eos::EOS_TYPE e;
  pelk_eos::init_eos_type(e);
  e.title = "Periclase Vinet MGD";
  e.savedate = "Saved 15 December 2026 at 20:15";
  e.system = "Cubic";
  e.pscale_name = "GPa";
  e.vscale_name = "cm3/mol";
  e.stoich = 1.0f;
  e.density0 = 3.585f;
  e.imodel = 3;
  e.iorder = 3;
  e.itherm = 7;
  pelk_eos::init_eos_thermal(e);
  finish_setup(e);
  pelk_eos::set_eos_factors(e);
  e.params(1) = 11.248f;
  e.params(2) = 160.2f;
  e.params(3) = 4.15f;
  e.params(11) = 773.0f;
  e.params(13) = 2.0f;
  e.params(18) = 1.524f;
  e.params(19) = 1.65f;
  pelk_eos::set_eos_use(e);
  pelk_eos::set_eos_implied_values(e);
  refine(e, 1, 0.002f);
  refine(e, 2, 0.9f);
  refine(e, 3, 0.08f);
  refine(e, 11, 12.0f);
  refine(e, 18, 0.03f);
  refine(e, 19, 0.2f);
  covariance(e, 2, 3, -0.06f);
  covariance(e, 18, 19, 0.003f);
  return e;
}

}  // namespace kalvor7_test

#endif
