// Swaps, masked swaps and traces of every element type, and the module state
// they leave alone.
#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cmath>
#include <complex>
#include <cstdint>
#include <limits>
#include <vector>

#include "math_state_fixture.h"
#include "matrix_cases.h"
#include "pelk_math_general.h"

using pelk::array1;
using pelk::matrix1;
using namespace pelk_math_general;
using cf = std::complex<float>;
using kalvor7_test::rows_of;

namespace {

// Passes known values through the typed swap and trace routines and compares both operands
// afterwards, since a swap can go wrong on one side only. Matrix originals are kept as constants
// because the operands are changed in place. Equal shapes come first, then operands or masks of
// different size, where only positions present in all of them may change. The last test sets the
// module's error pair and tolerances by hand to see which calls alter them.
class SwapTest : public kalvor7_test::MathStateTest {};

}  // namespace

TEST_F(SwapTest, ScalarsExchangeBitForBit) {
  int i1 = 7, i2 = -3;
  swap_i(i1, i2);
  EXPECT_EQ(i1, -3);
  EXPECT_EQ(i2, 7);

  // A negative zero, a NaN with a payload and a denormal keep every bit.
  float f1 = -0.0f, f2 = std::bit_cast<float>(0x7fc12345u);
  swap_sp(f1, f2);
  // Bits are compared because == cannot decide here: a NaN is unequal to itself, and -0.0 equals
  // 0.0.
  EXPECT_EQ(std::bit_cast<std::uint32_t>(f1), 0x7fc12345u);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(f2), 0x80000000u);

  double d1 = std::bit_cast<double>(0x0000000000000001ull), d2 = -1.5;
  swap_dp(d1, d2);
  EXPECT_EQ(d1, -1.5);
  EXPECT_EQ(std::bit_cast<std::uint64_t>(d2), 1ull);

  cf c1{1, -0.0f}, c2{3, 4};
  swap_c(c1, c2);
  EXPECT_EQ(c1, cf(3, 4));
  EXPECT_EQ(c2, cf(1, 0));
  // The comparison above accepts either sign of zero, so the sign of the imaginary part is tested
  // separately.
  EXPECT_TRUE(std::signbit(c2.imag()));

  float m1 = 1, m2 = 2;
  // The false mask comes first, while the values are still in their starting order. The true mask
  // then has to exchange the same pair.
  masked_swap_r(m1, m2, false);
  EXPECT_EQ(m1, 1.0f);
  EXPECT_EQ(m2, 2.0f);
  masked_swap_r(m1, m2, true);
  EXPECT_EQ(m1, 2.0f);
  EXPECT_EQ(m2, 1.0f);
}

TEST_F(SwapTest, VectorsAndMatricesOfEachType) {
  array1<int> ia{1, 2, 3}, ib{4, 5, 6};
  swap_iv(ia, ib);
  EXPECT_EQ(ia, (array1<int>{4, 5, 6}));
  EXPECT_EQ(ib, (array1<int>{1, 2, 3}));

  std::vector<double> da{1.5}, db{-2.5};
  swap_dpv(da, db);
  EXPECT_EQ(da[0], -2.5);
  EXPECT_EQ(db[0], 1.5);

  // The bounds run from 1 to 2, so the operands are (1, 0) and (0, 2). After the swap each
  // non-zero value must sit at its old index in the other array.
  pelk::fixed_array<float, 1, 2> fa{}, fb{};
  fa(1) = 1;
  fb(2) = 2;
  swap_spv(fa, fb);
  EXPECT_EQ(fa(2), 2.0f);
  EXPECT_EQ(fb(1), 1.0f);

  array1<cf> ca{cf(1, 1)}, cb{cf(2, -2)};
  swap_cv(ca, cb);
  EXPECT_EQ(ca(1), cf(2, -2));
  EXPECT_EQ(cb(1), cf(1, 1));

  // Two empty vectors stay empty.
  array1<float> e1, e2;
  swap_spv(e1, e2);
  EXPECT_TRUE(e1.empty());
  EXPECT_TRUE(e2.empty());

  const matrix1<int> i1 = rows_of<int>(2, 3, {1, 2, 3, 4, 5, 6}), i2 = rows_of<int>(2, 3, {-1, -2, -3, -4, -5, -6});
  matrix1<int> a = i1, b = i2;
  swap_im(a, b);
  EXPECT_EQ(a, i2);
  EXPECT_EQ(b, i1);

  const matrix1<float> s1 = rows_of<float>(2, 2, {1, 2, 3, 4}), s2 = rows_of<float>(2, 2, {5, 6, 7, 8});
  matrix1<float> sa = s1, sb = s2;
  swap_spm(sa, sb);
  EXPECT_EQ(sa, s2);
  EXPECT_EQ(sb, s1);

  const matrix1<double> d1m = rows_of<double>(1, 2, {1, 2}), d2m = rows_of<double>(1, 2, {3, 4});
  matrix1<double> dam = d1m, dbm = d2m;
  swap_dpm(dam, dbm);
  EXPECT_EQ(dam, d2m);
  EXPECT_EQ(dbm, d1m);

  const matrix1<cf> c1 = rows_of<cf>(1, 1, {cf(1, 2)}), c2 = rows_of<cf>(1, 1, {cf(3, 4)});
  matrix1<cf> cam = c1, cbm = c2;
  swap_cm(cam, cbm);
  EXPECT_EQ(cam, c2);
  EXPECT_EQ(cbm, c1);
}

