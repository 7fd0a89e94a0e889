// Eigenvalues and eigenvectors of a real symmetric matrix: Householder
// reflections bring it to tridiagonal form, then QL sweeps with an implicit
// Wilkinson shift diagonalise that. Everything in 4-byte floats; the zero
// tests compare against a double tolerance.
#include <cmath>
#include <vector>

#include "math_eigen.h"

namespace pelk_math_general {
namespace {

// Below this a row scale, a rotation length or an off-diagonal term counts
// as zero.
constexpr double zero_tol = 1.0e-12;
constexpr int max_sweeps = 200;

bool negligible(float x) { return static_cast<double>(x) <= zero_tol; }

// Work storage of one decomposition: the block, its diagonal d and
// off-diagonal e (e(i) couples i-1 and i during the reduction), and q, the
// product of the reflections and later the eigenvectors, n x n column-major.
struct tridiagonal {
  int n = 0;
  std::vector<float> z;  // the block, column-major
  std::vector<float> q;  // empty without vectors
  std::vector<float> d, e;

  float& at(std::vector<float>& m, int i, int j) { return m[static_cast<std::size_t>(j - 1) * n + (i - 1)]; }
  float& zz(int i, int j) { return at(z, i, j); }
  float& qq(int i, int j) { return at(q, i, j); }
};

// Reflects row k of the block onto its sub-diagonal element: P = I - v v^T / h
// acting on the indices 1..k-1, z <- P z P, q <- q P.
void reflect_row(tridiagonal& w, int k) {
  const int m = k - 1;
  float scale = 0.0f;
  for (int j = 1; j <= m; ++j) scale += std::fabs(w.zz(k, j));
  if (negligible(scale)) {
    w.e[k] = w.zz(k, m);
    return;
  }
  // Scaled so that the squares neither overflow nor underflow.
  std::vector<float> v(static_cast<std::size_t>(m) + 1, 0.0f);
  float sigma = 0.0f;
  for (int j = 1; j <= m; ++j) {
    v[j] = w.zz(k, j) / scale;
    sigma += v[j] * v[j];
  }
  const float last = v[m];
  const float alpha = last >= 0.0f ? -std::sqrt(sigma) : std::sqrt(sigma);
  const float h = sigma - last * alpha;  // v.v / 2 after the shift below
  v[m] = last - alpha;
  w.e[k] = scale * alpha;

  // Two-sided update of the leading block: p = B v / h, q = p - (v.p / 2h) v,
  // B <- B - v q^T - q v^T.
  std::vector<float> p(static_cast<std::size_t>(m) + 1, 0.0f);
  float vp = 0.0f;
  for (int i = 1; i <= m; ++i) {
    float s = 0.0f;
    for (int j = 1; j <= m; ++j) s += w.zz(i, j) * v[j];
    p[i] = s / h;
    vp += v[i] * p[i];
  }
  const float kk = vp / (h + h);
  for (int i = 1; i <= m; ++i) p[i] -= kk * v[i];
  for (int j = 1; j <= m; ++j)
    for (int i = 1; i <= m; ++i) w.zz(i, j) -= v[i] * p[j] + p[i] * v[j];
  for (int j = 1; j <= m; ++j) {
    const float x = j == m ? w.e[k] : 0.0f;
    w.zz(k, j) = x;
    w.zz(j, k) = x;
  }

  if (w.q.empty()) return;
  for (int r = 1; r <= w.n; ++r) {
    float s = 0.0f;
    for (int j = 1; j <= m; ++j) s += w.qq(r, j) * v[j];
    s /= h;
    for (int j = 1; j <= m; ++j) w.qq(r, j) -= s * v[j];
  }
}

void reduce(tridiagonal& w) {
  const int n = w.n;
  for (int k = n; k >= 3; --k) reflect_row(w, k);
  if (n >= 2) w.e[2] = w.zz(2, 1);
  w.e[1] = 0.0f;
  for (int i = 1; i <= n; ++i) w.d[i] = w.zz(i, i);
}

// First m >= l whose coupling to m+1 is lost in the float sum of the
// neighbouring diagonal terms, or n. The diagonal terms are summed first: a
// sum taken term by term and undone again leaves a rounding residue of its
// own even when the coupling is 0, and the sweeps would never settle.
int split_point(const tridiagonal& w, int l) {
  for (int m = l; m <= w.n - 1; ++m) {
    const float dd = std::fabs(w.d[m]) + std::fabs(w.d[m + 1]);
    float s = std::fabs(w.e[m]) + dd;
    s -= dd;
    if (negligible(std::fabs(s))) return m;
  }
  return w.n;
}

// Diagonalises the tridiagonal (d, e); e(i) couples i and i+1 here. Each
// sweep chases the bulge of a shifted QL step up from the split point m to l
// by plane rotations, which also turn the columns of q.
void ql_sweeps(tridiagonal& w) {
  const int n = w.n;
  const bool vectors = !w.q.empty();
  for (int i = 2; i <= n; ++i) w.e[i - 1] = w.e[i];
  w.e[n] = 0.0f;

  for (int l = 1; l <= n; ++l) {
    int sweeps = 0;
    for (;;) {
      const int m = split_point(w, l);
      if (m == l) break;
      if (sweeps == max_sweeps) {
        err_mathgen = true;
        err_mathgen_mess = vectors ? " Too many iterations in TQLI2" : " Too many iterations in TQLI1";
        break;
      }
      ++sweeps;
      // Wilkinson shift from the leading 2 x 2 block, applied implicitly.
      float g = (w.d[l + 1] - w.d[l]) / (2.0f * w.e[l]);
      float r = std::sqrt(g * g + 1.0f);
      g = w.d[m] - w.d[l] + w.e[l] / (g + (g < 0.0f ? -r : r));
      float s = 1.0f, c = 1.0f, shift = 0.0f;
      bool cut = false;
      for (int i = m - 1; i >= l; --i) {
        const float f = s * w.e[i];
        const float b = c * w.e[i];
        r = std::sqrt(f * f + g * g);
        w.e[i + 1] = r;
        if (negligible(r)) {
          // The rotation vanished: the matrix split above i; restart there.
          w.d[i + 1] -= shift;
          w.e[m] = 0.0f;
          cut = true;
          break;
        }
        s = f / r;
        c = g / r;
        g = w.d[i + 1] - shift;
        r = (w.d[i] - g) * s + 2.0f * c * b;
        shift = s * r;
        w.d[i + 1] = g + shift;
        g = c * r - b;
        if (vectors) {
          for (int k = 1; k <= n; ++k) {
            const float zi = w.qq(k, i), zn = w.qq(k, i + 1);
            w.qq(k, i + 1) = s * zi + c * zn;
            w.qq(k, i) = c * zi - s * zn;
          }
        }
      }
      if (cut) continue;
      w.d[l] -= shift;
      w.e[l] = g;
      w.e[m] = 0.0f;
    }
  }
}

// Selection sort into decreasing order; a later value equal to the running
// maximum takes its place, so equal values trade places (and vectors).
void sort_decreasing(tridiagonal& w) {
  const int n = w.n;
  for (int i = 1; i <= n - 1; ++i) {
    int k = i;
    for (int j = i + 1; j <= n; ++j)
      if (w.d[j] >= w.d[k]) k = j;
    if (k == i) continue;
    std::swap(w.d[i], w.d[k]);
    if (!w.q.empty())
      for (int r = 1; r <= n; ++r) std::swap(w.qq(r, i), w.qq(r, k));
  }
}

template <class Block>
void decompose(const Block& a, int n, bool vectors, bool keep_order, tridiagonal& w) {
  w.n = n;
  const auto nn = static_cast<std::size_t>(n);
  w.z.assign(nn * nn, 0.0f);
  for (int j = 1; j <= n; ++j)
    for (int i = 1; i <= n; ++i) w.zz(i, j) = a(i, j);
  if (vectors) {
    w.q.assign(nn * nn, 0.0f);
    for (int i = 1; i <= n; ++i) w.qq(i, i) = 1.0f;
  }
  w.d.assign(nn + 1, 0.0f);
  w.e.assign(nn + 1, 0.0f);
  reduce(w);
  ql_sweeps(w);
  if (!keep_order) sort_decreasing(w);
}

constexpr const char* dimension_text = " Diagonalize_SYMM: Error in dimension of input matrix: A(m,m) with m < n ";

void dimension_error() {
  err_mathgen = true;
  err_mathgen_mess = dimension_text;
}

}  // namespace

void diagonalize_symm(const pelk::matrix1<float>& a, int n, pelk::array1<float>& e_val,
                      pelk::matrix1<float>* e_vect, bool keep_order) {
  for (float& x : e_val.v) x = 0.0f;
  init_err_mathgen();
  if (a.rows() < n || a.cols() < n) return dimension_error();
  if (n < 1) return;
  if (e_val.size() < n) e_val.resize(n);
  tridiagonal w;
  decompose(a, n, e_vect != nullptr, keep_order, w);
  for (int i = 1; i <= n; ++i) e_val(i) = w.d[i];
  if (!e_vect) return;
  if (e_vect->rows() < n || e_vect->cols() < n) *e_vect = pelk::matrix1<float>(n, n);
  for (int j = 1; j <= n; ++j)
    for (int i = 1; i <= n; ++i) (*e_vect)(i, j) = w.qq(i, j);
}

void diagonalize_symm(const pelk::fixed_matrix<float, 3, 3>& a, int n, pelk::fixed_array<float, 1, 3>& e_val,
                      pelk::fixed_matrix<float, 3, 3>* e_vect, bool keep_order) {
  for (int i = 1; i <= 3; ++i) e_val(i) = 0.0f;
  init_err_mathgen();
  if (n > 3) return dimension_error();
  if (n < 1) return;
  tridiagonal w;
  decompose(a, n, e_vect != nullptr, keep_order, w);
  for (int i = 1; i <= n; ++i) e_val(i) = w.d[i];
  if (!e_vect) return;
  for (int j = 1; j <= n; ++j)
    for (int i = 1; i <= n; ++i) (*e_vect)(i, j) = w.qq(i, j);
}

}  // namespace pelk_math_general
