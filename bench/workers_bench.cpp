// The worker pool's own cost: one parallel_for over 500 indices, as one
// annealing cost call hands out its points, with no work (the hand-over
// alone) and with a fixed amount of arithmetic per index: about 25 ns (a
// closed-form volume) and about 3.4 us (a volume search). Run it with
// KALVOR7_THREADS=1 and 8: the difference is what the pool adds or saves.
// Calls follow one another as the annealer makes them, back to back.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "pelk_workers.h"

namespace {

constexpr int n_indices = 500;

// A fixed chain of dependent operations, steps long: the same work whatever
// thread runs it.
float fixed_work(int index, int steps) {
  float x = 1.0f + 1.0e-3f * static_cast<float>(index);
  for (int s = 0; s < steps; ++s) x = std::sqrt(x + 1.5f);
  return x;
}

// blocks_per_thread 0: the pool's own count (one block a thread).
void run(benchmark::State& state, int steps, int blocks_per_thread = 0) {
  std::vector<float> out(n_indices);
  const int blocks = blocks_per_thread > 0 ? blocks_per_thread * pelk::thread_count() : pelk::block_count(n_indices);
  for (auto _ : state) {
    pelk::parallel_for(n_indices, blocks, [&](int, int begin, int end) {
      for (int i = begin; i < end; ++i) out[static_cast<std::size_t>(i)] = fixed_work(i, steps);
    });
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.counters["threads"] = pelk::thread_count();
}

void BM_ParallelFor_NoWork(benchmark::State& state) { run(state, 0); }
BENCHMARK(BM_ParallelFor_NoWork)->Unit(benchmark::kMicrosecond);

// steps = 2 and 300 per index: a few ns a step of sqrt and add.
void BM_ParallelFor_CheapIndices(benchmark::State& state) { run(state, 2); }
BENCHMARK(BM_ParallelFor_CheapIndices)->Unit(benchmark::kMicrosecond);

void BM_ParallelFor_CostlyIndices(benchmark::State& state) { run(state, 300); }
BENCHMARK(BM_ParallelFor_CostlyIndices)->Unit(benchmark::kMicrosecond);

// The same in four blocks a thread, as the annealing costs cut searched
// volumes: a thread held back by the system delays a quarter as much.
void BM_ParallelFor_CostlyIndicesFourBlocksAThread(benchmark::State& state) { run(state, 300, 4); }
BENCHMARK(BM_ParallelFor_CostlyIndicesFourBlocksAThread)->Unit(benchmark::kMicrosecond);

// The serial work of the costly case on the calling thread, for reference.
void BM_Serial_CostlyIndices(benchmark::State& state) {
  std::vector<float> out(n_indices);
  for (auto _ : state) {
    for (int i = 0; i < n_indices; ++i) out[static_cast<std::size_t>(i)] = fixed_work(i, 300);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Serial_CostlyIndices)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
