// Cell record: the cubic and hexagonal reference cells, every frame code
// against the metric computed in double, reciprocal quantities against a
// double inverse, the volume esd against numerical propagation, and the
// cells that are no cells.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "crystal_reference.h"
#include "float_compare.h"
#include "pelk_crystal_metrics.h"

using kalvor7_test::near_rel;
using namespace kalvor7_test;
using namespace pelk_crystal_metrics;

namespace {

// Compares the single-precision cell routines with reference values computed separately in double:
// the metric tensor, its inverse and the volume. set_crystal_cell fills a whole record, while
// get_cryst_orthog_matrix and volume_sigma_from_cell are also called alone to show that they agree
// with it. Errors are reported through the shared err_crys and err_crys_mess, so tests clear or
// read these at fixed points. Lengths and angles are passed as vectors counted from 1, the double
// matrices are counted from 0, and angles are in degrees.
vec3 v3(float a, float b, float c) { return vec3{{{a, b, c}}}; }

dmat scaled_identity(double s) { return dmat{{{s, 0, 0}, {0, s, 0}, {0, 0, s}}}; }

struct named_cell {
  const char* name;
  vec3 len, ang;
};

class CellMetrics : public ::testing::Test {
 protected:
  // The error flag is global, so a test that ends with it set would otherwise affect the next.
  void SetUp() override { init_err_crys(); }
};

}  // namespace

TEST_F(CellMetrics, CubicCell) {
  CELL_METRIC_TYPE c;
  set_crystal_cell(v3(4, 4, 4), v3(90, 90, 90), c);
  ASSERT_FALSE(err_crys);
  EXPECT_TRUE(near_rel(c.volume, 64.0));
  // 1 / 64 = 0.015625.
  EXPECT_TRUE(near_rel(c.recip_volume, 0.015625));
  for (int i = 1; i <= 3; ++i) {
    EXPECT_TRUE(near_rel(c.recip_cell(i), 0.25));
    EXPECT_TRUE(near_rel(c.recip_ang(i), 90.0));
  }
  // The diagonal is 4 x 4 = 16, and that of the reciprocal tensor 1 / 16 = 0.0625. The tolerances
  // follow the size of the entries, since a float keeps fewer decimals of a larger number.
  EXPECT_TRUE(matrix_near(c.GD, scaled_identity(16), 1e-5));
  EXPECT_TRUE(matrix_near(c.GR, scaled_identity(0.0625), 1e-7));
  EXPECT_TRUE(matrix_near(c.Cr_Orth_cel, scaled_identity(4), 1e-6));
  EXPECT_TRUE(matrix_near(c.Orth_Cr_cel, scaled_identity(0.25), 1e-7));
  EXPECT_TRUE(matrix_near(c.BL_M, scaled_identity(0.25), 1e-7));
  EXPECT_TRUE(matrix_near(c.BL_Minv, scaled_identity(4), 1e-6));
  // No frame code was passed, so the record holds the default one.
  EXPECT_EQ(c.CarType, "CA");
  EXPECT_EQ(c.volume_esd, 0.0f);
}

TEST_F(CellMetrics, HexagonalVolume) {
  CELL_METRIC_TYPE c;
  set_crystal_cell(v3(3, 3, 5), v3(90, 90, 120), c);
  ASSERT_FALSE(err_crys);
  // 3 x 3 x 5 x sin 120 degrees, about 38.97.
  EXPECT_TRUE(near_rel(c.volume, 45.0 * std::sqrt(3.0) / 2.0));
  // With the other two angles at 90, the reciprocal angle is the supplement: 180 - 120 = 60.
  EXPECT_TRUE(near_rel(c.recip_ang(3), 60.0));
}

