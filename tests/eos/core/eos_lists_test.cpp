// EoS lists and data sets: allocation replaces and initialises, copies are
// deep and whole, the data kinds present, and volumes from cells decided by
// the first point.
#include <gtest/gtest.h>

#include <cmath>

#include "float_compare.h"
#include "pelk_eos.h"

using kalvor7_test::near_rel;
using namespace pelk_eos;

namespace {

// Runs the list and data-set calls on small hand-made sets whose answers can be worked out on
// paper. The library reports through the globals err_eos and warn_eos, so SetUp clears the error
// state before each test. Sets are allocated first and filled afterwards through 1-based indexes,
// then handed to the call under test, which changes them in place. Many checks compare a whole
// record with a copy taken beforehand or with a freshly built one, so a change in a field no test
// names still shows.
class EosLists : public ::testing::Test {
 protected:
  void SetUp() override { init_err_eos(); }
};

// Leaves v at its default of zero. set_volume_from_cell needs that in the first point, since a
// volume already present there makes it leave the whole set alone.
EOS_DATA_TYPE cell_point(float a, float b, float c, float al, float be, float ga) {
  EOS_DATA_TYPE p;
  p.iuse = 1;
  p.cell = {{{a, b, c, al, be, ga}}};
  return p;
}

EOS_DATA_LIST_TYPE set_of(std::initializer_list<EOS_DATA_TYPE> points) {
  EOS_DATA_LIST_TYPE d;
  allocate_eos_data_list(static_cast<int>(points.size()), d);
  int i = 0;
  // The pre-increment puts the first point in eosd(1), because the points are indexed from 1.
  for (const auto& p : points) d.eosd(++i) = p;
  return d;
}

// A set with its header filled and n points that differ from the defaults.
EOS_DATA_LIST_TYPE filled_set(int n, const char* title) {
  EOS_DATA_LIST_TYPE d;
  d.title = title;
  d.system = "Orthorhombic";
  d.pscale_name = "GPa";
  d.vscale_name = "A^3";
  d.lscale_name = "A";
  d.icol(4) = d.icol(6) = 1;
  // The header can be set before this call because allocation keeps it; the points must be filled
  // after, because allocation resets them.
  allocate_eos_data_list(n, d);
  for (int i = 1; i <= n; ++i) {
    // Values depend on the index, so a misplaced point shows: point 1 gets p = 0.5 and v = 99,
    // point 5 gets 2.5 and 95.
    d.eosd(i).p = 0.5f * i;
    d.eosd(i).v = 100.0f - i;
    d.eosd(i).igrp(1) = i % 3;
    d.eosd(i).iuse = 1;
  }
  return d;
}

}  // namespace

TEST_F(EosLists, AllocateListInitialisesEveryEos) {
  EOS_TYPE fresh;
  init_eos_type(fresh);
  EOS_LIST_TYPE list;
  list.system = "Cubic";
  allocate_eos_list(15, list);
  ASSERT_EQ(list.n, 15);
  ASSERT_EQ(list.eos.size(), 15);
  list.eos(4).title = "changed";
  list.eos(4).linear = true;

  allocate_eos_list(3, list);
  EXPECT_FALSE(err_eos);
  EXPECT_EQ(list.n, 3);
  ASSERT_EQ(list.eos.size(), 3);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(list.eos(i), fresh) << i;
  EXPECT_EQ(list.system, "Cubic");

  // A count of zero or below empties the list, and n is stored as 0 rather than as the -4 passed
  // in.
  for (int n : {0, -4}) {
    allocate_eos_list(n, list);
    EXPECT_EQ(list.n, 0);
    EXPECT_TRUE(list.eos.empty());
  }
  allocate_eos_list(2, list);
  deallocate_eos_list(list);
  EXPECT_EQ(list.n, 0);
  EXPECT_TRUE(list.eos.empty());
  EXPECT_EQ(list.system, "Cubic");
}

