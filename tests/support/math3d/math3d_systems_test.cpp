// Small integer systems: the stated cases of every solver as tables, the
// failures with their texts, and random consistent systems whose answers must
// solve them for any values of their free parameters.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "../math/math_state_fixture.h"

using namespace pelk_math_3d;

namespace {

// A solution written out: ts, x and ix of each variable.
template <std::size_t N>
struct expected {
  // Variable k has the value ts[k] + x[k] * p, where p is the free parameter numbered ix[k]. The
  // table rows below give the three groups in the order ts, x, ix.
  std::array<float, N> ts, x;
  // Parameter numbers start at 1; 0 marks a variable that is fixed at ts.
  std::array<int, N> ix;
};

// The solver's arrays count from 1 and those of expected from 0, hence the shift by one.
template <int N>
void expect_solution(const sist_solution<N>& s, const expected<static_cast<std::size_t>(N)>& e) {
  for (int k = 1; k <= N; ++k) {
    SCOPED_TRACE("variable " + std::to_string(k));
    const auto i = static_cast<std::size_t>(k - 1);
    EXPECT_EQ(s.ix(k), e.ix[i]);
    EXPECT_FLOAT_EQ(s.ts(k), e.ts[i]);
    EXPECT_FLOAT_EQ(s.x(k), e.x[i]);
  }
}

// Each free parameter is numbered by a variable that takes it directly.
template <int N>
void expect_parameters_own_their_variables(const sist_solution<N>& s) {
  // In x3 = 1.5 - 2 p1, ix(3) is 1, so variable 1 must itself read ts = 0, x = 1, ix = 1. A
  // parameter is then the value of the variable that carries its number.
  for (int k = 1; k <= N; ++k) {
    const int p = s.ix(k);
    if (p == 0) continue;
    // These two must be ASSERTs: they leave the function before an out-of-range p is used as an
    // index below.
    ASSERT_GE(p, 1);
    ASSERT_LE(p, N);
    EXPECT_EQ(s.ix(p), p) << "variable " << k;
    EXPECT_EQ(s.ts(p), 0.0f);
    EXPECT_EQ(s.x(p), 1.0f);
  }
}

// M is separate from N because sist_solution takes an int and std::array a size_t, so one
// parameter could not be deduced from both. As an example, ts = 0.5, x = -1 and ix = 1 with p1 = 3
// give -2.5.
template <int N, std::size_t M>
std::array<double, M> values_of(const sist_solution<N>& s, const std::array<double, M>& p) {
  std::array<double, M> v{};
  for (int k = 1; k <= N; ++k) {
    const auto i = static_cast<std::size_t>(k - 1);
    v[i] = s.ts(k);
    if (s.ix(k) != 0) v[i] += static_cast<double>(s.x(k)) * p[static_cast<std::size_t>(s.ix(k) - 1)];
  }
  return v;
}

class Systems : public kalvor7_test::MathStateTest {};

}  // namespace

