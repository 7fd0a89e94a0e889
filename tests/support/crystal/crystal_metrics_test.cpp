// Metric routines on the cell record: unit vectors by kind, the volume esd
// against a numerical propagation, the displacement-parameter conversions
// against their formulas in double, rotation matrices, the equivalent U and
// the volume of cells that are none.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "crystal_reference.h"
#include "float_compare.h"
#include "pelk_crystal_metrics.h"

using namespace kalvor7_test;
using namespace pelk_crystal_metrics;

namespace {

// Each product has a double factor, so squares and sum are formed in double and the reference adds
// no float rounding.
double length(const vec3& v) { return std::sqrt(double(v(1)) * v(1) + double(v(2)) * v(2) + double(v(3)) * v(3)); }

const cell6 cubic10{10, 10, 10, 90, 90, 90};
const cell6 triclinic{5.1, 7.3, 9.2, 82.5, 101.3, 95.7};

// Reciprocal lengths in double from the inverse metric.
dvec recip_lengths_d(const cell6& p) {
  // The diagonal of the inverse metric holds the squared reciprocal lengths: for the cubic cell of
  // edge 10 it is 1/100, which gives 0.1.
  const dmat gr = inverse_d(metric_d(p));
  return dvec{std::sqrt(gr[0][0]), std::sqrt(gr[1][1]), std::sqrt(gr[2][2])};
}

// Index pairs of the six components 11, 22, 33, 12, 13, 23.
constexpr int pair_i[6] = {0, 1, 2, 0, 0, 1}, pair_j[6] = {0, 1, 2, 1, 2, 2};

using CrystalMetrics = CrystalTest;

}  // namespace

// Checked by the compiler: identity must stay usable in constant expressions, or the test no
// longer builds.
static_assert(identity(1, 1) == 1.0f && identity(2, 2) == 1.0f && identity(3, 3) == 1.0f && identity(1, 2) == 0.0f &&
              identity(3, 1) == 0.0f);

TEST_F(CrystalMetrics, CartUVectorKinds) {
  const CELL_METRIC_TYPE cube = make_cell(cubic10);
  struct row {
    const char* name;
    const char* kind;
    vec3 v, expected;
  };
  // The cubic axes coincide with the Cartesian ones, so the expected vectors can be read off
  // directly. A kind that matches nothing gives the zero vector, and a zero input must not be
  // divided by its length.
  const row table[] = {
      {"direct with a trailing blank", "d ", {{1, 0, 0}}, {{1, 0, 0}}},
      {"direct [100] of the cubic cell", "D", {{1, 0, 0}}, {{1, 0, 0}}},
      {"reciprocal (001) of the cubic cell", "R", {{0, 0, 1}}, {{0, 0, 1}}},
      {"Busing-Levy reciprocal", "bl", {{0, 3, 0}}, {{0, 1, 0}}},
      {"Busing-Levy direct", "BLD", {{0, 0, 2}}, {{0, 0, 1}}},
      {"mixed case matches no kind", "Bl", {{1, 0, 0}}, {{0, 0, 0}}},
      {"leading blank matches no kind", " D", {{1, 0, 0}}, {{0, 0, 0}}},
      {"unknown kind", "X", {{1, 0, 0}}, {{0, 0, 0}}},
      {"zero vector stays zero", "D", {{0, 0, 0}}, {{0, 0, 0}}},
  };
  for (const row& r : table) {
    SCOPED_TRACE(r.name);
    const vec3 u = cart_u_vector(r.kind, r.v, cube);
    // An absolute tolerance, because many expected components are zero and a relative one would
    // allow no rounding there.
    for (int i = 1; i <= 3; ++i) EXPECT_NEAR(u(i), r.expected(i), 1e-6) << i;
  }
  // A triclinic cell: unit length, along cart_vector.
  const CELL_METRIC_TYPE tri = make_cell(triclinic);
  const vec3 v{{1, -2, 3}};
  for (const char* kind : {"D", "r", "BL", "bld"}) {
    SCOPED_TRACE(kind);
    const vec3 u = cart_u_vector(kind, v, tri), c = cart_vector(kind, v, tri);
    EXPECT_TRUE(near_rel(length(u), 1.0));
    // Dividing cart_vector by its own length gives the direction independently of the
    // normalisation inside cart_u_vector.
    for (int i = 1; i <= 3; ++i) EXPECT_TRUE(near_rel(u(i), c(i) / length(c)));
  }
}

