// General mathematics: index sorts, LU decomposition and matrix inversion,
// matrix trace, degree trigonometry, Debye functions and cubic splines.
// Arrays are indexed from 1 (pelk::array1, pelk::matrix1, column-major).
#ifndef PELK_MATH_GENERAL_H
#define PELK_MATH_GENERAL_H

#include <concepts>
#include <cstddef>
#include <ranges>
#include <string>

#include "pelk_numeric.h"

namespace pelk_math_general {

// Error pair of the module (text at most 150 characters).
inline bool err_mathgen = false;
inline std::string err_mathgen_mess;
void init_err_mathgen();

// ---- Index sorts -----------------------------------------------------------
// indx(1..n) such that arr(indx(1)) <= ... <= arr(indx(n)); the keys are not
// touched. Quicksort with median-of-three and insertion for short segments:
// the order among equal keys is that of the partition steps. n <= 0 leaves
// indx as it was. indx must hold at least n entries (it is grown if not).
void sort_i(const pelk::array1<int>& arr, int n, pelk::array1<int>& indx);
void sort_r(const pelk::array1<float>& arr, int n, pelk::array1<int>& indx);

// ---- Linear algebra ----------------------------------------------------------
// LU decomposition with implicit partial pivoting, in place. d is the parity
// of the row exchanges; indx (when given) records them. A row whose elements
// are all <= 1e-7 in magnitude returns at once with singular set and a
// unchanged; a pivot <= 1e-7 is replaced by 1e-7, singular is set and the
// decomposition completes.
void lu_decomp_sp(pelk::matrix1<float>& a, float& d, bool& singular, pelk::array1<int>* indx = nullptr);

// b = a^-1 for a square matrix of order rows(a). On a singular matrix (from
// the decomposition, or |det| <= 1e-36) singular is set and b holds the LU
// factors. perm (when given) receives the interchange record on every path.
void invert_matrix_sp(const pelk::matrix1<float>& a, pelk::matrix1<float>& b, bool& singular,
                      pelk::array1<int>* perm = nullptr);

// Sum of a(i,i), i = 1..min(rows, columns); 0 for an empty matrix.
float trace_r(const pelk::matrix1<float>& a);
template <int R, int C>
float trace_r(const pelk::fixed_matrix<float, R, C>& a) {
  float s = 0.0f;
  for (int i = 1; i <= (R < C ? R : C); ++i) s += a(i, i);
  return s;
}

// ---- Degree trigonometry -----------------------------------------------------
// The argument is widened to double, the result narrowed to float. cosd_sp(90)
// is the double cosine of pi/2 narrowed, a tiny non-zero number, not 0.
float cosd_sp(float x);
float sind_sp(float x);
// Arc functions in degrees. |x| > 1 gives the nearer end of the range instead
// of NaN: acosd_sp 0 (x > 1) or 180 (x < -1), asind_sp 90 or -90.
float acosd_sp(float x);
float asind_sp(float x);

// ---- Debye functions -----------------------------------------------------------
// D_n(x) = (n/x^n) * integral_0^x t^n/(e^t - 1) dt, D_n(0) = 1.

// Chebyshev coefficients of D_n(x) + n x/(2(n+1)) on 0 <= x <= 4 in the
// variable t = x^2/8 - 1, first term halved (generated table, see
// tools/gen_debye_tables.py).
using debye_table = pelk::fixed_array<double, 0, 18>;
extern const debye_table adeb1, adeb2, adeb3, adeb4;
// Bernoulli numbers B_2, B_4, ..., B_24: b2k(k) = B_2k.
extern const pelk::fixed_array<double, 1, 12> b2k;

// D_n(x) for any order n >= 1. Orders 1-4 with x >= 0 go to debye1..debye4;
// negative x (down to -2 pi) and orders >= 5 (x up to 2 pi) use the 12-term
// Bernoulli series. Both clear err_mathgen on entry; on failure (n < 1,
// x < -2 pi, n >= 5 with x > 2 pi) they set it and return 0.
double debye_dp(int n, double x);
float debye_sp(int n, float x);  // the same, in double, narrowed to float

// D_1 .. D_4 for x >= 0: Chebyshev series up to x = 4, the exponential tail
// beyond, 0 once the result would underflow. A negative x sets err_mathgen
// and returns 0. They never clear the error pair.
double debye1(double x);
double debye2(double x);
double debye3(double x);
double debye4(double x);

// ---- Cubic splines ------------------------------------------------------------
// Tables are parallel float arrays read from element 1 to n with any stride:
// a contiguous array (std::array, std::vector, pelk::array1, pelk::fixed_array,
// a C array) starts at its first element; a pointer and a stride give a row of
// a column-major matrix. The arrays may be longer than n.
template <class T>
struct strided_view {
  T* p = nullptr;
  std::ptrdiff_t stride = 1;

