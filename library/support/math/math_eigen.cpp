// Eigenvalues and eigenvectors of a real symmetric matrix: Householder
// reflections bring it to tridiagonal form, then QL sweeps with an implicit
// Wilkinson shift diagonalise that. Everything in 4-byte floats; the zero
// tests compare against the module's double tolerance ep_ss. A Hermitian
// matrix goes through its real symmetric embedding of twice the order.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "math_eigen.h"

namespace pelk_math_general {
namespace {

constexpr int max_sweeps = 200;

bool negligible(float x) { return static_cast<double>(x) <= ep_ss; }

// 1-based access to a span.
struct vec1 {
  std::span<float> s;
  float& operator()(int i) const { return s[static_cast<std::size_t>(i - 1)]; }
};

bool fits(const pelk::matrix1<float>& a, int n) { return a.rows() >= n && a.cols() >= n; }
bool fits(std::span<float> v, int n) { return v.size() >= static_cast<std::size_t>(n); }

// Householder reduction, row k = n, n-1, ..., 3 of the leading block: with v
// the row's elements left of the diagonal (scaled by their magnitude sum) and
// its last element shifted by alpha = -sign |v|, P = I - v v^T / h, h = v.v/2,
// maps the row onto (0, ..., 0, scale alpha). The block 1..k-1 becomes P B P,
// through p = B v / h and q = p - (v.p / 2h) v: B <- B - v q^T - q v^T.
// Row k keeps v and column k keeps v / h for the accumulation; h(k) waits in
// d(k), p in e(1..k-1), which later steps fill.
void reduce(pelk::matrix1<float>& a, int n, vec1 d, vec1 e) {
  for (int k = n; k >= 3; --k) {
    const int m = k - 1;
    float scale = 0.0f;
    for (int j = 1; j <= m; ++j) scale += std::fabs(a(k, j));
    float h = 0.0f;
    if (negligible(scale)) {
      e(k) = a(k, m);
    } else {
      float sigma = 0.0f;
      for (int j = 1; j <= m; ++j) {
        a(k, j) /= scale;
        sigma += a(k, j) * a(k, j);
      }
      const float last = a(k, m);
      const float alpha = last >= 0.0f ? -std::sqrt(sigma) : std::sqrt(sigma);
      h = sigma - last * alpha;
      a(k, m) = last - alpha;
      e(k) = scale * alpha;
      float vp = 0.0f;
      for (int i = 1; i <= m; ++i) {
        float s = 0.0f;
        for (int j = 1; j <= m; ++j) s += a(i, j) * a(k, j);
        e(i) = s / h;
        vp += a(k, i) * e(i);
      }
      const float kk = vp / (h + h);
      for (int i = 1; i <= m; ++i) e(i) -= kk * a(k, i);
      for (int j = 1; j <= m; ++j)
        for (int i = 1; i <= m; ++i) a(i, j) -= a(k, i) * e(j) + e(i) * a(k, j);
      for (int j = 1; j <= m; ++j) a(j, k) = a(k, j) / h;
    }
    d(k) = h;
  }
  if (n >= 2) {
    e(2) = a(2, 1);
    d(2) = 0.0f;
  }
  e(1) = 0.0f;
  d(1) = 0.0f;
}

// Q = P_n P_(n-1) ... P_3 built into a from the inside out: before step i
// the block 1..i-1 holds P_(i-1) ... P_3 (the identity beyond its last
// reflection's indices), and P_i = I - v v^T / h acts on rows 1..i-1.
void accumulate(pelk::matrix1<float>& a, int n, vec1 d) {
  for (int i = 1; i <= n; ++i) {
    const int l = i - 1;
    if (std::fabs(static_cast<double>(d(i))) > ep_ss) {
      for (int j = 1; j <= l; ++j) {
        float g = 0.0f;
        for (int k = 1; k <= l; ++k) g += a(i, k) * a(k, j);
        for (int k = 1; k <= l; ++k) a(k, j) -= g * a(k, i);
      }
    }
    d(i) = a(i, i);
    a(i, i) = 1.0f;
    for (int j = 1; j <= l; ++j) a(j, i) = a(i, j) = 0.0f;
  }
}

void tridiagonalise(pelk::matrix1<float>& a, int n, std::span<float> ds, std::span<float> es, bool keep_q) {
  if (n < 1 || !fits(a, n) || !fits(ds, n) || !fits(es, n)) return;
  const vec1 d{ds}, e{es};
  reduce(a, n, d, e);
  if (keep_q) {
    accumulate(a, n, d);
  } else {
    for (int i = 1; i <= n; ++i) d(i) = a(i, i);
  }
}

// First m >= l whose coupling to m+1 is lost in the float sum of the
// neighbouring diagonal terms, or n. The diagonal terms are summed first: a
// sum taken term by term and undone again leaves a rounding residue of its
// own even when the coupling is 0, and the sweeps would never settle.
int split_point(vec1 d, vec1 e, int n, int l) {
  for (int m = l; m <= n - 1; ++m) {
    const float dd = std::fabs(d(m)) + std::fabs(d(m + 1));
    float s = std::fabs(e(m)) + dd;
    s -= dd;
    if (negligible(std::fabs(s))) return m;
  }
  return n;
}

// Diagonalises the tridiagonal (d, e); after the shift e(i) couples i and
// i+1. Each sweep chases the bulge of a shifted QL step up from the split
// point m to l by plane rotations, which also turn the columns of z.
void ql_sweeps(std::span<float> ds, std::span<float> es, int n, pelk::matrix1<float>* z) {
  init_err_mathgen();
  if (n < 1 || !fits(ds, n) || !fits(es, n) || (z && !fits(*z, n))) return;
  const vec1 d{ds}, e{es};
  for (int i = 2; i <= n; ++i) e(i - 1) = e(i);
  e(n) = 0.0f;

  for (int l = 1; l <= n; ++l) {
    int sweeps = 0;
    for (;;) {
      const int m = split_point(d, e, n, l);
      if (m == l) break;
      if (sweeps == max_sweeps) {
        err_mathgen = true;
        err_mathgen_mess = z ? " Too many iterations in TQLI2" : " Too many iterations in TQLI1";
        break;
      }
      ++sweeps;
      // Wilkinson shift from the leading 2 x 2 block, applied implicitly. A
      // coupling of exactly 0 (reached only when ep_ss < 0 keeps the split
      // test from ever passing) takes the limit of the formula, not 0/0.
      float g = d(m) - d(l);
      float r = 0.0f;
      if (e(l) != 0.0f) {
        g = (d(l + 1) - d(l)) / (2.0f * e(l));
        r = std::sqrt(g * g + 1.0f);
        g = d(m) - d(l) + e(l) / (g + (g < 0.0f ? -r : r));
      }
      float s = 1.0f, c = 1.0f, shift = 0.0f;
      bool cut = false;
      for (int i = m - 1; i >= l; --i) {
        const float f = s * e(i);
        const float b = c * e(i);
        r = std::sqrt(f * f + g * g);
        e(i + 1) = r;
        if (negligible(r) || r == 0.0f) {
          // The rotation vanished: the matrix split above i; restart there.
          d(i + 1) -= shift;
          e(m) = 0.0f;
          cut = true;
          break;
        }
        s = f / r;
        c = g / r;
        g = d(i + 1) - shift;
        r = (d(i) - g) * s + 2.0f * c * b;
        shift = s * r;
        d(i + 1) = g + shift;
        g = c * r - b;
        if (z) {
          for (int k = 1; k <= n; ++k) {
            const float zi = (*z)(k, i), zn = (*z)(k, i + 1);
            (*z)(k, i + 1) = s * zi + c * zn;
            (*z)(k, i) = c * zi - s * zn;
          }
        }
      }
      if (cut) continue;
      d(l) -= shift;
      e(l) = g;
      e(m) = 0.0f;
    }
  }
}

void sort_descending(std::span<float> ds, pelk::matrix1<float>* v, int n) {
  if (n < 2 || !fits(ds, n) || (v && !fits(*v, n))) return;
  const vec1 d{ds};
  for (int i = 1; i <= n - 1; ++i) {
    int k = i;
    for (int j = i + 1; j <= n; ++j)
      if (d(j) >= d(k)) k = j;
    if (k == i) continue;
    std::swap(d(i), d(k));
    if (v)
      for (int r = 1; r <= n; ++r) std::swap((*v)(r, i), (*v)(r, k));
  }
}

// The real procedure on the work matrix w of order n: values into d and,
// with vectors, the eigenvectors into w.
void real_symmetric(pelk::matrix1<float>& w, int n, bool vectors, bool keep_order, std::span<float> d) {
  std::vector<float> e(static_cast<std::size_t>(n));
  if (vectors) {
    tred2(w, n, d, e);
    tqli2(d, e, n, w);
  } else {
    tred1(w, n, d, e);
    tqli1(d, e, n);
  }
  if (!keep_order) eigsrt(d, w, n, vectors ? 1 : 0);
}

// The symmetric block a(1..n, 1..n) through a work copy; values and vectors
// (when asked for) large enough already.
template <class Block, class Values, class Vectors>
void diagonalize_block(const Block& a, int n, Values& e_val, Vectors* e_vect, bool keep_order) {
  pelk::matrix1<float> w(n, n);
  for (int j = 1; j <= n; ++j)
    for (int i = 1; i <= n; ++i) w(i, j) = a(i, j);
  std::vector<float> d(static_cast<std::size_t>(n), 0.0f);
  real_symmetric(w, n, e_vect != nullptr, keep_order, d);
  for (int i = 1; i <= n; ++i) e_val(i) = d[static_cast<std::size_t>(i - 1)];
  if (!e_vect) return;
  for (int j = 1; j <= n; ++j)
    for (int i = 1; i <= n; ++i) (*e_vect)(i, j) = w(i, j);
}

void dimension_error(const char* text) {
  err_mathgen = true;
  err_mathgen_mess = text;
}

// The common start of the decompositions: values cleared over their whole
// extent, the error pair reset; false, with the dimension text when the block
// is larger than the matrix, or for n < 1. Otherwise the values can take n.
bool start(pelk::array1<float>& e_val, int rows, int cols, int n, const char* dimension_text) {
  for (float& x : e_val.v) x = 0.0f;
  init_err_mathgen();
  if (rows < n || cols < n) {
    dimension_error(dimension_text);
    return false;
  }
  if (n < 1) return false;
  if (e_val.size() < n) e_val.resize(n);
  return true;
}

constexpr const char* symm_dimension_text =
    " Diagonalize_SYMM: Error in dimension of input matrix: A(m,m) with m < n ";
constexpr const char* herm_dimension_text =
    " Diagonalize_HERM: Error in dimension of input matrix: A(m,m) with m < n ";

// ---- Hermitian matrices ---------------------------------------------------------

using cfloat = std::complex<float>;

// One eigenvalue of the Hermitian matrix: its value and the two columns of
// the embedding's eigenvectors that carry it.
struct pair_of_copies {
  float value;
  int first, second;
};

// Each copy pairs with the unpaired later copy nearest in value.
std::vector<pair_of_copies> pair_copies(const std::vector<float>& w) {
  const int m = static_cast<int>(w.size());
  std::vector<bool> used(static_cast<std::size_t>(m), false);
  std::vector<pair_of_copies> pairs;
  for (int i = 0; i < m; ++i) {
    if (used[static_cast<std::size_t>(i)]) continue;
    int best = -1;
    for (int j = i + 1; j < m; ++j) {
      if (used[static_cast<std::size_t>(j)]) continue;
      const float gap = std::fabs(w[static_cast<std::size_t>(j)] - w[static_cast<std::size_t>(i)]);
      if (best < 0 || gap < std::fabs(w[static_cast<std::size_t>(best)] - w[static_cast<std::size_t>(i)])) best = j;
    }
    if (best < 0) break;
    used[static_cast<std::size_t>(i)] = used[static_cast<std::size_t>(best)] = true;
    pairs.push_back({w[static_cast<std::size_t>(i)], i + 1, best + 1});
  }
  return pairs;
}

// Column c of the 2n x 2n eigenvectors as the complex vector x + i y.
std::vector<cfloat> complex_column(const pelk::matrix1<float>& z, int n, int c) {
  std::vector<cfloat> u(static_cast<std::size_t>(n));
  for (int j = 1; j <= n; ++j) u[static_cast<std::size_t>(j - 1)] = cfloat(z(j, c), z(n + j, c));
  return u;
}

// u less its components along the orthonormal q's (twice, for accuracy), and
// the squared norm of what remains.
float orthogonalise(std::vector<cfloat>& u, const std::vector<std::vector<cfloat>>& q) {
  for (int pass = 0; pass < 2; ++pass)
    for (const auto& v : q) {
      cfloat p = 0.0f;
      for (std::size_t j = 0; j < u.size(); ++j) p += std::conj(v[j]) * u[j];
      for (std::size_t j = 0; j < u.size(); ++j) u[j] -= p * v[j];
    }
  float s = 0.0f;
  for (const cfloat& x : u) s += std::norm(x);
  return s;
}

// The complex vectors of the pairs. Pairs whose values agree within tol form
// a group; within it each pair takes, of the group's real eigenvectors made
// orthogonal to the vectors chosen so far, the first of its own two, then of
// the others, that keeps at least half the largest remaining squared norm.
// A pair of a simple eigenvalue so takes its own first copy, and the k pairs
// of a k-fold eigenvalue get k orthonormal vectors: any two real eigenvectors
// [x; y] and [-y; x] give complex vectors that differ by a factor i. The
// vectors of earlier groups are projected out too: for close but distinct
// eigenvalues the float eigenvectors of the embedding mix the two pairs a
// little, which would leave their complex vectors not quite orthogonal.
std::vector<std::vector<cfloat>> hermitian_vectors(const pelk::matrix1<float>& z, int n,
                                                   const std::vector<pair_of_copies>& pairs, float tol) {
  const std::size_t np = pairs.size();
  std::vector<std::size_t> by_value(np);
  for (std::size_t k = 0; k < np; ++k) by_value[k] = k;
  std::stable_sort(by_value.begin(), by_value.end(),
                   [&](std::size_t a, std::size_t b) { return pairs[a].value > pairs[b].value; });
  std::vector<int> group(np, 0);
  for (std::size_t r = 1; r < np; ++r) {
    const bool same = pairs[by_value[r - 1]].value - pairs[by_value[r]].value <= tol;
    group[by_value[r]] = group[by_value[r - 1]] + (same ? 0 : 1);
  }

  std::vector<std::vector<cfloat>> result(np), chosen;
  std::vector<bool> done(np, false);
  for (std::size_t k = 0; k < np; ++k) {
    if (done[k]) continue;
    std::vector<std::size_t> members;
    for (std::size_t t = k; t < np; ++t)
      if (group[t] == group[k]) members.push_back(t);
    for (std::size_t t : members) {
      std::vector<int> candidates{pairs[t].first, pairs[t].second};
      for (std::size_t o : members)
        if (o != t) {
          candidates.push_back(pairs[o].first);
          candidates.push_back(pairs[o].second);
        }
      std::vector<std::vector<cfloat>> rest;
      std::vector<float> norms;
      float largest = 0.0f;
      for (int c : candidates) {
        rest.push_back(complex_column(z, n, c));
        norms.push_back(orthogonalise(rest.back(), chosen));
        largest = std::max(largest, norms.back());
      }
      std::size_t pick = 0;
      while (pick + 1 < rest.size() && !(norms[pick] >= 0.5f * largest)) ++pick;
      std::vector<cfloat> u = rest[pick];
      const float len = std::sqrt(norms[pick]);
      if (len > 0.0f)
        for (cfloat& x : u) x /= len;
      chosen.push_back(u);
      result[t] = u;
      done[t] = true;
    }
  }
  return result;
}

}  // namespace

void tred1(pelk::matrix1<float>& a, int n, std::span<float> d, std::span<float> e) {
  tridiagonalise(a, n, d, e, false);
}

void tred2(pelk::matrix1<float>& a, int n, std::span<float> d, std::span<float> e) {
  tridiagonalise(a, n, d, e, true);
}

void tqli1(std::span<float> d, std::span<float> e, int n) { ql_sweeps(d, e, n, nullptr); }

void tqli2(std::span<float> d, std::span<float> e, int n, pelk::matrix1<float>& z) { ql_sweeps(d, e, n, &z); }

void eigsrt(std::span<float> d, pelk::matrix1<float>& v, int n, int io) {
  sort_descending(d, io == 1 ? &v : nullptr, n);
}

void diagonalize_symm(const pelk::matrix1<float>& a, int n, pelk::array1<float>& e_val,
                      pelk::matrix1<float>* e_vect, bool keep_order) {
  if (!start(e_val, a.rows(), a.cols(), n, symm_dimension_text)) return;
  if (e_vect && (e_vect->rows() < n || e_vect->cols() < n)) *e_vect = pelk::matrix1<float>(n, n);
  diagonalize_block(a, n, e_val, e_vect, keep_order);
}

void diagonalize_symm(const pelk::fixed_matrix<float, 3, 3>& a, int n, pelk::fixed_array<float, 1, 3>& e_val,
                      pelk::fixed_matrix<float, 3, 3>* e_vect, bool keep_order) {
  for (int i = 1; i <= 3; ++i) e_val(i) = 0.0f;
  init_err_mathgen();
  if (n > 3) return dimension_error(symm_dimension_text);
  if (n < 1) return;
  diagonalize_block(a, n, e_val, e_vect, keep_order);
}

void diagonalize_herm(pelk::matrix_view<cfloat> a, int n, pelk::array1<float>& e_val,
                      pelk::matrix1<cfloat>* e_vect, bool keep_order) {
  if (!start(e_val, a.rows(), a.cols(), n, herm_dimension_text)) return;
  // [X, -Y; Y, X] is symmetric for a Hermitian X + iY, and [x; y] is an
  // eigenvector of it exactly when x + iy is one of the matrix.
  const int m = 2 * n;
  pelk::matrix1<float> w(m, m);
  for (int j = 1; j <= n; ++j)
    for (int i = 1; i <= n; ++i) {
      const cfloat v = a(i, j);
      w(i, j) = w(i + n, j + n) = v.real();
      w(i, j + n) = -v.imag();
      w(i + n, j) = v.imag();
    }
  const bool vectors = e_vect != nullptr;
  std::vector<float> d(static_cast<std::size_t>(m), 0.0f);
  real_symmetric(w, m, vectors, keep_order, d);
  const std::vector<pair_of_copies> pairs = pair_copies(d);
  for (int k = 1; k <= n && k <= static_cast<int>(pairs.size()); ++k)
    e_val(k) = pairs[static_cast<std::size_t>(k - 1)].value;
  if (!vectors) return;
  float largest = 0.0f;
  for (float v : d) largest = std::max(largest, std::fabs(v));
  const auto u = hermitian_vectors(w, n, pairs, 1.0e-5f * largest);
  if (e_vect->rows() < n || e_vect->cols() < n) *e_vect = pelk::matrix1<cfloat>(n, n);
  for (int k = 1; k <= n && k <= static_cast<int>(u.size()); ++k)
    for (int j = 1; j <= n; ++j) (*e_vect)(j, k) = u[static_cast<std::size_t>(k - 1)][static_cast<std::size_t>(j - 1)];
}

}  // namespace pelk_math_general