TEST_F(CrystalMetrics, CellVolumeSigmaAgainstNumericalPropagation) {
  // The case whose angle terms were divided by D instead of D^2: V |cot beta|
  // sigma(beta) in radians.
  {
    // Only beta has an esd, 0.1 degrees. With V = abc sin(beta), the derivative is V cot(beta):
    // 181.87 * 0.577 * 0.1 * pi/180 = 0.183.
    const vec3 sl{}, sa{{0.0f, 0.1f, 0.0f}};
    CELL_METRIC_TYPE c;
    set_crystal_cell(vec3{{5, 6, 7}}, vec3{{90, 120, 90}}, c, std::nullopt, &sl, &sa);
    const double v = 210.0 * std::sin(120.0 * rad);
    const double want = v * std::fabs(1.0 / std::tan(120.0 * rad)) * 0.1 * rad;
    // Checks the reference formula itself against the value worked by hand before the routine is
    // compared with it.
    EXPECT_NEAR(want, 0.183, 5e-4);
    EXPECT_TRUE(near_rel(cell_volume_sigma(c), want, 1e-4));
  }
  // No esds: 0; length esds only: V sqrt(sum (sigma/l)^2).
  {
    const CELL_METRIC_TYPE c = make_cell(triclinic);
    EXPECT_EQ(cell_volume_sigma(c), 0.0f);
    const vec3 sl{{0.01f, 0.02f, 0.03f}}, sa{};
    CELL_METRIC_TYPE e;
    set_crystal_cell(lengths_of(triclinic), angles_of(triclinic), e, std::nullopt, &sl, &sa);
    EXPECT_TRUE(near_rel(cell_volume_sigma(e), e.volume * std::hypot(0.01 / 5.1, 0.02 / 7.3, 0.03 / 9.2), 1e-5));
  }
  // 200 random triclinic cells with esds on all six constants: the stored
  // volume_esd and a central-difference propagation through
  // volume_from_cell in double.
  random_cells cells;
  std::uniform_real_distribution<double> sig(0.001, 0.05);
  for (int n = 0; n < 200; ++n) {
    const cell6 p = cells.next();
    // Braced initialisers are evaluated left to right, so the draws from the engine keep a fixed
    // order. Function arguments would not guarantee that.
    const vec3 sl{{float(sig(cells.engine())), float(sig(cells.engine())), float(sig(cells.engine()))}};
    const vec3 sa{{float(sig(cells.engine()) * 4), float(sig(cells.engine()) * 4), float(sig(cells.engine()) * 4)}};
    CELL_METRIC_TYPE c;
    set_crystal_cell(lengths_of(p), angles_of(p), c, std::nullopt, &sl, &sa);
    ASSERT_FALSE(err_crys);
    double var = 0.0;
    for (int i = 0; i < 6; ++i) {
      cell6 lo = p, hi = p;
      const double h = i < 3 ? 1e-2 : 1e-1;
      // The step is rounded to float, so the quotient below divides by hi[i] - lo[i], the step
      // really taken, and not by 2h. A much smaller h would drown the volume difference in float
      // rounding.
      lo[i] = float(lo[i] - h);  // the steps the float routine sees
      hi[i] = float(hi[i] + h);
      const double dv = (double(volume_from_cell(lengths_of(hi), angles_of(hi))) -
                         double(volume_from_cell(lengths_of(lo), angles_of(lo)))) /
                        (hi[i] - lo[i]);
      // Maps i = 3, 4, 5 to sa(1), sa(2), sa(3). Angle esds and angle steps are both in degrees,
      // so no factor of pi/180 is needed.
      const double s = i < 3 ? sl(i + 1) : sa(i - 2);
      // The six constants are taken as uncorrelated, so their squared contributions simply add up.
      var += dv * dv * s * s;
    }
    // A shifted cell that was refused would have volume 0 and spoil the derivative, so the flag is
    // checked before the comparison.
    ASSERT_FALSE(err_crys);
    SCOPED_TRACE(n);
    EXPECT_EQ(cell_volume_sigma(c), c.volume_esd);
    EXPECT_TRUE(near_rel(cell_volume_sigma(c), std::sqrt(var), 2e-3));
  }
}

