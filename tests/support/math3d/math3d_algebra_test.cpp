// 3-D vector and matrix operations: the cases run for every element type a
// family serves, and identities on random inputs checked in double.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <random>

#include "float_compare.h"
#include "../math/math_state_fixture.h"

using kalvor7_test::near_rel;
using namespace pelk_math_3d;

namespace {

template <class T>
vector3<T> vec(T a, T b, T c) {
  // The element type is deduced from the arguments, so the three must agree: 1.f or 1. and not a
  // mixture with 1.
  return vector3<T>{{a, b, c}};
}

template <class T>
matrix3<T> rows(const vector3<T>& a, const vector3<T>& b, const vector3<T>& c) {
  matrix3<T> m;
  // Indices count from 1, and the commas make the three assignments one statement, all inside the
  // loop. The arguments become rows, not columns.
  for (int j = 1; j <= 3; ++j) m(1, j) = a(j), m(2, j) = b(j), m(3, j) = c(j);
  return m;
}

template <class T>
vector3<T> times(const matrix3<T>& m, const vector3<T>& x) {
  // The braces set y to zero, which the sums below rely on.
  vector3<T> y{};
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) y(i) += m(i, j) * x(j);
  return y;
}

template <class T>
using Families = ::testing::Test;

}  // namespace

using ElementTypes = ::testing::Types<int, float, double, std::complex<float>, std::complex<double>>;
// The cases below are compiled and run once for each of the five element types, so they may use
// only what int and the complex types share: no ordering, no fractions.
TYPED_TEST_SUITE(Families, ElementTypes);

// Small integers are exact in every element type, so the results are exact.
TYPED_TEST(Families, PartCases) {
  using T = TypeParam;
  const T o(0), l(1);
  const vector3<T> e1 = vec(l, o, o), e2 = vec(o, l, o), e3 = vec(o, o, l);
  EXPECT_EQ(cross_product(e1, e2), e3);
  EXPECT_EQ(cross_product(e2, e3), e1);
  // Swapping the factors flips the sign.
  EXPECT_EQ(cross_product(e2, e1), vec(o, o, -l));

  const vector3<T> u = vec(T(1), T(2), T(3)), v = vec(T(4), T(5), T(6));
  // By components: 2*6 - 3*5 = -3, 3*4 - 1*6 = 6, 1*5 - 2*4 = -3.
  const vector3<T> uxv = vec(T(-3), T(6), T(-3));
  EXPECT_EQ(cross_product(u, v), uxv);
  // The vector given to mat_cross is the right-hand factor. For v = (4, 5, 6) the first row is (0,
  // 6, -5), and times (1, 2, 3) that gives 12 - 15 = -3.
  EXPECT_EQ(times(mat_cross(v), u), uxv) << "M(v) x = x cross v";
  matrix3<T> mt;
  const matrix3<T> m = mat_cross(v);
  // The matrix is skew-symmetric, so transposing it negates the product. Code that mixes up the
  // two conventions gets the right length and the wrong sign.
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) mt(i, j) = m(j, i);
  EXPECT_EQ(times(mt, u), cross_product(v, u)) << "the transpose gives v cross x";

  EXPECT_EQ(determ_v(e1, e2, e3), l);
  EXPECT_EQ(determ_v(e2, e1, e3), -l);
  EXPECT_EQ(determ_a(rows(e1, e2, e3)), l);
  EXPECT_EQ(determ_a(rows(e1, e3, e2)), -l);
  // Expanded along the first row: 1*(50 - 48) - 2*(40 - 42) + 3*(32 - 35) = -3. With 9 in the last
  // place the rows would be dependent and the determinant 0.
  EXPECT_EQ(determ_a(rows(u, v, vec(T(7), T(8), T(10)))), T(-3));

  const matrix3<T> r = tensor_product(u, v);
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) EXPECT_EQ(r(i, j), u(i) * v(j));
  // u(2) * v(3) = 2 * 6, whereas a transposed result would have 15 here.
  EXPECT_EQ(r(2, 3), T(12));
}

