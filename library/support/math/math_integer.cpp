// Factorials, gcd and lcm, and co-primality. Magnitudes are taken in unsigned
// or 64-bit arithmetic, so that |INT_MIN| and the products of the lcm cannot
// overflow.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "math_integer.h"

namespace pelk_math_general {
namespace {

std::uint32_t magnitude(int a) {
  return a < 0 ? 0u - static_cast<std::uint32_t>(a) : static_cast<std::uint32_t>(a);
}

std::uint32_t gcd_of(std::uint32_t u, std::uint32_t v) {
  if (u < v) std::swap(u, v);
  while (v != 0) {
    const std::uint32_t r = u % v;
    u = v;
    v = r;
  }
  return u;
}

std::uint32_t gcd_of(std::span<const int> v) {
  std::uint32_t g = 0;
  for (int x : v) g = gcd_of(g, magnitude(x));
  return g;
}

// Smallest prime factor of g >= 2 by trial division (g < 2^32, so divisors
// up to 65536 suffice).
std::uint32_t smallest_prime_factor(std::uint32_t g) {
  if (g % 2 == 0) return 2;
  for (std::uint32_t d = 3; d <= g / d; d += 2)
    if (g % d == 0) return d;
  return g;
}

template <class T>
T product_to(int n) {
  T r = T(1);
  for (int i = 2; i <= n; ++i) r *= static_cast<T>(i);
  return r;
}

}  // namespace

int factorial(int n) {
  if (n > 12) return 0;
  return product_to<int>(n);
}

float factorial_sp(int n) { return product_to<float>(n); }
double factorial_dp(int n) { return product_to<double>(n); }

int pgcd(int a, int b) { return static_cast<int>(gcd_of(magnitude(a), magnitude(b))); }

int ppcm(int a, int b) {
  if (a == 0 || b == 0) return 0;
  const std::uint64_t ua = magnitude(a), ub = magnitude(b);
  const std::uint64_t l = ua / gcd_of(magnitude(a), magnitude(b)) * ub;
  if (l > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return 0;
  return static_cast<int>(l);
}

bool co_prime(std::span<const int> v, std::optional<int> imax) {
  const std::uint32_t g = gcd_of(v);
  if (g <= 1) return g == 1;  // an empty or null vector has no gcd of 1
  if (!imax) return false;
  // The bound of the prime table's rule: the first prime at or above imax.
  std::int64_t bound = *imax;
  if (bound <= primes(1000)) bound = *std::lower_bound(primes.begin(), primes.end(), *imax);
  return static_cast<std::int64_t>(smallest_prime_factor(g)) > bound;
}

void co_prime_vector(std::span<const int> v, std::span<int> cop, int* f) {
  const std::size_t n = std::min(v.size(), cop.size());
  std::uint32_t g = gcd_of(v);
  if (g < 2) g = 1;
  for (std::size_t i = 0; i < n; ++i) {
    // v / g in 64 bits: INT_MIN / 1 keeps its value, and any other quotient
    // is smaller in magnitude.
    cop[i] = static_cast<int>(static_cast<std::int64_t>(v[i]) / static_cast<std::int64_t>(g));
  }
  if (f) *f = static_cast<int>(g);
}

}  // namespace pelk_math_general
