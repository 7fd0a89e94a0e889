// Masked exchanges and the traces: one body each over the element type.
#include "math_swap.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace pelk_math_general {
namespace {

template <class T>
T trace(pelk::matrix_view<T> a) {
  const int n = std::min(a.rows(), a.cols());
  if constexpr (std::is_integral_v<T>) {
    // Unsigned arithmetic wraps where a signed sum would be undefined.
    using U = std::make_unsigned_t<T>;
    U s = 0;
    for (int k = 1; k <= n; ++k) s += static_cast<U>(a(k, k));
    return static_cast<T>(s);
  } else {
    T s{};
    for (int k = 1; k <= n; ++k) s += a(k, k);
    return s;
  }
}

}  // namespace

void masked_swap_r(float& a, float& b, bool mask) {
  if (mask) std::swap(a, b);
}

void masked_swap_rv(std::span<float> a, std::span<float> b, const pelk::array1<bool>& mask) {
  const std::size_t n = std::min({a.size(), b.size(), mask.v.size()});
  for (std::size_t k = 0; k < n; ++k)
    if (mask.v[k]) std::swap(a[k], b[k]);
}

void masked_swap_rm(pelk::matrix1<float>& a, pelk::matrix1<float>& b, const pelk::matrix1<bool>& mask) {
  const int nr = std::min({a.rows(), b.rows(), mask.rows()});
  const int nc = std::min({a.cols(), b.cols(), mask.cols()});
  // The mask is read from its storage: a vector<bool> element is no bool&.
  for (int j = 1; j <= nc; ++j)
    for (int i = 1; i <= nr; ++i)
      if (mask.v[static_cast<std::size_t>(j - 1) * mask.rows() + (i - 1)]) std::swap(a(i, j), b(i, j));
}

int trace_i(pelk::matrix_view<int> a) { return trace(a); }
float trace_r(pelk::matrix_view<float> a) { return trace(a); }
std::complex<float> trace_c(pelk::matrix_view<std::complex<float>> a) { return trace(a); }

}  // namespace pelk_math_general
