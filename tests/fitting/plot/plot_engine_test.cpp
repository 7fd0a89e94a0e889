// The graph of a plot kind as the pane's display list holds it: markers,
// error bars and curves in their styles, the range from the extent, the
// title, axis titles and keys, the order of drawing, the default text state
// after every routine, the cases that draw nothing, and the idle screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "gfx/gfx.h"
#include "pelk_string_utilities.h"
#include "plot_fixture.h"
#include "shell/vumo_init.h"

namespace plot_test {
namespace {

using namespace kalvor7;

constexpr double HEIGHT_TOL = 1e-5;

class GraphTest : public PlotTest {
 protected:
  // Items drawn clipped to the plot area: the series.
  std::vector<const gfx::item*> series_items(item_kind k) const {
    std::vector<const gfx::item*> out;
    for (const gfx::item* it : items(k))
      if (it->clip != gfx::whole_pane) out.push_back(it);
    return out;
  }
  int index_of(const gfx::item* it) const { return static_cast<int>(it - list().items.data()); }
};

TEST_F(GraphTest, ThreeGroupsAndThreeCurvesInTheirStylesOverTheExtentWidenedByFivePercent) {
  three_eos();
  three_groups();
  show_volume();
  plotting_graph();

  const auto markers = series_items(item_kind::markers);
  ASSERT_EQ(markers.size(), 3u);
  const gfx::marker_shape shapes[3] = {gfx::marker_shape::circle, gfx::marker_shape::triangle,
                                       gfx::marker_shape::square};
  const int colours[3] = {0, 255, 65280};
  const std::size_t counts[3] = {7, 5, 1};
  std::size_t total = 0;
  for (int g = 0; g < 3; ++g) {
    EXPECT_EQ(markers[g]->shape, shapes[g]);
    EXPECT_EQ(markers[g]->rgb, colours[g]);
    EXPECT_EQ(markers[g]->points.size(), counts[g]);
    // Marker size 3 x 0.0083333254 graphics units, 0.9 of the pane.
    EXPECT_NEAR(markers[g]->size, 3 * 0.0083333254 * 0.9, HEIGHT_TOL);
    total += markers[g]->points.size();
  }
  EXPECT_EQ(total, 13u);

  // Bars in Y and in X for every point, those of esd 0 too, in the group's colour.
  const auto bars = series_items(item_kind::segments);
  ASSERT_EQ(bars.size(), 6u);
  std::size_t segments = 0;
  for (std::size_t b = 0; b < bars.size(); ++b) {
    EXPECT_EQ(bars[b]->rgb, colours[b / 2]);
    segments += bars[b]->points.size() / 2;
  }
  EXPECT_EQ(segments, 26u);

  const auto lines = series_items(item_kind::line);
  ASSERT_EQ(lines.size(), 3u);
  const gfx::dash dashes[3] = {gfx::dash::solid, gfx::dash::dotted, gfx::dash::dashed};
  const int line_colours[3] = {0, 16711680, 255};
  for (int j = 0; j < 3; ++j) {
    EXPECT_EQ(lines[j]->points.size(), 100u);
    EXPECT_EQ(lines[j]->style, dashes[j]);
    EXPECT_EQ(lines[j]->rgb, line_colours[j]);
  }

  // The extent by hand: X of the groups widened by each group's largest
  // esd; Y of the groups and of the three curves over that X extent.
  double x_lo = 1e300, x_hi = -1e300, y_lo = 1e300, y_hi = -1e300;
  for (const auto& [g, s] : groups) {
    const double mx = *std::max_element(s.sx.begin(), s.sx.end());
    const double my = *std::max_element(s.sy.begin(), s.sy.end());
    x_lo = std::min(x_lo, *std::min_element(s.x.begin(), s.x.end()) - mx);
    x_hi = std::max(x_hi, *std::max_element(s.x.begin(), s.x.end()) + mx);
    y_lo = std::min(y_lo, *std::min_element(s.y.begin(), s.y.end()) - my);
    y_hi = std::max(y_hi, *std::max_element(s.y.begin(), s.y.end()) + my);
  }
  const double k0[3] = {160.0, 140.0, 180.0}, kp[3] = {4.0, 4.5, 3.5};
  for (int j = 0; j < 3; ++j) {
    y_lo = std::min(y_lo, bm3_volume(x_hi, 100.0, k0[j], kp[j]));
    y_hi = std::max(y_hi, bm3_volume(x_lo, 100.0, k0[j], kp[j]));
  }
  const double dx = 0.05 * (x_hi - x_lo), dy = 0.05 * (y_hi - y_lo);
  EXPECT_NEAR(g_lim_x(1), x_lo - dx, 1e-5);
  EXPECT_NEAR(g_lim_x(2), x_hi + dx, 1e-5);
  EXPECT_NEAR(g_lim_y(1), y_lo - dy, 2e-3);
  EXPECT_NEAR(g_lim_y(2), y_hi + dy, 2e-3);

  // The curves span the X extent in 99 equal steps.
  EXPECT_NEAR(xe(1, 1), x_lo, 1e-5);
  EXPECT_NEAR(xe(100, 3), x_hi, 1e-4);
  EXPECT_TRUE(all_finite(list()));
}

TEST_F(GraphTest, UserLimitsOnXOnlyFixXAndLeaveYComputed) {
  three_eos();
  three_groups();
  show_volume();
  plotting_graph();
  const float y1 = g_lim_y(1), y2 = g_lim_y(2);
  genpref(1).xscale_user_limits = true;
  genpref(1).xscale_min = 1.0f;
  genpref(1).xscale_max = 4.0f;
  genpref(1).yscale_min = 50.0f;  // not on: not used
  genpref(1).yscale_max = 60.0f;
  plotting_graph();
  EXPECT_EQ(g_lim_x(1), 1.0f);
  EXPECT_EQ(g_lim_x(2), 4.0f);
  EXPECT_EQ(g_lim_y(1), y1);
  EXPECT_EQ(g_lim_y(2), y2);
}

TEST_F(GraphTest, TitleInItsStyleAtItsPlaceWithTheOverrideFirst) {
  const struct {
    const char* name;
    const char* pos;
    const char* override_text;
    const char* shown;  // nullptr: no title
    gfx::halign align;
  } cases[] = {
      {"centred", "C ", "", "Quartz", gfx::halign::centre},
      {"left", "L ", "", "Quartz", gfx::halign::left},
      {"right", "R ", "", "Quartz", gfx::halign::right},
      {"no position", "  ", "", nullptr, gfx::halign::centre},
      {"override", "C ", "  Run 2  ", "Run 2", gfx::halign::centre},
  };
  three_eos();
  show_volume(false, true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    genpref(1).title_text = "  Quartz";
    genpref(1).title_pos = c.pos;
    g_title = c.override_text;
    plotting_graph();
    const auto t = texts_with(c.shown ? c.shown : "Quartz");
    if (!c.shown) {
      EXPECT_TRUE(t.empty());
      continue;
    }
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0]->rgb, 255);
    EXPECT_EQ(t[0]->text.font, 103);
    EXPECT_EQ(t[0]->text.style, 3);
    EXPECT_NEAR(t[0]->text.height, 7 * 0.0083333254 * 0.9, HEIGHT_TOL);
    EXPECT_EQ(t[0]->text.h, c.align);
    // Above the plot area.
    EXPECT_GT(t[0]->points[0].y, plot_y(1.0));
    // Drawn last of all.
    EXPECT_EQ(t[0], &list().items.back());
  }
}

