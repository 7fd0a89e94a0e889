// Reflection lists: the unique lists of every fixture against a count of the
// whole shell, the single-crystal box in its loop order, capacities, limits
// and the printed report.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <tuple>

#include "float_compare.h"
#include "group_fixtures.h"
#include "pelk_reflections_utilities.h"
#include "string_units.h"

using namespace pelk_reflections_utilities;
using kalvor7_test::near_rel;

namespace {

ivec3 i3(int a, int b, int c) { return ivec3{{{a, b, c}}}; }
using key = kalvor7_test::hkl_key;
using kalvor7_test::as_key;

// Cell lengths come first, then the three angles in degrees.
CELL_METRIC_TYPE cell_of(float a, float b, float c, float al, float be, float ga) {
  CELL_METRIC_TYPE cell;
  pelk_crystal_metrics::set_crystal_cell(vec3{{{a, b, c}}}, vec3{{{al, be, ga}}}, cell);
  return cell;
}

// A cell whose metric the group keeps.
CELL_METRIC_TYPE cell_for(const SYMMETRY_GROUP_TYPE& g) {
  // Each branch leaves free only what the crystal system allows, so equivalent reflections get the
  // same sin(theta)/lambda. For monoclinic groups axis_info picks the one angle that may differ
  // from 90; anything but "c" or "a" is taken as unique axis b.
  const std::string& s = g.crystal_system;
  if (s == "Triclinic") return cell_of(5.1f, 6.2f, 7.3f, 80.0f, 95.0f, 100.0f);
  if (s == "Monoclinic") {
    if (g.axis_info == "c") return cell_of(5.1f, 6.2f, 7.3f, 90.0f, 90.0f, 110.0f);
    if (g.axis_info == "a") return cell_of(5.1f, 6.2f, 7.3f, 105.0f, 90.0f, 90.0f);
    return cell_of(5.1f, 6.2f, 7.3f, 90.0f, 100.0f, 90.0f);
  }
  if (s == "Orthorhombic") return cell_of(5.1f, 6.2f, 7.3f, 90.0f, 90.0f, 90.0f);
  if (s == "Tetragonal") return cell_of(5.1f, 5.1f, 7.3f, 90.0f, 90.0f, 90.0f);
  if (s == "Cubic") return cell_of(5.1f, 5.1f, 5.1f, 90.0f, 90.0f, 90.0f);
  // Every system name not matched above ends here, with a = b and gamma = 120.
  return cell_of(5.1f, 5.1f, 7.3f, 90.0f, 90.0f, 120.0f);
}

class ListOfEveryGroup : public ::testing::TestWithParam<std::string> {};

// Captures the printed report by connecting unit 32 to a local string stream. The unit is released
// before returning, because the stream dies with the function and the next call connects the same
// number again.
std::string report(const REFLECTION_LIST_TYPE& list, std::optional<std::string_view> radiation) {
  std::ostringstream out;
  pelk_string_utilities::connect_unit(32, out);
  write_reflist_info(list, 32, radiation);
  pelk_string_utilities::disconnect_unit(32);
  return out.str();
}

}  // namespace