TEST(Math3dAlgebra, NamedMembers) {
  // The suffixed names are each tied to one element type and are called directly here, with small
  // cases that can be worked out by hand.
  EXPECT_EQ(cross_product_in(vec(1, 0, 0), vec(0, 1, 0)), vec(0, 0, 1));
  EXPECT_EQ(cross_product_sp(vec(1.f, 2.f, 3.f), vec(4.f, 5.f, 6.f)), vec(-3.f, 6.f, -3.f));
  EXPECT_EQ(times(mat_cross_sp(vec(4.f, 5.f, 6.f)), vec(1.f, 2.f, 3.f)), vec(-3.f, 6.f, -3.f));
  EXPECT_EQ(determ_v_i(vec(1, 0, 0), vec(0, 1, 0), vec(0, 0, 1)), 1);
  EXPECT_EQ(determ_v_i(vec(0, 1, 0), vec(1, 0, 0), vec(0, 0, 1)), -1);
  EXPECT_EQ(determ_v_r(vec(2.f, 0.f, 0.f), vec(0.f, 3.f, 0.f), vec(0.f, 0.f, 4.f)), 24.f);
  // Exchanging the first and third rows of the identity gives -1.
  EXPECT_EQ(determ_a_i(rows(vec(0, 0, 1), vec(0, 1, 0), vec(1, 0, 0))), -1);
  // No conjugation: i times i.
  const std::complex<double> i(0, 1);
  // The type comes from i alone, since braced arguments take no part in deduction. A conjugating
  // product would give +1.
  const auto r = tensor_product_cmpl_dp(vec(i, {0, 0}, {0, 0}), vec(i, {0, 0}, {0, 0}));
  EXPECT_EQ(r(1, 1), std::complex<double>(-1, 0));
  // With braces only there is nothing to deduce from, so the type is written out.
  const auto c = cross_product_cmpl_sp(vec<std::complex<float>>({0, 1}, {0, 0}, {0, 0}),
                                       vec<std::complex<float>>({0, 0}, {0, 1}, {0, 0}));
  EXPECT_EQ(c(3), std::complex<float>(-1, 0));
  // Element (3, 2) is minus the first component and, in the next check, (1, 3) is minus the
  // second.
  EXPECT_EQ(mat_cross_in(vec(1, 2, 3))(3, 2), -1);
  EXPECT_EQ(mat_cross_cmpl_dp(vec(i, i, i))(1, 3), -i);
  EXPECT_EQ(tensor_product_in(vec(1, 2, 3), vec(1, 0, 2))(3, 3), 6);
}

TEST(Math3dAlgebra, InversionOfSingularMatricesGivesZeros) {
  // This test has no fixture, so the error state is reset by hand; otherwise the check that the
  // flag stays clear could fail because of an earlier test.
  kalvor7_test::reset_math_state();
  // Two equal rows; a zero matrix; a determinant below the smallest normal.
  const mat3 equal_rows = rows(vec(1.f, 2.f, 3.f), vec(1.f, 2.f, 3.f), vec(0.f, 1.f, 5.f));
  EXPECT_EQ(invert_sp(equal_rows), mat3{});
  EXPECT_EQ(invert_sp(mat3{}), mat3{});
  // Each element is an ordinary double, but their product, 1e-330, is below even the smallest
  // subnormal.
  EXPECT_EQ(invert_dp(rows(vec(1e-110, 0., 0.), vec(0., 1e-110, 0.), vec(0., 0., 1e-110))), matrix3<double>{});
  // A singular matrix is signalled by the zero result alone. Callers have to look for that,
  // because the flag is not raised.
  EXPECT_FALSE(err_math3d);
  // Just above the threshold the inverse is formed.
  const mat3 small = rows(vec(1e-13f, 0.f, 0.f), vec(0.f, 1e-13f, 0.f), vec(0.f, 0.f, 1e-11f));
  EXPECT_TRUE(near_rel(invert_sp(small)(3, 3), 1e11, 1e-5));
}

TEST(Math3dAlgebra, TransformedLength) {
  mat3 id{};
  for (int k = 1; k <= 3; ++k) id(k, k) = 1.0f;
  EXPECT_EQ(veclength(id, vec(3.f, 4.f, 0.f)), 5.0f);
  // The matrix is not symmetric on purpose: its transpose would give (2, 2, 8). The length is that
  // of the transformed vector and not the metric form, which would be sqrt(22).
  mat3 g = rows(vec(2.f, 0.f, 0.f), vec(0.f, 1.f, 1.f), vec(0.f, 0.f, 3.f));
  // g (1, 2, 2) = (2, 4, 6).
  EXPECT_TRUE(near_rel(veclength(g, vec(1.f, 2.f, 2.f)), std::sqrt(56.0)));
}

