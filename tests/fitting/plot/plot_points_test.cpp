// Data points: residual histograms at their datum numbers in red and blue,
// the decimals of their scale, the Y positions whose data are hidden, groups
// without points or without a style, and the scatter primitive alone.
#include <gtest/gtest.h>

#include <cmath>

#include "plot_fixture.h"

namespace plot_test {
namespace {

using namespace kalvor7;

// Each test sets global plot state, draws through plotting_graph or a primitive, then reads back
// the recorded drawing items. The filter below separates what belongs to the data from what is
// drawn over the whole pane.
class PointsTest : public PlotTest {
 protected:
  // Keeps the items whose clip is not the whole pane, which leaves out key samples. The pointers
  // are those items() gives, not copies, so take them again after each redraw.
  std::vector<const gfx::item*> series_items(item_kind k) const {
    std::vector<const gfx::item*> out;
    for (const gfx::item* it : items(k))
      if (it->clip != gfx::whole_pane) out.push_back(it);
    return out;
  }
};

// "Num. Data" against "P(obs-calc)": two groups, data 7 and 9 switched off,
// so the datum numbers have gaps and the groups interleave.
TEST_F(PointsTest, HistogramBarsStandAtTheirDatumNumbersRedBelowZeroBlueFromZero) {
  // An active EoS is set up so that the absence of lines checked at the end means the histogram
  // left its curve out.
  edat.eos(1) = bm3_eos(100.0f, 160.0f, 4.0f);
  iactive_eosv = {1, 0, 0};
  c_axis_x = "Num. Data";
  c_axis_y = "P(obs-calc)";
  dat_grp(1, 1) = dat_grp(1, 2) = 1;
  const group_series g1{{1.0f, 2.0f, 4.0f, 6.0f}, {-0.5f, 0.0f, 1000.0f, -1000.0f}, {}, {}};
  // These data stand 2 and 3 apart, while group 1 has neighbours 1 apart. The single bar width
  // expected below therefore comes from the closest pair over both groups, not from each group's
  // own spacing.
  const group_series g2{{3.0f, 5.0f, 8.0f}, {0.25f, -0.1f, 0.3f}, {}, {}};
  // Replaces the routine that supplies the series for this kind. The lambda copies g1 and g2, and
  // histog makes the same series come out as bars instead of markers.
  plot_kind(1).series = [=] {
    put_series(1, {{1, g1}, {2, g2}});
    histog = true;
  };
  // The key is switched on and given texts, so finding neither text later shows that a histogram
  // draws no key. Entry 1 names the group and entry 6 the EoS.
  iactive_key(1) = 1;
  keypref(1, 1).key_text = "group 1";
  keypref(6, 1).key_text = "BM3";
  show_volume(true, true);
  plotting_graph();

  // Extent 1-8 in X, -1000-1000 in Y: the curves stay out.
  EXPECT_FLOAT_EQ(g_lim_x(1), 1.0f - 0.35f);
  // The margin is 5% of the extent at each end: 0.05 * 7 = 0.35 in X and 0.05 * 2000 = 100 in Y.
  EXPECT_FLOAT_EQ(g_lim_x(2), 8.0f + 0.35f);
  EXPECT_FLOAT_EQ(g_lim_y(1), -1100.0f);
  EXPECT_FLOAT_EQ(g_lim_y(2), 1100.0f);

  struct bar {
    float at, value;
  };
  std::vector<bar> expected;
  for (const group_series* g : {&g1, &g2})
    for (std::size_t i = 0; i < g->x.size(); ++i) expected.push_back({g->x[i], g->y[i]});
  const auto fills = series_items(item_kind::fill);
  ASSERT_EQ(fills.size(), expected.size());
  // Zero lies halfway up the axis, as 1100 / 2200 = 0.5.
  const double zero_y = plot_y(1100.0 / 2200.0);
  for (const bar& b : expected) {
    SCOPED_TRACE(b.at);
    // The axis runs from 0.65 to 8.35, 7.7 long, so datum 1 is centred at 0.35 / 7.7 = 0.045 of
    // its length.
    const double centre = plot_x((b.at - 0.65) / 7.7);
    const gfx::item* found = nullptr;
    // Bars are matched by centre because their order in the list is not assumed. Neighbours are
    // far more than 1e-4 apart, so one bar cannot answer for two data.
    for (const gfx::item* f : fills)
      if (std::abs(0.5 * (f->bounds.x1 + f->bounds.x2) - centre) < 1e-4) found = f;
    ASSERT_NE(found, nullptr);
    // A value of exactly zero, datum 2, counts as blue and still yields a bar, of no height.
    EXPECT_EQ(found->rgb, b.value < 0.0f ? 255 : 16711680);
    EXPECT_EQ(found->outline, -1);
    // From zero to the value.
    const double top = plot_y((b.value + 1100.0) / 2200.0);
    // The rectangle may be stored either way up, hence min and max on both sides.
    EXPECT_NEAR(std::min(found->bounds.y1, found->bounds.y2), std::min(zero_y, top), 1e-4);
    EXPECT_NEAR(std::max(found->bounds.y1, found->bounds.y2), std::max(zero_y, top), 1e-4);
    // 0.8 of the closest spacing (1) wide.
    EXPECT_NEAR(found->bounds.x2 - found->bounds.x1, 0.9 * 0.8 * 0.8 / 7.7, 1e-4);
  }
  EXPECT_TRUE(series_items(item_kind::line).empty());
  EXPECT_TRUE(series_items(item_kind::markers).empty());
  EXPECT_TRUE(texts_with("group 1").empty());
  EXPECT_TRUE(texts_with("BM3").empty());
}

TEST_F(PointsTest, HistogramDecimalsFollowTheSmallerEndOfTheRange) {
  // The end nearer zero decides: -0.5 to 0.05 gives 3 because of 0.05. Neither 0.0001 nor an empty
  // range at zero goes beyond 4.
  const struct {
    float lo, hi;
    int decimals;
  } cases[] = {{-0.004f, 0.5f, 4}, {-3.0f, 2.0f, 1}, {-0.5f, 0.05f, 3}, {0.0f, 0.0f, 4},
               {-0.0001f, 0.0001f, 4}, {-1.0f, 1.0f, 2}, {-250.0f, 0.2f, 2}};
  for (const auto& c : cases) EXPECT_EQ(histogram_decimals(c.lo, c.hi), c.decimals) << c.lo << " " << c.hi;
}

TEST_F(PointsTest, DataOfTheModulusAndOfAlphaInTheThermalModesAreNotDrawn) {
  dat_grp(1, 1) = 1;
  series_routine(1, {{1, {{1.0f, 2.0f}, {3.0f, 4.0f}, {0.1f, 0.1f}, {0.1f, 0.1f}}}});
  show_volume(true, false);
  // Positions 7 and 9 depend on the mode: 7 is hidden in TV but drawn in PV, 9 is hidden in PTV
  // but drawn in PV and TV.
  const struct {
    int position, datamode_;
    bool drawn;
  } cases[] = {{1, DATAMODE_PV, false}, {2, DATAMODE_PV, false}, {3, DATAMODE_PTV, false}, {4, DATAMODE_PV, true},
               {7, DATAMODE_TV, false},  {7, DATAMODE_PV, true},  {9, DATAMODE_PTV, false}, {9, DATAMODE_PV, true},
               {9, DATAMODE_TV, true}};
  for (const auto& c : cases) {
    i_axis_y = c.position;
    datamode = c.datamode_;
    // Hidden cases follow drawn ones, so a count of 0 also requires that markers of the previous
    // pass are gone.
    plotting_graph();
    EXPECT_EQ(series_items(item_kind::markers).size(), c.drawn ? 1u : 0u)
        << "position " << c.position << " mode " << c.datamode_;
  }
}

TEST_F(PointsTest, AGroupWithoutPointsDrawsItsKeysAndOneWithoutStyleNothing) {
  dat_grp(1, 1) = dat_grp(1, 2) = 1;
  genpref(1).group_style(1).line_on = 1;
  // Group 2 has a point but neither line nor marker, so its key text must vanish too.
  genpref(1).group_style(2).marker_on = 0;
  iactive_key(1) = 1;
  keypref(1, 1).key_text = "empty";
  keypref(2, 1).key_text = "hidden";
  series_routine(1, {{1, {}}, {2, {{1.0f}, {2.0f}, {0.0f}, {0.0f}}}});
  show_volume(true, false);
  plotting_graph();
  // One text goes with the line sample and one with the marker sample.
  EXPECT_EQ(texts_with("empty").size(), 2u);
  EXPECT_TRUE(texts_with("hidden").empty());
  EXPECT_TRUE(series_items(item_kind::markers).empty());
  EXPECT_TRUE(series_items(item_kind::line).empty());
}

TEST_F(PointsTest, ScatterDrawsMarkersAloneWithoutEsdsAndNothingBelowOne) {
  kit::IPgUnits(0.0f, 0.0f, 10.0f, 10.0f);
  g_lim_x = {0.0f, 10.0f};
  g_lim_y = {0.0f, 10.0f};
  const STYLE_TYPE s{0, 0, 0, 1, 1, 255, MARKER_SQUARE, 4};
  const float x[3] = {1.0f, 2.0f, 3.0f}, y[3] = {4.0f, 5.0f, 6.0f};
  // The list may already hold items, so the count is compared with this one, not with zero.
  const std::size_t before = list().items.size();
  plot_scatter(0, x, y, s);
  plot_scatter(-3, x, y, s);
  plot_histogram(0, x, y, s);
  EXPECT_EQ(list().items.size(), before);
  plot_scatter(5, x, y, s);  // more than the arrays hold: what they hold
  const auto m = series_items(item_kind::markers);
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0]->points.size(), 3u);
  EXPECT_EQ(m[0]->rgb, 255);
  EXPECT_NEAR(m[0]->size, 4 * 0.0083333254 * 0.9, 1e-6);
  EXPECT_TRUE(series_items(item_kind::segments).empty());
}

}  // namespace
}  // namespace plot_test

