// Degenerate series and settings through the whole redraw: every case ends
// with a finite range of width, the frame and both axis titles, and nothing
// that is not finite in the display list. The ctest time limit of the suite
// catches a redraw that does not end.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "plot_fixture.h"

namespace plot_test {
namespace {

using namespace kalvor7;

// Comparisons with NaN are false, so a NaN that reached the limits would fail the order checks
// below as well as the finite ones.
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float INF = std::numeric_limits<float>::infinity();

class DegenerateTest : public PlotTest {};

TEST_F(DegenerateTest, EveryCaseDrawsAFiniteRangeTheFrameAndTheTitles) {
  const struct {
    const char* name;
    bool data, curves, histogram;
    // Each group number comes with its columns; the esd columns may be left empty.
    std::vector<std::pair<int, group_series>> groups;
    std::vector<int> chosen;
    // Changes made after the defaults are set and before the redraw; empty where a case needs
    // none.
    std::function<void()> extra;
  } cases[] = {
      {"one point with esd 0", true, false, false, {{1, {{3.0f}, {40.0f}, {0.0f}, {0.0f}}}}, {1}, {}},
      {"all points equal", true, false, false, {{1, {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {}, {}}}}, {1}, {}},
      {"NaN and infinity in the columns",
       true,
       true,
       false,
       {{1, {{1.0f, NaN, 3.0f, INF}, {99.0f, 98.0f, -INF, 97.0f}, {NaN, 0.1f, 0.1f, 0.1f}, {0.1f, INF, 0.1f, 0.1f}}}},
       {1},
       {}},
      {"NaN in a histogram", true, false, true, {{1, {{1.0f, NaN, 3.0f}, {0.5f, -0.5f, NaN}, {}, {}}}}, {1}, {}},
      {"ticked groups without points", true, false, false, {{1, {}}, {2, {}}}, {1, 2}, {}},
      {"ticked groups without points, curves on", true, true, false, {{1, {}}}, {1}, {}},
      {"curve box on with no curve", true, true, false, {{1, {{1.0f, 2.0f}, {3.0f, 4.0f}, {}, {}}}}, {1},
       [] { iactive_eosv = {0, 0, 0}; }},
      {"curves only with no curve", false, true, false, {}, {}, [] { iactive_eosv = {0, 0, 0}; }},
      {"no group, curves off", true, false, false, {}, {}, {}},
      {"user limits min = max", true, true, false, {{1, {{1.0f, 2.0f}, {99.0f, 98.0f}, {}, {}}}}, {1},
       [] {
         // A range of width 0 on both axes, which the redraw has to widen to pass the strict
         // checks on the limits.
         genpref(1).xscale_user_limits = genpref(1).yscale_user_limits = true;
         genpref(1).xscale_min = genpref(1).xscale_max = 1.5f;
         genpref(1).yscale_min = genpref(1).yscale_max = 98.5f;
       }},
      {"user limits min > max", true, false, false, {{1, {{1.0f, 2.0f}, {99.0f, 98.0f}, {}, {}}}}, {1},
       [] {
         // X is reversed, 5 to -5, while Y has a NaN for its lower limit, so one redraw meets both
         // kinds of unusable limits.
         genpref(1).xscale_user_limits = genpref(1).yscale_user_limits = true;
         genpref(1).xscale_min = 5.0f;
         genpref(1).xscale_max = -5.0f;
         genpref(1).yscale_min = NaN;
         genpref(1).yscale_max = 1.0f;
       }},
      {"values 1e30", true, true, false, {{1, {{1.0e30f, -1.0e30f}, {3.0e30f, 1.0e30f}, {1.0e29f, 0.0f}, {}}}}, {1},
       {}},
      {"values at the float limits", true, false, false,
       {{1, {{3.4e38f, -3.4e38f}, {3.4e38f, -3.4e38f}, {3.4e38f, 0.0f}, {}}}}, {1}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The settings are globals, so each case starts by clearing what the one before left, such as
    // its user limits.
    genpref = {};
    preferences_default();
    dat_grp.fill(0);
    for (int g : c.chosen) dat_grp(1, g) = 1;
    edat.eos(1) = bm3_eos(100.0f, 160.0f, 4.0f);
    iactive_eosv = {1, 0, 0};
    c_axis_x = "Pressure";
    c_axis_y = "Volume";
    const auto groups = c.groups;
    const bool histogram = c.histogram;
    // The lambda holds its own copies because it stays in the global table after this pass of the
    // loop has ended. It sets histog when the redraw asks for the series, together with the
    // points.
    plot_kind(1).series = [groups, histogram] {
      put_series(1, groups);
      histog = histogram;
    };
    legends_routine(1, "Pressure", "Volume");
    // Runs last before the drawing so that the defaults above do not overwrite it; calling an
    // empty std::function would throw, hence the test.
    if (c.extra) c.extra();
    show_volume(c.data, c.curves);
    plotting_graph();

    EXPECT_TRUE(std::isfinite(g_lim_x(1)) && std::isfinite(g_lim_x(2)));
    EXPECT_TRUE(std::isfinite(g_lim_y(1)) && std::isfinite(g_lim_y(2)));
    // Strictly less, so a range of width 0 or a reversed one fails.
    EXPECT_LT(g_lim_x(1), g_lim_x(2));
    EXPECT_LT(g_lim_y(1), g_lim_y(2));
    bool frame = false;
    // The frame is a closed rectangle, four corners and the first again, and is not clipped to the
    // plot area as the series are.
    for (const gfx::item* it : items(item_kind::line))
      if (it->clip == gfx::whole_pane && it->points.size() == 5) frame = true;
    EXPECT_TRUE(frame);
    EXPECT_EQ(texts_with("Pressure").size(), 1u);
    EXPECT_EQ(texts_with("Volume").size(), 1u);
    EXPECT_TRUE(all_finite(list()));
    // The histogram case leaves this global on, so it is cleared for whatever is drawn next.
    histog = false;
  }
}

}  // namespace
}  // namespace plot_test
