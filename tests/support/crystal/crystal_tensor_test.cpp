// Property-tensor record: the symmetry table of the crystal systems, the
// ordering of principal axes (ties, and random rotations whose rows would
// each pick the same column), the low-index
// search and the angle tables against geometry worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "crystal_reference.h"
#include "float_compare.h"
#include "pelk_crystal_metrics.h"

using kalvor7_test::near_rel;
using kalvor7_test::rows;
using namespace pelk_crystal_metrics;

namespace {

mat3 columns(const vec3& c1, const vec3& c2, const vec3& c3) {
  mat3 m{};
  for (int i = 1; i <= 3; ++i) {
    m(i, 1) = c1(i);
    m(i, 2) = c2(i);
    m(i, 3) = c3(i);
  }
  return m;
}

CELL_METRIC_TYPE make_cell(float a, float b, float c, float al, float be, float ga) {
  CELL_METRIC_TYPE cell;
  set_crystal_cell(vec3{{a, b, c}}, vec3{{al, be, ga}}, cell);
  return cell;
}

}  // namespace

TEST(FixTensor, SymmetryOfEachCrystalSystem) {
  // Upper triangle 12 = 2, 13 = 3, 23 = 6; lower 21 = 4, 31 = 7, 32 = 8.
  const mat3 in = rows({1, 2, 3, 4, 5, 6, 7, 8, 9});
  struct row {
    const char* system;
    mat3 expected;
  };
  const row table[] = {
      {"TRICLINIC", rows({1, 3, 5, 3, 5, 7, 5, 7, 9})},
      {"monoclinic b", rows({1, 3, 5, 3, 5, 7, 5, 7, 9})},
      {"Orthorhombic", rows({1, 0, 0, 0, 5, 0, 0, 0, 9})},
      {"TETRAGONAL", rows({3, 0, 0, 0, 3, 0, 0, 0, 9})},
      {"Trigonal", rows({3, 0, 0, 0, 3, 0, 0, 0, 9})},
      {"HEXAGONAL", rows({3, 0, 0, 0, 3, 0, 0, 0, 9})},
      {"  cubic", rows({5, 0, 0, 0, 5, 0, 0, 0, 5})},
      {"RHOMBOHEDRAL", rows({1, 2, 3, 2, 5, 6, 3, 6, 9})},
      {"", rows({1, 2, 3, 2, 5, 6, 3, 6, 9})},
  };
  for (const row& r : table) {
    SCOPED_TRACE(r.system);
    mat3 t = in;
    fix_tensor(t, r.system);
    EXPECT_EQ(t, r.expected);
  }
}

TEST(OrientEigenvectors, PicksByLargestComponent) {
  struct row {
    const char* name;
    mat3 vec;
    vec3 val;
    mat3 expected_vec;
    vec3 expected_val;
  };
  const float h = std::sqrt(0.5f);
  const row table[] = {
      {"permuted axes", columns({{0, 0, 1}}, {{-1, 0, 0}}, {{0, 1, 0}}), {{3, 1, 2}},
       columns({{1, 0, 0}}, {{0, 1, 0}}, {{0, 0, 1}}), {{1, 2, 3}}},
      {"rotation in xy, sign of row 2 turned", columns({{0.8f, 0.6f, 0}}, {{0.6f, -0.8f, 0}}, {{0, 0, 1}}),
       {{5, 4, 3}}, columns({{0.8f, 0.6f, 0}}, {{-0.6f, 0.8f, 0}}, {{0, 0, 1}}), {{5, 4, 3}}},
      // Columns 1 and 2 are as close to x as to y: the unchanged order and the
      // exchange of the two tie, and the first assignment in order keeps
      // both eigenvectors (picking each row's largest on its own took
      // column 1 twice and lost column 2).
      {"ties keep the first assignment", columns({{h, h, 0}}, {{-h, h, 0}}, {{0, 0, -1}}), {{7, 6, 5}},
       columns({{h, h, 0}}, {{-h, h, 0}}, {{0, 0, 1}}), {{7, 6, 5}}},
      {"zero counts as positive", columns({{0, 0, 1}}, {{0, 1, 0}}, {{1, 0, 0}}), {{1, 2, 3}},
       columns({{1, 0, 0}}, {{0, 1, 0}}, {{0, 0, 1}}), {{3, 2, 1}}},
  };
  for (const row& r : table) {
    SCOPED_TRACE(r.name);
    mat3 vec = r.vec;
    vec3 val = r.val;
    orient_eigenvectors(val, vec);
    EXPECT_EQ(vec, r.expected_vec);
    EXPECT_EQ(val, r.expected_val);
  }
}

