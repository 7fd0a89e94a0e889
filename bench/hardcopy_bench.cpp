// Hard copies of the busiest plot (bench/busiest_plot.h) in every format:
// the writer alone into memory, and the whole file put in place. Rasters
// are 1600 pixels wide at the pane's aspect.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "busiest_plot.h"
#include "export/hardcopy.h"
#include "gfx/gfx.h"

namespace {

using kit::hardcopy::format;

// The plot captured as a hard copy captures it.
struct captured {
  bench_plot::plot_kit k;
  kit::gfx::display_list list;
  captured() {
    kit::gfx::begin_capture(1);
    k.draw();
    list = kit::gfx::end_capture();
  }
};

void BM_WriteToMemory(benchmark::State& state) {
  captured c;
  const auto f = static_cast<format>(state.range(0));
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::ostringstream out;
    std::string reason;
    if (!kit::hardcopy::write(c.list, f, out, reason)) state.SkipWithError(reason.c_str());
    bytes = out.str().size();
  }
  state.SetLabel(kit::hardcopy::name_of(f));
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["items"] = static_cast<double>(c.list.items.size());
}

void BM_WriteFile(benchmark::State& state) {
  captured c;
  const auto f = static_cast<format>(state.range(0));
  const std::string path = "/tmp/kalvor7-hardcopy-bench-" + std::to_string(::getpid());
  for (auto _ : state) {
    std::string reason;
    if (!kit::hardcopy::write_file(c.list, f, path, reason)) state.SkipWithError(reason.c_str());
  }
  std::remove(path.c_str());
  state.SetLabel(kit::hardcopy::name_of(f));
}

constexpr int first = static_cast<int>(format::bmp), last = static_cast<int>(format::svg);
BENCHMARK(BM_WriteToMemory)->DenseRange(first, last)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteFile)->DenseRange(first, last)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
