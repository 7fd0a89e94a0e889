// Cell settings: changes of basis against S^T G S in double, the table of
// unimodular matrices, the transformation search on random cells, zone-layer
// bases against a brute-force search in double, the derivatives of the
// orthogonalisation matrices against central differences, and the
// reciprocal cell.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "crystal_reference.h"
#include "float_compare.h"
#include "pelk_crystal_metrics.h"

using namespace kalvor7_test;
using namespace pelk_crystal_metrics;

namespace {

mat3 real_of(const imat3& n) {
  mat3 m{};
  for (int k = 0; k < 9; ++k) m.v[k] = float(n.v[k]);
  return m;
}

// Sum of the length and angle differences, in float, lengths first.
float distance(const CELL_METRIC_TYPE& x, const CELL_METRIC_TYPE& y) {
  float d = 0.0f;
  for (int i = 1; i <= 3; ++i) d += std::fabs(x.cell(i) - y.cell(i));
  for (int i = 1; i <= 3; ++i) d += std::fabs(x.ang(i) - y.ang(i));
  return d;
}

const cell6 triclinic{5.1, 7.3, 9.2, 82.5, 101.3, 95.7};

using CellSettings = CrystalTest;

}  // namespace

TEST_F(CellSettings, CellFromMetric) {
  const CELL_METRIC_TYPE c = make_cell(triclinic);
  vec6 p{};
  float v = 0.0f;
  cell_from_metric(c.GD, p, &v);
  for (int i = 1; i <= 3; ++i) EXPECT_TRUE(near_rel(p(i), triclinic[i - 1]));
  for (int i = 4; i <= 6; ++i) EXPECT_NEAR(p(i), triclinic[i - 1], 2e-3);
  EXPECT_TRUE(near_rel(v, volume_d(triclinic), 2e-5));
  vec6 q{};
  cell_from_metric(c.GD, q);
  EXPECT_EQ(p, q);
}

TEST_F(CellSettings, ChangeSettingCases) {
  const vec3 sl{{0.01f, 0.02f, 0.03f}}, sa{{0.1f, 0.2f, 0.3f}};
  CELL_METRIC_TYPE cell;
  set_crystal_cell(lengths_of(triclinic), angles_of(triclinic), cell, "AC", &sl, &sa);
  CELL_METRIC_TYPE t;

  // The unit matrix: the same constants, frame "CA", no esds.
  change_setting_cell(cell, identity, t);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_TRUE(near_rel(t.cell(i), cell.cell(i)));
    EXPECT_NEAR(t.ang(i), cell.ang(i), 2e-3);
  }
  EXPECT_EQ(t.CarType, "CA");
  EXPECT_EQ(t.cell_esd, vec3{});
  EXPECT_EQ(t.ang_esd, vec3{});
  EXPECT_EQ(t.volume_esd, 0.0f);

  // Rows (0 1 0), (1 0 0), (0 0 1): a and b, alpha and beta change places.
  change_setting_cell(cell, rows({0, 1, 0, 1, 0, 0, 0, 0, 1}), t);
  EXPECT_TRUE(near_rel(t.cell(1), cell.cell(2)));
  EXPECT_TRUE(near_rel(t.cell(2), cell.cell(1)));
  EXPECT_NEAR(t.ang(1), cell.ang(2), 2e-3);
  EXPECT_NEAR(t.ang(2), cell.ang(1), 2e-3);
  EXPECT_NEAR(t.ang(3), cell.ang(3), 2e-3);

  // Rows a' = a + b, b' = b, c' = c; as columns a' = a, b' = a + b. Only
  // exactly "it" or "IT" take the columns.
  const mat3 m = rows({1, 1, 0, 0, 1, 0, 0, 0, 1});
  CELL_METRIC_TYPE by_rows, by_columns;
  change_setting_cell(cell, m, by_rows);
  change_setting_cell(cell, m, by_columns, "it");
  EXPECT_GT(std::fabs(by_rows.cell(1) - by_columns.cell(1)), 1.0f);
  struct kind_row {
    const char* kind;
    const CELL_METRIC_TYPE* same_as;
  };
  const kind_row kinds[] = {{"IT", &by_columns}, {"it", &by_columns}, {"It", &by_rows}, {"iT", &by_rows},
                            {"", &by_rows},      {"xx", &by_rows},    {"ITx", &by_columns}};
  for (const kind_row& k : kinds) {
    SCOPED_TRACE(k.kind);
    change_setting_cell(cell, m, t, k.kind);
    EXPECT_EQ(t, *k.same_as);
  }
}