TEST(OrientEigenvectors, AlwaysAPermutationOfRandomRotations) {
  // Columns of random rotations: each result column is one input column with
  // its sign, each input column used once, its eigenvalue with it, and the
  // diagonal non-negative. Some of these rotations have a column that is the
  // largest in two rows, which took it twice before.
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> axis(-1.0f, 1.0f), turn(0.0f, 180.0f);
  int double_picks = 0;
  for (int n = 0; n < 2000; ++n) {
    const mat3 vec = rot_matrix(vec3{{axis(rng), axis(rng), axis(rng)}}, turn(rng));
    const vec3 val{{1.0f, 2.0f, 3.0f}};
    int row_pick[3];
    for (int i = 1; i <= 3; ++i) {
      row_pick[i - 1] = 1;
      for (int j = 2; j <= 3; ++j)
        if (std::fabs(vec(i, j)) > std::fabs(vec(i, row_pick[i - 1]))) row_pick[i - 1] = j;
    }
    double_picks += row_pick[0] == row_pick[1] || row_pick[0] == row_pick[2] || row_pick[1] == row_pick[2];

    mat3 out = vec;
    vec3 ev = val;
    orient_eigenvectors(ev, out);
    SCOPED_TRACE(n);
    bool used[3] = {false, false, false};
    for (int i = 1; i <= 3; ++i) {
      const int k = static_cast<int>(ev(i));  // eigenvalue k belongs to input column k
      ASSERT_TRUE(k >= 1 && k <= 3 && !used[k - 1]);
      used[k - 1] = true;
      const float s = vec(i, k) < 0.0f ? -1.0f : 1.0f;
      EXPECT_GE(out(i, i), 0.0f);
      for (int r = 1; r <= 3; ++r) EXPECT_EQ(out(r, i), s * vec(r, k));
    }
  }
  EXPECT_GT(double_picks, 0);
}

TEST(InitStrainTensor, ClearsTextsAndTensorOnly) {
  STRAIN_AXES_TYPE s;
  s.cartype = "BC";
  s.system = "MONOCLINIC";
  s.property = "Thermal expansion x 10^5";
  s.tensor = rows({1, 2, 3, 4, 5, 6, 7, 8, 9});
  s.eval = vec3{{3, 2, 1}};
  s.evec = rows({0, 1, 0, 1, 0, 0, 0, 0, 1});
  s.angles_cart(2, 3) = 45.0f;
  s.near_angles(1, 2) = 12.0f;
  STRAIN_AXES_TYPE expected = s;
  expected.cartype.clear();
  expected.system.clear();
  expected.property.clear();
  expected.tensor = mat3{};
  init_strain_tensor(s);
  EXPECT_EQ(s, expected);
}

TEST(CartVector, KindsAgainstTheCellGeometry) {
  const CELL_METRIC_TYPE cell = make_cell(5.0f, 6.0f, 7.0f, 80.0f, 104.0f, 95.0f);
  const vec3 e1{{1, 0, 0}}, e3{{0, 0, 1}};
  // Direct [100] is a with length a; reciprocal (001) is normal to a and b
  // with length c*.
  const vec3 a = cart_vector("d ", e1, cell);
  EXPECT_TRUE(near_rel(std::sqrt(a(1) * a(1) + a(2) * a(2) + a(3) * a(3)), 5.0, 1e-5));
  const vec3 r = cart_vector("R", e3, cell);
  const vec3 b = cart_vector("D", vec3{{0, 1, 0}}, cell);
  EXPECT_NEAR(r(1) * a(1) + r(2) * a(2) + r(3) * a(3), 0.0, 1e-5);
  EXPECT_NEAR(r(1) * b(1) + r(2) * b(2) + r(3) * b(3), 0.0, 1e-5);
  EXPECT_TRUE(near_rel(std::sqrt(r(1) * r(1) + r(2) * r(2) + r(3) * r(3)), cell.recip_cell(3), 1e-5));
  // In the CA frame c lies along z.
  const vec3 c = cart_vector("d", e3, cell);
  EXPECT_NEAR(c(1), 0.0, 1e-6);
  EXPECT_NEAR(c(2), 0.0, 1e-6);
  EXPECT_TRUE(near_rel(c(3), 7.0, 1e-6));
  for (const char* bad : {"Bl", " D", "X"}) EXPECT_EQ(cart_vector(bad, e1, cell), vec3{}) << bad;
}

