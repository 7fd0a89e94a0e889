// Volumes, lengths and cells of axial sets: members by state, the calculated
// member against the crystal-system relation in double, cells that rebuild
// the angles a set was made from, lengths along directions against the cell
// geometry in double, angle derivatives against the polynomial.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "axial_fixtures.h"
#include "float_compare.h"
#include "pelk_eos.h"
#include "pressure_fixtures.h"

namespace {

using kalvor7_test::make_set;
using kalvor7_test::member_cases;
using kalvor7_test::near_rel;
using pelk_crystal_metrics::CELL_METRIC_TYPE;
using pelk_eos::AXIS_TYPE;
using pelk_eos::EOS_CELL_TYPE;
using pelk_eos::err_eos;
using pelk_eos::err_eos_mess;
using pelk_eos::get_volume;
using pelk_eos::warn_eos;

using AxialCellTest = kalvor7_test::EosFlagsTest;

constexpr double pi = 3.14159265358979323846;
// Polynomial coefficients and cell angles are in degrees, but the angle derivatives under test
// come back in radians: 0.8 degrees per pressure unit is expected as rad(0.8) = 0.01396.
double rad(double deg) { return deg * pi / 180.0; }

struct state {
  float p, t;
};
// The first state is the reference of the fixture sets, the second moves pressure alone and the
// last two move both, so a relation that holds only at the reference or only on one isotherm
// fails.
constexpr state states_pt[] = {{0.0f, 298.0f}, {5.0f, 298.0f}, {8.0f, 700.0f}, {2.0f, 1000.0f}};

// Length of member i's own EoS at (p, t), widened.
double own(const EOS_CELL_TYPE& c, int i, const state& s) { return get_volume(s.p, s.t, c.eos(i)); }

// The defaults ask for a lattice direction through the general index. With a member index as ieos
// the same object asks get_volume_cell for that member, and the vector then plays no part.
AXIS_TYPE direction(float u, float v, float w, const char* kind = "U", int ieos = pelk_eos::axial_general) {
  AXIS_TYPE a;
  a.v = {{u, v, w}};
  a.atype = kind;
  a.ieos = ieos;
  return a;
}

// One row holds the set to build, the index that must come out as calculated, and its length in
// double. The expectation is a function of the set and the state because it is evaluated again at
// every state.
struct third_case {
  const char* name;
  const char* system;
  const char* members;
  int ieos;
  std::function<double(const EOS_CELL_TYPE&, const state&)> expected;
};

TEST_F(AxialCellTest, CalculatedMemberFollowsTheSystemRelation) {
  // sin(120 deg) = sqrt(3)/2, the factor in V = f a^2 c of the hexagonal and trigonal cells.
  const double f = 0.8660254;
  const third_case cases[] = {
      {"orthorhombic c", "ORTHORHOMBIC", "012", 3,
       [](const EOS_CELL_TYPE& c, const state& s) { return own(c, 0, s) / (own(c, 1, s) * own(c, 2, s)); }},
      {"orthorhombic V", "ORTHORHOMBIC", "123", 0,
       [](const EOS_CELL_TYPE& c, const state& s) { return own(c, 1, s) * own(c, 2, s) * own(c, 3, s); }},
      {"orthorhombic a", "ORTHORHOMBIC", "023", 1,
       [](const EOS_CELL_TYPE& c, const state& s) { return own(c, 0, s) / (own(c, 2, s) * own(c, 3, s)); }},
      {"tetragonal V", "TETRAGONAL", "13", 0,
       [](const EOS_CELL_TYPE& c, const state& s) { return own(c, 1, s) * own(c, 1, s) * own(c, 3, s); }},
      {"hexagonal V", "HEXAGONAL", "13", 0,
       [f](const EOS_CELL_TYPE& c, const state& s) { return f * own(c, 1, s) * own(c, 1, s) * own(c, 3, s); }},
      {"trigonal a", "TRIGONAL", "03", 1,
       [f](const EOS_CELL_TYPE& c, const state& s) { return std::sqrt(own(c, 0, s) / (f * own(c, 3, s))); }},
      {"tetragonal c", "TETRAGONAL", "01", 3,
       [](const EOS_CELL_TYPE& c, const state& s) { return own(c, 0, s) / (own(c, 1, s) * own(c, 1, s)); }},
      {"cubic a from V", "CUBIC", "0", 1,
       [](const EOS_CELL_TYPE& c, const state& s) { return std::cbrt(own(c, 0, s)); }},
      {"cubic c from V", "CUBIC", "03", 3,
       [](const EOS_CELL_TYPE& c, const state& s) { return std::cbrt(own(c, 0, s)); }},
      {"cubic V from c", "CUBIC", "3", 0,
       [](const EOS_CELL_TYPE& c, const state& s) { return std::pow(own(c, 3, s), 3.0); }},
      {"isotropic b from V", "ISOTROPIC", "0", 2,
       [](const EOS_CELL_TYPE& c, const state& s) { return std::cbrt(own(c, 0, s)); }},
  };
  for (const auto& c : cases) {
    const EOS_CELL_TYPE cell = make_set(c.system, c.members);
    // Without this state the axis call below could be answered by the member's own EoS and the
    // relation would go untested. Cubic "03" is the pointed case: 3 is named in the set and must
    // still count as calculated from V.
    ASSERT_EQ(cell.loaded(c.ieos), pelk_eos::axial_calculated) << c.name;
    for (const auto& s : states_pt) {
      SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(s.p) + ", " + std::to_string(s.t));
      const double want = c.expected(cell, s);
      // The call that picks its route by member state and the bare relation must both give the
      // value. 2e-6 is about 17 float steps of 1.19e-7, room for the rounding of a few products
      // and a root.
      EXPECT_TRUE(near_rel(pelk_eos::get_volume_axis(s.p, s.t, cell, c.ieos), want, 2e-6));
      EXPECT_TRUE(near_rel(pelk_eos::get_volume_third(s.p, s.t, cell, c.ieos), want, 2e-6));
      // Read at every state, because get_volume_third clears the flags on entry and a check after
      // the loop would speak only for the last call.
      EXPECT_FALSE(err_eos);
    }
  }
}

