// Asymmetric units: on every fixture each Laue orbit of a box has exactly one
// member that the unit keeps as it is, and get_hequiv_asu lands there; the
// hand cases of the rules and the printed description.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <tuple>

#include "group_fixtures.h"
#include "pelk_reflections_utilities.h"
#include "string_units.h"

using namespace pelk_reflections_utilities;

namespace {

ivec3 i3(int a, int b, int c) { return ivec3{{{a, b, c}}}; }
using key = kalvor7_test::hkl_key;
using kalvor7_test::as_key;

// The parameter is a fixture name. Each test builds its own group from it, so it may change fields
// of that group without affecting another case.
class AsuOfEveryGroup : public ::testing::TestWithParam<std::string> {};

// Captures what write_asu prints by tying unit 31 to a string stream for the length of the call.
// The unit is released before the stream goes out of scope, so it keeps no link to a dead stream
// and the next call can connect it again.
std::string written_asu(const SYMMETRY_GROUP_TYPE& g) {
  std::ostringstream out;
  pelk_string_utilities::connect_unit(31, out);
  write_asu(g, 31);
  pelk_string_utilities::disconnect_unit(31);
  return out.str();
}

}  // namespace

TEST_P(AsuOfEveryGroup, OneMemberOfEachOrbit) {
  SYMMETRY_GROUP_TYPE g = kalvor7_test::group_named(GetParam());
  for (bool by_laue : {false, true}) {
    // The number is overwritten and not restored, so the pass by number has to come first.
    if (by_laue) g.spg_number = 0;  // the Laue class decides (2/m: axis b only)
    if (by_laue && g.laue_class == "2/m" && g.axis_info != "b") continue;
    SCOPED_TRACE(by_laue ? "by Laue class" : "by number");
    // Triples whose orbit has been handled. Each orbit is tested once, from the first member the
    // loops meet; members outside the box of 6 are tested with it too.
    std::set<key> done;
    for (int h = -6; h <= 6; ++h)
      for (int k = -6; k <= 6; ++k)
        for (int l = -6; l <= 6; ++l) {
          const ivec3 hh = i3(h, k, l);
          if (done.count(as_key(hh))) continue;
          // The last argument adds the Friedel mates, which turns the orbit of the rotations into
          // the Laue orbit.
          const std::set<key> orbit = kalvor7_test::rotation_orbit(hh, g, true);
          done.insert(orbit.begin(), orbit.end());
          // Counts the members returned unchanged. A member whose mate lies in the unit comes back
          // negated and is not counted. The origin needs no exception: its orbit is itself alone
          // and zero is returned as zero, which gives 1.
          int kept = 0;
          for (const key& m : orbit) {
            const ivec3 mm = i3(std::get<0>(m), std::get<1>(m), std::get<2>(m));
            const ivec3 a = asu_hkl(mm, g);
            if (a == mm) ++kept;
            // Never anything but the triple, its mate or zero.
            EXPECT_TRUE(a == mm || a == i3(-mm(1), -mm(2), -mm(3)) || a == i3(0, 0, 0));
          }
          EXPECT_EQ(kept, 1) << h << " " << k << " " << l;
          // The two checks on e belong together. A zero result would pass the first, since zero
          // maps to itself, but for any other hh it is not in the orbit and fails the second.
          const ivec3 e = get_hequiv_asu(hh, g);
          EXPECT_EQ(asu_hkl(e, g), e) << h << " " << k << " " << l;
          EXPECT_EQ(orbit.count(as_key(e)), 1u);
        }
  }
}

// googletest accepts only letters, digits and underscores in a parameter name, and fixture names
// such as P2_1/c hold other characters, so a generator supplies the test names.
INSTANTIATE_TEST_SUITE_P(Fixtures, AsuOfEveryGroup, ::testing::ValuesIn(kalvor7_test::fixture_names()),
                         kalvor7_test::fixture_test_name<::testing::TestParamInfo<std::string>>);

