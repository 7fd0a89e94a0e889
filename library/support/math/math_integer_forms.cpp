// Integer row-echelon form (a Euclidean reduction of each column) and the
// Smith normal form from alternating row and column passes.
#include "math_integer_forms.h"

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "math_state.h"

namespace pelk_math_general {
namespace {

constexpr std::int64_t int_min = std::numeric_limits<int>::min(), int_max = std::numeric_limits<int>::max();

void swap_rows(pelk::matrix1<int>& a, int r1, int r2) {
  if (r1 == r2) return;
  for (int c = 1; c <= a.cols(); ++c) std::swap(a(r1, c), a(r2, c));
}

// Row dst of a minus q times row src, all in 64 bits; false (and nothing
// written) when a result leaves the 32-bit range.
bool subtract_row(pelk::matrix1<int>& a, int dst, int src, std::int64_t q, std::vector<std::int64_t>& work) {
  work.resize(static_cast<std::size_t>(a.cols()));
  for (int c = 1; c <= a.cols(); ++c) {
    // |q| and the entries are below 2^32 in magnitude, so the product fits.
    const std::int64_t v = static_cast<std::int64_t>(a(dst, c)) - q * static_cast<std::int64_t>(a(src, c));
    if (v < int_min || v > int_max) return false;
    work[static_cast<std::size_t>(c - 1)] = v;
  }
  for (int c = 1; c <= a.cols(); ++c) a(dst, c) = static_cast<int>(work[static_cast<std::size_t>(c - 1)]);
  return true;
}

bool negate_row(pelk::matrix1<int>& a, int r) {
  for (int c = 1; c <= a.cols(); ++c)
    if (a(r, c) == std::numeric_limits<int>::min()) return false;
  for (int c = 1; c <= a.cols(); ++c) a(r, c) = -a(r, c);
  return true;
}

void overflow(const char* name) {
  err_mathgen = true;
  err_mathgen_mess = std::string(" ") + name + ": value beyond the 32-bit integer range";
}

// The reduction of rowechelonformm/t; false after an overflow.
bool echelon(pelk::matrix1<int>& M, pelk::matrix1<int>* T, const char* name) {
  const int n = M.rows(), m = M.cols();
  if (n < 1 || m < 1) return true;
  std::vector<std::int64_t> work;
  const auto mag = [](int x) { return std::llabs(static_cast<long long>(x)); };
  int r = 1, c = 1;
  while (r <= n && c <= m) {
    int i = r;
    while (i <= n && M(i, c) == 0) ++i;
    if (i > n) {
      ++c;
      continue;
    }
    swap_rows(M, r, i);
    if (T) swap_rows(*T, r, i);
    for (int j = i + 1; j <= n; ++j)
      if (M(j, c) != 0 && mag(M(j, c)) < mag(M(r, c))) {
        swap_rows(M, r, j);
        if (T) swap_rows(*T, r, j);
      }
    if (M(r, c) < 0) {
      if (!negate_row(M, r) || (T && !negate_row(*T, r))) {
        overflow(name);
        return false;
      }
    }
    if (r == n) {
      ++r;
      ++c;
      continue;
    }
    bool left = false;
    for (int j = r + 1; j <= n; ++j) {
      const std::int64_t q = static_cast<std::int64_t>(M(j, c)) / M(r, c);
      if (q != 0 && (!subtract_row(M, j, r, q, work) || (T && !subtract_row(*T, j, r, q, work)))) {
        overflow(name);
        return false;
      }
      left = left || M(j, c) != 0;
    }
    if (!left) {
      ++r;
      ++c;
    }
  }
  return true;
}

pelk::matrix1<int> identity(int n) {
  pelk::matrix1<int> a(n, n, 0);
  for (int k = 1; k <= n; ++k) a(k, k) = 1;
  return a;
}

pelk::matrix1<int> transpose(const pelk::matrix1<int>& a) {
  pelk::matrix1<int> t(a.cols(), a.rows());
  for (int j = 1; j <= a.cols(); ++j)
    for (int i = 1; i <= a.rows(); ++i) t(j, i) = a(i, j);
  return t;
}

bool diagonal(const pelk::matrix1<int>& d) {
  for (int j = 1; j <= d.cols(); ++j)
    for (int i = 1; i <= d.rows(); ++i)
      if (i != j && d(i, j) != 0) return false;
  return true;
}

// Each pass that does not end the reduction lowers the smallest non-zero
// magnitude off the finished part; far fewer passes than this are reachable
// for 32-bit entries.
constexpr int pass_guard = 100000;

}  // namespace

void rowechelonformm(pelk::matrix1<int>& M) { echelon(M, nullptr, "RowEchelonFormM"); }

void rowechelonformt(pelk::matrix1<int>& M, pelk::matrix1<int>& T) {
  if (T.rows() != M.rows()) {
    err_mathgen = true;
    err_mathgen_mess = " RowEchelonFormT: T must have as many rows as M";
    return;
  }
  echelon(M, &T, "RowEchelonFormT");
}

void smithnormalform(const pelk::matrix1<int>& M, pelk::matrix1<int>& D, pelk::matrix1<int>& P,
                     pelk::matrix1<int>& Q) {
  P = identity(M.rows());
  Q = identity(M.cols());
  D = M;
  pelk::matrix1<int> W;
  bool done = false, failed = false;
  for (int l = 0; l < pass_guard && !done && !failed; ++l) {
    if (l % 2 == 0) {
      failed = !echelon(D, &P, "SmithNormalForm");
      W = transpose(D);
    } else {
      failed = !echelon(W, &Q, "SmithNormalForm");
      D = transpose(W);
    }
    done = !failed && diagonal(D);
  }
  if (!done && !failed) {
    err_mathgen = true;
    err_mathgen_mess = " SmithNormalForm: no diagonal form within the pass limit";
  }
  Q = transpose(Q);
}

}  // namespace pelk_math_general
