// Thermal expansion and dM/dT of axial-set members and directions:
// calculated members against (1/L) dL/dT of their calculated lengths and
// against temperature differences of their moduli in double, directions
// against their axes and the closed form of an orthorhombic cell.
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
using kalvor7_test::five_point;
using kalvor7_test::make_set;
using kalvor7_test::near_rel;
using pelk_eos::alpha_cal;
using pelk_eos::AXIS_TYPE;
using pelk_eos::dkdt_cal;
using pelk_eos::EOS_CELL_TYPE;
using pelk_eos::err_eos;
using pelk_eos::err_eos_mess;

using AxialAlphaTest = kalvor7_test::EosFlagsTest;

using state = kalvor7_test::pt_state;
// The states cover zero pressure near room temperature, a compressed warm state and a hot one, so
// thermal and pressure terms both contribute to what is compared.
constexpr state states_pt[] = {{0.0f, 298.0f}, {6.0f, 500.0f}, {3.0f, 900.0f}};

// The library value is checked against (1/L) dL/dT built from the lengths the library itself
// returns, so the test proves that alpha and length agree with each other, not that either is
// right on its own.
TEST_F(AxialAlphaTest, CalculatedMemberAgainstItsCalculatedLength) {
  for (const auto& c : calculated_cases()) {
    for (const auto& s : states_pt) {
      SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(s.p) + ", " + std::to_string(s.t));
      // The length comes back in single precision, hence the wide 10 K step in the difference
      // below: with a small step the rounding of L would swamp its change.
      auto length = [&](double t) { return pelk_eos::get_volume_axis(s.p, static_cast<float>(t), c.cell, c.ieos); };
      const double alpha = five_point(length, s.t, 10.0) / length(s.t);
      EXPECT_TRUE(near_rel(pelk_eos::get_alpha_axis(s.p, s.t, c.cell, c.ieos), alpha, 5e-3, 5e-8));
      // For a calculated member the general entry point and the third-member routine must both
      // give the same expansion, so one reference serves both.
      EXPECT_TRUE(near_rel(pelk_eos::get_alpha_third(s.p, s.t, c.cell, c.ieos), alpha, 5e-3, 5e-8));

      // The modulus is worked out in double here, independently of the library's own temperature
      // slope.
      auto mod = [&](double t) { return kalvor7_test::modulus_d(c.cell, c.ieos, s.p, t); };
      const double dmdt = five_point(mod, s.t, 10.0);
      EXPECT_TRUE(near_rel(pelk_eos::get_dmdt_axis(s.p, s.t, c.cell, c.ieos), dmdt, 2e-2, 2e-4));
      EXPECT_FALSE(err_eos) << err_eos_mess;
    }
  }
}

