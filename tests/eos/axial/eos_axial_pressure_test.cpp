// Pressures of axial-set members and directions at a given volume or length:
// round trips through the volumes and lengths at known pressures (members
// with their own EoS, calculated members of every relation, directions and
// planes of orthorhombic, monoclinic and triclinic cells), the zeros of what
// cannot be evaluated, the reach of the search, and the property sets
// against the evaluators they gather.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "axial_fixtures.h"
#include "float_compare.h"
#include "pelk_eos.h"
#include "pressure_fixtures.h"

namespace {

using kalvor7_test::axis_of;
using kalvor7_test::calculated_cases;
using kalvor7_test::make_set;
using kalvor7_test::monoclinic_set;
using kalvor7_test::near_rel;
using kalvor7_test::triclinic_set;
using pelk_eos::AXIS_TYPE;
using pelk_eos::EOS_CELL_TYPE;
using pelk_eos::err_eos;
using pelk_eos::err_eos_mess;

using AxialPressureTest = kalvor7_test::EosFlagsTest;

using state = kalvor7_test::pt_state;

// The search stops within 0.0005 x / M(P0) of the target x; in pressure that
// is 0.0005 M(P)/M(P0), below 2e-3 for the fixtures up to 25 GPa.
constexpr float pressure_tol = 3e-3f;

TEST_F(AxialPressureTest, MembersWithTheirOwnEosInvertIt) {
  EOS_CELL_TYPE unique = monoclinic_set("0123");
  unique.loaded(5) = pelk_eos::axial_unique;  // d010 served by the unique axis b
  struct row {
    const char* name;
    EOS_CELL_TYPE cell;
    int ieos;
    int state;
    int eos;  // the member whose EoS serves ieos
  };
  const row rows[] = {
      {"orthorhombic V loaded", make_set("ORTHORHOMBIC", "0123"), 0, pelk_eos::axial_loaded, 0},
      {"orthorhombic c loaded", make_set("ORTHORHOMBIC", "0123"), 3, pelk_eos::axial_loaded, 3},
      {"cubic b copied from a", make_set("CUBIC", "1"), 2, pelk_eos::axial_copy_a, 1},
      {"tetragonal b copied from a", make_set("TETRAGONAL", "013"), 2, pelk_eos::axial_copy_a, 1},
      {"d010 by the unique axis", unique, 5, pelk_eos::axial_unique, 2},
  };
  for (const auto& r : rows) {
    ASSERT_EQ(r.cell.loaded(r.ieos), r.state) << r.name;
    for (const state s : {state{2.0f, 298.0f}, state{7.0f, 800.0f}}) {
      SCOPED_TRACE(std::string(r.name) + " at " + std::to_string(s.p) + ", " + std::to_string(s.t));
      const float x = pelk_eos::get_volume_axis(s.p, s.t, r.cell, r.ieos);
      const float p = pelk_eos::get_press_axis(x, s.t, r.cell, r.ieos);
      EXPECT_EQ(p, pelk_eos::get_pressure(x, s.t, r.cell.eos(r.eos)));
      EXPECT_TRUE(near_rel(p, s.p, 1e-3, 1e-3));
      EXPECT_EQ(pelk_eos::get_press_cell(x, s.t, r.cell, axis_of(r.ieos)), p);
      EXPECT_FALSE(err_eos) << err_eos_mess;
    }
  }
}

TEST_F(AxialPressureTest, CalculatedMembersRoundTrip) {
  constexpr state states_pt[] = {{-0.5f, 298.0f}, {4.0f, 700.0f}, {25.0f, 298.0f}};
  for (const auto& c : calculated_cases()) {
    ASSERT_EQ(c.cell.loaded(c.ieos), pelk_eos::axial_calculated) << c.name;
    for (const auto& s : states_pt) {
      SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(s.p) + ", " + std::to_string(s.t));
      const float x = pelk_eos::get_volume_third(s.p, s.t, c.cell, c.ieos);
      const float p = pelk_eos::get_press_third(x, s.t, c.cell, c.ieos);
      EXPECT_NEAR(p, s.p, pressure_tol);
      const float tol = 0.0005f * x / pelk_eos::get_mod_third(0.0f, s.t, c.cell, c.ieos);
      EXPECT_LT(std::fabs(pelk_eos::get_volume_third(p, s.t, c.cell, c.ieos) - x), tol);
      EXPECT_EQ(pelk_eos::get_press_axis(x, s.t, c.cell, c.ieos), p);
      EXPECT_EQ(pelk_eos::get_press_cell(x, s.t, c.cell, axis_of(c.ieos)), p);
      EXPECT_FALSE(err_eos) << err_eos_mess;
    }
  }
}

