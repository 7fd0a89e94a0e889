// Records for the pressure, volume and table tests: one compression model at
// a time, with every parameter it reads given explicitly.
#ifndef KALVOR7_TESTS_EOS_PRESSURE_FIXTURES_H
#define KALVOR7_TESTS_EOS_PRESSURE_FIXTURES_H

#include <gtest/gtest.h>

#include "pelk_eos.h"

namespace kalvor7_test {

struct compression_case {
  const char* name;
  int imodel;
  int iorder;
  float k0, kp, kpp;  // K'' matters only where the model and order read it
};

// Realistic moduli (GPa) for each model and order.
inline constexpr compression_case compression_cases[] = {
    {"Murnaghan", 1, 3, 160.0f, 4.5f, 0.0f},
    {"BM2", 2, 2, 160.0f, 4.0f, 0.0f},
    {"BM3", 2, 3, 160.0f, 4.8f, 0.0f},
    {"BM4", 2, 4, 160.0f, 4.8f, -0.045f},
    {"Vinet2", 3, 2, 120.0f, 1.0f, 0.0f},
    {"Vinet3", 3, 3, 120.0f, 5.2f, 0.0f},
    {"NS2", 4, 2, 100.0f, 2.0f, 0.0f},
    {"NS3", 4, 3, 100.0f, 4.3f, 0.0f},
    {"NS4", 4, 4, 100.0f, 4.3f, -0.05f},
    {"Tait2", 5, 2, 90.0f, 4.0f, 0.0f},
    {"Tait3", 5, 3, 90.0f, 5.5f, 0.0f},
    {"Tait4", 5, 4, 90.0f, 5.5f, -0.063f},
    {"APL2", 6, 2, 140.0f, 4.0f, 0.0f},
    {"APL3", 6, 3, 140.0f, 4.6f, 0.0f},
    {"APL4", 6, 4, 140.0f, 4.6f, -0.04f},
    {"Kumar", 7, 3, 130.0f, 4.1f, 0.0f},
};

// A volume EoS (V0 = 40 A^3, 8 electrons for APL) of the given case, with no
// thermal or transition model; linear = true makes it the EoS of a length
// with the same cubed quantities (L0 = cbrt(V0), M = 3K).
inline pelk_eos::EOS_TYPE make_compression_eos(const compression_case& c, bool linear = false) {
  pelk_eos::EOS_TYPE e;
  pelk_eos::init_eos_type(e, linear ? "linear" : "");
  e.imodel = c.imodel;
  e.iorder = c.iorder;
  pelk_eos::set_eos_names(e);
  const float scale = linear ? 3.0f : 1.0f;
  e.params(1) = linear ? 3.4199519f : 40.0f;  // cbrt(40) to float precision
  e.params(2) = c.k0 * scale;
  e.params(3) = c.kp * scale;
  e.params(4) = c.kpp * scale;
  e.params(5) = 8.0f;
  return e;
}

// The same EoS with thermal model itherm (1-8) and typical parameters; the
// thermal-pressure models get GPa and molar volumes for their unit factor.
inline pelk_eos::EOS_TYPE make_thermal_eos(const compression_case& c, int itherm, bool linear = false) {
  pelk_eos::EOS_TYPE e = make_compression_eos(c, linear);
  e.itherm = itherm;
  pelk_eos::init_eos_thermal(e);
  const float lin = linear ? 1.0f / 3.0f : 1.0f;  // linear expansion coefficients
  switch (itherm) {
    case 1: e.params(10) = 3.0e-5f * lin; e.params(11) = 1.0e-8f * lin; break;
    case 2: e.params(10) = 2.5e-5f * lin; e.params(11) = 1.0e-8f * lin; e.params(12) = 0.5f * lin; break;
    case 3: e.params(10) = 3.0e-5f * lin; e.params(11) = -1.0e-4f * lin; break;
    case 4: e.params(10) = 3.0e-5f * lin; e.params(11) = 400.0f; break;
    case 5: e.params(10) = 3.0e-5f * lin; e.params(11) = 300.0f; break;
    case 6: e.params(10) = 3.0e-5f; e.params(11) = 400.0f; e.params(13) = 2.0f; break;
    case 7:
    case 8:
      e.pscale_name = "GPa";
      e.vscale_name = "cm3/mol";
      e.params(11) = 500.0f;
      e.params(13) = 2.0f;
      e.params(18) = 1.5f;
      e.params(19) = 1.0f;
      break;
    default: break;
  }
  return e;
}

// Every test starts and ends with the engine's flags clear.
class EosFlagsTest : public ::testing::Test {
 protected:
  void SetUp() override { pelk_eos::init_err_eos(); }
  void TearDown() override { pelk_eos::init_err_eos(); }
};

}  // namespace kalvor7_test

#endif