// The list is proved complete indirectly: orbits must not overlap, each orbit size must equal
// mult, and the mults must add up to a brute-force count of the shell.
TEST_P(ListOfEveryGroup, UniqueListCoversTheShellOnce) {
  const SYMMETRY_GROUP_TYPE g = kalvor7_test::group_named(GetParam());
  const CELL_METRIC_TYPE cell = cell_for(g);
  const float smin = 0.05f, smax = 0.37f;
  // Non-absent reflections of the shell, counted over a generous box.
  int in_shell = 0;
  // An index cannot exceed 2 * axis * smax, here 2 * 7.3 * 0.37 = 5.4, so a box of 8 misses
  // nothing even in the oblique cells.
  for (int h = -8; h <= 8; ++h)
    for (int k = -8; k <= 8; ++k)
      for (int l = -8; l <= 8; ++l) {
        const ivec3 t = i3(h, k, l);
        const float s = pelk_crystal_metrics::hs_i(t, cell);
        if ((h || k || l) && s >= smin && s <= smax && !hkl_absenti(t, g)) ++in_shell;
      }
  // Guards against a shell so sparse that the comparisons below would prove little.
  ASSERT_GT(in_shell, 20);
  for (bool friedel : {true, false}) {
    SCOPED_TRACE(friedel ? "friedel" : "no friedel");
    REFLECTION_LIST_TYPE list;
    bool complete = false;
    // The larger limit is passed first here, while other tests pass the smaller first.
    hkl_uni_refllist(cell, g, friedel, smax, smin, "s", 100000, list, std::nullopt, &complete);
    EXPECT_TRUE(complete);
    ASSERT_EQ(list.entries.size(), list.count);
    int sum = 0;
    std::set<key> covered;
    for (int i = 1; i <= list.count; ++i) {
      const REFLECTION_TYPE& r = list.entries(i);
      SCOPED_TRACE(::testing::Message() << r.hkl(1) << " " << r.hkl(2) << " " << r.hkl(3));
      sum += r.mult;
      const std::set<key> o = kalvor7_test::rotation_orbit(r.hkl, g, friedel);
      EXPECT_EQ(static_cast<int>(o.size()), r.mult);
      // The insert fails if an earlier entry's orbit already holds this member.
      for (const key& m : o) EXPECT_TRUE(covered.insert(m).second);  // no class twice
      if (i > 1) {
        EXPECT_LE(list.entries(i - 1).stl, r.stl);
      }
      EXPECT_TRUE(near_rel(r.stl, pelk_crystal_metrics::hs_i(r.hkl, cell)));
      EXPECT_EQ(r.fobs, 0.0f);
    }
    // A class left out of the list makes this sum fall short. The target is the same with and
    // without Friedel: without it, the two hands are separate entries with smaller orbits.
    EXPECT_EQ(sum, in_shell);
  }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ListOfEveryGroup, ::testing::ValuesIn(kalvor7_test::fixture_names()),
                         kalvor7_test::fixture_test_name<::testing::TestParamInfo<std::string>>);

TEST(ReflectionLists, NonCentricGroupWithoutFriedelListsBothHands) {
  const SYMMETRY_GROUP_TYPE p1 = kalvor7_test::group_named("P1");
  const CELL_METRIC_TYPE cell = cell_of(4, 4, 4, 90, 90, 90);
  pelk::array1<HKL_ENTRY_TYPE> t(20);
  int n = 0;
  // In a cubic cell of 4, (1,0,0) lies at 1/(2*4) = 0.125 and (1,1,0) at 0.177, so the limit 0.13
  // admits only the first type.
  hkl_uni_reflect(cell, p1, false, 0.0f, 0.13f, "s", n, t);
  ASSERT_EQ(n, 6);  // the six of type (1,0,0), each its own class
  std::set<key> seen;
  for (int i = 1; i <= n; ++i) {
    EXPECT_EQ(t(i).mult, 1);
    seen.insert(as_key(t(i).hkl));
  }
  EXPECT_EQ(seen.size(), 6u);
  hkl_uni_reflect(cell, p1, true, 0.0f, 0.13f, "s", n, t);
  // Friedel's law joins h and -h, so the six classes become three of multiplicity 2.
  EXPECT_EQ(n, 3);
  for (int i = 1; i <= n; ++i) EXPECT_EQ(t(i).mult, 2);
  // The previous call filled six slots of the same array, so slots 4 to 6 show that leftovers are
  // reset to default entries.
  for (int i = n + 1; i <= t.size(); ++i) EXPECT_EQ(t(i), HKL_ENTRY_TYPE{});
  // hkl_gen keeps only the members of the unit itself.
  hkl_gen(cell, p1, false, 0.13f, 0.0f, n, t);
  EXPECT_EQ(n, 3);
}

