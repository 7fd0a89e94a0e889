// Jacobi diagonalisation of symmetric 3x3 matrices: the stated cases, the
// zero matrix, the failure text, and random matrices checked by A v = lambda v,
// orthonormal columns and the roots of the characteristic cubic in double.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>

#include "../math/math_state_fixture.h"

using namespace pelk_math_3d;

namespace {

class Jacobi : public kalvor7_test::MathStateTest {};

// Each off-diagonal value is written to both places after one rounding to float, so the matrix is
// exactly symmetric.
mat3 symmetric(std::array<double, 6> upper) {  // a11 a12 a13 a22 a23 a33
  mat3 a{};
  a(1, 1) = float(upper[0]);
  a(1, 2) = a(2, 1) = float(upper[1]);
  a(1, 3) = a(3, 1) = float(upper[2]);
  a(2, 2) = float(upper[3]);
  a(2, 3) = a(3, 2) = float(upper[4]);
  a(3, 3) = float(upper[5]);
  return a;
}

// Eigenvalues of a symmetric 3x3 matrix in double, descending, by the
// trigonometric solution of its characteristic cubic.
std::array<double, 3> cubic_roots(const mat3& f) {
  double a[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) a[i][j] = f(i + 1, j + 1);
  // q is the mean of the eigenvalues. Subtracting it from the diagonal and dividing by p leaves a
  // matrix whose eigenvalues are 2 cos of three angles a third of a turn apart.
  const double q = (a[0][0] + a[1][1] + a[2][2]) / 3.0;
  double p2 = 0.0;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) p2 += (a[i][j] - (i == j ? q : 0.0)) * (a[i][j] - (i == j ? q : 0.0));
  const double p = std::sqrt(p2 / 6.0);
  // p is 0 only for a multiple of the identity, where the division below would fail and the three
  // roots coincide.
  if (p == 0.0) return {q, q, q};
  double b[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) b[i][j] = (a[i][j] - (i == j ? q : 0.0)) / p;
  const double det = b[0][0] * (b[1][1] * b[2][2] - b[1][2] * b[2][1]) -
                     b[0][1] * (b[1][0] * b[2][2] - b[1][2] * b[2][0]) +
                     b[0][2] * (b[1][0] * b[2][1] - b[1][1] * b[2][0]);
  // Rounding can push det / 2 slightly past 1 in magnitude, for which acos would return NaN.
  const double phi = std::acos(std::clamp(det / 2.0, -1.0, 1.0)) / 3.0;
  const double pi = 3.14159265358979323846;
  // phi lies in 0..pi/3, which makes this order descending without a sort. At phi = 0 the roots
  // are q + 2p, q - p and q - p.
  return {q + 2 * p * std::cos(phi), q + 2 * p * std::cos(phi + 4 * pi / 3), q + 2 * p * std::cos(phi + 2 * pi / 3)};
}

}  // namespace

TEST_F(Jacobi, DiagonalMatrixInOneSweep) {
  const mat3 a = symmetric({3, 0, 0, -1, 0, 2});
  vector3<float> val{{9, 9, 9}};
  mat3 vec{};
  // Set beforehand, so the call has to clear the flag when it succeeds.
  err_math3d = true;
  matrix_diageigen(a, val, vec);
  EXPECT_FALSE(err_math3d);
  EXPECT_EQ(val, (vector3<float>{{3, -1, 2}}));  // position order, not sorted
  mat3 id{};
  for (int i = 1; i <= 3; ++i) id(i, i) = 1.0f;
  EXPECT_EQ(vec, id);
}

TEST_F(Jacobi, EqualDiagonalEntriesAreMixed) {
  // diag(2, 2, 5): the pair (1,2) is turned by 45 degrees all the same.
  vector3<float> val{};
  mat3 vec{};
  matrix_diageigen(symmetric({2, 0, 0, 2, 0, 5}), val, vec);
  EXPECT_FALSE(err_math3d);
  // The turn mixes two equal values and leaves them at 2 up to rounding, hence the comparison
  // within a few units in the last place. The third entry takes no part and is compared exactly.
  EXPECT_FLOAT_EQ(val(1), 2.0f);
  EXPECT_FLOAT_EQ(val(2), 2.0f);
  EXPECT_EQ(val(3), 5.0f);
  const float c = 0.70710677f;
  EXPECT_FLOAT_EQ(vec(1, 1), c);
  EXPECT_FLOAT_EQ(vec(2, 1), c);
  EXPECT_FLOAT_EQ(vec(1, 2), c);
  // The opposite sign would be an equally valid eigenvector; this pins the sign the routine
  // produces.
  EXPECT_FLOAT_EQ(vec(2, 2), -c);
  EXPECT_EQ(vec(3, 3), 1.0f);

  // Equal entries coupled: (2 1; 1 2) has 3 and 1 on (1, 1)/sqrt2, (1, -1)/sqrt2.
  matrix_diageigen(symmetric({2, 1, 0, 2, 0, 7}), val, vec);
  // 3 comes first because of the position it ends in, not because it is larger.
  EXPECT_FLOAT_EQ(val(1), 3.0f);
  EXPECT_FLOAT_EQ(val(2), 1.0f);
  EXPECT_FLOAT_EQ(val(3), 7.0f);
  EXPECT_FLOAT_EQ(vec(1, 1), c);
  EXPECT_FLOAT_EQ(vec(2, 1), c);
  EXPECT_FLOAT_EQ(vec(1, 2), c);
  EXPECT_FLOAT_EQ(vec(2, 2), -c);
}

