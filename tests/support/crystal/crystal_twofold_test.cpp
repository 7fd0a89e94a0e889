// Two-fold axes, conventional and primitive cells: textbook lattices given by
// their primitive cells, the primitive cells of centred ones found back, the
// transformation checked against the metrics in double, the search rules
// (tolerance, repeats, the stop at twelve) and every refusal of the
// conventional-cell branches on small hand-made axis records.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "crystal_reference.h"
#include "float_compare.h"
#include "pelk_crystal_metrics.h"

using namespace kalvor7_test;
using namespace pelk_crystal_metrics;

namespace {

cell6 constants_of(const CELL_METRIC_TYPE& c) {
  return cell6{c.cell(1), c.cell(2), c.cell(3), c.ang(1), c.ang(2), c.ang(3)};
}

::testing::AssertionResult cell_near(const CELL_METRIC_TYPE& c, const cell6& want, double tol) {
  const cell6 got = constants_of(c);
  for (int i = 0; i < 6; ++i)
    if (!(std::fabs(got[i] - want[i]) <= tol * (i < 3 ? want[i] : 90.0)))
      return ::testing::AssertionFailure() << "constant " << i + 1 << " = " << got[i] << ", expected " << want[i];
  return ::testing::AssertionSuccess();
}

struct conventional_result {
  TWOFOLD_SET_TYPE axes;
  CELL_METRIC_TYPE cell;
  imat3 t{};
  std::string message;
  bool ok = false;
};

conventional_result conventional_of(const CELL_METRIC_TYPE& cell, float tolerance = 3.0f) {
  conventional_result r;
  get_twofold_axes(cell, tolerance, r.axes);
  get_conventional_cell(r.axes, r.cell, r.t, r.message, r.ok);
  return r;
}

// The searched cell's metric taken through T is the conventional one, and
// |det T| is the number of lattice points it holds.
void expect_invariants(const CELL_METRIC_TYPE& searched, const conventional_result& r, int points) {
  const dmat g = metric_d(constants_of(searched));
  EXPECT_TRUE(metric_near(transformed(g, dmat_of(r.t)), metric_d(constants_of(r.cell)), 1e-4));
  EXPECT_EQ(std::fabs(det_d(dmat_of(r.t))), points);
  EXPECT_GT(det_d(dmat_of(r.t)), 0.0);
}

// An axis record made by hand: directions, their indices and lengths.
struct hand_axis {
  float x, y, z;
  int u, v, w;
  float len;
};

TWOFOLD_SET_TYPE record_of(std::initializer_list<hand_axis> list, float tol = 3.0f) {
  TWOFOLD_SET_TYPE r;
  r.ang_tol = tol;
  int n = 0;
  for (const hand_axis& a : list) {
    ++n;
    const float s = a.len / std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
    r.cart_axis(1, n) = a.x * s;
    r.cart_axis(2, n) = a.y * s;
    r.cart_axis(3, n) = a.z * s;
    r.dir_index(1, n) = a.u;
    r.dir_index(2, n) = a.v;
    r.dir_index(3, n) = a.w;
    r.axis_len(n) = a.len;
  }
  r.axis_count = n;
  r.cart_a = vec3{{1, 0, 0}};
  r.cart_b = vec3{{0, 1, 0}};
  r.cart_c = vec3{{0, 0, 1}};
  return r;
}

const imat3 unit_imat{{{1, 0, 0, 0, 1, 0, 0, 0, 1}}};

using TwofoldAxes = CrystalTest;

}  // namespace

TEST_F(TwofoldAxes, TextbookPrimitiveCells) {
  struct row {
    const char* name;
    cell6 cell;
    int axes;
    const char* message;
    cell6 conventional;
    int points;
  };
  const double bcc = 2 * 4.33 / std::sqrt(3.0);
  const double ah = 2 * 5 * std::sin(40 * rad), ch = 5 * std::sqrt(3 + 6 * std::cos(80 * rad));
  const row table[] = {
      {"fcc", {5, 5, 5, 60, 60, 60}, 9, "Cubic, F-centred cell", {5 * std::sqrt(2.0), 5 * std::sqrt(2.0),
                                                                    5 * std::sqrt(2.0), 90, 90, 90}, 4},
      {"bcc", {4.33, 4.33, 4.33, 109.4712, 109.4712, 109.4712}, 9, "Cubic, I-centred cell", {bcc, bcc, bcc, 90, 90, 90},
       2},
      {"rhombohedral", {5, 5, 5, 80, 80, 80}, 3, "Rhombohedral, obverse setting cell", {ah, ah, ch, 90, 90, 120}, 3},
  };
  EXPECT_NEAR(ah, 6.428, 1e-3);
  EXPECT_NEAR(ch, 10.052, 1e-3);
  for (const row& r : table) {
    SCOPED_TRACE(r.name);
    const CELL_METRIC_TYPE cell = make_cell(r.cell);
    const conventional_result c = conventional_of(cell);
    EXPECT_EQ(c.axes.axis_count, r.axes);
    EXPECT_TRUE(c.ok);
    EXPECT_EQ(c.message, r.message);
    EXPECT_TRUE(cell_near(c.cell, r.conventional, 1e-4));
    expect_invariants(cell, c, r.points);
  }
}