TEST(ReflectionLists, CapacityLimitsAndRanges) {
  const SYMMETRY_GROUP_TYPE g = kalvor7_test::group_named("Pm-3m");
  const CELL_METRIC_TYPE cell = cell_of(4, 4, 4, 90, 90, 90);
  pelk::array1<HKL_ENTRY_TYPE> two(2), many(100);
  int n = 0;
  bool complete = true;
  // The flag starts as true, so the false expected below must have been written by the call.
  hkl_uni_reflect(cell, g, true, 0.0f, 0.4f, "s", n, two, std::nullopt, &complete);
  EXPECT_EQ(n, 2);
  EXPECT_FALSE(complete);
  hkl_uni_reflect(cell, g, true, 0.0f, 0.4f, "s", n, many, std::nullopt, &complete);
  EXPECT_TRUE(complete);
  const int all = n;
  EXPECT_GT(all, 2);
  // The same shell as d-spacings (1.25 .. large), in either order.
  hkl_uni_reflect(cell, g, true, 1.25f, 1000.0f, "R", n, many, std::nullopt, &complete);
  // d = 1.25 is s = 1/(2*1.25) = 0.4 and d = 1000 is s = 0.0005. No reflection lies between 0 and
  // 0.0005, so the count must match.
  EXPECT_EQ(n, all);
  for (float bad : {0.0f, -2.0f}) {
    // Set again on each pass, since the previous one leaves it false. A zero or negative d gives
    // an empty list marked incomplete.
    complete = true;
    hkl_uni_reflect(cell, g, true, bad, 3.0f, "r", n, many, std::nullopt, &complete);
    EXPECT_EQ(n, 0);
    EXPECT_FALSE(complete);
  }
  // Equal limits: only that sin(theta)/lambda, (1,1,0) at 0.125 sqrt 2.
  const float s110 = pelk_crystal_metrics::hs_i(i3(1, 1, 0), cell);
  // Both limits are inclusive, and s110 comes from hs_i itself.
  hkl_uni_reflect(cell, g, true, s110, s110, "s", n, many);
  ASSERT_EQ(n, 1);
  EXPECT_EQ(many(1).hkl, i3(1, 1, 0));
  // Three places for the zero times four sign choices give 12.
  EXPECT_EQ(many(1).mult, 12);
  // hkl_gen of a centric group gives the unique list in generation order.
  pelk::array1<HKL_ENTRY_TYPE> gen(100), kept(100);
  int ng = 0;
  hkl_gen(cell, g, true, 0.4f, 0.0f, ng, gen);
  // With the last argument true the entries must match hkl_gen one by one, order included.
  hkl_uni_reflect(cell, g, true, 0.0f, 0.4f, "s", n, kept, true);
  ASSERT_EQ(ng, n);
  for (int i = 1; i <= n; ++i) EXPECT_EQ(gen(i), kept(i));
  hkl_gen(cell, g, true, 0.4f, 0.0f, ng, two);
  EXPECT_EQ(ng, 2);
  // Into REFLECTION_TYPE entries: other fields are left alone.
  pelk::array1<REFLECTION_TYPE> refl(3);
  // A marker value, to show later that only the reflection's own fields were written.
  for (auto& r : refl) r.fobs = 7.0f;
  hkl_uni_reflection(cell, g, true, 0.0f, 0.4f, "s", n, refl, std::nullopt, &complete);
  EXPECT_EQ(n, 3);
  EXPECT_FALSE(complete);
  EXPECT_EQ(refl(1).hkl, i3(1, 0, 0));
  EXPECT_EQ(refl(1).mult, 6);
  EXPECT_EQ(refl(3).fobs, 7.0f);
}

TEST(ReflectionLists, SingleCrystalBoxInLoopOrder) {
  const SYMMETRY_GROUP_TYPE g = kalvor7_test::group_named("Pm-3m");
  const CELL_METRIC_TYPE cell = cell_of(4, 4, 4, 90, 90, 90);
  struct row {
    std::optional<loop_order_type> order;
    std::vector<ivec3> expected;
  };
  // By default h is the slowest index and l the fastest. The order {1, 2, 3} names the fastest
  // index first, so h runs fastest and l slowest.
  const row rows[] = {
      {std::nullopt,
       {i3(-1, 0, 0), i3(0, -1, 0), i3(0, 0, -1), i3(0, 0, 1), i3(0, 1, 0), i3(1, 0, 0)}},
      {loop_order_type{{{1, 2, 3}}},
       {i3(0, 0, -1), i3(0, -1, 0), i3(-1, 0, 0), i3(1, 0, 0), i3(0, 1, 0), i3(0, 0, 1)}},
  };
  for (const row& r : rows) {
    pelk::array1<HKL_ENTRY_TYPE> t(10);
    int n = 0;
    // A null order pointer selects the default. The array and list versions are run on the same
    // box and must agree.
    hkl_gen_sxtal_reflection(cell, g, 0.0f, 0.13f, n, t, r.order ? &*r.order : nullptr);
    ASSERT_EQ(n, 6);
    REFLECTION_LIST_TYPE list;
    int nl = 0;
    hkl_gen_sxtal_list(cell, g, 0.0f, 0.13f, nl, list, r.order ? &*r.order : nullptr);
    ASSERT_EQ(nl, 6);
    ASSERT_EQ(list.count, 6);
    for (int i = 1; i <= 6; ++i) {
      EXPECT_EQ(t(i).hkl, r.expected[static_cast<std::size_t>(i - 1)]);
      // All six members are listed separately, yet each carries the multiplicity of its whole
      // class.
      EXPECT_EQ(t(i).mult, 6);
      EXPECT_TRUE(near_rel(t(i).stl, 0.125));
      EXPECT_EQ(list.entries(i).hkl, t(i).hkl);
    }
  }
  // A box of h 0..1 only, and a capacity of 2.
  index_limits_type lim{};
  // The first subscript is the index h, k or l; the second is 1 for the minimum and 2 for the
  // maximum.
  lim(1, 1) = 0;
  lim(1, 2) = 1;
  lim(2, 1) = lim(3, 1) = -1;
  lim(2, 2) = lim(3, 2) = 1;
  pelk::array1<HKL_ENTRY_TYPE> t(10), small(2);
  int n = 0;
  hkl_gen_sxtal_reflection(cell, g, 0.0f, 0.13f, n, t, nullptr, &lim);
  // Only (-1,0,0) drops out of the six, so the list now starts at (0,-1,0).
  EXPECT_EQ(n, 5);
  EXPECT_EQ(t(1).hkl, i3(0, -1, 0));
  hkl_gen_sxtal_reflection(cell, g, 0.0f, 0.13f, n, small);
  EXPECT_EQ(n, 2);
  // Absent reflections stay out: F centring leaves the 8 of (1,1,1) and the 6
  // of (2,0,0) below 0.26.
  pelk::array1<HKL_ENTRY_TYPE> room(40);
  // (1,1,1) lies at 0.217 and (2,0,0) at 0.25. (1,0,0) and (1,1,0) are also within the limit, but
  // their mixed parity makes them absent.
  hkl_gen_sxtal_reflection(cell, kalvor7_test::group_named("Fm-3m"), 0.0f, 0.26f, n, room);
  for (int i = 1; i <= n; ++i) EXPECT_FALSE(hkl_absenti(room(i).hkl, kalvor7_test::group_named("Fm-3m")));
  EXPECT_EQ(n, 14);
}

