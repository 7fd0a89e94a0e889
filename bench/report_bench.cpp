// Time to write a 100 x 100 P-T table with esds (0-19.8 GPa, 300-1290 K),
// the cost of the export of a fitted EoS, for the BM3 + Berman + dK/dT and
// the Vinet + Mie-Gruneisen-Debye records of the report tests.
#include <benchmark/benchmark.h>

#include <sstream>

#include "../tests/eos/report_fixtures.h"
#include "pelk_eos.h"

namespace {

using pelk_eos::EOS_TYPE;

void table(benchmark::State& state, const EOS_TYPE& eos) {
  int npoints = 0;
  bool failed = false;
  for (auto _ : state) {
    std::ostringstream out;
    pelk_eos::write_vumocal(0.0f, 19.8f, 0.2f, 300.0f, 1290.0f, 10.0f, "K", eos, out, npoints, failed);
    benchmark::DoNotOptimize(out.str().size());
  }
  state.counters["points"] = npoints;
  state.counters["failed"] = failed ? 1 : 0;
}

void BM_table_bm3_berman(benchmark::State& state) { table(state, kalvor7_test::pvt_berman_eos()); }
void BM_table_vinet_mgd(benchmark::State& state) { table(state, kalvor7_test::mgd_eos()); }

BENCHMARK(BM_table_bm3_berman)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_table_vinet_mgd)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
