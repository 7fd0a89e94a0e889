// Integer row-echelon and Smith forms: the worked examples, identities on
// random matrices checked with exact integer products and determinants, and
// the 32-bit range.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <random>
#include <vector>

#include "math_state_fixture.h"
#include "matrix_cases.h"
#include "pelk_math_general.h"

using pelk::matrix1;
using namespace pelk_math_general;
using kalvor7_test::rows_of;

namespace {

class IntegerFormsTest : public kalvor7_test::MathStateTest {};

using big = std::int64_t;

// Each product is widened to 64 bits before it is multiplied, so int entries cannot overflow in a
// single term. With an identity as b it just widens a, which is how the tests below bring an int
// result to the type of a product.
matrix1<big> mul(const matrix1<int>& a, const matrix1<int>& b) {
  matrix1<big> c(a.rows(), b.cols(), 0);
  for (int i = 1; i <= a.rows(); ++i)
    for (int j = 1; j <= b.cols(); ++j)
      for (int k = 1; k <= a.cols(); ++k) c(i, j) += big{a(i, k)} * b(k, j);
  return c;
}

// Lets a product be fed to mul again as its left factor. The cast does not check the range, so the
// entries must already fit an int.
matrix1<int> narrow(const matrix1<big>& a) {
  matrix1<int> c(a.rows(), a.cols());
  for (std::size_t k = 0; k < a.v.size(); ++k) c.v[k] = static_cast<int>(a.v[k]);
  return c;
}

// Exact determinant by cofactor expansion along the first row.
big det(const matrix1<int>& a) {
  const int n = a.rows();
  // The empty matrix has determinant 1, which ends the recursion: a 1 x 1 matrix gives a(1,1) * 1.
  if (n == 0) return 1;
  big s = 0;
  for (int c = 1; c <= n; ++c) {
    matrix1<int> minor(n - 1, n - 1);
    // jj advances only when a column is kept, so the columns after c close up by one place.
    for (int i = 2; i <= n; ++i)
      for (int j = 1, jj = 1; j <= n; ++j)
        if (j != c) minor(i - 1, jj++) = a(i, j);
    // For (2,4;6,8) the terms are +2 * 8 and -4 * 6, giving -8.
    s += (c % 2 ? 1 : -1) * big{a(1, c)} * det(minor);
  }
  return s;
}

matrix1<int> eye(int n) {
  matrix1<int> m(n, n, 0);
  for (int i = 1; i <= n; ++i) m(i, i) = 1;
  return m;
}

// Positive leading entries, zeros below and left of them, zero rows last.
void expect_echelon(const matrix1<int>& m) {
  // Column of the previous row's leading entry. Starting at 0 lets the first row lead in column 1.
  int last = 0;
  bool zero_rows = false;
  for (int i = 1; i <= m.rows(); ++i) {
    int lead = 0;
    for (int j = 1; j <= m.cols() && lead == 0; ++j)
      if (m(i, j) != 0) lead = j;
    if (lead == 0) {
      zero_rows = true;
      continue;
    }
    EXPECT_FALSE(zero_rows) << "non-zero row " << i << " below a zero row";
    EXPECT_GT(lead, last) << "row " << i;
    EXPECT_GT(m(i, lead), 0) << "row " << i;
    last = lead;
  }
}

}  // namespace

TEST_F(IntegerFormsTest, EchelonExamples) {
  matrix1<int> m = rows_of<int>(2, 2, {0, 3, 0, 2});
  rowechelonformm(m);
  EXPECT_EQ(m, rows_of<int>(2, 2, {0, 1, 0, 0}));
  m = rows_of<int>(2, 2, {2, 4, 6, 8});
  rowechelonformm(m);
  // Row 2 minus 3 x row 1 is (0,-4), and its sign is then turned. The 4 above that pivot stays, so
  // entries above a pivot are not reduced.
  EXPECT_EQ(m, rows_of<int>(2, 2, {2, 4, 0, 4}));

  m = rows_of<int>(3, 2, {4, 6, 6, 9, 2, 3});
  matrix1<int> t = eye(3);
  rowechelonformt(m, t);
  EXPECT_EQ(m, rows_of<int>(3, 2, {2, 3, 0, 0, 0, 0}));
  // T applied to the original rows gives the echelon form: row 1 picks (2,3), row 2 is (6,9) - 3
  // (2,3) = 0, row 3 is (4,6) - 2 (2,3) = 0.
  EXPECT_EQ(t, rows_of<int>(3, 3, {0, 0, 1, 0, 1, -3, 1, 0, -2}));

  for (const matrix1<int>& empty : {matrix1<int>(0, 3), matrix1<int>(2, 0)}) {
    matrix1<int> e = empty, te = eye(empty.rows());
    rowechelonformt(e, te);
    EXPECT_EQ(e, empty);
    EXPECT_EQ(te, eye(empty.rows()));
  }
  EXPECT_FALSE(err_mathgen);
}

