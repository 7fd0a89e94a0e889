// Records whose refined K'' or dK/dT is set to a given value, with
// covariances: at 0, at values small against their esds (1e-7 to 1e-4,
// either sign) and at an ordinary value, the esds of the engine, of the P-T
// table and of the calculator's pages must be those of a propagation in
// double, and so continuous through 0.
#ifndef KALVOR7_TESTS_EOS_ESD_FIXTURES_H
#define KALVOR7_TESTS_EOS_ESD_FIXTURES_H

#include <cmath>
#include <string>

#include "pelk_eos.h"
#include "pressure_fixtures.h"
#include "report_fixtures.h"

namespace kalvor7_test {

// The values of K'' or dK/dT tried besides the record's ordinary one.
inline constexpr float small_values[] = {0.0f, 1.0e-7f, -1.0e-7f, 1.0e-5f, -1.0e-5f, 1.0e-4f, -1.0e-4f};

// Covariance of slots i and j from their esds and a correlation.
inline void correlate(pelk_eos::EOS_TYPE& e, int i, int j, float rho) {
  covariance(e, i, j, rho * std::sqrt(e.vcv(i, i) * e.vcv(j, j)));
}

// BM4 (V0 40, K0 160, K' 4.8, ordinary K'' -0.045) with V0, K0, K' and K''
// refined, esds 0.02, 1.5, 0.1 and 0.063, every pair correlated (a positive
// definite matrix), K'' set to kpp.
inline pelk_eos::EOS_TYPE bm4_correlated(float kpp) {
  pelk_eos::EOS_TYPE e = make_compression_eos(compression_cases[3]);
  pelk_eos::set_eos_use(e);
  e.params(4) = kpp;
  refine(e, 1, 0.02f);
  refine(e, 2, 1.5f);
  refine(e, 3, 0.1f);
  refine(e, 4, 0.063f);
  correlate(e, 1, 2, -0.5f);
  correlate(e, 1, 3, 0.3f);
  correlate(e, 1, 4, -0.2f);
  correlate(e, 2, 3, -0.8f);
  correlate(e, 2, 4, 0.6f);
  correlate(e, 3, 4, -0.9f);
  return e;
}

// The BM3 + Berman + linear dK/dT record of the report tests (ordinary
// dK/dT -0.021, esd 0.002) with dK/dT correlated with K0 (-0.5) and K'
// (0.3) besides its K0-K' covariance, dK/dT set to dkdt.
inline pelk_eos::EOS_TYPE berman_dkdt_correlated(float dkdt) {
  pelk_eos::EOS_TYPE e = pvt_berman_eos();
  e.params(8) = dkdt;
  correlate(e, 2, 8, -0.5f);
  correlate(e, 3, 8, 0.3f);
  return e;
}

// The lowest pressure at t whose state passes the physical check, between
// one that passes and a lower one that does not: the edge of the EoS under
// tension, beyond which every stepped record of some parameter falls,
// however small its step.
inline float edge_under_tension(const pelk_eos::EOS_TYPE& e, float t, float passes, float fails) {
  for (;;) {
    const float mid = 0.5f * (passes + fails);
    if (mid == passes || mid == fails) return passes;
    pelk_eos::init_err_eos();
    pelk_eos::physical_check(e, mid, t);
    (pelk_eos::err_eos ? fails : passes) = mid;
  }
}

}  // namespace kalvor7_test

#endif