TEST_F(GraphTest, AxisTitlesComeFromTheLegendsUnlessTheRecordHoldsOneAndAreCutToSixty) {
  three_eos();
  three_groups();
  show_volume();
  plotting_graph();
  const auto x = texts_with("Pressure");
  const auto y = texts_with("Volume (\xc3\x85\xc2\xb3)");
  ASSERT_EQ(x.size(), 1u);
  ASSERT_EQ(y.size(), 1u);
  for (const gfx::item* t : {x[0], y[0]}) {
    EXPECT_EQ(t->rgb, 16711680);
    EXPECT_EQ(t->text.font, 103);
    EXPECT_EQ(t->text.style, 1);
    // Size 5 as it is on the pane the program sizes its texts at, in pixels.
    EXPECT_NEAR(t->text.height, 5 * 0.25 * 0.0333333 * 0.9 * PLOT_PANE_SIZED_HEIGHT / PANE_H, HEIGHT_TOL);
  }
  EXPECT_EQ(x[0]->text.angle, 0.0);
  EXPECT_LT(x[0]->points[0].y, plot_y(0.0));
  // "C9": centred on the axis, reading upwards, left of the Y numbers.
  EXPECT_EQ(y[0]->text.angle, 90.0);
  EXPECT_NEAR(y[0]->points[0].y, 0.5 * (plot_y(0.0) + plot_y(1.0)), 1e-4);
  EXPECT_LT(y[0]->points[0].x, plot_x(0.0));

  const std::string long_title(70, 'x');
  genpref(1).xlabel_text = long_title;
  genpref(1).ylabel_text = "  own title";
  plotting_graph();
  EXPECT_EQ(texts_with(std::string(60, 'x')).size(), 1u);
  EXPECT_EQ(texts_with("own title").size(), 1u);
  EXPECT_TRUE(texts_with("Pressure").empty());
}

