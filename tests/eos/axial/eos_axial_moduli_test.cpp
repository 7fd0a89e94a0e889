// Moduli of axial-set members and directions: calculated members against
// -L/(dL/dP) of their calculated lengths in double, their pressure
// derivatives against differences of the modulus, directions against the
// closed form of an orthorhombic cell and against the axes they lie along.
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
using pelk_eos::AXIS_TYPE;
using pelk_eos::EOS_CELL_TYPE;
using pelk_eos::err_eos;
using pelk_eos::err_eos_mess;
using pelk_eos::get_k;
using pelk_eos::get_kp;

using AxialModuliTest = kalvor7_test::EosFlagsTest;

using state = kalvor7_test::pt_state;
// Reference state, pressure alone, then pressure and temperature together.
constexpr state states_pt[] = {{0.0f, 298.0f}, {6.0f, 298.0f}, {3.0f, 800.0f}};

TEST_F(AxialModuliTest, CalculatedMemberAgainstItsCalculatedLength) {
  for (const auto& c : calculated_cases()) {
    for (const auto& s : states_pt) {
      SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(s.p) + ", " + std::to_string(s.t));
      // The library takes float pressures while the difference formula works in double, so each
      // sampled pressure is narrowed here.
      auto length = [&](double p) { return pelk_eos::get_volume_axis(static_cast<float>(p), s.t, c.cell, c.ieos); };
      const double m = -length(s.p) / five_point(length, s.p, 0.25);
      EXPECT_TRUE(near_rel(pelk_eos::get_mod_axis(s.p, s.t, c.cell, c.ieos), m, 2e-3));
      EXPECT_TRUE(near_rel(pelk_eos::get_mod_third(s.p, s.t, c.cell, c.ieos), m, 2e-3));

      // The double-precision modulus is first held against the measured one, because it serves as
      // the reference for the pressure derivative below. Differencing the float lengths twice
      // would leave mostly rounding noise.
      EXPECT_TRUE(near_rel(m, kalvor7_test::modulus_d(c.cell, c.ieos, s.p, s.t), 2e-3));
      auto mod = [&](double p) { return kalvor7_test::modulus_d(c.cell, c.ieos, p, s.t); };
      const double mp = five_point(mod, s.p, 0.25);
      EXPECT_TRUE(near_rel(pelk_eos::get_modp_axis(s.p, s.t, c.cell, c.ieos), mp, 1e-2, 2e-3));
      EXPECT_FALSE(err_eos) << err_eos_mess;
    }
  }
}