TEST_F(AxialCellTest, MembersByState) {
  EOS_CELL_TYPE cell = make_set("TETRAGONAL", "13");
  const state s{6.0f, 800.0f};
  // b is the a EoS; V calculated; nothing for the spacings or other indices.
  EXPECT_EQ(pelk_eos::get_volume_axis(s.p, s.t, cell, 2), get_volume(s.p, s.t, cell.eos(1)));
  // 10 is the neutral length returned where nothing can be evaluated. It is a constant, so it is
  // compared exactly, and a caller can't tell it from a real length of 10 by the value alone.
  EXPECT_EQ(pelk_eos::get_volume_axis(s.p, s.t, cell, 4), 10.0f);
  for (int i : {-2, -1, 7}) EXPECT_EQ(pelk_eos::get_volume_axis(s.p, s.t, cell, i), 10.0f);
  // A zero vector has no length as a direction, so getting the c EoS back proves that index 3
  // alone decided. In the -1 case below, a usable [001] does not rescue an index that names
  // nothing.
  EXPECT_EQ(pelk_eos::get_volume_cell(s.p, s.t, cell, direction(0, 0, 0, "U", 3)),
            get_volume(s.p, s.t, cell.eos(3)));
  EXPECT_EQ(pelk_eos::get_volume_cell(s.p, s.t, cell, direction(0, 0, 1, "U", -1)), 10.0f);

  // The unique-axis state, which only a caller sets.
  cell = make_set("MONOCLINIC", "0123", "c");
  // Index 6 has no route of its own in this set; with this state it is answered by the EoS of the
  // unique axis, here c, which is member 3.
  cell.loaded(6) = pelk_eos::axial_unique;
  EXPECT_EQ(pelk_eos::get_volume_axis(s.p, s.t, cell, 6), get_volume(s.p, s.t, cell.eos(3)));
  // The reference-value lookup does not follow the unique-axis state: it gives the neutral 10 for
  // the same index that get_volume_axis has just answered.
  EXPECT_EQ(pelk_eos::get_v0_axis(cell, 6), 10.0f);
  cell.unique_axis = 9;  // names no member
  EXPECT_EQ(pelk_eos::get_volume_axis(s.p, s.t, cell, 6), 10.0f);
}