TEST_F(Systems, OneEquationInTwoVariables) {
  struct row {
    const char* name;
    int w1, w2;
    float t;
    expected<2> e;
  };
  // In the second row x2 = (3 - 2 p1) / -4 = -0.75 + 0.5 p1. When both coefficients are non-zero
  // the first variable is the free one; a variable with coefficient 0 becomes its own parameter,
  // as x2 does in "only w1".
  const row rows[] = {
      {"both non-zero: x1 = p1, x2 = 0.5 - p1", 1, 1, 0.5f, {{0, 0.5f}, {1, -1}, {1, 1}}},
      {"2 x1 - 4 x2 = 3", 2, -4, 3.0f, {{0, -0.75f}, {1, 0.5f}, {1, 1}}},
      {"only w1", 4, 0, 2.0f, {{0.5f, 0}, {0, 1}, {0, 2}}},
      {"only w2", 0, -2, 1.0f, {{0, -0.5f}, {1, 0}, {1, 0}}},
      {"0 = 0", 0, 0, 0.0f, {{0, 0}, {1, 1}, {1, 2}}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    // Set beforehand so that the check below proves the solver clears it.
    err_math3d = true;
    expect_solution(resolv_sist_1x2(ivec2{{r.w1, r.w2}}, r.t), r.e);
    EXPECT_FALSE(err_math3d);
  }
}

TEST_F(Systems, OneEquationInThreeVariables) {
  struct row {
    const char* name;
    std::array<int, 3> w;
    float t;
    expected<3> e;
  };
  // With two non-zero coefficients the later variable is expressed by the earlier: x2 + 2 x3 = 1
  // gives x3 = 0.5 - 0.5 p2, so ix(3) is 2. The variable that is absent from the equation keeps
  // its own number.
  const row rows[] = {
      {"0 = 0", {0, 0, 0}, 0.0f, {{0, 0, 0}, {1, 1, 1}, {1, 2, 3}}},
      {"2 x2 = 1", {0, 2, 0}, 1.0f, {{0, 0.5f, 0}, {1, 0, 1}, {1, 0, 3}}},
      {"zero at 2: x3 = 1.5 - 2 p1", {2, 0, 1}, 1.5f, {{0, 0, 1.5f}, {1, 1, -2}, {1, 2, 1}}},
      {"zero at 1: x3 = (1 - p2) / 2", {0, 1, 2}, 1.0f, {{0, 0, 0.5f}, {1, 1, -0.5f}, {1, 2, 2}}},
      {"zero at 3: x2 = -p1", {1, 1, 0}, 0.0f, {{0, 0, 0}, {1, -1, 1}, {1, 1, 3}}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    expect_solution(resolv_sist_1x3(vector3<int>{{r.w[0], r.w[1], r.w[2]}}, r.t), r.e);
    EXPECT_FALSE(err_math3d);
  }
}

TEST_F(Systems, TwoEquationsInTwoVariables) {
  struct row {
    const char* name;
    int w11, w12, w21, w22;
    float t1, t2;
    expected<2> e;
  };
  // In the general case the determinant is 1 * 4 - 2 * 3 = -2, so x1 = (20 - 12) / -2 = -4 and x2
  // = (6 - 15) / -2 = 4.5. Proportional rows leave one equation and therefore one free parameter.
  // In the last row t2 = 1e-6 is below eps and counts as zero.
  const row rows[] = {
      {"regular 2I", 2, 0, 0, 2, 1.0f, 1.0f, {{0.5f, 0.5f}, {0, 0}, {0, 0}}},
      {"regular general", 1, 2, 3, 4, 5.0f, 6.0f, {{-4.0f, 4.5f}, {0, 0}, {0, 0}}},
      {"proportional rows: row 1", 1, 1, 2, 2, 0.5f, 1.0f, {{0, 0.5f}, {1, -1}, {1, 1}}},
      {"zero row 1: row 2", 0, 0, 1, -1, 0.0f, 2.0f, {{0, -2.0f}, {1, 1}, {1, 1}}},
      {"zero column 1", 0, 2, 0, 4, 1.0f, 2.0f, {{0, 0.5f}, {1, 0}, {1, 0}}},
      {"zero column 2, first entry 0", 0, 0, 3, 0, 0.0f, 1.5f, {{0.5f, 0}, {0, 1}, {0, 2}}},
      {"all zero", 0, 0, 0, 0, 0.0f, 1e-6f, {{0, 0}, {1, 1}, {1, 2}}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    imat22 w;
    w(1, 1) = r.w11, w(1, 2) = r.w12, w(2, 1) = r.w21, w(2, 2) = r.w22;
    expect_solution(resolv_sist_2x2(w, rvec2{{r.t1, r.t2}}), r.e);
    EXPECT_FALSE(err_math3d);
  }
}

TEST_F(Systems, TwoEquationsInThreeVariables) {
  struct row {
    const char* name;
    std::array<int, 6> w;  // row by row
    float t1, t2;
    expected<3> e;
  };
  // Where a column is zero, the rest is a system in two variables whose parameter numbers must be
  // mapped back to the three: x1 + x3 = 1 gives x3 = 1 - p1, with x2 free as number 2. In the last
  // row x2 = 1 + p1/2 put into x3 = (2 - x2) / 2 gives 0.5 - 0.25 p1.
  const row rows[] = {
      {"zero matrix", {0, 0, 0, 0, 0, 0}, 0.0f, 0.0f, {{0, 0, 0}, {1, 1, 1}, {1, 2, 3}}},
      {"only column 2", {0, 0, 0, 0, 4, 0}, 9.0f, 2.0f, {{0, 0.5f, 0}, {1, 0, 1}, {1, 0, 3}}},
      {"zero column 1: regular 2x2", {0, 1, 0, 0, 0, 2}, 3.0f, 4.0f, {{0, 3, 2}, {1, 0, 0}, {1, 0, 0}}},
      {"zero column 2: proportional 2x2", {1, 0, 1, 2, 0, 2}, 1.0f, 2.0f, {{0, 0, 1}, {1, 1, -1}, {1, 2, 1}}},
      {"zero row 2", {1, 0, 2, 0, 0, 0}, 2.0f, 0.0f, {{0, 0, 1}, {1, 1, -0.5f}, {1, 2, 1}}},
      // Row 2 has two zeros: x3 = 0.5, then x1 + x2 = 1 - 0.5.
      {"first row dense, second two zeros", {1, 1, 1, 0, 0, 2}, 1.0f, 1.0f, {{0, 0.5f, 0.5f}, {1, -1, 0}, {1, 1, 0}}},
      // Zero at 2 in row 1: x3 = 1 - x1; row 2: x1 + x2 + (1 - x1) = 3, so x2 = 2.
      {"row 1 one zero, x2 fixed", {1, 0, 1, 1, 1, 1}, 1.0f, 3.0f, {{0, 2, 1}, {1, 0, -1}, {1, 0, 1}}},
      // Zero at 1 in row 1: x3 = (2 - x2) / 2; row 2 x1 - x2 + 2 x3 = 0 gives
      // x1 = 2 p2 - 2, so x1 is fixed by p2: x1 free p1, x2 = 1 + p1/2.
      {"row 1 one zero, x1 free", {0, 1, 2, 1, -1, 2}, 2.0f, 0.0f, {{0, 1, 0.5f}, {1, 0.5f, -0.25f}, {1, 1, 1}}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    imat23 w;
    for (int i = 1; i <= 2; ++i)
      for (int k = 1; k <= 3; ++k) w(i, k) = r.w[static_cast<std::size_t>((i - 1) * 3 + k - 1)];
    const auto s = resolv_sist_2x3(w, rvec2{{r.t1, r.t2}});
    EXPECT_FALSE(err_math3d) << err_math3d_mess;
    expect_solution(s, r.e);
    // Checks the numbering rule on the answer itself, so that a slip in the hand-written table is
    // noticed too.
    expect_parameters_own_their_variables(s);
  }
}

TEST_F(Systems, ThreeEquations) {
  struct row {
    const char* name;
    std::array<int, 9> w;  // row by row
    std::array<float, 3> t;
    expected<3> e;
  };
  // The regular case solves to x1 = 1/2, x2 = 2/4 and x3 = 3 - 0.5 = 2.5. In the case where all
  // rows become equal, row 2 is -2 times row 1 on both sides, which leaves x1 - x2 = 0.5, so x2 =
  // p1 - 0.5 and x3 stays free.
  const row rows[] = {
      {"regular", {2, 0, 0, 0, 4, 0, 1, 0, 1}, {1, 2, 3}, {{0.5f, 0.5f, 2.5f}, {0, 0, 0}, {0, 0, 0}}},
      // Row 2 is twice row 1 and becomes it; rows 2 and 3 are then solved.
      {"merge of row 2 into row 1", {1, 0, 0, 2, 0, 0, 0, 0, 1}, {0.25f, 0.5f, 0.75f},
       {{0.25f, 0, 0.75f}, {0, 1, 0}, {0, 2, 0}}},
      {"two zero rows", {0, 0, 0, 0, 2, 2, 0, 0, 0}, {0, 1, 0}, {{0, 0, 0.5f}, {1, 1, -1}, {1, 2, 2}}},
      {"one zero row", {0, 0, 0, 1, 0, 0, 0, 1, 0}, {0, 0.5f, 0.25f}, {{0.5f, 0.25f, 0}, {0, 0, 1}, {0, 0, 3}}},
      {"all rows equal after merging", {1, -1, 0, -2, 2, 0, 1, -1, 0}, {0.5f, -1.0f, 0.5f},
       {{0, -0.5f, 0}, {1, 1, 1}, {1, 1, 3}}},
      {"zero matrix", {0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0}, {{0, 0, 0}, {1, 1, 1}, {1, 2, 3}}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    matrix3<int> w;
    // The table is stored by rows from index 0, so w(2, 3) is read from element 5.
    for (int i = 1; i <= 3; ++i)
      for (int k = 1; k <= 3; ++k) w(i, k) = r.w[static_cast<std::size_t>((i - 1) * 3 + k - 1)];
    const auto s = resolv_sist_3x3(w, vector3<float>{{r.t[0], r.t[1], r.t[2]}});
    EXPECT_FALSE(err_math3d) << err_math3d_mess;
    expect_solution(s, r.e);
  }
}

TEST_F(Systems, Failures) {
  // A failed solve returns these values: ts 0, x 1 and ix 0. They differ from the valid answer to
  // 0 = 0 only in ix, which numbers every variable there.
  const expected<2> start2{{0, 0}, {1, 1}, {0, 0}};
  const expected<3> start3{{0, 0, 0}, {1, 1, 1}, {0, 0, 0}};
  // A right side equal to eps is already refused, whereas the 1e-6 in the 2x2 table is accepted.
  expect_solution(resolv_sist_1x2(ivec2{{0, 0}}, 1.0e-5f), start2);
  EXPECT_TRUE(err_math3d);
  EXPECT_EQ(err_math3d_mess, "Inconsistent solution (1x2)");

  // A negative right side must fail as well, so the size is what counts and not the sign.
  expect_solution(resolv_sist_1x3(vector3<int>{{0, 0, 0}}, -1.0f), start3);
  EXPECT_EQ(err_math3d_mess, "Inconsistent solution (1 x 3)");
  // Solvable, but it would need two parameters in one variable.
  expect_solution(resolv_sist_1x3(vector3<int>{{1, 1, 1}}, 1.0f), start3);
  EXPECT_TRUE(err_math3d);
  EXPECT_EQ(err_math3d_mess, "Inconsistent case ax+by+cz=t (1x3)");

  imat22 z2{};
  expect_solution(resolv_sist_2x2(z2, rvec2{{0.0f, 2e-5f}}), start2);
  EXPECT_EQ(err_math3d_mess, "Inconsistent solution (2x2)");

  imat23 z23{};
  expect_solution(resolv_sist_2x3(z23, rvec2{{1.0f, 0.0f}}), start3);
  EXPECT_EQ(err_math3d_mess, "Inconsistent solution in (2x3)");
  imat23 dense;
  for (int i = 1; i <= 2; ++i)
    for (int k = 1; k <= 3; ++k) dense(i, k) = i + k;
  // The rows are (2, 3, 4) and (3, 4, 5), with no zero and not proportional. The text is that of
  // the 1x3 solver, so a failure met further down reaches the caller with its own message.
  resolv_sist_2x3(dense, rvec2{{1.0f, 1.0f}});
  EXPECT_EQ(err_math3d_mess, "Inconsistent case ax+by+cz=t (1x3)");

  // The zero matrix with 1e-3 against eps = 1e-5; a larger eps takes it.
  const matrix3<int> z3{};
  expect_solution(resolv_sist_3x3(z3, vector3<float>{{0, 0, 1.0e-3f}}), start3);
  EXPECT_TRUE(err_math3d);
  EXPECT_EQ(err_math3d_mess, "Inconsistent system (3 x 3)");
  // Changes shared state, so it has to come after the checks that rely on the smaller eps. The
  // right side of 1e-3 is now below 1e-2 and the same system is accepted, with the old message
  // cleared.
  set_eps(1.0e-2f);
  resolv_sist_3x3(z3, vector3<float>{{0, 0, 1.0e-3f}});
  EXPECT_FALSE(err_math3d);
  EXPECT_TRUE(err_math3d_mess.empty());
}

// Systems from coefficients -2..2 and a chosen solution are consistent; every
// answer must solve them whatever its free parameters are. The only failure
// allowed is the one equation with three non-zero coefficients.
TEST_F(Systems, RandomConsistentSystemsAreSolved) {
  // The fixed seed makes a failing trial repeatable, but adding or removing any draw shifts all
  // later systems.
  std::mt19937 gen(424242);
  std::uniform_int_distribution<int> coef(-2, 2);
  // A draw of 0 forces a zero, which happens one time in three. coef can give 0 as well, so an
  // entry is zero with probability 1/3 + 2/3 * 1/5 = 7/15.
  std::uniform_int_distribution<int> sparse(0, 2);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  // Answers counted by kind. Refused systems return early from check, so without the minimum at
  // the end the test could pass with nothing solved. The 2000 trials give 500 systems of each
  // kind, and more than half must be answered.
  int solved[4] = {0, 0, 0, 0};
  for (int trial = 0; trial < 2000; ++trial) {
    SCOPED_TRACE(trial);
    const int kind = trial % 4;  // 1x2, 1x3 / 2x2, 2x3, 3x3
    // Kind 0 alternates between one and two equations: trial 0 gives one row and trial 4 gives
    // two. The other kinds have a fixed shape.
    const int rows = kind == 0 ? 1 + trial / 4 % 2 : kind == 1 ? 1 : kind == 2 ? 2 : 3;
    const int cols = kind == 0 ? 2 : 3;
    // Zeros are common in symmetry conditions: a third of the entries.
    std::array<std::array<int, 3>, 3> w{};
    for (int i = 0; i < rows; ++i)
      for (int k = 0; k < cols; ++k) w[i][k] = sparse(gen) == 0 ? 0 : coef(gen);
    // Rank-deficient 3x3: row 3 a multiple or sum of the others, now and then.
    if (kind == 3 && trial % 3 == 0)
      for (int k = 0; k < 3; ++k) w[2][k] = (trial % 2 ? -1 : 1) * w[trial % 6 < 3 ? 0 : 1][k];
    std::array<double, 3> chosen{};
    // The chosen solution only serves to make the right sides consistent. It is not compared with
    // the answer, since a system with free parameters has many solutions.
    for (double& c : chosen) c = static_cast<float>(u(gen));
    std::array<float, 3> t{};
    for (int i = 0; i < rows; ++i) {
      double s = 0;
      for (int k = 0; k < cols; ++k) s += w[i][k] * chosen[static_cast<std::size_t>(k)];
      t[static_cast<std::size_t>(i)] = static_cast<float>(s);
    }
    // The solver runs while the argument is evaluated, so err_math3d belongs to this very system
    // when the body reads it. params is taken by value and its size gives the number of
    // parameters, so one lambda serves both widths.
    auto check = [&](const auto& sol, auto params) {
      if (err_math3d) {
        EXPECT_EQ(err_math3d_mess, "Inconsistent case ax+by+cz=t (1x3)");
        return;
      }
      ++solved[kind];
      expect_parameters_own_their_variables(sol);
      // Several draws make it unlikely that a wrong coefficient cancels by chance. Parameters up
      // to 10 in size also magnify an error in x.
      for (int draw = 0; draw < 3; ++draw) {
        for (double& p : params) p = 10.0 * u(gen);
        const auto v = values_of(sol, params);
        for (int i = 0; i < rows; ++i) {
          double s = 0;
          for (int k = 0; k < cols; ++k) s += w[i][k] * v[static_cast<std::size_t>(k)];
          // The bound grows with the size of the sum, because large parameters also magnify the
          // float rounding in ts and x.
          EXPECT_NEAR(s, t[static_cast<std::size_t>(i)], 2e-5 * (1.0 + std::fabs(s))) << "row " << i;
        }
      }
    };
    // The overload is picked by shape, and the unused entries of w are never passed on. The array
    // given to check must have as many elements as the system has variables.
    if (cols == 2 && rows == 1) {
      check(resolv_sist_1x2(ivec2{{w[0][0], w[0][1]}}, t[0]), std::array<double, 2>{});
    } else if (cols == 2) {
      imat22 m;
      for (int i = 1; i <= 2; ++i)
        for (int k = 1; k <= 2; ++k) m(i, k) = w[i - 1][k - 1];
      check(resolv_sist_2x2(m, rvec2{{t[0], t[1]}}), std::array<double, 2>{});
    } else if (rows == 1) {
      check(resolv_sist_1x3(vector3<int>{{w[0][0], w[0][1], w[0][2]}}, t[0]), std::array<double, 3>{});
    } else if (rows == 2) {
      imat23 m;
      for (int i = 1; i <= 2; ++i)
        for (int k = 1; k <= 3; ++k) m(i, k) = w[i - 1][k - 1];
      check(resolv_sist_2x3(m, rvec2{{t[0], t[1]}}), std::array<double, 3>{});
    } else {
      // The solvers' matrices count from 1 and w from 0.
      matrix3<int> m;
      for (int i = 1; i <= 3; ++i)
        for (int k = 1; k <= 3; ++k) m(i, k) = w[i - 1][k - 1];
      check(resolv_sist_3x3(m, vector3<float>{{t[0], t[1], t[2]}}), std::array<double, 3>{});
    }
  }
  // Most systems of each kind are answered.
  for (int k = 0; k < 4; ++k) EXPECT_GT(solved[k], 250) << "kind " << k;
}
