// Magnetic reflection lists against the orbits of the sphere collected with
// std::set, and the representatives, kinds and order the list promises.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <tuple>

#include "float_compare.h"
#include "group_fixtures.h"
#include "pelk_reflections_utilities.h"

using namespace pelk_reflections_utilities;
using kalvor7_test::near_rel;

namespace {

ivec3 i3(int a, int b, int c) { return ivec3{{{a, b, c}}}; }
using key = kalvor7_test::hkl_key;
using kalvor7_test::as_key;

CELL_METRIC_TYPE cell_of(float a, float b, float c) {
  CELL_METRIC_TYPE cell;
  pelk_crystal_metrics::set_crystal_cell(vec3{{{a, b, c}}}, vec3{{{90, 90, 90}}}, cell);
  return cell;
}

// Checks the list against the orbits of the sphere; returns the kinds by hkl.
std::map<key, int> check_against_orbits(const CELL_METRIC_TYPE& cell, const MAGNETIC_GROUP_TYPE& g, float smax) {
  int n = -1;
  pelk::array1<HKL_ENTRY_TYPE> list(5);
  hkl_gen_shub(cell, g, smax, n, list);
  EXPECT_EQ(list.size(), n);
  std::set<key> covered;
  std::map<key, int> kinds;
  for (int i = 1; i <= n; ++i) {
    const HKL_ENTRY_TYPE& e = list(i);
    SCOPED_TRACE(::testing::Message() << e.hkl(1) << " " << e.hkl(2) << " " << e.hkl(3));
    if (i > 1) {
      EXPECT_LE(list(i - 1).stl, e.stl);
    }
    EXPECT_TRUE(near_rel(e.stl, pelk_crystal_metrics::hs_i(e.hkl, cell)));
    EXPECT_GE(e.hkl(1), 0);
    const std::set<key> o = kalvor7_test::rotation_orbit(e.hkl, g, true);
    EXPECT_EQ(e.mult, static_cast<int>(o.size()));
    EXPECT_EQ(e.mult % 2, 0);
    for (const key& m : o) EXPECT_TRUE(covered.insert(m).second);
    const bool nuclear = !hkl_absent_sh(e.hkl, g), magnetic = !mhkl_absent(e.hkl, g);
    EXPECT_EQ(e.kind, nuclear && magnetic ? 2 : (magnetic ? 1 : 0));
    EXPECT_TRUE(nuclear || magnetic);
    kinds[as_key(e.hkl)] = e.kind;
  }
  // Every orbit of the sphere that is seen nuclear or magnetic is listed.
  for (int h = -8; h <= 8; ++h)
    for (int k = -8; k <= 8; ++k)
      for (int l = -8; l <= 8; ++l) {
        const ivec3 t = i3(h, k, l);
        if ((h == 0 && k == 0 && l == 0) || pelk_crystal_metrics::hs_i(t, cell) > smax) continue;
        if (hkl_lat_absent(t, g.lattice_translations, g.lattice_count)) continue;
        if (hkl_absent_sh(t, g) && mhkl_absent(t, g)) continue;
        EXPECT_EQ(covered.count(as_key(t)), 1u) << h << " " << k << " " << l;
      }
  return kinds;
}

}  // namespace

TEST(MagneticLists, TypeFourGroupOnACubicMetric) {
  const MAGNETIC_GROUP_TYPE g = kalvor7_test::magnetic_type4();
  const CELL_METRIC_TYPE cell = cell_of(5, 5, 5);
  const std::map<key, int> kinds = check_against_orbits(cell, g, 0.45f);
  EXPECT_EQ(kinds.at({0, 0, 1}), 1);  // magnetic only: the anti-translation c/2
  EXPECT_EQ(kinds.at({0, 0, 2}), 0);
  EXPECT_EQ(kinds.at({1, 0, 0}), 0);
  EXPECT_EQ(kinds.at({1, 0, 1}), 1);
  // Equal sin(theta)/lambda, not equivalent under -1: separate groups with
  // their own representatives.
  EXPECT_EQ(kinds.count({1, 1, 0}), 1u);
  EXPECT_EQ(kinds.count({1, -1, 0}), 1u);
  EXPECT_EQ(kinds.count({1, -1, -1}), 1u);
  EXPECT_EQ(kinds.count({-1, 1, 1}), 0u);
  int n = 0;
  pelk::array1<HKL_ENTRY_TYPE> list;
  hkl_gen_shub(cell, g, 0.11f, n, list);  // (1,0,0) lies at 0.1
  EXPECT_EQ(n, 3);  // (1,0,0), (0,1,0), (0,0,1): three groups of one s
  hkl_gen_shub(cell, g, 0.05f, n, list);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(list.size(), 0);
}

TEST(MagneticLists, PrimedGroupCentringAndTypeTwo) {
  const CELL_METRIC_TYPE cell = cell_of(4.1f, 5.3f, 6.2f);
  check_against_orbits(cell, kalvor7_test::magnetic_primed(), 0.4f);
  // A centred group: the lattice absences never reach the list.
  const MAGNETIC_GROUP_TYPE body = kalvor7_test::magnetic_from(kalvor7_test::group_named("Immm"), 1,
                                                               [](const auto&) { return false; });
  EXPECT_EQ(body.lattice_count, 2);
  check_against_orbits(cell, body, 0.4f);
  int n = 0;
  pelk::array1<HKL_ENTRY_TYPE> list;
  hkl_gen_shub(cell, body, 0.4f, n, list);
  for (int i = 1; i <= n; ++i) EXPECT_EQ((list(i).hkl(1) + list(i).hkl(2) + list(i).hkl(3)) % 2, 0);
  // Type 2: every reflection is magnetically absent, so the list is the
  // nuclear one.
  MAGNETIC_GROUP_TYPE grey = kalvor7_test::magnetic_primed();
  grey.magnetic_type = 2;
  const std::map<key, int> kinds = check_against_orbits(cell, grey, 0.4f);
  ASSERT_FALSE(kinds.empty());
  for (const auto& [h, kind] : kinds) EXPECT_EQ(kind, 0);
}