TEST_F(AxialPressureTest, DirectionsAndPlanesRoundTrip) {
  EOS_CELL_TYPE opening = make_set("MONOCLINIC", "123", "b", true);
  kalvor7_test::set_angle(opening.eosang, 2, 104.0f, 2.0f, 0.0f, 0.0f, 0.0f);
  struct row {
    const char* name;
    EOS_CELL_TYPE cell;
    AXIS_TYPE axis;
  };
  const row rows[] = {
      {"orthorhombic [110]", make_set("ORTHORHOMBIC", "123"), axis_of(-2, 1, 1, 0)},
      {"monoclinic [101]", monoclinic_set("123"), axis_of(-2, 1, 0, 1)},
      {"monoclinic (111)", monoclinic_set("123"), axis_of(-2, 1, 1, 1, "H")},
      {"triclinic [1-11]", triclinic_set("123"), axis_of(-2, 1, -1, 1)},
      {"triclinic (012)", triclinic_set("123"), axis_of(-2, 0, 1, 2, "h")},
      // Lengthens under pressure: a negative modulus.
      {"opening monoclinic [10-1]", opening, axis_of(-2, 1, 0, -1)},
  };
  for (const auto& r : rows) {
    for (const state s : {state{0.8f, 298.0f}, state{6.0f, 600.0f}}) {
      SCOPED_TRACE(std::string(r.name) + " at " + std::to_string(s.p) + ", " + std::to_string(s.t));
      const float x = pelk_eos::get_volume_general(s.p, s.t, r.cell, r.axis);
      const float p = pelk_eos::get_press_general(x, s.t, r.cell, r.axis);
      EXPECT_NEAR(p, s.p, pressure_tol);
      const float tol = std::fabs(0.0005f * x / pelk_eos::get_mod_general(0.0f, s.t, r.cell, r.axis));
      EXPECT_LT(std::fabs(pelk_eos::get_volume_general(p, s.t, r.cell, r.axis) - x), tol);
      EXPECT_EQ(pelk_eos::get_press_cell(x, s.t, r.cell, r.axis), p);
      // The member index is not what get_press_general measures.
      AXIS_TYPE as_member = r.axis;
      as_member.ieos = 0;
      EXPECT_EQ(pelk_eos::get_press_general(x, s.t, r.cell, as_member), p);
      EXPECT_FALSE(err_eos) << err_eos_mess;
    }
  }
}

TEST_F(AxialPressureTest, WhatCannotBeEvaluatedIsZero) {
  const EOS_CELL_TYPE part = make_set("ORTHORHOMBIC", "12");
  ASSERT_EQ(part.loaded(3), pelk_eos::axial_none);
  EOS_CELL_TYPE unknown = make_set("ORTHORHOMBIC", "123");
  unknown.system = "RHOMBOHEDRAL";
  const EOS_CELL_TYPE hex = make_set("HEXAGONAL", "03");
  const EOS_CELL_TYPE full = make_set("ORTHORHOMBIC", "0123");
  const EOS_CELL_TYPE cubic = make_set("CUBIC", "1");
  struct row {
    const char* name;
    float p;
  };
  const float x = 5.0f, t = 298.0f;
  const row rows[] = {
      {"member without EoS", pelk_eos::get_press_axis(x, t, part, 3)},
      {"member index 7", pelk_eos::get_press_axis(x, t, full, 7)},
      {"member index -1", pelk_eos::get_press_axis(x, t, full, -1)},
      {"cell index -1", pelk_eos::get_press_cell(x, t, full, axis_of(-1, 1, 0, 0))},
      {"cell index -3", pelk_eos::get_press_cell(x, t, full, axis_of(-3, 1, 0, 0))},
      {"cell index 8", pelk_eos::get_press_cell(x, t, full, axis_of(8, 1, 0, 0))},
      {"uniaxial b has no relation", pelk_eos::get_press_third(x, t, hex, 2)},
      {"system without a relation", pelk_eos::get_press_third(200.0f, t, unknown, 0)},
      {"relation without the index", pelk_eos::get_press_third(x, t, cubic, 5)},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(r.p, 0.0f) << r.name;
  }
  EXPECT_FALSE(err_eos) << err_eos_mess;

  // A direction in a set that builds no cell has no modulus; the set's own
  // warning is left for the caller.
  EXPECT_EQ(pelk_eos::get_press_general(x, t, part, axis_of(-2, 1, 1, 0)), 0.0f);
  EXPECT_TRUE(pelk_eos::warn_eos);
}