TEST_F(CellSettings, ChangeSettingMetricAndVolume) {
  struct row {
    const char* name;
    mat3 mat;
  };
  const row table[] = {
      {"C-centred to primitive halves", rows({0.5f, 0.5f, 0, -0.5f, 0.5f, 0, 0, 0, 1})},
      {"doubling", rows({1, 1, 0, -1, 1, 0, 0, 0, 1})},
      {"left-handed", rows({0, 0, 1, 0, 1, 0, 1, 0, 0})},
      {"general", rows({1, -1, 2, 0, 1, 1, 1, 0, -1})},
  };
  random_cells cells;
  for (int n = 0; n < 20; ++n) {
    const cell6 p = cells.next();
    const CELL_METRIC_TYPE cell = make_cell(p);
    const dmat g = metric_d(p);
    for (const row& r : table) {
      SCOPED_TRACE(std::to_string(n) + " " + r.name);
      CELL_METRIC_TYPE t;
      change_setting_cell(cell, r.mat, t);
      ASSERT_FALSE(err_crys);
      // Default convention: S = mat^T, G' = S^T G S = mat G mat^T.
      const dmat s = transpose_d(dmat_of(r.mat));
      const dmat want = product_d(product_d(transpose_d(s), g), s);
      const dmat got = metric_d(t.cell, t.ang);
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_NEAR(got[i][j], want[i][j], 1e-4 * (want[i][i] + want[j][j]));
      EXPECT_TRUE(near_rel(t.volume, cell.volume * std::fabs(det_d(s)), 5e-5));
    }
  }
}

TEST_F(CellSettings, UnimodularTable) {
  const std::span<const imat3> table = det1_matrices();
  ASSERT_EQ(table.size(), 67704u);
  // Every element in -2..2, determinant +1, and strictly ascending in the
  // order of the nine loops (storage order, the last element fastest): the
  // table is the whole set once, in enumeration order.
  for (std::size_t k = 0; k < table.size(); ++k) {
    const imat3& n = table[k];
    for (int x : n.v) ASSERT_TRUE(x >= -2 && x <= 2);
    const int det = n(1, 1) * (n(2, 2) * n(3, 3) - n(2, 3) * n(3, 2)) - n(1, 2) * (n(2, 1) * n(3, 3) - n(2, 3) * n(3, 1)) +
                    n(1, 3) * (n(2, 1) * n(3, 2) - n(2, 2) * n(3, 1));
    ASSERT_EQ(det, 1) << k;
    if (k > 0) {
      ASSERT_TRUE(
          std::lexicographical_compare(table[k - 1].v.begin(), table[k - 1].v.end(), n.v.begin(), n.v.end()))
          << k;
    }
  }
  // Built once: the same storage on every call.
  EXPECT_EQ(det1_matrices().data(), table.data());
}