TEST_F(CellMetrics, EveryFrameReproducesTheMetric) {
  const named_cell cells[] = {
      {"triclinic", v3(5.1f, 7.3f, 9.2f), v3(82.5f, 101.3f, 95.7f)},
      {"monoclinic", v3(9.7f, 8.9f, 5.3f), v3(90, 105.6f, 90)},
      {"rhombohedral", v3(5, 5, 5), v3(80, 80, 80)},
      {"obtuse triclinic", v3(3.2f, 4.1f, 12.5f), v3(118, 64, 104)},
  };
  struct code_row {
    const char* code;
    const char* same_as;  // the code whose matrix it gives
    bool error;
  };
  // Case and leading blanks do not matter and one letter is enough. An empty code or the single
  // letter "Z" gives "CA" without an error, whereas an unknown pair of letters gives the same
  // matrix and sets the flag.
  const code_row codes[] = {
      {"CA", "CA", false}, {"AC", "AC", false}, {"BC", "BC", false}, {"BA", "BA", false},
      {"CB", "CB", false}, {"c", "CA", false},  {"A", "AC", false},  {"b", "BC", false},
      {"  ba", "BA", false}, {"", "CA", false}, {"Z", "CA", false},  {"AB", "CA", true},
      {"XY", "CA", true},
  };
  for (const auto& cr : cells) {
    const dmat gd = metric_d(cr.len, cr.ang);
    const double v = std::sqrt(det_d(gd));
    for (const auto& k : codes) {
      SCOPED_TRACE(std::string(cr.name) + " code '" + k.code + "'");
      // Cleared for each code, since the last rows set the flag and it would carry over to the
      // next cell.
      init_err_crys();
      mat3 m{}, ref{};
      get_cryst_orthog_matrix(cr.len, cr.ang, m, k.code);
      // Read before the reference matrix is computed, because that second call works on the same
      // flag.
      EXPECT_EQ(err_crys, k.error);
      if (k.error) {
        EXPECT_EQ(err_crys_mess, "Invalid CarType in call to Get_Cryst_Orthog_Matrix. Reset to default");
      }
      get_cryst_orthog_matrix(cr.len, cr.ang, ref, k.same_as);
      EXPECT_EQ(m, ref);
      dmat mtm{}, md{};
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
          md[i][j] = m(i + 1, j + 1);
          // The columns of the matrix are the cell axes in Cartesian coordinates, so their dot
          // products must give back the metric tensor whichever frame was chosen.
          for (int r = 0; r < 3; ++r) mtm[i][j] += double(m(r + 1, i + 1)) * m(r + 1, j + 1);
        }
      // The tolerance scaled by the diagonal is for entries near zero, as with the right angles of
      // the monoclinic cell, where a purely relative one would be far too strict.
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_TRUE(near_rel(mtm[i][j], gd[i][j], 1e-5, 1e-4 * gd[i][i])) << i << j;
      // The determinant is compared with its sign, so a left-handed frame fails although it would
      // reproduce the metric.
      EXPECT_TRUE(near_rel(det_d(md), v, 1e-5));
    }
  }
  // The frames' defining axes: "CA" has c along z, "AC" a along x, "BC" b along y.
  mat3 m{};
  const vec3 len = v3(5.1f, 7.3f, 9.2f), ang = v3(82.5f, 101.3f, 95.7f);
  get_cryst_orthog_matrix(len, ang, m, "CA");
  // Column 3 holds the c axis. Its x and y parts are compared exactly with zero, so they may not
  // be rounding remainders.
  EXPECT_EQ(m(1, 3), 0.0f);
  EXPECT_EQ(m(2, 3), 0.0f);
  get_cryst_orthog_matrix(len, ang, m, "AC");
  EXPECT_EQ(m(2, 1), 0.0f);
  EXPECT_EQ(m(3, 1), 0.0f);
  get_cryst_orthog_matrix(len, ang, m, "BC");
  EXPECT_EQ(m(1, 2), 0.0f);
  EXPECT_EQ(m(3, 2), 0.0f);
}

