// Small linear systems with integer coefficients and real right-hand sides,
// such as the conditions a symmetry operation puts on a position. A singular
// system is described through free parameters.
#ifndef PELK_MATH3D_SYSTEMS_H
#define PELK_MATH3D_SYSTEMS_H

#include "math3d_algebra.h"

namespace pelk_math_3d {

// Solution of a system in N variables: variable j = ts(j) + x(j) p_ix(j), or
// ts(j) when ix(j) = 0. A free parameter is numbered by the variable that
// takes it directly (ts = 0, x = 1 there). Every solver starts from ts = 0,
// x = 1, ix = 0 and leaves these where it wrote nothing, also on failure.
template <int N>
struct sist_solution {
  pelk::fixed_array<float, 1, N> ts{};
  pelk::fixed_array<float, 1, N> x = ones();
  pelk::fixed_array<int, 1, N> ix{};

 private:
  static constexpr pelk::fixed_array<float, 1, N> ones() {
    pelk::fixed_array<float, 1, N> a;
    a.fill(1.0f);
    return a;
  }
};

using ivec2 = pelk::fixed_array<int, 1, 2>;
using rvec2 = pelk::fixed_array<float, 1, 2>;
using imat22 = pelk::fixed_matrix<int, 2, 2>;
using imat23 = pelk::fixed_matrix<int, 2, 3>;

// Every solver clears err_math3d on entry; a failure sets it with the text
// named and ends the solver. Consistency is tested only where a rule below
// says so: the right side of a zero row beside other rows, and of a row that
// is a multiple of another, is not looked at. The eps below is the module
// tolerance (math3d_state.h).

// w(1) x1 + w(2) x2 = t. Both coefficients non-zero: x1 free, x2 = t/w(2) -
// (w(1)/w(2)) p1. One non-zero: that variable is fixed, the other free. Both
// zero: both free when |t| < eps, else "Inconsistent solution (1x2)".
sist_solution<2> resolv_sist_1x2(const ivec2& w, float t);

// w . x = t. Three zero coefficients: all free when |t| < eps, else
// "Inconsistent solution (1 x 3)". Two: the third variable is t/w(k), the
// others free. One, at i: i and the first other variable j free, the last k =
// t/w(k) - (w(j)/w(k)) p_j. None: "Inconsistent case ax+by+cz=t (1x3)" (one
// equation then needs two parameters in one variable).
sist_solution<3> resolv_sist_1x3(const vector3<int>& w, float t);

// Cramer's rule when det w != 0. Otherwise: two zero rows give both free when
// |t(1)|, |t(2)| <= eps, else "Inconsistent solution (2x2)"; one zero row:
// the other row by resolv_sist_1x2; proportional rows: with a zero column the
// other variable from the first row with a non-zero entry there and the
// zero column's variable free, else row 1 by resolv_sist_1x2.
sist_solution<2> resolv_sist_2x2(const imat22& w, const rvec2& t);

// Zero columns first: three give all free when |t(1)|, |t(2)| <= eps, else
// "Inconsistent solution in (2x3)"; two: the remaining variable from the first
// row with a non-zero entry, the others free; one: its variable free, the
// other two columns by the rules of resolv_sist_2x2. With no zero column, one
// zero row: the other by resolv_sist_1x3. No zero row: the row with more zero
// coefficients, A, is taken first (the given order on a tie); with none,
// resolv_sist_1x3 on it fails with "Inconsistent case ax+by+cz=t (1x3)".
//  - A has two zeros, its non-zero at k: x_k = t_A / a_k, and the other row,
//    less b_k x_k, is solved by resolv_sist_1x2 in its two remaining
//    variables i < j (both coefficients non-zero there): x_i free, x_j on p_i.
//  - A has one zero, at i, non-zeros j < k: x_k is eliminated with A, x_k =
//    (t_A - a_j x_j) / a_k. The other row times a_k, less b_k times A, is
//    (b_i a_k) x_i + (b_j a_k - b_k a_j) x_j = t_B a_k - b_k t_A, solved by
//    resolv_sist_1x2 in (x_i, x_j); x_k follows by back substitution on the
//    parameter x_j depends on. So x_i is free (p_i), or fixed with x_j free
//    (p_j). The products need coefficients below 46341 in magnitude.
sist_solution<3> resolv_sist_2x3(const imat23& w, const rvec2& t);

// Cramer's rule (determ_a_r on real copies) when the integer determinant is
// not zero. Otherwise three zero rows give all free when every |t(k)| < eps,
// else "Inconsistent system (3 x 3)"; two: the other row by resolv_sist_1x3;
// one: the other two rows, in order, by resolv_sist_2x3. With no zero row,
// the pairs (1,2), (1,3), (2,3) are merged when one row is an integer
// multiple q of the other (q from the first column whose integer quotient,
// larger magnitude over smaller, the second row's over the first's on equal
// magnitudes, is non-zero with a non-zero divisor): the larger row and its
// right side become the smaller. Then all rows equal: row 1 by
// resolv_sist_1x3; rows 1 and 2 equal: rows 2 and 3 by resolv_sist_2x3; any
// other case: rows 1 and 2 by resolv_sist_2x3.
sist_solution<3> resolv_sist_3x3(const matrix3<int>& w, const vector3<float>& t);

}  // namespace pelk_math_3d

#endif
