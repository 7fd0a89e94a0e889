// Time per call of the transformation-matrix search when no matrix matches,
// so every one of the 67,704 unimodular matrices is tried (target: 60 ms),
// and of the Niggli reduction of a triclinic cell with the matrix, when the
// search runs the whole table (target: 60 ms), and without it (10 us).
#include <benchmark/benchmark.h>

#include <cmath>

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

// A triclinic cell spanned by a = (5.1, 0, 0), b = (1.2, 7.3, 0) and
// c = (43.9, 2.4, 8.6): c is c0 + 8 a, out of the table's reach, so the
// search finds nothing and the reduction's own matrix is returned.
struct skew_cell {
  float a, b, c, al, be, ga;
  skew_cell() {
    const double va[3] = {5.1, 0, 0}, vb[3] = {1.2, 7.3, 0}, vc[3] = {43.9, 2.4, 8.6};
    auto dot = [](const double* x, const double* y) { return x[0] * y[0] + x[1] * y[1] + x[2] * y[2]; };
    const double la = std::sqrt(dot(va, va)), lb = std::sqrt(dot(vb, vb)), lc = std::sqrt(dot(vc, vc));
    const double deg = 57.29577951308232;
    a = float(la);
    b = float(lb);
    c = float(lc);
    al = float(std::acos(dot(vb, vc) / (lb * lc)) * deg);
    be = float(std::acos(dot(va, vc) / (la * lc)) * deg);
    ga = float(std::acos(dot(va, vb) / (la * lb)) * deg);
  }
};

void niggli_params(benchmark::State& state, bool with_matrix) {
  skew_cell p;
  det1_matrices();
  CELL_METRIC_TYPE reduced;  // given, so the six constants stay as they are
  mat3 m{};
  for (auto _ : state) {
    niggli_cell_params(p.a, p.b, p.c, p.al, p.be, p.ga, nullptr, &reduced, with_matrix ? &m : nullptr);
    benchmark::DoNotOptimize(reduced);
    benchmark::DoNotOptimize(m);
  }
  if (err_crys) state.SkipWithError("the reduction failed");
  if (with_matrix && std::fabs(m(3, 1)) <= 2.0f) state.SkipWithError("the table search found a matrix");
}

void BM_NiggliParamsWithMatrix(benchmark::State& state) { niggli_params(state, true); }
BENCHMARK(BM_NiggliParamsWithMatrix)->Unit(benchmark::kMillisecond);

void BM_NiggliParamsWithoutMatrix(benchmark::State& state) { niggli_params(state, false); }
BENCHMARK(BM_NiggliParamsWithoutMatrix)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
