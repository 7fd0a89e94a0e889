// Axial sets: which members each crystal system takes as loaded, copies by
// symmetry or calculates, the completeness check with its messages, the
// Y/N flags and common reference, the axis queries.
#include <gtest/gtest.h>

#include <string>

#include "axial_fixtures.h"
#include "pelk_eos.h"
#include "pressure_fixtures.h"

namespace {

using kalvor7_test::make_set;
using kalvor7_test::member_cases;
using kalvor7_test::states;
using pelk_eos::AXIS_TYPE;
using pelk_eos::EOS_CELL_TYPE;
using pelk_eos::warn_eos;
using pelk_eos::warn_eos_mess;

using AxialSetTest = kalvor7_test::EosFlagsTest;

// The expected texts are compared in full with warn_eos_mess, so rewording a message in the
// library fails the table test below. The uniaxial text serves the tetragonal and hexagonal rows,
// and the cubic text also serves an isotropic set without V.
constexpr const char* orth_short = "Orthorhombic crystal system, but not enough EoS loaded to do calculations";
constexpr const char* uni_short = "Uniaxial crystal system, but not enough EoS loaded to do calculations";
constexpr const char* mono_short = "Monoclinic crystal system, but not enough EoS loaded to do calculations";
constexpr const char* mono_unique = "Monoclinic crystal system, but unique axis not defined";
constexpr const char* tric_short = "Triclinic crystal system, but not enough EoS loaded to do calculations";
constexpr const char* too_many =
    "More than required EoS are loaded with angles: either delete angle polynomial or 1 EoS";
constexpr const char* cubic_none = "No eos loaded for cubic system, so no calculations possible";
constexpr const char* unknown = "Unrecognised Crystal System";
constexpr const char* abcv = "(a,b,c,V)";

// One row is the input to make_set followed by what the prepared set must hold. Members are
// numbered V, a, b, c, d100, d010, d001 from 0 to 6, and the strings loaded and source are indexed
// by that number.
struct system_case {
  const char* name;
  const char* system;
  const char* unique;
  bool angles;
  const char* members;  // digits of the members given EoS
  // The last member number the system looks at. It is 0 for isotropic, 3 for most systems and 6
  // for triclinic without angles. An EoS given to a member beyond n keeps state 0.
  int n;
  const char* input_list;
  // The digits are 0 for no EoS, 1 for loaded, 2 for copied by symmetry and 3 for calculated from
  // the others. For a tetragonal set with a and c, "3121000" means that V is calculated and b is a
  // copy of a.
  const char* loaded;   // expected states of members 0-6
  // State and source can differ. In ".223" the tetragonal set was given b and c, so a now holds
  // the EoS of b, yet a is marked 1 and b is marked 2.
  const char* source;   // whose EoS each of members 0-3 holds afterwards ('.' a fresh record)
  // The values 1, 2 and 3 stand for a, b and c, and 0 means that no unique axis was found. A
  // letter in unique, in either case, takes precedence over one in the system name.
  int unique_axis;
  const char* warning;  // eos_cell_loaded_check; "" passes
};

// The rows pair sets that differ in one input. For cubic, a given V makes all three axes
// calculated even if a has its own EoS, which stays in its record; without V, one axis is copied
// to the other two. With angle polynomials, monoclinic and triclinic sets need exactly three of V,
// a, b and c, because the fourth follows from them; a full four raises the too_many message.
// Tetragonal V and c give a calculated a but leave b at 0, so the check still reports the set as
// short.
constexpr system_case system_cases[] = {
    {"fresh orthorhombic", "ORTHORHOMBIC", "", false, "", 3, abcv, "0000000", "....", 0, orth_short},
    {"orthorhombic V a b", "Orthorhombic", "", false, "012", 3, abcv, "1113000", "012.", 0, ""},
    {"orthorhombic a b c", "ORTHORHOMBIC", "", false, "123", 3, abcv, "3111000", ".123", 0, ""},
    {"orthorhombic all four", "ORTHORHOMBIC", "", false, "0123", 3, abcv, "1111000", "0123", 0, ""},
    {"orthorhombic a b", "ORTHORHOMBIC", "", false, "12", 3, abcv, "0110000", ".12.", 0, orth_short},
    {"orthorhombic spacings ignored", "ORTHORHOMBIC", "", false, "0123456", 3, abcv, "1111000", "0123", 0, ""},
    {"tetragonal a c", "TETRAGONAL", "", false, "13", 3, abcv, "3121000", ".113", 0, ""},
    {"tetragonal b c", "Tetragonal", "", false, "23", 3, abcv, "3121000", ".223", 0, ""},
    {"tetragonal V c", "TETRAGONAL", "", false, "03", 3, abcv, "1301000", "0..3", 0, uni_short},
    {"tetragonal V a", "TETRAGONAL", "", false, "01", 3, abcv, "1123000", "011.", 0, ""},
    {"tetragonal a b c: b from a", "TETRAGONAL", "", false, "123", 3, abcv, "3121000", ".113", 0, ""},
    {"hexagonal a c", "HEXAGONAL", "", false, "13", 3, abcv, "3121000", ".113", 0, ""},
    {"hexagonal V c", "HEXAGONAL", "", false, "03", 3, abcv, "1301000", "0..3", 0, uni_short},
    {"trigonal V a c", "TRIGONAL", "", false, "013", 3, abcv, "1121000", "0113", 0, ""},
    {"cubic c only", "CUBIC", "", false, "3", 3, abcv, "3122000", ".333", 0, ""},
    {"cubic b only", "CUBIC", "", false, "2", 3, abcv, "3122000", ".222", 0, ""},
    {"cubic V a: axes from V", "Cubic", "", false, "01", 3, abcv, "1333000", "01..", 0, ""},
    {"cubic none", "CUBIC", "", false, "", 3, abcv, "0000000", "....", 0, cubic_none},
    {"isotropic V", "ISOTROPIC", "", false, "0", 0, "V", "1333000", "0...", 0, ""},
    {"isotropic a only", "ISOTROPIC", "", false, "1", 0, "V", "0000000", ".1..", 0, cubic_none},
    {"monoclinic b-unique", "Monoclinic b-unique", "", false, "0123", 3, abcv, "1111000", "0123", 2, ""},
    {"monoclinic letter wins", "Monoclinic b-unique", "c", false, "0123", 3, abcv, "1111000", "0123", 3, ""},
    {"monoclinic no unique axis", "MONOCLINIC", "", false, "0123", 3, abcv, "1111000", "0123", 0, mono_unique},
    {"monoclinic x-unique", "MONOCLINIC x-unique", "", false, "0123", 3, abcv, "1111000", "0123", 0, mono_unique},
    {"monoclinic three, no angles", "MONOCLINIC", "b", false, "012", 3, abcv, "1110000", "012.", 2, mono_short},
    {"monoclinic angles, three", "MONOCLINIC", "B", true, "013", 3, "(a,b,c,V,Ang)", "1131000", "01.3", 2, ""},
    {"monoclinic angles, four", "MONOCLINIC", "a", true, "0123", 3, "(a,b,c,V,Ang)", "1111000", "0123", 1,
     too_many},
    {"triclinic all seven", "TRICLINIC", "", false, "0123456", 6, "(a,b,c,d100,d010,d001,V)", "1111111", "0123",
     0, ""},
    {"triclinic six", "TRICLINIC", "", false, "012345", 6, "(a,b,c,d100,d010,d001,V)", "1111110", "0123", 0,
     tric_short},
    {"triclinic angles, three", "TRICLINIC", "", true, "123456", 3, "(a,b,c,V,Ang)", "3111000", ".123", 0, ""},
    {"triclinic angles, four", "TRICLINIC", "", true, "0123", 3, "(a,b,c,V,Ang)", "1111000", "0123", 0, too_many},
    {"triclinic angles, two", "TRICLINIC", "", true, "01", 3, "(a,b,c,V,Ang)", "1100000", "01..", 0, tric_short},
    {"unknown system", "RHOMBOHEDRAL", "", false, "123", 3, abcv, "0111000", ".123", 0, unknown},
    {"pseudo-cubic is no cubic set", "Pseudo-cubic", "", false, "1", 3, abcv, "0100000", ".1..", 0, unknown},
};

// Each row runs preparation first and the completeness check second, because the check reads the
// states that set_cell_types derived inside make_set. Preparation alone must raise no warning,
// even for an incomplete set.
TEST_F(AxialSetTest, StatesCopiesAndChecksBySystem) {
  for (const auto& c : system_cases) {
    SCOPED_TRACE(c.name);
    pelk_eos::warn_eos = true;  // set_cell_types must clear it
    const EOS_CELL_TYPE cell = make_set(c.system, c.members, c.unique, c.angles);
    EXPECT_FALSE(warn_eos);
    EXPECT_EQ(cell.n, c.n);
    EXPECT_EQ(cell.input_list, c.input_list);
    EXPECT_EQ(states(cell), c.loaded);
    EXPECT_EQ(cell.unique_axis, c.unique_axis);
    for (int i = 0; i <= 3; ++i) {
      SCOPED_TRACE(i);
      const char s = c.source[i];
      // The reference lengths in member_cases all differ from each other and from the 1.0 of a
      // fresh record, so the first parameter identifies the owner. With source "0..3", member 3
      // must hold 7.0 and members 1 and 2 must hold 1.0. Exact comparison is right because the
      // value is copied, not computed.
      EXPECT_EQ(cell.eos(i).params(1), s == '.' ? 1.0f : member_cases[s - '0'].x0);
    }
    pelk_eos::eos_cell_loaded_check(cell);
    // The flag is tested both ways, so a complete set that warns fails just as an incomplete one
    // that stays silent. The text is compared only when the flag is up.
    EXPECT_EQ(warn_eos, c.warning[0] != '\0');
    if (warn_eos) {
      EXPECT_EQ(warn_eos_mess, c.warning);
    }
  }
}

// The fields are spoiled before the call, so the test shows that init_eos_cell_type overwrites an
// already used set rather than relying on the constructor's defaults.
TEST_F(AxialSetTest, FreshSetIsOrthorhombicWithDefaultCommonEos) {
  EOS_CELL_TYPE cell;
  cell.system = "CUBIC";
  cell.n = 99;
  cell.obtuse.fill(false);
  pelk_eos::init_eos_cell_type(cell);
  EXPECT_EQ(cell.system, "ORTHORHOMBIC");
  EXPECT_EQ(cell.n, 3);
  EXPECT_EQ(cell.unique_axis, 0);
  for (int i = 1; i <= 3; ++i) EXPECT_TRUE(cell.obtuse(i));
  EXPECT_EQ(cell.pvt_flags, std::string(21, 'N'));
  EXPECT_EQ(cell.eos_common.imodel, 1);
  EXPECT_EQ(cell.eos_common.itherm, 1);
  EXPECT_EQ(cell.eos_common.params(1), 1.0f);
  EXPECT_EQ(cell.eos(4).system, "ORTHORHOMBIC");
  EXPECT_EQ(cell.eosang.system, "ORTHORHOMBIC");
  EXPECT_EQ(cell.eosang.iangle, 0);
}

TEST_F(AxialSetTest, FlagsAndCommonReferenceComeFromLoadedMembers) {
  // The set is built without expansion, so itherm is 0 in each member until the lines below switch
  // it on for single members.
  EOS_CELL_TYPE cell = make_set("ORTHORHOMBIC", "123", "", false, false);
  cell.eos(1).tref = 300.0f;
  cell.eos(1).pref = 0.0001f;
  cell.eos(2).itherm = 1;  // b: compression and expansion
  cell.eos(3).imodel = 0;  // c: expansion only
  cell.eos(3).itherm = 1;
  cell.eos(0).itherm = 1;  // V: expansion only, so calculated-state rules see four members
  cell.eos(0).imodel = 0;
  cell.eos(0).params(1) = 123.0f;
  cell.eos(5).imodel = 2;  // beyond n: not marked
  // The edits came after make_set had already prepared the set, so states, flags and common EoS
  // are stale until this second call. V was calculated before and now counts as loaded.
  pelk_eos::set_cell_types(cell);
  EXPECT_EQ(states(cell), "1111000");
  // The 21 flags are three groups of seven, one place per member: compression, expansion, then
  // both. Here b is the only member with both, so the last group has a single Y in its third
  // place.
  EXPECT_EQ(cell.pvt_flags, "NYYNNNN" "YNYYNNN" "NNYNNNN");
  // A part is switched on in the common EoS only if the loaded members share it. V and c lack
  // compression and a lacks expansion, so both are 0.
  EXPECT_EQ(cell.eos_common.imodel, 0);
  EXPECT_EQ(cell.eos_common.itherm, 0);
  // The common EoS is the first loaded member, V, here.
  EXPECT_EQ(cell.eos_common.params(1), 123.0f);

  cell = make_set("ORTHORHOMBIC", "123", "", false, false);
  cell.eos(1).tref = 300.0f;
  cell.eos(1).pref = 0.0001f;
  pelk_eos::set_cell_types(cell);
  // V is calculated here and has no EoS of its own, so a is the first loaded member and supplies
  // the reference temperature and pressure.
  EXPECT_EQ(cell.eos_common.tref, 300.0f);
  EXPECT_EQ(cell.eos_common.pref, 0.0001f);
  // The common imodel is 1 although the members use model 2, so it records that compression is
  // present and not which model is used.
  EXPECT_EQ(cell.eos_common.imodel, 1);
  EXPECT_EQ(cell.eos_common.itherm, 0);
  EXPECT_EQ(cell.pvt_flags, "NYYYNNNNNNNNNNNNNNNNN");
}

TEST_F(AxialSetTest, SystemTextGoesToEveryMemberCutToTwenty) {
  EOS_CELL_TYPE cell = make_set("Monoclinic b-unique, long name here", "0123");
  for (int i = 0; i <= 6; ++i) EXPECT_EQ(cell.eos(i).system, "Monoclinic b-unique,");
  EXPECT_EQ(cell.eosang.system, "Monoclinic b-unique,");
  EXPECT_EQ(cell.unique_axis, 2);

  // A blank system keeps the members' own texts and derives no states.
  cell.system = "   ";
  cell.eos(2).system = "kept";
  pelk_eos::set_cell_types(cell);
  EXPECT_EQ(cell.eos(2).system, "kept");
  EXPECT_EQ(states(cell), "1111000");
  EXPECT_EQ(cell.n, 3);
}

TEST_F(AxialSetTest, PreparingTwiceChangesNothingAndDropsCallerStates) {
  EOS_CELL_TYPE cell = make_set("TETRAGONAL", "13");
  const EOS_CELL_TYPE once = cell;
  pelk_eos::set_cell_types(cell);
  // Preparation leaves a copied EoS in b, so the second call meets a set where a, b and c all hold
  // one. It must still mark b as a copy and V as calculated.
  EXPECT_EQ(cell, once);

  cell = make_set("MONOCLINIC", "0123", "b");
  cell.loaded(2) = pelk_eos::axial_unique;
  cell.loaded(4) = pelk_eos::axial_unique;
  pelk_eos::set_cell_types(cell);
  // States are derived afresh from the EoS present. Member 2 has its own and returns to 1, while
  // member 4 has none and returns to 0.
  EXPECT_EQ(states(cell), "1111000");
}

// A unique axis set by the caller survives when neither the letter nor the system name gives one.
// The zeros in the table above are therefore the initial value left in place.
TEST_F(AxialSetTest, UniqueAxisLeftAloneWhenNothingNamesOne) {
  EOS_CELL_TYPE cell = make_set("MONOCLINIC", "0123");
  cell.unique_axis = 3;
  pelk_eos::set_cell_types(cell);
  EXPECT_EQ(cell.unique_axis, 3);
}

// Members 0 to 6 are valid when their state is not 0, and -2, a general direction, needs a
// complete set. Other numbers are refused without a warning.
TEST_F(AxialSetTest, CheckAxisByMemberState) {
  struct axis_case {
    const char* system;
    const char* members;
    int ieos;
    bool valid;
    bool warned;
  };
  constexpr axis_case cases[] = {
      {"TETRAGONAL", "13", 2, true, false},    // b copied from a
      {"TETRAGONAL", "13", 0, true, false},    // V calculated
      {"TETRAGONAL", "13", 4, false, false},   // no spacing EoS
      {"TETRAGONAL", "13", -2, true, false},   // complete for a direction
      {"TETRAGONAL", "03", -2, false, true},   // b missing
      {"ORTHORHOMBIC", "0123", 7, false, false},
      {"ORTHORHOMBIC", "0123", -1, false, false},
      {"ORTHORHOMBIC", "0123", -3, false, false},
      {"TRICLINIC", "0123456", 6, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.system) + " " + c.members + " " + std::to_string(c.ieos));
    EOS_CELL_TYPE cell = make_set(c.system, c.members);
    cell.loaded.fill(0);  // check_axis prepares the set itself
    AXIS_TYPE axis;
    axis.ieos = c.ieos;
    // The opposite of the expected answer is put in first, so a call that leaves the output
    // untouched fails.
    bool valid = !c.valid;
    pelk_eos::check_axis(cell, axis, valid);
    EXPECT_EQ(valid, c.valid);
    EXPECT_EQ(warn_eos, c.warned);
    pelk_eos::init_err_eos();
  }
}