TEST_F(CellMetrics, ReciprocalQuantitiesOfATriclinicCell) {
  const vec3 len = v3(5.1f, 7.3f, 9.2f), ang = v3(82.5f, 101.3f, 95.7f);
  const dmat gd = metric_d(len, ang);
  const dmat gr = inverse_d(gd);
  for (const char* code : {"CA", "AC", "CB"}) {
    SCOPED_TRACE(code);
    CELL_METRIC_TYPE c;
    set_crystal_cell(len, ang, c, code);
    ASSERT_FALSE(err_crys);
    EXPECT_EQ(c.CarType, code);
    EXPECT_TRUE(near_rel(c.volume, std::sqrt(det_d(gd))));
    EXPECT_TRUE(near_rel(c.recip_volume * c.volume, 1.0));
    for (int i = 1; i <= 3; ++i) {
      EXPECT_TRUE(near_rel(c.recip_cell(i), std::sqrt(gr[i - 1][i - 1])));
      // The zero-based indices of the other two axes: i = 1 gives 1 and 2, i = 2 gives 2 and 0, i
      // = 3 gives 0 and 1.
      const int j = i % 3, k = (i + 1) % 3;
      const double cos_star = gr[j][k] / std::sqrt(gr[j][j] * gr[k][k]);
      // acos gives radians; dividing by rad turns them into degrees.
      EXPECT_NEAR(c.recip_ang(i), std::acos(cos_star) / rad, 1e-3);
    }
    // Scaled by the square of the longest edge, 9.2, which is the largest entry of the tensor.
    EXPECT_TRUE(matrix_near(c.GD, gd, 1e-4 * gd[2][2]));
    EXPECT_TRUE(matrix_near(c.GR, gr, 1e-5 * gr[0][0]));
    // Busing-Levy: B^T B = GR whichever way B was built, and B Binv = I.
    dmat btb{}, bbi{};
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j)
        for (int r = 0; r < 3; ++r) {
          btb[i][j] += double(c.BL_M(r + 1, i + 1)) * c.BL_M(r + 1, j + 1);
          bbi[i][j] += double(c.BL_M(i + 1, r + 1)) * c.BL_Minv(r + 1, j + 1);
        }
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) {
        EXPECT_NEAR(btb[i][j], gr[i][j], 1e-5 * gr[0][0]) << i << j;
        EXPECT_NEAR(bbi[i][j], i == j ? 1.0 : 0.0, 1e-5) << i << j;
      }
  }
  // The B matrix of the "CA" frame and the one built from the reciprocal cell
  // are one matrix.
  CELL_METRIC_TYPE ca, ac;
  set_crystal_cell(len, ang, ca, "CA");
  set_crystal_cell(len, ang, ac, "AC");
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) EXPECT_NEAR(ca.BL_M(i, j), ac.BL_M(i, j), 1e-6) << i << j;
}

TEST_F(CellMetrics, VolumeEsd) {
  const vec3 len = v3(5.1f, 7.3f, 9.2f), ang = v3(82.5f, 101.3f, 95.7f);
  const vec3 sl = v3(0.002f, 0.003f, 0.004f), sa = v3(0.05f, 0.08f, 0.03f), zero{};
  CELL_METRIC_TYPE c;

  set_crystal_cell(len, ang, c);
  EXPECT_EQ(c.volume_esd, 0.0f);

  // The angle esds are passed as zeros rather than left out, because one set without the other is
  // ignored.
  set_crystal_cell(len, ang, c, std::nullopt, &sl, &zero);
  // With exact angles the volume is proportional to each edge, so the relative errors add in
  // quadrature.
  const double rel = std::hypot(0.002 / 5.1, 0.003 / 7.3, 0.004 / 9.2);
  EXPECT_TRUE(near_rel(c.volume_esd, c.volume * rel, 1e-5));

  // All six esds against a numerical propagation in double.
  const std::array<double, 6> p0 = {len(1), len(2), len(3), ang(1), ang(2), ang(3)};
  const double sig[6] = {sl(1), sl(2), sl(3), sa(1), sa(2), sa(3)};
  double var = 0.0;
  for (int i = 0; i < 6; ++i) {
    auto lo = p0, hi = p0;
    // The step is a ten-thousandth of the parameter, for instance 0.00051 for the edge of 5.1, so
    // that edges and angles are both moved by a sensible amount.
    const double h = 1e-4 * std::fabs(p0[i]);
    lo[i] -= h;
    hi[i] += h;
    // A central difference. The angles are varied in degrees and their esds are in degrees too, so
    // no conversion factor is needed in the sum.
    const double dv = (volume_d(hi) - volume_d(lo)) / (2 * h);
    var += dv * dv * sig[i] * sig[i];
  }
  set_crystal_cell(len, ang, c, std::nullopt, &sl, &sa);
  ASSERT_FALSE(err_crys);
  EXPECT_TRUE(near_rel(c.volume_esd, std::sqrt(var), 1e-4));
  float v = 0.0f, sv = 0.0f;
  volume_sigma_from_cell(len, ang, sl, sa, v, sv);
  EXPECT_TRUE(near_rel(v, volume_d(p0), 1e-5));
  EXPECT_TRUE(near_rel(sv, std::sqrt(var), 1e-4));
  EXPECT_TRUE(near_rel(c.volume_esd, sv, 1e-5));
  EXPECT_EQ(c.cell_esd, sl);
  EXPECT_EQ(c.ang_esd, sa);

  // Only one of the two esd sets: none are used.
  set_crystal_cell(len, ang, c, std::nullopt, &sl, nullptr);
  // The record still held the esd of the previous call, so this also shows that the old value is
  // cleared.
  EXPECT_EQ(c.volume_esd, 0.0f);
  EXPECT_EQ(c.cell_esd, zero);
  volume_sigma_from_cell(len, ang, zero, zero, v, sv);
  EXPECT_EQ(sv, 0.0f);
}

