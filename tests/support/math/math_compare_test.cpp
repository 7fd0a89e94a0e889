// Tolerance tests of the general mathematics module: negligible and integral
// values, collinearity, equal vectors and matrices, null vectors, diagonal
// matrices and limits.
#include <gtest/gtest.h>

#include <complex>
#include <limits>
#include <vector>

#include "math_state_fixture.h"

using namespace pelk_math_general;
using cf = std::complex<float>;
using pelk::matrix1;

namespace {

using Tolerances = kalvor7_test::MathStateTest;

// Fills the matrix from a list written row by row, as it reads on the page, using the 1-based
// indices of matrix1: {1, 0, 7, 0, 5, 0} with nr = 2 and nc = 3 puts 7 at (1,3) and 5 at (2,2).
// The list must hold at least nr * nc values, because the iterator advances without a check
// against its end.
template <class T>
matrix1<T> rows_of(int nr, int nc, std::initializer_list<T> by_rows) {
  matrix1<T> m(nr, nc);
  auto it = by_rows.begin();
  for (int i = 1; i <= nr; ++i)
    for (int j = 1; j <= nc; ++j) m(i, j) = *it++;
  return m;
}

// Ordered comparisons with NaN are false, so a NaN can be neither negligible nor integral; both
// single-precision tables hold a row for it.
const float nan_f = std::numeric_limits<float>::quiet_NaN();

}  // namespace

TEST_F(Tolerances, NegligibleValues) {
  struct row {
    const char* name;
    float x;
    bool expect;
  };
  // The bound itself counts as negligible on both sides of zero, so a change from <= to < would
  // break the second and third rows.
  const row rows[] = {{"zero", 0.0f, true},          {"at epss", 1.0e-5f, true},
                      {"minus epss", -1.0e-5f, true}, {"just above", 1.1e-5f, false},
                      {"NaN", nan_f, false}};
  for (const auto& r : rows) {
    // Rows share one expectation line, so the trace is what tells which row failed.
    SCOPED_TRACE(r.name);
    EXPECT_EQ(negligibler(r.x), r.expect);
  }
  // The complex test takes the modulus: each part alone is negligible here.
  EXPECT_TRUE(negligiblec(cf(3.0e-6f, 4.0e-6f)));
  // The modulus is sqrt(36 + 81) * 1e-6, about 1.08e-5, just over the limit, although 6e-6 and
  // 9e-6 each pass alone on the next line.
  EXPECT_FALSE(negligiblec(cf(6.0e-6f, 9.0e-6f)));
  EXPECT_TRUE(negligibler(6.0e-6f) && negligibler(9.0e-6f));
}

TEST_F(Tolerances, IntegralValuesSingle) {
  struct row {
    const char* name;
    float x;
    bool expect;
  };
  // A value passes when it lies within epss of its nearest integer: 2.999995 is about 5e-6 from 3,
  // while 2.9 is 0.1 away. Floats just below 2^31 are 128 apart, so 2147483520 is the last one
  // that fits a 32-bit integer. 1e10 is a whole number too, but is expected to fail because of its
  // range.
  const row rows[] = {
      {"2.999995 is 3 within 1e-5", 2.999995f, true},
      {"2.9", 2.9f, false},
      {"2.5 rounds to 3, half away", 2.5f, false},
      {"-3.000004", -3.000004f, true},
      {"-2.5", -2.5f, false},
      {"zero", 0.0f, true},
      {"largest float below 2^31", 2147483520.0f, true},
      {"beyond the integer range", 1.0e10f, false},
      {"NaN", nan_f, false},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(zbelongn(r.x), r.expect);
  }
  // This has to follow the table, whose rows need the small tolerance. With 0.2 the distance of
  // 0.1 from 2.9 to 3 is accepted, though the same value was refused above.
  set_epsg_sp(0.2f);
  EXPECT_TRUE(zbelongn(2.9f)) << "the test follows epss";
}

TEST_F(Tolerances, IntegralValuesDouble) {
  struct row {
    const char* name;
    double x;
    bool expect;
  };
  // The second and third rows bracket the double tolerance between 1e-13 and 1e-11, far tighter
  // than the single one. For 16777217 the float step gives 16777216, a difference of 1, so a whole
  // number is refused.
  const row rows[] = {
      {"3", 3.0, true},
      {"3 + 1e-13", 3.0 + 1.0e-13, true},
      {"3 + 1e-11", 3.0 + 1.0e-11, false},
      {"2^24 exactly", 16777216.0, true},
      // The nearest integer goes through a 4-byte float: 2^24 + 1 becomes 2^24.
      {"2^24 + 1 fails through the float step", 16777217.0, false},
      {"-2.5", -2.5, false},
      {"beyond the integer range", 1.0e10, false},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(zbelongn_dp(r.x), r.expect);
  }
}

