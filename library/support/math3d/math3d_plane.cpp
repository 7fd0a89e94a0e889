// Best plane through a set of points with esds. One evaluation takes the
// normal of the smallest eigenvalue of the scatter matrix (the root of its
// characteristic cubic by Newton's method from the smaller root of the
// quadratic part), then refines it by inverse iteration on the scatter matrix
// weighted by each point's esd along the normal. The esds of the plane come
// from 200 further evaluations on copies of the points moved by +-0.001 esd.
#include <cmath>
#include <vector>

#include "math3d_internal.h"
#include "math3d_plane.h"

namespace pelk_math_3d {

float internal::sign_generator::draw() {
  float s = (a + b) + c;
  if (b < 5.0e7f) s += 1357.0f;
  for (int k = 0; k < 2 && s >= 1.0e8f; ++k) s -= 1.0e8f;
  a = b;
  b = c;
  c = s;
  return s;
}

namespace {

using internal::dot;
using internal::minus;
using internal::row_of;

// Kept for the whole run: successive fits continue the sequence.
internal::sign_generator generator;

constexpr int perturbed_evaluations = 200;
constexpr int max_refinement_passes = 201;
constexpr int max_newton_steps = 100;
constexpr float perturbation = 0.001f;
constexpr float plus_draw = 5.0e7f;
// 1 / (perturbation sqrt(perturbed_evaluations)): the root mean square of the
// differences per unit of esd.
constexpr float esd_scale = 70.71068f;
constexpr float esd_sum_floor = 1.0e-8f;
// Of the cross products of two rows of S - lambda I, the first two rows' is
// used unless it is this much shorter than another (two rows nearly parallel).
constexpr float parallel_rows = 1.0e-3f;

const char* const fit_failure = "Error in Get_Plane_From_Points Procedure!";

void fail(std::string_view text) {
  err_math3d = true;
  err_math3d_mess = text;
}

bool normalise(vector3<float>& v) {
  const float l = std::sqrt(dot(v, v));
  if (!(l > 0.0f) || !std::isfinite(l)) return false;
  for (float& x : v.v) x /= l;
  return true;
}

bool zero(float x) { return std::fabs(x) <= pelk::tiny; }

// Smallest root of P(lambda) = det(S - lambda I) = -l^3 + T l^2 - M l + D.
bool smallest_eigenvalue(const mat3& s, float& lambda) {
  const float t = s(1, 1) + s(2, 2) + s(3, 3);
  const float m = s(1, 1) * s(2, 2) + s(1, 1) * s(3, 3) + s(2, 2) * s(3, 3) - s(1, 2) * s(1, 2) -
                  s(1, 3) * s(1, 3) - s(2, 3) * s(2, 3);
  const float delta = determ_a_r(s);
  lambda = 0.0f;
  if (std::fabs(delta) < eps) return true;
  const float disc = m * m - 4.0f * t * delta;
  if (!(disc >= 0.0f) || !(t > 0.0f)) return false;
  lambda = (m - std::sqrt(disc)) / (2.0f * t);
  if (std::fabs(lambda) < eps) return true;
  for (int step = 0; step < max_newton_steps; ++step) {
    const float p = -lambda * lambda * lambda + t * lambda * lambda - m * lambda + delta;
    const float dp = -3.0f * lambda * lambda + 2.0f * t * lambda - m;
    const bool settled = std::fabs(p) <= eps;
    if (dp == 0.0f || !std::isfinite(dp)) return settled;
    lambda -= p / dp;
    if (settled) return true;
  }
  return false;
}

// Unit normal of the points' best plane, unweighted.
bool scatter_normal(const mat3& s, vector3<float>& nrm) {
  if (zero(s(1, 1)) && zero(s(1, 2)) && zero(s(1, 3))) {
    nrm = vector3<float>{{1, 0, 0}};
    return true;
  }
  if (zero(s(1, 2)) && zero(s(2, 2)) && zero(s(2, 3))) {
    nrm = vector3<float>{{0, 1, 0}};
    return true;
  }
  if (zero(s(1, 3)) && zero(s(2, 3)) && zero(s(3, 3))) {
    nrm = vector3<float>{{0, 0, 1}};
    return true;
  }
  float lambda = 0.0f;
  if (!smallest_eigenvalue(s, lambda)) return false;
  const float a = s(1, 1) - lambda, b = s(2, 2) - lambda, c = s(3, 3) - lambda;
  // Minus the cross product of the first two rows of S - lambda I.
  nrm = vector3<float>{{s(1, 3) * b - s(1, 2) * s(2, 3), s(2, 3) * a - s(1, 2) * s(1, 3), s(1, 2) * s(1, 2) - a * b}};
  // When those rows are nearly parallel (points along a plane such as x = y)
  // the null direction comes from the third row with one of them.
  const vector3<float> r1{{a, s(1, 2), s(1, 3)}}, r2{{s(1, 2), b, s(2, 3)}}, r3{{s(1, 3), s(2, 3), c}};
  const vector3<float> c13 = cross_product(r3, r1), c23 = cross_product(r3, r2);
  const float l12 = dot(nrm, nrm), l13 = dot(c13, c13), l23 = dot(c23, c23);
  const float l_other = l13 > l23 ? l13 : l23;
  if (l12 < parallel_rows * parallel_rows * l_other) nrm = l13 > l23 ? c13 : c23;
  return normalise(nrm);
}

struct points_view {
  int n;
  const pelk::matrix1<float>& p;   // n x 3 coordinates
  const pelk::matrix1<float>& sp;  // their esds
};

// One evaluation: unit normal nrm and distance d (nrm . x = d on the plane).
bool evaluate(const points_view& pts, std::vector<float>& w, vector3<float>& nrm, float& d) {
  const int n = pts.n;
  if (n == 3) {
    const vector3<float> p1 = row_of(pts.p, 1);
    nrm = cross_product(minus(row_of(pts.p, 2), p1), minus(row_of(pts.p, 3), p1));
    if (!normalise(nrm)) return false;
    d = dot(nrm, p1);
    return true;
  }
  const float fn = static_cast<float>(n);
  vector3<float> c{};
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= 3; ++j) c(j) += pts.p(i, j);
  for (float& x : c.v) x /= fn;
  mat3 s{};
  for (int i = 1; i <= n; ++i) {
    const vector3<float> q = minus(row_of(pts.p, i), c);
    for (int k = 1; k <= 3; ++k)
      for (int j = k; j <= 3; ++j) s(j, k) += q(j) * q(k);
  }
  s(1, 2) = s(2, 1), s(1, 3) = s(3, 1), s(2, 3) = s(3, 2);
  if (!scatter_normal(s, nrm)) return false;

