// Substitution with LU factors, inversion through them, and the Gauss-Jordan
// inverse with full pivoting.
#include "math_lu.h"

#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include "math_state.h"

namespace pelk_math_general {
namespace {

// The determinant floor of the inversion, the single-precision 1e-36 in both
// precisions (1.0000000359391298e-36 as a double).
constexpr double det_floor = static_cast<double>(1.0e-36f);

// Column j (1-based) of b as a span.
template <class T>
std::span<T> column(pelk::matrix1<T>& b, int j) {
  // The span points into b's own storage, so solving on it writes the column in place; b must not
  // be resized while it is in use.
  const std::size_t n = static_cast<std::size_t>(b.rows());
  return std::span<T>(b.v).subspan(static_cast<std::size_t>(j - 1) * n, n);
}

template <class T>
void invert_matrix(const pelk::matrix1<T>& a, pelk::matrix1<T>& b, bool& singular, pelk::array1<int>* perm) {
  // The factors are built in a copy, so a is not altered by the decomposition, and b is assigned
  // only once a is no longer needed.
  const int n = a.rows();
  pelk::matrix1<T> w(n, n);
  for (int j = 1; j <= n; ++j)
    for (int i = 1; i <= n; ++i) w(i, j) = a(i, j);
  T parity = T(1);
  pelk::array1<int> p(n);
  lu_decomp(w, parity, singular, &p);
  if (perm) *perm = p;
  // On either singular exit b receives the working matrix as lu_decomp left it, not an inverse, so
  // callers have to test the flag before using b.
  if (singular) {
    b = std::move(w);
    return;
  }
  // Through the sum of logarithms, so that no partial product overflows.
  const T det = lu_determinant(w, parity);
  // This test depends on scale as well as rank: 1e-4 times the identity of order 10 has
  // determinant 1e-40 and is reported singular.
  if (std::fabs(static_cast<double>(det)) <= det_floor) {
    singular = true;
    b = std::move(w);
    return;
  }
  b = pelk::matrix1<T>(n, n, T(0));
  // Column j of the inverse solves a x = e_j, so each unit vector is placed in b and overwritten
  // by its solution.
  for (int j = 1; j <= n; ++j) {
    b(j, j) = T(1);
    lu_backsub(w, std::span<const int>(p.v), column(b, j));
  }
}

}  // namespace

template <class T>
void lu_backsub(const pelk::matrix1<T>& a, std::span<const int> perm, std::span<T> b) {
  const int n = a.rows();
  // Index of the first non-zero right-hand element, 0 until one is met. Leading zeros stay zero in
  // the forward pass, so for e_3 the sums start at row 3, which saves work on unit vectors.
  int first = 0;
  for (int i = 1; i <= n; ++i) {
    const int p = perm[static_cast<std::size_t>(i - 1)];
    // The exchanges are replayed in the order lu_decomp made them, so perm must be its indx record
    // and not a plain permutation. Since indx(i) >= i, elements already solved are not moved.
    T x = b[static_cast<std::size_t>(p - 1)];
    b[static_cast<std::size_t>(p - 1)] = b[static_cast<std::size_t>(i - 1)];
    if (first != 0) {
      for (int k = first; k <= i - 1; ++k) x -= a(i, k) * b[static_cast<std::size_t>(k - 1)];
    } else if (x != T(0)) {
      first = i;
    }
    b[static_cast<std::size_t>(i - 1)] = x;
  }
  // The upper factor is solved from the last row up, because row i needs the finished elements
  // below it; unlike the forward pass it divides by the stored pivot.
  for (int i = n; i >= 1; --i) {
    T x = b[static_cast<std::size_t>(i - 1)];
    for (int k = i + 1; k <= n; ++k) x -= a(i, k) * b[static_cast<std::size_t>(k - 1)];
    b[static_cast<std::size_t>(i - 1)] = x / a(i, i);
  }
}

template void lu_backsub<float>(const pelk::matrix1<float>&, std::span<const int>, std::span<float>);
template void lu_backsub<double>(const pelk::matrix1<double>&, std::span<const int>, std::span<double>);

void invert_matrix_sp(const pelk::matrix1<float>& a, pelk::matrix1<float>& b, bool& singular,
                      pelk::array1<int>* perm) {
  invert_matrix(a, b, singular, perm);
}

void invert_matrix_dp(const pelk::matrix1<double>& a, pelk::matrix1<double>& b, bool& singular,
                      pelk::array1<int>* perm) {
  invert_matrix(a, b, singular, perm);
}

void matinv(pelk::matrix1<float>& a, int n) {
  if (n < 1) return;
  if (n > a.rows() || n > a.cols()) {
    err_mathgen = true;
    err_mathgen_mess = " MatInv: order larger than the matrix";
    return;
  }
  // Elimination overwrites a, so this copy is what lets a failure at a later pivot restore the
  // input.
  const pelk::matrix1<float> saved = a;
  std::vector<int> r(static_cast<std::size_t>(n) + 1), q(static_cast<std::size_t>(n) + 1);
  for (int k = 1; k <= n; ++k) {
    // Row by row from (k,k); an element replaces the pivot unless the pivot
    // is strictly larger in magnitude, so the last of equal ones wins.
    float pivot = 0.0f;
    for (int i = k; i <= n; ++i)
      for (int c = k; c <= n; ++c)
        if (!(std::fabs(pivot) - std::fabs(a(i, c)) > 0.0f)) {
          pivot = a(i, c);
          r[k] = i;
          q[k] = c;
        }
    if (pivot == 0.0f || !std::isfinite(pivot)) {
      a = saved;
      err_mathgen = true;
      err_mathgen_mess = " MatInv: singular matrix";
      return;
    }
    // One of the two exchanged rows is negated, which keeps the determinant's sign; the closing
    // loop reverses exchange and sign together.
    if (r[k] > k)
      for (int c = 1; c <= n; ++c) {
        const float t = a(k, c);
        a(k, c) = a(r[k], c);
        a(r[k], c) = -t;
      }
    if (q[k] > k)
      for (int i = 1; i <= n; ++i) {
        const float t = a(i, k);
        a(i, k) = a(i, q[k]);
        a(i, q[k]) = -t;
      }
    // The order matters: column k is scaled first, the other elements then use it with the still
    // unscaled row k, and row k is divided last. For rows (4, 2) and (2, 3), step 1 gives (0.25,
    // 0.5) and (-0.5, 2), and step 2 gives the inverse (0.375, -0.25) and (-0.25, 0.5).
    for (int i = 1; i <= n; ++i)
      if (i != k) a(i, k) /= -pivot;
    for (int c = 1; c <= n; ++c) {
      if (c == k) continue;
      for (int i = 1; i <= n; ++i)
        if (i != k) a(i, c) += a(i, k) * a(k, c);
    }
    for (int c = 1; c <= n; ++c)
      if (c != k) a(k, c) /= pivot;
    a(k, k) = 1.0f / pivot;
  }
  // Exchanges are undone last to first, and a row exchange of the input becomes a column exchange
  // of the inverse, so r now acts on columns and q on rows.
  for (int k = n; k >= 1; --k) {
    if (r[k] > k)
      for (int i = 1; i <= n; ++i) {
        const float t = a(i, k);
        a(i, k) = -a(i, r[k]);
        a(i, r[k]) = t;
      }
    if (q[k] > k)
      for (int c = 1; c <= n; ++c) {
        const float t = a(k, c);
        a(k, c) = -a(q[k], c);
        a(q[k], c) = t;
      }
  }
}

}  // namespace pelk_math_general
