// 3-D vectors and 3x3 matrices: cross and outer products, determinants,
// inversion, cross-product matrices and the length of a transformed vector.
//
// Each family is one template over the element type (int, float, double,
// std::complex<float>, std::complex<double>); the template is the overloaded
// name, and the suffixed names are its instances: _in/_i integer, _sp/_r
// float, _dp double, _cmpl_sp/_cmpl_dp complex. Integer members work in
// integer arithmetic, complex ones never conjugate. None of these sets the
// error pair or reads eps, apart from matrix_inverse.
#ifndef PELK_MATH3D_ALGEBRA_H
#define PELK_MATH3D_ALGEBRA_H

#include <complex>
#include <concepts>
#include <limits>

#include "math3d_state.h"
#include "pelk_numeric.h"

namespace pelk_math_3d {

// Vectors of three elements, 3x3 matrices stored column by column: a(i, j) is
// row i, column j.
template <class T>
using vector3 = pelk::fixed_array<T, 1, 3>;
template <class T>
using matrix3 = pelk::fixed_matrix<T, 3, 3>;
using mat3 = matrix3<float>;
using cmpl_sp = std::complex<float>;
using cmpl_dp = std::complex<double>;

// u x v.
template <class T>
constexpr vector3<T> cross_product(const vector3<T>& u, const vector3<T>& v) {
  vector3<T> w;
  w(1) = u(2) * v(3) - u(3) * v(2);
  w(2) = u(3) * v(1) - u(1) * v(3);
  w(3) = u(1) * v(2) - u(2) * v(1);
  return w;
}

// Determinant, expanded along the first column.
template <class T>
constexpr T determ_a(const matrix3<T>& a) {
  return a(1, 1) * (a(2, 2) * a(3, 3) - a(3, 2) * a(2, 3)) + a(2, 1) * (a(3, 2) * a(1, 3) - a(3, 3) * a(1, 2)) +
         a(3, 1) * (a(1, 2) * a(2, 3) - a(2, 2) * a(1, 3));
}

// Triple product a . (b x c): the determinant of the matrix with rows a, b, c.
template <class T>
constexpr T determ_v(const vector3<T>& a, const vector3<T>& b, const vector3<T>& c) {
  return a(1) * (b(2) * c(3) - b(3) * c(2)) + a(2) * (b(3) * c(1) - b(1) * c(3)) + a(3) * (b(1) * c(2) - b(2) * c(1));
}

namespace detail {
// Transposed matrix of cofactors: element (i, j) is the cofactor C(j, i).
template <class T>
constexpr matrix3<T> adjugate(const matrix3<T>& a) {
  matrix3<T> b;
  b(1, 1) = a(2, 2) * a(3, 3) - a(2, 3) * a(3, 2);
  b(2, 1) = -(a(2, 1) * a(3, 3) - a(2, 3) * a(3, 1));
  b(3, 1) = a(2, 1) * a(3, 2) - a(2, 2) * a(3, 1);
  b(1, 2) = -(a(1, 2) * a(3, 3) - a(1, 3) * a(3, 2));
  b(2, 2) = a(1, 1) * a(3, 3) - a(1, 3) * a(3, 1);
  b(3, 2) = -(a(1, 1) * a(3, 2) - a(1, 2) * a(3, 1));
  b(1, 3) = a(1, 2) * a(2, 3) - a(1, 3) * a(2, 2);
  b(2, 3) = -(a(1, 1) * a(2, 3) - a(1, 3) * a(2, 1));
  b(3, 3) = a(1, 1) * a(2, 2) - a(1, 2) * a(2, 1);
  return b;
}
// The determinant expanded along the first row, from the adjugate: the row-1
// cofactors C(1, k) are adj(k, 1).
template <class T>
constexpr T row1_determinant(const matrix3<T>& a, const matrix3<T>& adj) {
  return a(1, 1) * adj(1, 1) + a(1, 2) * adj(2, 1) + a(1, 3) * adj(3, 1);
}
}  // namespace detail

// a^-1 = adjugate / d, d expanded along the first row. When |d| is not above
// the smallest normal number of the type, the zero matrix; no flag is set.
template <std::floating_point T>
constexpr matrix3<T> invert(const matrix3<T>& a) {
  matrix3<T> b = detail::adjugate(a);
  const T d = detail::row1_determinant(a, b);
  if (!(d > std::numeric_limits<T>::min() || d < -std::numeric_limits<T>::min())) return matrix3<T>{};
  for (T& x : b.v) x /= d;
  return b;
}

// Cross-product matrix M of v: M x = x x v, and its transpose gives v x x.
template <class T>
constexpr matrix3<T> mat_cross(const vector3<T>& v) {
  matrix3<T> m{};
  m(1, 2) = v(3);
  m(1, 3) = -v(2);
  m(2, 1) = -v(3);
  m(2, 3) = v(1);
  m(3, 1) = v(2);
  m(3, 2) = -v(1);
  return m;
}

// Outer product: R(i, j) = u(i) v(j).
template <class T>
constexpr matrix3<T> tensor_product(const vector3<T>& u, const vector3<T>& v) {
  matrix3<T> r;
  for (int j = 1; j <= 3; ++j)
    for (int i = 1; i <= 3; ++i) r(i, j) = u(i) * v(j);
  return r;
}

// Length of the vector a . b.
float veclength(const mat3& a, const vector3<float>& b);

// b = a^-1 and ifail = 0. When |det| < 1e-20, ifail = 1, err_math3d is set
// with "Singular Matrix: inversion imposible" and b holds the transposed
// cofactors, not divided by the determinant.
void matrix_inverse(const mat3& a, mat3& b, int& ifail);

// ---- Named members --------------------------------------------------------------
inline vector3<int> cross_product_in(const vector3<int>& u, const vector3<int>& v) { return cross_product(u, v); }
inline vector3<float> cross_product_sp(const vector3<float>& u, const vector3<float>& v) {
  return cross_product(u, v);
}
inline vector3<double> cross_product_dp(const vector3<double>& u, const vector3<double>& v) {
  return cross_product(u, v);
}
inline vector3<cmpl_sp> cross_product_cmpl_sp(const vector3<cmpl_sp>& u, const vector3<cmpl_sp>& v) {
  return cross_product(u, v);
}
inline vector3<cmpl_dp> cross_product_cmpl_dp(const vector3<cmpl_dp>& u, const vector3<cmpl_dp>& v) {
  return cross_product(u, v);
}

inline int determ_a_i(const matrix3<int>& a) { return determ_a(a); }
inline float determ_a_r(const matrix3<float>& a) { return determ_a(a); }
inline int determ_v_i(const vector3<int>& a, const vector3<int>& b, const vector3<int>& c) {
  return determ_v(a, b, c);
}
inline float determ_v_r(const vector3<float>& a, const vector3<float>& b, const vector3<float>& c) {
  return determ_v(a, b, c);
}

inline matrix3<float> invert_sp(const matrix3<float>& a) { return invert(a); }
inline matrix3<double> invert_dp(const matrix3<double>& a) { return invert(a); }

inline matrix3<int> mat_cross_in(const vector3<int>& v) { return mat_cross(v); }
inline matrix3<float> mat_cross_sp(const vector3<float>& v) { return mat_cross(v); }
inline matrix3<double> mat_cross_dp(const vector3<double>& v) { return mat_cross(v); }
inline matrix3<cmpl_sp> mat_cross_cmpl_sp(const vector3<cmpl_sp>& v) { return mat_cross(v); }
inline matrix3<cmpl_dp> mat_cross_cmpl_dp(const vector3<cmpl_dp>& v) { return mat_cross(v); }

inline matrix3<int> tensor_product_in(const vector3<int>& u, const vector3<int>& v) { return tensor_product(u, v); }
inline matrix3<float> tensor_product_sp(const vector3<float>& u, const vector3<float>& v) {
  return tensor_product(u, v);
}
inline matrix3<double> tensor_product_dp(const vector3<double>& u, const vector3<double>& v) {
  return tensor_product(u, v);
}
inline matrix3<cmpl_sp> tensor_product_cmpl_sp(const vector3<cmpl_sp>& u, const vector3<cmpl_sp>& v) {
  return tensor_product(u, v);
}
inline matrix3<cmpl_dp> tensor_product_cmpl_dp(const vector3<cmpl_dp>& u, const vector3<cmpl_dp>& v) {
  return tensor_product(u, v);
}

}  // namespace pelk_math_3d

#endif
