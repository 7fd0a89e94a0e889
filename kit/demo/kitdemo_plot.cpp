// The demonstration's sample plot: every graphics operation of the kit,
// drawn the way the fitting program draws its graphs: data markers with
// error bars in both directions, a dashed curve, residual bars in red and
// blue by the missing-value method, key entries, titles left, centre and
// right, and axes with their titles.
#include <array>
#include <cmath>
#include <vector>

#include "kitdemo.h"

namespace kitdemo {
namespace {

using namespace kit;

int& redraw_count() {
  static int n = 0;
  return n;
}

// The kit text height of a preference size (1-8): scales and axis titles.
float label_height(int size) { return static_cast<float>(size) * 0.25f * 0.0333333f; }

constexpr float x_lo = sample_units[0], y_lo = sample_units[1], x_hi = sample_units[2], y_hi = sample_units[3];

void units() { IPgUnits(x_lo, y_lo, x_hi, y_hi); }

void data_points() {
  const std::vector<float> x = sample_x();
  const std::vector<float> y = sample_y();
  const std::array<float, 4> sx = {0.20f, 0.15f, 0.30f, 0.25f};
  const std::array<float, 4> sy = {120.0f, 150.0f, 100.0f, 90.0f};
  std::vector<float> lo(4), hi(4), left(4), right(4);
  for (std::size_t i = 0; i < 4; ++i) {
    lo[i] = y[i] - sy[i];
    hi[i] = y[i] + sy[i];
    left[i] = x[i] - sx[i];
    right[i] = x[i] + sx[i];
  }
  IPgNewPlot1(PlotScatter, 1, 4, 0, 1);
  units();
  IPgStyle(1, 14, 3, 0, 0, 255);
  WGrTextHeight(3.0f * 0.0083333254f);
  IPgScatterPlot(x, y);
  IGrColourN(255);
  IPgErrorBarsXY(x, lo, x, hi);
  IGrColourN(255);
  IPgErrorBarsXY(left, y, right, y);
  WGrTextHeight(4.0f * 0.0049999952f);
  IPgKeySingle(1, 0.25f, 0.93f, "Data");
}

void curve() {
  // Runs beyond the top of the plot at its left end: the plot clips it.
  std::vector<float> x, y;
  for (int i = 0; i <= 28; ++i) {
    x.push_back(0.25f * static_cast<float>(i));
    y.push_back(1400.0f - 330.0f * x.back());
  }
  IPgNewPlot1(PlotLine, 1, static_cast<int>(x.size()), 0, 1);
  units();
  IPgStyle(1, 2, 0, 0, 16711680, 0, 2);
  IPgXYPairs(x, y);
  WGrTextHeight(4.0f * 0.0049999952f);
  IPgKeySingle(1, 0.25f, 0.86f, "EoS");
}

void residuals() {
  const std::vector<float> r = sample_residuals();
  const int n = static_cast<int>(r.size());
  std::vector<float> negative(r.size(), 1000.0f), positive(r.size(), -1000.0f);
  for (std::size_t i = 0; i < r.size(); ++i) (r[i] < 0.0f ? negative : positive)[i] = r[i];
  IPgNewPlot1(PlotHistogram, 1, n, PlotBarsFromZero, 1);
  units();
  IPgStyle(1, 4, 2, 0, 255, 255, 1);
  IPgStyleOutline(0);
  IPgMissingData(1000.0f);
  IPgDecimalPlaces(0);
  IPgHistogram(negative);
  IPgNewPlot1(PlotHistogram, 1, n, PlotBarsFromZero, 1);
  IPgStyle(1, 4, 2, 0, 16711680, 16711680, 1);
  IPgStyleOutline(0);
  IPgMissingData(-1000.0f);
  IPgHistogram(positive);
  IPgMissingData();
  WGrTextHeight(4.0f * 0.0049999952f);
  IPgKeySingle(1, 0.25f, 0.79f, "Residuals");
}

void axes() {
  IGrColourN(0);
  IPgBorder();
  IPgXTickPos2(1, y_lo);
  IPgXTickLength(1.0f);
  IPgDecimalPlaces(-1);
  WGrTextFont(101, 1, 0.0f, label_height(4));
  IPgXScalePos(0.38f);
  IPgXScale("IN");
  IPgYTickPos2(1, x_lo);
  IPgYTickLength(1.0f);
  IPgDecimalPlaces(-1);
  WGrTextFont(101, 1, 0.0f, label_height(4));
  IPgYScalePos(1.5f);
  IPgYScaleLeft("IN");
  IGrColourN(16711680);
  WGrTextFont(103, 1, 0.0f, label_height(4));
  IPgXLabelPos(0.7f);
  IPgXLabel("Pressure (GPa)", "C ");
  IGrColourN(16711680);
  WGrTextFont(103, 1, 0.0f, label_height(4));
  IPgYLabelPos(1.0f);
  // "Å" as the single ISO 8859-1 byte the fitting program's titles carry,
  // "³" in UTF-8: the kit shows both.
  IPgYLabelLeft("Volume (\xC5\xC2\xB3)", "C9");
}

void titles() {
  WGrTextFont(103, 3, 0.0f, 6.0f * 0.0083333254f);
  IGrColourN(255);
  IPgTitlePos(0.5f);
  IPgTitle("Left", "L ");
  IPgTitle("Plot", "C ");
  IPgTitle("Right", "R ");
}

}  // namespace

std::vector<float> sample_x() { return {1.5f, 2.5f, 4.0f, 5.5f}; }
std::vector<float> sample_y() { return {800.0f, -600.0f, 300.0f, 500.0f}; }
std::vector<float> sample_residuals() { return {-400.0f, 250.0f, 1000.0f, -1000.0f, 0.0f, 600.0f}; }

void draw_sample_plot(int pane) {
  ++redraw_count();
  WindowSelect(pane);
  IGrColourModel(24);
  WGrTextOptions(3, 2);
  WindowClear();
  IGrArea(sample_area[0], sample_area[1], sample_area[2], sample_area[3]);
  // A wider left margin than the fitting program's plots: the pane beside
  // the demonstration's dialogs is narrow.
  IPgArea(sample_plot_area[0], sample_plot_area[1], sample_plot_area[2], sample_plot_area[3]);
  IPgClipRectangle("P");
  IGrAreaClear();
  residuals();
  data_points();
  curve();
  axes();
  titles();
  WGrTextFont(102, 2, 0.0f, 0.025f);
  IGrColour("grey");
  WGrTextString(1.0f, 0.0f, "kitdemo", TextRight);
  // The default text state, as every drawing routine of the programs
  // leaves it.
  WGrTextFont(101, 0, 0.0133333f, 0.0333333f);
  IGrColourN(0);
}

int sample_plot_redraws() { return redraw_count(); }

}  // namespace kitdemo
