// Singular value decomposition (Householder bidiagonalisation and shifted QR
// sweeps), the rank it gives, and the linear-dependence tests built on it.
#include "math_svd.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "math_state.h"

namespace pelk_math_general {
namespace {

// The smallest positive normal number of T. Scales and divisors not above it are treated as zero.
template <class T>
constexpr T tiny = std::numeric_limits<T>::min();

// |x| with the sign of y; a negative zero y counts as positive.
template <class T>
T sign(T x, T y) {
  return y >= T(0) ? std::fabs(x) : -std::fabs(x);
}

// Computes sqrt(a^2 + b^2) with the larger magnitude factored out, so only a ratio of at most 1 is
// squared. For 3 and 4, r = 0.75 and 4 * sqrt(1.5625) = 5; in float, 3e30 and 4e30 work too,
// though their squares would overflow.
template <class T>
T pythag(T a, T b) {
  const T aa = std::fabs(a), bb = std::fabs(b);
  if (aa > bb) {
    const T r = bb / aa;
    return aa * std::sqrt(T(1) + r * r);
  }
  // bb is the larger magnitude here, so both are negligible; returning now avoids 0/0.
  if (bb < tiny<T>) return T(0);
  const T r = aa / bb;
  return bb * std::sqrt(T(1) + r * r);
}

template <class T>
pelk::matrix1<T> outerprod(std::span<const T> a, std::span<const T> b) {
  pelk::matrix1<T> c(static_cast<int>(a.size()), static_cast<int>(b.size()));
  // Fills the storage column by column, with a running down each column: element (i+1, j+1) is
  // a[i] * b[j].
  for (std::size_t j = 0; j < b.size(); ++j)
    for (std::size_t i = 0; i < a.size(); ++i) c.v[j * a.size() + i] = a[i] * b[j];
  return c;
}

// Factors a into U W V^T. a is overwritten by U, w1 receives the diagonal of W, unsorted, and v
// receives V itself, not its transpose. The reduction leaves its reflection vectors in a, where
// the two accumulation loops pick them up; the final rotations then act on the columns of a and v
// alike. A size mismatch returns before anything but the error pair is touched.
template <class T>
void svdcmp(pelk::matrix1<T>& a, std::span<T> w1, pelk::matrix1<T>& v, const char* name) {
  init_err_mathgen();
  const int m = a.rows(), n = a.cols();
  if (v.rows() != n || v.cols() != n || w1.size() != static_cast<std::size_t>(n)) {
    err_mathgen = true;
    err_mathgen_mess = std::string(" => Physical dimensions of arguments in ") + name + " are not compatible ";
    return;
  }
  if (n == 0) return;
  // 1-based views of the work vectors and of w.
  std::vector<T> ev(static_cast<std::size_t>(n) + 1, T(0)), pv(static_cast<std::size_t>(n) + 1, T(0)),
      qv(static_cast<std::size_t>(m) + 1, T(0));
  auto e = [&](int i) -> T& { return ev[static_cast<std::size_t>(i)]; };
  auto p = [&](int i) -> T& { return pv[static_cast<std::size_t>(i)]; };
  auto q = [&](int i) -> T& { return qv[static_cast<std::size_t>(i)]; };
  auto w = [&](int i) -> T& { return w1[static_cast<std::size_t>(i - 1)]; };

  // Householder reduction to bidiagonal form.
  T g = 0, scale = 0;
  int l = 1;
  for (int i = 1; i <= n; ++i) {
    l = i + 1;
    // g and scale still come from the row step of the previous turn, so e(i) is the element above
    // the diagonal in column i. Both start at 0, which makes e(1) = 0, and the search for a split
    // relies on that.
    e(i) = scale * g;
    g = scale = 0;
    if (i <= m) {
      // Dividing by the sum of magnitudes keeps the squares in s from overflowing or vanishing. A
      // column with no usable scale is skipped and gives w(i) = 0.
      for (int k = i; k <= m; ++k) scale += std::fabs(a(k, i));
      if (scale > tiny<T>) {
        T s = 0;
        for (int k = i; k <= m; ++k) {
          a(k, i) /= scale;
          s += a(k, i) * a(k, i);
        }
        const T f = a(i, i);
        // g takes the sign opposite to f, so f - g adds magnitudes and loses no digits. For a
        // column (3, 4): scale = 7, f = 3/7, s = 25/49, g = -5/7, hence w(i) = -5. Negative values
        // are allowed until convergence.
        g = -sign(std::sqrt(s), f);
        const T h = f * g - s;
        a(i, i) = f - g;
        for (int j = l; j <= n; ++j) {
          T t = 0;
          for (int k = i; k <= m; ++k) t += a(k, i) * a(k, j);
          p(j) = t / h;
        }
        for (int j = l; j <= n; ++j)
          for (int k = i; k <= m; ++k) a(k, j) += a(k, i) * p(j);
        for (int k = i; k <= m; ++k) a(k, i) *= scale;
      }
    }
    w(i) = scale * g;
    g = scale = 0;
    // The last column has nothing to its right, so it needs no row reflection.
    if (i <= m && i != n) {
      for (int k = l; k <= n; ++k) scale += std::fabs(a(i, k));
      if (scale > tiny<T>) {
        T s = 0;
        for (int k = l; k <= n; ++k) {
          a(i, k) /= scale;
          s += a(i, k) * a(i, k);
        }
        const T f = a(i, l);
        g = -sign(std::sqrt(s), f);
        const T h = f * g - s;
        a(i, l) = f - g;
        for (int k = l; k <= n; ++k) e(k) = a(i, k) / h;
        for (int j = l; j <= m; ++j) {
          T t = 0;
          for (int k = l; k <= n; ++k) t += a(j, k) * a(i, k);
          q(j) = t;
        }
        for (int k = l; k <= n; ++k)
          for (int j = l; j <= m; ++j) a(j, k) += q(j) * e(k);
        for (int k = l; k <= n; ++k) a(i, k) *= scale;
      }
    }
  }
  T bnorm = 0;
  for (int i = 1; i <= n; ++i) bnorm = std::max(bnorm, std::fabs(w(i)) + std::fabs(e(i)));
  // Negligible means lost in rounding when added to bnorm, so the test adapts to the precision of
  // T and the size of the matrix. With bnorm = 1 in float, 1e-9 is negligible and 1e-3 is not.
  auto negligible = [&](T x) { return std::fabs(x) + bnorm == bnorm; };

  // Right-hand transformations into v.
  for (int i = n; i >= 1; --i) {
    if (i < n) {
      // g is e(i+1) and l is i+1, both left by the previous turn, so the loop must run downwards.
      // For rows beyond m that e is 0, which also keeps a(i, j) from being read outside the
      // matrix.
      if (std::fabs(g) > tiny<T>) {
        // Two divisions instead of one by the product a(i, l) * g, which could underflow.
        for (int j = l; j <= n; ++j) v(j, i) = (a(i, j) / a(i, l)) / g;
        for (int j = l; j <= n; ++j) {
          T t = 0;
          for (int k = l; k <= n; ++k) t += a(i, k) * v(k, j);
          p(j) = t;
        }
        for (int j = l; j <= n; ++j)
          for (int k = l; k <= n; ++k) v(k, j) += v(k, i) * p(j);
      }
      for (int j = l; j <= n; ++j) v(i, j) = v(j, i) = 0;
    }
    v(i, i) = 1;
    g = e(i);
    l = i;
  }

  // Left-hand transformations into a.
  for (int i = std::min(m, n); i >= 1; --i) {
    l = i + 1;
    g = w(i);
    for (int j = l; j <= n; ++j) a(i, j) = 0;
    if (std::fabs(g) > tiny<T>) {
      g = T(1) / g;
      for (int j = l; j <= n; ++j) {
        T t = 0;
        for (int k = l; k <= m; ++k) t += a(k, i) * a(k, j);
        // a(i, i) * w(i) equals the h of the reduction, apart from the square of the scale,
        // because h = g * (f - g). This is why the vectors were multiplied by scale again after
        // use.
        p(j) = (t / a(i, i)) * g;
      }
      for (int j = l; j <= n; ++j)
        for (int k = i; k <= m; ++k) a(k, j) += a(k, i) * p(j);
      for (int k = i; k <= m; ++k) a(k, i) *= g;
    } else {
      // Without a reflection the column is cleared, and the 1 added below turns it into a unit
      // vector.
      for (int k = i; k <= m; ++k) a(k, i) = 0;
    }
    a(i, i) += T(1);
  }

  // Columns i and j of x rotated by (c, s) over rows 1..rows.
  auto rotate = [](pelk::matrix1<T>& x, int rows, int j, int i, T c, T s) {
    for (int r = 1; r <= rows; ++r) {
      const T y = x(r, j), z = x(r, i);
      x(r, j) = y * c + z * s;
      x(r, i) = -y * s + z * c;
    }
  };

  // Diagonalisation of the bidiagonal form.
  for (int k = n; k >= 1; --k) {
    for (int pass = 1; pass <= 500; ++pass) {
      bool cancel = false;
      // Searches upwards for the start l of the block to treat. A negligible e(l) separates it
      // from the rows above; a negligible w(l-1) allows e(l) to be rotated away first.
      for (l = k; l >= 1; --l) {
        // e(1) is 0, so the search ends at l = 1 (also when bnorm is not
        // finite and nothing compares negligible).
        if (l == 1 || negligible(e(l))) break;
        if (negligible(w(l - 1))) {
          cancel = true;
          break;
        }
      }
      if (cancel) {
        // With c = 0 and s = 1 the first turn takes all of e(l) into f and sets e(l) to 0. Each
        // rotation of columns l-1 and i then pushes the remainder one column further, until it is
        // negligible or has passed k.
        T c = 0, s = 1;
        for (int i = l; i <= k; ++i) {
          const T f = s * e(i);
          e(i) = c * e(i);
          if (negligible(f)) break;
          g = w(i);
          T h = pythag(f, g);
          w(i) = h;
          h = T(1) / h;
          c = g * h;
          s = -(f * h);
          rotate(a, m, l - 1, i, c, s);
        }
      }
      // Read only now, because the cancellation may have changed w(k).
      T z = w(k);
      if (l == k) {
        // Changing the sign of w(k) together with column k of v leaves the product U W V^T
        // unchanged and makes the singular value non-negative.
        if (z < T(0)) {
          w(k) = -z;
          for (int r = 1; r <= n; ++r) v(r, k) = -v(r, k);
        }
        break;
      }
      // At most 499 sweeps are made for each k. On failure a, w1 and v keep their partly rotated
      // contents.
      if (pass == 500) {
        err_mathgen = true;
        err_mathgen_mess = std::string(" => ") + name + ": convergence not reached ! ";
        return;
      }
      T x = w(l), y = w(k - 1);
      g = e(k - 1);
      T h = e(k);
      // The shift comes from the trailing 2 x 2 part of the block and speeds up the decay of e(k).
      // l < k holds here, so k-1 exists. In a pass without cancellation, the search has already
      // found h, y and w(l) not negligible, so the divisors are nonzero.
      T f = ((y - z) * (y + z) + (g - h) * (g + h)) / (T(2) * h * y);
      g = pythag(f, T(1));
      f = ((x - z) * (x + z) + h * ((y / (f + sign(g, f))) - h)) / x;
      T c = 1, s = 1;
      // One sweep down the block. The rotation of v makes an unwanted element h = y * s below the
      // diagonal; the rotation of a removes it and passes another one to the next column, until it
      // leaves the block at k.
      for (int j = l; j <= k - 1; ++j) {
        const int i = j + 1;
        g = e(i);
        y = w(i);
        h = s * g;
        g = c * g;
        z = pythag(f, h);
        e(j) = z;
        c = f / z;
        s = h / z;
        f = x * c + g * s;
        g = -x * s + g * c;
        h = y * s;
        y = y * c;
        rotate(v, n, j, i, c, s);
        z = pythag(f, h);
        w(j) = z;
        // When z vanishes, any rotation will do, so c and s keep the values used for v.
        if (std::fabs(z) > tiny<T>) {
          z = T(1) / z;
          c = f * z;
          s = h * z;
        }
        f = c * g + s * y;
        x = -s * g + c * y;
        rotate(a, m, j, i, c, s);
      }
      e(l) = 0;
      e(k) = f;
      w(k) = x;
    }
  }
}

template <class T>
int rank(pelk::matrix_view<T> a, T tol, const char* name) {
  // svdcmp overwrites its input, so it works on a copy and the caller's matrix stays as it was.
  pelk::matrix1<T> u(a.rows(), a.cols());
  for (int j = 1; j <= a.cols(); ++j)
    for (int i = 1; i <= a.rows(); ++i) u(i, j) = a(i, j);
  std::vector<T> w(static_cast<std::size_t>(a.cols()));
  pelk::matrix1<T> v(a.cols(), a.cols());
  svdcmp(u, std::span<T>(w), v, name);
  if (err_mathgen || a.cols() < 1) return 0;
  // tol is absolute, not relative to the largest singular value: {2, 1e-9} with tol = 1e-6 gives
  // rank 1.
  return static_cast<int>(std::count_if(w.begin(), w.end(), [tol](T x) { return x > tol; }));
}

// Element conversions into the double work matrix.
inline double widen(float x) { return x; }
// Integers pass through single precision, so magnitudes above 2^24 may be rounded: 16777217 enters
// as 16777216.
inline double widen(int x) { return static_cast<float>(x); }

template <class E>
void linear_dependent(std::span<const E> vec, int nvec, pelk::matrix_view<E> mat, int nrow, int ncol,
                      bool& dependent, const std::string& name) {
  init_err_mathgen();
  // Set first, so that each early return, errors included, reports dependence; only a full rank at
  // the end clears it.
  dependent = true;
  const auto fail = [&](const char* what) {
    err_mathgen = true;
    err_mathgen_mess = " " + name + what;
  };
  if (nrow < 0 || ncol < 0 || nvec < 0 || nrow > std::max(mat.rows(), 0) || ncol > std::max(mat.cols(), 0) ||
      static_cast<std::size_t>(nvec) > vec.size()) {
    fail(": Error in dimension of input matrix or vector");
    return;
  }
  // The set: `count` vectors of `len` components, the matrix's rows (or
  // columns) first and vec last.
  bool as_rows;
  int count, len;
  // The row reading is tried first, so for a square block vec is taken as a further row.
  if (nvec == ncol) {
    as_rows = true;
    count = nrow + 1;
    len = ncol;
  } else if (nvec == nrow) {
    as_rows = false;
    count = ncol + 1;
    len = nrow;
  } else {
    fail(": input dimension of vector incompatible with matrix");
    return;
  }
  if (count > len) return;  // more vectors than components
  const auto elem = [&](int t, int j) -> E {
    if (t == count) return vec[static_cast<std::size_t>(j - 1)];
    return as_rows ? mat(t, j) : mat(j, t);
  };
  constexpr bool complex = !std::is_arithmetic_v<E>;
  const int f = complex ? 2 : 1;
  // Large enough for either layout. The unused cells stay 0 and add only zero singular values,
  // which do not affect the rank.
  const int order = f * (std::max(nrow, ncol) + 1);
  pelk::matrix1<double> wk(order, order, 0.0);
  // Vector t, component j, goes to w(t, j) in a row of w or w(j, t) in a column.
  const auto put = [&](int t, int j, double x) {
    if (as_rows)
      wk(t, j) = x;
    else
      wk(j, t) = x;
  };
  const int m = count - 1;  // vectors of the matrix
  for (int t = 1; t <= count; ++t)
    for (int j = 1; j <= len; ++j) {
      const E x = elem(t, j);
      // Complex vectors are independent exactly when the real forms of v and i v together are,
      // hence twice the rank is required. The vector (1, i) gives (1, 0, 0, 1) and (0, -1, 1, 0).
      // The matrix's vectors fill places 1 to 2m, vec the last two.
      if constexpr (complex) {
        // v and i v: (Re, Im) and (-Im, Re).
        const int t1 = t <= m ? t : 2 * m + 1, t2 = t <= m ? m + t : 2 * m + 2;
        const double re = x.real(), im = x.imag();
        put(t1, j, re);
        put(t1, len + j, im);
        put(t2, j, -im);
        put(t2, len + j, re);
      } else {
        put(t, j, widen(x));
      }
    }
  // If the decomposition fails, the rank is 0, so dependent stays true and err_mathgen carries the
  // message of svdcmp.
  const int r = rank(pelk::matrix_view<double>(wk), 1.0e-6, "SVDcmp_dp");
  if (r == f * count) dependent = false;
}

}  // namespace

double pythag_dp(double a, double b) { return pythag(a, b); }
float pythag_sp(float a, float b) { return pythag(a, b); }

pelk::matrix1<double> outerprod_dp(std::span<const double> a, std::span<const double> b) { return outerprod(a, b); }
pelk::matrix1<float> outerprod_sp(std::span<const float> a, std::span<const float> b) { return outerprod(a, b); }

void svdcmp_dp(pelk::matrix1<double>& a, std::span<double> w, pelk::matrix1<double>& v) {
  svdcmp(a, w, v, "SVDcmp_dp");
}
void svdcmp_sp(pelk::matrix1<float>& a, std::span<float> w, pelk::matrix1<float>& v) {
  svdcmp(a, w, v, "SVDcmp_sp");
}

// r = 0 can mean a failed decomposition as well as a matrix of negligible values; err_mathgen
// tells them apart.
void rank_dp(pelk::matrix_view<double> a, double tol, int& r) { r = rank(a, tol, "SVDcmp_dp"); }
void rank_sp(pelk::matrix_view<float> a, float tol, int& r) { r = rank(a, tol, "SVDcmp_sp"); }

void linear_dependentr(std::span<const float> vec, int nvec, pelk::matrix_view<float> mat, int nrow, int ncol,
                       bool& dependent) {
  linear_dependent(vec, nvec, mat, nrow, ncol, dependent, "Linear_DependentR");
}
void linear_dependenti(std::span<const int> vec, int nvec, pelk::matrix_view<int> mat, int nrow, int ncol,
                       bool& dependent) {
  linear_dependent(vec, nvec, mat, nrow, ncol, dependent, "Linear_DependentI");
}
void linear_dependentc(std::span<const std::complex<float>> vec, int nvec,
                       pelk::matrix_view<std::complex<float>> mat, int nrow, int ncol, bool& dependent) {
  linear_dependent(vec, nvec, mat, nrow, ncol, dependent, "Linear_DependentC");
}

}  // namespace pelk_math_general