TEST_F(Tolerances, IntegralArrays) {
  // An empty array holds no element that could fail, so the answer is true; the empty matrix below
  // follows the same rule.
  EXPECT_TRUE(zbelongv(std::vector<float>{}));
  EXPECT_TRUE(zbelongv(std::vector<float>{1.0f, -2.0f, 3.000001f}));
  EXPECT_FALSE(zbelongv(std::vector<float>{1.0f, 2.5f, 3.0f}));
  EXPECT_TRUE(zbelongv_dp(std::vector<double>{4.0, -7.0}));
  // 7.000001 is off by 1e-6, which the single-precision tolerance would let through but the double
  // one does not.
  EXPECT_FALSE(zbelongv_dp(std::vector<double>{4.0, 7.000001}));

  pelk::fixed_matrix<float, 2, 2> m{};
  m(1, 1) = 1.0f, m(2, 1) = -1.0f, m(1, 2) = 2.0f, m(2, 2) = 0.0f;
  EXPECT_TRUE(zbelongm(m));
  // Only this element changes, so the refusal that follows can come from nothing else.
  m(2, 2) = 0.5f;
  EXPECT_FALSE(zbelongm(m));
  EXPECT_TRUE(zbelongm(matrix1<float>()));
  EXPECT_TRUE(zbelongm_dp(rows_of<double>(2, 1, {3.0, 5.0})));
  EXPECT_FALSE(zbelongm_dp(rows_of<double>(2, 1, {3.0, 5.1})));
}

TEST_F(Tolerances, CollinearSingle) {
  struct row {
    const char* name;
    std::vector<float> a, b;
    int n;
    bool expect;
  };
  // Collinear means one common ratio over the first n components, of either sign. In (2,4,6) and
  // (1,2,3.1) the ratio 2 from the first pair would need 6.2 in the last place. The 1e-6 component
  // has to count as zero, or the first significant places would be 1 and 2 and the pair would
  // fail. Two null vectors are collinear, but a null and a non-null one are not, and an n past the
  // arrays gives false even for equal contents.
  const row rows[] = {
      {"(0,2,4) and (0,1,2)", {0, 2, 4}, {0, 1, 2}, 3, true},
      {"first significant at different places", {1, 2}, {0, 1}, 2, false},
      {"opposite directions", {-1, -2, -3}, {1, 2, 3}, 3, true},
      {"ratio broken in the last component", {2, 4, 6}, {1, 2, 3.1f}, 3, false},
      {"only the first n count", {1, 2, 5}, {1, 2, 3}, 2, true},
      {"a component below epss is not significant", {1.0e-6f, 2, 4}, {0, 1, 2}, 3, true},
      {"both null", {0, 0, 0}, {0, 0, 0}, 3, true},
      {"a null", {0, 0, 0}, {1, 2, 3}, 3, false},
      {"b null", {1, 2, 3}, {0, 0, 0}, 3, false},
      {"n beyond the arrays", {1, 2}, {1, 2}, 3, false},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(co_linear_r(r.a, r.b, r.n), r.expect);
  }
}

