// Plot ranges that map nothing or hardly anything, through a whole plot:
// the ranges the fitting program's extent rules give for empty groups,
// curves without points and unchosen EoS. Nothing divides by zero, loops
// without end or leaves a coordinate that is not finite; zero and
// non-finite ranges draw the frame and the titles only; inverted ranges
// mirror the plot.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <vector>

#include "gfx_fixture.h"

namespace {

using namespace kit;
using kit::gfx::item_kind;
using kit_test::GfxTest;

constexpr float nan = std::numeric_limits<float>::quiet_NaN();
constexpr float inf = std::numeric_limits<float>::infinity();

// Every kind of series, the axes and the titles, as the plot engine draws
// a graph.
void whole_plot(float x1, float y1, float x2, float y2, const std::vector<float>& x, const std::vector<float>& y) {
  IGrAreaClear();
  const int n = static_cast<int>(x.size());
  std::vector<float> lo(y), hi(y);
  for (float& v : lo) v -= 0.5f;
  for (float& v : hi) v += 0.5f;
  IPgNewPlot1(PlotScatter, 1, n);
  IPgUnits(x1, y1, x2, y2);
  IPgStyle(1, 14, 3, 0, 0, 255);
  WGrTextHeight(0.025f);
  IPgScatterPlot(x, y);
  IPgErrorBarsXY(x, lo, x, hi);
  IPgKeySingle(1, 0.83f, 0.82f, "Group 1");
  IPgNewPlot1(PlotLine, 1, n);
  IPgUnits(x1, y1, x2, y2);
  IPgStyle(1, 0, 0, 0, 0, 0, 1);
  IPgXYPairs(x, y);
  IPgNewPlot1(PlotHistogram, 1, n, PlotBarsFromZero);
  IPgStyle(1, 4, 2, 0, 255, 255, 1);
  IPgHistogram(y);
  IPgBorder();
  IPgXTickPos2(1, y1);
  IPgXScale("IN");
  IPgYTickPos2(1, x1);
  IPgYScaleLeft("IN");
  IPgXLabel("Pressure", "C ");
  IPgYLabelLeft("Volume", "C9");
  IPgTitle("Title", "C ");
  float ux = 0.0f, uy = 0.0f;
  IPgUnitsFromGrUnits(0.5f, 0.5f, ux, uy);
  EXPECT_FALSE(std::isnan(ux) || std::isnan(uy));
}

struct range_case {
  const char* name;
  float x1, y1, x2, y2;
  bool series;  // the series map to the plot
};

const range_case ranges[] = {
    {"zero width in X", 5.0f, 0.0f, 5.0f, 10.0f, false},
    {"no EoS chosen: (0, 0) both ways", 0.0f, 0.0f, 0.0f, 0.0f, false},
    {"curves without points: 1e10 .. -1e10 widened", 0.0f, 1.1e10f, 10.0f, -1.1e10f, true},
    {"empty groups: +-3.4e38 widened past the float range", inf, inf, -inf, -inf, false},
    {"+-3.4e38 inverted, finite", 3.4e38f, 3.4e38f, -3.4e38f, -3.4e38f, true},
    {"NaN limits", nan, 0.0f, 10.0f, nan, false},
    {"ordinary", 0.0f, 0.0f, 10.0f, 10.0f, true},
    {"every datum far off a tiny range", 0.0f, 1e-30f, 1e-30f, 2e-30f, false},
};

TEST_F(GfxTest, DegenerateRangesDrawTheFrameAndTitlesAndNothingNotFinite) {
  const std::vector<float> x{1.0f, 2.0f, 3.0f, 4.0f}, y{2.0f, 5.0f, 1e30f, -3e38f};
  IGrArea(0.05f, 0.05f, 0.95f, 0.95f);
  IPgArea(0.2f, 0.15f, 1.0f, 0.85f);
  IPgClipRectangle("P");
  for (const range_case& c : ranges) {
    SCOPED_TRACE(c.name);
    whole_plot(c.x1, c.y1, c.x2, c.y2, x, y);
    EXPECT_TRUE(all_finite());
    const auto texts = headless::graphics_texts(pane);
    for (const char* t : {"Title", "Pressure", "Volume", "Group 1"})
      EXPECT_NE(std::find(texts.begin(), texts.end(), t), texts.end()) << t;
    EXPECT_FALSE(of_kind(item_kind::line).empty()) << "the frame";
    EXPECT_EQ(of_kind(item_kind::markers).size(), c.series ? 2u : 1u) << "the key's marker is always drawn";
    EXPECT_EQ(of_kind(item_kind::fill).size() > 1, c.series) << headless::graphics_dump(pane);
    WInfoError(1);
  }
}

TEST_F(GfxTest, AnInvertedRangeMirrorsThePlot) {
  plot_frame(10.0f, 100.0f, 0.0f, -100.0f);
  const std::vector<float> x{2.0f, 8.0f}, y{-50.0f, 50.0f};
  IPgNewPlot1(PlotScatter, 1, 2);
  IPgStyle(1, 3, 0, 0, 0, 0);
  IPgScatterPlot(x, y);
  const auto markers = of_kind(item_kind::markers);
  ASSERT_EQ(markers.size(), 1u);
  const auto& p = markers[0]->points;
  // X = 2 near the right edge, Y = -50 in the upper half.
  EXPECT_GT(p[0].x, p[1].x);
  EXPECT_GT(p[0].y, p[1].y);
  const gfx::rect r = plot_rect();
  EXPECT_NEAR(p[0].x, r.x1 + 0.8 * (r.x2 - r.x1), 1e-6);
  EXPECT_NEAR(p[0].y, r.y1 + 0.75 * (r.y2 - r.y1), 1e-6);
  // The scale's numbers read from 10 on the left to 0 on the right.
  IPgXScale("IN");
  const auto texts = of_kind(item_kind::text);
  std::vector<std::string> numbers;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    numbers.push_back(texts[i]->text.value);
    if (i > 0) {
      EXPECT_LT(texts[i]->points.front().x, texts[i - 1]->points.front().x);
    }
  }
  EXPECT_EQ(numbers, (std::vector<std::string>{"0", "2", "4", "6", "8", "10"}));
}

}  // namespace
