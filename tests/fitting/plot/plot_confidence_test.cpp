// The V-CV page's confidence plot: the outline of each chosen EoS on the
// quadratic form of its inverted 2 x 2 block, the range from the boxes, the
// centre bars, the refusals and their boxes.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "plot/plot_confidence.h"
#include "plot_fixture.h"

namespace plot_test {
namespace {

using namespace kalvor7;

constexpr double SIG_V0 = 0.05, SIG_K0 = 2.0, RHO = 0.8;

// V0 100 +- 0.05 and K0 160 +- 2 refined, correlation 0.8.
pelk_eos::EOS_TYPE fitted_eos(float v0 = 100.0f) {
  pelk_eos::EOS_TYPE e = bm3_eos(v0, 160.0f, 4.0f);
  // Both refine flags must be set: an axis whose flag is 0 gets a refusal box in place of an
  // outline.
  e.iref(1) = e.iref(2) = 1;
  e.vcv(1, 1) = static_cast<float>(SIG_V0 * SIG_V0);
  e.vcv(2, 2) = static_cast<float>(SIG_K0 * SIG_K0);
  e.vcv(1, 2) = e.vcv(2, 1) = static_cast<float>(RHO * SIG_V0 * SIG_K0);
  return e;
}

// [dx dy] C^-1 [dx dy]^T for the block above, in double.
double quadratic_form(double dx, double dy) {
  const double a = SIG_V0 * SIG_V0, b = RHO * SIG_V0 * SIG_K0, c = SIG_K0 * SIG_K0;
  const double det = a * c - b * b;
  // The inverse of [a b; b c] is [c -b; -b a] / det, hence the swapped diagonal and the minus
  // sign. One sigma along V0 alone, dx = 0.05 and dy = 0, gives 4 * 0.0025 / 0.0036 = 2.78 and not
  // 1, because of the correlation.
  return (c * dx * dx - 2.0 * b * dx * dy + a * dy * dy) / det;
}

// Starts each test with EoS 1 alone chosen, V0 against K0 at level 1; the tests then change single
// globals and plot. Boxes pile up over the plots of one test, so the expected texts are its whole
// history.
class ConfidencePlot : public PlotTest {
 protected:
  void SetUp() override {
    PlotTest::SetUp();
    i_plot = 1;
    plot_active(1) = true;
    // V0 is 100, 90 and 80 for EoS 1 to 3, many sigmas apart, so an EoS wrongly counted in the
    // range would shift the limits plainly.
    for (int s = 1; s <= 3; ++s) edat.eos(s) = fitted_eos(100.0f - 10.0f * static_cast<float>(s - 1));
    vclab(1) = "V0";
    vclab(2) = "K0";
    nlab = 2;
    // Both axes are positions in vclab, counted from 1 to nlab.
    i_axis_cx = 1;
    i_axis_cy = 2;
    eos_conf.fill(0);
    eos_conf(1) = 1;
    level_conf = 1;
  }
  std::vector<std::string> box_texts() const {
    std::vector<std::string> texts;
    for (const auto& b : user.boxes()) texts.push_back(b.request.text);
    return texts;
  }
  // Lines of exactly n points (the outlines; the frame has 5).
  std::vector<const gfx::item*> lines_of(std::size_t n) const {
    std::vector<const gfx::item*> out;
    for (const gfx::item* it : items(item_kind::line))
      if (it->points.size() == n) out.push_back(it);
    return out;
  }
  // Plot units to window space within the plot range.
  static double wx(double x) { return plot_x((x - g_lim_x(1)) / (g_lim_x(2) - g_lim_x(1))); }
  // Both read g_lim when called, so they fit only the plot drawn last.
  static double wy(double y) { return plot_y((y - g_lim_y(1)) / (g_lim_y(2) - g_lim_y(1))); }
};

TEST_F(ConfidencePlot, OutlinesLieOnTheQuadraticFormAtEachLevel) {
  for (int level : {1, 6}) {
    SCOPED_TRACE(level);
    const outline o = confidence_outline(edat.eos(1), 1, 2, level);
    ASSERT_GE(o.x.size(), 10u);
    ASSERT_EQ(o.x.size() % 2, 0u);
    ASSERT_LE(o.x.size(), 201u);
    EXPECT_EQ(o.x.front(), o.x.back());
    EXPECT_EQ(o.y.front(), o.y.back());
    // The form has this same value all along the ellipse. The tolerance scales with it, so both
    // levels are held to 0.1 percent.
    const double target = pelk_eos::delchi(level);
    for (std::size_t i = 0; i < o.x.size(); ++i)
      EXPECT_NEAR(quadratic_form(o.x[i] - 100.0, o.y[i] - 160.0), target, 1e-3 * target) << i;
  }
}

TEST_F(ConfidencePlot, DrawsTheOutlineTheBarsAndTheRangeOfTheBox) {
  level_conf = 6;
  // Switched on beforehand so that the checks below can see the plot switch them off and use its
  // own range.
  genpref(1).xscale_user_limits = genpref(1).yscale_user_limits = true;
  plotting_confidence();
  // 0.925 * 6 + 1 = 6.55 sigmas: V0 from 99.6725 to 100.3275 and K0 from 146.9 to 173.1.
  const double reach = 0.925 * 6 + 1;  // sigmas each side of the centre
  EXPECT_NEAR(g_lim_x(1), 100.0 - reach * SIG_V0, 1e-4);
  EXPECT_NEAR(g_lim_x(2), 100.0 + reach * SIG_V0, 1e-4);
  EXPECT_NEAR(g_lim_y(1), 160.0 - reach * SIG_K0, 1e-3);
  EXPECT_NEAR(g_lim_y(2), 160.0 + reach * SIG_K0, 1e-3);
  EXPECT_FALSE(genpref(1).xscale_user_limits);
  EXPECT_FALSE(genpref(1).yscale_user_limits);

  // The outline is recognised by its number of points, computed anew for the same EoS and level.
  const std::size_t n = confidence_outline(edat.eos(1), 1, 2, 6).x.size();
  const auto outlines = lines_of(n);
  ASSERT_EQ(outlines.size(), 1u);
  EXPECT_EQ(outlines[0]->rgb, genpref(1).eos_style(1).line_colour);

  // The two centre bars: +-sigma about (V0, K0).
  std::vector<const gfx::item*> bars;
  for (const gfx::item* s : items(item_kind::segments))
    if (s->points.size() == 2) bars.push_back(s);
  ASSERT_EQ(bars.size(), 2u);
  // The K0 bar comes first, standing at V0 from 158 to 162; the V0 bar follows, lying at K0 from
  // 99.95 to 100.05.
  EXPECT_NEAR(bars[0]->points[0].x, wx(100.0), 1e-4);
  EXPECT_NEAR(bars[0]->points[0].y, wy(160.0 - SIG_K0), 1e-4);
  EXPECT_NEAR(bars[0]->points[1].y, wy(160.0 + SIG_K0), 1e-4);
  EXPECT_NEAR(bars[1]->points[0].x, wx(100.0 - SIG_V0), 1e-4);
  EXPECT_NEAR(bars[1]->points[1].x, wx(100.0 + SIG_V0), 1e-4);
  EXPECT_NEAR(bars[1]->points[0].y, wy(160.0), 1e-4);
  EXPECT_TRUE(user.boxes().empty());
  EXPECT_EQ(level_conf, 6);
}

TEST_F(ConfidencePlot, AnEosNotRefinableOnOneAxisGetsItsBoxAndOnlyItsBars) {
  eos_conf(3) = 1;
  // Only the flag is cleared; the variances stay, so the refusal rests on the flag alone.
  edat.eos(3).iref(2) = 0;
  plotting_confidence();
  EXPECT_EQ(box_texts(), std::vector<std::string>{"The parameter selected for Y-axis in EoS3 is not refinable"});
  const double reach = 0.925 + 1;
  EXPECT_NEAR(g_lim_x(1), 100.0 - reach * SIG_V0, 1e-4);  // EoS 1 alone
  EXPECT_NEAR(g_lim_x(2), 100.0 + reach * SIG_V0, 1e-4);
  const std::size_t n = confidence_outline(edat.eos(1), 1, 2, 1).x.size();
  EXPECT_EQ(lines_of(n).size(), 1u);
  // EoS 3's bars too (drawn outside the range, clipped to the plot area).
  int bar_calls = 0;
  for (const gfx::item* s : items(item_kind::segments)) bar_calls += s->points.size() == 2 ? 1 : 0;
  EXPECT_GE(bar_calls, 2);
}

// A redraw of the same choice (a resize, the other drawing of the plot)
// tells nothing again; another parameter without a refine flag, or the same
// one after a plot that drew its ellipses, is told anew.
TEST_F(ConfidencePlot, ARefusedEllipseIsToldOnceForItsChoice) {
  const std::string eos3_y = "The parameter selected for Y-axis in EoS3 is not refinable";
  const std::string eos3_x = "The parameter selected for X-axis in EoS3 is not refinable";
  eos_conf(3) = 1;
  edat.eos(3).iref(2) = 0;
  plotting_confidence();
  plotting_confidence();
  // The sampled drawing shares the memory of what was told, so three plots give one box.
  plotting_confidence_b();
  EXPECT_EQ(box_texts(), std::vector<std::string>{eos3_y});
  // With both flags off just one box is added, and it names X.
  edat.eos(3).iref(1) = 0;
  plotting_confidence();
  EXPECT_EQ(box_texts(), (std::vector<std::string>{eos3_y, eos3_x}));
  edat.eos(3).iref(1) = edat.eos(3).iref(2) = 1;
  plotting_confidence();
  edat.eos(3).iref(2) = 0;
  plotting_confidence();
  EXPECT_EQ(box_texts(), (std::vector<std::string>{eos3_y, eos3_x, eos3_y}));
}

TEST_F(ConfidencePlot, WithoutAVarianceNoOutlineIsDrawnAndNothingIsRooted) {
  // The refine flag stays set, so the box differs from the "not refinable" one. The covariance
  // stays 0.08, which makes the determinant 0 - 0.0064, below zero; its root would be NaN.
  edat.eos(1).vcv(2, 2) = 0.0f;
  plotting_confidence();
  EXPECT_EQ(box_texts(),
            std::vector<std::string>{"The parameter selected for Y-axis in EoS1 has no variance: fit the EoS first"});
  EXPECT_TRUE(all_finite(list()));
  for (const gfx::item* it : items(item_kind::line)) EXPECT_LT(it->points.size(), 10u);
}

TEST_F(ConfidencePlot, AnAxisNamingNoParameterDrawsNothing) {
  struct bad_axis {
    const char* what;
    std::function<void()> set;
  };
  // Each set breaks one axis after a good plot. "Kpp9" stands in the list but names no parameter,
  // and 3 is just past the two labels.
  const bad_axis cases[] = {
      {"name not in the EoS", [] { vclab(2) = "Kpp9"; }},
      {"position 0", [] { i_axis_cy = 0; }},
      {"position past the list", [] { i_axis_cx = 3; }},
  };
  for (const bad_axis& c : cases) {
    // Undoes the break of the case before, so that the first plot is a good one.
    vclab(2) = "K0";
    i_axis_cx = 1;
    i_axis_cy = 2;
    plotting_confidence();
    const std::string drawn = gfx::dump(list());
    c.set();
    const std::size_t boxes = user.boxes().size();
    plotting_confidence();
    ASSERT_EQ(user.boxes().size(), boxes + 1) << c.what;
    EXPECT_EQ(user.boxes().back().request.text, "Problems with axis in V-CV Plots") << c.what;
    // An equal dump means the refused plot left the earlier drawing in the pane.
    EXPECT_EQ(gfx::dump(list()), drawn) << c.what;
  }
}

TEST_F(ConfidencePlot, NoEosChosenDrawsTheFrameOnly) {
  eos_conf.fill(0);
  plotting_confidence();
  EXPECT_TRUE(all_finite(list()));
  for (const gfx::item* it : items(item_kind::line)) EXPECT_LT(it->points.size(), 10u);
  // A segments item of two points would be a centre bar.
  for (const gfx::item* it : items(item_kind::segments)) EXPECT_NE(it->points.size(), 2u);
  EXPECT_TRUE(user.boxes().empty());
}

TEST_F(ConfidencePlot, TheLevelIsClampedAndStoredBack) {
  level_conf = 9;
  plotting_confidence();
  EXPECT_EQ(level_conf, 6);
  level_conf = -2;
  plotting_confidence();
  EXPECT_EQ(level_conf, 1);
}

TEST_F(ConfidencePlot, TheSampledVariantLiesOnTheSameFormAndRefusesASingularBlock) {
  level_conf = 2;
  plotting_confidence_b();
  EXPECT_TRUE(user.boxes().empty());
  const double target = pelk_eos::delchi(2);
  const gfx::item* outline = nullptr;
  for (const gfx::item* it : items(item_kind::line))
    if (it->points.size() > 20) outline = it;
  ASSERT_NE(outline, nullptr);
  for (const gfx::point& p : outline->points) {
    // Undoes the mapping to the pane: the margin of 0.05 and scale of 0.9 first, then the plot
    // area, 0.2 to 1.0 across and 0.15 to 0.85 up. For p.x = 0.59 this gives 0.6, then 0.5, the
    // middle of the range, which is V0 = 100.
    const double x = g_lim_x(1) + (((p.x - 0.05) / 0.9 - 0.2) / 0.8) * (g_lim_x(2) - g_lim_x(1));
    const double y = g_lim_y(1) + (((p.y - 0.05) / 0.9 - 0.15) / 0.7) * (g_lim_y(2) - g_lim_y(1));
    EXPECT_NEAR(quadratic_form(x - 100.0, y - 160.0), target, 2e-2 * target);
  }
  // This variant reaches 1.85 sigmas per level, twice the other's 0.925: 4.7 sigmas here, so the
  // upper limit is 100.235.
  const double reach = 1.85 * 2 + 1;
  EXPECT_NEAR(g_lim_x(2), 100.0 + reach * SIG_V0, 1e-4);

  // The covariance becomes 0.1, and the determinant 0.01 - 0.01 vanishes.
  edat.eos(1).vcv(1, 2) = edat.eos(1).vcv(2, 1) = static_cast<float>(SIG_V0 * SIG_K0);  // correlation 1
  plotting_confidence_b();
  ASSERT_EQ(user.boxes().size(), 1u);
  // rfind from position 0 tests the prefix only; the text after the line break is left open.
  EXPECT_EQ(user.boxes()[0].request.text.rfind("The matrix V-CV is singular:\n", 0), 0u);
}

}  // namespace
}  // namespace plot_test