TEST_F(TwofoldAxes, CentredCellsFoundFromTheirPrimitiveCells) {
  struct row {
    const char* name;
    const char* letter;
    cell6 cell;
    const char* message;
    int axes, points;
  };
  const row table[] = {
      {"tetragonal I", "I", {4, 4, 9, 90, 90, 90}, "Tetragonal, I-centred cell", 5, 2},
      {"orthorhombic C", "C", {4, 6, 9, 90, 90, 90}, "Orthorhombic, C-centred cell", 3, 2},
      {"orthorhombic I", "I", {4, 6, 9, 90, 90, 90}, "Orthorhombic, I-centred cell", 3, 2},
      {"orthorhombic F", "F", {4, 6, 9, 90, 90, 90}, "Orthorhombic, F-centred cell", 3, 4},
      {"monoclinic C", "C", {5, 7, 6, 90, 100, 90}, "Monoclinic, C-centred cell", 1, 2},
      {"monoclinic P, acute beta", "P", {5, 7, 6, 90, 80, 90}, "Monoclinic, primitive cell", 1, 1},
      {"hexagonal P", "P", {4, 4, 7, 90, 90, 120}, "Hexagonal, Primitive cell", 7, 1},
      {"cubic P", "P", {4, 4, 4, 90, 90, 90}, "Cubic, Primitive cell", 9, 1},
      {"orthorhombic P", "P", {4, 6, 9, 90, 90, 90}, "Orthorhombic, Primitive cell", 3, 1},
  };
  for (const row& r : table) {
    SCOPED_TRACE(r.name);
    const CELL_METRIC_TYPE centred = make_cell(r.cell);
    CELL_METRIC_TYPE primitive;
    mat3 p{};
    get_primitive_cell(r.letter, centred, primitive, p);
    const conventional_result c = conventional_of(primitive);
    EXPECT_EQ(c.axes.axis_count, r.axes);
    EXPECT_TRUE(c.ok);
    EXPECT_EQ(c.message, r.message);
    cell6 want = r.cell;
    if (want[4] < 90) want[4] = 180 - want[4];  // beta of 90 degrees or more
    EXPECT_TRUE(cell_near(c.cell, want, 1e-3));
    expect_invariants(primitive, c, r.points);
  }
}

TEST_F(TwofoldAxes, PrimitiveCells) {
  struct row {
    const char* type;
    cell6 cell;
    int points;  // 1: copied with the unit matrix
  };
  const double ah = 2 * 5 * std::sin(40 * rad), ch = 5 * std::sqrt(3 + 6 * std::cos(80 * rad));
  const cell6 general{5.1, 7.3, 9.2, 82.5, 101.3, 95.7};
  const row table[] = {
      {"A", general, 2}, {"B", general, 2}, {"C", general, 2}, {"c", general, 2}, {"I", general, 2},
      {"F", general, 4}, {"R", {ah, ah, ch, 90, 90, 120}, 3}, {"  r", {ah, ah, ch, 90, 90, 120}, 3},
      {"P", general, 1}, {"", general, 1}, {"   ", general, 1}, {"X", general, 1},
  };
  for (const row& r : table) {
    SCOPED_TRACE(std::string("'") + r.type + "'");
    const CELL_METRIC_TYPE centred = make_cell(r.cell, "AC");
    CELL_METRIC_TYPE primitive;
    mat3 t{};
    get_primitive_cell(r.type, centred, primitive, t);
    if (r.points == 1) {
      EXPECT_EQ(primitive, centred);
      EXPECT_EQ(t, identity);
      continue;
    }
    EXPECT_TRUE(near_rel(primitive.volume, centred.volume / r.points, 2e-5));
    EXPECT_TRUE(near_rel(std::fabs(det_d(dmat_of(t))), 1.0 / r.points, 1e-6));
    EXPECT_TRUE(metric_near(transformed(metric_d(r.cell), dmat_of(t)), metric_d(constants_of(primitive)), 1e-5));
  }
  // The hexagonal setting of the rhombohedral (5, 80) cell gives it back.
  CELL_METRIC_TYPE primitive;
  mat3 t{};
  get_primitive_cell("R", make_cell(cell6{ah, ah, ch, 90, 90, 120}), primitive, t);
  EXPECT_TRUE(cell_near(primitive, cell6{5, 5, 5, 80, 80, 80}, 1e-4));
  EXPECT_EQ(t(1, 2), 1.0f / 3.0f);
  EXPECT_EQ(t(1, 1), 2.0f / 3.0f);
}

