// Niggli reduction: worked reductions with their pass counts, the entry
// points' argument rules and refusals, the pass limit, and the reduced form
// of the lattice characters and of random triclinic cells found again from
// random unimodular changes of basis, with the matrices checked in double.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include "crystal_reference.h"
#include "float_compare.h"
#include "math3d_algebra.h"
#include "pelk_crystal_metrics.h"

using namespace kalvor7_test;
using namespace pelk_crystal_metrics;

namespace {

niggli_matrix nmat_of(float A, float B, float C, float D, float E, float F) {
  niggli_matrix n{};
  n(1, 1) = A;
  n(1, 2) = B;
  n(1, 3) = C;
  n(2, 1) = D;
  n(2, 2) = E;
  n(2, 3) = F;
  return n;
}

// The metric of a Niggli matrix, in double.
dmat metric_of(const niggli_matrix& n) {
  dmat g{};
  g[0][0] = n(1, 1);
  g[1][1] = n(1, 2);
  g[2][2] = n(1, 3);
  g[1][2] = g[2][1] = n(2, 1);
  g[0][2] = g[2][0] = n(2, 2);
  g[0][1] = g[1][0] = n(2, 3);
  return g;
}

niggli_matrix nmat_of(const dmat& g) {
  return nmat_of(float(g[0][0]), float(g[1][1]), float(g[2][2]), float(g[1][2]), float(g[0][2]), float(g[0][1]));
}


mat3 real_of(const imat3& n) {
  mat3 m{};
  for (int k = 0; k < 9; ++k) m.v[k] = float(n.v[k]);
  return m;
}

// A Niggli-reduced form within eps: A <= B <= C, |xi| <= B, |eta| <= A,
// |zeta| <= A, and xi, eta, zeta all positive or none positive.
::testing::AssertionResult niggli_conditions(const niggli_matrix& n) {
  const double A = n(1, 1), B = n(1, 2), C = n(1, 3);
  const double xi = 2 * n(2, 1), eta = 2 * n(2, 2), zeta = 2 * n(2, 3);
  const double eps = 1e-4 * std::pow(A * B * C, 1.0 / 6.0);
  if (!(A <= B + eps && B <= C + eps)) return ::testing::AssertionFailure() << "A, B, C out of order";
  if (!(std::fabs(xi) <= B + eps && std::fabs(eta) <= A + eps && std::fabs(zeta) <= A + eps))
    return ::testing::AssertionFailure() << "a product beyond its bound";
  const bool positive = xi > -eps && eta > -eps && zeta > -eps;
  const bool non_positive = xi < eps && eta < eps && zeta < eps;
  if (!positive && !non_positive) return ::testing::AssertionFailure() << "mixed signs";
  return ::testing::AssertionSuccess();
}

using Niggli = CrystalTest;

}  // namespace

TEST_F(Niggli, WorkedReductions) {
  struct row {
    const char* name;
    niggli_matrix in, out;
    int passes;
  };
  const row table[] = {
      {"textbook reduction", nmat_of(9, 27, 4, -2.5f, -2, -11), nmat_of(4, 9, 9, 4.5f, 1.5f, 2), 6},
      {"already reduced", nmat_of(4, 9, 9, 4.5f, 1.5f, 2), nmat_of(4, 9, 9, 4.5f, 1.5f, 2), 1},
  };
  for (const row& r : table) {
    SCOPED_TRACE(r.name);
    niggli_matrix n = r.in;
    imat3 t{};
    int passes = 0;
    ASSERT_TRUE(niggli_reduce(n, t, &passes));
    EXPECT_EQ(passes, r.passes);
    for (int k = 0; k < 6; ++k) EXPECT_TRUE(near_rel(n.v[k], r.out.v[k], 1e-6));
    // The accumulated matrix: unimodular, and exactly the change of basis.
    EXPECT_EQ(det_d(dmat_of(t)), 1.0);
    EXPECT_TRUE(metric_near(transformed(metric_of(r.in), dmat_of(t)), metric_of(r.out), 1e-6));

    n = r.in;
    niggli_point p{};
    niggli_cell_nigglimat(n, &p);
    EXPECT_FALSE(err_crys);
    for (int k = 0; k < 6; ++k) EXPECT_TRUE(near_rel(n.v[k], r.out.v[k], 1e-6));
    const double point[5] = {4.0 / 9, 1, 1, 1.0 / 3, 4.0 / 9};
    for (int k = 1; k <= 5; ++k) EXPECT_TRUE(near_rel(p(k), point[k - 1], 1e-6));
  }
}

