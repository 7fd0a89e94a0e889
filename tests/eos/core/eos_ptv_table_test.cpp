// EoS given as a P-T-V table: a grid built from a Murnaghan EoS with Berman
// expansion must reproduce that EoS between its nodes; requests outside the
// grid warn and extrapolate; tables that cannot serve are errors.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "float_compare.h"
#include "pelk_eos.h"
#include "pelk_string_utilities.h"
#include "pressure_fixtures.h"

namespace {

using kalvor7_test::near_rel;
using pelk_eos::EOS_TYPE;
using pelk_eos::get_props_ptvtable;
using kalvor7_test::table_eos_from_file;

using PtvTableTest = kalvor7_test::EosFlagsTest;

// The EoS the fixture was computed from, in double.
constexpr double k0 = 100.0, kp = 4.0, a0 = 3.0e-5, tref = 298.0, v0 = 40.0;
double volume(double p, double t) { return v0 * (1 + a0 * (t - tref)) * std::pow(1 + kp * p / k0, -1 / kp); }
double pressure(double v, double t) {
  return k0 / kp * (std::pow(v / (v0 * (1 + a0 * (t - tref))), -kp) - 1);
}

EOS_TYPE murnaghan_berman_table() { return table_eos_from_file("ptv_murnaghan_berman.dat", 7, 4); }

std::string warn_text() { return pelk_string_utilities::rtrim(pelk_eos::warn_eos_mess); }

// The local Murnaghan fits take their moduli from central differences over
// the 2 GPa rows, which are good to about 0.3% in K; volumes come out to
// 3e-5, pressures to 0.004 GPa.
TEST_F(PtvTableTest, ReproducesTheEoSBetweenNodes) {
  const EOS_TYPE e = murnaghan_berman_table();
  // Mid-points of the grid in P and T, and the last interval of each.
  for (float p : {1.0f, 3.0f, 5.0f, 7.0f, 9.0f, 11.0f}) {
    for (float t : {400.0f, 600.0f, 800.0f, 850.0f}) {
      SCOPED_TRACE(std::to_string(p) + " GPa, " + std::to_string(t) + " K");
      pelk_eos::init_err_eos();
      const float v = pelk_eos::get_volume(p, t, e);
      EXPECT_TRUE(near_rel(v, volume(p, t), 5e-5));
      EXPECT_TRUE(near_rel(pelk_eos::get_pressure(v, t, e), pressure(v, t), 0.0, 5e-3));
      // Murnaghan: K = K0 + K' P at every T; alpha = a0 / (1 + a0 (T - Tref)).
      EXPECT_TRUE(near_rel(get_props_ptvtable(p, t, 0.0f, e, "K"), k0 + kp * p, 4e-3));
      EXPECT_TRUE(near_rel(get_props_ptvtable(p, t, 0.0f, e, "kp"), kp, 2e-2));
      EXPECT_TRUE(near_rel(get_props_ptvtable(p, t, 0.0f, e, " AL"), a0 / (1 + a0 * (t - tref)), 1e-3));
      EXPECT_FALSE(pelk_eos::err_eos) << pelk_eos::err_eos_mess;
      EXPECT_FALSE(pelk_eos::warn_eos) << pelk_eos::warn_eos_mess;
    }
  }
}

TEST_F(PtvTableTest, GridNodeGivesTheTabulatedVolume) {
  const EOS_TYPE e = murnaghan_berman_table();
  for (int i : {1, 3, 6}) {
    for (int j : {1, 2, 3}) {
      SCOPED_TRACE(std::to_string(i) + "," + std::to_string(j));
      const float p = e.table.ptv(i, j, 1), t = e.table.ptv(i, j, 2);
      EXPECT_EQ(get_props_ptvtable(p, t, 0.0f, e, "V"), e.table.ptv(i, j, 3) * e.params(1));
    }
  }
}

TEST_F(PtvTableTest, RequestsOutsideTheTableWarnAndExtrapolate) {
  const EOS_TYPE e = murnaghan_berman_table();
  struct row {
    const char* name;
    float p, t;
    const char* warning;
  };
  const row rows[] = {
      {"below Pmin", -1.0f, 500.0f,
       "PTV table request for P =  -1.00 smaller than Pmin =   0.00 at T = 500.0: Linear guess made"},
      {"above Pmax", 13.0f, 500.0f,
       "PTV table request for P =  13.00 bigger than Pmax =  12.00 at T = 500.0: Linear guess made"},
      {"below Tmin", 5.0f, 250.0f,
       "PTV table request for T =  250.0 smaller than Tmin =  300.0 at P =  5.00: Linear guess made"},
      {"above Tmax", 5.0f, 950.0f,
       "PTV table request for T =  950.0 bigger than Tmax =  900.0 at P =   5.0: Linear guess made"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    pelk_eos::init_err_eos();
    const float v = get_props_ptvtable(r.p, r.t, 0.0f, e, "V");
    EXPECT_TRUE(pelk_eos::warn_eos);
    EXPECT_EQ(warn_text(), r.warning);
    EXPECT_FALSE(pelk_eos::err_eos);
    // A short extrapolation of a smooth grid stays close to the EoS.
    EXPECT_TRUE(near_rel(v, volume(r.p, r.t), 2e-4));
  }

  // A volume larger than any tabulated at T: linear along the first rows.
  pelk_eos::init_err_eos();
  const float v = static_cast<float>(volume(-0.5, 500.0));
  const float p = get_props_ptvtable(0.0f, 500.0f, v, e, "P");
  EXPECT_EQ(warn_text(), "PTV table request for V =   40.4at T =  500.0 is below Pmin: Linear guess made");
  EXPECT_TRUE(near_rel(p, -0.5, 0.0, 0.05));
}

TEST_F(PtvTableTest, FlatModuliGiveKpOfFour) {
  // V/V0 = exp(-P/50): central differences give the same K on every row.
  EOS_TYPE e;
  pelk_eos::init_eos_type(e);
  e.imodel = -1;
  e.table.np = 6;
  e.table.nt = 3;
  e.table.ptv.allocate(6, 3, 3);
  for (int j = 1; j <= 3; ++j) {
    for (int i = 1; i <= 6; ++i) {
      e.table.ptv(i, j, 1) = 2.0f * static_cast<float>(i - 1);
      e.table.ptv(i, j, 2) = 300.0f + 100.0f * static_cast<float>(j - 1);
      e.table.ptv(i, j, 3) = static_cast<float>(std::exp(-2.0 * (i - 1) / 50.0));
    }
  }
  EXPECT_EQ(get_props_ptvtable(3.0f, 350.0f, 0.0f, e, "KP"), 4.0f);
  EXPECT_EQ(pelk_eos::murn_ptv_table(3, 2, e).params(3), 4.0f);
}

TEST_F(PtvTableTest, LocalMurnaghanFits) {
  const EOS_TYPE e = murnaghan_berman_table();
  const EOS_TYPE local = pelk_eos::murn_ptv_table(4, 2, e);
  EXPECT_EQ(local.imodel, 1);
  EXPECT_EQ(local.title, "Murnaghan for interpolation");
  EXPECT_EQ(local.params(1), e.table.ptv(4, 2, 3));
  EXPECT_TRUE(near_rel(local.params(2), k0 + kp * e.table.ptv(4, 2, 1), 3e-3));
  EXPECT_TRUE(near_rel(local.params(3), kp, 1e-2));

  const float p = 5.0f;
  const double vv0 = volume(p, 500.0) / v0;
  // One-sided moduli make this cruder than the two-column requests.
  EXPECT_TRUE(near_rel(pelk_eos::murn_interpolate_ptv_table(4, 2, p, e), vv0, 5e-4));
}

TEST_F(PtvTableTest, UnusableRequestsAndTablesAreErrors) {
  struct row {
    const char* name;
    int imodel, np, nt, alloc_np, alloc_nt;
    const char* request;
    const char* text;
  };
  constexpr const char* too_small = "PTV table missing or too small: it needs at least 5 pressures and 3 temperatures";
  const row rows[] = {
      {"not a table", 2, 7, 4, 7, 4, "V", "Request to get_props_pvttable with invalid imodel #    2"},
      {"unknown request", -1, 7, 4, 7, 4, "xyz", "Request for X to get_props_pvttable not valid"},
      {"four pressures", -1, 4, 4, 4, 4, "V", too_small},
      {"two temperatures", -1, 7, 2, 7, 2, "P", too_small},
      {"counts beyond the values", -1, 9, 4, 7, 4, "V", too_small},
      {"no values", -1, 7, 4, 0, 0, "K", too_small},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    EOS_TYPE e = murnaghan_berman_table();
    e.imodel = r.imodel;
    e.table.np = r.np;
    e.table.nt = r.nt;
    if (r.alloc_np != 7 || r.alloc_nt != 4) e.table.ptv.allocate(r.alloc_np, r.alloc_nt, 3);
    pelk_eos::init_err_eos();
    EXPECT_EQ(get_props_ptvtable(5.0f, 500.0f, 38.0f, e, r.request), 0.0f);
    EXPECT_TRUE(pelk_eos::err_eos);
    EXPECT_EQ(pelk_string_utilities::rtrim(pelk_eos::err_eos_mess), r.text);
  }

  const EOS_TYPE e = murnaghan_berman_table();
  for (const auto& [i, j] : {std::pair{0, 1}, std::pair{8, 1}, std::pair{3, 5}}) {
    SCOPED_TRACE(std::to_string(i) + "," + std::to_string(j));
    pelk_eos::init_err_eos();
    pelk_eos::murn_ptv_table(i, j, e);
    EXPECT_TRUE(pelk_eos::err_eos);
    pelk_eos::init_err_eos();
    EXPECT_EQ(pelk_eos::murn_interpolate_ptv_table(i, j, 1.0f, e), 0.0f);
    EXPECT_TRUE(pelk_eos::err_eos);
  }
}

}  // namespace