TEST_F(GraphTest, KeysAtTheirPlacesOnlyWhenOnAndNotBlankTwiceForMarkerAndLine) {
  three_eos();
  three_groups();
  genpref(1).group_style(2).line_on = 1;  // markers and a line
  genpref(1).eos_style(1).marker_on = 1;  // line and markers
  keypref(1, 1).key_text = "group 1";
  keypref(2, 1).key_text = "group 2";
  keypref(3, 1).key_text = "   ";
  keypref(6, 1).key_text = "BM3 a";
  keypref(7, 1).key_text = "BM3 b";
  show_volume();

  plotting_graph();
  for (const char* t : {"group 1", "group 2", "BM3 a", "BM3 b"}) EXPECT_TRUE(texts_with(t).empty()) << t;

  iactive_key(1) = 1;
  plotting_graph();
  const struct {
    const char* text;
    int entry;
    std::size_t times;
  } keys[] = {{"group 1", 1, 1}, {"group 2", 2, 2}, {"BM3 a", 6, 2}, {"BM3 b", 7, 1}};
  for (const auto& k : keys) {
    SCOPED_TRACE(k.text);
    const auto t = texts_with(k.text);
    ASSERT_EQ(t.size(), k.times);
    for (const gfx::item* it : t) {
      EXPECT_NEAR(it->points[0].x, plot_x(0.83), 1e-4);
      EXPECT_NEAR(it->points[0].y, plot_y(0.82 - 0.01 * (k.entry - 1)), 1e-4);
      EXPECT_NEAR(it->text.height, 4 * 0.0049999952 * 0.9, HEIGHT_TOL);
    }
  }
  // Group 3's blank entry draws no text: 6 key texts in all.
  std::size_t key_texts = 0;
  for (const gfx::item* it : items(item_kind::text))
    if (std::abs(it->points[0].x - plot_x(0.83)) < 1e-4) ++key_texts;
  EXPECT_EQ(key_texts, 6u);
}

TEST_F(GraphTest, DataThenCurvesThenIsothermsThenAxesThenTitle) {
  three_eos();
  three_groups();
  genpref(1).title_text = "Title";
  plot_kind(1).isotherms = [] {
    const float x[2] = {1.0f, 2.0f}, y[2] = {99.0f, 98.0f};
    kit::IPgNewPlot1(kit::PlotLine, 1, 2, 0, 1);
    kit::IPgStyle(1, 0, 0, 0, 12345, 0, 1);
    kit::IPgXYPairs(x, y);
  };
  show_volume();
  plotting_graph();

  const auto markers = series_items(item_kind::markers);
  const auto lines = series_items(item_kind::line);
  ASSERT_EQ(lines.size(), 4u);
  const gfx::item* frame = nullptr;
  for (const gfx::item* it : items(item_kind::line))
    if (it->clip == gfx::whole_pane && it->points.size() == 5) frame = it;
  ASSERT_NE(frame, nullptr);
  const auto title = texts_with("Title");
  ASSERT_EQ(title.size(), 1u);

  EXPECT_LT(index_of(markers.back()), index_of(lines[0]));
  EXPECT_EQ(lines[3]->rgb, 12345);  // the isotherm after the three curves
  EXPECT_LT(index_of(lines[3]), index_of(frame));
  EXPECT_LT(index_of(frame), index_of(texts_with("Pressure")[0]));
  EXPECT_EQ(index_of(title[0]), static_cast<int>(list().items.size()) - 1);
}