TEST(ReciprocalAsu, CasesOfTheRules) {
  const SYMMETRY_GROUP_TYPE m3m = kalvor7_test::group_named("Pm-3m");
  // Neither (1,2,3) nor its mate satisfies h >= k >= l, so asu_hkl gives zero. get_hequiv_asu goes
  // through the equivalents as well and reaches (3,2,1).
  EXPECT_EQ(asu_hkl(i3(1, 2, 3), m3m), i3(0, 0, 0));
  EXPECT_EQ(get_hequiv_asu(i3(1, 2, 3), m3m), i3(3, 2, 1));
  for (const auto& s : kalvor7_test::group_defs())
    EXPECT_EQ(asu_hkl(i3(0, 0, 0), kalvor7_test::build_group(s)), i3(0, 0, 0)) << s.name;
  // The family selects the function to call, and the text is passed on as its Laue class or, for
  // monoclinic, its axis.
  struct row {
    const char* family;
    const char* text;
    ivec3 h, expected;
  };
  // Three outcomes occur: the triple kept, its mate, as (0,0,-2) to (0,0,2) in -3, or zero when
  // neither is in the unit. Blanks and case in the text do not matter (" -3M", "6/MMM"). An
  // unknown text gives zero, and so does an empty one for tetragonal, while for monoclinic an
  // empty text works as axis b.
  const row rows[] = {
      {"trigonal", "-3", i3(0, 0, -2), i3(0, 0, 2)},     {"trigonal", "-3", i3(1, -1, 1), i3(0, 0, 0)},
      {"trigonal", "-3", i3(1, 0, 0), i3(1, 0, 0)},      {"trigonal", " -3M", i3(1, 0, 0), i3(1, 0, 0)},
      {"trigonal", "-31m", i3(2, 1, -3), i3(2, 1, -3)},  {"trigonal", "-3x", i3(1, 0, 0), i3(0, 0, 0)},
      {"monoclinic", "b", i3(-1, 2, 0), i3(0, 0, 0)},    {"monoclinic", "b", i3(-1, -2, 0), i3(1, 2, 0)},
      {"monoclinic", "", i3(-1, -2, 0), i3(1, 2, 0)},    {"monoclinic", "C", i3(-1, 0, 0), i3(1, 0, 0)},
      {"monoclinic", "a", i3(-1, -2, 0), i3(1, 2, 0)},   {"monoclinic", "x", i3(1, 0, 0), i3(0, 0, 0)},
      {"triclinic", "", i3(0, -3, 0), i3(0, 3, 0)},      {"triclinic", "", i3(2, 5, -1), i3(-2, -5, 1)},
      {"orthorhombic", "", i3(-1, 2, 3), i3(0, 0, 0)},   {"orthorhombic", "", i3(-1, -2, -3), i3(1, 2, 3)},
      {"tetragonal", "4/mmm", i3(2, 1, 1), i3(2, 1, 1)}, {"tetragonal", "4/mmm", i3(1, 2, 1), i3(0, 0, 0)},
      {"tetragonal", "4/m", i3(0, 1, 1), i3(0, 1, 1)},   {"tetragonal", "4/m", i3(1, 0, 1), i3(0, 0, 0)},
      {"tetragonal", "", i3(1, 0, 1), i3(0, 0, 0)},      {"hexagonal", "6/MMM", i3(2, 1, 3), i3(2, 1, 3)},
      {"hexagonal", "6/m", i3(-1, -1, -2), i3(1, 1, 2)}, {"cubic", "m-3", i3(2, 1, 1), i3(2, 1, 1)},
      {"cubic", "m-3", i3(1, 2, 1), i3(0, 0, 0)},        {"cubic", "m-3m", i3(-3, -2, -1), i3(3, 2, 1)},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(::testing::Message() << r.family << " '" << r.text << "' " << r.h(1) << " " << r.h(2) << " " << r.h(3));
    const std::string f = r.family;
    // One of the seven tests below matches for each row, so got is set once. The triclinic and
    // orthorhombic functions take no text, and their rows leave it empty.
    ivec3 got;
    if (f == "triclinic") got = asu_hkl_triclinic(r.h);
    if (f == "monoclinic") got = asu_hkl_monoclinic(r.h, r.text);
    if (f == "orthorhombic") got = asu_hkl_orthorhombic(r.h);
    if (f == "tetragonal") got = asu_hkl_tetragonal(r.h, r.text);
    if (f == "trigonal") got = asu_hkl_trigonal(r.h, r.text);
    if (f == "hexagonal") got = asu_hkl_hexagonal(r.h, r.text);
    if (f == "cubic") got = asu_hkl_cubic(r.h, r.text);
    EXPECT_EQ(got, r.expected);
  }
  // Without the axis argument the result is that of axis b.
  EXPECT_EQ(asu_hkl_monoclinic(i3(-1, -2, 0)), i3(1, 2, 0));
}

TEST(ReciprocalAsu, ChoiceByNumberLaueAndAxis) {
  SYMMETRY_GROUP_TYPE g = kalvor7_test::group_named("P-31m");
  // A zero number passes the choice on to the Laue class, which the following lines change step by
  // step.
  g.spg_number = 0;
  EXPECT_EQ(asu_hkl(i3(2, 1, -3), g), i3(2, 1, -3));  // the -31m rule takes any l
  g.laue_class = "-3m";
  // Under -3m neither (2,1,-3) nor its mate (-2,-1,3) is in the unit, although the class -31m kept
  // the first.
  EXPECT_EQ(asu_hkl(i3(2, 1, -3), g), i3(0, 0, 0));
  g.laue_class = "xyz";
  EXPECT_EQ(asu_hkl(i3(2, 1, 3), g), i3(0, 0, 0));
  // Cleared here so that the flag checked below can only come from write_asu.
  init_err_refl();
  EXPECT_EQ(written_asu(g), "");
  EXPECT_TRUE(err_refl);
  // The text has 22 characters and is padded to 150, the same width init_err_refl leaves.
  EXPECT_EQ(err_refl_mess, " SpaceGroup Laue Wrong" + std::string(128, ' '));
  // Monoclinic: "-c" is axis c, anything else axis b, for the unit and its text.
  SYMMETRY_GROUP_TYPE m = kalvor7_test::group_named("P2/m b");
  const ivec3 h = i3(-1, 1, 0);  // in the unit of axis c, not of axis b
  m.axis_info = "-c";
  EXPECT_EQ(asu_hkl(h, m), h);
  EXPECT_NE(written_asu(m).find("h0l: h >=0"), std::string::npos);
  m.axis_info = "q";
  EXPECT_EQ(asu_hkl(h, m), i3(0, 0, 0));
  EXPECT_NE(written_asu(m).find("hk0: h >=0"), std::string::npos);
  m.axis_info = " c";
  EXPECT_EQ(asu_hkl(h, m), h);
}

TEST(ReciprocalAsu, WrittenRecord) {
  init_err_refl();
  const std::string text = written_asu(kalvor7_test::group_named("Fm-3m"));
  const std::string rule = "hkl: h >=0, k >=0, l >=0 with h >=k  and k >=l";
  // The record is a prefix of 13 characters with the Laue class in brackets, then the rule padded
  // to 110, 123 in all. The rule has 46 characters, so 64 blanks follow it.
  const std::string second = "    [m-3m ]  " + rule + std::string(110 - rule.size(), ' ');
  EXPECT_EQ(second.size(), 123u);
  EXPECT_EQ(text, " => Reciprocal Asymmetric Unit \n" + second + "\n");
  EXPECT_FALSE(err_refl);
}
