// The busiest plot the fitting program draws, for the graphics benchmarks:
// five data groups of 500 points with error bars in X and Y, three EoS
// curves and five isotherms of 100 points, the frame, both scales, the axis
// titles, the title and the key entries, in a 1000 x 680 graphics pane.
#ifndef KALVOR7_BENCH_BUSIEST_PLOT_H
#define KALVOR7_BENCH_BUSIEST_PLOT_H

#include <cmath>
#include <vector>

#include "backend/headless/headless.h"
#include "kit.h"

namespace bench_plot {

inline constexpr int groups = 5, points = 500, curves = 3, isotherms = 5, curve_points = 100;
inline constexpr int pane_width = 1000, pane_height = 680;

struct series {
  std::vector<float> x, y, sx, sy;
};

// P-V-like data: volumes falling with pressure, each group offset.
inline std::vector<series> data_groups() {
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

inline series curve(float offset) {
  series c;
  for (int i = 0; i < curve_points; ++i) {
    const float p = 25.0f * static_cast<float>(i) / (curve_points - 1);
    c.x.push_back(p);
    c.y.push_back(1500.0f - 18.0f * p + 0.15f * p * p + offset);
  }
  return c;
}

// The three EoS curves, then the five isotherms.
inline std::vector<series> curves_and_isotherms() {
  std::vector<series> lines;
  for (int c = 0; c < curves + isotherms; ++c) lines.push_back(curve(-6.0f * static_cast<float>(c)));
  return lines;
}

inline void line(const series& c, int style, int colour, int pitch) {
  using namespace kit;
  IPgNewPlot1(PlotLine, 1, curve_points, 0, 1);
  IPgUnits(-1.25f, 1080.0f, 26.25f, 1530.0f);
  IPgStyle(1, style, 0, 0, colour, 0, pitch);
  IPgXYPairs(c.x, c.y);
}

// What the fitting program draws for a volume plot with everything on.
inline void busiest_plot(const std::vector<series>& data, const std::vector<series>& lines) {
  using namespace kit;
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

// A headless kit with one window of the pane's size, its drawing areas set
// as the fitting program sets them.
struct plot_kit {
  plot_kit() {
    using namespace kit;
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
    lines = curves_and_isotherms();
  }
  ~plot_kit() { kit::core::use_backend(nullptr); }
  plot_kit(const plot_kit&) = delete;
  plot_kit& operator=(const plot_kit&) = delete;
  void draw() { busiest_plot(data, lines); }

  kit::headless::user user;
  std::vector<series> data, lines;
};

}  // namespace bench_plot

#endif
