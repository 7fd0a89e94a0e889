// Compressibility and expansion tensors of axial sets, checked against the
// strain rate of the cell itself: with M the matrix of the cell axes in the
// frame, the tensor is the symmetric part of (dM/dq) M^-1, here formed in
// double from cells built a step either side of the state.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "axial_fixtures.h"
#include "float_compare.h"
#include "pelk_eos.h"
#include "pressure_fixtures.h"

namespace {

using kalvor7_test::make_set;
using kalvor7_test::near_rel;
using pelk_crystal_metrics::mat3;
using pelk_crystal_metrics::STRAIN_AXES_TYPE;
using pelk_eos::EOS_CELL_TYPE;
using pelk_eos::get_tensor_eos;

using AxialTensorTest = kalvor7_test::EosFlagsTest;

using dmat = double[3][3];

void cell_matrix(const EOS_CELL_TYPE& cell, double p, double t, const char* frame, dmat m) {
  const pelk_crystal_metrics::CELL_METRIC_TYPE c =
      pelk_eos::get_params_cell(static_cast<float>(p), static_cast<float>(t), cell, std::string_view(frame));
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) m[i][j] = c.Cr_Orth_cel(i + 1, j + 1);
}

void invert(const dmat a, dmat b) {
  const double det = a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
                     a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
                     a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      // Cofactor of a(j, i).
      const int r1 = (j + 1) % 3, r2 = (j + 2) % 3, c1 = (i + 1) % 3, c2 = (i + 2) % 3;
      b[i][j] = (a[r1][c1] * a[r2][c2] - a[r1][c2] * a[r2][c1]) / det;
    }
}

// The expected tensor, scaled as the routine scales it: -1000 sym(M' M^-1)
// per pressure unit, or 10^5 sym(M' M^-1) per K.
void strain_rate(const EOS_CELL_TYPE& cell, double p, double t, const char* frame, bool thermal, dmat out) {
  const double h = thermal ? 10.0 : 0.5;
  dmat mp, mm, m0, inv;
  if (thermal) {
    cell_matrix(cell, p, t + h, frame, mp);
    cell_matrix(cell, p, t - h, frame, mm);
  } else {
    cell_matrix(cell, p + h, t, frame, mp);
    cell_matrix(cell, p - h, t, frame, mm);
  }
  cell_matrix(cell, p, t, frame, m0);
  invert(m0, inv);
  dmat x;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      x[i][j] = 0.0;
      for (int k = 0; k < 3; ++k) x[i][j] += (mp[i][k] - mm[i][k]) / (2 * h) * inv[k][j];
    }
  const double scale = thermal ? 1.0e5 : -1000.0;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) out[i][j] = scale * 0.5 * (x[i][j] + x[j][i]);
}

// -L/(dL/dP) of member i in double from a five-point difference of lengths.
double modulus(const EOS_CELL_TYPE& cell, int i, double p, double t) {
  auto len = [&](double q) {
    return static_cast<double>(pelk_eos::get_volume_axis(static_cast<float>(q), static_cast<float>(t), cell, i));
  };
  return -len(p) / kalvor7_test::five_point(len, p, 0.5);
}

double expansion(const EOS_CELL_TYPE& cell, int i, double p, double t) {
  auto len = [&](double q) {
    return static_cast<double>(pelk_eos::get_volume_axis(static_cast<float>(p), static_cast<float>(q), cell, i));
  };
  return kalvor7_test::five_point(len, t, 10.0) / len(t);
}

STRAIN_AXES_TYPE marked_record(const char* frame) {
  STRAIN_AXES_TYPE s;
  s.cartype = frame;
  s.system = "old";
  s.property = "old";
  for (int i = 1; i <= 3; ++i) {
    s.eval(i) = -7.0f;
    for (int j = 1; j <= 3; ++j) s.tensor(i, j) = s.evec(i, j) = 5.0f;
  }
  return s;
}

}  // namespace