TEST_F(Niggli, CubicCellKeepsItsShapeAndFindsTheFirstMatrix) {
  float a = 1, b = 1, c = 1, al = 90, be = 90, ga = 90;
  niggli_point p{};
  CELL_METRIC_TYPE cell;
  mat3 m{};
  niggli_cell_params(a, b, c, al, be, ga, &p, &cell, &m);
  ASSERT_FALSE(err_crys);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_TRUE(near_rel(cell.cell(i), 1.0));
    EXPECT_TRUE(near_rel(cell.ang(i), 90.0));
  }
  // Step 3 leaves the zero products zero, and the search's first match is
  // not the unit matrix.
  EXPECT_EQ(m, rows({-1, 0, 0, 0, -1, 0, 0, 0, 1}));
  const double point[5] = {1, 1, 0, 0, 0};
  for (int k = 1; k <= 5; ++k) EXPECT_TRUE(near_rel(p(k), point[k - 1]));
}

TEST_F(Niggli, AngleCheckOfSeparateConstants) {
  struct row {
    const char* name;
    float al, be, ga;
    bool refused;
  };
  const row table[] = {
      {"gamma + 1 > alpha + beta", 60, 60, 120, true},
      {"beta + 1 > alpha + gamma", 40, 100, 60, true},
      {"alpha + 1 > beta + gamma", 150, 70, 80, true},
      {"right angles", 90, 90, 90, false},
      {"triclinic", 82.5f, 101.3f, 95.7f, false},
  };
  for (const row& r : table) {
    SCOPED_TRACE(r.name);
    float a = 5, b = 6, c = 7, al = r.al, be = r.be, ga = r.ga;
    err_crys = true;  // cleared on entry
    niggli_cell_params(a, b, c, al, be, ga);
    EXPECT_EQ(err_crys, r.refused);
    if (r.refused) {
      EXPECT_EQ(err_crys_mess, " The provided angles cannot set a unit cell!");
      EXPECT_EQ(a, 5.0f);
      EXPECT_EQ(ga, r.ga);
    }
  }
}

TEST_F(Niggli, CellArgumentDecidesWhatChanges) {
  // a = 3, b = 4 and c = c0 + a with |c0| = 5 at 100 degrees to a: the
  // reduced cell has c0 again.
  const double c_in = std::sqrt(34 + 30 * std::cos(100 * rad));
  const float beta_in = float(std::acos((15 * std::cos(100 * rad) + 9) / (3 * c_in)) / rad);
  const cell6 in{3, 4, c_in, 90, beta_in, 90};
  const cell6 want{3, 4, 5, 90, 100, 90};

  {  // niggli_cell_params with and without the record
    float a = 3, b = 4, c = float(in[2]), al = 90, be = beta_in, ga = 90;
    CELL_METRIC_TYPE red;
    niggli_cell_params(a, b, c, al, be, ga, nullptr, &red);
    ASSERT_FALSE(err_crys);
    EXPECT_EQ(c, float(in[2]));
    EXPECT_EQ(be, beta_in);
    for (int i = 1; i <= 3; ++i) EXPECT_TRUE(near_rel(red.cell(i), want[i - 1], 1e-5));
    for (int i = 1; i <= 3; ++i) EXPECT_NEAR(red.ang(i), want[i + 2], 2e-3);
    niggli_cell_params(a, b, c, al, be, ga);
    ASSERT_FALSE(err_crys);
    const float got[6] = {a, b, c, al, be, ga};
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(near_rel(got[i], want[i], 1e-5));
    for (int i = 3; i < 6; ++i) EXPECT_NEAR(got[i], want[i], 2e-3);
  }
  {  // niggli_cell_type with and without the reduced record
    CELL_METRIC_TYPE cell = make_cell(in);
    const CELL_METRIC_TYPE original = cell;
    CELL_METRIC_TYPE red;
    niggli_cell_type(cell, nullptr, &red);
    ASSERT_FALSE(err_crys);
    EXPECT_EQ(cell, original);
    EXPECT_TRUE(near_rel(red.cell(3), 5.0, 1e-5));
    niggli_cell_type(cell);
    ASSERT_FALSE(err_crys);
    EXPECT_EQ(cell, red);
  }
  {  // niggli_cell_abc replaces its array and copies the record when given
    vec6 p{{3, 4, float(in[2]), 90, beta_in, 90}};
    CELL_METRIC_TYPE red;
    mat3 m{};
    niggli_cell_abc(p, nullptr, &red, &m);
    ASSERT_FALSE(err_crys);
    for (int i = 1; i <= 3; ++i) EXPECT_TRUE(near_rel(p(i), want[i - 1], 1e-5));
    for (int i = 4; i <= 6; ++i) EXPECT_NEAR(p(i), want[i - 1], 2e-3);
    EXPECT_TRUE(near_rel(red.cell(3), 5.0, 1e-5));
    EXPECT_NEAR(det_d(dmat_of(m)), 1.0, 1e-6);
  }
}

