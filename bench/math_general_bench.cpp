// Time per call of the general mathematics' heavier routines: the singular
// value decomposition of a 100 x 100 matrix (target: 10 ms), the rank of a
// 200 x 50 matrix (5 ms), the counting sort of 10^6 indices by keys over a
// range of 10^6 (20 ms) and the sort of 10^5 texts of 16 characters that are
// already in order (30 ms).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "pelk_math_general.h"

namespace {

using namespace pelk_math_general;

pelk::matrix1<double> random_matrix(int rows, int cols, unsigned seed) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  pelk::matrix1<double> a(rows, cols);
  for (double& x : a.v) x = u(gen);
  return a;
}

void BM_Svd100(benchmark::State& state) {
  const pelk::matrix1<double> a0 = random_matrix(100, 100, 17);
  std::vector<double> w(100);
  pelk::matrix1<double> v(100, 100);
  for (auto _ : state) {
    state.PauseTiming();
    pelk::matrix1<double> a = a0;  // the decomposition overwrites a with U
    state.ResumeTiming();
    svdcmp_dp(a, w, v);
    benchmark::DoNotOptimize(w.data());
  }
}
BENCHMARK(BM_Svd100)->Unit(benchmark::kMillisecond);

void BM_Rank200x50(benchmark::State& state) {
  const pelk::matrix1<double> a = random_matrix(200, 50, 29);
  int r = 0;
  for (auto _ : state) {
    rank_dp(a, 1e-6, r);
    benchmark::DoNotOptimize(r);
  }
  if (r != 50) state.SkipWithError("a random 200 x 50 matrix should have full rank");
}
BENCHMARK(BM_Rank200x50)->Unit(benchmark::kMillisecond);

void BM_InSortMillion(benchmark::State& state) {
  constexpr int n = 1000000;
  std::mt19937 gen(41);
  std::uniform_int_distribution<int> key(1, n);
  std::vector<int> id(n), p(n), q(n);
  for (int& x : id) x = key(gen);
  std::iota(p.begin(), p.end(), 1);
  for (auto _ : state) {
    in_sort(id, n, p, q);
    benchmark::DoNotOptimize(q.data());
  }
}
BENCHMARK(BM_InSortMillion)->Unit(benchmark::kMillisecond);

void BM_SortSortedStrings(benchmark::State& state) {
  constexpr int n = 100000;
  std::vector<std::string> sorted(n);
  char text[17];
  for (int i = 0; i < n; ++i) {
    std::snprintf(text, sizeof text, "key%013d", i);
    sorted[i] = text;
  }
  std::vector<std::string> a;
  for (auto _ : state) {
    state.PauseTiming();
    a = sorted;
    state.ResumeTiming();
    sort_strings(a);
    benchmark::DoNotOptimize(a.data());
  }
}
BENCHMARK(BM_SortSortedStrings)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
