// Time per call of the unique reflection list of Fd-3m (a = 20 A, sin(theta)/
// lambda up to 0.5; target 50 ms) and of the magnetic list of a type-IV group
// (a = 15 A, up to 0.5; target 100 ms).
#include <benchmark/benchmark.h>

#include "../tests/support/reflections/group_fixtures.h"
#include "pelk_reflections_utilities.h"

namespace {

using namespace pelk_reflections_utilities;

CELL_METRIC_TYPE cubic(float a) {
  CELL_METRIC_TYPE cell;
  pelk_crystal_metrics::set_crystal_cell(vec3{{{a, a, a}}}, vec3{{{90, 90, 90}}}, cell);
  return cell;
}

void BM_UniqueListFd3m(benchmark::State& state) {
  const SYMMETRY_GROUP_TYPE g = kalvor7_test::group_named("Fd-3m");
  const CELL_METRIC_TYPE cell = cubic(20.0f);
  REFLECTION_LIST_TYPE list;
  for (auto _ : state) {
    hkl_uni_refllist(cell, g, true, 0.0f, 0.5f, "s", 1000000, list);
    benchmark::DoNotOptimize(list.count);
  }
  state.counters["reflections"] = list.count;
}
BENCHMARK(BM_UniqueListFd3m)->Unit(benchmark::kMillisecond);

void BM_MagneticListTypeFour(benchmark::State& state) {
  const MAGNETIC_GROUP_TYPE g = kalvor7_test::magnetic_type4();
  const CELL_METRIC_TYPE cell = cubic(15.0f);
  pelk::array1<HKL_ENTRY_TYPE> list;
  int n = 0;
  for (auto _ : state) {
    hkl_gen_shub(cell, g, 0.5f, n, list);
    benchmark::DoNotOptimize(n);
  }
  state.counters["reflections"] = n;
}
BENCHMARK(BM_MagneticListTypeFour)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