// An orthorhombic volume is abc, so the axial expansions add up to that of the volume, which this
// set does not hold itself.
TEST_F(AxialAlphaTest, RelationsOfTheHigherSystems) {
  const state s{4.0f, 600.0f};
  const EOS_CELL_TYPE orth = make_set("ORTHORHOMBIC", "123");
  double sum = 0.0;
  for (int i = 1; i <= 3; ++i) sum += alpha_cal(s.p, s.t, orth.eos(i));
  EXPECT_TRUE(near_rel(pelk_eos::get_alpha_axis(s.p, s.t, orth, 0), sum, 1e-6));

  const EOS_CELL_TYPE cub = make_set("CUBIC", "0");
  const EOS_CELL_TYPE cub_a = make_set("CUBIC", "1");
  // In a cubic cell V = a^3, so alpha of an axis is a third of the volume's while its linear
  // modulus is 3K. The loop checks this from a volume EoS, and the two lines after it check the
  // inverse from an axis EoS.
  const double av = alpha_cal(s.p, s.t, cub.eos(0)), ktv = dkdt_cal(s.p, s.t, cub.eos(0));
  const double aa = alpha_cal(s.p, s.t, cub_a.eos(1)), mta = dkdt_cal(s.p, s.t, cub_a.eos(1));
  for (int i = 1; i <= 3; ++i) {
    EXPECT_TRUE(near_rel(pelk_eos::get_alpha_axis(s.p, s.t, cub, i), av / 3, 1e-6, 1e-12));
    EXPECT_TRUE(near_rel(pelk_eos::get_dmdt_axis(s.p, s.t, cub, i), 3 * ktv));
  }
  EXPECT_TRUE(near_rel(pelk_eos::get_alpha_axis(s.p, s.t, cub_a, 0), 3 * aa, 1e-6, 1e-12));
  EXPECT_TRUE(near_rel(pelk_eos::get_dmdt_axis(s.p, s.t, cub_a, 0), mta / 3));

  const EOS_CELL_TYPE tet = make_set("TETRAGONAL", "13");
  // The third-member routine has no answer for b of a tetragonal cell and returns 0 without
  // raising the error flag. It is get_alpha_axis that maps b onto a, as MembersByState shows.
  EXPECT_EQ(pelk_eos::get_alpha_third(s.p, s.t, tet, 2), 0.0f);
  EXPECT_EQ(pelk_eos::get_dmdt_third(s.p, s.t, tet, 2), 0.0f);
  EOS_CELL_TYPE rhomb = orth;
  // Only the system name changes and the three axial EoS stay, so the zeros below come from the
  // system and not from lacking members.
  rhomb.system = "RHOMBOHEDRAL";
  EXPECT_EQ(pelk_eos::get_alpha_third(s.p, s.t, rhomb, 0), 0.0f);
  EXPECT_EQ(pelk_eos::get_dmdt_third(s.p, s.t, rhomb, 0), 0.0f);
  EXPECT_FALSE(err_eos);
}

TEST_F(AxialAlphaTest, MembersByState) {
  const state s{5.0f, 700.0f};
  const EOS_CELL_TYPE tet = make_set("TETRAGONAL", "13");
  // Equality is exact because b must take the very result of a, not a separately calculated one.
  EXPECT_EQ(pelk_eos::get_alpha_axis(s.p, s.t, tet, 2), pelk_eos::get_alpha_axis(s.p, s.t, tet, 1));
  EXPECT_EQ(pelk_eos::get_dmdt_axis(s.p, s.t, tet, 2), pelk_eos::get_dmdt_axis(s.p, s.t, tet, 1));
  EXPECT_EQ(pelk_eos::get_alpha_axis(s.p, s.t, tet, 3), alpha_cal(s.p, s.t, tet.eos(3)));
  EXPECT_EQ(pelk_eos::get_alpha_axis(s.p, s.t, tet, 4), 0.0f);
  EXPECT_EQ(pelk_eos::get_dmdt_axis(s.p, s.t, tet, 4), 0.0f);
  // An index that is neither a member nor -2 gives 0, even though a usable direction is supplied
  // with it.
  for (int i : {7, -1}) {
    EXPECT_EQ(pelk_eos::get_alpha_cell(s.p, s.t, tet, axis_of(i, 1, 0, 0)), 0.0f);
    EXPECT_EQ(pelk_eos::get_dmdt_cell(s.p, s.t, tet, axis_of(i, 1, 0, 0)), 0.0f);
  }
  EXPECT_EQ(pelk_eos::get_dmdt_cell(s.p, s.t, tet, axis_of(3)), dkdt_cal(s.p, s.t, tet.eos(3)));
}