TEST_F(TwofoldAxes, SearchRules) {
  // A cell record with exactly orthogonal edges: every deviation of the
  // three axes is exactly 0, so a tolerance of 0 still accepts them.
  CELL_METRIC_TYPE exact;
  exact.Cr_Orth_cel = rows({4, 0, 0, 0, 5, 0, 0, 0, 6});
  exact.volume = 120;
  TWOFOLD_SET_TYPE axes;
  get_twofold_axes(exact, 0.0f, axes);
  EXPECT_EQ(axes.axis_count, 3);
  EXPECT_EQ(axes.ang_tol, 0.0f);
  for (int n = 1; n <= 3; ++n) EXPECT_EQ(axes.axis_dev(n), 0.0f);
  EXPECT_EQ(axes.axis_len(1), 4.0f);
  EXPECT_EQ(axes.axis_len(3), 6.0f);

  // Tilting b by a little loses its axes at tolerance 0, not at 3 degrees.
  CELL_METRIC_TYPE tilted = exact;
  tilted.Cr_Orth_cel(1, 2) = 0.01f;
  get_twofold_axes(tilted, 0.0f, axes);
  EXPECT_LT(axes.axis_count, 3);
  get_twofold_axes(tilted, 3.0f, axes);
  EXPECT_EQ(axes.axis_count, 3);

  // Cubic: nine directions, each once; [0 1 -1] is met before [0 -1 1].
  get_twofold_axes(make_cell(cell6{4, 4, 4, 90, 90, 90}), 3.0f, axes);
  ASSERT_EQ(axes.axis_count, 9);
  int diagonal = 0;
  for (int m = 1; m <= 9; ++m) {
    const int u = axes.dir_index(1, m), v = axes.dir_index(2, m), w = axes.dir_index(3, m);
    if (u == 0 && v == 1 && w == -1) ++diagonal;
    EXPECT_FALSE(u == 0 && v == -1 && w == 1);
    for (int n = m + 1; n <= 9; ++n) {
      const int cx = v * axes.dir_index(3, n) - w * axes.dir_index(2, n);
      const int cy = w * axes.dir_index(1, n) - u * axes.dir_index(3, n);
      const int cz = u * axes.dir_index(2, n) - v * axes.dir_index(1, n);
      EXPECT_FALSE(cx == 0 && cy == 0 && cz == 0) << "axes " << m << " and " << n << " are parallel";
    }
    if (m > 1) {
      EXPECT_LE(axes.axis_len(m - 1), axes.axis_len(m));
    }
    const int d = std::abs(u * axes.rec_index(1, m) + v * axes.rec_index(2, m) + w * axes.rec_index(3, m));
    EXPECT_EQ(axes.index_dot(m), d);
    EXPECT_NEAR(axes.axis_len(m), 4 * std::sqrt(double(u * u + v * v + w * w)), 1e-5);
  }
  EXPECT_EQ(diagonal, 1);
  for (int n = 10; n <= twofold_capacity; ++n) EXPECT_EQ(axes.axis_len(n), 0.0f);

  // A wide tolerance lets more directions pass; the search stops at twelve.
  get_twofold_axes(make_cell(cell6{4, 4, 4, 90, 90, 90}), 30.0f, axes);
  EXPECT_EQ(axes.axis_count, twofold_capacity);
  for (int n = 1; n <= twofold_capacity; ++n) EXPECT_LE(axes.axis_dev(n), 30.0f);

  // A triclinic cell has none, and the record is rewritten whole.
  get_twofold_axes(make_cell(cell6{5.1, 7.3, 9.2, 82.5, 101.3, 95.7}), 3.0f, axes);
  EXPECT_EQ(axes.axis_count, 0);
  EXPECT_EQ(axes.axis_len(1), 0.0f);
}