TEST_F(Niggli, StaleFlagDoesNotDropAGoodResult) {
  vec6 p{{4, 3, 5, 90, 90, 90}};
  err_crys = true;
  err_crys_mess = " earlier failure";
  niggli_cell_abc(p, nullptr);
  EXPECT_FALSE(err_crys);
  EXPECT_EQ(p(1), 3.0f);
  EXPECT_EQ(p(2), 4.0f);

  CELL_METRIC_TYPE red;
  err_crys = true;
  niggli_cell_vect(vec3{{0, 4, 0}}, vec3{{3, 0, 0}}, vec3{{0, 0, 5}}, nullptr, &red);
  EXPECT_FALSE(err_crys);
  EXPECT_TRUE(near_rel(red.cell(1), 3.0));
}

TEST_F(Niggli, VectorsMustSpanACell) {
  struct row {
    const char* name;
    vec3 a, b, c;
    bool refused;
  };
  const row table[] = {
      {"coplanar", vec3{{1, 0, 0}}, vec3{{0, 1, 0}}, vec3{{1, 1, 0}}, true},
      {"triple product 1e-5", vec3{{1, 0, 0}}, vec3{{0, 1, 0}}, vec3{{0, 0, 1e-5f}}, true},
      {"triple product exactly 1e-4", vec3{{1, 0, 0}}, vec3{{0, 1, 0}}, vec3{{0, 0, 1e-4f}}, false},
      {"left-handed", vec3{{0, 1, 0}}, vec3{{1, 0, 0}}, vec3{{0, 0, 1}}, false},
  };
  for (const row& r : table) {
    SCOPED_TRACE(r.name);
    CELL_METRIC_TYPE red;
    red.volume = -7.0f;
    niggli_point p{};
    p(1) = -7.0f;
    niggli_cell_vect(r.a, r.b, r.c, &p, &red);
    if (r.refused) {
      EXPECT_TRUE(err_crys);
      EXPECT_EQ(err_crys_mess, " The three input vectors are nor linearly independent!");
      EXPECT_EQ(red.volume, -7.0f);
      EXPECT_EQ(p(1), -7.0f);
    } else {
      EXPECT_FALSE(err_crys);
      EXPECT_TRUE(near_rel(red.volume, std::fabs(pelk_math_3d::determ_v_r(r.a, r.b, r.c)), 1e-4));
    }
  }
}

TEST_F(Niggli, MatrixNeedsTheCellInADirectCall) {
  niggli_matrix n = nmat_of(9, 27, 4, -2.5f, -2, -11);
  mat3 m = rows({7, 7, 7, 7, 7, 7, 7, 7, 7});
  niggli_cell_nigglimat(n, nullptr, nullptr, &m);
  EXPECT_FALSE(err_crys);
  EXPECT_EQ(m, rows({7, 7, 7, 7, 7, 7, 7, 7, 7}));
  EXPECT_TRUE(near_rel(n(1, 1), 4.0));
}

TEST_F(Niggli, MatrixFromTheSearchOrFromTheReduction) {
  struct row {
    const char* name;
    niggli_matrix in;
    bool in_table;
  };
  const row table[] = {
      {"textbook reduction", nmat_of(9, 27, 4, -2.5f, -2, -11), true},
      // a = (1 0 0), b = (0 1 0), c = (20 0 1): c' = c - 20 a, out of the
      // table's reach, and no matrix of it fits.
      {"long skew cell", nmat_of(1, 1, 401, 0, 20, 0), false},
  };
  for (const row& r : table) {
    SCOPED_TRACE(r.name);
    niggli_matrix n = r.in;
    CELL_METRIC_TYPE red;
    mat3 m{};
    niggli_cell_nigglimat(n, nullptr, &red, &m);
    ASSERT_FALSE(err_crys);
    EXPECT_NEAR(det_d(dmat_of(m)), 1.0, 1e-9);
    bool small = true;
    for (float x : m.v) small = small && std::fabs(x) <= 2.0f;
    EXPECT_EQ(small, r.in_table);
    EXPECT_TRUE(metric_near(transformed(metric_of(r.in), dmat_of(m)), metric_of(n), r.in_table ? 1e-2 : 1e-5));
    EXPECT_FALSE(m == identity);
  }
}