TEST(Math3dAlgebra, RandomIdentities) {
  std::mt19937 gen(31415);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  std::uniform_int_distribution<int> ui(-50, 50);
  // C++ leaves the order of the three draws open, so compilers may place the components
  // differently. The checks are identities and hold either way.
  auto rvec = [&] { return vec(u(gen), u(gen), u(gen)); };
  auto to_f = [](const vector3<double>& d) { return vec(float(d(1)), float(d(2)), float(d(3))); };
  auto to_d = [](const vector3<float>& f) { return vec(double(f(1)), double(f(2)), double(f(3))); };
  auto dot = [](const vector3<double>& a, const vector3<double>& b) { return a(1) * b(1) + a(2) * b(2) + a(3) * b(3); };
  for (int trial = 0; trial < 1000; ++trial) {
    SCOPED_TRACE(trial);
    const vector3<float> a = to_f(rvec()), b = to_f(rvec()), c = to_f(rvec());
    // Converted back from the rounded floats, so the double references see exactly the inputs the
    // float functions get.
    const vector3<double> ad = to_d(a), bd = to_d(b), cd = to_d(c);
    // Triple product against the determinant of rows a, b, c, both against a
    // double evaluation (Sarrus' rule).
    const double sarrus = ad(1) * bd(2) * cd(3) + ad(2) * bd(3) * cd(1) + ad(3) * bd(1) * cd(2) -
                          ad(3) * bd(2) * cd(1) - ad(1) * bd(3) * cd(2) - ad(2) * bd(1) * cd(3);
    // The terms can cancel to nearly zero, where only the absolute tolerance is of use.
    ASSERT_TRUE(near_rel(determ_v_r(a, b, c), sarrus, 1e-5, 1e-6));
    ASSERT_TRUE(near_rel(determ_a_r(rows(a, b, c)), sarrus, 1e-5, 1e-6));
    // Components up to 50 keep the determinant within 6 * 125000 = 750000, so int cannot overflow
    // and the two ways must agree exactly.
    const vector3<int> ia = vec(ui(gen), ui(gen), ui(gen)), ib = vec(ui(gen), ui(gen), ui(gen)),
                       ic = vec(ui(gen), ui(gen), ui(gen));
    ASSERT_EQ(determ_v_i(ia, ib, ic), determ_a_i(rows(ia, ib, ic)));

    // u x v is orthogonal to u and v.
    const vector3<double> w = to_d(cross_product_sp(a, b));
    // The rounding error of the dot product grows with the three lengths, so the bound is scaled
    // by their product.
    const double scale = std::sqrt(dot(ad, ad) * dot(bd, bd) * dot(w, w));
    ASSERT_LE(std::fabs(dot(w, ad)), 1e-6 * scale + 1e-12);
    ASSERT_LE(std::fabs(dot(w, bd)), 1e-6 * scale + 1e-12);
    const vector3<double> wd = cross_product_dp(ad, bd);
    ASSERT_LE(std::fabs(dot(wd, ad)) + std::fabs(dot(wd, bd)), 1e-14 * scale + 1e-300);

    // invert(A) A = I, for a matrix kept well away from singular.
    matrix3<double> md = rows(rvec(), rvec(), rvec());
    // Without this shift a random matrix could come close to singular, and its inverse would lose
    // more digits than the tolerances allow.
    for (int k = 1; k <= 3; ++k) md(k, k) += 2.5;
    mat3 mf;
    for (std::size_t k = 0; k < 9; ++k) mf.v[k] = static_cast<float>(md.v[k]);
    const mat3 inf = invert_sp(mf);
    const matrix3<double> ind = invert_dp(md);
    for (int i = 1; i <= 3; ++i)
      for (int j = 1; j <= 3; ++j) {
        double sf = 0, sd = 0;
        for (int k = 1; k <= 3; ++k) {
          // The float inverse is multiplied by mf, the matrix it was computed from, and not by the
          // unrounded md.
          sf += double(inf(i, k)) * double(mf(k, j));
          sd += ind(i, k) * md(k, j);
        }
        ASSERT_NEAR(sf, i == j ? 1.0 : 0.0, 1e-5);
        ASSERT_NEAR(sd, i == j ? 1.0 : 0.0, 1e-12);
      }
  }
}
