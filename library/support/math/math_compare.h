// Tolerance tests: negligible and integral values, collinear vectors, equal
// vectors and matrices, null vectors, diagonal matrices and values inside
// limits. The single-precision tests compare against the module tolerance
// epss, the double ones against ep_ss (math_state.h); a few use fixed
// thresholds, named below.
//
// Vectors are taken as spans (std::array, std::vector, pelk::array1,
// pelk::fixed_array ... all convert), matrices as pelk::matrix_view (a
// pelk::matrix1 or a pelk::fixed_matrix); element 1 is the first. A test
// stops at the first element that fails. A size argument n larger than an
// array it covers makes the test false: the comparison asked for cannot be
// made. None of these sets the error pair.
#ifndef PELK_MATH_COMPARE_H
#define PELK_MATH_COMPARE_H

#include <complex>
#include <span>

#include "math_state.h"
#include "pelk_numeric.h"

namespace pelk_math_general {

// Fixed thresholds of the null-vector and diagonal tests.
inline constexpr float null_tol_sp = 1.0e-5f;
inline constexpr double null_tol_dp = 1.0e-8;

// |x| <= epss; for a complex number its modulus, formed in double.
bool negligibler(float x);
bool negligiblec(std::complex<float> z);

// x lies within epss of its nearest integer (halves away from zero), formed in
// single precision. Outside the 4-byte integer range, and for NaN, false.
bool zbelongn(float x);
// The same against ep_ss: x is compared with the 4-byte float value of its
// nearest 4-byte integer, widened to double. Exact up to |x| = 2^24; beyond
// it integral values can fail, and outside the 4-byte integer range all do.
bool zbelongn_dp(double x);
// Every element passes zbelongn (zbelongn_dp); an empty array gives true.
bool zbelongv(std::span<const float> v);
bool zbelongm(pelk::matrix_view<float> a);
bool zbelongv_dp(std::span<const double> v);
bool zbelongm_dp(pelk::matrix_view<double> a);

// a(1..n) is a multiple of b(1..n). Both vectors must have their first
// significant component (|x| > epss; non-zero for integers; modulus > epss for
// complex) at the same place i; then c = a(i)/b(i) (integers converted to
// float first, a complex quotient for complex) and every |a(k) - c b(k)| must
// be at most epss. A vector with no significant component is collinear only
// with another such vector.
bool co_linear_i(std::span<const int> a, std::span<const int> b, int n);
bool co_linear_r(std::span<const float> a, std::span<const float> b, int n);
bool co_linear_c(std::span<const std::complex<float>> a, std::span<const std::complex<float>> b, int n);

// Elements agree: integers when equal, singles when they differ by at most
// epss. The _i/_r forms compare elements 1..n (n <= 0 gives true); the
// _ind/_rnd forms whole vectors of the same length, or, for matrices, every
// element of a against b at the same place (b must have at least a's rows and
// columns, else false; b's further elements are not looked at).
bool equal_vector_i(std::span<const int> a, std::span<const int> b, int n);
bool equal_vector_r(std::span<const float> a, std::span<const float> b, int n);
bool equal_vector_ind(std::span<const int> a, std::span<const int> b);
bool equal_vector_rnd(std::span<const float> a, std::span<const float> b);
bool equal_matrix_i(pelk::matrix_view<int> a, pelk::matrix_view<int> b, int n);
bool equal_matrix_r(pelk::matrix_view<float> a, pelk::matrix_view<float> b, int n);
bool equal_matrix_ind(pelk::matrix_view<int> a, pelk::matrix_view<int> b);
bool equal_matrix_rnd(pelk::matrix_view<float> a, pelk::matrix_view<float> b);

// Every component 0 (integers), at most null_tol_sp (singles) or null_tol_dp
// (doubles) in magnitude; an empty vector gives true.
bool is_null_vector_i(std::span<const int> v);
bool is_null_vector_r(std::span<const float> v);
bool is_null_vector_dp(std::span<const double> v);

// Every element off the main diagonal, over all rows and columns (non-square
// matrices too), is 0 / at most null_tol_sp / at most null_tol_dp in magnitude.
bool is_diagonal_matrix_i(pelk::matrix_view<int> a);
bool is_diagonal_matrix_r(pelk::matrix_view<float> a);
bool is_diagonal_matrix_dp(pelk::matrix_view<double> a);

// limits(1,i) <= v(i) <= limits(2,i) for i = 1..n, bounds included (limits is
// 2 x n or wider); n <= 0 gives true.
bool in_limits_int(int n, pelk::matrix_view<int> limits, std::span<const int> v);
bool in_limits_sp(int n, pelk::matrix_view<float> limits, std::span<const float> v);
bool in_limits_dp(int n, pelk::matrix_view<double> limits, std::span<const double> v);

}  // namespace pelk_math_general

#endif