TEST_F(AxialCellTest, ReferenceValuesAtTheCommonReference) {
  EOS_CELL_TYPE cell = make_set("ORTHORHOMBIC", "123");
  for (int i = 1; i <= 3; ++i) cell.eos(i).tref = 350.0f;
  // eos_common is refreshed from the members here, so the changed tref has to be in place before
  // the call. The reference lengths below are evaluated at that common 350 and not at 298.
  pelk_eos::set_cell_types(cell);
  ASSERT_EQ(cell.eos_common.tref, 350.0f);
  for (int i = 1; i <= 3; ++i)
    EXPECT_TRUE(near_rel(pelk_eos::get_v0_axis(cell, i), member_cases[i].x0, 1e-6)) << i;
  // At the common reference the calculated V is 5 * 6 * 7 = 210, and [110] on the next line is
  // sqrt(25 + 36) = 7.81.
  EXPECT_TRUE(near_rel(pelk_eos::get_v0_axis(cell, 0), 5.0 * 6.0 * 7.0, 1e-6));
  EXPECT_TRUE(near_rel(pelk_eos::get_v0_cell(cell, direction(1, 1, 0)), std::hypot(5.0, 6.0), 1e-6));
  EXPECT_EQ(pelk_eos::get_v0_cell(cell, direction(1, 0, 0, "U", 8)), 10.0f);
}

TEST_F(AxialCellTest, CalculatedMemberDefaultsAndFlags) {
  const state s{3.0f, 500.0f};
  EOS_CELL_TYPE hex = make_set("HEXAGONAL", "13");
  // The uniaxial relation covers V, a and c only. Index 2 is served elsewhere, by get_volume_axis
  // copying a, so asking the relation for it directly gives the neutral 10.
  EXPECT_EQ(pelk_eos::get_volume_third(s.p, s.t, hex, 2), 10.0f);
  EXPECT_EQ(pelk_eos::get_volume_third(s.p, s.t, hex, 5), 10.0f);
  EOS_CELL_TYPE odd = make_set("RHOMBOHEDRAL", "0123");
  // All four EoS are present, yet the system text matches no relation, so even the members that
  // could answer for themselves give 10 here.
  for (int i = 0; i <= 3; ++i) EXPECT_EQ(pelk_eos::get_volume_third(s.p, s.t, odd, i), 10.0f);

  EOS_CELL_TYPE orth = make_set("ORTHORHOMBIC", "0123");
  // For index 5 the orthorhombic relation returns the ratio V/(abc), not a spacing. It stays near
  // 1 and drifts from it as the four separate EoS disagree away from the reference.
  const double vabc = own(orth, 0, s) / (own(orth, 1, s) * own(orth, 2, s) * own(orth, 3, s));
  EXPECT_TRUE(near_rel(pelk_eos::get_volume_third(s.p, s.t, orth, 5), vabc, 2e-6));
  pelk_eos::set_err_eos("left by an earlier call");
  pelk_eos::set_warn_eos("left by an earlier call");
  // The result is dropped on purpose: only the clearing of both stale flags on entry is of
  // interest.
  pelk_eos::get_volume_third(s.p, s.t, orth, 0);
  EXPECT_FALSE(err_eos);
  EXPECT_FALSE(warn_eos);

  // Without angle polynomial a monoclinic or triclinic member is calculated
  // with right angles, and told.
  for (const char* system : {"MONOCLINIC", "TRICLINIC"}) {
    SCOPED_TRACE(system);
    const EOS_CELL_TYPE cell = make_set(system, "0123", "b");
    const float c = pelk_eos::get_volume_third(s.p, s.t, cell, 3);
    EXPECT_TRUE(err_eos);
    EXPECT_EQ(err_eos_mess, "Get_Volume_Third called for mono or triclinic, without angle poly set");
    // The error does not suppress the value. The caller gets V/(ab), which is c for right angles,
    // and has to look at err_eos to know that the angles were assumed.
    EXPECT_TRUE(near_rel(c, own(cell, 0, s) / (own(cell, 1, s) * own(cell, 2, s)), 2e-6));
  }
}

