// The records of the engine benchmark (GPa, cm3/mol), shared with the tests
// that record the engine's answers for them.
#ifndef KALVOR7_TESTS_EOS_BENCH_FIXTURES_H
#define KALVOR7_TESTS_EOS_BENCH_FIXTURES_H

#include "pelk_eos.h"

namespace kalvor7_test {

inline pelk_eos::EOS_TYPE bench_base(int imodel, int itherm) {
  pelk_eos::EOS_TYPE e;
  pelk_eos::init_eos_type(e, std::nullopt, itherm);
  e.imodel = imodel;
  e.iorder = 3;
  pelk_eos::set_eos_names(e);
  e.pscale_name = "GPa";
  e.vscale_name = "cm3/mol";
  e.params(1) = 11.25f;
  e.params(2) = 160.0f;
  e.params(3) = 4.5f;
  pelk_eos::set_eos_use(e);
  pelk_eos::set_eos_implied_values(e);
  return e;
}

inline pelk_eos::EOS_TYPE bench_bm3_berman() {
  pelk_eos::EOS_TYPE e = bench_base(2, 1);
  e.params(10) = 3.0e-5f;
  e.params(11) = 1.0e-8f;
  return e;
}

inline pelk_eos::EOS_TYPE bench_vinet_hp() {
  pelk_eos::EOS_TYPE e = bench_base(3, 6);
  e.params(10) = 3.0e-5f;
  e.params(11) = 600.0f;
  e.params(13) = 7.0f;
  return e;
}

inline pelk_eos::EOS_TYPE bench_tait_mgd() {
  pelk_eos::EOS_TYPE e = bench_base(5, 7);
  e.params(11) = 800.0f;
  e.params(13) = 7.0f;
  e.params(18) = 1.4f;
  e.params(19) = 1.0f;
  return e;
}

inline pelk_eos::EOS_TYPE bench_bm3_landau() {
  pelk_eos::EOS_TYPE e = bench_base(2, 0);
  e.itran = 1;
  pelk_eos::init_eos_transition(e);
  e.params(21) = 8.0f;    // Ptr
  e.params(24) = 0.005f;  // aL
  e.params(25) = 0.5f;
  return e;
}

// BM3 + Berman with a linear dK/dT, as a fit refines it: V0, K0, K', dK/dT,
// alpha0 and alpha1.
inline pelk_eos::EOS_TYPE bench_bm3_berman_dkdt() {
  pelk_eos::EOS_TYPE e = bench_bm3_berman();
  e.icross = 1;
  pelk_eos::init_eos_cross(e);
  pelk_eos::set_eos_use(e);
  e.params(8) = -0.02f;
  for (int j : {1, 2, 3, 8, 10, 11}) e.iref(j) = 1;
  return e;
}

}  // namespace kalvor7_test

#endif