TEST_F(AxialTensorTest, OrthorhombicDiagonalFromTheAxes) {
  EOS_CELL_TYPE cell = make_set("ORTHORHOMBIC", "123");
  cell.eos_common.pscale_name = "GPa";
  struct state {
    float p, t;
  };
  for (const state s : {state{0.0f, 298.0f}, state{6.0f, 700.0f}}) {
    SCOPED_TRACE(s.p);
    STRAIN_AXES_TYPE r = marked_record("bc");
    get_tensor_eos(s.p, s.t, cell, "P", r);
    EXPECT_EQ(r.cartype, "BC");
    EXPECT_EQ(r.system, "ORTHORHOMBIC");
    EXPECT_EQ(r.property, "Compressibility in units of inverse GPa x 10^3");
    for (int i = 1; i <= 3; ++i)
      for (int j = 1; j <= 3; ++j) {
        const double want = i == j ? 1000.0 / modulus(cell, i, s.p, s.t) : 0.0;
        EXPECT_TRUE(near_rel(r.tensor(i, j), want, 2e-4)) << i << " " << j;
      }
    // No eigen-system for a crystal with orthogonal axes: the old one stays.
    for (int i = 1; i <= 3; ++i) {
      EXPECT_EQ(r.eval(i), -7.0f);
      EXPECT_EQ(r.evec(i, 1), 5.0f);
    }

    STRAIN_AXES_TYPE th = marked_record("");
    get_tensor_eos(s.p, s.t, cell, "thermal", th);
    EXPECT_EQ(th.cartype, "");
    EXPECT_EQ(th.property, "Thermal expansion x 10^5");
    for (int i = 1; i <= 3; ++i) EXPECT_TRUE(near_rel(th.tensor(i, i), 1e5 * expansion(cell, i, s.p, s.t), 2e-3));
    EXPECT_EQ(th.tensor(1, 2), 0.0f);
  }
}

TEST_F(AxialTensorTest, SelectorAndUnitText) {
  EOS_CELL_TYPE cell = make_set("ORTHORHOMBIC", "123");
  cell.eos_common.pscale_name = "";
  STRAIN_AXES_TYPE p = marked_record("CA"), x = marked_record("CA"), blank = marked_record("CA");
  get_tensor_eos(2.0f, 400.0f, cell, "P", p);
  get_tensor_eos(2.0f, 400.0f, cell, "X", x);
  get_tensor_eos(2.0f, 400.0f, cell, "", blank);
  EXPECT_EQ(p.property, "Compressibility in units of inverse pressure units x 10^3");
  EXPECT_EQ(x, p);
  EXPECT_EQ(blank, p);
  EXPECT_GT(p.tensor(1, 1), 0.0f);  // compression counts positive
}

TEST_F(AxialTensorTest, HigherSymmetryAveragesTheDiagonal) {
  // Cubic: a from V (M = 3K), every diagonal term 1000/(3K).
  const EOS_CELL_TYPE cubic = make_set("CUBIC", "0");
  STRAIN_AXES_TYPE r;
  get_tensor_eos(3.0f, 500.0f, cubic, "P", r);
  const double k = modulus(cubic, 0, 3.0, 500.0);
  for (int i = 1; i <= 3; ++i) EXPECT_TRUE(near_rel(r.tensor(i, i), 1000.0 / (3.0 * k), 2e-4)) << i;

  for (const char* system : {"TETRAGONAL", "HEXAGONAL"}) {
    SCOPED_TRACE(system);
    const EOS_CELL_TYPE cell = make_set(system, "13");
    get_tensor_eos(3.0f, 500.0f, cell, "P", r);
    const double mean = 500.0 / modulus(cell, 1, 3.0, 500.0) + 500.0 / modulus(cell, 2, 3.0, 500.0);
    EXPECT_EQ(r.tensor(1, 1), r.tensor(2, 2));
    EXPECT_TRUE(near_rel(r.tensor(1, 1), mean, 2e-4));
    EXPECT_TRUE(near_rel(r.tensor(3, 3), 1000.0 / modulus(cell, 3, 3.0, 500.0), 2e-4));
  }
}