TEST_F(SwapTest, UnequalShapesTouchOnlyCommonPositions) {
  array1<int> a{1, 2, 3}, b{9};
  // The common length is 1, so only the first elements change places and 2 and 3 stay.
  swap_iv(a, b);
  EXPECT_EQ(a, (array1<int>{9, 2, 3}));
  EXPECT_EQ(b, (array1<int>{1}));

  // The overlap of 2 x 2 and 1 x 3 is row 1, columns 1 and 2. It goes by row and column, not by
  // storage position, so the second row of m and the third column of n keep their values.
  matrix1<float> m(2, 2, 1.0f), n(1, 3, 2.0f);
  swap_spm(m, n);
  EXPECT_EQ(m, rows_of<float>(2, 2, {2, 2, 1, 1}));
  EXPECT_EQ(n, rows_of<float>(1, 3, {1, 1, 2}));
}

TEST_F(SwapTest, MaskedSwaps) {
  array1<float> a{1, 2, 3}, b{4, 5, 6};
  masked_swap_rv(a, b, array1<bool>{true, false, true});
  EXPECT_EQ(a, (array1<float>{4, 2, 6}));
  EXPECT_EQ(b, (array1<float>{1, 5, 3}));

  matrix1<float> ma = rows_of<float>(2, 2, {1, 2, 3, 4}), mb = rows_of<float>(2, 2, {5, 6, 7, 8});
  // v holds the matrix column by column, so its two middle elements are the off-diagonal ones. The
  // diagonals must stay in place.
  matrix1<bool> mask(2, 2, false);
  mask.v[1] = true;  // (2,1)
  mask.v[2] = true;  // (1,2)
  masked_swap_rm(ma, mb, mask);
  EXPECT_EQ(ma, rows_of<float>(2, 2, {1, 6, 7, 4}));
  EXPECT_EQ(mb, rows_of<float>(2, 2, {5, 2, 3, 8}));

  // A mask shorter than the data leaves the rest alone.
  array1<float> c{1, 2}, d{3, 4};
  masked_swap_rv(c, d, array1<bool>{true});
  EXPECT_EQ(c, (array1<float>{3, 2}));
  EXPECT_EQ(d, (array1<float>{1, 4}));
}

TEST_F(SwapTest, Traces) {
  // The trace runs over the shorter dimension: 1 + 5 for this 2 x 3 matrix, and 0 when either
  // dimension is 0.
  EXPECT_EQ(trace_i(rows_of<int>(2, 3, {1, 2, 3, 4, 5, 6})), 6);
  EXPECT_EQ(trace_i(matrix1<int>(0, 3)), 0);
  EXPECT_EQ(trace_i(matrix1<int>(3, 0)), 0);
  EXPECT_EQ(trace_c(rows_of<cf>(2, 2, {cf(1, 2), cf(9, 9), cf(9, 9), cf(3, -1)})), cf(4, 1));
  EXPECT_EQ(trace_c(matrix1<cf>(0, 0)), cf(0, 0));
  EXPECT_EQ(trace_r(rows_of<float>(3, 2, {1.5f, 0, 0, 2.5f, 7, 7})), 4.0f);

  pelk::fixed_matrix<int, 3, 3> f{};
  f(1, 1) = 1;
  f(2, 2) = -4;
  f(3, 3) = 2;
  EXPECT_EQ(trace_i(f), -1);

  // The 32-bit sum wraps instead of overflowing.
  matrix1<int> big(2, 2, 0);
  big(1, 1) = INT_MAX;
  big(2, 2) = 1;
  // 2147483647 + 1 wraps to -2147483648. A plain int addition would be undefined behaviour here.
  EXPECT_EQ(trace_i(big), INT_MIN);
}

TEST_F(SwapTest, ModuleStateUntouchedAndResetRules) {
  // A failure is recorded first, so the checks show that neither the swap nor the trace clears the
  // pair, unlike the decomposition, which resets the flag at its start.
  err_mathgen = true;
  err_mathgen_mess = " earlier failure";
  int a = 1, b = 2;
  swap_i(a, b);
  matrix1<int> m(2, 2, 1);
  (void)trace_i(m);
  EXPECT_TRUE(err_mathgen);
  EXPECT_EQ(err_mathgen_mess, " earlier failure");
  init_err_mathgen();
  EXPECT_FALSE(err_mathgen);
  // This accepts an empty message as well as one made up of blanks.
  EXPECT_EQ(err_mathgen_mess.find_first_not_of(' '), std::string::npos);

  set_epsg_sp(1.0e-3f);
  set_epsg_dp(1.0e-8);
  // Only the single-precision tolerance goes back to its start value. The double one stays at 1e-8
  // until the fixture sets it again.
  set_epsg_default();
  EXPECT_EQ(epss_val(), 1.0e-5f);
  EXPECT_EQ(ep_ss_val(), 1.0e-8);
}
