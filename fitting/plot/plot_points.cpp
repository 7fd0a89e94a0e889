// Data points of the chosen groups: markers with error bars, lines and key
// entries, or residual histograms.
#include <algorithm>
#include <cmath>
#include <vector>

#include "kit.h"
#include "plot/plot_internal.h"
#include "plot/vumo_plot.h"
#include "plot/plot_preferences.h"

namespace kalvor7 {

namespace {

constexpr float NEG_MISSING = 1000.0f;   // the negative series' empty places
constexpr float POS_MISSING = -1000.0f;  // the non-negative series' empty places
constexpr int MARKER_FILL = 3;

// Y positions whose data are not drawn: the modulus and its two pressure
// derivatives of every tab, and "Alpha" in the T-V and P-T-V lists.
bool data_hidden() {
  if (i_axis_y >= 1 && i_axis_y <= 3) return true;
  if (i_axis_y == 7 && datamode == DATAMODE_TV) return true;
  return i_axis_y == 9 && datamode == DATAMODE_PTV;
}

void units_of_plot() { kit::IPgUnits(g_lim_x(1), g_lim_y(1), g_lim_x(2), g_lim_y(2)); }

}  // namespace

namespace {

// The closest distance between the X positions of every chosen group's
// data: the bars of all groups take one width from it.
float closest_spacing(int k) {
  std::vector<float> at;
  for (int g = 1; g <= N_GROUPS; ++g) {
    if (dat_grp(std::min(k, 5), g) == 0) continue;
    for (float v : series_column(xx, g, series_count(k, g)))
      if (std::isfinite(v)) at.push_back(v);
  }
  std::sort(at.begin(), at.end());
  float best = 0.0f;
  for (std::size_t i = 1; i < at.size(); ++i) {
    const float d = at[i] - at[i - 1];
    if (d > 0.0f && (best == 0.0f || d < best)) best = d;
  }
  return best;
}

}  // namespace

void plotting_datapoints(std::optional<int> kind) {
  const int k = plot_internal::drawing_kind(kind);
  if (k < 1 || k > N_PLOT_KINDS || data_hidden()) return;
  const float spacing = histog ? closest_spacing(k) : 0.0f;
  for (int g = 1; g <= N_GROUPS; ++g) {
    if (dat_grp(std::min(k, 5), g) == 0) continue;
    const STYLE_TYPE& s = genpref(k).group_style(g);
    const int n = series_count(k, g);
    const std::span<const float> x = series_column(xx, g, n), y = series_column(yy, g, n);
    if (histog) {
      plot_histogram(n, x, y, s, spacing);
      continue;
    }
    if (s.marker_on != 0) {
      plot_scatter(n, x, y, s, series_column(sx, g, n), series_column(sy, g, n));
      plot_internal::key_entry(g, k);
    }
    if (s.line_on != 0) {
      plot_internal::plot_line(n, x, y, s);
      plot_internal::key_entry(g, k);
    }
  }
  reset_graphic_text();
}

void plot_scatter(int n, std::span<const float> x, std::span<const float> y, const STYLE_TYPE& style,
                  std::optional<std::span<const float>> sx, std::optional<std::span<const float>> sy) {
  if (n < 1) return;
  const std::size_t m = std::min({static_cast<std::size_t>(n), x.size(), y.size()});
  if (m == 0) return;
  kit::IPgNewPlot1(kit::PlotScatter, 1, static_cast<int>(m), 0, 1);
  units_of_plot();
  kit::IPgStyle(1, style.marker_type, MARKER_FILL, 0, 0, style.marker_colour);
  kit::WGrTextHeight(static_cast<float>(style.marker_size) * TITLE_HEIGHT_PER_SIZE);
  kit::IPgScatterPlot(x.first(m), y.first(m));

  // Bars from value - esd to value + esd, in Y then in X.
  auto bars = [&](std::span<const float> esd, bool vertical) {
    const std::size_t b = std::min(m, esd.size());
    if (b == 0) return;
    std::vector<float> lo(b), hi(b);
    const std::span<const float> along = vertical ? y : x;
    for (std::size_t i = 0; i < b; ++i) {
      lo[i] = along[i] - esd[i];
      hi[i] = along[i] + esd[i];
    }
    kit::IGrColourN(style.marker_colour);
    if (vertical) kit::IPgErrorBarsXY(x.first(b), lo, x.first(b), hi);
    else kit::IPgErrorBarsXY(lo, y.first(b), hi, y.first(b));
  };
  if (sy) bars(*sy, true);
  if (sx) bars(*sx, false);
  reset_graphic_text();
}

int histogram_decimals(float lo, float hi) {
  auto dec = [](float v) {
    const float a = std::fabs(v);
    if (a > 1.0f) return 1;
    float scaled = a;
    for (int m = 2; m <= 4; ++m) {
      scaled *= 10.0f;
      if (scaled > 1.0f) return m;
    }
    return 4;
  };
  return std::max(dec(lo), dec(hi));
}

void plot_histogram(int n, std::span<const float> x, std::span<const float> y, const STYLE_TYPE& style,
                    float bar_spacing) {
  (void)style;
  if (n < 1) return;
  const std::size_t m = std::min({static_cast<std::size_t>(n), x.size(), y.size()});
  // Bars stand at their data's X; one without a finite X has no place.
  std::vector<float> at, neg, pos;
  for (std::size_t i = 0; i < m; ++i) {
    if (!std::isfinite(x[i])) continue;
    at.push_back(x[i]);
    neg.push_back(y[i] < 0.0f ? y[i] : NEG_MISSING);
    pos.push_back(y[i] >= 0.0f ? y[i] : POS_MISSING);
  }
  if (at.empty()) return;
  // The kit makes bars 0.8 of the closest spacing of the positions wide: an
  // empty place one spacing before the first gives them the width asked.
  if (bar_spacing > 0.0f && std::isfinite(bar_spacing)) {
    const float first = *std::min_element(at.begin(), at.end()) - bar_spacing;
    if (std::isfinite(first)) {
      at.push_back(first);
      neg.push_back(NEG_MISSING);
      pos.push_back(POS_MISSING);
    }
  }
  const int values = static_cast<int>(at.size());

  kit::IPgNewPlot1(kit::PlotHistogram, 1, values, kit::PlotBarsFromZero, 1);
  units_of_plot();
  kit::IPgStyle(1, 4, 2, 0, COLOUR_RED, COLOUR_RED, 1);
  kit::IPgStyleOutline(0);
  kit::IPgMissingData(NEG_MISSING);
  kit::IPgDecimalPlaces(histogram_decimals(g_lim_y(1), g_lim_y(2)));
  kit::IPgHistogram(at, neg);

  kit::IPgNewPlot1(kit::PlotHistogram, 1, values, kit::PlotBarsFromZero, 1);
  kit::IPgStyle(1, 4, 2, 0, COLOUR_BLUE, COLOUR_BLUE, 1);
  kit::IPgStyleOutline(0);
  kit::IPgMissingData(POS_MISSING);
  kit::IPgHistogram(at, pos);

  kit::IPgMissingData();
  reset_graphic_text();
}

}  // namespace kalvor7