TEST_F(AxialTensorTest, ObliqueCellsMatchTheStrainRateOfTheCell) {
  struct row {
    const char* name;
    EOS_CELL_TYPE cell;
  };
  const row sets[] = {{"monoclinic", kalvor7_test::monoclinic_set("123")},
                      {"triclinic", kalvor7_test::triclinic_set("123")}};
  for (const row& s : sets)
    for (const char* frame : {"CA", "BC", "BA", "CB"})
      for (bool thermal : {false, true}) {
        SCOPED_TRACE(std::string(s.name) + " " + frame + (thermal ? " thermal" : " compression"));
        const float p = 2.0f, t = 600.0f;
        STRAIN_AXES_TYPE r;
        r.cartype = frame;
        get_tensor_eos(p, t, s.cell, thermal ? "T" : "P", r);
        EXPECT_FALSE(pelk_eos::err_eos) << pelk_eos::err_eos_mess;
        dmat want;
        strain_rate(s.cell, p, t, frame, thermal, want);
        double big = 0.0;
        for (int i = 0; i < 3; ++i) big = std::max(big, std::fabs(want[i][i]));
        for (int i = 1; i <= 3; ++i)
          for (int j = 1; j <= 3; ++j)
            EXPECT_NEAR(r.tensor(i, j), want[i - 1][j - 1], 3e-3 * big) << i << " " << j;

        // Principal axes: T v = lambda v for each column, unit length.
        for (int j = 1; j <= 3; ++j) {
          double len = 0.0;
          for (int i = 1; i <= 3; ++i) {
            double tv = 0.0;
            for (int k = 1; k <= 3; ++k) tv += static_cast<double>(r.tensor(i, k)) * r.evec(k, j);
            EXPECT_NEAR(tv, r.eval(j) * r.evec(i, j), 1e-5 * big);
            len += static_cast<double>(r.evec(i, j)) * r.evec(i, j);
          }
          EXPECT_NEAR(len, 1.0, 1e-5);
        }
      }
}

TEST_F(AxialTensorTest, MonoclinicUniqueAxisIsPrincipal) {
  // b unique, frame CA: Y lies along b, so b is the second principal axis,
  // its eigenvalue the axial 1000/M_b, and the shear lies in XZ only.
  const EOS_CELL_TYPE cell = kalvor7_test::monoclinic_set("123");
  STRAIN_AXES_TYPE r;
  r.cartype = "ca";
  get_tensor_eos(1.0f, 300.0f, cell, "P", r);
  // Quotients by tan(90), a large finite number, leave traces near 1e-16.
  EXPECT_NEAR(r.tensor(1, 2), 0.0f, 1e-9f);
  EXPECT_NEAR(r.tensor(2, 3), 0.0f, 1e-9f);
  EXPECT_GT(std::fabs(r.tensor(1, 3)), 0.01f * r.tensor(2, 2));
  EXPECT_TRUE(near_rel(r.tensor(2, 2), 1000.0 / modulus(cell, 2, 1.0, 300.0), 2e-4));
  EXPECT_TRUE(near_rel(r.eval(2), r.tensor(2, 2), 1e-5));
  EXPECT_TRUE(near_rel(r.evec(2, 2), 1.0, 1e-6));
  EXPECT_NEAR(r.angles_direct(2, 2), 0.0f, 0.05f);
  EXPECT_NEAR(r.angles_cart(2, 2), 0.0f, 0.05f);
  // The nearest low-index direction of the b axis is [0 1 0] or a multiple.
  EXPECT_EQ(r.near_indices(5, 1), 0.0f);
  EXPECT_GT(r.near_indices(5, 2), 0.0f);
  EXPECT_EQ(r.near_indices(5, 3), 0.0f);
}

TEST_F(AxialTensorTest, MonoclinicWithoutUniqueAxisGivesTheAxialDiagonal) {
  // No unique axis: no cell can be built (the set's warning says why); the
  // angles count as right angles and the tensor stays finite.
  const EOS_CELL_TYPE cell = make_set("MONOCLINIC", "123", "", true);
  ASSERT_EQ(cell.unique_axis, 0);
  STRAIN_AXES_TYPE r;
  get_tensor_eos(1.0f, 300.0f, cell, "P", r);
  EXPECT_TRUE(pelk_eos::warn_eos);
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) {
      ASSERT_TRUE(std::isfinite(r.tensor(i, j)));
      const double want = i == j ? 1000.0 / modulus(cell, i, 1.0, 300.0) : 0.0;
      EXPECT_TRUE(near_rel(r.tensor(i, j), want, 2e-4, 1e-6)) << i << " " << j;
    }
  double sum = 0.0;
  for (int i = 1; i <= 3; ++i) sum += r.eval(i);
  EXPECT_TRUE(near_rel(sum, r.tensor(1, 1) + r.tensor(2, 2) + r.tensor(3, 3), 1e-5));
}