TEST_F(CellMetrics, MissingAnglesAreRightAngles) {
  CELL_METRIC_TYPE given, missing;
  set_crystal_cell(v3(2, 3, 4), v3(90, 90, 90), given);
  // Zero, a negative angle and one as small as 5e-6 all count as not given and are replaced by 90.
  set_crystal_cell(v3(2, 3, 4), v3(0, -3, 5e-6f), missing);
  ASSERT_FALSE(err_crys);
  EXPECT_EQ(missing.ang, v3(90, 90, 90));
  // The whole record is compared, so the replacement must happen before anything is derived from
  // the angles.
  EXPECT_EQ(missing, given);
  EXPECT_TRUE(near_rel(missing.volume, 24.0));
}

TEST_F(CellMetrics, NoCellAtAll) {
  // 3 x 130 = 390 exceeds a full turn, 150 exceeds 60 + 60, and 180 leaves a flat cell without
  // volume. The two negative lengths have a positive product, so the sign of the volume alone
  // would not reveal them.
  const named_cell rows[] = {
      {"three obtuse angles too wide", v3(5, 6, 7), v3(130, 130, 130)},
      {"angle wider than the other two together", v3(5, 6, 7), v3(60, 60, 150)},
      {"flat: a straight angle", v3(5, 6, 7), v3(90, 90, 180)},
      {"zero length", v3(5, 0, 7), v3(90, 90, 90)},
      {"negative lengths", v3(-5, -6, 7), v3(90, 90, 90)},
  };
  const vec3 sl = v3(0.01f, 0.01f, 0.01f), sa = v3(0.1f, 0.1f, 0.1f);
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    CELL_METRIC_TYPE c;
    set_crystal_cell(r.len, r.ang, c, std::nullopt, &sl, &sa);
    EXPECT_TRUE(err_crys);
    EXPECT_EQ(err_crys_mess, " Bad cell parameters ");
    EXPECT_EQ(c.volume, 0.0f);
    // The lengths are kept as passed even though the cell is rejected.
    EXPECT_EQ(c.cell, r.len);
    // With no volume to divide by, the derived matrices must still hold no NaN or infinity.
    for (float x : c.Orth_Cr_cel.v) EXPECT_TRUE(std::isfinite(x));
    for (float x : c.GR.v) EXPECT_TRUE(std::isfinite(x));
  }
  // The volume alone: 0 and 0 with the flag, never NaN.
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(rows[i].name);
    init_err_crys();
    float v = -1.0f, sv = -1.0f;
    volume_sigma_from_cell(rows[i].len, rows[i].ang, sl, sa, v, sv);
    EXPECT_EQ(v, 0.0f);
    EXPECT_EQ(sv, 0.0f);
    EXPECT_TRUE(err_crys);
  }
  // A good cell afterwards clears the flag.
  CELL_METRIC_TYPE c;
  // No init_err_crys comes before this call: set_crystal_cell clears an earlier error by itself.
  set_crystal_cell(v3(4, 4, 4), v3(90, 90, 90), c);
  EXPECT_FALSE(err_crys);
  EXPECT_EQ(err_crys_mess, "");
}

TEST_F(CellMetrics, FrameCodeIsStoredAsPassed) {
  CELL_METRIC_TYPE c, ref;
  const vec3 len = v3(5.1f, 7.3f, 9.2f), ang = v3(82.5f, 101.3f, 95.7f);
  set_crystal_cell(len, ang, c, "XYZ");
  EXPECT_TRUE(err_crys);  // left set by the matrix routine; the record is still built
  // The code field holds two characters, so "XYZ" is cut, and the "a" further down is filled with
  // a blank. The unknown code is kept in the record although the matrix is that of the default
  // frame.
  EXPECT_EQ(c.CarType, "XY");
  set_crystal_cell(len, ang, ref);
  EXPECT_EQ(c.Cr_Orth_cel, ref.Cr_Orth_cel);
  EXPECT_EQ(c.GD, ref.GD);
  set_crystal_cell(len, ang, c, "a");
  EXPECT_FALSE(err_crys);
  EXPECT_EQ(c.CarType, "a ");
  mat3 m{};
  get_cryst_orthog_matrix(len, ang, m, "AC");
  // The stored "a " is not rewritten as "AC", yet the matrix is the one "AC" gives.
  EXPECT_EQ(c.Cr_Orth_cel, m);
}