TEST_F(Niggli, PassLimit) {
  // a = (1 0 0), b = (0 1 0), c = (200 0 1): step 5 takes 200 passes.
  const niggli_matrix in = nmat_of(1, 1, 40001, 0, 200, 0);
  niggli_matrix n = in;
  niggli_point p{};
  p(1) = -7.0f;
  CELL_METRIC_TYPE red;
  red.volume = -7.0f;
  mat3 m = rows({7, 7, 7, 7, 7, 7, 7, 7, 7});
  niggli_cell_nigglimat(n, &p, &red, &m);
  EXPECT_TRUE(err_crys);
  EXPECT_EQ(err_crys_mess, " The limit of iterations in Niggli_Cell_NiggliMat has been reached!");
  EXPECT_EQ(p(1), -7.0f);
  EXPECT_EQ(red.volume, -7.0f);
  EXPECT_EQ(m, rows({7, 7, 7, 7, 7, 7, 7, 7, 7}));
  // After 100 passes c = (100 0 1) up to sign.
  EXPECT_TRUE(near_rel(n(1, 3), 10001.0));
  EXPECT_TRUE(near_rel(std::fabs(n(2, 2)), 100.0));

  n = in;
  imat3 t{};
  int passes = 0;
  EXPECT_FALSE(niggli_reduce(n, t, &passes));
  EXPECT_EQ(passes, niggli_pass_limit);
  EXPECT_TRUE(metric_near(transformed(metric_of(in), dmat_of(t)), metric_of(n), 1e-6));

  // The wrappers pass the failure on and leave their outputs alone.
  CELL_METRIC_TYPE untouched;
  untouched.volume = -7.0f;
  niggli_cell_vect(vec3{{1, 0, 0}}, vec3{{0, 1, 0}}, vec3{{200, 0, 1}}, nullptr, &untouched);
  EXPECT_TRUE(err_crys);
  EXPECT_EQ(untouched.volume, -7.0f);
}

