// Exchanges of two scalars, vectors or matrices (also under a logical mask),
// and the trace of a matrix, for integer, single, double and complex data.
// Matrices are 1-based and column-major (pelk::matrix1); vectors are spans.
#ifndef PELK_MATH_SWAP_H
#define PELK_MATH_SWAP_H

#include <algorithm>
#include <complex>
#include <span>
#include <utility>

#include "pelk_numeric.h"

namespace pelk_math_general {

namespace detail {

// Element by element over the positions both arrays have: with the equal
// shapes a caller is meant to pass that is every element; with unequal ones
// nothing beyond either array is touched.
template <class T>
void swap_vector(std::span<T> a, std::span<T> b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t k = 0; k < n; ++k) std::swap(a[k], b[k]);
}

template <class T>
void swap_matrix(pelk::matrix1<T>& a, pelk::matrix1<T>& b) {
  const int nr = std::min(a.rows(), b.rows()), nc = std::min(a.cols(), b.cols());
  for (int j = 1; j <= nc; ++j)
    for (int i = 1; i <= nr; ++i) std::swap(a(i, j), b(i, j));
}

}  // namespace detail

// Scalars: both values exchanged bit for bit.
inline void swap_c(std::complex<float>& a, std::complex<float>& b) { std::swap(a, b); }
inline void swap_i(int& a, int& b) { std::swap(a, b); }
inline void swap_sp(float& a, float& b) { std::swap(a, b); }
inline void swap_dp(double& a, double& b) { std::swap(a, b); }

// Vectors of one length (pelk::array1, std::vector, std::array, fixed_array).
inline void swap_cv(std::span<std::complex<float>> a, std::span<std::complex<float>> b) {
  detail::swap_vector(a, b);
}
inline void swap_iv(std::span<int> a, std::span<int> b) { detail::swap_vector(a, b); }
inline void swap_spv(std::span<float> a, std::span<float> b) { detail::swap_vector(a, b); }
inline void swap_dpv(std::span<double> a, std::span<double> b) { detail::swap_vector(a, b); }

// Matrices of one shape.
inline void swap_cm(pelk::matrix1<std::complex<float>>& a, pelk::matrix1<std::complex<float>>& b) {
  detail::swap_matrix(a, b);
}
inline void swap_im(pelk::matrix1<int>& a, pelk::matrix1<int>& b) { detail::swap_matrix(a, b); }
inline void swap_spm(pelk::matrix1<float>& a, pelk::matrix1<float>& b) { detail::swap_matrix(a, b); }
inline void swap_dpm(pelk::matrix1<double>& a, pelk::matrix1<double>& b) { detail::swap_matrix(a, b); }

// Masked exchanges of single-precision data: only where the mask is true;
// every other element of both keeps its value. a, b and the mask have one
// shape; a position missing from any of the three is left alone.
void masked_swap_r(float& a, float& b, bool mask);
void masked_swap_rv(std::span<float> a, std::span<float> b, const pelk::array1<bool>& mask);
void masked_swap_rm(pelk::matrix1<float>& a, pelk::matrix1<float>& b, const pelk::matrix1<bool>& mask);

// Sum of a(k,k), k = 1..min(rows, columns); 0 for a matrix without rows or
// columns. Non-square matrices are accepted. The integer sum wraps modulo
// 2^32 instead of overflowing; the complex one adds the real and imaginary
// parts in single precision.
int trace_i(pelk::matrix_view<int> a);
float trace_r(pelk::matrix_view<float> a);
std::complex<float> trace_c(pelk::matrix_view<std::complex<float>> a);

}  // namespace pelk_math_general

#endif