TEST_F(Tolerances, CollinearIntegerAndComplex) {
  struct irow {
    const char* name;
    std::vector<int> a, b;
    bool expect;
  };
  // For (1,3,0) and (2,6,0) the ratio is 0.5; integer division would make it 0 and lose the match.
  // For (1,2,3) and (3,6,10) a ratio of 1/3 fits the first two components but gives 3.33 instead
  // of 3 in the last.
  const irow irows[] = {
      {"(2,4,6) and (1,2,3)", {2, 4, 6}, {1, 2, 3}, true},
      {"a fractional ratio, formed in float", {1, 3, 0}, {2, 6, 0}, true},
      {"(1,2,3) and (3,6,10)", {1, 2, 3}, {3, 6, 10}, false},
      {"(1,1,0) and (1,0,0)", {1, 1, 0}, {1, 0, 0}, false},
      {"(0,1,0) and (1,0,0)", {0, 1, 0}, {1, 0, 0}, false},
      {"both null", {0, 0, 0}, {0, 0, 0}, true},
      {"b null", {3, 0, 0}, {0, 0, 0}, false},
  };
  for (const auto& r : irows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(co_linear_i(r.a, r.b, 3), r.expect);
  }

  const cf i(0.0f, 1.0f);
  struct crow {
    const char* name;
    std::vector<cf> a, b;
    bool expect;
  };
  // In the second row the factor is 1+i: (1+i)(1+i) = 2i and (1+i)3 = 3+3i. In the third the
  // component ratios are 1 and i, equal in modulus but not in phase, so comparing moduli alone
  // would wrongly accept it.
  const crow crows[] = {
      {"a = i b", {i, 2.0f * i, cf(0, 0)}, {cf(1, 0), cf(2, 0), cf(0, 0)}, true},
      {"a complex ratio (1+i)", {cf(1, 1), cf(0, 2), cf(3, 3)}, {cf(1, 0), cf(1, 1), cf(3, 0)}, true},
      {"not a multiple", {cf(1, 0), i, cf(0, 0)}, {cf(1, 0), cf(1, 0), cf(0, 0)}, false},
      {"both null", {cf(0, 0), cf(0, 0), cf(0, 0)}, {cf(0, 0), cf(0, 0), cf(0, 0)}, true},
      {"a null", {cf(0, 0), cf(0, 0), cf(0, 0)}, {i, cf(0, 0), cf(0, 0)}, false},
  };
  for (const auto& r : crows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(co_linear_c(r.a, r.b, 3), r.expect);
  }
}

TEST_F(Tolerances, EqualVectors) {
  const std::vector<int> i123{1, 2, 3}, i124{1, 2, 4}, i12{1, 2};
  EXPECT_TRUE(equal_vector_i(i123, i124, 2));
  EXPECT_FALSE(equal_vector_i(i123, i124, 3));
  // With n zero or negative nothing is compared, and the result is true.
  EXPECT_TRUE(equal_vector_i(i123, i124, 0));
  EXPECT_TRUE(equal_vector_i(i123, i124, -1));
  EXPECT_FALSE(equal_vector_i(i123, i12, 3)) << "n beyond b";
  EXPECT_TRUE(equal_vector_ind(i123, i123));
  EXPECT_FALSE(equal_vector_ind(i123, i124));
  // The forms without n also compare lengths, so a matching prefix is not enough here.
  EXPECT_FALSE(equal_vector_ind(i12, i123));

  // The first components differ from 1 by about 5e-6 and 1e-4, one on each side of the 1e-5
  // tolerance.
  const std::vector<float> a{1.0f, 2.0f}, near{1.000005f, 2.0f}, far{1.0001f, 2.0f}, longer{1.0f, 2.0f, 3.0f};
  EXPECT_TRUE(equal_vector_r(a, near, 2));
  EXPECT_FALSE(equal_vector_r(a, far, 2));
  EXPECT_TRUE(equal_vector_rnd(a, near));
  EXPECT_FALSE(equal_vector_rnd(a, longer)) << "lengths 2 and 3";
  EXPECT_TRUE(equal_vector_r(a, longer, 2));
}

TEST_F(Tolerances, EqualMatrices) {
  const auto a2 = rows_of<float>(2, 2, {1, 2, 3, 4});
  // Only the leading 2 x 2 block of b is compared with a.
  const auto b3 = rows_of<float>(3, 3, {1, 2, 9, 3, 4.000004f, 9, 9, 9, 9});
  EXPECT_TRUE(equal_matrix_rnd(a2, b3));
  // The arguments are not interchangeable: the first sets the size of the block, and the second
  // must be at least that large.
  EXPECT_FALSE(equal_matrix_rnd(b3, a2)) << "b smaller than a";
  EXPECT_TRUE(equal_matrix_r(a2, b3, 2));
  EXPECT_FALSE(equal_matrix_r(a2, b3, 3));
  EXPECT_TRUE(equal_matrix_r(a2, b3, 0));
  const auto c2 = rows_of<float>(2, 2, {1, 2, 3, 4.1f});
  EXPECT_FALSE(equal_matrix_rnd(a2, c2));

  pelk::fixed_matrix<int, 3, 3> ia{}, ib{};
  for (int k = 1; k <= 3; ++k) ia(k, k) = ib(k, k) = k;
  EXPECT_TRUE(equal_matrix_ind(ia, ib));
  // The changed element lies in row 3, outside the leading 2 x 2 block, so the matrices still
  // agree for n = 2 and differ for n = 3.
  ib(3, 1) = 1;
  EXPECT_FALSE(equal_matrix_ind(ia, ib));
  EXPECT_TRUE(equal_matrix_i(ia, ib, 2));
  EXPECT_FALSE(equal_matrix_i(ia, ib, 3));
}