TEST_F(TwofoldAxes, ConventionalCellRefusals) {
  const TWOFOLD_SET_TYPE fcc = [] {
    TWOFOLD_SET_TYPE a;
    get_twofold_axes(make_cell(cell6{5, 5, 5, 60, 60, 60}), 3.0f, a);
    return a;
  }();
  const TWOFOLD_SET_TYPE hexagonal = [] {
    TWOFOLD_SET_TYPE a;
    get_twofold_axes(make_cell(cell6{4, 4, 7, 90, 90, 120}), 3.0f, a);
    return a;
  }();
  // Four axes in the plane, each with a partner at 45 or 135 degrees, and one
  // along z; shorter first. The last pair (3, 4) puts axis 3 in slot 2.
  const TWOFOLD_SET_TYPE tetragonal = record_of({{1, 0, 0, 1, 0, 0, 1},
                                                 {1, 1, 0, 1, 1, 0, 2},
                                                 {0, 1, 0, 0, 1, 0, 3},
                                                 {-1, 1, 0, -1, 1, 0, 4},
                                                 {0, 0, 1, 0, 0, 1, 5}});
  // Five axes, all paired: no c axis.
  const TWOFOLD_SET_TYPE all_paired = record_of({{1, 0, 0, 1, 0, 0, 1},
                                                 {1, 1, 0, 1, 1, 0, 2},
                                                 {0, 1, 0, 0, 1, 0, 3},
                                                 {-1, 1, 0, -1, 1, 0, 4},
                                                 {1, -1, 0, 1, -1, 0, 5}});
  // Five axes, none at 45 degrees.
  const TWOFOLD_SET_TYPE unpaired = record_of({{1, 0, 0, 1, 0, 0, 1},
                                               {0, 1, 0, 0, 1, 0, 1},
                                               {0, 0, 1, 0, 0, 1, 1},
                                               {1, 1, 1, 1, 1, 1, 2},
                                               {1, -1, 1, 1, -1, 1, 2}});
  // Three axes at 90, 90 and 75 degrees: neither orthorhombic nor trigonal.
  const TWOFOLD_SET_TYPE skew = record_of(
      {{1, 0, 0, 1, 0, 0, 1}, {std::cos(75 * float(rad)), std::sin(75 * float(rad)), 0, 0, 1, 0, 2}, {0, 0, 1, 0, 0, 1, 3}});
  // One axis along z at tolerance 0: of the box only [-1 -1 1] lies exactly
  // at right angles to it (0.3f + 0.7f is exactly 1), one vector too few.
  TWOFOLD_SET_TYPE lonely = record_of({{0, 0, 1, 0, 0, 1, 1}}, 0.0f);
  lonely.cart_a = vec3{{1, 0, 0.3f}};
  lonely.cart_b = vec3{{0, 1, 0.7f}};
  lonely.cart_c = vec3{{0, 0, 1}};
  TWOFOLD_SET_TYPE four = fcc;
  four.axis_count = 4;
  TWOFOLD_SET_TYPE none;

  struct row {
    const char* name;
    const TWOFOLD_SET_TYPE* axes;
    float length_tolerance;
    bool ok, cell_written;
    const char* message;  // nullptr: left as it was
    imat3 t;
  };
  const row table[] = {
      {"four axes", &four, 0.2f, false, false, "Wrong number of two-fold axes!   4", unit_imat},
      {"no axes", &none, 0.2f, false, false, "Wrong number of two-fold axes!   0", unit_imat},
      {"cubic, lengths never equal", &fcc, 0.0f, false, false, "Pseudo-cubic but tolerance too small ... ",
       unit_imat},
      {"hexagonal, lengths never equal", &hexagonal, 0.0f, false, false, nullptr, unit_imat},
      {"tetragonal, slot 2 from the last pair", &tetragonal, 0.2f, true, true, "Tetragonal, Primitive cell",
       unit_imat},
      {"tetragonal, no c axis", &all_paired, 0.2f, false, false, "The c-axis of a tetragonal cell was not found!",
       unit_imat},
      {"tetragonal, no a-b pair", &unpaired, 0.2f, false, false, "Basis vectors a-b not found!", unit_imat},
      {"three skew axes", &skew, 0.2f, false, false,
       "Trigonal/Rhombohedral test failed! Supply only one two-fold axis", imat3{{{1, 0, 0, 0, 1, 0, 0, 0, 1}}}},
      {"monoclinic, nothing perpendicular", &lonely, 0.2f, false, false, "Monoclinic basis vectors not found!",
       imat3{{{-1, 0, 0, -1, 0, 0, 1, 1, 1}}}},
  };
  for (const row& r : table) {
    SCOPED_TRACE(r.name);
    CELL_METRIC_TYPE cell;
    cell.volume = -7.0f;
    imat3 t{};
    std::string message = "before";
    bool ok = !r.ok;
    get_conventional_cell(*r.axes, cell, t, message, ok, r.length_tolerance);
    EXPECT_EQ(ok, r.ok);
    EXPECT_EQ(message, r.message ? r.message : "before");
    EXPECT_EQ(cell.volume != -7.0f, r.cell_written);
    EXPECT_EQ(t, r.t);
  }
}
