// Solvers of small integer linear systems. Each public solver starts from the
// neutral solution, clears the error pair, and hands the cases it reduces to
// the smaller solvers, mapping their variables back onto its own.
#include <array>
#include <cmath>
#include <cstdlib>

#include "math3d_systems.h"

namespace pelk_math_3d {
namespace {

using row3 = std::array<int, 3>;
using sol2 = sist_solution<2>;
using sol3 = sist_solution<3>;

// Solves small integer systems by sorting them into cases on exact integer zero tests, then
// reducing singular ones to fewer rows or variables until a formula applies. A regular square
// system goes straight to Cramer's rule. Results travel back up as offset, factor and parameter
// number, renumbered wherever a smaller system used its own variable positions. Each nested solver
// clears the error pair again, so a failure has to be recorded by the last solver called, and
// callers learn of it only through that pair.
void fail(const char* text) {
  err_math3d = true;
  err_math3d_mess = text;
}

// The conversion keeps the division real, so 1 over 2 gives 0.5. Callers pass only a non-zero w.
float quotient(float t, int w) { return t / static_cast<float>(w); }

int zeros_in(const row3& r) { return (r[0] == 0) + (r[1] == 0) + (r[2] == 0); }

row3 row_of(const imat23& w, int i) { return {w(i, 1), w(i, 2), w(i, 3)}; }

vector3<int> as_vector(const row3& r) { return vector3<int>{{r[0], r[1], r[2]}}; }

imat23 two_rows(const row3& a, const row3& b) {
  imat23 w;
  for (int k = 1; k <= 3; ++k) {
    w(1, k) = a[static_cast<std::size_t>(k - 1)];
    w(2, k) = b[static_cast<std::size_t>(k - 1)];
  }
  return w;
}

// Variable `to` of s takes variable `from` of the two-variable solution r,
// whose variables sit at the positions place(1..2) of s.
void put_back(sol3& s, int to, const sol2& r, int from, const std::array<int, 2>& place) {
  s.ts(to) = r.ts(from);
  s.x(to) = r.x(from);
  // r numbers its parameters 1 and 2 within the small system. With place = {1, 3}, parameter 2
  // becomes 3, while 0 still means that no parameter applies.
  s.ix(to) = r.ix(from) == 0 ? 0 : place[static_cast<std::size_t>(r.ix(from) - 1)];
}

// The 2x3 system whose column `zero` vanishes: that variable is free, the
// other two columns form a 2x2 system.
sol3 two_by_three_with_zero_column(const imat23& w, const rvec2& t, int zero) {
  sol3 s;
  // ts = 0 and x = 1 are already the defaults, so setting the index alone makes this variable
  // free.
  s.ix(zero) = zero;
  std::array<int, 2> cols{};
  int n = 0;
  // Collects the surviving columns in ascending order: zero = 2 gives cols = {1, 3}, which serves
  // both to build v and to map the answer back.
  for (int k = 1; k <= 3; ++k)
    if (k != zero) cols[static_cast<std::size_t>(n++)] = k;
  imat22 v;
  for (int i = 1; i <= 2; ++i)
    for (int l = 1; l <= 2; ++l) v(i, l) = w(i, cols[static_cast<std::size_t>(l - 1)]);
  const sol2 r = resolv_sist_2x2(v, t);
  for (int l = 1; l <= 2; ++l) put_back(s, cols[static_cast<std::size_t>(l - 1)], r, l, cols);
  return s;
}

// Two independent rows, no zero column, the first (a) with one or two zero
// coefficients.
sol3 eliminate(const row3& a, float ta, const row3& b, float tb) {
  sol3 s;
  auto A = [&](int k) { return a[static_cast<std::size_t>(k - 1)]; };
  auto B = [&](int k) { return b[static_cast<std::size_t>(k - 1)]; };
  if (zeros_in(a) == 2) {
    // k is the only non-zero position of a, so row a alone fixes x_k. For a = (0, 2, 0), ta = 1, b
    // = (1, 3, 2), tb = 2: x_2 = 0.5, and the rest of b, x_1 + 2 x_3 = 0.5, gives x_1 = p_1 and
    // x_3 = 0.25 - 0.5 p_1.
    const int k = A(1) != 0 ? 1 : A(2) != 0 ? 2 : 3;
    const int i = k == 1 ? 2 : 1, j = k == 3 ? 2 : 3;
    s.ts(k) = quotient(ta, A(k));
    s.x(k) = 0.0f;
    const sol2 r = resolv_sist_1x2(ivec2{{B(i), B(j)}}, tb - static_cast<float>(B(k)) * s.ts(k));
    put_back(s, i, r, 1, {i, j});
    put_back(s, j, r, 2, {i, j});
    return s;
  }
  const int i = A(1) == 0 ? 1 : A(2) == 0 ? 2 : 3;
  const int j = i == 1 ? 2 : 1, k = i == 3 ? 2 : 3;
  // The first coefficient is non-zero: a is zero at i and no column vanishes, so b is not. For a =
  // (0, 1, 2), ta = 3, b = (1, 1, 1), tb = 1, the reduced equation is 2 x_1 + x_2 = -1, so x_2 =
  // -1 - 2 p_1 and then x_3 = 2 + p_1.
  const ivec2 reduced{{B(i) * A(k), B(j) * A(k) - B(k) * A(j)}};
  const sol2 r = resolv_sist_1x2(reduced, tb * static_cast<float>(A(k)) - static_cast<float>(B(k)) * ta);
  if (err_math3d) return s;
  // Both variables must be in place before x_k, which is computed from the entries of x_j.
  put_back(s, i, r, 1, {i, j});
  put_back(s, j, r, 2, {i, j});
  // x_k = (t_A - a_j x_j) / a_k on the parameter of x_j.
  s.ts(k) = (ta - static_cast<float>(A(j)) * s.ts(j)) / static_cast<float>(A(k));
  if (s.ix(j) == 0) {
    s.x(k) = 0.0f;
  } else {
    s.x(k) = -static_cast<float>(A(j)) * s.x(j) / static_cast<float>(A(k));
    s.ix(k) = s.ix(j);
  }
  return s;
}

// Pair (p, q) of the 3x3 rows: when one is an integer multiple of the other,
// the larger becomes the smaller, with its right side.
void merge_pair(matrix3<int>& w, vector3<float>& t, int p, int q) {
  for (int k = 1; k <= 3; ++k) {
    const int a = w(p, k), b = w(q, k);
    // On equal magnitudes row q counts as the larger and is the one overwritten: (1, 0, 2) and
    // (-1, 0, -2) give m = -1, and q becomes a copy of p.
    const bool second_larger = std::abs(b) >= std::abs(a);
    const int large = second_larger ? q : p, small = second_larger ? p : q;
    const int divisor = w(small, k);
    if (divisor == 0) continue;
    // Integer division truncates, so m is only a candidate: 3 / 2 gives 1, which the comparison
    // over all three columns then rejects.
    const int m = w(large, k) / divisor;
    if (m == 0) continue;
    bool multiple = true;
    for (int c = 1; c <= 3; ++c) multiple = multiple && w(large, c) == m * w(small, c);
    if (!multiple) continue;
    // Copying the smaller row makes the two rows identical, which lets the caller find repeats by
    // plain equality. (2, 4, 2) beside (1, 2, 1) becomes (1, 2, 1).
    for (int c = 1; c <= 3; ++c) w(large, c) = w(small, c);
    t(large) = t(small);
    return;
  }
}

}  // namespace

sol2 resolv_sist_1x2(const ivec2& w, float t) {
  init_err_math3d();
  sol2 s;
  if (w(1) != 0 && w(2) != 0) {
    // x1 is its own parameter through the default ts = 0 and x = 1. For w = (2, 4) and t = 1 the
    // result is x1 = p1, x2 = 0.25 - 0.5 p1.
    s.ix(1) = 1;
    s.ts(2) = quotient(t, w(2));
    s.x(2) = -static_cast<float>(w(1)) / static_cast<float>(w(2));
    s.ix(2) = 1;
  } else if (w(1) != 0) {
    s.ts(1) = quotient(t, w(1));
    // The default factor of 1 has to be cleared for a fixed variable; its index is already 0.
    s.x(1) = 0.0f;
    s.ix(2) = 2;
  } else if (w(2) != 0) {
    s.ix(1) = 1;
    s.ts(2) = quotient(t, w(2));
    s.x(2) = 0.0f;
  } else if (std::fabs(t) < eps) {
    s.ix(1) = 1;
    s.ix(2) = 2;
  } else {
    fail("Inconsistent solution (1x2)");
  }
  return s;
}

sol3 resolv_sist_1x3(const vector3<int>& w, float t) {
  init_err_math3d();
  sol3 s;
  const row3 r{w(1), w(2), w(3)};
  switch (zeros_in(r)) {
    case 3:
      if (std::fabs(t) < eps) {
        for (int k = 1; k <= 3; ++k) s.ix(k) = k;
      } else {
        fail("Inconsistent solution (1 x 3)");
      }
      break;
    case 2:
      for (int k = 1; k <= 3; ++k) {
        if (w(k) != 0) {
          s.ts(k) = quotient(t, w(k));
          s.x(k) = 0.0f;
        } else {
          s.ix(k) = k;
        }
      }
      break;
    case 1: {
      // i is the zero position, and j < k are the other two. For w = (2, 0, 4) and t = 2: i = 2, j
      // = 1, k = 3, so x1 and x2 are free and x3 = 0.5 - 0.5 p1.
      const int i = w(1) == 0 ? 1 : w(2) == 0 ? 2 : 3;
      const int j = i == 1 ? 2 : 1, k = i == 3 ? 2 : 3;
      s.ix(i) = i;
      s.ix(j) = j;
      s.ts(k) = quotient(t, w(k));
      s.x(k) = -static_cast<float>(w(j)) / static_cast<float>(w(k));
      s.ix(k) = j;
      break;
    }
    default:
      fail("Inconsistent case ax+by+cz=t (1x3)");
      break;
  }
  return s;
}

sol2 resolv_sist_2x2(const imat22& w, const rvec2& t) {
  init_err_math3d();
  sol2 s;
  // An integer determinant makes the singularity test exact, provided the products fit in an int.
  const int det = w(1, 1) * w(2, 2) - w(1, 2) * w(2, 1);
  if (det != 0) {
    const float d = static_cast<float>(det);
    s.ts(1) = (t(1) * static_cast<float>(w(2, 2)) - static_cast<float>(w(1, 2)) * t(2)) / d;
    s.ts(2) = (static_cast<float>(w(1, 1)) * t(2) - t(1) * static_cast<float>(w(2, 1))) / d;
    // A unique solution has no parameters, so every factor becomes 0. Rows (1, 1) and (1, -1) with
    // t = (4, 2) have det = -2 and give 3 and 1.
    s.x.fill(0.0f);
    return s;
  }
  const bool zero1 = w(1, 1) == 0 && w(1, 2) == 0, zero2 = w(2, 1) == 0 && w(2, 2) == 0;
  if (zero1 && zero2) {
    if (std::fabs(t(1)) <= eps && std::fabs(t(2)) <= eps) {
      s.ix(1) = 1;
      s.ix(2) = 2;
    } else {
      fail("Inconsistent solution (2x2)");
    }
    return s;
  }
  if (zero1) return resolv_sist_1x2(ivec2{{w(2, 1), w(2, 2)}}, t(2));
  if (zero2) return resolv_sist_1x2(ivec2{{w(1, 1), w(1, 2)}}, t(1));
  // Proportional rows.
  for (int zero = 1; zero <= 2; ++zero) {
    if (w(1, zero) != 0 || w(2, zero) != 0) continue;
    // 3 - zero is the other column. Rows (0, 2) and (0, 4) with t = (3, 6) leave x1 free and set
    // x2 = 1.5.
    const int i = 3 - zero;
    s.ts(i) = w(1, i) != 0 ? quotient(t(1), w(1, i)) : quotient(t(2), w(2, i));
    s.x(i) = 0.0f;
    s.ix(zero) = zero;
    return s;
  }
  // With no zero row or column and a zero determinant, all four coefficients are non-zero, so this
  // call makes x1 the free variable.
  return resolv_sist_1x2(ivec2{{w(1, 1), w(1, 2)}}, t(1));
}

sol3 resolv_sist_2x3(const imat23& w, const rvec2& t) {
  init_err_math3d();
  sol3 s;
  int zero_columns = 0, zero_col = 0, live_col = 0;
  for (int k = 1; k <= 3; ++k) {
    if (w(1, k) == 0 && w(2, k) == 0) {
      ++zero_columns;
      zero_col = k;
    } else {
      // This keeps the last non-zero column, which is unique in the one case that reads it, two
      // zero columns. zero_col is likewise read only when it is the sole zero column.
      live_col = k;
    }
  }
  switch (zero_columns) {
    case 3:
      if (std::fabs(t(1)) <= eps && std::fabs(t(2)) <= eps) {
        for (int k = 1; k <= 3; ++k) s.ix(k) = k;
      } else {
        fail("Inconsistent solution in (2x3)");
      }
      return s;
    case 2: {
      const int i = live_col;
      for (int k = 1; k <= 3; ++k)
        if (k != i) s.ix(k) = k;
      // Row 1 may be zero in this column, but then row 2 is not, or the column would have counted
      // as zero.
      s.ts(i) = w(1, i) != 0 ? quotient(t(1), w(1, i)) : quotient(t(2), w(2, i));
      s.x(i) = 0.0f;
      return s;
    }
    case 1:
      return two_by_three_with_zero_column(w, t, zero_col);
    default:
      break;
  }
  const row3 r1 = row_of(w, 1), r2 = row_of(w, 2);
  if (zeros_in(r1) == 3) return resolv_sist_1x3(as_vector(r2), t(2));
  if (zeros_in(r2) == 3) return resolv_sist_1x3(as_vector(r1), t(1));
  // The strict comparison keeps the given order on a tie. Each right side must be exchanged
  // together with its row.
  const bool swap = zeros_in(r2) > zeros_in(r1);
  const row3& a = swap ? r2 : r1;
  const row3& b = swap ? r1 : r2;
  const float ta = swap ? t(2) : t(1), tb = swap ? t(1) : t(2);
  if (zeros_in(a) == 0) return resolv_sist_1x3(as_vector(a), ta);
  // The rows are independent here: proportional rows containing a zero would share it as a zero
  // column, which was handled above.
  return eliminate(a, ta, b, tb);
}

sol3 resolv_sist_3x3(const matrix3<int>& w0, const vector3<float>& t0) {
  init_err_math3d();
  sol3 s;
  // The singularity test uses the integer matrix, so rounding in the real copy cannot affect the
  // choice of branch.
  if (determ_a_i(w0) != 0) {
    matrix3<float> a;
    for (int j = 1; j <= 3; ++j)
      for (int i = 1; i <= 3; ++i) a(i, j) = static_cast<float>(w0(i, j));
    const float d = determ_a_r(a);
    for (int k = 1; k <= 3; ++k) {
      // Each variable needs a fresh copy, because only its own column may hold the right side.
      matrix3<float> c = a;
      for (int i = 1; i <= 3; ++i) c(i, k) = t0(i);
      s.ts(k) = determ_a_r(c) / d;
      s.x(k) = 0.0f;
    }
    return s;
  }
  std::array<bool, 3> zero{};
  int zero_rows = 0;
  for (int i = 1; i <= 3; ++i) {
    zero[static_cast<std::size_t>(i - 1)] = w0(i, 1) == 0 && w0(i, 2) == 0 && w0(i, 3) == 0;
    zero_rows += zero[static_cast<std::size_t>(i - 1)];
  }
  auto row = [&](const matrix3<int>& m, int i) { return row3{m(i, 1), m(i, 2), m(i, 3)}; };
  if (zero_rows == 3) {
    if (std::fabs(t0(1)) < eps && std::fabs(t0(2)) < eps && std::fabs(t0(3)) < eps) {
      for (int k = 1; k <= 3; ++k) s.ix(k) = k;
    } else {
      fail("Inconsistent system (3 x 3)");
    }
    return s;
  }
  if (zero_rows == 2) {
    // Exactly one row is non-zero, so the loop always returns from here.
    for (int i = 1; i <= 3; ++i)
      if (!zero[static_cast<std::size_t>(i - 1)]) return resolv_sist_1x3(as_vector(row(w0, i)), t0(i));
  }
  if (zero_rows == 1) {
    std::array<int, 2> live{};
    int n = 0;
    for (int i = 1; i <= 3; ++i)
      if (!zero[static_cast<std::size_t>(i - 1)]) live[static_cast<std::size_t>(n++)] = i;
    return resolv_sist_2x3(two_rows(row(w0, live[0]), row(w0, live[1])), rvec2{{t0(live[0]), t0(live[1])}});
  }
  matrix3<int> w = w0;
  vector3<float> t = t0;
  // Later merges see the rows left by earlier ones. First coefficients 4, 2, 1 with zeros
  // elsewhere become 2, 2, 1, then 1, 2, 1, then 1, 1, 1, and all three rows compare equal.
  merge_pair(w, t, 1, 2);
  merge_pair(w, t, 1, 3);
  merge_pair(w, t, 2, 3);
  const bool eq12 = row(w, 1) == row(w, 2), eq23 = row(w, 2) == row(w, 3);
  if (eq12 && eq23) return resolv_sist_1x3(as_vector(row(w, 1)), t(1));
  // Row 1 repeats row 2, so the pair passed on must include row 3. Rows (1, 1, 0), (2, 2, 0), (0,
  // 1, 1) with t = (1, 2, 0) reduce to the first and last, giving x1 = 1 + p3, x2 = -p3, x3 = p3.
  if (eq12) return resolv_sist_2x3(two_rows(row(w, 2), row(w, 3)), rvec2{{t(2), t(3)}});
  return resolv_sist_2x3(two_rows(row(w, 1), row(w, 2)), rvec2{{t(1), t(2)}});
}

}  // namespace pelk_math_3d