TEST_F(Tolerances, NullVectorsAndDiagonalMatrices) {
  EXPECT_TRUE(is_null_vector_r(std::vector<float>{1.0e-6f, -1.0e-6f}));
  EXPECT_FALSE(is_null_vector_r(std::vector<float>{0.0f, 2.0e-5f}));
  // 1e-6 is null in single precision but not in double, where the next line still accepts 1e-8.
  EXPECT_FALSE(is_null_vector_dp(std::vector<double>{1.0e-6}));
  EXPECT_TRUE(is_null_vector_dp(std::vector<double>{1.0e-9, -1.0e-8}));
  EXPECT_TRUE(is_null_vector_i(std::vector<int>{0, 0}));
  EXPECT_FALSE(is_null_vector_i(std::vector<int>{0, 1}));
  EXPECT_TRUE(is_null_vector_i(std::vector<int>{}));
  // The fixed thresholds do not follow epss.
  set_epsg_sp(1.0f);
  // If the threshold followed epss, now 1, the value 0.5 would count as null.
  EXPECT_FALSE(is_null_vector_r(std::vector<float>{0.5f}));

  EXPECT_TRUE(is_diagonal_matrix_i(rows_of<int>(2, 3, {1, 0, 0, 0, 5, 0})));
  EXPECT_FALSE(is_diagonal_matrix_i(rows_of<int>(2, 3, {1, 0, 7, 0, 5, 0}))) << "non-square, element (1,3)";
  EXPECT_TRUE(is_diagonal_matrix_i(matrix1<int>(3, 0)));
  EXPECT_TRUE(is_diagonal_matrix_r(rows_of<float>(2, 2, {1, 1.0e-6f, -1.0e-6f, 2})));
  // epss is still 1 here, so refusing 2e-5 off the diagonal shows that this threshold is fixed as
  // well.
  EXPECT_FALSE(is_diagonal_matrix_r(rows_of<float>(2, 2, {1, 2.0e-5f, 0, 2})));
  EXPECT_FALSE(is_diagonal_matrix_dp(rows_of<double>(2, 2, {1, 1.0e-6, 0, 2})));
  EXPECT_TRUE(is_diagonal_matrix_dp(rows_of<double>(2, 2, {1, 1.0e-9, 0, 2})));
}

TEST_F(Tolerances, Limits) {
  // limits(1, i) is the lower bound of value i, limits(2, i) the upper.
  const auto lim = rows_of<float>(2, 2, {0, -1, 1, 1});
  struct row {
    const char* name;
    std::vector<float> v;
    int n;
    bool expect;
  };
  // The bounds are 0 to 1 for the first value and -1 to 1 for the second. They are inclusive but
  // carry no tolerance: 1.0000001f is the next float above 1 and already fails. In the last row
  // the vector has three values but the limits only two columns, so n = 3 is refused.
  const row rows[] = {
      {"upper bound included", {1.0f, 0.0f}, 2, true},
      {"lower bound included", {0.0f, -1.0f}, 2, true},
      {"just above 1", {1.0000001f, 0.0f}, 2, false},
      {"second value low", {0.5f, -1.5f}, 2, false},
      {"only the first n count", {0.5f, -1.5f}, 1, true},
      {"n <= 0", {5.0f, 5.0f}, 0, true},
      {"n beyond the limits", {0.5f, 0.5f, 0.5f}, 3, false},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(in_limits_sp(r.n, lim, r.v), r.expect);
  }
  const auto ilim = rows_of<int>(2, 1, {-2, 3});
  EXPECT_TRUE(in_limits_int(1, ilim, std::vector<int>{3}));
  EXPECT_FALSE(in_limits_int(1, ilim, std::vector<int>{4}));
  const auto dlim = rows_of<double>(2, 1, {0.0, 1.0});
  EXPECT_TRUE(in_limits_dp(1, dlim, std::vector<double>{1.0}));
  // 1 + 1e-15 is a few double spacings above 1, so it stays distinct from the bound and must be
  // refused.
  EXPECT_FALSE(in_limits_dp(1, dlim, std::vector<double>{1.0 + 1.0e-15}));
}
