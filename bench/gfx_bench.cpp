// The busiest plot the fitting program draws (bench/busiest_plot.h),
// recorded into a display list and rendered at the main window's size:
// recording, rendering into a 1000 x 680 image, and both together.
#include <benchmark/benchmark.h>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "busiest_plot.h"
#include "gfx/gfx.h"
#include "gfx/render.h"
#include "kit.h"

namespace {

using namespace kit;
using namespace bench_plot;

struct bench_kit : plot_kit {
  bench_kit() { surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, pane_width, pane_height); }
  ~bench_kit() { cairo_surface_destroy(surface); }
  void render() {
    cairo_t* cr = cairo_create(surface);
    gfx::render(gfx::list_of(0), cr, pane_width, pane_height);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
  }
  cairo_surface_t* surface = nullptr;
};

void BM_RecordBusiestPlot(benchmark::State& state) {
  bench_kit k;
  for (auto _ : state) {
    busiest_plot(k.data, k.lines);
    benchmark::DoNotOptimize(gfx::list_of(0).items.size());
  }
}
BENCHMARK(BM_RecordBusiestPlot)->Unit(benchmark::kMillisecond);

void BM_RenderBusiestPlot1000x680(benchmark::State& state) {
  bench_kit k;
  busiest_plot(k.data, k.lines);
  for (auto _ : state) k.render();
}
BENCHMARK(BM_RenderBusiestPlot1000x680)->Unit(benchmark::kMillisecond);

void BM_RecordAndRenderBusiestPlot1000x680(benchmark::State& state) {
  bench_kit k;
  for (auto _ : state) {
    busiest_plot(k.data, k.lines);
    k.render();
  }
  state.counters["items"] = static_cast<double>(gfx::list_of(0).items.size());
}
BENCHMARK(BM_RecordAndRenderBusiestPlot1000x680)->Unit(benchmark::kMillisecond);

}  // namespace


namespace {

// The rendering by kind of item, to see where the time goes.
void BM_RenderBusiestPlotItemsOfOneKind(benchmark::State& state) {
  bench_kit k;
  busiest_plot(k.data, k.lines);
  const auto kind = static_cast<gfx::item_kind>(state.range(0));
  gfx::display_list only = gfx::list_of(0);
  std::erase_if(only.items, [kind](const gfx::item& it) { return it.kind != kind; });
  for (auto _ : state) {
    cairo_t* cr = cairo_create(k.surface);
    gfx::render(only, cr, pane_width, pane_height);
    cairo_destroy(cr);
  }
  state.SetLabel(gfx::name_of(kind));
}
BENCHMARK(BM_RenderBusiestPlotItemsOfOneKind)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