TEST_F(AxialAlphaTest, MissingAnglePolynomialIsToldButCalculated) {
  const state s{4.0f, 500.0f};
  for (const char* system : {"MONOCLINIC", "TRICLINIC"}) {
    SCOPED_TRACE(system);
    const EOS_CELL_TYPE cell = make_set(system, "0123", "b");
    // Member 2 is in the set, but calling the third-member routine directly calculates it from the
    // volume and the other two axes.
    const float a = pelk_eos::get_alpha_third(s.p, s.t, cell, 2);
    EXPECT_TRUE(err_eos);
    EXPECT_EQ(err_eos_mess, "Get_Alpha_Third called for mono or triclinic, without angle poly set");
    // With no angle term, alpha_b = alpha_V - alpha_a - alpha_c, which is what the routine still
    // returns after setting the error.
    const double want =
        alpha_cal(s.p, s.t, cell.eos(0)) - alpha_cal(s.p, s.t, cell.eos(1)) - alpha_cal(s.p, s.t, cell.eos(3));
    EXPECT_TRUE(near_rel(a, want, 1e-4, 1e-10));
    // The flag stays set until cleared, so without this the next check could pass on the earlier
    // error.
    pelk_eos::init_err_eos();
    EXPECT_NE(pelk_eos::get_dmdt_third(s.p, s.t, cell, 2), 0.0f);
    EXPECT_TRUE(err_eos);
    // The message names the modulus routine although the temperature slope was asked for.
    EXPECT_EQ(err_eos_mess, "Get_Mod_Third called for mono or triclinic, without angle poly set");
    pelk_eos::init_err_eos();
  }
}

TEST_F(AxialAlphaTest, DirectionsAgainstTheirAxesAndTheCellGeometry) {
  const EOS_CELL_TYPE orth = make_set("ORTHORHOMBIC", "0123");
  // T = 100 K puts the first temperatures of the grid below 0 K.
  for (const state& s : {state{0.0f, 298.0f}, state{5.0f, 700.0f}, state{2.0f, 100.0f}}) {
    SCOPED_TRACE(std::to_string(s.p) + ", " + std::to_string(s.t));
    for (int i = 1; i <= 3; ++i) {
      // Index -2 selects the direction, and the comparisons become its components: i = 2 gives (0,
      // 1, 0).
      const AXIS_TYPE along = axis_of(-2, i == 1, i == 2, i == 3);
      const double a = pelk_eos::get_alpha_axis(s.p, s.t, orth, i);
      EXPECT_TRUE(near_rel(pelk_eos::get_alpha_general(s.p, s.t, orth, along), a, 2e-3, 1e-9));
      EXPECT_TRUE(near_rel(pelk_eos::get_alpha_cell(s.p, s.t, orth, along), a, 2e-3, 1e-9));
    }
    // The member index is not read: still the direction v.
    EXPECT_TRUE(near_rel(pelk_eos::get_alpha_general(s.p, s.t, orth, axis_of(3, 1, 0, 0)),
                         pelk_eos::get_alpha_axis(s.p, s.t, orth, 1), 2e-3, 1e-9));
    // [110]: L^2 = a^2 + b^2.
    const double a = pelk_eos::get_volume_axis(s.p, s.t, orth, 1), b = pelk_eos::get_volume_axis(s.p, s.t, orth, 2);
    const double aa = pelk_eos::get_alpha_axis(s.p, s.t, orth, 1), ab = pelk_eos::get_alpha_axis(s.p, s.t, orth, 2);
    // Differentiating L^2 = a^2 + b^2 by T gives 2L dL = 2a da + 2b db, so alpha is the mean of
    // the axial values weighted by a^2 and b^2.
    EXPECT_TRUE(near_rel(pelk_eos::get_alpha_cell(s.p, s.t, orth, axis_of(-2, 1, 1, 0)),
                         (a * a * aa + b * b * ab) / (a * a + b * b), 2e-3, 1e-9));
  }
  // dM/dT along c: the temperature slope of the numerical modulus, close to
  // the member's own.
  const state s{3.0f, 600.0f};
  const double mt = pelk_eos::get_dmdt_axis(s.p, s.t, orth, 3);
  EXPECT_TRUE(near_rel(pelk_eos::get_dmdt_general(s.p, s.t, orth, axis_of(-2, 0, 0, 1)), mt, 5e-2, 1e-4));
  // Index 3 goes to the member itself, so the tolerance is far tighter than for the numerical
  // direction above.
  EXPECT_TRUE(near_rel(pelk_eos::get_dmdt_cell(s.p, s.t, orth, axis_of(3)), mt, 1e-6));
  EXPECT_FALSE(err_eos) << err_eos_mess;
}

}  // namespace
