// Extents, the range rule and the axes: X defaults without groups or
// without data, the Y extent of data and curves together, the rows and
// columns readers take, the range of degenerate extents and user limits,
// and the scales' colours.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "plot_fixture.h"

namespace plot_test {
namespace {

using namespace kalvor7;

// INF and NaN feed the non-finite cases of range_rule, both as extents and as a user limit.
constexpr float INF = std::numeric_limits<float>::infinity();
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

// Adds nothing to PlotTest. Most inputs and results pass through the shared plotting globals, so a
// test sets the ones it needs just before the call it checks.
class AxesTest : public PlotTest {};

// Clearing imodel after init_eos_type leaves an EoS with no compression model, which is what makes
// the X default a temperature range even when the caption says "Pressure".
pelk_eos::EOS_TYPE thermal_only() {
  pelk_eos::EOS_TYPE e;
  pelk_eos::init_eos_type(e, std::nullopt, 1);
  e.imodel = 0;
  return e;
}

// itherm is set before init_eos_thermal is called on the record. With both parts present the
// caption decides the range: 0-600 for "Temperature", 0-25 for "Pressure".
pelk_eos::EOS_TYPE compression_and_thermal() {
  pelk_eos::EOS_TYPE e = bm3_eos(100.0f, 160.0f, 4.0f);
  e.itherm = 1;
  pelk_eos::init_eos_thermal(e);
  return e;
}

pelk_eos::EOS_TYPE compression_only() { return bm3_eos(5.0f, 100.0f, 4.0f); }

// With data on, the lower limit is a fixed start and not the smallest value: T points 300-700 give
// 200-700, and P points 3.5 and 9 give 0-9. Without points the upper limit falls back to 600 or
// 25. With both boxes off the limits are 0 and 0.
TEST_F(AxesTest, XDefaultsWithoutChosenGroupsOrWithoutData) {
  const struct {
    const char* name;
    int kind;
    bool data, curves;
    int datamode_;
    std::vector<std::pair<float, float>> points;  // (T, P) of the data set
    int active_slot;                               // of the kind's three; 0 none
    // Null where active_slot is 0; it is called only under the active_slot check.
    pelk_eos::EOS_TYPE (*eos)();
    const char* x_caption;
    float lo, hi;
  } cases[] = {
      {"T-V data set", 1, true, false, DATAMODE_TV, {{300.0f, 0.0f}, {700.0f, 1.0f}, {500.0f, 2.0f}}, 0, nullptr, "",
       200.0f, 700.0f},
      {"T-V without points", 1, true, false, DATAMODE_TV, {}, 0, nullptr, "", 200.0f, 600.0f},
      {"P-V data set", 2, true, true, DATAMODE_PV, {{300.0f, 3.5f}, {300.0f, 9.0f}}, 0, nullptr, "", 0.0f, 9.0f},
      {"P-V without points", 1, true, false, DATAMODE_PV, {}, 0, nullptr, "", 0.0f, 25.0f},
      {"curves only, thermal EoS", 1, false, true, DATAMODE_PV, {}, 1, thermal_only, "Pressure", 200.0f, 600.0f},
      {"curves only, the kind's own EoS", 2, false, true, DATAMODE_PV, {}, 1, compression_only, "Pressure", 0.0f,
       25.0f},
      {"curves only, against T", 1, false, true, DATAMODE_PTV, {}, 3, compression_and_thermal, "Temperature", 0.0f,
       600.0f},
      {"curves only, against P", 1, false, true, DATAMODE_PTV, {}, 1, compression_and_thermal, "Pressure", 0.0f,
       25.0f},
      {"both off", 1, false, false, DATAMODE_PV, {}, 1, thermal_only, "Pressure", 0.0f, 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Earlier cases leave active EoS flags and other globals set, so this comes first in each
    // pass, before the case's own values are written.
    initialize_main_variables();
    // Slot 1 is thermal only: no kind but the Volume one may take it.
    edat.eos(1) = thermal_only();
    i_plot = c.kind;
    tab_state(c.kind).plot_data = c.data ? 1 : 0;
    tab_state(c.kind).plot_eos = c.curves ? 1 : 0;
    datamode = c.datamode_;
    dat = {};
    dat.n = static_cast<int>(c.points.size());
    dat.eosd.resize(dat.n);
    for (int i = 1; i <= dat.n; ++i) {
      // eosd counts from 1 and points from 0, hence the i - 1.
      dat.eosd(i).t = c.points[static_cast<std::size_t>(i - 1)].first;
      dat.eosd(i).p = c.points[static_cast<std::size_t>(i - 1)].second;
    }
    if (c.active_slot) {
      // Each kind owns three consecutive slots: kind 2 with active slot 1 gives 3 * 1 + 1 = 4.
      // Taking slot 1 instead would find the thermal-only EoS and give 200-600, not the expected
      // 0-25.
      const int slot = 3 * (c.kind - 1) + c.active_slot;
      edat.eos(slot) = c.eos();
      tab_state(c.kind).iactive_eos(c.active_slot) = 1;
    }
    c_axis_x = c.x_caption;
    define_xaxis_limits();
    EXPECT_EQ(xmin, c.lo);
    EXPECT_EQ(xmax, c.hi);
  }
}

TEST_F(AxesTest, YExtentHoldsDataAndCurvesAndTheHistogramAlone) {
  i_plot = 1;
  dat_grp(1, 1) = 1;
  // The largest sigma widens both ends, whichever point it belongs to: y runs from -0.2 to 0.5 and
  // the largest sigma is 0.3, giving -0.5 to 0.8. Adding each point's own sigma would stop at 0.6.
  put_series(1, {{1, {{0.0f, 1.0f, 2.0f}, {0.5f, -0.2f, 0.1f}, {0.0f, 0.0f, 0.0f}, {0.1f, 0.3f, 0.0f}}}});
  // Only the first curve has points. Its zeros lie inside the data's extent, so adding the curve
  // leaves -0.5 to 0.8 unchanged.
  npe = {100, 0, 0};
  for (int i = 1; i <= 100; ++i) ye(i, 1) = 0.0f;  // a residual's curve: the zero line
  const struct {
    const char* name;
    bool data, curves, histogram;
    float lo, hi;
  } cases[] = {
      {"data and curves", true, true, false, -0.5f, 0.8f},
      {"data alone", true, false, false, -0.5f, 0.8f},
      {"curves alone", false, true, false, 0.0f, 0.0f},
      {"histogram with the curve box on", true, true, true, -0.5f, 0.8f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    plot_data_v = c.data ? 1 : 0;
    plot_eos_v = c.curves ? 1 : 0;
    histog = c.histogram;
    define_yaxis_limits();
    EXPECT_FLOAT_EQ(ymin, c.lo);
    EXPECT_FLOAT_EQ(ymax, c.hi);
  }
  // Residual data on their zero curve keep a range of their own height.
  plot_data_v = plot_eos_v = 1;
  // The last case left histog on. define_yaxis_limits must then run before set_plot_range, which
  // pads the extent by 5% at each end: 0.05 * 1.3 = 0.065.
  histog = false;
  define_yaxis_limits();
  set_plot_range(1);
  EXPECT_NEAR(g_lim_y(1), -0.5 - 0.065, 1e-6);
  EXPECT_NEAR(g_lim_y(2), 0.8 + 0.065, 1e-6);
}

TEST_F(AxesTest, ReadersTakeOnlyTheRowsAndColumnsHeld) {
  // After a V-CV plot the series are 201 x 3.
  xx = yy = sx = sy = alloc_reals2(201, 3);
  // Counts are held between 0 and the rows available, so 400 becomes 201 and -2 becomes 0. Groups
  // 4 and 5 have no column in a 201 x 3 array and give 0 whatever their count.
  const struct {
    int group, count, expected;
  } cases[] = {{1, 150, 150}, {2, 400, 201}, {3, -2, 0}, {4, 10, 0}, {5, 10, 0}};
  for (const auto& c : cases) {
    npoints(1, c.group) = c.count;
    EXPECT_EQ(series_count(1, c.group), c.expected) << "group " << c.group;
  }
  // The shortest array sets the limit: group 2 still asks for 400 but now gets 100.
  yy = alloc_reals2(100, 3);  // one series shorter than the others
  EXPECT_EQ(series_count(1, 2), 100);
  EXPECT_TRUE(series_column(xx, 4, 1).empty());
  EXPECT_EQ(series_column(xx, 3, 201).size(), 201u);
  // The column is a view starting at the array's own element, not a copy.
  EXPECT_EQ(series_column(xx, 3, 201).data(), &xx(1, 3));
}

// A finite extent is padded by 5% of its width, so 2 to 12 becomes 1.5 to 12.5. Zero width is
// padded by 5% of the value's magnitude, 40 giving 38 to 42, or by 0.5 at zero. Empty, non-finite
// or overflowing extents give 0 to 1; -3e38 to 3e38 overflows because its width exceeds the
// largest float. User limits are taken unpadded, but only when switched on, finite and increasing.
TEST_F(AxesTest, RangeRuleOfExtentsAndUserLimits) {
  const struct {
    const char* name;
    float lo, hi;
    bool user;
    float umin, umax;
    float r1, r2;
  } cases[] = {
      {"extent", 2.0f, 12.0f, false, 0.0f, 0.0f, 1.5f, 12.5f},
      {"negative extent", -12.0f, -2.0f, false, 0.0f, 0.0f, -12.5f, -1.5f},
      {"zero width", 40.0f, 40.0f, false, 0.0f, 0.0f, 38.0f, 42.0f},
      {"zero width, negative", -40.0f, -40.0f, false, 0.0f, 0.0f, -42.0f, -38.0f},
      {"zero width at 0", 0.0f, 0.0f, false, 0.0f, 0.0f, -0.5f, 0.5f},
      {"empty, float limits", 3.4028235e38f, -3.4028235e38f, false, 0.0f, 0.0f, 0.0f, 1.0f},
      {"empty, 1e10", 1.0e10f, -1.0e10f, false, 0.0f, 0.0f, 0.0f, 1.0f},
      {"empty, infinities", INF, -INF, false, 0.0f, 0.0f, 0.0f, 1.0f},
      {"span beyond floats", -3.0e38f, 3.0e38f, false, 0.0f, 0.0f, 0.0f, 1.0f},
      {"not a number", NaN, 1.0f, false, 0.0f, 0.0f, 0.0f, 1.0f},
      {"large values", 1.0e30f, 3.0e30f, false, 0.0f, 0.0f, 0.9e30f, 3.1e30f},
      {"user limits", 2.0f, 12.0f, true, -1.0f, 5.0f, -1.0f, 5.0f},
      {"user limits equal: a click", 2.0f, 12.0f, true, 3.0f, 3.0f, 1.5f, 12.5f},
      {"user limits inverted", 2.0f, 12.0f, true, 5.0f, 3.0f, 1.5f, 12.5f},
      {"user limit not finite", 2.0f, 12.0f, true, -INF, 3.0f, 1.5f, 12.5f},
      {"user limits off", 2.0f, 12.0f, false, -1.0f, 5.0f, 1.5f, 12.5f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::array<float, 2> r = range_rule(c.lo, c.hi, c.user, c.umin, c.umax);
    EXPECT_FLOAT_EQ(r[0], c.r1);
    EXPECT_FLOAT_EQ(r[1], c.r2);
  }
}

TEST_F(AxesTest, ScalesInTheirOwnColoursAndBlankTitlesDrawNothing) {
  i_plot = 1;
  g_lim_x = {0.0f, 10.0f};
  g_lim_y = {50.0f, 100.0f};
  kit::IPgUnits(0.0f, 50.0f, 10.0f, 100.0f);
  // The two scales get different colours so that a swap between them shows.
  genpref(1).xscale_colour = 65280;
  genpref(1).yscale_colour = 255;
  // With the titles blank, the text items left are the scale numbers, which the loop sorts by
  // vertical alignment.
  g_label_x.clear();
  g_label_y.clear();
  plot_axis();
  int x_numbers = 0, y_numbers = 0;
  for (const gfx::item* t : items(item_kind::text)) {
    ASSERT_FALSE(t->text.value.empty());
    if (t->text.v == gfx::valign::top) {  // under the X axis
      EXPECT_EQ(t->rgb, 65280) << t->text.value;
      ++x_numbers;
    } else {
      EXPECT_EQ(t->rgb, 255) << t->text.value;
      ++y_numbers;
    }
  }
  // Without these minimum counts the colour checks would pass even if no numbers had been drawn.
  EXPECT_GE(x_numbers, 4);
  EXPECT_GE(y_numbers, 4);
  // The frame in the X scale's colour.
  EXPECT_EQ(items(item_kind::line).front()->rgb, 65280);
}

}  // namespace
}  // namespace plot_test