TEST_F(GraphTest, ARefusedAxisPairDrawsNoStalePoints) {
  three_eos();
  three_groups();
  show_volume(true, false);
  plotting_graph();
  ASSERT_EQ(series_items(item_kind::markers).size(), 3u);
  // The tab refuses the next pair: it fills nothing, the old series stay.
  plot_kind(1).series = [] {};
  plotting_graph();
  EXPECT_TRUE(series_items(item_kind::markers).empty());
  for (int g = 1; g <= 5; ++g) EXPECT_EQ(npoints(1, g), 0);
  // A residual pair left histogram mode on; with the data box off the
  // curves are drawn again.
  histog = true;
  show_volume(false, true);
  plotting_graph();
  EXPECT_EQ(series_items(item_kind::line).size(), 3u);
}

// A plot with nothing in it (a pair whose series is empty after a plot
// that had points) shows its own range in a clean frame: the axes on the
// frame's bottom and left edges, not crossing inside it at the units of the
// plot before, and every number within the pane.
TEST_F(GraphTest, APlotWithNothingInItShowsItsOwnEmptyFrame) {
  three_eos();
  three_groups();
  show_volume(true, false);
  plotting_graph();
  ASSERT_EQ(series_items(item_kind::markers).size(), 3u);
  plot_kind(1).series = [] {};
  plotting_graph();
  ASSERT_TRUE(series_items(item_kind::markers).empty());
  const double left = 0.05 + 0.9 * 0.2, bottom = 0.05 + 0.9 * 0.15;
  int axes = 0;
  for (const gfx::item* s : items(item_kind::segments)) {
    if (s->clip != gfx::whole_pane || s->points.size() < 2) continue;
    const gfx::point a = s->points[0], b = s->points[1];
    if (std::abs(a.y - b.y) < 1e-9) {
      EXPECT_NEAR(a.y, bottom, 1e-6) << "the X axis inside the frame";
      ++axes;
    } else if (std::abs(a.x - b.x) < 1e-9) {
      EXPECT_NEAR(a.x, left, 1e-6) << "the Y axis inside the frame";
      ++axes;
    }
  }
  EXPECT_EQ(axes, 2) << kit::headless::graphics_dump(pane);
  for (const gfx::item* t : items(item_kind::text)) {
    EXPECT_GE(t->bounds.x1, 0.0) << t->text.value;
    EXPECT_LE(t->bounds.x2, 1.0) << t->text.value;
    EXPECT_GE(t->bounds.y1, 0.0) << t->text.value;
    EXPECT_LE(t->bounds.y2, 1.0) << t->text.value;
  }
}

TEST_F(GraphTest, TheModulusAndItsDerivativesDrawCurvesOnly) {
  three_eos();
  three_groups();
  c_axis_y = "K";
  show_volume();
  for (int pos : {1, 2, 3}) {
    i_axis_y = pos;
    plotting_graph();
    EXPECT_TRUE(series_items(item_kind::markers).empty());
    EXPECT_TRUE(series_items(item_kind::segments).empty());
    EXPECT_EQ(series_items(item_kind::line).size(), 3u);
  }
}

TEST_F(GraphTest, NothingShownOrNothingActiveLeavesThePaneAsItWas) {
  three_eos();
  three_groups();
  plot_header();
  const std::string before = kit::headless::graphics_dump(pane);
  const long redraws = plot_redraw_count();
  show_volume();
  i_plot = 0;
  plotting_graph();
  EXPECT_EQ(kit::headless::graphics_dump(pane), before);
  i_plot = 1;
  plot_active(1) = false;
  plotting_graph();
  EXPECT_EQ(kit::headless::graphics_dump(pane), before);
  EXPECT_EQ(plot_redraw_count(), redraws);
  plot_active(1) = true;
  plotting_graph();
  EXPECT_EQ(plot_redraw_count(), redraws + 1);
}

// Active, but with neither the data nor the curves switched on (a new data
// set clears both boxes of the Volume tab): the idle screen, not an empty
// frame over the range of the last plot.
TEST_F(GraphTest, AnActiveKindWithNothingSwitchedOnShowsTheIdleScreen) {
  three_eos();
  three_groups();
  plot_header();
  const std::string idle = kit::headless::graphics_dump(pane);
  show_volume();
  plotting_graph();
  ASSERT_NE(kit::headless::graphics_dump(pane), idle);
  show_volume(false, false);
  plotting_graph();
  EXPECT_EQ(kit::headless::graphics_dump(pane), idle);
}

