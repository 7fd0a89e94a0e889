// Records for the pressure, volume and table tests: one compression model at
// a time, with every parameter it reads given explicitly.
#ifndef KALVOR7_TESTS_EOS_PRESSURE_FIXTURES_H
#define KALVOR7_TESTS_EOS_PRESSURE_FIXTURES_H

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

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

// Extra oscillator i (1 or 2) of kind 1 (Debye) or 2 (Einstein).
inline void add_oscillator(pelk_eos::EOS_TYPE& e, int i, int kind, float fraction, float theta, float gamma,
                           float q) {
  e.iosc(i) = kind;
  pelk_eos::init_eos_osc(e, i);
  const int s = i == 1 ? 40 : 45;
  e.params(s) = fraction;
  e.params(s + 1) = theta;
  e.params(s + 2) = gamma;
  e.params(s + 3) = q;
}

// BM3 under Mie-Gruneisen-Debye (7) or Einstein (8) with an Einstein
// oscillator of 30 % and a Debye oscillator of 20 % of the modes.
inline pelk_eos::EOS_TYPE three_mode_eos(int itherm) {
  pelk_eos::EOS_TYPE e = make_thermal_eos(compression_cases[2], itherm);
  add_oscillator(e, 1, 2, 0.3f, 900.0f, 1.0f, 1.0f);
  add_oscillator(e, 2, 1, 0.2f, 250.0f, 2.0f, 1.5f);
  return e;
}

// A P-T-V table EoS with V0 = 40 read from tests/data/<name>: "P T V/V0"
// lines, pressures rising within each temperature, np by nt points.
inline pelk_eos::EOS_TYPE table_eos_from_file(const std::string& name, int np, int nt) {
  pelk_eos::EOS_TYPE e;
  pelk_eos::init_eos_type(e);
  e.imodel = -1;
  pelk_eos::set_eos_names(e);
  e.params(1) = 40.0f;
  e.table.np = np;
  e.table.nt = nt;
  e.table.ptv.allocate(np, nt, 3);
  std::ifstream in(std::string(KALVOR7_TEST_DATA) + "/" + name);
  std::string line;
  int n = 0;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    const int i = n % np + 1, j = n / np + 1;
    for (int k = 1; k <= 3; ++k) fields >> e.table.ptv(i, j, k);
    ++n;
  }
  EXPECT_EQ(n, np * nt) << name;
  e.table.pmin = e.table.ptv(1, 1, 1);
  e.table.pmax = e.table.ptv(np, 1, 1);
  e.table.tmin = e.table.ptv(1, 1, 2);
  e.table.tmax = e.table.ptv(1, nt, 2);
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