  constexpr strided_view(T* first, std::ptrdiff_t step = 1) : p(first), stride(step) {}
  template <std::ranges::contiguous_range R>
    requires std::convertible_to<decltype(std::ranges::data(std::declval<R&>())), T*>
  constexpr strided_view(R& r) : p(std::ranges::data(r)) {}

  constexpr T& operator()(int i) const { return p[static_cast<std::ptrdiff_t>(i - 1) * stride]; }
};
using real_view = strided_view<float>;
using const_real_view = strided_view<const float>;

// Second derivatives d2y(1..n) of the cubic spline through (x(i), y(i)), the
// abscissae strictly increasing (not checked). At each end the spline's slope
// is that of the end chord. n = 2 gives zeros; n = 1 gives d2y(1) = 0; n < 1
// writes nothing.
void second_derivative(const_real_view x, const_real_view y, int n, real_view d2y);

// yp = the spline's value at xp (bisection over the whole table; outside the
// table the end cubic is extrapolated). n = 1 gives y(1); n < 1 gives 0.
void splint(const_real_view x, const_real_view y, const_real_view d2y, int n, float xp, float& yp);

// d1y(i) = [S(x(i) + h/2) - S(x(i) - h/2)]/h with h = x(i+1) - x(i), and at the
// last knot h = x(n) - x(n-1): a central difference of the spline, not its
// analytic slope. n = 1 gives 0; n < 1 writes nothing.
void first_derivative(const_real_view x, const_real_view y, int n, const_real_view d2y, real_view d1y);

}  // namespace pelk_math_general

// ---- Tangent in degrees and the symmetric eigen-problem -----------------------
namespace pelk_math_general {

// tan of an angle in degrees, worked in double and narrowed; tand_sp(90) is the
// large finite 1.6331239e16, so a quotient by it is practically 0.
float tand_sp(float x);

// Eigenvalues of the symmetric block a(1..n, 1..n) into e_val(1..n) and, when
// e_vect is given, the unit eigenvector of e_val(j) into its column j.
// Householder reduction to tridiagonal form, then QL sweeps with implicit
// shifts. Unless keep_order, the values come in decreasing order (among equal
// values the later one moves up first). e_val is zeroed over its whole extent
// first and grown to n when shorter, e_vect grown to n x n. Clears
// err_mathgen on entry; a block larger than a sets it with " Diagonalize_SYMM:
// Error in dimension of input matrix: A(m,m) with m < n " and computes
// nothing; an eigenvalue not settled after 200 sweeps sets " Too many
// iterations in TQLI2" (without vectors "...TQLI1") and the rest go on.
void diagonalize_symm(const pelk::matrix1<float>& a, int n, pelk::array1<float>& e_val,
                      pelk::matrix1<float>* e_vect = nullptr, bool keep_order = false);
// The same for a 3 x 3 matrix (n at most 3).
void diagonalize_symm(const pelk::fixed_matrix<float, 3, 3>& a, int n, pelk::fixed_array<float, 1, 3>& e_val,
                      pelk::fixed_matrix<float, 3, 3>* e_vect = nullptr, bool keep_order = false);

}  // namespace pelk_math_general

#endif