  vector3<float> wmean{};
  for (int pass = 0; pass < max_refinement_passes; ++pass) {
    // Weights from the esds along the normal; a point without esds takes the
    // smallest denominator of the others, and with none at all every weight
    // is one.
    float min_den = 0.0f;
    for (int i = 1; i <= n; ++i) {
      float den = 0.0f;
      for (int j = 1; j <= 3; ++j) {
        const float e = pts.sp(i, j) * nrm(j);
        den += e * e;
      }
      w[static_cast<std::size_t>(i - 1)] = den;
      if (den > 0.0f && (min_den == 0.0f || den < min_den)) min_den = den;
    }
    float wsum = 0.0f;
    for (float& wi : w) {
      wi = min_den > 0.0f ? 1.0f / (wi > 0.0f ? wi : min_den) : 1.0f;
      wsum += wi;
    }
    const float wbar = wsum / fn;
    for (float& wi : w) wi /= wbar;

    float sw = 0.0f;
    vector3<float> sx{};
    mat3 sxx{};
    for (int i = 1; i <= n; ++i) {
      const float wi = w[static_cast<std::size_t>(i - 1)];
      const vector3<float> x = row_of(pts.p, i);
      sw += wi;
      for (int k = 1; k <= 3; ++k) {
        sx(k) += wi * x(k);
        for (int j = k; j <= 3; ++j) sxx(j, k) += wi * x(j) * x(k);
      }
    }
    mat3 sm;
    for (int k = 1; k <= 3; ++k)
      for (int j = k; j <= 3; ++j) sm(j, k) = sm(k, j) = sxx(j, k) - sx(j) * sx(k) / sw;
    for (int k = 1; k <= 3; ++k) wmean(k) = sx(k) / sw;

    const mat3 adj = detail::adjugate(sm);
    const float det = detail::row1_determinant(sm, adj);
    if (!(std::fabs(det) > 0.1f * eps)) {
      d = dot(nrm, c);
      return true;
    }
    vector3<float> next;
    for (int i = 1; i <= 3; ++i) next(i) = (adj(i, 1) * nrm(1) + adj(i, 2) * nrm(2) + adj(i, 3) * nrm(3)) / det;
    if (!normalise(next)) return false;
    bool converged = true;
    for (int k = 1; k <= 3; ++k)
      if (!(std::fabs(std::fabs(next(k)) - std::fabs(nrm(k))) < eps)) converged = false;
    nrm = next;
    if (converged) break;
  }
  // Converged or not, the plane passes through the weighted mean.
  d = dot(nrm, wmean);
  return true;
}

char mode_letter(std::optional<std::string_view> mode) {
  if (!mode) return ' ';
  const auto k = mode->find_first_not_of(' ');
  return k == std::string_view::npos ? ' ' : (*mode)[k];
}

}  // namespace

