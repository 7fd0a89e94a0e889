// Integer arithmetic: factorials, gcd and lcm (against std::gcd and std::lcm),
// co-primality and the reduction to co-prime components, and the prime table
// against trial division.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <numeric>
#include <random>
#include <vector>

#include "pelk_math_general.h"

using namespace pelk_math_general;

TEST(Factorial, Cases) {
  EXPECT_EQ(factorial(12), 479001600);
  EXPECT_EQ(factorial(13), 0);
  EXPECT_EQ(factorial(0), 1);
  EXPECT_EQ(factorial(-3), 1);
  EXPECT_EQ(factorial(1), 1);
  EXPECT_EQ(factorial_sp(0), 1.0f);
  EXPECT_EQ(factorial_dp(-1), 1.0);
  EXPECT_EQ(factorial_sp(10), 3628800.0f);
  EXPECT_EQ(factorial_dp(20), 2432902008176640000.0);
  EXPECT_TRUE(std::isfinite(factorial_sp(34)));
  EXPECT_TRUE(std::isinf(factorial_sp(35)));
  EXPECT_TRUE(std::isfinite(factorial_dp(170)));
  EXPECT_TRUE(std::isinf(factorial_dp(171)));
  EXPECT_NEAR(factorial_dp(170) / std::tgamma(171.0), 1.0, 1e-13);
}

TEST(GcdLcm, Cases) {
  struct row {
    int a, b, gcd, lcm;
  };
  const row rows[] = {
      {12, 18, 6, 36}, {7, 5, 1, 35},  {4, 6, 2, 12},     {2, 3, 1, 6},   {10, 7, 1, 70},
      {-12, 18, 6, 36}, {12, -18, 6, 36}, {-4, -6, 2, 12}, {0, 5, 5, 0},  {-5, 0, 5, 0},
      {0, 0, 0, 0},    {1, 1, 1, 1},   {65536, 65537, 1, 0},  // the lcm does not fit
      {INT_MIN, 6, 2, 0}, {INT_MAX, 1, 1, INT_MAX}, {INT_MAX, 0, INT_MAX, 0},
  };
  for (const row& r : rows) {
    EXPECT_EQ(pgcd(r.a, r.b), r.gcd) << r.a << " " << r.b;
    EXPECT_EQ(ppcm(r.a, r.b), r.lcm) << r.a << " " << r.b;
  }
  // 2^31 has no 4-byte value.
  EXPECT_EQ(pgcd(INT_MIN, 0), INT_MIN);
}

TEST(GcdLcm, AgainstTheStandardLibrary) {
  std::mt19937 gen(60);
  std::uniform_int_distribution<int> u(-5000, 5000);
  for (int i = 0; i < 2000; ++i) {
    const int a = u(gen), b = u(gen);
    EXPECT_EQ(pgcd(a, b), std::gcd(a, b)) << a << " " << b;
    EXPECT_EQ(ppcm(a, b), std::lcm(a, b)) << a << " " << b;
  }
}

TEST(Primes, TableIsTheFirstThousand) {
  std::vector<int> p;
  for (int k = 2; p.size() < 1000; ++k) {
    bool prime = true;
    for (int d = 2; d * d <= k; ++d) prime = prime && k % d != 0;
    if (prime) p.push_back(k);
  }
  for (int i = 1; i <= 1000; ++i) EXPECT_EQ(primes(i), p[static_cast<std::size_t>(i - 1)]) << i;
}

TEST(CoPrime, Cases) {
  struct row {
    std::vector<int> v;
    bool expect;
  };
  const row rows[] = {
      {{2, 4, 6}, false}, {{2, 3}, true}, {{0, 0, 1}, true}, {{0, 0, 2}, false}, {{0, 0, 0}, false},
      {{}, false},        {{-1}, true},   {{-6, 9}, false},  {{5}, false},     {{6, 10, 15}, true},
      // Common factors beyond the table: 7927 is the 1001st prime.
      {{7927, 2 * 7927}, false}, {{7919 * 3, 7919 * 5}, false}, {{INT_MIN, 0}, false},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(::testing::PrintToString(r.v));
    EXPECT_EQ(co_prime(r.v), r.expect);
  }
  // A bound leaves larger common factors out of the test: 7 is above the
  // first prime at or above 4, which is 5.
  const std::vector<int> sevens{14, 21};
  EXPECT_FALSE(co_prime(sevens));
  EXPECT_TRUE(co_prime(sevens, 4));
  EXPECT_FALSE(co_prime(sevens, 6));  // the first prime >= 6 is 7
  EXPECT_FALSE(co_prime(sevens, 7));
  const std::vector<int> big{7927, 2 * 7927};
  EXPECT_TRUE(co_prime(big, 7920));  // the bound is 7920 itself
  EXPECT_FALSE(co_prime(big, 8000));
}

TEST(CoPrimeVector, Cases) {
  struct row {
    std::vector<int> v, cop;
    int f;
  };
  const row rows[] = {
      {{0, 0, 6}, {0, 0, 1}, 6},
      {{4, 6}, {2, 3}, 2},
      {{-4, 6, 0}, {-2, 3, 0}, 2},
      {{3, 5}, {3, 5}, 1},
      {{0, 0}, {0, 0}, 1},
      {{1, -1}, {1, -1}, 1},
      {{-12}, {-1}, 12},
      {{7927, 15854}, {1, 2}, 7927},           // beyond the table: reduced all the same
      {{30030 * 7919, 7919}, {30030, 1}, 7919},
      {{INT_MIN, 1 << 30}, {-2, 1}, 1 << 30},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(::testing::PrintToString(r.v));
    std::vector<int> cop(r.v.size(), 99);
    int f = -1;
    co_prime_vector(r.v, cop, &f);
    EXPECT_EQ(cop, r.cop);
    EXPECT_EQ(f, r.f);
    std::vector<int> again(r.v.size(), 99);
    co_prime_vector(r.v, again);
    EXPECT_EQ(again, r.cop);
  }
  // A shorter output takes the first components only.
  const std::vector<int> v{4, 6, 8};
  std::vector<int> two(2, 0);
  int f = 0;
  co_prime_vector(v, two, &f);
  EXPECT_EQ(two, (std::vector<int>{2, 3}));
  EXPECT_EQ(f, 2);
}