TEST_F(CrystalMetrics, DisplacementConversionsAgainstTheirFormulas) {
  const vec6 u{{0.012f, 0.018f, 0.025f, 0.0031f, -0.0024f, 0.0017f}};
  for (const cell6& p : {cubic10, triclinic, cell6{4.2, 4.2, 11.7, 90, 90, 120}}) {
    const CELL_METRIC_TYPE c = make_cell(p);
    const dvec rs = recip_lengths_d(p);
    // b_betas starts from the converted b, not from u, so both routes to the betas must meet at
    // the same value.
    const vec6 b = convert_u_b(u), betas = convert_u_betas(u, c), b_betas = convert_b_betas(b, c);
    for (int k = 1; k <= 6; ++k) {
      SCOPED_TRACE(k);
      // The product of the two reciprocal lengths of component k: k = 4 takes a* b*. For the cubic
      // cell it is 0.01, so u(1) = 0.012 gives B = 0.947 and beta = 0.00237.
      const double ss = rs[pair_i[k - 1]] * rs[pair_j[k - 1]];
      const double pi2 = M_PI * M_PI;
      EXPECT_TRUE(near_rel(b(k), 8 * pi2 * u(k)));
      EXPECT_TRUE(near_rel(betas(k), 2 * pi2 * ss * u(k), 1e-5, 1e-9));
      EXPECT_TRUE(near_rel(b_betas(k), 2 * pi2 * ss * u(k), 1e-5, 1e-9));
    }
    // Round trips.
    const vec6 u1 = convert_b_u(b), u2 = convert_betas_u(betas, c), b2 = convert_betas_b(b_betas, c);
    for (int k = 1; k <= 6; ++k) {
      SCOPED_TRACE(k);
      EXPECT_TRUE(near_rel(u1(k), u(k), 1e-6, 0.0));
      EXPECT_TRUE(near_rel(u2(k), u(k), 1e-6, 0.0));
      EXPECT_TRUE(near_rel(b2(k), b(k), 1e-6, 0.0));
    }
  }
}

TEST_F(CrystalMetrics, BetasFromAnIsotropicB) {
  // For edge 10 the diagonal is 4/4 * 1/100 = 0.01. The other three components are products of
  // perpendicular axes and vanish up to rounding.
  const vec6 cube = get_betas_from_biso(4.0f, make_cell(cubic10));
  for (int k = 1; k <= 3; ++k) EXPECT_TRUE(near_rel(cube(k), 0.01));
  for (int k = 4; k <= 6; ++k) EXPECT_NEAR(cube(k), 0.0, 1e-9);
  // (B/4) GR in general, against the double inverse metric.
  const dmat gr = inverse_d(metric_d(triclinic));
  const vec6 tri = get_betas_from_biso(1.7f, make_cell(triclinic));
  for (int k = 1; k <= 6; ++k)
    EXPECT_TRUE(near_rel(tri(k), 1.7 / 4 * gr[pair_i[k - 1]][pair_j[k - 1]], 1e-5, 1e-8)) << k;
}

TEST_F(CrystalMetrics, MetricsAndVolume) {
  EXPECT_TRUE(matrix_near(metrics(lengths_of(triclinic), angles_of(triclinic)), metric_d(triclinic), 1e-4));
  EXPECT_EQ(volume_from_cell(vec3{{1, 1, 1}}, vec3{{90, 90, 90}}), 1.0f);
  EXPECT_TRUE(near_rel(volume_from_cell(lengths_of(triclinic), angles_of(triclinic)), volume_d(triclinic)));
  EXPECT_FALSE(err_crys);
  // Angles that close no cell: 0 with the flag, never NaN.
  struct row {
    const char* name;
    vec3 ang;
  };
  // The first two rows make the term under the volume's square root negative, about -0.77 for
  // three angles of 130, and the flat one makes it zero. NaN needs its own row because ordered
  // comparisons with it are false, so a test for "not positive" written as x <= 0 would let it
  // through.
  const row none[] = {{"too wide", {{130, 130, 130}}}, {"one wider than the others together", {{60, 60, 150}}},
                      {"flat", {{90, 90, 180}}}, {"not a number", {{NAN, 90, 90}}}};
  for (const row& r : none) {
    SCOPED_TRACE(r.name);
    // Without this reset, the flag raised by one row would satisfy the check of the next.
    init_err_crys();
    EXPECT_EQ(volume_from_cell(vec3{{5, 6, 7}}, r.ang), 0.0f);
    EXPECT_TRUE(err_crys);
    EXPECT_FALSE(err_crys_mess.empty());
  }
}