TEST_F(EosLists, AllocateDataSetGivesDefaultPoints) {
  EOS_DATA_LIST_TYPE d = filled_set(4, "Quartz");
  const auto header = d;
  allocate_eos_data_list(2, d);
  EXPECT_FALSE(err_eos);
  ASSERT_EQ(d.n, 2);
  ASSERT_EQ(d.eosd.size(), 2);
  for (int i = 1; i <= 2; ++i) {
    const EOS_DATA_TYPE& p = d.eosd(i);
    // Temperature is the one default checked here that is not zero.
    EXPECT_EQ(p.t, 298.0f);
    EXPECT_EQ(p.xtype, 0);
    EXPECT_EQ(p.iuse, 0);
    EXPECT_EQ(p.p, 0.0f);
    EXPECT_EQ(p.v, 0.0f);
    EXPECT_EQ(p.sigt + p.sigp + p.sigv, 0.0f);
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(p.cell(k) + p.sigcell(k), 0.0f);
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(p.igrp(k), 0);
  }
  // Everything but the points is as it was.
  auto expect = header;
  // Taking n and the points from the result leaves just the header fields to differ in the
  // comparison.
  expect.n = d.n;
  expect.eosd = d.eosd;
  EXPECT_EQ(d, expect);

  deallocate_eos_data_list(d);
  EXPECT_EQ(d.n, 0);
  EXPECT_TRUE(d.eosd.empty());
  EXPECT_EQ(d.title, "Quartz");
}

TEST_F(EosLists, InitPointKeepsItsKind) {
  EOS_DATA_TYPE p = cell_point(5, 6, 7, 90, 100, 90);
  p.xtype = 2;
  p.t = 1000.0f;
  p.sigp = 0.1f;
  p.igrp(3) = 4;
  init_eos_data_type(p);
  // Built by the default constructor, so the test also requires that construction and
  // init_eos_data_type agree on the defaults.
  EOS_DATA_TYPE expect;
  expect.xtype = 2;
  EXPECT_EQ(p, expect);
}

TEST_F(EosLists, CopyIsDeepAndWhole) {
  const EOS_DATA_LIST_TYPE source = filled_set(5, "source");
  // Twice as long as the source and with another title, so leftover points or header text would
  // break the equality.
  EOS_DATA_LIST_TYPE dest = filled_set(10, "dest");
  dest.lscale_name = "nm";
  copy_eos_data_list(source, dest);
  EXPECT_FALSE(err_eos);
  EXPECT_EQ(dest, source);
  EXPECT_EQ(dest.n, 5);
  EXPECT_EQ(dest.title, "source");
  EXPECT_EQ(dest.lscale_name, "A");
  dest.eosd(1).p = 99.0f;
  EXPECT_EQ(source.eosd(1).p, 0.5f);

  // Onto itself: nothing is lost.
  const EOS_DATA_LIST_TYPE before = dest;
  // A copy that cleared its destination before reading the source would empty the set here.
  copy_eos_data_list(dest, dest);
  EXPECT_EQ(dest, before);
}

TEST_F(EosLists, DataKindsPresent) {
  EOS_DATA_LIST_TYPE d;
  allocate_eos_data_list(4, d);
  for (int i = 1; i <= 4; ++i) d.eosd(i).iuse = 1;
  d.eosd(3).xtype = 1;
  d.eosd(3).iuse = 0;
  // Entry k answers for xtype k. The sevens make an entry that the call fails to write visible.
  pelk::fixed_array<int, 0, 2> kinds{{{7, 7, 7}}};
  // With true, point 3 is left out because its iuse is 0; with false it counts and sets entry 1.
  // Entries are flags, not counts: three points of kind 0 still give 1.
  set_xdatatypes(kinds, d, true);
  EXPECT_EQ(kinds, (pelk::fixed_array<int, 0, 2>{{{1, 0, 0}}}));
  set_xdatatypes(kinds, d, false);
  EXPECT_EQ(kinds, (pelk::fixed_array<int, 0, 2>{{{1, 1, 0}}}));

  // Kind codes outside the table are skipped, not written past it; a count
  // beyond the points held reads only the points held.
  d.eosd(1).xtype = 3;
  d.eosd(2).xtype = -1;
  d.eosd(4).xtype = 2;
  d.n = 40;
  // The kinds are now 3, -1, 1 and 2, so entry 0 must fall back to 0 and entries 1 and 2 are set.
  set_xdatatypes(kinds, d, false);
  EXPECT_EQ(kinds, (pelk::fixed_array<int, 0, 2>{{{0, 1, 1}}}));

  EOS_DATA_LIST_TYPE empty;
  set_xdatatypes(kinds, empty, false);
  EXPECT_EQ(kinds, (pelk::fixed_array<int, 0, 2>{{{0, 0, 0}}}));
}

