// Niggli reduction (Krivy and Gruber's eight steps with a tolerance) and its
// five entry points. Beside the six metric quantities, every step's integer
// change of basis is accumulated, so the reduction also knows the unimodular
// matrix from the input basis to the reduced one.
#include <cmath>
#include <cstdlib>

#include "crystal_internal.h"
#include "math3d_algebra.h"
#include "pelk_crystal_metrics.h"
#include "pelk_math_general.h"

namespace pelk_crystal_metrics {
namespace {

using crystal_internal::dot;
using crystal_internal::to_real;
using pelk_math_general::acosd_sp;
using pelk_math_general::cosd_sp;
using pelk_math_general::swap_sp;

const char* const iteration_limit = " The limit of iterations in Niggli_Cell_NiggliMat has been reached!";

void fail(const char* text) {
  err_crys = true;
  err_crys_mess = text;
}

// The basis of the reduction as it stands: A, B, C, xi = 2 b.c, eta = 2 a.c,
// zeta = 2 a.b, and the rows of m, the current axes in the input axes.
struct niggli_state {
  float A, B, C, xi, eta, zeta;
  imat3 m;

  // New axes given by the rows of t in the current axes: m := t m.
  void change_basis(const int (&t)[3][3]) {
    imat3 r{};
    for (int i = 1; i <= 3; ++i)
      for (int j = 1; j <= 3; ++j)
        r(i, j) = t[i - 1][0] * m(1, j) + t[i - 1][1] * m(2, j) + t[i - 1][2] * m(3, j);
    m = r;
  }
};

// The sign change of step 3 as a change of basis: diag(i, j, k) with
// ijk = 1 turns xi, eta, zeta into jk xi, ik eta, ij zeta. Of the four such
// matrices the one whose signs miss the fewest (by magnitude) of the values
// aimed at is taken; only values within the tolerance of 0 can be missed.
void sign_change_basis(niggli_state& s, const float (&before)[3], const float (&after)[3]) {
  static constexpr int diagonals[4][3] = {{1, 1, 1}, {1, -1, -1}, {-1, 1, -1}, {-1, -1, 1}};
  int best = 0;
  float best_miss = -1.0f;
  for (int d = 0; d < 4; ++d) {
    const int* g = diagonals[d];
    const int flips[3] = {g[1] * g[2], g[0] * g[2], g[0] * g[1]};
    float miss = 0.0f;
    for (int k = 0; k < 3; ++k)
      if (static_cast<float>(flips[k]) * before[k] != after[k]) miss += std::fabs(after[k]);
    if (best_miss < 0.0f || miss < best_miss) {
      best = d;
      best_miss = miss;
    }
  }
  const int* g = diagonals[best];
  const int t[3][3] = {{g[0], 0, 0}, {0, g[1], 0}, {0, 0, g[2]}};
  s.change_basis(t);
}

int sign_factor(float x, float eps) {
  if (std::fabs(x) < eps) return 0;
  return x < -eps ? -1 : 1;
}

// Steps 4 to 6, one form over three roles: x is twice the product of the
// axes `axis` and `by`, len the square of `by`, y the product the tie rules
// look at, w the product that moves with x, and sq the square of `axis`.
// When x is out of bounds (or on a bound, by the tie rules), axis' = axis -
// s by with s the sign of x.
bool subtract_axis(niggli_state& st, float& x, float len, float y, float& w, float& sq, float eps, int axis, int by) {
  if (!(std::fabs(x) - eps > len || (!(len - eps > x) && !(x - eps > len) && y - eps > 2.0f * w) ||
        (!(-(len + eps) > x) && !(x - eps > -len) && -eps > y)))
    return false;
  const int sg = x < -eps ? -1 : 1;
  sq = sq + len - sg * x;
  w = w - sg * y;
  x = x - 2.0f * sg * len;
  int t[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  t[axis - 1][by - 1] = -sg;
  st.change_basis(t);
  return true;
}

// One pass of the steps; true when the cell is reduced. Every comparison
// stands in its shifted form, quantities moved by eps before comparing.
bool niggli_pass(niggli_state& s, float eps) {
  float &A = s.A, &B = s.B, &C = s.C, &xi = s.xi, &eta = s.eta, &zeta = s.zeta;

  // 1: a and b change places (a' = -b, b' = -a, c' = -c keeps det 1).
  if (A - eps > B || (!(B - eps > A) && std::fabs(xi) - eps > std::fabs(eta))) {
    swap_sp(A, B);
    swap_sp(xi, eta);
    s.change_basis({{0, -1, 0}, {-1, 0, 0}, {0, 0, -1}});
  }
  // 2: b and c change places.
  if (B - eps > C || (!(C - eps > B) && std::fabs(eta) - eps > std::fabs(zeta))) {
    swap_sp(B, C);
    swap_sp(eta, zeta);
    s.change_basis({{-1, 0, 0}, {0, 0, -1}, {0, -1, 0}});
    return false;
  }
  // 3: all three products positive, or none positive.
  {
    const float before[3] = {xi, eta, zeta};
    const int f = sign_factor(xi, eps) * sign_factor(eta, eps) * sign_factor(zeta, eps);
    if (f > 0) {
      xi = std::fabs(xi);
      eta = std::fabs(eta);
      zeta = std::fabs(zeta);
    } else {
      xi = -std::fabs(xi);
      eta = -std::fabs(eta);
      zeta = -std::fabs(zeta);
    }
    sign_change_basis(s, before, {xi, eta, zeta});
  }
  // 4: c' = c - s b; 5: c' = c - s a; 6: b' = b - s a.
  if (subtract_axis(s, xi, B, zeta, eta, C, eps, 3, 2)) return false;
  if (subtract_axis(s, eta, A, zeta, xi, C, eps, 3, 1)) return false;
  if (subtract_axis(s, zeta, A, eta, xi, B, eps, 2, 1)) return false;
  // 7: c' = a + b + c.
  const float sum = B + xi + eta + zeta + A;
  if (-eps > sum || (eps > std::fabs(sum) && 2.0f * (A + eta) + zeta > eps)) {
    C = C + B + xi + eta + zeta + A;
    xi = 2.0f * B + xi + zeta;
    eta = 2.0f * A + eta + zeta;
    s.change_basis({{1, 0, 0}, {0, 1, 0}, {1, 1, 1}});
    return false;
  }
  return true;
}

vec3 lengths_of(const niggli_matrix& n) { return vec3{{std::sqrt(n(1, 1)), std::sqrt(n(1, 2)), std::sqrt(n(1, 3))}}; }

// Angles of a Niggli matrix from its lengths: row 2 over the products.
vec3 angles_of(const niggli_matrix& n, const vec3& l) {
  return vec3{{acosd_sp(n(2, 1) / (l(2) * l(3))), acosd_sp(n(2, 2) / (l(1) * l(3))),
               acosd_sp(n(2, 3) / (l(1) * l(2)))}};
}

void cell_of(const niggli_matrix& n, CELL_METRIC_TYPE& cell) {
  const vec3 l = lengths_of(n);
  set_crystal_cell(l, angles_of(n, l), cell);
}

niggli_matrix matrix_of_metric(const mat3& g) {
  niggli_matrix n{};
  n(1, 1) = g(1, 1);
  n(1, 2) = g(2, 2);
  n(1, 3) = g(3, 3);
  n(2, 1) = g(2, 3);
  n(2, 2) = g(1, 3);
  n(2, 3) = g(1, 2);
  return n;
}

}  // namespace

bool niggli_reduce(niggli_matrix& nmat, imat3& trans, int* passes) {
  niggli_state s{nmat(1, 1), nmat(1, 2), nmat(1, 3), 2.0f * nmat(2, 1), 2.0f * nmat(2, 2), 2.0f * nmat(2, 3), {}};
  s.m = imat3{{{1, 0, 0, 0, 1, 0, 0, 0, 1}}};
  const float eps = 1.0e-4f * std::pow(s.A * s.B * s.C, 0.16666667f);
  int count = 0;
  bool reduced = false;
  while (!reduced && count < niggli_pass_limit) {
    ++count;
    reduced = niggli_pass(s, eps);
  }
  nmat(1, 1) = s.A;
  nmat(1, 2) = s.B;
  nmat(1, 3) = s.C;
  nmat(2, 1) = 0.5f * s.xi;
  nmat(2, 2) = 0.5f * s.eta;
  nmat(2, 3) = 0.5f * s.zeta;
  trans = s.m;
  if (passes) *passes = count;
  return reduced;
}

void niggli_cell_nigglimat(niggli_matrix& nmat, niggli_point* point, CELL_METRIC_TYPE* cell, mat3* trans) {
  const bool search = trans && cell;
  CELL_METRIC_TYPE input;
  if (search) cell_of(nmat, input);
  imat3 steps{};
  if (!niggli_reduce(nmat, steps)) {
    fail(iteration_limit);
    return;
  }
  if (point) {
    const float c = nmat(1, 3);
    *point = niggli_point{{nmat(1, 1) / c, nmat(1, 2) / c, 2.0f * nmat(2, 1) / c, 2.0f * nmat(2, 2) / c,
                           2.0f * nmat(2, 3) / c}};
  }
  if (!cell) return;
  cell_of(nmat, *cell);
  if (!search) return;
  // A search that finds nothing within its tolerance still has the
  // reduction's own matrix, which is exact: the unit matrix would claim the
  // input cell is the reduced one.
  bool found = false;
  get_transfm_matrix(input, *cell, *trans, found);
  if (!found) *trans = to_real(steps);
}

void niggli_cell_abc(vec6& params, niggli_point* point, CELL_METRIC_TYPE* cell, mat3* trans) {
  init_err_crys();
  const float a = params(1), b = params(2), c = params(3);
  niggli_matrix n{};
  n(1, 1) = a * a;
  n(1, 2) = b * b;
  n(1, 3) = c * c;
  n(2, 1) = b * c * cosd_sp(params(4));
  n(2, 2) = c * a * cosd_sp(params(5));
  n(2, 3) = a * b * cosd_sp(params(6));
  CELL_METRIC_TYPE reduced;
  niggli_cell_nigglimat(n, point, &reduced, trans);
  if (err_crys) return;
  if (cell) *cell = reduced;
  const vec3 l = lengths_of(n);
  const vec3 ang = angles_of(n, l);
  for (int i = 1; i <= 3; ++i) {
    params(i) = l(i);
    params(i + 3) = ang(i);
  }
}

void niggli_cell_params(float& a, float& b, float& c, float& alpha, float& beta, float& gamma, niggli_point* point,
                        CELL_METRIC_TYPE* cell, mat3* trans) {
  init_err_crys();
  if (1.0f + gamma > alpha + beta || 1.0f + beta > alpha + gamma || 1.0f + alpha > beta + gamma) {
    fail(" The provided angles cannot set a unit cell!");
    return;
  }
  CELL_METRIC_TYPE local;
  set_crystal_cell(vec3{{a, b, c}}, vec3{{alpha, beta, gamma}}, local);
  if (err_crys) return;
  niggli_matrix n = matrix_of_metric(local.GD);
  niggli_cell_nigglimat(n, point, &local, trans);
  if (err_crys) return;
  if (cell) {
    *cell = local;
    return;
  }
  a = local.cell(1);
  b = local.cell(2);
  c = local.cell(3);
  alpha = local.ang(1);
  beta = local.ang(2);
  gamma = local.ang(3);
}

void niggli_cell_type(CELL_METRIC_TYPE& cell, niggli_point* point, CELL_METRIC_TYPE* reduced, mat3* trans) {
  init_err_crys();
  CELL_METRIC_TYPE local = cell;
  niggli_matrix n = matrix_of_metric(local.GD);
  niggli_cell_nigglimat(n, point, &local, trans);
  if (err_crys) return;
  if (reduced)
    *reduced = local;
  else
    cell = local;
}

void niggli_cell_vect(const vec3& a, const vec3& b, const vec3& c, niggli_point* point, CELL_METRIC_TYPE* cell,
                      mat3* trans) {
  init_err_crys();
  if (std::fabs(pelk_math_3d::determ_v_r(a, b, c)) < 1.0e-4f) {
    fail(" The three input vectors are nor linearly independent!");
    return;
  }
  niggli_matrix n{};
  n(1, 1) = dot(a, a);
  n(1, 2) = dot(b, b);
  n(1, 3) = dot(c, c);
  n(2, 1) = dot(b, c);
  n(2, 2) = dot(c, a);
  n(2, 3) = dot(a, b);
  CELL_METRIC_TYPE local;
  niggli_cell_nigglimat(n, point, &local, trans);
  if (!err_crys && cell) *cell = local;
}

}  // namespace pelk_crystal_metrics