TEST_F(GraphTest, IdleScreenIsTheTwoHeaderTextsCentredInBlue) {
  three_eos();
  three_groups();
  show_volume();
  plotting_graph();
  plot_header();
  const auto& l = list();
  ASSERT_EQ(l.items.size(), 2u);
  const struct {
    const char* text;
    int style;
    double y, height;
  } lines[] = {{"Kalvor7-GUI Program", 3, 0.6, 0.1}, {"A graphical tool for fitting EoS parameters", 2, 0.5, 0.05}};
  for (int i = 0; i < 2; ++i) {
    const gfx::item& t = l.items[static_cast<std::size_t>(i)];
    SCOPED_TRACE(lines[i].text);
    EXPECT_EQ(t.text.value, lines[i].text);
    EXPECT_EQ(t.rgb, 16711680);
    EXPECT_EQ(t.text.font, 103);
    EXPECT_EQ(t.text.style, lines[i].style);
    EXPECT_EQ(t.text.h, gfx::halign::centre);
    EXPECT_NEAR(t.points[0].x, window_x(0.5), 1e-6);
    EXPECT_NEAR(t.points[0].y, window_y(lines[i].y), 1e-6);
    EXPECT_NEAR(t.text.height, lines[i].height * 0.9, HEIGHT_TOL);
    // Centred on its anchor.
    EXPECT_NEAR(0.5 * (t.bounds.x1 + t.bounds.x2), window_x(0.5), 1e-3);
  }
}

// In a pane narrower than it is high (the main window's plot pane) the
// header still fits across the drawing area.
TEST_F(GraphTest, IdleScreenFitsANarrowPane) {
  user.pane_size(365, 565);
  plot_header();
  for (const gfx::item& t : list().items) {
    EXPECT_GE(t.bounds.x1, window_x(0.0)) << t.text.value;
    EXPECT_LE(t.bounds.x2, window_x(1.0)) << t.text.value;
  }
}

// In the main window's narrow pane the axis titles stay inside the pane,
// so the user sees them, and each redraw clears them with the rest of the
// plot.
TEST_F(GraphTest, AxisTitlesStayInANarrowPaneAndRedrawsKeepTheList) {
  user.pane_size(380, 590);
  three_eos();
  three_groups();
  show_volume();
  plotting_graph();
  for (const char* title : {"Volume (\u00C5\u00B3)", "Pressure"}) {
    const auto found = texts_with(title);
    ASSERT_EQ(found.size(), 1u) << title << "\n" << kit::headless::graphics_dump(pane);
    const gfx::rect& b = found.front()->bounds;
    EXPECT_GE(b.x1, 0.0) << title;
    EXPECT_LE(b.x2, 1.0) << title;
    EXPECT_GE(b.y1, 0.0) << title;
  }
  const std::size_t once = list().items.size();
  for (int i = 0; i < 5; ++i) plotting_graph();
  EXPECT_EQ(list().items.size(), once);
}

// Every drawing routine leaves font 101, style 0, height 0.0333333 and
// colour 0: a text drawn after it looks like one drawn in that state.
TEST_F(GraphTest, EveryRoutineLeavesTheDefaultTextState) {
  three_eos();
  three_groups();
  show_volume();
  plotting_graph();
  auto probe = [this] {
    kit::WGrTextString(0.5f, 0.5f, "probe");
    return list().items.back();
  };
  kit::WGrTextFont(101, 0, 0.0133333f, 0.0333333f);
  kit::IGrColourN(0);
  const gfx::item reference = probe();

  const STYLE_TYPE style = genpref(1).group_style(2);
  const float v[3] = {1.0f, 2.0f, 3.0f};
  const struct {
    const char* name;
    std::function<void()> run;
  } routines[] = {
      {"plot_header", [] { plot_header(); }},
      {"plotting_graph", [] { plotting_graph(); }},
      {"plot_title", [] { plot_title(); }},
      {"plotting_eos", [] { plotting_eos(); }},
      {"plot_axis", [] { plot_axis(); }},
      {"plotting_datapoints", [] { plotting_datapoints(); }},
      {"plot_scatter", [&] { plot_scatter(3, v, v, style, v, v); }},
      {"plot_histogram", [&] { plot_histogram(3, v, v, style); }},
      {"plot_legend", [&] { plot_legend(1, 0.5f, 0.5f, "key", 1, style); }},
  };
  for (const auto& r : routines) {
    SCOPED_TRACE(r.name);
    kit::WGrTextFont(103, 3, 0.05f, 0.2f);
    kit::IGrColourN(255);
    r.run();
    const gfx::item p = probe();
    EXPECT_EQ(p.rgb, reference.rgb);
    EXPECT_EQ(p.text.font, reference.text.font);
    EXPECT_EQ(p.text.style, reference.text.style);
    EXPECT_NEAR(p.text.height, reference.text.height, 1e-9);
    EXPECT_NEAR(p.text.stretch, reference.text.stretch, 1e-9);
  }
}

}  // namespace
}  // namespace plot_test