TEST_F(AxialCellTest, CellsOfTheHigherSystems) {
  const state s{7.0f, 600.0f};
  EOS_CELL_TYPE orth = make_set("ORTHORHOMBIC", "012");
  CELL_METRIC_TYPE c = pelk_eos::get_params_cell(s.p, s.t, orth);
  // Stops the test here, since the comparisons below mean nothing if no cell was built.
  ASSERT_FALSE(err_eos || warn_eos);
  EXPECT_EQ(c.cell(1), get_volume(s.p, s.t, orth.eos(1)));
  EXPECT_EQ(c.cell(2), get_volume(s.p, s.t, orth.eos(2)));
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(c.ang(i), 90.0f);
  // c was itself calculated as V/(ab), so the cell volume has to close the circle and return the V
  // the set started from.
  EXPECT_TRUE(near_rel(c.volume, own(orth, 0, s), 1e-5));
  EXPECT_EQ(c.CarType, "CA");

  EOS_CELL_TYPE hex = make_set("HEXAGONAL", "13");
  // The Cartesian type is accepted in lower case and stored in upper case; a blank one, as in the
  // cubic case below, falls back to CA.
  c = pelk_eos::get_params_cell(s.p, s.t, hex, "ac");
  ASSERT_FALSE(err_eos || warn_eos);
  EXPECT_EQ(c.ang(3), 120.0f);
  EXPECT_EQ(c.CarType, "AC");
  EXPECT_TRUE(near_rel(c.volume, 0.8660254 * own(hex, 1, s) * own(hex, 1, s) * own(hex, 3, s), 1e-5));

  EOS_CELL_TYPE cub = make_set("CUBIC", "0");
  c = pelk_eos::get_params_cell(s.p, s.t, cub, "  ");
  EXPECT_EQ(c.CarType, "CA");
  for (int i = 1; i <= 3; ++i) EXPECT_TRUE(near_rel(c.cell(i), std::cbrt(own(cub, 0, s)), 1e-6));

  // An incomplete set builds no cell and keeps its warning.
  EOS_CELL_TYPE part = make_set("ORTHORHOMBIC", "12");
  c = pelk_eos::get_params_cell(s.p, s.t, part);
  EXPECT_TRUE(warn_eos);
  EXPECT_EQ(c.volume, 0.0f);
  // [100] lies along a, which has its own EoS, but a direction is measured in the whole cell. With
  // c neither given nor calculable there is no cell, hence the neutral 10.
  EXPECT_EQ(pelk_eos::get_volume_general(s.p, s.t, part, direction(1, 0, 0)), 10.0f);
}

// A triclinic cell in double: lengths, angles, volume and the spacings of
// (100), (010), (001).
struct tric_cell {
  double a, b, c, al, be, ga;
  double volume() const {
    // V = abc sqrt(1 - sum of cos^2 + 2 product of cos). For 5.1, 6.3, 7.2 and 95, 100, 106
    // degrees the root is sqrt(1 - 0.1137 - 0.0083) = 0.937 and V is about 216.76.
    const double ca = std::cos(rad(al)), cb = std::cos(rad(be)), cg = std::cos(rad(ga));
    return a * b * c * std::sqrt(1 - ca * ca - cb * cb - cg * cg + 2 * ca * cb * cg);
  }
  double d(int i) const {  // V = b c sin(alpha) d100 and cyclic
    const double v = volume();
    if (i == 1) return v / (b * c * std::sin(rad(al)));
    if (i == 2) return v / (c * a * std::sin(rad(be)));
    return v / (a * b * std::sin(rad(ga)));
  }
};