TEST(FindLowindexDir, SearchOrderAndLimits) {
  const CELL_METRIC_TYPE cubic = make_cell(4.0f, 4.0f, 4.0f, 90.0f, 90.0f, 90.0f);
  vec3 dir{{9, 9, 9}};
  float angle = 0.0f;
  find_lowindex_dir(vec3{{0, 0, 1}}, cubic, "D", -1, dir, angle);
  EXPECT_EQ(dir, vec3{});
  EXPECT_EQ(angle, 180.0f);
  find_lowindex_dir(vec3{{0, 0, 1}}, cubic, "D", 0, dir, angle);
  EXPECT_EQ(dir, vec3{});
  EXPECT_EQ(angle, 90.0f);
  // Collinear triples tie; the first in loop order is (0 0 -3), negated when
  // it points away.
  find_lowindex_dir(vec3{{0, 0, -1}}, cubic, "D", 3, dir, angle);
  EXPECT_EQ(dir, (vec3{{0, 0, -3}}));
  EXPECT_EQ(angle, 0.0f);
  find_lowindex_dir(vec3{{0, 0, 1}}, cubic, "d", 3, dir, angle);
  EXPECT_EQ(dir, (vec3{{0, 0, 3}}));

  // Halfway between a and b of a cubic cell: one of [1 1 0], [2 2 0], [3 3 0]
  // (which one is down to the rounding of the cosines).
  const float h = std::sqrt(0.5f);
  find_lowindex_dir(vec3{{h, h, 0}}, cubic, "D", 3, dir, angle);
  EXPECT_GT(dir(1), 0.0f);
  EXPECT_EQ(dir(1), dir(2));
  EXPECT_EQ(dir(3), 0.0f);
  EXPECT_NEAR(angle, 0.0f, 0.02f);

  // Monoclinic cell: the normal of (001) is not along c, and the plane search
  // finds (001) for c* where the direction search cannot find a direction.
  const CELL_METRIC_TYPE mono = make_cell(5.0f, 6.0f, 7.0f, 90.0f, 110.0f, 90.0f);
  vec3 cstar = cart_vector("R", vec3{{0, 0, 1}}, mono);
  const float n = std::sqrt(cstar(1) * cstar(1) + cstar(2) * cstar(2) + cstar(3) * cstar(3));
  for (int i = 1; i <= 3; ++i) cstar(i) /= n;
  find_lowindex_dir(cstar, mono, "R", 3, dir, angle);
  EXPECT_EQ(dir(1), 0.0f);
  EXPECT_EQ(dir(2), 0.0f);
  EXPECT_NEAR(angle, 0.0f, 0.02f);
  find_lowindex_dir(cstar, mono, "D", 3, dir, angle);
  EXPECT_GT(angle, 0.1f);
}

TEST(CalcPaxesAngles, CubicCellWithUnitAxes) {
  const CELL_METRIC_TYPE cubic = make_cell(4.0f, 4.0f, 4.0f, 90.0f, 90.0f, 90.0f);
  STRAIN_AXES_TYPE s;
  s.evec = rows({1, 0, 0, 0, 1, 0, 0, 0, 1});
  calc_paxes_angles(s, cubic, 3);
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) {
      const float want = i == j ? 0.0f : 90.0f;
      EXPECT_NEAR(s.angles_cart(i, j), want, 0.02f);
      EXPECT_NEAR(s.angles_direct(i, j), want, 0.02f);
      EXPECT_NEAR(s.angles_recip(i, j), want, 0.02f);
    }
  // First collinear triple in loop order: (1 0 0), then (0 -3 0) negated, (0 0 -3) negated.
  const float want[3][3] = {{1, 0, 0}, {0, 3, 0}, {0, 0, 3}};
  for (int i = 1; i <= 3; ++i) {
    for (int k = 1; k <= 3; ++k) {
      EXPECT_EQ(s.near_indices(3 + i, k), want[i - 1][k - 1]) << i << " " << k;
      EXPECT_EQ(s.near_indices(i, k), want[i - 1][k - 1]) << i << " " << k;
    }
    EXPECT_NEAR(s.near_angles(i, 1), 0.0f, 0.02f);
    EXPECT_NEAR(s.near_angles(i, 2), 0.0f, 0.02f);
  }
}

TEST(CalcPaxesAngles, MonoclinicAnglesToAxes) {
  // In the CA frame of a b-unique cell with beta = 110: c along Z, a in the
  // XZ plane 110 degrees from c, a* along X, b and b* along Y.
  const CELL_METRIC_TYPE mono = make_cell(5.0f, 6.0f, 7.0f, 90.0f, 110.0f, 90.0f);
  STRAIN_AXES_TYPE s;
  s.evec = rows({1, 0, 0, 0, 1, 0, 0, 0, 1});
  calc_paxes_angles(s, mono, 3);
  EXPECT_NEAR(s.angles_direct(1, 1), 20.0f, 0.02f);   // a to X
  EXPECT_NEAR(s.angles_direct(1, 3), 110.0f, 0.02f);  // a to Z
  EXPECT_NEAR(s.angles_direct(3, 3), 0.0f, 0.05f);    // c to Z
  EXPECT_NEAR(s.angles_recip(1, 1), 0.0f, 0.05f);     // a* to X
  EXPECT_NEAR(s.angles_recip(3, 3), 20.0f, 0.02f);    // c* to Z
  EXPECT_NEAR(s.angles_direct(2, 2), 0.0f, 0.05f);
}