TEST_F(EosLists, VolumesFromCells) {
  EOS_DATA_LIST_TYPE d = set_of({cell_point(4, 4, 4, 90, 90, 90), cell_point(3, 3, 5, 90, 90, 120),
                                  cell_point(5.1f, 7.3f, 9.2f, 82.5f, 101.3f, 95.7f)});
  // Angle esds stay zero so that the short formula below holds; the relative esd of the volume is
  // then about 0.000715.
  d.eosd(3).sigcell = {{{0.002f, 0.003f, 0.004f, 0, 0, 0}}};
  set_volume_from_cell(d);
  EXPECT_FALSE(warn_eos);
  EXPECT_TRUE(near_rel(d.eosd(1).v, 64.0));
  EXPECT_EQ(d.eosd(1).sigv, 0.0f);
  EXPECT_TRUE(near_rel(d.eosd(2).v, 45.0 * std::sqrt(3.0) / 2.0));
  // Lengths-only esds propagate as V sqrt(sum (sig/l)^2).
  const double v3 = d.eosd(3).v;
  EXPECT_TRUE(near_rel(d.eosd(3).sigv, v3 * std::hypot(0.002 / 5.1, 0.003 / 7.3, 0.004 / 9.2)));
}

TEST_F(EosLists, FirstPointDecidesForTheSet) {
  struct row {
    const char* name;
    EOS_DATA_TYPE first;
  };
  EOS_DATA_TYPE with_volume = cell_point(4, 4, 4, 90, 90, 90);
  with_volume.v = 10.0f;
  // In each row the second point is a good cell that would give 125, so its v staying 0 shows that
  // the first point stopped the whole set.
  const row rows[] = {
      {"first point has a volume", with_volume},
      {"first point has a = 0.4", cell_point(0.4f, 4, 4, 90, 90, 90)},
      {"first point has c = 0", cell_point(4, 4, 0, 90, 90, 90)},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    EOS_DATA_LIST_TYPE d = set_of({r.first, cell_point(5, 5, 5, 90, 90, 90)});
    const auto before = d;
    set_volume_from_cell(d);
    EXPECT_EQ(d, before);
  }
  EOS_DATA_LIST_TYPE empty;
  // There is no first point to look at, so the call must check for an empty set before reading
  // one.
  set_volume_from_cell(empty);
  EXPECT_EQ(empty.n, 0);
}

TEST_F(EosLists, PointsWithoutARealCell) {
  // Points 2 and 4 cannot close: three angles of 130 add up to more than 360, and 150 exceeds 60 +
  // 60. Point 3 follows a bad one to show that the loop goes on.
  EOS_DATA_LIST_TYPE d = set_of({cell_point(4, 4, 4, 90, 90, 90), cell_point(5, 6, 7, 130, 130, 130),
                                  cell_point(5, 6, 7, 90, 90, 90), cell_point(5, 6, 7, 60, 60, 150)});
  for (int i = 1; i <= 4; ++i) d.eosd(i).sigcell = {{{0.01f, 0.01f, 0.01f, 0.1f, 0.1f, 0.1f}}};
  set_volume_from_cell(d);
  EXPECT_FALSE(err_eos);
  EXPECT_TRUE(warn_eos);
  // The message names the first bad point and only counts the others, so point 4 appears as "1
  // more".
  EXPECT_NE(warn_eos_mess.find("data point 2"), std::string::npos) << warn_eos_mess;
  EXPECT_NE(warn_eos_mess.find("1 more"), std::string::npos) << warn_eos_mess;
  for (int i : {2, 4}) {
    EXPECT_EQ(d.eosd(i).v, 0.0f);
    EXPECT_EQ(d.eosd(i).sigv, 0.0f);
  }
  EXPECT_TRUE(near_rel(d.eosd(3).v, 210.0));
  EXPECT_GT(d.eosd(3).sigv, 0.0f);
}