TEST_F(IntegerFormsTest, SmithExamples) {
  struct row {
    const char* name;
    matrix1<int> m, d, p, q;
  };
  // The expected factors satisfy P M Q = D. In the first case P M = (2,4;0,4), and Q takes twice
  // column 1 from column 2, leaving diag(2,4). The diag(2,3) case shows that a diagonal entry need
  // not divide the next one.
  const row rows[] = {
      {"(2,4;6,8)", rows_of<int>(2, 2, {2, 4, 6, 8}), rows_of<int>(2, 2, {2, 0, 0, 4}), rows_of<int>(2, 2, {1, 0, 3, -1}),
       rows_of<int>(2, 2, {1, -2, 0, 1})},
      {"(-2,0;0,3)", rows_of<int>(2, 2, {-2, 0, 0, 3}), rows_of<int>(2, 2, {2, 0, 0, 3}),
       rows_of<int>(2, 2, {-1, 0, 0, 1}), eye(2)},
      {"diag(2,3) unchanged", rows_of<int>(2, 2, {2, 0, 0, 3}), rows_of<int>(2, 2, {2, 0, 0, 3}), eye(2), eye(2)},
      {"2x3", rows_of<int>(2, 3, {1, 2, 3, 4, 5, 6}), rows_of<int>(2, 3, {1, 0, 0, 0, 3, 0}),
       rows_of<int>(2, 2, {1, 0, 4, -1}), rows_of<int>(3, 3, {1, -2, 1, 0, 1, -2, 0, 0, 1})},
      {"zero", matrix1<int>(2, 3, 0), matrix1<int>(2, 3, 0), eye(2), eye(3)},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    matrix1<int> d, p, q;
    smithnormalform(r.m, d, p, q);
    EXPECT_EQ(d, r.d);
    EXPECT_EQ(p, r.p);
    EXPECT_EQ(q, r.q);
  }
  EXPECT_FALSE(err_mathgen);
}

TEST_F(IntegerFormsTest, RandomMatricesKeepTheIdentities) {
  std::mt19937 gen(23);
  std::uniform_int_distribution<int> rows(1, 4), cols(1, 5), entry(-9, 9);
  for (int trial = 0; trial < 500; ++trial) {
    const int n = rows(gen), m = cols(gen);
    matrix1<int> a(n, m);
    for (int& x : a.v) x = entry(gen);
    SCOPED_TRACE(testing::Message() << trial << ": " << n << " x " << m);

    matrix1<int> d, p, q;
    smithnormalform(a, d, p, q);
    ASSERT_FALSE(err_mathgen) << err_mathgen_mess;
    // P A is narrowed to go through mul a second time; the identity on the right only widens D for
    // the comparison.
    EXPECT_EQ(mul(narrow(mul(p, a)), q), mul(d, eye(m)));
    for (int i = 1; i <= n; ++i)
      for (int j = 1; j <= m; ++j) {
        if (i != j) EXPECT_EQ(d(i, j), 0);
        else EXPECT_GE(d(i, j), 0);
      }
    // Determinant 1 or -1 means that P and Q have integer inverses, so the transformation loses
    // nothing.
    EXPECT_EQ(std::abs(det(p)), 1);
    EXPECT_EQ(std::abs(det(q)), 1);
    if (n == m) {
      // With both factors of determinant 1 or -1, a square A and D share the same absolute
      // determinant.
      big prod = 1;
      for (int i = 1; i <= n; ++i) prod *= d(i, i);
      EXPECT_EQ(std::abs(prod), std::abs(det(a)));
    }

    matrix1<int> e = a, t = eye(n);
    rowechelonformt(e, t);
    EXPECT_EQ(mul(t, a), mul(e, eye(m)));
    EXPECT_EQ(std::abs(det(t)), 1);
    expect_echelon(e);
    matrix1<int> e2 = a;
    rowechelonformm(e2);
    EXPECT_EQ(e2, e);
  }
}

TEST_F(IntegerFormsTest, ValuesBeyondThirtyTwoBits) {
  // Subtracting 1 x row 1 from row 2 would leave the range: the reduction
  // stops, flags it, and keeps every element a valid int.
  const matrix1<int> m0 = rows_of<int>(2, 2, {1, INT_MAX, 1, INT_MIN});
  // INT_MIN - INT_MAX is -4294967295, although the first column alone would reduce to 0. Comparing
  // with m0 shows that row 2 is not left half updated.
  matrix1<int> m = m0;
  rowechelonformm(m);
  EXPECT_TRUE(err_mathgen);
  EXPECT_EQ(err_mathgen_mess, " RowEchelonFormM: value beyond the 32-bit integer range");
  EXPECT_EQ(m, m0);

  // A pivot of INT_MIN cannot change its sign.
  init_err_mathgen();
  matrix1<int> d, p, q;
  // Its negative, 2147483648, is one more than INT_MAX.
  smithnormalform(rows_of<int>(1, 1, {INT_MIN}), d, p, q);
  EXPECT_TRUE(err_mathgen);
  EXPECT_EQ(err_mathgen_mess, " SmithNormalForm: value beyond the 32-bit integer range");

  // A T without the rows of M is refused.
  init_err_mathgen();
  // T has three rows against two in M; both must come back unchanged.
  matrix1<int> a = rows_of<int>(2, 1, {2, 4}), t = eye(3);
  rowechelonformt(a, t);
  EXPECT_TRUE(err_mathgen);
  EXPECT_EQ(a, rows_of<int>(2, 1, {2, 4}));
  EXPECT_EQ(t, eye(3));
}