// Sets whose members at their reference state are the given cell.
EOS_CELL_TYPE triclinic_from(const tric_cell& x) {
  EOS_CELL_TYPE cell = make_set("TRICLINIC", "0123456");
  // The order is that of the member indices: V, then a, b, c, then d100, d010, d001 as members 4
  // to 6. A swapped entry would give the angles of another cell.
  const double len[7] = {x.volume(), x.a, x.b, x.c, x.d(1), x.d(2), x.d(3)};
  for (int i = 0; i <= 6; ++i) cell.eos(i).params(1) = static_cast<float>(len[i]);
  pelk_eos::set_cell_types(cell);
  return cell;
}

TEST_F(AxialCellTest, AnglesFromVolumeAndSpacingsRebuildTheCell) {
  const tric_cell x{5.1, 6.3, 7.2, 95.0, 100.0, 106.0};
  EOS_CELL_TYPE cell = triclinic_from(x);
  CELL_METRIC_TYPE c = pelk_eos::get_params_cell(0.0f, 298.0f, cell);
  ASSERT_FALSE(err_eos || warn_eos) << err_eos_mess << pelk_eos::warn_eos_mess;
  // Near 90 degrees the sine is flat, so rounding grows on the way back to an angle: an error of
  // 1e-6 in sin(95 deg) is 1e-6 / 0.087 rad, or 0.0007 degrees.
  EXPECT_NEAR(c.ang(1), x.al, 2e-3);
  EXPECT_NEAR(c.ang(2), x.be, 2e-3);
  EXPECT_NEAR(c.ang(3), x.ga, 2e-3);
  EXPECT_TRUE(near_rel(c.volume, x.volume(), 2e-5));
  // The spacings of the rebuilt cell are the spacings the set was given.
  for (int i = 1; i <= 3; ++i) {
    AXIS_TYPE plane = direction(i == 1, i == 2, i == 3, "h");
    EXPECT_TRUE(near_rel(pelk_eos::get_volume_general(0.0f, 298.0f, cell, plane), x.d(i), 2e-5)) << i;
  }

  // The acute solution where the flags ask for it.
  cell.obtuse(2) = false;
  c = pelk_eos::get_params_cell(0.0f, 298.0f, cell);
  EXPECT_NEAR(c.ang(2), 80.0, 2e-3);

  // Three obtuse solutions of 60 degree angles close up into no cell.
  EOS_CELL_TYPE flat = triclinic_from({5.0, 5.0, 5.0, 60.0, 60.0, 60.0});
  c = pelk_eos::get_params_cell(0.0f, 298.0f, flat);
  EXPECT_TRUE(err_eos);
  EXPECT_EQ(c.volume, 0.0f);
  EXPECT_EQ(pelk_eos::get_volume_general(0.0f, 298.0f, flat, direction(1, 0, 0)), 10.0f);
}

TEST_F(AxialCellTest, MonoclinicUniqueAngle) {
  // The unique axis is carried by the system text itself, in mixed case, with no separate axis
  // argument; angle 2 must still be the one that moves.
  EOS_CELL_TYPE cell = make_set("Monoclinic b-unique", "0123");
  cell.eos(0).params(1) = 200.0f;  // V/(abc) = 200/210 at the reference
  const state s{4.0f, 500.0f};
  // V = abc sin(beta). At the reference 200/210 = 0.952 gives x = 72.2 degrees and the obtuse beta
  // 107.8; at this state both are shifted by the four EoS.
  const double sine = own(cell, 0, s) / (own(cell, 1, s) * own(cell, 2, s) * own(cell, 3, s));
  const double x = std::asin(sine) * 180.0 / pi;
  CELL_METRIC_TYPE c = pelk_eos::get_params_cell(s.p, s.t, cell);
  ASSERT_FALSE(err_eos || warn_eos);
  EXPECT_NEAR(c.ang(2), 180.0 - x, 1e-3);
  EXPECT_EQ(c.ang(1), 90.0f);
  EXPECT_EQ(c.ang(3), 90.0f);
  cell.obtuse(2) = false;
  EXPECT_NEAR(pelk_eos::get_params_cell(s.p, s.t, cell).ang(2), x, 1e-3);

  // V = abc at the reference: the sine reaches 1 and the angle is exactly 90.
  cell = make_set("Monoclinic b-unique", "0123");
  EXPECT_EQ(pelk_eos::get_params_cell(0.0f, 298.0f, cell).ang(2), 90.0f);

  // From the polynomial, with an out-of-range angle reset but the cell built.
  // (V calculated: a calculated axis would rest on the reset angle too.)
  cell = make_set("MONOCLINIC", "123", "b", true);
  // Constant term and pressure slope of beta in degrees: 100 + 20 * 2 = 140 at the first pressure,
  // and 100 + 20 * 5 = 200 at the second, which is past 180 and must be reset.
  cell.eosang.angpoly(2, 0, 1) = 100.0f;
  cell.eosang.angpoly(2, 1, 1) = 20.0f;
  c = pelk_eos::get_params_cell(2.0f, 298.0f, cell);
  EXPECT_FALSE(err_eos);
  EXPECT_EQ(c.ang(2), 140.0f);
  c = pelk_eos::get_params_cell(5.0f, 298.0f, cell);
  // Unlike the flat triclinic cell, this error comes with a usable cell, so a raised flag alone
  // does not mean that the volume is 0.
  EXPECT_TRUE(err_eos);
  EXPECT_EQ(err_eos_mess, "Angle polynomial predicted cell angle <0 or >180: reset to 90deg");
  EXPECT_EQ(c.ang(2), 90.0f);
  EXPECT_GT(c.volume, 0.0f);
}

