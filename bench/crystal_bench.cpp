// Time per call of the transformation-matrix search when no matrix matches,
// so every one of the 67,704 unimodular matrices is tried (target: 60 ms).
#include <benchmark/benchmark.h>

#include "pelk_crystal_metrics.h"

namespace {

using namespace pelk_crystal_metrics;

CELL_METRIC_TYPE cell_of(float a, float b, float c, float al, float be, float ga) {
  CELL_METRIC_TYPE cell;
  set_crystal_cell(vec3{{a, b, c}}, vec3{{al, be, ga}}, cell);
  return cell;
}

void BM_TransformationSearchWithoutMatch(benchmark::State& state) {
  const CELL_METRIC_TYPE from = cell_of(5.1f, 7.3f, 9.2f, 82.5f, 101.3f, 95.7f);
  const CELL_METRIC_TYPE to = cell_of(50.0f, 60.0f, 70.0f, 90.0f, 90.0f, 90.0f);
  det1_matrices();  // the table is built once per process, not per search
  mat3 trm{};
  bool ok = true;
  for (auto _ : state) {
    get_transfm_matrix(from, to, trm, ok);
    benchmark::DoNotOptimize(trm);
  }
  if (ok) state.SkipWithError("a matrix matched");
}
BENCHMARK(BM_TransformationSearchWithoutMatch)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