void get_plane_from_points(int n, const pelk::matrix1<float>& x, const pelk::matrix1<float>& sx, plane4& plane,
                           plane4* plane_esd, std::optional<std::string_view> mode, const mat3* metric) {
  plane.fill(0.0f);
  if (plane_esd) plane_esd->fill(0.0f);
  init_err_math3d();
  if (n < 3) {
    fail("The number of Points is less than 3!");
    return;
  }
  const char letter = mode_letter(mode);
  const bool fractional = letter == 'F' || letter == 'f';
  if (fractional && !metric) {
    fail("You need pass the Metric array to convert Fractional to Orthogonal coordinates!");
    return;
  }

  // Work arrays of this call: orthogonal coordinates and esds, the moved
  // copy, the weights.
  pelk::matrix1<float> p(n, 3), sp(n, 3), q(n, 3);
  std::vector<float> w(static_cast<std::size_t>(n));
  for (int i = 1; i <= n; ++i)
    for (int k = 1; k <= 3; ++k) {
      if (fractional) {
        const mat3& g = *metric;
        p(i, k) = g(k, 1) * x(i, 1) + g(k, 2) * x(i, 2) + g(k, 3) * x(i, 3);
        sp(i, k) = g(k, 1) * sx(i, 1) + g(k, 2) * sx(i, 2) + g(k, 3) * sx(i, 3);
      } else {
        p(i, k) = x(i, k);
        sp(i, k) = sx(i, k);
      }
    }

  vector3<float> n0;
  float d0 = 0.0f;
  if (!evaluate({n, p, sp}, w, n0, d0)) {
    fail(fit_failure);
    return;
  }

  float sums[4] = {0, 0, 0, 0};
  for (int e = 0; e < perturbed_evaluations; ++e) {
    for (int i = 1; i <= n; ++i)
      for (int k = 1; k <= 3; ++k) {
        const float step = perturbation * sp(i, k);
        q(i, k) = generator.draw() >= plus_draw ? p(i, k) + step : p(i, k) - step;
      }
    vector3<float> nk;
    float dk = 0.0f;
    if (!evaluate({n, q, sp}, w, nk, dk)) {
      fail(fit_failure);
      return;
    }
    // (n, d) and (-n, -d) are one plane: compare it in the reference's sense.
    if (dot(nk, n0) < 0.0f) {
      for (float& c : nk.v) c = -c;
      dk = -dk;
    }
    const float diff[4] = {nk(1) - n0(1), nk(2) - n0(2), nk(3) - n0(3), dk - d0};
    for (int k = 0; k < 4; ++k)
      if (std::fabs(diff[k]) > 0.1f * eps) sums[k] += diff[k] * diff[k];
  }

  plane = plane4{{n0(1), n0(2), n0(3), -d0}};
  if (plane_esd)
    for (int k = 0; k < 4; ++k) (*plane_esd)(k + 1) = sums[k] > esd_sum_floor ? esd_scale * std::sqrt(sums[k]) : 0.0f;
}

}  // namespace pelk_math_3d
