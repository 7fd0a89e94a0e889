// Integer arithmetic: factorials, greatest common divisor and least common
// multiple, co-primality of integer vectors, and the table of the first 1000
// primes.
#ifndef PELK_MATH_INTEGER_H
#define PELK_MATH_INTEGER_H

#include <array>
#include <optional>
#include <span>

#include "pelk_numeric.h"

namespace pelk_math_general {

namespace detail {
// The first n primes by the sieve of Eratosthenes up to `limit`.
template <int N, int Limit>
constexpr pelk::fixed_array<int, 1, N> first_primes() {
  std::array<bool, Limit + 1> composite{};
  pelk::fixed_array<int, 1, N> p{};
  int found = 0;
  for (int i = 2; i <= Limit && found < N; ++i) {
    if (composite[static_cast<std::size_t>(i)]) continue;
    p(++found) = i;
    for (int k = i * i; k <= Limit; k += i) composite[static_cast<std::size_t>(k)] = true;
  }
  return p;
}
}  // namespace detail

// primes(1) = 2 ... primes(1000) = 7919.
inline constexpr pelk::fixed_array<int, 1, 1000> primes = detail::first_primes<1000, 7919>();
static_assert(primes(1) == 2 && primes(1000) == 7919);

// n! in a 4-byte integer: 1 for n <= 0, 0 above 12 (13! does not fit).
int factorial(int n);
// n! in single or double precision: 1 for n <= 0, +infinity from 35 (single)
// or 171 (double).
float factorial_sp(int n);
double factorial_dp(int n);

// Greatest common divisor of |a| and |b| by Euclid's algorithm; pgcd(a, 0) =
// |a|, pgcd(0, 0) = 0. The one gcd without a 4-byte value, 2^31 (of INT_MIN
// with 0 or itself), comes back as INT_MIN.
int pgcd(int a, int b);

// Least common multiple |a| / pgcd(a, b) * |b|; 0 when either is 0, and 0
// when the multiple does not fit in a 4-byte integer.
int ppcm(int a, int b);

// The components of v have no common prime factor. An empty or null vector
// gives false; a largest magnitude of 1 true. Without imax, every prime
// counts; with imax, only those up to the bound: the first prime at or above
// imax when imax <= 7919, else imax itself. Zero components are divisible by
// every prime.
bool co_prime(std::span<const int> v, std::optional<int> imax = std::nullopt);

// cop = v divided by the greatest common divisor of its components, f (when
// given) = that divisor, for components of any size. A vector whose largest
// magnitude is below 2 comes back as it is with f = 1. Only the first
// min(|v|, |cop|) components are written.
void co_prime_vector(std::span<const int> v, std::span<int> cop, int* f = nullptr);

}  // namespace pelk_math_general

#endif