TEST_F(Jacobi, ZeroMatrixHasConverged) {
  vector3<float> val{{9, 9, 9}};
  mat3 vec{};
  // Stale values show that the eigenvector matrix is overwritten in full, even when there is
  // nothing to rotate.
  vec.fill(4.0f);
  err_math3d = true;
  matrix_diageigen(mat3{}, val, vec);
  EXPECT_FALSE(err_math3d);
  EXPECT_TRUE(err_math3d_mess.empty());
  EXPECT_EQ(val, (vector3<float>{{0, 0, 0}}));
  for (int j = 1; j <= 3; ++j)
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(vec(i, j), i == j ? 1.0f : 0.0f);
}

TEST_F(Jacobi, OnlyTheUpperTriangleIsRead) {
  mat3 a = symmetric({1, 2, 3, 4, 5, 6});
  mat3 b = a;
  // Only elements below the diagonal change. If they are ignored, both calls do the same
  // arithmetic, so the results are compared for exact equality.
  b(2, 1) = b(3, 1) = b(3, 2) = -100.0f;
  vector3<float> va{}, vb{};
  mat3 ea{}, eb{};
  matrix_diageigen(a, va, ea);
  matrix_diageigen(b, vb, eb);
  EXPECT_EQ(va, vb);
  EXPECT_EQ(ea, eb);
}

TEST_F(Jacobi, NoConvergenceIsReported) {
  // A NaN never settles: 50 sweeps, the text, and what was reached.
  mat3 a = symmetric({1, 0.5, 0, 2, 0, 3});
  a(1, 1) = std::nanf("");
  vector3<float> val{};
  mat3 vec{};
  matrix_diageigen(a, val, vec);
  EXPECT_TRUE(err_math3d);
  // The text is compared whole, with its leading and trailing blank.
  EXPECT_EQ(err_math3d_mess, " Convergence not reached in diagonalization ");
  // The output is written on failure too, so callers must test the flag before using it.
  EXPECT_TRUE(std::isnan(val(1)));
}

TEST_F(Jacobi, RandomSymmetricMatrices) {
  std::mt19937 gen(777);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  for (int trial = 0; trial < 500; ++trial) {
    SCOPED_TRACE(trial);
    // Trials 0 to 4 give 0.01, 0.1, 1, 10 and 100, then the cycle repeats.
    const double scale = std::pow(10.0, trial % 5 - 2);  // 0.01 .. 100
    mat3 a = symmetric({scale * u(gen), scale * u(gen), scale * u(gen), scale * u(gen), scale * u(gen), scale * u(gen)});
    vector3<float> val{};
    mat3 vec{};
    matrix_diageigen(a, val, vec);
    ASSERT_FALSE(err_math3d);
    double norm = 0.0;
    for (float x : a.v) norm += double(x) * x;
    // The root of the sum of squares over all nine elements. The error bounds are multiples of it,
    // so one set of tolerances serves every scale.
    norm = std::sqrt(norm);
    for (int j = 1; j <= 3; ++j) {
      // The squared length of A v - lambda v for column j, which must belong to val(j); a pair out
      // of step would fail here.
      double r2 = 0.0;
      for (int i = 1; i <= 3; ++i) {
        double av = 0.0;
        for (int k = 1; k <= 3; ++k) av += double(a(i, k)) * vec(k, j);
        r2 += (av - double(val(j)) * vec(i, j)) * (av - double(val(j)) * vec(i, j));
      }
      EXPECT_LE(std::sqrt(r2), 1e-5 * norm) << "column " << j;
      // k = j checks unit length, the other values that the columns are orthogonal.
      for (int k = 1; k <= 3; ++k) {
        double dot = 0.0;
        for (int i = 1; i <= 3; ++i) dot += double(vec(i, j)) * vec(i, k);
        EXPECT_NEAR(dot, j == k ? 1.0 : 0.0, 1e-6);
      }
    }
    std::array<double, 3> sorted{val(1), val(2), val(3)};
    // The eigenvalues come in position order. Sorting through reverse iterators makes them
    // descending, to match cubic_roots.
    std::sort(sorted.rbegin(), sorted.rend());
    const auto roots = cubic_roots(a);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(sorted[k], roots[k], 2e-6 * norm);
  }
}