TEST_F(AxialCellTest, LengthsAlongDirectionsAndPlaneSpacings) {
  const state s{5.0f, 400.0f};
  const EOS_CELL_TYPE orth = make_set("ORTHORHOMBIC", "0123");
  const double a = own(orth, 1, s), b = own(orth, 2, s), c = own(orth, 3, s);
  const EOS_CELL_TYPE hex = make_set("HEXAGONAL", "13");
  const double ah = own(hex, 1, s), ch = own(hex, 3, s);
  struct dir_case {
    const char* name;
    // Points at the sets above, which must outlive the table. Expected lengths follow L^2 = sum of
    // (u a)^2 for directions and 1/d^2 = sum of (h/a)^2 for planes in the orthorhombic rows.
    const EOS_CELL_TYPE* cell;
    AXIS_TYPE axis;
    double expected;
  };
  const dir_case cases[] = {
      {"[100]", &orth, direction(1, 0, 0), a},
      {"[001] lower case", &orth, direction(0, 0, 1, "u"), c},
      {"[110]", &orth, direction(1, 1, 0), std::hypot(a, b)},
      {"[2 -1 3]", &orth, direction(2, -1, 3), std::sqrt(4 * a * a + b * b + 9 * c * c)},
      {"(110)", &orth, direction(1, 1, 0, "H"), 1.0 / std::sqrt(1 / (a * a) + 1 / (b * b))},
      {"(012)", &orth, direction(0, 1, 2, "h"), 1.0 / std::sqrt(1 / (b * b) + 4 / (c * c))},
      {"hexagonal [110]", &hex, direction(1, 1, 0), ah},  // gamma 120: |a + b| = a, |a - b| = a sqrt(3)
      {"hexagonal [1-10]", &hex, direction(1, -1, 0), ah * std::sqrt(3.0)},
      {"hexagonal (100)", &hex, direction(1, 0, 0, "H"), ah * std::sqrt(3.0) / 2.0},
      {"hexagonal (001)", &hex, direction(0, 0, 1, "H"), ch},
      {"member index not read", &orth, direction(0, 1, 0, "U", 3), b},
  };
  // The row c hides the axis length c inside this loop.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(near_rel(pelk_eos::get_volume_general(s.p, s.t, *c.cell, c.axis), c.expected, 2e-6));
    EXPECT_FALSE(err_eos || warn_eos);
  }
  // An unknown kind, no kind and a zero plane each leave nothing to measure: all give the neutral
  // 10, and the error flag is up after them.
  EXPECT_EQ(pelk_eos::get_volume_general(s.p, s.t, orth, direction(1, 0, 0, "X")), 10.0f);
  EXPECT_EQ(pelk_eos::get_volume_general(s.p, s.t, orth, direction(1, 0, 0, "")), 10.0f);
  EXPECT_EQ(pelk_eos::get_volume_general(s.p, s.t, orth, direction(0, 0, 0, "H")), 10.0f);
  EXPECT_TRUE(err_eos);
  // Through get_volume_cell with the general index.
  pelk_eos::init_err_eos();
  EXPECT_TRUE(near_rel(pelk_eos::get_volume_cell(s.p, s.t, orth, direction(1, 1, 0)), std::hypot(a, b), 2e-6));
}