namespace plot_test {
namespace {

// A key entry drawn with its own style: its line in mode 1, its marker
// otherwise; a blank text draws nothing.
TEST_F(PointsTest, OneKeyEntryWithItsOwnStyle) {
  kit::IPgNewPlot1(kit::PlotLine, 1, 1, 0, 1);
  // Line and marker are both on but differ in colour, 255 and 65280, so the sample's colour tells
  // which half of the style was used.
  const STYLE_TYPE s{1, 255, LINE_DASHED, 2, 1, 65280, MARKER_TRIANGLE, 3};
  const std::size_t before = list().items.size();
  plot_legend(1, 0.5f, 0.5f, "   ", 1, s);
  EXPECT_EQ(list().items.size(), before);
  plot_legend(1, 0.5f, 0.5f, "  line key ", 1, s);
  const auto line_key = texts_with("line key");
  ASSERT_EQ(line_key.size(), 1u);
  EXPECT_NEAR(line_key[0]->text.height, 0.028333306 * 0.9, 1e-6);
  // The newest line item is the sample just drawn.
  const gfx::item* sample = items(item_kind::line).back();
  EXPECT_EQ(sample->rgb, 255);
  EXPECT_EQ(sample->style, gfx::dash::dashed);

  kit::IPgNewPlot1(kit::PlotScatter, 1, 1, 0, 1);
  plot_legend(1, 0.5f, 0.4f, "marker key", 2, s);
  ASSERT_EQ(texts_with("marker key").size(), 1u);
  const gfx::item* marker = items(item_kind::markers).back();
  EXPECT_EQ(marker->rgb, 65280);
  EXPECT_EQ(marker->shape, gfx::marker_shape::triangle);
}

}  // namespace
}  // namespace plot_test
