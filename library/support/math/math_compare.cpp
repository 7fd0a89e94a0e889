// Tolerance tests of the general mathematics module. Each family has one
// body, a template over the element type; the named routines are its
// instances.
#include <cmath>
#include <cstddef>

#include "math_compare.h"

namespace pelk_math_general {
namespace {

template <class T>
using cspan = std::span<const T>;

// Modulus formed in double, as the complex tests ask.
double modulus(std::complex<float> z) {
  // The parts are widened before squaring: 1e30 squared overflows a float but is an ordinary
  // double.
  const double re = z.real(), im = z.imag();
  return std::sqrt(re * re + im * im);
}

// Integers are compared in single precision once they enter a ratio.
float widen(int x) { return static_cast<float>(x); }
// Floats and complex numbers pass through unchanged, so that co_linear_t can call widen on
// whatever element type it has.
float widen(float x) { return x; }
std::complex<float> widen(std::complex<float> x) { return x; }

double magnitude(float x) { return std::fabs(x); }
double magnitude(std::complex<float> z) { return modulus(z); }

// These overloads must stay above the templates that use them: argument-dependent lookup finds
// nothing in this namespace for int, float or std::complex, so one declared further down would be
// missed. A NaN is not significant.
bool significant(int x) { return x != 0; }
bool significant(float x) { return std::fabs(x) > epss; }
bool significant(std::complex<float> z) { return modulus(z) > epss; }

bool agree(int a, int b) { return a == b; }
// A NaN agrees with nothing, itself included; two equal infinities also disagree, because their
// difference is NaN.
bool agree(float a, float b) { return std::fabs(a - b) <= epss; }

bool null_element(int x) { return x == 0; }
bool null_element(float x) { return std::fabs(x) <= null_tol_sp; }
bool null_element(double x) { return std::fabs(x) <= null_tol_dp; }

// Needs n >= 0: a negative n would turn into a huge unsigned value, so callers deal with n <= 0
// before asking.
template <class T>
bool covers(cspan<T> v, int n) {
  return static_cast<std::size_t>(n) <= v.size();
}

// Position (1-based) of the first significant element among the first n, 0
// when there is none.
template <class T>
int first_significant(cspan<T> v, int n) {
  // Positions count from 1, which leaves 0 free to mean that nothing was found.
  for (int i = 1; i <= n; ++i)
    if (significant(v[i - 1])) return i;
  return 0;
}

template <class T>
bool co_linear_t(cspan<T> a, cspan<T> b, int n) {
  // A size that is zero or negative skips this check and both searches, so the vectors count as
  // collinear.
  if (n > 0 && (!covers(a, n) || !covers(b, n))) return false;
  const int ia = first_significant(a, n);
  const int ib = first_significant(b, n);
  // True only when both vectors lack a significant element; one alone is not a multiple of the
  // other.
  if (ia == 0 || ib == 0) return ia == ib;
  if (ia != ib) return false;
  // The divisor is the element of b just found significant. For integers a = (0, 2, 4) and b = (0,
  // 1, 2), both positions are 2 and c = 2, so all differences are 0. With b = (0, 1, 3) the last
  // difference is 4 - 6 = -2.
  const auto c = widen(a[ia - 1]) / widen(b[ib - 1]);
  // Writing the test as a negated <= makes a NaN difference fail. The differences are on the scale
  // of a, so exchanging a and b can change the answer when the elements are not integers.
  for (int i = 0; i < n; ++i)
    if (!(magnitude(widen(a[i]) - c * widen(b[i])) <= epss)) return false;
  return true;
}

template <class T>
bool equal_vector_t(cspan<T> a, cspan<T> b, int n) {
  // This has to precede covers, which cannot take a negative n.
  if (n <= 0) return true;
  if (!covers(a, n) || !covers(b, n)) return false;
  for (int i = 0; i < n; ++i)
    if (!agree(a[i], b[i])) return false;
  return true;
}

// Elements (1..nr, 1..nc) of a and b agree.
template <class T>
bool equal_block(pelk::matrix_view<T> a, pelk::matrix_view<T> b, int nr, int nc) {
  // An empty block has nothing to differ in, so the answer is true before any shape is looked at.
  if (nr <= 0 || nc <= 0) return true;
  // Both shapes are checked before any element is read. When the block is the whole of a, only b
  // can fail here.
  if (nr > a.rows() || nc > a.cols() || nr > b.rows() || nc > b.cols()) return false;
  for (int j = 1; j <= nc; ++j)
    for (int i = 1; i <= nr; ++i)
      if (!agree(a(i, j), b(i, j))) return false;
  return true;
}

template <class T>
bool is_null_t(cspan<T> v) {
  // A NaN element fails its threshold test, so a vector holding one is not null.
  for (const T& x : v)
    if (!null_element(x)) return false;
  return true;
}

template <class T>
bool is_diagonal_t(pelk::matrix_view<T> a) {
  // Rows and columns run over their own ranges, so in a 2 x 3 matrix the elements (1,3) and (2,3)
  // must be null as well.
  for (int j = 1; j <= a.cols(); ++j)
    for (int i = 1; i <= a.rows(); ++i)
      if (i != j && !null_element(a(i, j))) return false;
  return true;
}

template <class T>
bool in_limits_t(int n, pelk::matrix_view<T> limits, cspan<T> v) {
  if (n <= 0) return true;
  // Row 1 holds the lower bounds and row 2 the upper ones, so fewer than two rows cannot describe
  // limits.
  if (limits.rows() < 2 || n > limits.cols() || !covers(v, n)) return false;
  // Limits of 0 and 1 accept 1 and refuse 1.5. A NaN in the value or in either bound fails, and a
  // lower bound above its upper bound accepts nothing.
  for (int i = 1; i <= n; ++i)
    if (!(limits(1, i) <= v[i - 1] && v[i - 1] <= limits(2, i))) return false;
  return true;
}

// Integral test shared by the single and double forms: the nearest 4-byte
// integer, as a 4-byte float, against x in the type of x.
template <class T>
bool integral_within(T x, T tol) {
  // nint of anything outside the 4-byte integer range (or of NaN) is no
  // integer of that range.
  if (!(x >= T(-2147483648.5) && x < T(2147483647.5))) return false;
  // For x = 2.75, k is 3 and the distance 0.25 is held against tol. A float has 24 significant
  // bits, so 16777217 becomes 16777216 here and a double of that value is found to be 1 away.
  const float k = static_cast<float>(pelk::nint(x));
  return std::fabs(static_cast<T>(k) - x) <= tol;
}

// The tolerance is a parameter, so one body serves epss and ep_ss; the overload below does the
// same for matrices.
template <class T>
bool integral_all(cspan<T> v, T tol) {
  for (const T& x : v)
    if (!integral_within(x, tol)) return false;
  return true;
}

template <class T>
bool integral_all(pelk::matrix_view<T> a, T tol) {
  for (int j = 1; j <= a.cols(); ++j)
    for (int i = 1; i <= a.rows(); ++i)
      if (!integral_within(a(i, j), tol)) return false;
  return true;
}

}  // namespace

bool negligibler(float x) { return std::fabs(x) <= epss; }
bool negligiblec(std::complex<float> z) { return modulus(z) <= epss; }

// T is deduced from both arguments, so the tolerance must have exactly the type of x: epss for
// float, ep_ss for double. Mixing them does not compile.
bool zbelongn(float x) { return integral_within(x, epss); }
bool zbelongn_dp(double x) { return integral_within(x, ep_ss); }
bool zbelongv(std::span<const float> v) { return integral_all(v, epss); }
bool zbelongm(pelk::matrix_view<float> a) { return integral_all(a, epss); }
bool zbelongv_dp(std::span<const double> v) { return integral_all(v, ep_ss); }
bool zbelongm_dp(pelk::matrix_view<double> a) { return integral_all(a, ep_ss); }

bool co_linear_i(std::span<const int> a, std::span<const int> b, int n) { return co_linear_t(a, b, n); }
bool co_linear_r(std::span<const float> a, std::span<const float> b, int n) { return co_linear_t(a, b, n); }
bool co_linear_c(std::span<const std::complex<float>> a, std::span<const std::complex<float>> b, int n) {
  return co_linear_t(a, b, n);
}

bool equal_vector_i(std::span<const int> a, std::span<const int> b, int n) { return equal_vector_t(a, b, n); }
bool equal_vector_r(std::span<const float> a, std::span<const float> b, int n) { return equal_vector_t(a, b, n); }
bool equal_vector_ind(std::span<const int> a, std::span<const int> b) {
  // Lengths are compared first, so the size taken from a also holds for b, and two empty vectors
  // are equal.
  return a.size() == b.size() && equal_vector_t(a, b, static_cast<int>(a.size()));
}
bool equal_vector_rnd(std::span<const float> a, std::span<const float> b) {
  return a.size() == b.size() && equal_vector_t(a, b, static_cast<int>(a.size()));
}

bool equal_matrix_i(pelk::matrix_view<int> a, pelk::matrix_view<int> b, int n) { return equal_block(a, b, n, n); }
bool equal_matrix_r(pelk::matrix_view<float> a, pelk::matrix_view<float> b, int n) {
  return equal_block(a, b, n, n);
}
bool equal_matrix_ind(pelk::matrix_view<int> a, pelk::matrix_view<int> b) {
  // The block is the full shape of a, so exchanging the arguments can change the result when the
  // shapes differ.
  return equal_block(a, b, a.rows(), a.cols());
}
bool equal_matrix_rnd(pelk::matrix_view<float> a, pelk::matrix_view<float> b) {
  return equal_block(a, b, a.rows(), a.cols());
}

bool is_null_vector_i(std::span<const int> v) { return is_null_t(v); }
bool is_null_vector_r(std::span<const float> v) { return is_null_t(v); }
bool is_null_vector_dp(std::span<const double> v) { return is_null_t(v); }

bool is_diagonal_matrix_i(pelk::matrix_view<int> a) { return is_diagonal_t(a); }
bool is_diagonal_matrix_r(pelk::matrix_view<float> a) { return is_diagonal_t(a); }
bool is_diagonal_matrix_dp(pelk::matrix_view<double> a) { return is_diagonal_t(a); }

bool in_limits_int(int n, pelk::matrix_view<int> limits, std::span<const int> v) { return in_limits_t(n, limits, v); }
bool in_limits_sp(int n, pelk::matrix_view<float> limits, std::span<const float> v) {
  return in_limits_t(n, limits, v);
}
bool in_limits_dp(int n, pelk::matrix_view<double> limits, std::span<const double> v) {
  return in_limits_t(n, limits, v);
}

}  // namespace pelk_math_general