namespace plot_test {
namespace {

// The Volume tab's own series routine, entered in the per-kind table, fills
// the series the engine draws: one marker per used datum of a ticked group.
TEST_F(GraphTest, TheVolumeTabsSeriesAndTitlesComeFromItsEntries) {
  restore_builtin_plot_kinds();
  three_eos();
  dat.n = 9;
  dat.eosd.resize(9);
  for (int i = 1; i <= 9; ++i) {
    pelk_eos::EOS_DATA_TYPE& d = dat.eosd(i);
    d.iuse = i == 4 ? 0 : 1;
    d.igrp(1) = i <= 5 ? 1 : (i <= 7 ? 2 : 3);
    d.p = static_cast<float>(i);
    d.t = 298.0f;
    d.v = static_cast<float>(bm3_volume(d.p, 100.0, 160.0, 4.0));
    d.sigp = 0.05f;
    d.sigv = 0.03f;
  }
  datamode = DATAMODE_PV;
  dat_grp(1, 1) = dat_grp(1, 3) = 1;
  show_volume();
  plotting_graph();
  const auto markers = series_items(item_kind::markers);
  ASSERT_EQ(markers.size(), 2u);
  EXPECT_EQ(markers[0]->points.size(), 4u);  // group 1 less the switched-off datum
  EXPECT_EQ(markers[1]->points.size(), 2u);  // group 3
  EXPECT_FALSE(g_label_x.blank());
  EXPECT_FALSE(g_label_y.blank());
  EXPECT_EQ(texts_with(pelk_string_utilities::trim(g_label_x.str())).size(), 1u);
}

}  // namespace
}  // namespace plot_test

namespace plot_test {
namespace {

// The shell's zoom on the real plot units: a band dragged with button 1
// becomes the plot range, button 3 gives the computed range back.
TEST_F(GraphTest, ABandBecomesTheRangeAndButtonThreeRestoresIt) {
  three_eos();
  three_groups();
  show_volume();
  plotting_graph();
  const std::array<float, 4> full{g_lim_x(1), g_lim_x(2), g_lim_y(1), g_lim_y(2)};
  // Graphics units of the plot area: x 0.2-1.0, y 0.15-0.85.
  auto unit_x = [&](float gx) { return full[0] + (gx - 0.2) / 0.8 * (full[1] - full[0]); };
  auto unit_y = [&](float gy) { return full[2] + (gy - 0.15) / 0.7 * (full[3] - full[2]); };

  user.band_end(0.4f, 0.3f);
  evento = kit::MouseButDown;
  mensaje = {};
  mensaje.win = nwin(2);
  mensaje.value1 = 1;
  mensaje.gx = 0.7f;
  mensaje.gy = 0.6f;
  evento_mouse();
  EXPECT_NEAR(g_lim_x(1), unit_x(0.4f), 1e-4);
  EXPECT_NEAR(g_lim_x(2), unit_x(0.7f), 1e-4);
  EXPECT_NEAR(g_lim_y(1), unit_y(0.3f), 1e-3);
  EXPECT_NEAR(g_lim_y(2), unit_y(0.6f), 1e-3);

  mensaje.value1 = 3;
  evento_mouse();
  EXPECT_EQ(g_lim_x(1), full[0]);
  EXPECT_EQ(g_lim_x(2), full[1]);
  EXPECT_EQ(g_lim_y(1), full[2]);
  EXPECT_EQ(g_lim_y(2), full[3]);
}

}  // namespace
}  // namespace plot_test
