// The report of an axial EoS set: golden reports for a monoclinic set with
// its angle polynomial and an orthorhombic set with a calculated axis, and
// the rules of the angle lines and the member columns one by one; the P-T
// table along a member or a direction of a set.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "axial_fixtures.h"
#include "float_compare.h"
#include "pelk_eos.h"
#include "report_golden.h"

namespace kalvor7_test {
namespace {

using pelk_eos::EOS_CELL_TYPE;

struct member_spec {
  int k;
  bool thermal = true;
};

// A set built once by set_cell_types from members that carry titles and
// units, so that every column of their lines is filled.
EOS_CELL_TYPE titled_set(std::string_view system, const std::vector<member_spec>& members,
                         std::string_view unique = "") {
  EOS_CELL_TYPE cell;
  pelk_eos::init_eos_cell_type(cell);
  cell.system = std::string(system);
  cell.unique = std::string(unique);
  for (const member_spec& m : members) {
    pelk_eos::EOS_TYPE e = member_eos(m.k, m.thermal);
    e.title = "BM3 fit of " + pelk_eos::axislabel(m.k) + (m.thermal ? " with Berman expansion" : " at 298 K");
    e.pscale_name = "GPa";
    e.vscale_name = m.k == 0 ? "A^3" : "A";
    cell.eos(m.k) = e;
  }
  pelk_eos::set_cell_types(cell);
  return cell;
}

// Angle i of the set's angle EoS: reference angle, P and T coefficients.
void set_angle(EOS_CELL_TYPE& cell, int i, float angle, float dp, float dt) {
  cell.eosang.iangle = 1;
  cell.eosang.angpoly(i, 0, 1) = angle;
  cell.eosang.angpoly(i, 1, 1) = dp;
  cell.eosang.angpoly(i, 2, 1) = dt;
  pelk_eos::set_cell_types(cell);
}

std::string report_of(const EOS_CELL_TYPE& cell) {
  std::ostringstream out;
  pelk_eos::write_info_eos_cell_type(cell, out);
  return out.str();
}

const std::string rule(110, '_');

// The lines between the system line and the second rule: how the angles
// are found.
std::vector<std::string> angle_lines(const EOS_CELL_TYPE& cell) {
  const std::vector<std::string> lines = lines_of(report_of(cell));
  std::vector<std::string> between;
  for (std::size_t i = 2; i < lines.size() && lines[i] != rule; ++i) between.push_back(lines[i]);
  return between;
}

// The line of member k: the one starting with its label.
std::string member_line(const EOS_CELL_TYPE& cell, int k) {
  std::string label = "  " + pelk_eos::axislabel(k);
  label.resize(6, ' ');
  for (const std::string& l : lines_of(report_of(cell))) {
    if (l.compare(0, label.size(), label) == 0 && l.size() > 6 && l[6] == ':') return l;
  }
  return {};
}

EOS_CELL_TYPE monoclinic_set() {
  EOS_CELL_TYPE cell = titled_set("Monoclinic", {{0}, {1}, {2}, {3}}, "b");
  set_angle(cell, 2, 100.52f, -0.125f, 1.5e-3f);
  return cell;
}

EOS_CELL_TYPE orthorhombic_set() { return titled_set("Orthorhombic", {{0}, {1, false}, {2}}); }

TEST(EosReportCell, GoldenReports) {
  struct golden_case {
    const char* name;
    EOS_CELL_TYPE (*make)();
  };
  const golden_case cases[] = {{"cell_monoclinic.txt", monoclinic_set}, {"cell_orthorhombic.txt", orthorhombic_set}};
  for (const golden_case& c : cases) {
    SCOPED_TRACE(c.name);
    const EOS_CELL_TYPE cell = c.make();
    EXPECT_TRUE(matches_golden(report_of(cell), c.name));
  }
}

TEST(EosReportCell, LeavesTheSetAndTheEngineFlagsAlone) {
  // A cubic set whose a axis was edited after its last preparation: a new
  // preparation would take a again from the stale copy in b.
  EOS_CELL_TYPE cell = titled_set("Cubic", {{1}});
  cell.eos(1).title = "edited after set_cell_types";
  const EOS_CELL_TYPE before = cell;
  pelk_eos::err_eos = true;
  pelk_eos::err_eos_mess = "pending error";
  pelk_eos::warn_eos = true;
  pelk_eos::warn_eos_mess = "pending warning";
  (void)report_of(cell);
  EXPECT_TRUE(cell == before);
  EXPECT_TRUE(pelk_eos::err_eos);
  EXPECT_EQ(pelk_eos::err_eos_mess, "pending error");
  EXPECT_TRUE(pelk_eos::warn_eos);
  EXPECT_EQ(pelk_eos::warn_eos_mess, "pending warning");
  pelk_eos::init_err_eos();
}

TEST(EosReportCell, AngleLinesFollowTheCrystalSystem) {
  struct angle_case {
    const char* what;
    EOS_CELL_TYPE cell;
    std::vector<std::string> expected;
  };
  EOS_CELL_TYPE mono_c = titled_set("Monoclinic", {{0}, {1}, {2}, {3}}, "c");
  mono_c.obtuse(3) = false;
  EOS_CELL_TYPE tric = titled_set("Triclinic", {{0}, {1}, {2}, {3}, {4}, {5}, {6}});
  tric.obtuse(2) = false;
  EOS_CELL_TYPE tric_poly = titled_set("Triclinic", {{0}, {1}, {2}, {3}});
  set_angle(tric_poly, 1, 85.0f, 0.0f, 0.0f);
  set_angle(tric_poly, 2, 95.0f, 0.0f, 0.0f);
  set_angle(tric_poly, 3, 91.5f, 0.0f, 0.0f);
  EOS_CELL_TYPE hexa_poly = titled_set("Hexagonal", {{1}, {3}});
  set_angle(hexa_poly, 3, 120.0f, 0.0f, 0.0f);
  const angle_case cases[] = {
      {"monoclinic without unique axis", titled_set("Monoclinic", {{0}, {1}, {2}, {3}}),
       {"     Monoclinic unique axis has not been set"}},
      {"monoclinic a-unique from the cell", titled_set("Monoclinic", {{0}, {1}, {2}, {3}}, "a"),
       {"     Monoclinic angle defined eos of cell edges and volume:",
        "     Monoclinic angle alpha is set obtuse (>90deg)"}},
      {"monoclinic c-unique acute", mono_c,
       {"     Monoclinic angle defined eos of cell edges and volume:",
        "     Monoclinic angle gamma is set acute (<90deg)"}},
      {"monoclinic b-unique polynomial", monoclinic_set(),
       {"     Monoclinic angle defined by polynomial:", "     beta = 100.52 -0.1250P +0.00150T"}},
      {"triclinic from the cell", tric,
       {"     Triclinic angles defined by eos of cell edges, volume, and d-spacings:",
        "     Triclinic angle alpha is set obtuse (>90deg)", "     Triclinic angle beta is set acute  (<90deg)",
        "     Triclinic angle gamma is set obtuse (>90deg)"}},
      {"triclinic polynomials", tric_poly,
       {"     Triclinic angles defined by polynomials:", "     alpha= 85.000", "     beta = 95.000",
        "     gamma= 91.500"}},
      {"hexagonal with polynomial",
       hexa_poly,
       {"     Polynomials for angles have been loaded but the crystal system has fixed angles",
        "     The angle polynomials will be ignored unless you change the system to triclinic or monoclinic"}},
      {"orthorhombic", orthorhombic_set(), {}},
  };
  for (const angle_case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(angle_lines(c.cell), c.expected);
  }
}

TEST(EosReportCell, LoadedMemberColumnsStandUnderTheirHeadings) {
  const std::string heading =
      "  The loaded EoS are:                                         PV    VT    PVT  PSCALE      VSCALE";
  EXPECT_TRUE(has_line(lines_of(report_of(orthorhombic_set())), heading));

  EOS_CELL_TYPE cell = orthorhombic_set();
  cell.eos(2).title = std::string(47, 't').append("cut here");
  cell.eos(2).pscale_name = "kbar-long-name1";  // 15 characters, more than the 11 before the volume unit
  const std::string b = member_line(cell, 2);
  ASSERT_FALSE(b.empty());
  EXPECT_EQ(b.substr(0, 8), "  b   : ");
  EXPECT_EQ(b.substr(8, 54), std::string(47, 't').append(7, ' '));  // title cut to 47
  // Columns are 1-based: flags in 63, 69 and 75, units from 80 and 92.
  EXPECT_EQ(b[62], 'Y');
  EXPECT_EQ(b[68], 'Y');
  EXPECT_EQ(b[74], 'Y');
  EXPECT_EQ(b.substr(79, 12), "kbar-long-n ");
  EXPECT_EQ(b.substr(91), "A");

  // The a axis has no thermal model: PV only.
  const std::string a = member_line(orthorhombic_set(), 1);
  EXPECT_EQ(a.substr(55), "       Y     N     N    GPa         A");
}

TEST(EosReportCell, MembersWithoutTheirOwnEosSayWhy) {
  struct state_case {
    const char* what;
    EOS_CELL_TYPE cell;
    int k;
    const char* expected;
  };
  const state_case cases[] = {
      {"cubic b from a", titled_set("Cubic", {{1}}), 2, "  b   :  No eos loaded but set by symmetry"},
      {"cubic V from a", titled_set("Cubic", {{1}}), 0, "  V   :  No eos loaded but will be calculated from others"},
      {"orthorhombic c from V, a, b", orthorhombic_set(), 3,
       "  c   :  No eos loaded but will be calculated from others"},
      {"orthorhombic with V alone", titled_set("Orthorhombic", {{0}}), 1, "  a   :  No eos loaded"},
  };
  for (const state_case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(member_line(c.cell, c.k), c.expected);
  }
  // Members beyond n are not listed: an orthorhombic set stops at c.
  EXPECT_EQ(member_line(orthorhombic_set(), 4), "");
  EXPECT_EQ(lines_of(report_of(titled_set("Triclinic", {{0}, {1}, {2}, {3}, {4}, {5}, {6}}))).size(), 17u);
}

// ---- P-T table along a member or direction of a set ------------------------------

TEST(EosReportDirection, HeaderNamesVolumeOrLength) {
  const std::string note = "  Note that values of alpha are multiplied by a factor of 10^5";
  struct header_case {
    int ieos;
    const char* scale;
    std::string title;
  };
  const header_case cases[] = {
      {0, "K", "   Press   TempK   Volume    V/V0T       K    Kprime    dK/dT    alpha"},
      {2, "c", "   Press   TempC   Length    L/L0T       M    Mprime    dM/dT    alpha"},
      {pelk_eos::axial_general, "", "   Press   TempK   Length    L/L0T       M    Mprime    dM/dT    alpha"},
  };
  for (const header_case& c : cases) {
    SCOPED_TRACE(c.ieos);
    pelk_eos::AXIS_TYPE axis;
    axis.ieos = c.ieos;
    std::ostringstream out;
    pelk_eos::write_vumocal_cell_header(axis, out, c.scale);
    EXPECT_EQ(lines_of(out.str()), (std::vector<std::string>{"", "", "", note, "", c.title}));
  }
}

struct direction_row {
  float p, t, l, ratio, m, mp, dmdt, alpha;
};

// The eight fields of a direction row, each after two blanks.
direction_row parse_direction_row(const std::string& row) {
  const int widths[] = {6, 6, 8, 8, 6, 6, 7, 7};
  float v[8] = {};
  std::size_t at = 0;
  for (int j = 0; j < 8; ++j) {
    EXPECT_EQ(row.substr(at, 2), "  ") << row;
    v[j] = std::stof(row.substr(at + 2, static_cast<std::size_t>(widths[j])));
    at += 2 + static_cast<std::size_t>(widths[j]);
  }
  EXPECT_EQ(at, row.size()) << row;
  return {v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]};
}

direction_row row_at(float p, float t, const EOS_CELL_TYPE& cell, int ieos, pelk::fixed_array<float, 1, 3> v = {}) {
  pelk_eos::AXIS_TYPE axis;
  axis.ieos = ieos;
  axis.v = v;
  std::string text;
  pelk_eos::vumocal_text_direction(p, t, "K", cell, axis, text);
  EXPECT_FALSE(pelk_eos::err_eos) << pelk_eos::err_eos_mess;
  return parse_direction_row(text);
}

// Length, modulus, its derivative, dM/dT and expansion of one member's own
// EoS at (p, t), in double from the engine's single-EoS routines.
struct member_values {
  double l, l0, m, mp, dmdt, alpha;
};
member_values member_at(const pelk_eos::EOS_TYPE& e, float p, float t) {
  const float l = pelk_eos::get_volume(p, t, e);
  return {l,
          pelk_eos::get_volume(0.0f, t, e),
          pelk_eos::k_cal(l, t, e, p),
          pelk_eos::kp_cal(l, t, e, p),
          pelk_eos::dkdt_cal(p, t, e),
          pelk_eos::alpha_cal(p, t, e)};
}

// An orthorhombic set of the three axes: each axis row is its own EoS, the
// volume row follows V = abc, 1/K = sum 1/M and alpha_V = sum alpha, and the
// direction [110] has L^2 = a^2 + b^2.
TEST(EosReportDirection, RowsFollowTheMembersAndTheCellRelations) {
  const EOS_CELL_TYPE cell = titled_set("Orthorhombic", {{1}, {2}, {3}});
  ASSERT_EQ(states(cell).substr(0, 4), "3111");
  for (const float t : {298.0f, 700.0f}) {
    for (const float p : {0.0f, 4.0f}) {
      SCOPED_TRACE(::testing::Message() << "P " << p << " T " << t);
      member_values ax[4];
      for (int k = 1; k <= 3; ++k) ax[k] = member_at(cell.eos(k), p, t);
      for (int k = 1; k <= 3; ++k) {
        const direction_row r = row_at(p, t, cell, k);
        EXPECT_TRUE(near_rel(r.l, ax[k].l, 2e-5));
        EXPECT_TRUE(near_rel(r.ratio, ax[k].l / ax[k].l0, 2e-5));
        EXPECT_TRUE(near_rel(r.m, ax[k].m, 1e-3));
        EXPECT_TRUE(near_rel(r.mp, ax[k].mp, 1e-2));
        EXPECT_TRUE(near_rel(r.dmdt, ax[k].dmdt, 2e-2, 1e-3));
        EXPECT_TRUE(near_rel(r.alpha, ax[k].alpha * 1e5, 1e-2));
      }
      const direction_row v = row_at(p, t, cell, 0);
      const double volume = ax[1].l * ax[2].l * ax[3].l;
      EXPECT_TRUE(near_rel(v.l, volume, 1e-4));
      EXPECT_TRUE(near_rel(v.ratio, volume / (ax[1].l0 * ax[2].l0 * ax[3].l0), 2e-5));
      EXPECT_TRUE(near_rel(v.m, 1.0 / (1.0 / ax[1].m + 1.0 / ax[2].m + 1.0 / ax[3].m), 1e-3));
      EXPECT_TRUE(near_rel(v.alpha, (ax[1].alpha + ax[2].alpha + ax[3].alpha) * 1e5, 1e-2));

      const direction_row d = row_at(p, t, cell, pelk_eos::axial_general, {{1.0f, 1.0f, 0.0f}});
      const double a2 = ax[1].l * ax[1].l, b2 = ax[2].l * ax[2].l;
      const double l = std::sqrt(a2 + b2);
      EXPECT_TRUE(near_rel(d.l, l, 2e-5));
      // dL/dP = -(a^2/Ma + b^2/Mb)/L, so M = L^2/(a^2/Ma + b^2/Mb).
      EXPECT_TRUE(near_rel(d.m, (a2 + b2) / (a2 / ax[1].m + b2 / ax[2].m), 2e-3));
      EXPECT_TRUE(near_rel(d.alpha, (a2 * ax[1].alpha + b2 * ax[2].alpha) / (a2 + b2) * 1e5, 1e-2));
    }
  }
}

TEST(EosReportDirection, AlphaIsShownTimes1E5WhateverTheCommonRecord) {
  // The common record is a copy of V, which has no thermal model (and so a
  // print factor of 1 for the expansion); the a axis expands.
  const EOS_CELL_TYPE cell = titled_set("Orthorhombic", {{0, false}, {1}, {2}, {3}});
  ASSERT_EQ(cell.eos_common.itherm, 0);
  const float p = 2.0f, t = 500.0f;
  const direction_row r = row_at(p, t, cell, 1);
  EXPECT_TRUE(near_rel(r.alpha, pelk_eos::alpha_cal(p, t, cell.eos(1)) * 1e5, 1e-3));
}

std::string direction_table(EOS_CELL_TYPE& cell, const pelk_eos::AXIS_TYPE& axis, float pmax, float pstep,
                            float tmax, float tstep, const char* scale, int& npoints, bool& failed) {
  std::ostringstream out;
  pelk_eos::write_vumocal(0.0f, pmax, pstep, 300.0f, tmax, tstep, scale, cell.eos(0), out, npoints, failed, cell,
                          axis);
  return out.str();
}

pelk_eos::AXIS_TYPE member_axis(int ieos) {
  pelk_eos::AXIS_TYPE axis;
  axis.ieos = ieos;
  return axis;
}

TEST(EosReportDirection, GoldenTableOfACalculatedAxis) {
  // V, a and b loaded: c follows from V/(ab).
  EOS_CELL_TYPE cell = titled_set("Orthorhombic", {{0}, {1}, {2}});
  int npoints = 0;
  bool failed = true;
  EXPECT_TRUE(matches_golden(direction_table(cell, member_axis(3), 6.0f, 3.0f, 700.0f, 400.0f, "C", npoints, failed),
                             "dir_orthorhombic_c.txt"));
  EXPECT_EQ(npoints, 6);
  EXPECT_FALSE(failed);
  EXPECT_TRUE(cell.eos_common.linear);
}

TEST(EosReportDirection, FailingRowsAreFollowedByTheirWarning) {
  // The plane (000) has no spacing: every row fails and says why.
  EOS_CELL_TYPE cell = titled_set("Orthorhombic", {{1}, {2}, {3}});
  pelk_eos::AXIS_TYPE plane;
  plane.ieos = pelk_eos::axial_general;
  plane.atype = "H";
  int npoints = 0;
  bool failed = false;
  const std::vector<std::string> lines =
      lines_of(direction_table(cell, plane, 3.0f, 3.0f, 300.0f, 0.0f, "K", npoints, failed));
  EXPECT_EQ(npoints, 2);
  EXPECT_TRUE(failed);
  ASSERT_EQ(lines.size(), 12u);  // header 6, two rows with their warnings, two empty lines
  for (const std::size_t i : {7u, 9u}) {
    EXPECT_EQ(lines[i].rfind("   *****WARNING:   ", 0), 0u) << lines[i];
    EXPECT_GT(lines[i].size(), 19u);
  }
  EXPECT_EQ(parse_direction_row(lines[8]).p, 3.0f);
  EXPECT_EQ(lines[10], "");
  EXPECT_EQ(lines[11], "");

  // The same table along a member is clean.
  std::string clean = direction_table(cell, member_axis(1), 3.0f, 3.0f, 300.0f, 0.0f, "K", npoints, failed);
  EXPECT_FALSE(failed);
  EXPECT_EQ(clean.find("WARNING"), std::string::npos);
}

}  // namespace
}  // namespace kalvor7_test
