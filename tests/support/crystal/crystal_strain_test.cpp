// Strain between two cells: the four definitions on a 1 % stretch, against
// their formulas in F evaluated in double for random cell pairs, singular
// cells, the deformation matrix and the deformed metric.
#include <gtest/gtest.h>

#include <cmath>

#include "crystal_reference.h"
#include "float_compare.h"
#include "pelk_crystal_metrics.h"

using namespace kalvor7_test;
using namespace pelk_crystal_metrics;

namespace {

mat3 diag(float a, float b, float c) {
  mat3 m{};
  m(1, 1) = a;
  m(2, 2) = b;
  m(3, 3) = c;
  return m;
}

dmat identity_d() { return dmat{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}; }

dmat sum_d(const dmat& a, const dmat& b, double sa = 1.0, double sb = 1.0) {
  dmat r{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r[i][j] = sa * a[i][j] + sb * b[i][j];
  return r;
}

// The four strains in terms of F = m1 m0^-1, in double.
dmat strain_d(int itype, const dmat& f) {
  const dmat i3 = identity_d(), ft = transpose_d(f), fi = inverse_d(f), fit = transpose_d(fi);
  switch (itype) {
    case 1: return sum_d(sum_d(product_d(fit, fi), sum_d(fi, fit), 0.5, -1.0), i3, 1.0, 1.5);
    case 2: return sum_d(i3, sum_d(fi, fit), 1.0, -0.5);
    case 3: return sum_d(product_d(ft, f), i3, 0.5, -0.5);
    default: return sum_d(sum_d(f, ft), i3, 0.5, -1.0);
  }
}

bool symmetric(const mat3& m) { return m(1, 2) == m(2, 1) && m(1, 3) == m(3, 1) && m(2, 3) == m(3, 2); }

using CellStrain = CrystalTest;

}  // namespace

TEST_F(CellStrain, OnePercentStretchAndNoChange) {
  struct row {
    int itype;
    float e11;  // of m0 = I, m1 = diag(1.01, 1, 1)
  };
  const row table[] = {{1, 0.00995f}, {2, 0.0099010f}, {3, 0.01005f}, {4, 0.01f}};
  const mat3 m1 = diag(1.01f, 1, 1);
  for (const row& r : table) {
    SCOPED_TRACE(r.itype);
    const mat3 e = calc_cell_strain(r.itype, identity, m1);
    EXPECT_TRUE(near_rel(e(1, 1), r.e11, 1e-4));
    for (int i = 1; i <= 3; ++i)
      for (int j = 1; j <= 3; ++j)
        if (i != 1 || j != 1) {
          EXPECT_NEAR(e(i, j), 0.0f, 1e-7) << i << j;
        }
    // No deformation, no strain.
    const CELL_METRIC_TYPE c = make_cell(cell6{5.1, 7.3, 9.2, 82.5, 101.3, 95.7});
    const mat3 zero = calc_cell_strain(r.itype, c.Cr_Orth_cel, c.Cr_Orth_cel);
    for (float x : zero.v) EXPECT_NEAR(x, 0.0f, 2e-6);
  }
  // Any other itype: 0.1 on the diagonal.
  for (int itype : {0, 5, -1}) EXPECT_EQ(calc_cell_strain(itype, identity, m1), diag(0.1f, 0.1f, 0.1f)) << itype;
  EXPECT_FALSE(err_crys);
}

TEST_F(CellStrain, DefinitionsAgainstTheDeformationInDouble) {
  random_cells cells;
  for (int n = 0; n < 50; ++n) {
    // Two random cells: strains of tens of percent, not small ones only.
    const CELL_METRIC_TYPE c0 = make_cell(cells.next()), c1 = make_cell(cells.next());
    const dmat m0 = dmat_of(c0.Cr_Orth_cel), m1 = dmat_of(c1.Cr_Orth_cel);
    const dmat f = product_d(m1, inverse_d(m0));
    for (int itype = 1; itype <= 4; ++itype) {
      SCOPED_TRACE(std::to_string(n) + " itype " + std::to_string(itype));
      const mat3 e = calc_cell_strain(itype, c0.Cr_Orth_cel, c1.Cr_Orth_cel);
      const dmat want = strain_d(itype, f);
      double scale = 0.0;
      for (const auto& r : want)
        for (double x : r) scale = std::max(scale, std::fabs(x));
      EXPECT_TRUE(matrix_near(e, want, 2e-5 * std::max(scale, 1.0)));
      EXPECT_TRUE(symmetric(e));
    }
    const mat3 fm = calc_deformation_tensor(c0.Cr_Orth_cel, c1.Cr_Orth_cel);
    EXPECT_TRUE(matrix_near(fm, f, 1e-5 * 10));
  }
  EXPECT_FALSE(err_crys);
}

TEST_F(CellStrain, SingularCells) {
  const mat3 flat = diag(1, 1, 0);
  mat3 twice{};  // two equal edges
  for (int i = 1; i <= 3; ++i) {
    twice(i, 1) = twice(i, 2) = 1.0f + i;
    twice(i, 3) = 4.0f - i;
  }
  for (const mat3& bad : {flat, twice}) {
    for (int itype : {1, 2, 3, 4, 0}) {
      SCOPED_TRACE(itype);
      init_err_crys();
      EXPECT_EQ(calc_cell_strain(itype, bad, identity), mat3{});
      EXPECT_TRUE(err_crys);
      EXPECT_FALSE(err_crys_mess.empty());
      init_err_crys();
      EXPECT_EQ(calc_cell_strain(itype, identity, bad), mat3{});
      EXPECT_TRUE(err_crys);
    }
    init_err_crys();
    EXPECT_EQ(calc_deformation_tensor(bad, diag(2, 3, 4)), identity);
    EXPECT_FALSE(err_crys);
  }
}

TEST_F(CellStrain, DeformationAndDeformedMetric) {
  const CELL_METRIC_TYPE c = make_cell(cell6{5.1, 7.3, 9.2, 82.5, 101.3, 95.7});
  EXPECT_EQ(calc_deformation_tensor(identity, c.Cr_Orth_cel), c.Cr_Orth_cel);
  // With b = I the metric of the cell itself: a^T a = GD.
  EXPECT_TRUE(matrix_near(calc_deformed_metric(c.Cr_Orth_cel, identity), metric_d(c.cell, c.ang), 1e-3));
  // (b a)^T (b a) in double.
  mat3 b{};
  const float bv[3][3] = {{1.02f, 0.01f, -0.03f}, {0.0f, 0.97f, 0.02f}, {0.015f, -0.01f, 1.05f}};
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) b(i, j) = bv[i - 1][j - 1];
  const dmat t = product_d(dmat_of(b), dmat_of(c.Cr_Orth_cel));
  EXPECT_TRUE(matrix_near(calc_deformed_metric(c.Cr_Orth_cel, b), product_d(transpose_d(t), t), 1e-3));
}
