// Cubic splines over float tables read with any stride.
#ifndef PELK_MATH_SPLINE_H
#define PELK_MATH_SPLINE_H

#include <concepts>
#include <cstddef>
#include <ranges>

namespace pelk_math_general {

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

#endif