TEST_F(AxialPressureTest, ReachOfTheSearchAndItsStart) {
  // V of an orthorhombic set at 150 GPa lies beyond the walk from 0 (1000
  // steps of 0.1) but is found from 140; 60 GPa is within reach.
  const EOS_CELL_TYPE cell = make_set("ORTHORHOMBIC", "123");
  const float t = 298.0f;
  const float far = pelk_eos::get_volume_third(150.0f, t, cell, 0);
  const float p_walked = pelk_eos::get_press_third(far, t, cell, 0);
  EXPECT_TRUE(err_eos);
  EXPECT_NEAR(p_walked, 99.9f, 0.2f);

  EXPECT_NEAR(pelk_eos::get_press_third(far, t, cell, 0, 140.0f), 150.0f, 0.02f);
  EXPECT_FALSE(err_eos) << err_eos_mess;  // cleared on entry

  const float near = pelk_eos::get_volume_third(60.0f, t, cell, 0);
  EXPECT_NEAR(pelk_eos::get_press_third(near, t, cell, 0), 60.0f, 0.01f);
  EXPECT_FALSE(err_eos) << err_eos_mess;
}

TEST_F(AxialPressureTest, PropertySetsAreTheSeparateEvaluators) {
  const state s{3.0f, 500.0f};
  for (const auto& c : calculated_cases()) {
    SCOPED_TRACE(c.name);
    const pelk_eos::eos_property_vector props = pelk_eos::get_props_third(s.p, s.t, c.cell, c.ieos);
    EXPECT_EQ(props(1), pelk_eos::get_volume_third(s.p, s.t, c.cell, c.ieos));
    EXPECT_EQ(props(2), pelk_eos::get_mod_third(s.p, s.t, c.cell, c.ieos));
    EXPECT_EQ(props(3), pelk_eos::get_modp_third(s.p, s.t, c.cell, c.ieos));
    EXPECT_EQ(props(4), 0.0f);
    EXPECT_EQ(props(5), pelk_eos::get_dmdt_third(s.p, s.t, c.cell, c.ieos));
    EXPECT_EQ(props(6), pelk_eos::get_alpha_third(s.p, s.t, c.cell, c.ieos));
    EXPECT_FALSE(err_eos) << err_eos_mess;
  }

  for (const AXIS_TYPE& axis : {axis_of(-2, 1, 0, 1), axis_of(0, 1, 0, 1), axis_of(2, 1, 1, 1, "H")}) {
    SCOPED_TRACE(axis.ieos);
    const EOS_CELL_TYPE cell = monoclinic_set("123");
    AXIS_TYPE dir = axis;
    dir.ieos = pelk_eos::axial_general;
    const pelk_eos::eos_property_vector props = pelk_eos::get_props_general(s.p, s.t, cell, axis);
    EXPECT_EQ(props(1), pelk_eos::get_volume_general(s.p, s.t, cell, dir));
    EXPECT_EQ(props(2), pelk_eos::get_mod_general(s.p, s.t, cell, dir));
    EXPECT_EQ(props(3), pelk_eos::get_modp_general(s.p, s.t, cell, dir));
    EXPECT_EQ(props(4), 0.0f);
    EXPECT_EQ(props(5), pelk_eos::get_dmdt_general(s.p, s.t, cell, dir));
    EXPECT_EQ(props(6), pelk_eos::get_alpha_general(s.p, s.t, cell, dir));
    EXPECT_FALSE(err_eos) << err_eos_mess;
  }
}

TEST_F(AxialPressureTest, PropertySetsKeepTheFlagsOfTheirParts) {
  // Set before the call: get_volume_third clears it first.
  pelk_eos::set_err_eos("stale");
  (void)pelk_eos::get_props_third(2.0f, 298.0f, make_set("ORTHORHOMBIC", "123"), 0);
  EXPECT_FALSE(err_eos) << err_eos_mess;
  // A monoclinic set without angle polynomial: the error of the moduli and
  // expansion, raised after the volume, stays.
  (void)pelk_eos::get_props_third(2.0f, 298.0f, make_set("MONOCLINIC", "013", "b"), 2);
  EXPECT_TRUE(err_eos);
  EXPECT_NE(err_eos_mess.find("without angle poly"), std::string::npos) << err_eos_mess;
}

}  // namespace