// A spacing maps to the axis its plane normal runs along. In a hexagonal cell d001 lies along c
// and gives 3, but the normal of d100 is not along a, so it becomes the general direction -2.
// Triclinic spacings stand for themselves, an unknown system gives 0, and numbers outside -2 to 6
// give -1.
TEST_F(AxialSetTest, PrincipalEosOfTheSpacings) {
  struct principal_case {
    const char* system;
    int unique_axis;
    int ieos;
    int expected;
  };
  constexpr principal_case cases[] = {
      {"CUBIC", 0, 4, 1},        {"ISOTROPIC", 0, 6, 3},  {"TETRAGONAL", 0, 5, 2},
      {"ORTHORHOMBIC", 0, 6, 3}, {"HEXAGONAL", 0, 5, -2}, {"HEXAGONAL", 0, 6, 3},
      {"TRIGONAL", 0, 4, -2},    {"MONOCLINIC", 2, 5, 2}, {"MONOCLINIC", 2, 4, -2},
      {"MONOCLINIC", 3, 6, 3},   {"TRICLINIC", 0, 5, 5},  {"RHOMBOHEDRAL", 0, 4, 0},
      {"TRICLINIC", 0, 0, 0},    {"HEXAGONAL", 0, 3, 3},  {"CUBIC", 0, -2, -2},
      {"CUBIC", 0, -1, -1},      {"CUBIC", 0, 7, -1},     {"CUBIC", 0, -5, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.system) + " " + std::to_string(c.ieos));
    // No EoS is loaded and the set is not prepared, so the answer rests on the system text and the
    // unique axis alone.
    EOS_CELL_TYPE cell;
    cell.system = c.system;
    cell.unique_axis = c.unique_axis;
    EXPECT_EQ(pelk_eos::principal_eos(cell, c.ieos), c.expected);
  }
}

// This search is looser than the one in set_cell_types, which treats "Pseudo-cubic" as an
// unrecognised system.
TEST_F(AxialSetTest, IsotropicCellLooksAnywhereInTheName) {
  struct iso_case {
    const char* system;
    bool expected;
  };
  constexpr iso_case cases[] = {
      {"Pseudo-cubic", true}, {"CUBIC", true}, {"isotropic", true}, {"ORTHORHOMBIC", false},
      {"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.system);
    EOS_CELL_TYPE cell;
    cell.system = c.system;
    EXPECT_EQ(pelk_eos::isotropic_cell(cell), c.expected);
  }
  EOS_CELL_TYPE cell;
  cell.system = std::string(29, ' ').append("cubic");  // only the first 30 characters count
  EXPECT_FALSE(pelk_eos::isotropic_cell(cell));
  // With 27 blanks only "cub" falls within the 30 characters, and that is enough for a match. With
  // 29 blanks only "c" is left.
  cell.system = std::string(27, ' ').append("cubic");
  EXPECT_TRUE(pelk_eos::isotropic_cell(cell));
}

}  // namespace
