// Steps shared by the sources of the general mathematics module; not for
// callers.
#ifndef PELK_MATH_INTERNAL_H
#define PELK_MATH_INTERNAL_H

namespace pelk_math_general::internal {

// c[0] + c[1] y + c[2] y^2 + ... by Horner's rule, in double.
template <int N>
constexpr double horner(const double (&c)[N], double y) {
  double s = c[N - 1];
  for (int k = N - 2; k >= 0; --k) s = s * y + c[k];
  return s;
}

}  // namespace pelk_math_general::internal

#endif