TEST_F(AxialCellTest, AngleDerivatives) {
  EOS_CELL_TYPE cell = make_set("MONOCLINIC", "013", "b", true);
  cell.eosang.angpoly(2, 0, 1) = 100.0f;
  cell.eosang.angpoly(2, 1, 1) = 0.8f;    // per pressure unit
  cell.eosang.angpoly(2, 2, 1) = 0.004f;  // per K
  const float p = 3.0f, t = 500.0f;
  const double dbdp = rad(0.8), dbdt = rad(0.004);
  // Taken from the polynomial itself, so it agrees to rounding. The routes that difference whole
  // cells get 2e-3 further down.
  EXPECT_TRUE(near_rel(pelk_eos::get_angle_deriv(p, t, cell, 2, true, "P"), dbdp, 1e-6));
  EXPECT_TRUE(near_rel(pelk_eos::get_angle_deriv(p, t, cell, 2, true, "T"), dbdt, 1e-6));
  // From cells at neighbouring states: the direct angle follows the
  // polynomial, the reciprocal one is 180 - beta.
  EXPECT_TRUE(near_rel(pelk_eos::get_angle_eos_deriv(p, t, cell, 2, true, "P"), dbdp, 2e-3));
  EXPECT_TRUE(near_rel(pelk_eos::get_angle_eos_deriv(p, t, cell, 2, true, "t"), dbdt, 2e-3));
  // With beta* = 180 - beta the slope only changes sign: -0.01396 rad per pressure unit.
  EXPECT_TRUE(near_rel(pelk_eos::get_angle_deriv(p, t, cell, 2, false, "P"), -dbdp, 2e-3));
  EXPECT_TRUE(near_rel(pelk_eos::get_angle_deriv(p, t, cell, 2, false, "T"), -dbdt, 2e-3));
  EXPECT_FALSE(err_eos || warn_eos);
  // Angles the system holds fixed.
  EXPECT_EQ(pelk_eos::get_angle_deriv(p, t, cell, 1, true, "P"), 0.0f);
  EXPECT_EQ(pelk_eos::get_angle_deriv(p, t, cell, 3, false, "T"), 0.0f);
  const EOS_CELL_TYPE orth = make_set("ORTHORHOMBIC", "0123");
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(pelk_eos::get_angle_deriv(p, t, orth, i, true, "P"), 0.0f);

  // A triclinic set without polynomial: the derivative of the rebuilt angle
  // against a double difference of the angle from its sine.
  EOS_CELL_TYPE tric = triclinic_from({5.1, 6.3, 7.2, 95.0, 100.0, 106.0});
  tric.eos(4).params(2) = 200.0f;  // d100 softer than b c sin(alpha) needs: alpha moves with P
  // sin(alpha) = V / (b c d100), turned to the obtuse solution as the set's flags do. The sine
  // starts at 0.9962 and asin has no result above 1, so the pressures have to stay close to the
  // reference.
  auto alpha_at = [&](double pp) {
    const state s{static_cast<float>(pp), 298.0f};
    const double sa = own(tric, 0, s) / (own(tric, 2, s) * own(tric, 3, s) * own(tric, 4, s));
    return 180.0 - std::asin(sa) * 180.0 / pi;
  };
  // Central difference over 0.2 around the 0.5 at which the derivative is asked for, in degrees
  // and then converted to radians.
  const double want = rad((alpha_at(0.6) - alpha_at(0.4)) / 0.2);
  EXPECT_TRUE(near_rel(pelk_eos::get_angle_deriv(0.5f, 298.0f, tric, 1, true, "P"), want, 5e-3));
}

}  // namespace