TEST_F(CellSettings, TransformationOfACubicCell) {
  const CELL_METRIC_TYPE cube = make_cell(cell6{5, 5, 5, 90, 90, 90});
  mat3 trm{};
  bool ok = false;
  get_transfm_matrix(cube, cube, trm, ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(trm, rows({-1, 0, 0, 0, -1, 0, 0, 0, 1}));
  // No match: the unit matrix, not the last matrix tried.
  const CELL_METRIC_TYPE big = make_cell(cell6{9, 9, 9, 90, 90, 90});
  trm = rows({1, 2, 3, 4, 5, 6, 7, 8, 9});
  get_transfm_matrix(cube, big, trm, ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(trm, identity);
  // The tolerance is a strict bound: 0 matches nothing.
  get_transfm_matrix(cube, cube, trm, ok, 0.0f);
  EXPECT_FALSE(ok);
  EXPECT_FALSE(err_crys);
}

TEST_F(CellSettings, TransformationSearchFindsRandomSettings) {
  random_cells cells;
  const std::span<const imat3> table = det1_matrices();
  std::uniform_int_distribution<std::size_t> pick(0, table.size() - 1);
  for (int n = 0; n < 100; ++n) {
    const CELL_METRIC_TYPE cell = make_cell(cells.next());
    const imat3& chosen = table[pick(cells.engine())];
    CELL_METRIC_TYPE target;
    change_setting_cell(cell, real_of(chosen), target);
    SCOPED_TRACE(n);
    mat3 trm{};
    bool ok = false;
    get_transfm_matrix(cell, target, trm, ok);
    ASSERT_TRUE(ok);
    CELL_METRIC_TYPE again;
    change_setting_cell(cell, trm, again);
    EXPECT_LT(distance(again, target), 0.3);
    for (float x : trm.v) EXPECT_EQ(x, std::round(x));
    // The first matrix of the table whose change_setting_cell record lies
    // within the tolerance: the search compares the same constants without
    // building the records.
    if (n < 10) {
      for (const imat3& m : table) {
        CELL_METRIC_TYPE t;
        change_setting_cell(cell, real_of(m), t);
        if (0.3f > distance(t, target)) {
          EXPECT_EQ(real_of(m), trm);
          break;
        }
      }
    }
  }
}

TEST_F(CellSettings, ZoneBasisCases) {
  const CELL_METRIC_TYPE cube = make_cell(cell6{5, 5, 5, 90, 90, 90});
  ZONE_BASIS_TYPE z;
  bool ok = false;
  get_basis_from_uvw(1.0f, ivec3{{0, 0, 1}}, cube, z, ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(z.first_vector, (ivec3{{1, 0, 0}}));
  EXPECT_EQ(z.second_vector, (ivec3{{0, 1, 0}}));
  EXPECT_EQ(z.zone_axis, (ivec3{{0, 0, 1}}));
  EXPECT_EQ(z.layer_number, 0);

  // A zero axis finds nothing: the placeholders stay.
  z.layer_number = 7;
  get_basis_from_uvw(1.0f, ivec3{}, cube, z, ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(z.layer_number, 0);
  EXPECT_EQ(z.first_vector, (ivec3{{71, 121, 113}}));
  EXPECT_EQ(z.second_vector, (ivec3{{117, 91, -111}}));

  // Direct vectors at most 8 long in the layer normal to [111]: <1 -1 0>,
  // turned to at most one negative component.
  get_basis_from_uvw(8.0f, ivec3{{1, 1, 1}}, cube, z, ok, "direct");
  EXPECT_TRUE(ok);
  for (const ivec3* h : {&z.first_vector, &z.second_vector}) {
    EXPECT_EQ((*h)(1) + (*h)(2) + (*h)(3), 0);
    EXPECT_EQ(std::abs((*h)(1)) + std::abs((*h)(2)) + std::abs((*h)(3)), 2);
  }
  // Too short a bound: nothing passes.
  get_basis_from_uvw(4.0f, ivec3{{1, 1, 1}}, cube, z, ok, "");
  EXPECT_FALSE(ok);
}

TEST_F(CellSettings, ZoneBasisAgainstBruteForce) {
  // For a triclinic cell and several zone axes: both vectors in the layer,
  // the first as short as any layer vector of the search range, the second
  // as short as any not collinear with it (lengths in double).
  const CELL_METRIC_TYPE c = make_cell(triclinic);
  const ivec3 axes[] = {{{0, 0, 1}}, {{1, 1, 0}}, {{1, -2, 3}}, {{-2, 0, 1}}, {{0, 3, 0}}};
  for (bool direct : {false, true}) {
    const dmat g = direct ? metric_d(triclinic) : inverse_d(metric_d(triclinic));
    const float dmin = direct ? 20.0f : 1.0f;
    const double bound = direct ? dmin * dmin : 1.0 / (dmin * dmin);
    auto len2 = [&g](const int h[3]) {
      double s = 0.0;
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) s += h[i] * g[i][j] * h[j];
      return s;
    };
    for (const ivec3& uvw : axes) {
      SCOPED_TRACE(std::string(direct ? "direct " : "reciprocal ") + std::to_string(uvw(1)) + " " +
                   std::to_string(uvw(2)) + " " + std::to_string(uvw(3)));
      ZONE_BASIS_TYPE z;
      bool ok = false;
      if (direct)
        get_basis_from_uvw(dmin, uvw, c, z, ok, "d");
      else
        get_basis_from_uvw(dmin, uvw, c, z, ok);
      ASSERT_TRUE(ok);
      const int h1[3] = {z.first_vector(1), z.first_vector(2), z.first_vector(3)};
      const int h2[3] = {z.second_vector(1), z.second_vector(2), z.second_vector(3)};
      EXPECT_EQ(h1[0] * uvw(1) + h1[1] * uvw(2) + h1[2] * uvw(3), 0);
      EXPECT_EQ(h2[0] * uvw(1) + h2[1] * uvw(2) + h2[2] * uvw(3), 0);
      const int cr[3] = {h1[1] * h2[2] - h1[2] * h2[1], h1[2] * h2[0] - h1[0] * h2[2], h1[0] * h2[1] - h1[1] * h2[0]};
      EXPECT_TRUE(cr[0] != 0 || cr[1] != 0 || cr[2] != 0);
      for (const int* h : {h1, h2}) {
        const int neg = (h[0] < 0) + (h[1] < 0) + (h[2] < 0), zero = (h[0] == 0) + (h[1] == 0) + (h[2] == 0);
        EXPECT_FALSE(neg >= 2 || (neg == 1 && zero == 2));
      }
      // Every layer vector with components up to 12 within the bound.
      double best1 = 1e30, best2 = 1e30;
      for (int i = -12; i <= 12; ++i)
        for (int j = -12; j <= 12; ++j)
          for (int k = -12; k <= 12; ++k) {
            const int h[3] = {i, j, k};
            if (i * uvw(1) + j * uvw(2) + k * uvw(3) != 0 || (i == 0 && j == 0 && k == 0)) continue;
            const double s = len2(h);
            if (s > bound) continue;
            best1 = std::min(best1, s);
            const bool collinear = j * h1[2] - k * h1[1] == 0 && k * h1[0] - i * h1[2] == 0 && i * h1[1] - j * h1[0] == 0;
            if (!collinear) best2 = std::min(best2, s);
          }
      EXPECT_TRUE(near_rel(len2(h1), best1, 1e-5));
      EXPECT_TRUE(near_rel(len2(h2), best2, 1e-5));
    }
  }
}

TEST_F(CellSettings, OrthogonalisationDerivativesAgainstCentralDifferences) {
  struct frame_row {
    const char* code;      // passed to get_deriv_orth_cell
    const char* matrix;    // the frame of get_cryst_orthog_matrix it differentiates
    bool absent;           // the code argument left out
  };
  const frame_row frames[] = {{"CA", "CA", false}, {"", "CA", true},  {"", "CA", false}, {"c", "CA", false},
                              {"Z", "CA", false},  {"AC", "AC", false}, {"AB", "AC", false}, {"A", "AC", false},
                              {" ab", "AC", false}};
  std::vector<cell6> cells = {{5, 6, 7, 80, 100, 110}, triclinic, {4, 4, 9, 90, 90, 120}};
  random_cells rnd;
  for (int n = 0; n < 20; ++n) cells.push_back(rnd.next());
  for (const cell6& p : cells) {
    const CELL_METRIC_TYPE c = make_cell(p);
    for (const frame_row& f : frames) {
      SCOPED_TRACE(std::string("'") + f.code + "' " + std::to_string(p[0]) + " " + std::to_string(p[3]));
      orth_derivatives d;
      if (f.absent)
        get_deriv_orth_cell(c, d);
      else
        get_deriv_orth_cell(c, d, f.code);
      ASSERT_FALSE(err_crys);
      for (int k = 0; k < 6; ++k) {
        const double h = k < 3 ? 1e-2 : 5e-2;
        cell6 lo = p, hi = p;
        lo[k] = float(p[k] - h);
        hi[k] = float(p[k] + h);
        mat3 mlo{}, mhi{};
        get_cryst_orthog_matrix(lengths_of(lo), angles_of(lo), mlo, f.matrix);
        get_cryst_orthog_matrix(lengths_of(hi), angles_of(hi), mhi, f.matrix);
        const double step = (hi[k] - lo[k]) * (k < 3 ? 1.0 : rad);
        for (int i = 1; i <= 3; ++i)
          for (int j = 1; j <= 3; ++j) {
            const double numeric = (double(mhi(i, j)) - mlo(i, j)) / step;
            EXPECT_TRUE(near_rel(d(k + 1)(i, j), numeric, 1e-3, 2e-3)) << "parameter " << k + 1 << " (" << i << ","
                                                                       << j << ")";
          }
      }
    }
  }
}

TEST_F(CellSettings, OrthogonalisationDerivativesOfOtherFrames) {
  const CELL_METRIC_TYPE c = make_cell(triclinic);
  struct row {
    const char* code;
    const char* message;
  };
  const row table[] = {
      {"BA", "CarType not supported in  Get_Deriv_Orth_Cell"},
      {"bc", "CarType not supported in  Get_Deriv_Orth_Cell"},
      {"CB", "CarType not supported in  Get_Deriv_Orth_Cell"},
      {"B", "CarType not supported in  Get_Deriv_Orth_Cell"},
      {"XY", "Invalid CarType in call to Get_Deriv_Orth_Cell"},
      {"AAB", "Invalid CarType in call to Get_Deriv_Orth_Cell"},
  };
  for (const row& r : table) {
    SCOPED_TRACE(r.code);
    init_err_crys();
    orth_derivatives d;
    d(1)(1, 1) = 5.0f;
    get_deriv_orth_cell(c, d, r.code);
    EXPECT_TRUE(err_crys);
    EXPECT_EQ(err_crys_mess, r.message);
    EXPECT_EQ(d, orth_derivatives{});
  }
}

TEST_F(CellSettings, ReciprocalCell) {
  vec3 ar{}, angr{};
  float vol = 0.0f, volr = 0.0f;
  recip(vec3{{2, 2, 2}}, vec3{{90, 90, 90}}, ar, angr, vol, volr);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_TRUE(near_rel(ar(i), 0.5));
    EXPECT_TRUE(near_rel(angr(i), 90.0));
  }
  EXPECT_TRUE(near_rel(vol, 8.0));
  EXPECT_TRUE(near_rel(volr, 0.125));
  random_cells cells;
  for (int n = 0; n < 50; ++n) {
    const cell6 p = cells.next();
    const CELL_METRIC_TYPE c = make_cell(p);
    recip(c.cell, c.ang, ar, angr, vol, volr);
    SCOPED_TRACE(n);
    for (int i = 1; i <= 3; ++i) {
      EXPECT_TRUE(near_rel(ar(i), c.recip_cell(i), 1e-6));
      EXPECT_TRUE(near_rel(angr(i), c.recip_ang(i), 1e-6));
    }
    EXPECT_TRUE(near_rel(vol, c.volume, 1e-6));
    EXPECT_TRUE(near_rel(volr, c.recip_volume, 1e-6));
  }
}