TEST_F(AxialModuliTest, RelationsOfTheHigherSystems) {
  const state s{4.0f, 500.0f};
  const EOS_CELL_TYPE orth = make_set("ORTHORHOMBIC", "123");
  const double ma = get_k(s.p, s.t, orth.eos(1)), mb = get_k(s.p, s.t, orth.eos(2)), mc = get_k(s.p, s.t, orth.eos(3));
  // V = abc makes the compressibilities add: 1/K = 1/Ma + 1/Mb + 1/Mc. Three axes of modulus 300
  // would give K = 100.
  EXPECT_TRUE(near_rel(1.0 / pelk_eos::get_mod_axis(s.p, s.t, orth, 0), 1 / ma + 1 / mb + 1 / mc, 1e-6));

  const EOS_CELL_TYPE cub = make_set("CUBIC", "0");
  const EOS_CELL_TYPE cub_a = make_set("CUBIC", "1");
  const double kv = get_k(s.p, s.t, cub.eos(0)), kvp = get_kp(s.p, s.t, cub.eos(0));
  const double m1 = get_k(s.p, s.t, cub_a.eos(1)), m1p = get_kp(s.p, s.t, cub_a.eos(1));
  for (int i = 1; i <= 3; ++i) {
    // From V = a^3 a length changes by a third of the relative change in volume, so its modulus is
    // 3K. The factor is constant, so the pressure derivative is 3K' as well; the a-only set below
    // divides by 3 instead.
    EXPECT_TRUE(near_rel(pelk_eos::get_mod_axis(s.p, s.t, cub, i), 3 * kv));
    EXPECT_TRUE(near_rel(pelk_eos::get_modp_axis(s.p, s.t, cub, i), 3 * kvp));
  }
  EXPECT_TRUE(near_rel(pelk_eos::get_mod_axis(s.p, s.t, cub_a, 0), m1 / 3));
  EXPECT_TRUE(near_rel(pelk_eos::get_modp_axis(s.p, s.t, cub_a, 0), m1p / 3));
  EXPECT_EQ(pelk_eos::get_mod_axis(s.p, s.t, cub_a, 2), get_k(s.p, s.t, cub_a.eos(1)));

  // ISOT uses the cubic rules; a system no rule knows gives 0; so does an
  // index the uniaxial relation does not cover.
  EOS_CELL_TYPE iso = cub;
  // Only the text is changed and the member states stay those of the cubic set. The relation is
  // called directly, so the system text is what selects the rule.
  iso.system = "ISOTROPIC";
  EXPECT_TRUE(near_rel(pelk_eos::get_mod_third(s.p, s.t, iso, 2), 3 * kv));
  EOS_CELL_TYPE rhomb = orth;
  rhomb.system = "RHOMBOHEDRAL";
  // Moduli signal "nothing to evaluate" with 0, where lengths use 10. No error is raised for any
  // of these cases, as the last line of the test checks.
  EXPECT_EQ(pelk_eos::get_mod_third(s.p, s.t, rhomb, 0), 0.0f);
  EXPECT_EQ(pelk_eos::get_modp_third(s.p, s.t, rhomb, 0), 0.0f);
  const EOS_CELL_TYPE hex = make_set("HEXAGONAL", "13");
  EXPECT_EQ(pelk_eos::get_mod_third(s.p, s.t, hex, 2), 0.0f);
  EXPECT_EQ(pelk_eos::get_modp_third(s.p, s.t, hex, 2), 0.0f);
  EXPECT_EQ(pelk_eos::get_mod_third(s.p, s.t, cub, 4), 0.0f);
  EXPECT_FALSE(err_eos);
}

TEST_F(AxialModuliTest, MembersByState) {
  const state s{5.0f, 600.0f};
  const EOS_CELL_TYPE tet = make_set("TETRAGONAL", "13");
  // b is answered by the a EoS, so the two calls must agree to the last bit and not just within a
  // tolerance.
  EXPECT_EQ(pelk_eos::get_mod_axis(s.p, s.t, tet, 2), pelk_eos::get_mod_axis(s.p, s.t, tet, 1));
  EXPECT_EQ(pelk_eos::get_modp_axis(s.p, s.t, tet, 2), pelk_eos::get_modp_axis(s.p, s.t, tet, 1));
  EXPECT_EQ(pelk_eos::get_mod_axis(s.p, s.t, tet, 1), get_k(s.p, s.t, tet.eos(1)));
  EXPECT_EQ(pelk_eos::get_mod_axis(s.p, s.t, tet, 5), 0.0f);
  EXPECT_EQ(pelk_eos::get_modp_axis(s.p, s.t, tet, 5), 0.0f);
  // -2 is left out because it is the index of a general direction and would be evaluated along the
  // vector. These three name neither a member nor a direction, so the valid [100] is ignored.
  for (int i : {7, -1, -3}) {
    EXPECT_EQ(pelk_eos::get_mod_cell(s.p, s.t, tet, axis_of(i, 1, 0, 0)), 0.0f);
    EXPECT_EQ(pelk_eos::get_modp_cell(s.p, s.t, tet, axis_of(i, 1, 0, 0)), 0.0f);
  }
  EXPECT_EQ(pelk_eos::get_mod_cell(s.p, s.t, tet, axis_of(3)), get_k(s.p, s.t, tet.eos(3)));

  EOS_CELL_TYPE mono = make_set("MONOCLINIC", "0123", "c");
  mono.loaded(6) = pelk_eos::axial_unique;
  EXPECT_EQ(pelk_eos::get_mod_axis(s.p, s.t, mono, 6), get_k(s.p, s.t, mono.eos(3)));
}

