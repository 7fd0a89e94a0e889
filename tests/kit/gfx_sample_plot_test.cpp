// The demonstration's sample plot drawn headless: its display list against
// a golden dump, and what a reader of the plot checks item by item against
// positions computed here from the areas and units.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "gfx/render.h"
#include "gfx_fixture.h"

namespace {

using namespace kit;
using kit::gfx::halign;
using kit::gfx::item;
using kit::gfx::item_kind;
using kit_test::GfxTest;

// Window space of plot units of the sample plot, from its drawing area,
// plot area and units.
double window_x(double x) {
  const float* a = kitdemo::sample_area;
  const float* p = kitdemo::sample_plot_area;
  const float* u = kitdemo::sample_units;
  // The innermost quotient is how far x lies between the first and last unit; the plot area scales
  // that to graphics units and the drawing area scales the result to the window. No order of the
  // limits is assumed, but they must differ, since their difference is the divisor.
  return a[0] + (a[2] - a[0]) * (p[0] + (p[2] - p[0]) * (x - u[0]) / (u[2] - u[0]));
}
double window_y(double y) {
  const float* a = kitdemo::sample_area;
  const float* p = kitdemo::sample_plot_area;
  const float* u = kitdemo::sample_units;
  // Same chain as window_x with the odd indices, the bottom and top of the areas and units. A
  // larger result lies higher in the window.
  return a[1] + (a[3] - a[1]) * (p[1] + (p[3] - p[1]) * (y - u[1]) / (u[3] - u[1]));
}

// Binary mode keeps line ends as stored, so the comparison is byte for byte. A file that cannot be
// opened reads as an empty string, which makes a lost golden file show up as a difference.
std::string read(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Draws the sample plot afresh for each test and offers the lookups by which the tests pick single
// items out of the display list.
class SamplePlot : public GfxTest {
 protected:
  void SetUp() override {
    GfxTest::SetUp();
    kitdemo::draw_sample_plot(pane);
  }

  gfx::rect sample_rect() const {
    const float* p = kitdemo::sample_plot_area;
    return plot_rect({p[0], p[1], p[2], p[3]});
  }

  // Tells the data drawn inside the plot from items of the same kind elsewhere: the samples beside
  // the key texts and the frame are clipped to the whole pane, so they fail here. The edges come
  // out of floating-point conversions, hence the tolerance.
  bool clipped(const item& it) const {
    const gfx::rect p = sample_rect();
    return std::fabs(it.clip.x1 - p.x1) < 1e-6 && std::fabs(it.clip.y2 - p.y2) < 1e-6 &&
           std::fabs(it.clip.x2 - p.x2) < 1e-6 && std::fabs(it.clip.y1 - p.y1) < 1e-6;
  }

  // Returns the first text item whose value matches exactly, or null, so callers assert on the
  // pointer before they use it.
  const item* text(const std::string& value) const {
    for (const item* t : of_kind(item_kind::text))
      if (t->text.value == value) return t;
    return nullptr;
  }
};

TEST_F(SamplePlot, MatchesItsGoldenDump) {
  const std::string actual = headless::graphics_dump(pane);
  const std::filesystem::path golden = std::filesystem::path(KALVOR7_TEST_DATA) / "kit" / "sample_plot.dump";
  const std::filesystem::path out = std::filesystem::path(KALVOR7_BUILD_DIR) / "gfx_actual";
  // The directory has to exist before the picture and the dump are written, as opening an output
  // stream creates no directories.
  std::filesystem::create_directories(out);
  // The picture is written before the dumps are compared, so it is there to look at when they
  // differ.
  EXPECT_TRUE(headless::graphics_png(pane, (out / "sample_plot.png").string(), 800, 600));
  if (read(golden) != actual) {
    // The stream is a temporary, closed at the end of this statement, so the dump is complete on
    // disk when the failure names its place.
    std::ofstream(out / "sample_plot.dump", std::ios::binary) << actual;
    ADD_FAILURE() << "the sample plot differs from " << golden << "; its dump is in " << out;
  }
}

TEST_F(SamplePlot, MarkersWithBarsInBothDirectionsAtTheirPlotPositions) {
  const std::vector<float> x = kitdemo::sample_x(), y = kitdemo::sample_y();
  std::vector<const item*> series;
  for (const item* m : of_kind(item_kind::markers))
    if (clipped(*m)) series.push_back(m);
  // Fatal, because front() on an empty vector is undefined.
  ASSERT_EQ(series.size(), 1u);
  const item& markers = *series.front();
  EXPECT_EQ(markers.rgb, 255);
  EXPECT_EQ(markers.shape, gfx::marker_shape::circle);
  ASSERT_EQ(markers.points.size(), x.size());
  for (std::size_t i = 0; i < x.size(); ++i) {
    EXPECT_NEAR(markers.points[i].x, window_x(x[i]), 1e-6);
    EXPECT_NEAR(markers.points[i].y, window_y(y[i]), 1e-6);
  }
  // Marker size from the text height: size 3 x 0.0083333 of a drawing area
  // 0.9 of the window high.
  EXPECT_NEAR(markers.size, 3 * 0.0083333254 * 0.9, 1e-6);
  std::vector<const item*> bars;
  for (const item* s : of_kind(item_kind::segments))
    if (clipped(*s)) bars.push_back(s);
  ASSERT_EQ(bars.size(), 2u);
  std::size_t segments = 0;
  for (const item* b : bars) {
    EXPECT_EQ(b->rgb, 255);
    // Segments store their ends in pairs, so half the points is the number of bars. With one Y bar
    // and one X bar per datum the two items together hold 2n.
    segments += b->points.size() / 2;
  }
  EXPECT_EQ(segments, 2 * x.size());
  // The Y bars are vertical through the markers, the X bars horizontal.
  for (std::size_t i = 0; i < x.size(); ++i) {
    // Points 2i and 2i + 1 are the two ends of the bar of datum i. The indexing relies on the Y
    // bars being listed before the X bars and on both keeping the order of the data.
    EXPECT_NEAR(bars[0]->points[2 * i].x, window_x(x[i]), 1e-6);
    EXPECT_NEAR(bars[0]->points[2 * i + 1].x, window_x(x[i]), 1e-6);
    EXPECT_NEAR(bars[1]->points[2 * i].y, window_y(y[i]), 1e-6);
    EXPECT_NEAR(bars[1]->points[2 * i + 1].y, window_y(y[i]), 1e-6);
  }
}

TEST_F(SamplePlot, TheCurveIsDashedOfPitchTwoAndClippedToThePlot) {
  std::vector<const item*> curves;
  for (const item* l : of_kind(item_kind::line))
    if (clipped(*l)) curves.push_back(l);
  ASSERT_EQ(curves.size(), 1u);
  const item& curve = *curves.front();
  EXPECT_EQ(curve.style, gfx::dash::dashed);
  EXPECT_DOUBLE_EQ(curve.width, 2 * gfx::pitch_width);
  EXPECT_EQ(curve.rgb, 16711680);
  // y = 1400 - 330 x starts above the plot: the clip cuts it, not the data.
  EXPECT_GT(curve.points.front().y, sample_rect().y2);
  EXPECT_NEAR(curve.points.back().x, window_x(7.0), 1e-6);
  // At x = 7 the line gives 1400 - 2310 = -910, and the last point must sit there whatever the
  // plot's limits are.
  EXPECT_NEAR(curve.points.back().y, window_y(1400.0 - 330.0 * 7.0), 1e-6);
}

TEST_F(SamplePlot, ResidualBarsNegativeRedTheRestBlueAThousandIncluded) {
  const std::vector<float> r = kitdemo::sample_residuals();
  std::vector<const item*> bars;
  for (const item* f : of_kind(item_kind::fill))
    if (clipped(*f)) bars.push_back(f);
  ASSERT_EQ(bars.size(), r.size()) << "one bar per datum, none lost to the missing values";
  int red = 0, blue = 0;
  for (const item* b : bars) {
    const gfx::rect box = gfx::bounds_of(b->points);
    // A bar is matched to its datum by its centre, not by its place in the list, so the drawing
    // order of the bars is free.
    const double centre = 0.5 * (box.x1 + box.x2);
    // Which datum: bar i at X = i.
    int i = 0;
    for (int k = 1; k <= int(r.size()); ++k)
      if (std::fabs(centre - window_x(k)) < 1e-6) i = k;
    // An i still at 0 means that no datum has this centre; stopping here also keeps the index i -
    // 1 below from wrapping round.
    ASSERT_GT(i, 0) << gfx::dump_item(*b);
    const float v = r[std::size_t(i - 1)];
    // Red is the low byte of a colour: 255 is red and 16711680 = 255 x 65536 is blue. A zero
    // residual counts as blue.
    EXPECT_EQ(b->rgb, v < 0.0f ? 255 : 16711680) << "datum " << v;
    (v < 0.0f ? red : blue) += 1;
    // Bars stand on zero: a value of -2 would span -2 to 0, a value of 2 would span 0 to 2.
    EXPECT_NEAR(std::min(box.y1, box.y2), window_y(std::min(0.0f, v)), 1e-6);
    EXPECT_NEAR(std::max(box.y1, box.y2), window_y(std::max(0.0f, v)), 1e-6);
    EXPECT_NEAR(box.x2 - box.x1, 0.8 * (window_x(1) - window_x(0)), 1e-6);
    EXPECT_EQ(b->outline, -1);
  }
  EXPECT_EQ(red, 2);
  EXPECT_EQ(blue, 4);
}

TEST_F(SamplePlot, KeysShowTheirSetsSampleLeftOfTheText) {
  const auto& items = list().items;
  const std::pair<const char*, item_kind> keys[] = {
      {"Data", item_kind::markers}, {"EoS", item_kind::line}, {"Residuals", item_kind::fill}};
  for (auto [name, kind] : keys) {
    SCOPED_TRACE(name);
    // The size of the list stands for "not found"; with several equal texts the last one is taken.
    std::size_t at = items.size();
    for (std::size_t i = 0; i < items.size(); ++i)
      if (items[i].kind == item_kind::text && items[i].text.value == name) at = i;
    ASSERT_LT(at, items.size());
    // The sample is read from the item just before the text, so the text must not be first. This
    // ties the test to the drawing order: sample, then its label.
    ASSERT_GT(at, 0u);
    const item& sample = items[at - 1];
    const item& label = items[at];
    EXPECT_EQ(sample.kind, kind);
    EXPECT_EQ(sample.clip, gfx::whole_pane);
    EXPECT_EQ(label.clip, gfx::whole_pane);
    EXPECT_LT(sample.bounds.x2, label.bounds.x1);
    EXPECT_NEAR(0.5 * (sample.bounds.y1 + sample.bounds.y2), label.points.front().y, 1e-6);
    EXPECT_EQ(sample.rgb, label.rgb);
  }
}

TEST_F(SamplePlot, TitlesLeftCentreRightAboveThePlotAndTheRotatedYTitleClearOfTheNumbers) {
  const gfx::rect p = sample_rect();
  const std::pair<const char*, halign> titles[] = {
      {"Left", halign::left}, {"Plot", halign::centre}, {"Right", halign::right}};
  for (auto [name, h] : titles) {
    const item* t = text(name);
    ASSERT_NE(t, nullptr) << name;
    EXPECT_EQ(t->text.h, h) << name;
    EXPECT_GT(t->bounds.y1, p.y2) << name;
    EXPECT_EQ(t->rgb, 255);
  }
  // The loop above has already ended the test if one of these texts is missing, so the pointers
  // can be used directly.
  EXPECT_NEAR(text("Left")->points.front().x, p.x1, 1e-6);
  EXPECT_NEAR(text("Plot")->points.front().x, 0.5 * (p.x1 + p.x2), 1e-6);
  EXPECT_NEAR(text("Right")->points.front().x, p.x2, 1e-6);
  const item* label = text("Volume (\xC3\x85\xC2\xB3)");
  ASSERT_NE(label, nullptr) << "the Latin-1 byte shows as A-ring";
  EXPECT_DOUBLE_EQ(label->text.angle, 90.0);
  EXPECT_GT(label->bounds.y2 - label->bounds.y1, label->bounds.x2 - label->bounds.x1) << "rotated";
  double numbers_left = 1.0;
  int numbers = 0;
  for (const item* t : of_kind(item_kind::text))
    if (t->text.h == halign::right && t->text.v == gfx::valign::middle) {
      numbers_left = std::min(numbers_left, t->bounds.x1);
      ++numbers;
    }
  EXPECT_EQ(numbers, 5);
  EXPECT_LT(label->bounds.x2, numbers_left);
  EXPECT_GT(label->bounds.x1, 0.0);
  EXPECT_NEAR(0.5 * (label->bounds.y1 + label->bounds.y2), 0.5 * (p.y1 + p.y2), 1e-6);
  EXPECT_EQ(label->rgb, 16711680);
}

TEST_F(SamplePlot, TheFrameIsNotClipped) {
  const gfx::rect p = sample_rect();
  bool found = false;
  for (const item* l : of_kind(item_kind::line))
    if (l->points.size() == 5 && l->rgb == 0) {
      found = true;
      EXPECT_EQ(l->clip, gfx::whole_pane);
      EXPECT_NEAR(l->points[0].x, p.x1, 1e-6);
      EXPECT_NEAR(l->points[0].y, p.y1, 1e-6);
      EXPECT_NEAR(l->points[2].x, p.x2, 1e-6);
      EXPECT_NEAR(l->points[2].y, p.y2, 1e-6);
    }
  // Without this flag a plot with no frame would pass, as the loop would check nothing.
  EXPECT_TRUE(found);
  EXPECT_TRUE(all_finite());
}

}  // namespace