// The 44 lattice characters as reduced forms (A, B, C; D = b.c, E = a.c,
// F = a.b), each with the equalities of its character and otherwise generic
// values, then random triclinic cells. Each goes through a product of two or
// three random unimodular matrices of the table and must reduce to the form
// of the untouched cell.
TEST_F(Niggli, SameReducedFormFromEveryBasis) {
  std::vector<niggli_matrix> cells;
  const float A = 16, t = -16.0f / 3;
  const float lattice_characters[44][6] = {
      // A = B = C
      {A, A, A, 8, 8, 8}, {A, A, A, 5, 5, 5}, {A, A, A, 0, 0, 0}, {A, A, A, -5, -5, -5},
      {A, A, A, t, t, t}, {A, A, A, -5, -5, -6}, {A, A, A, -6, -5, -5}, {A, A, A, -4, -5, -7},
      // A = B
      {16, 16, 25, 8, 8, 8}, {16, 16, 25, 5, 5, 3}, {16, 16, 25, 0, 0, 0}, {16, 16, 25, 0, 0, -8},
      {16, 16, 25, 0, 0, -5}, {16, 16, 25, -5, -5, -3}, {16, 16, 25, -8, -8, 0}, {16, 16, 25, -5, -5, -6},
      {16, 16, 25, -4, -5, -7},
      // B = C
      {9, 25, 25, 2.25f, 4.5f, 4.5f}, {9, 25, 25, 7, 4.5f, 4.5f}, {9, 25, 25, 7, 3, 3}, {9, 25, 25, 0, 0, 0},
      {9, 25, 25, -12.5f, 0, 0}, {9, 25, 25, -6, 0, 0}, {9, 25, 25, -11, -3, -3}, {9, 25, 25, -6, -2, -2},
      // no equal lengths
      {9, 16, 25, 2.25f, 4.5f, 4.5f}, {9, 16, 25, 5, 4.5f, 4.5f}, {9, 16, 25, 2, 4.5f, 4}, {9, 16, 25, 2, 4, 4.5f},
      {9, 16, 25, 8, 2, 4}, {9, 16, 25, 5, 3, 2}, {9, 16, 25, 0, 0, 0}, {9, 16, 25, 0, -3, 0},
      {9, 16, 25, 0, 0, -3}, {9, 16, 25, -3, 0, 0}, {9, 16, 25, 0, -4.5f, 0}, {9, 16, 25, -3, -4.5f, 0},
      {9, 16, 25, 0, 0, -4.5f}, {9, 16, 25, -3, 0, -4.5f}, {9, 16, 25, -8, 0, 0}, {9, 16, 25, -8, -3, 0},
      {9, 16, 25, -8, -4.5f, 0}, {9, 16, 25, -7, -3.5f, -2}, {9, 16, 25, -5, -3, -2},
  };
  for (const auto& r : lattice_characters) cells.push_back(nmat_of(r[0], r[1], r[2], r[3], r[4], r[5]));
  random_cells triclinic;
  while (cells.size() < 200) cells.push_back(nmat_of(metric_d(triclinic.next())));

  const std::span<const imat3> table = det1_matrices();
  const double element_bound = 4;
  std::mt19937 rng(33u);
  std::uniform_int_distribution<std::size_t> pick(0, table.size() - 1);
  int searched = 0, found_by_search = 0;
  for (std::size_t n = 0; n < cells.size(); ++n) {
    SCOPED_TRACE("cell " + std::to_string(n + 1));
    niggli_matrix base = cells[n];
    imat3 t0{};
    ASSERT_TRUE(niggli_reduce(base, t0));
    EXPECT_TRUE(niggli_conditions(base));
    niggli_point p0{};
    {
      niggli_matrix again = cells[n];
      niggli_cell_nigglimat(again, &p0);
    }

    // A product whose elements, or those of its inverse, pass the bound is
    // drawn again: the rounding of the transformed metric to 4-byte floats
    // comes back multiplied by the squares of those elements, and would then
    // hide the reduced cell itself.
    dmat g_in{};
    while (true) {
      dmat s = dmat_of(table[pick(rng)]);
      const int factors = 2 + static_cast<int>(n % 2);
      for (int k = 1; k < factors; ++k) s = product_d(dmat_of(table[pick(rng)]), s);
      const dmat back = inverse_d(s);
      double largest = 0;
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) largest = std::max({largest, std::fabs(s[i][j]), std::fabs(back[i][j])});
      if (largest > element_bound) continue;
      g_in = transformed(metric_of(cells[n]), s);
      break;
    }
    const niggli_matrix in = nmat_of(g_in);

    niggli_matrix red = in;
    imat3 steps{};
    ASSERT_TRUE(niggli_reduce(red, steps));
    const double scale = std::max({base(1, 1), base(1, 2), base(1, 3)});
    for (int k = 0; k < 6; ++k) EXPECT_NEAR(red.v[k], base.v[k], 1e-4 * scale) << "element " << k;
    EXPECT_EQ(det_d(dmat_of(steps)), 1.0);
    EXPECT_TRUE(metric_near(transformed(metric_of(in), dmat_of(steps)), metric_of(red), 1e-3));

    niggli_point p{};
    CELL_METRIC_TYPE cell;
    mat3 m{};
    mat3* want_matrix = n % 10 == 0 ? &m : nullptr;  // the table search is slow: one cell in ten
    niggli_matrix red2 = in;
    niggli_cell_nigglimat(red2, &p, &cell, want_matrix);
    ASSERT_FALSE(err_crys);
    // The point divides by C: 1e-4 of C in the matrix is up to 2e-4 here.
    for (int k = 1; k <= 5; ++k) EXPECT_NEAR(p(k), p0(k), 2e-4) << "point " << k;
    if (!want_matrix) continue;
    ++searched;
    EXPECT_NEAR(det_d(dmat_of(m)), 1.0, 1e-9);
    const CELL_METRIC_TYPE input = [&] {
      CELL_METRIC_TYPE c;
      vec6 q{};
      mat3 g{};
      for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) g(i, j) = float(g_in[i - 1][j - 1]);
      cell_from_metric(g, q);
      set_crystal_cell(vec3{{q(1), q(2), q(3)}}, vec3{{q(4), q(5), q(6)}}, c);
      return c;
    }();
    CELL_METRIC_TYPE moved;
    change_setting_cell(input, m, moved);
    float d = 0.0f;
    for (int i = 1; i <= 3; ++i) d += std::fabs(moved.cell(i) - cell.cell(i)) + std::fabs(moved.ang(i) - cell.ang(i));
    bool small = true;
    for (float x : m.v) small = small && std::fabs(x) <= 2.0f;
    if (small && d < 0.3f) {
      ++found_by_search;
    } else {
      // Not in the table's reach: the reduction's own matrix.
      EXPECT_EQ(m, real_of(steps));
      EXPECT_TRUE(metric_near(transformed(g_in, dmat_of(m)), metric_of(red2), 1e-3));
    }
  }
  EXPECT_GT(searched, 0);
  RecordProperty("found_by_search", found_by_search);
}