TEST_F(AxialModuliTest, MissingAnglePolynomialIsToldButCalculated) {
  const state s{4.0f, 500.0f};
  for (const char* system : {"MONOCLINIC", "TRICLINIC"}) {
    SCOPED_TRACE(system);
    const EOS_CELL_TYPE cell = make_set(system, "0123", "b");
    const float m = pelk_eos::get_mod_third(s.p, s.t, cell, 1);
    EXPECT_TRUE(err_eos);
    EXPECT_EQ(err_eos_mess, "Get_Mod_Third called for mono or triclinic, without angle poly set");
    const double k = get_k(s.p, s.t, cell.eos(0)), mb = get_k(s.p, s.t, cell.eos(2)),
                 mc = get_k(s.p, s.t, cell.eos(3));
    // With right angles 1/Ma = 1/K - 1/Mb - 1/Mc; K = 100 and Mb = Mc = 300 would give 0.01 -
    // 0.00667, so Ma = 300. The subtraction cancels leading digits, which is why 1e-4 is allowed
    // here.
    EXPECT_TRUE(near_rel(m, 1.0 / (1 / k - 1 / mb - 1 / mc), 1e-4));
    // Clears the error of the modulus call, so that the flag read next can only come from
    // get_modp_third.
    pelk_eos::init_err_eos();
    EXPECT_NE(pelk_eos::get_modp_third(s.p, s.t, cell, 1), 0.0f);
    EXPECT_TRUE(err_eos);
    // The modulus it calls repeats the test and leaves its own text.
    EXPECT_EQ(err_eos_mess, "Get_Mod_Third called for mono or triclinic, without angle poly set");
    pelk_eos::init_err_eos();
  }
}

TEST_F(AxialModuliTest, DirectionsAgainstTheirAxesAndTheCellGeometry) {
  const EOS_CELL_TYPE orth = make_set("ORTHORHOMBIC", "0123");
  for (const auto& s : states_pt) {
    SCOPED_TRACE(std::to_string(s.p) + ", " + std::to_string(s.t));
    // Along an axis, and the member itself through the numerical route.
    for (int i = 1; i <= 3; ++i) {
      const AXIS_TYPE along = axis_of(-2, i == 1, i == 2, i == 3);
      const double m = pelk_eos::get_mod_axis(s.p, s.t, orth, i);
      EXPECT_TRUE(near_rel(pelk_eos::get_mod_general(s.p, s.t, orth, along), m, 1e-3));
      EXPECT_TRUE(near_rel(pelk_eos::get_mod_cell(s.p, s.t, orth, along), m, 1e-3));
      // Given a member index, get_mod_general differences that member's length, so it must match
      // the EoS modulus to the accuracy of the numerical route.
      EXPECT_TRUE(near_rel(pelk_eos::get_mod_general(s.p, s.t, orth, axis_of(i)), m, 1e-3));
      const double mp = pelk_eos::get_modp_axis(s.p, s.t, orth, i);
      // A pressure derivative of an already numerical modulus loses more digits, hence 3e-2
      // against 1e-3 for the modulus.
      EXPECT_TRUE(near_rel(pelk_eos::get_modp_general(s.p, s.t, orth, along), mp, 3e-2));
    }
    // [110]: L^2 = a^2 + b^2, so L^2/M = a^2/Ma + b^2/Mb.
    const double a = pelk_eos::get_volume_axis(s.p, s.t, orth, 1), b = pelk_eos::get_volume_axis(s.p, s.t, orth, 2);
    const double ma = pelk_eos::get_mod_axis(s.p, s.t, orth, 1), mb = pelk_eos::get_mod_axis(s.p, s.t, orth, 2);
    // A mean of Ma and Mb weighted by a^2/Ma and b^2/Mb, so it lies between the two and equals
    // them when they agree.
    const double m110 = (a * a + b * b) / (a * a / ma + b * b / mb);
    EXPECT_TRUE(near_rel(pelk_eos::get_mod_cell(s.p, s.t, orth, axis_of(-2, 1, 1, 0)), m110, 1e-3));
    // The plane (110) has its normal along a* + b*: d^-2 = a^-2 + b^-2.
    const double m_plane = (1 / (a * a) + 1 / (b * b)) / (1 / (a * a * ma) + 1 / (b * b * mb));
    EXPECT_TRUE(near_rel(pelk_eos::get_mod_general(s.p, s.t, orth, axis_of(-2, 1, 1, 0, "H")), m_plane, 1e-3));
  }
  EXPECT_FALSE(err_eos);
}