TEST_F(CrystalMetrics, RotationMatrices) {
  struct row {
    const char* name;
    vec3 axis;
    float angle;
    vec3 x, expected;
  };
  // Angles are in degrees and a positive one turns x towards y about z. The turn of 120 about the
  // diagonal permutes the axes, x to y to z.
  const row table[] = {
      {"90 about z", {{0, 0, 1}}, 90, {{1, 0, 0}}, {{0, 1, 0}}},
      {"null axis turns about z", {{0, 0, 0}}, 90, {{1, 0, 0}}, {{0, 1, 0}}},
      {"axis length does not matter", {{0, 0, 7}}, -90, {{1, 0, 0}}, {{0, -1, 0}}},
      {"120 about the body diagonal", {{1, 1, 1}}, 120, {{1, 0, 0}}, {{0, 1, 0}}},
  };
  for (const row& r : table) {
    SCOPED_TRACE(r.name);
    const mat3 m = rot_matrix(r.axis, r.angle);
    // The matrix multiplies a column vector, so a transposed matrix, which turns the other way,
    // fails here.
    for (int i = 1; i <= 3; ++i)
      EXPECT_NEAR(m(i, 1) * r.x(1) + m(i, 2) * r.x(2) + m(i, 3) * r.x(3), r.expected(i), 1e-6) << i;
  }
  // Against Rodrigues' formula in double, with the axis in direct-lattice
  // components of a triclinic cell.
  const CELL_METRIC_TYPE c = make_cell(triclinic);
  const vec3 uvw{{1, 2, -1}};
  const dmat co = dmat_of(c.Cr_Orth_cel);
  dvec w{};
  // Takes the lattice components (1, 2, -1) to Cartesian ones. The axis must then have unit
  // length, as the formula below assumes.
  for (int i = 0; i < 3; ++i) w[i] = co[i][0] * 1 + co[i][1] * 2 - co[i][2];
  const double n = std::sqrt(w[0] * w[0] + w[1] * w[1] + w[2] * w[2]);
  for (double& x : w) x /= n;
  const double th = 37.0 * rad, cs = std::cos(th), sn = std::sin(th);
  // The cross-product matrix: k times x equals w cross x. Swapping its signs would reverse the
  // turn.
  const dmat k{{{0, -w[2], w[1]}, {w[2], 0, -w[0]}, {-w[1], w[0], 0}}};
  dmat want{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) want[i][j] = (i == j ? cs : 0.0) + sn * k[i][j] + (1 - cs) * w[i] * w[j];
  // Passing the cell makes the axis count as lattice components. The table above passes none and
  // gives Cartesian axes.
  EXPECT_TRUE(matrix_near(rot_matrix(uvw, 37.0f, &c), want, 2e-6));
}

TEST_F(CrystalMetrics, EquivalentIsotropicU) {
  EXPECT_TRUE(near_rel(u_equiv(make_cell(cubic10), vec6{{0.01f, 0.01f, 0.01f, 0, 0, 0}}), 0.01));
  // One third of the trace of the Cartesian U = A N U N A^T (A the
  // orthogonalisation matrix, N = diag(a*, b*, c*)), in double.
  const vec6 u{{0.012f, 0.018f, 0.025f, 0.0031f, -0.0024f, 0.0017f}};
  const CELL_METRIC_TYPE c = make_cell(triclinic);
  const dmat a = dmat_of(c.Cr_Orth_cel);
  const dvec rs = recip_lengths_d(triclinic);
  dmat un{};
  // Fills both triangles, since the matrix products below need the full symmetric tensor. k counts
  // from 0 here but u from 1.
  for (int k = 0; k < 6; ++k) un[pair_i[k]][pair_j[k]] = un[pair_j[k]][pair_i[k]] = u(k + 1);
  // Scaling element i, j by both reciprocal lengths is N U N without forming N.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) un[i][j] *= rs[i] * rs[j];
  const dmat cart = product_d(product_d(a, un), transpose_d(a));
  // The trace does not depend on how the Cartesian axes are oriented, so the result holds for
  // whichever setting Cr_Orth_cel uses.
  EXPECT_TRUE(near_rel(u_equiv(c, u), (cart[0][0] + cart[1][1] + cart[2][2]) / 3, 2e-5));
  EXPECT_FALSE(err_crys);
}