TEST(ReflectionLists, InitialisedLists) {
  REFLECTION_LIST_TYPE list;
  init_reflist(list, 3);
  EXPECT_EQ(list.count, 3);
  ASSERT_EQ(list.entries.size(), 3);
  for (const auto& r : list.entries) EXPECT_EQ(r, REFLECTION_TYPE{});
  init_reflist(list, 0);
  EXPECT_EQ(list.count, 0);
  EXPECT_EQ(list.entries.size(), 0);
  init_reflist(list, 2);
  // Without a count the list is emptied, dropping the two entries just made.
  init_reflist(list);
  EXPECT_EQ(list.count, 0);
  EXPECT_EQ(list.entries.size(), 0);
}

TEST(ReflectionLists, Report) {
  REFLECTION_LIST_TYPE list;
  init_reflist(list, 1);
  REFLECTION_TYPE& r = list.entries(1);
  r.hkl = i3(1, 1, 1);
  r.mult = 8;
  r.stl = 0.25f;
  r.fobs = 10.0f;
  r.sigma_fobs = 0.5f;
  r.fcalc = 9.5f;
  // The last column is |Fobs| - |Fc| = 10.0 - 9.5 = 0.5.
  const std::string row = "   1   1   1    8     0.25000    10.00000     0.50000     9.50000     0.50000";
  // Three indices of width 4, a multiplicity of width 5 and five reals of width 12 make 77.
  ASSERT_EQ(row.size(), 77u);
  const std::string body = "\n   H   K   L   Mult  SinTh/Lda    |Fobs|      SFobs        |Fc|       Delta\n\n" + row +
                           "\n \n \n => Number of Reflections:      1\n"
                           " => H_max:    1    K_max:    1    L_max:    1\n"
                           " => H_min:    1    K_min:    1    L_min:    1\n \n";
  const std::string xray = "    LIST OF REFLECTIONS AND STRUCTURE FACTORS(X-RAYS)\n"
                           "    =================================================\n";
  EXPECT_EQ(report(list, std::nullopt), xray + body);
  // Naming a radiation puts two empty lines before the title, even when the title is the default
  // X-ray one.
  EXPECT_EQ(report(list, "XRA"), "\n\n" + xray + body);
  EXPECT_EQ(report(list, "nuc"), "\n\n"
                                 "    LIST OF REFLECTIONS AND STRUCTURE FACTORS(NEUTRONS)\n"
                                 "    ===================================================\n" +
                                     body);
  REFLECTION_LIST_TYPE empty;
  const std::string e = report(empty, std::nullopt);
  // With no entries there is no extreme index to print, and the fields show asterisks, as Fortran
  // does for a number too wide for its field.
  EXPECT_NE(e.find(" => Number of Reflections:      0\n => H_max: ****    K_max: ****    L_max: ****\n"),
            std::string::npos);
}