TEST_F(AxialModuliTest, DirectionThatLengthensUnderPressure) {
  // A monoclinic cell whose beta opens by 2 degrees per pressure unit: [1 0 -1]
  // grows, L^2 = a^2 + c^2 - 2 a c cos(beta), and its modulus is negative.
  EOS_CELL_TYPE cell = make_set("MONOCLINIC", "123", "b", true);
  // beta = 104 + 2 P degrees with the other terms 0, so it does not depend on temperature and the
  // length below can use the pressure alone.
  kalvor7_test::set_angle(cell.eosang, 2, 104.0f, 2.0f, 0.0f, 0.0f, 0.0f);
  const float t = 400.0f;
  auto length = [&](double p) {
    const float pf = static_cast<float>(p);
    const double a = pelk_eos::get_volume(pf, t, cell.eos(1)), c = pelk_eos::get_volume(pf, t, cell.eos(3));
    const double beta = (104.0 + 2.0 * p) * 3.14159265358979323846 / 180.0;
    // With a = 5 and c = 7 held fixed, beta going from 104 to 110 degrees raises L^2 from 74 +
    // 16.9 to 74 + 23.9. This outweighs the shrinking of both axes.
    return std::sqrt(a * a + c * c - 2.0 * a * c * std::cos(beta));
  };
  for (float p : {0.5f, 3.0f}) {
    SCOPED_TRACE(p);
    const double m = -length(p) / five_point(length, p, 0.1);
    // Confirms that the direction really lengthens at this pressure; otherwise the comparison
    // below would not cover a negative modulus.
    ASSERT_LT(m, 0.0);
    EXPECT_TRUE(near_rel(pelk_eos::get_mod_general(p, t, cell, axis_of(-2, 1, 0, -1)), m, 2e-3));
  }
  EXPECT_FALSE(err_eos) << err_eos_mess;
}

TEST_F(AxialModuliTest, NoModulusWhereNoLengthChanges) {
  // No EoS behind the member or the direction: the lengths are the neutral
  // 10 at every pressure.
  const EOS_CELL_TYPE part = make_set("ORTHORHOMBIC", "12");
  // c has neither an EoS nor a way to be calculated, so its length is constant and dL/dP is 0. The
  // modulus -L/(dL/dP) would divide by that, and 0 is returned instead.
  EXPECT_EQ(pelk_eos::get_mod_general(3.0f, 298.0f, part, axis_of(3)), 0.0f);
  EXPECT_EQ(pelk_eos::get_mod_general(3.0f, 298.0f, part, axis_of(-2, 1, 0, 0)), 0.0f);
  pelk_eos::init_err_eos();
  const EOS_CELL_TYPE none = make_set("ORTHORHOMBIC", "");
  // The pressure derivative follows the same rule: with no member at all there is no modulus to
  // difference, and the result is 0.
  EXPECT_EQ(pelk_eos::get_modp_general(3.0f, 298.0f, none, axis_of(-2, 1, 0, 0)), 0.0f);
  pelk_eos::init_err_eos();
}

}  // namespace
