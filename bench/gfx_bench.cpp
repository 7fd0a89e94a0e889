// The busiest plot the fitting program draws, recorded into a display list
// and rendered at the main window's size: five data groups of 500 points
// with error bars in X and Y, three EoS curves and five isotherms of 100
// points, the frame, both scales, the axis titles, the title and the key
// entries. Recording, rendering into a 1000 x 680 image, and both together.
#include <benchmark/benchmark.h>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "backend/headless/headless.h"
#include "gfx/gfx.h"
#include "gfx/render.h"
#include "kit.h"

namespace {

using namespace kit;

constexpr int groups = 5, points = 500, curves = 3, isotherms = 5, curve_points = 100;
constexpr int pane_width = 1000, pane_height = 680;

struct series {
  std::vector<float> x, y, sx, sy;
};

// P-V-like data: volumes falling with pressure, each group offset.
std::vector<series> data_groups() {
  std::vector<series> out(groups);
  for (int g = 0; g < groups; ++g)
    for (int i = 0; i < points; ++i) {
      const float p = 0.05f * static_cast<float>(i) + 0.01f * static_cast<float>(g);
      out[g].x.push_back(p);
      out[g].y.push_back(1500.0f - 18.0f * p + 0.15f * p * p - 4.0f * static_cast<float>(g) +
                         2.0f * std::sin(static_cast<float>(i)));
      out[g].sx.push_back(0.05f);
      out[g].sy.push_back(0.8f);
    }
  return out;
}

series curve(float offset) {
  series c;
  for (int i = 0; i < curve_points; ++i) {
    const float p = 25.0f * static_cast<float>(i) / (curve_points - 1);
    c.x.push_back(p);
    c.y.push_back(1500.0f - 18.0f * p + 0.15f * p * p + offset);
  }
  return c;
}

void line(const series& c, int style, int colour, int pitch) {
  IPgNewPlot1(PlotLine, 1, curve_points, 0, 1);
  IPgUnits(-1.25f, 1080.0f, 26.25f, 1530.0f);
  IPgStyle(1, style, 0, 0, colour, 0, pitch);
  IPgXYPairs(c.x, c.y);
}

// What plotting_graph draws for a volume plot with everything on.
void busiest_plot(const std::vector<series>& data, const std::vector<series>& lines) {
  IGrAreaClear();
  static const int marker_colours[groups] = {0, 255, 65280, 16711935, 65535};
  static const int markers[groups] = {14, 4, 3, 2, 2};
  for (int g = 0; g < groups; ++g) {
    const series& s = data[g];
    std::vector<float> lo(points), hi(points), left(points), right(points);
    for (int i = 0; i < points; ++i) {
      lo[i] = s.y[i] - s.sy[i];
      hi[i] = s.y[i] + s.sy[i];
      left[i] = s.x[i] - s.sx[i];
      right[i] = s.x[i] + s.sx[i];
    }
    IPgNewPlot1(PlotScatter, 1, points, 0, 1);
    IPgUnits(-1.25f, 1080.0f, 26.25f, 1530.0f);
    IPgStyle(1, markers[g], 3, 0, 0, marker_colours[g]);
    WGrTextHeight(3 * 0.0083333254f);
    IPgScatterPlot(s.x, s.y);
    IGrColourN(marker_colours[g]);
    IPgErrorBarsXY(s.x, lo, s.x, hi);
    IGrColourN(marker_colours[g]);
    IPgErrorBarsXY(left, s.y, right, s.y);
    WGrTextHeight(4 * 0.0049999952f);
    IPgKeySingle(1, 0.83f, 0.82f - 0.01f * static_cast<float>(g), "Group");
  }
  static const int curve_colours[curves] = {0, 16711680, 255};
  for (int c = 0; c < curves; ++c) {
    line(lines[c], c, curve_colours[c], 1);
    WGrTextHeight(4 * 0.0049999952f);
    IPgKeySingle(1, 0.83f, 0.77f - 0.01f * static_cast<float>(c), "EoS");
  }
  static const int iso_colours[isotherms] = {0, 255, 65280, 16711935, 65535};
  for (int t = 0; t < isotherms; ++t) line(lines[curves + t], 0, iso_colours[t], 1 + t % 3);
  IGrColourN(0);
  IPgBorder();
  IPgXTickPos2(1, 1080.0f);
  IPgXTickLength(1.0f);
  IPgDecimalPlaces(-1);
  WGrTextFont(101, 1, 0.0f, 5 * 0.25f * 0.0333333f);
  IPgXScalePos(0.38f);
  IPgXScale("IN");
  IPgYTickPos2(1, -1.25f);
  IPgYTickLength(1.0f);
  IPgYScalePos(1.5f);
  IPgYScaleLeft("IN");
  IGrColourN(16711680);
  WGrTextFont(103, 1, 0.0f, 5 * 0.25f * 0.0333333f);
  IPgXLabelPos(0.7f);
  IPgXLabel("Pressure (GPa)", "C ");
  IPgYLabelPos(1.0f);
  IPgYLabelLeft("Volume (\xC5\xC2\xB3)", "C9");
  WGrTextFont(103, 3, 0.0f, 7 * 0.0083333254f);
  IGrColourN(255);
  IPgTitlePos(0.5f);
  IPgTitle("Volume fit", "C ");
  WGrTextFont(101, 0, 0.0133333f, 0.0333333f);
  IGrColourN(0);
}

struct bench_kit {
  bench_kit() {
    user.pane_size(pane_width, pane_height);
    headless::use(user);
    WInitialise();
    window_options w;
    w.width = pane_width;
    w.height = pane_height;
    WindowOpen(w);
    IGrColourModel(24);
    WGrTextOptions(3, 2);
    IGrArea(0.05f, 0.05f, 0.95f, 0.95f);
    IPgArea(0.2f, 0.15f, 1.0f, 0.85f);
    IPgClipRectangle("P");
    data = data_groups();
    for (int c = 0; c < curves + isotherms; ++c) lines.push_back(curve(-6.0f * static_cast<float>(c)));
    surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, pane_width, pane_height);
  }
  ~bench_kit() {
    cairo_surface_destroy(surface);
    core::use_backend(nullptr);
  }
  void render() {
    cairo_t* cr = cairo_create(surface);
    gfx::render(gfx::list_of(0), cr, pane_width, pane_height);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
  }
  headless::user user;
  std::vector<series> data, lines;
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
