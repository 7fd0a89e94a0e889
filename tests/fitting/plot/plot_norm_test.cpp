// The normalised plot: the series of each quantity against independent
// ratios, the curves against the equations of state in double, each in its
// own tab's styles, and the extents without data or without a selection.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "plot/norm_plot.h"
#include "plot_fixture.h"

namespace plot_test {
namespace {

using namespace kalvor7;

constexpr int MARK_V = 0x0000ff, MARK_A = 0x00ff00, MARK_D = 0xff00ff, LINE_V = 0x808000, LINE_A = 0x008080;

class NormPlot : public PlotTest {
 protected:
  void SetUp() override {
    PlotTest::SetUp();
    // Three used points of group 1 and one switched off, P-V with a.
    const float p[] = {1, 2, 3, 4}, v[] = {99, 98, 97, 96}, a[] = {5.0f, 4.99f, 4.98f, 4.97f};
    pelk_eos::allocate_eos_data_list(4, dat);
    for (int i = 1; i <= 4; ++i) {
      auto& d = dat.eosd(i);
      d.iuse = i == 4 ? 0 : 1;
      d.igrp(1) = 1;
      d.p = p[i - 1];
      d.v = v[i - 1];
      d.sigv = 0.1f;
      d.cell(1) = a[i - 1];
      d.sigcell(1) = 0.001f;
      d.t = 300.0f + 100.0f * static_cast<float>(i);
    }
    v0g(1, 1) = 100.0f;
    sv0g(1, 1) = 0.0f;
    v0g(2, 1) = 5.0f;
    sv0g(2, 1) = 0.0f;
    edat.eos(1) = bm3_eos(100.0f, 160.0f, 4.0f);
    edat.eos(5) = bm3_eos(5.0f, 480.0f, 12.0f, true);  // a: L0, M0, M'
    iactive_eosv = {1, 0, 0};
    iactive_eosa = {0, 1, 0};
    i_plot = 6;
    plot_active(6) = true;
    i_axis_ex = 1;
    norm_plot.fill(0);
    norm_grp.fill(0);
    norm_eos.fill(0);
    genpref(1).group_style(1) = marker_style(MARK_V);
    genpref(2).group_style(1) = marker_style(MARK_A);
    genpref(5).group_style(1) = marker_style(MARK_D);
    genpref(1).eos_style(1) = line_style(LINE_V);
    genpref(2).eos_style(2) = line_style(LINE_A);
  }
  static STYLE_TYPE marker_style(int rgb) {
    STYLE_TYPE s;
    s.marker_on = 1;
    s.marker_colour = rgb;
    s.marker_type = 14;
    s.marker_size = 2;
    return s;
  }
  static STYLE_TYPE line_style(int rgb) {
    STYLE_TYPE s;
    s.line_on = 1;
    s.line_colour = rgb;
    s.line_pitch = 1;
    return s;
  }
  static void choose(int q, int eos = 0) {
    norm_plot(q) = 1;
    norm_grp(q, 1) = 1;
    if (eos != 0) norm_eos(q, eos) = 1;
  }
  std::vector<const gfx::item*> with(item_kind kind, int rgb) const {
    std::vector<const gfx::item*> out;
    for (const gfx::item* it : items(kind))
      if (it->rgb == rgb) out.push_back(it);
    return out;
  }
  // Window space back to plot units.
  static double unit_x(double w) { return g_lim_x(1) + ((w - 0.05) / 0.9 - 0.2) / 0.8 * (g_lim_x(2) - g_lim_x(1)); }
  static double unit_y(double w) { return g_lim_y(1) + ((w - 0.05) / 0.9 - 0.15) / 0.7 * (g_lim_y(2) - g_lim_y(1)); }
};

TEST_F(NormPlot, RatiosAndTheirEsdsAgainstTheRelativeEsdsInQuadrature) {
  dat.eosd(1).v = 200.0f;
  dat.eosd(1).sigv = 2.0f;
  choose(1);
  e_data_plot();
  ASSERT_EQ(n_p(1, 1), 3);  // the switched-off point is left out
  EXPECT_FLOAT_EQ(yyp(1, 1, 1), 2.0f);
  EXPECT_NEAR(syp(1, 1, 1), 0.02f, 1e-6);
  EXPECT_FLOAT_EQ(xxp(1, 1, 1), 1.0f);
  EXPECT_EQ(sxp(1, 1, 1), 0.0f);
  sv0g(1, 1) = 1.0f;
  e_data_plot();
  EXPECT_NEAR(syp(1, 1, 1), 0.02 * std::sqrt(2.0), 1e-6);
  EXPECT_FLOAT_EQ(xmin, 1.0f);
  EXPECT_FLOAT_EQ(xmax, 3.0f);
  EXPECT_FLOAT_EQ(ymax, 2.0f);
}

TEST_F(NormPlot, UnusableValuesAreLeftOutAndAnEmptySelectionKeepsAnXRange) {
  choose(1);
  dat.eosd(2).v = 0.0f;
  e_data_plot();
  EXPECT_EQ(n_p(1, 1), 2);
  v0g(1, 1) = 0.0f;  // no reference for the group
  e_data_plot();
  EXPECT_EQ(n_p(1, 1), 0);
  EXPECT_EQ(xmin, 0.0f);
  EXPECT_EQ(xmax, 10.0f);
  i_axis_ex = 2;
  pelk_eos::allocate_eos_data_list(0, dat);
  e_data_plot();
  EXPECT_EQ(xmin, 200.0f);
  EXPECT_EQ(xmax, 500.0f);
}

TEST_F(NormPlot, AxisTitles) {
  struct titles {
    std::vector<int> quantities;
    int x_axis;
    const char *x, *y;
  };
  const titles cases[] = {
      {{1}, 1, "Pressure", "V/Vo"}, {{6}, 2, "Temperature", "t[uvw]/to"}, {{2, 3}, 1, "Pressure", "Norm. Parameters"},
      {{}, 0, "", ""},
  };
  for (const titles& c : cases) {
    norm_plot.fill(0);
    for (int q : c.quantities) norm_plot(q) = 1;
    i_axis_ex = c.x_axis;
    preparing_legends_e();
    EXPECT_EQ(g_label_x, c.x);
    EXPECT_EQ(g_label_y, c.y);
  }
}

// V with EoS 1 and a with EoS 2: each curve once, in its own tab's EoS
// style, on the equation of state solved in double; each quantity's
// markers in its own tab's group style.
TEST_F(NormPlot, EachQuantityInItsOwnTabsStylesWithItsOwnCurve) {
  choose(1, 1);
  choose(2, 2);
  plotting_graph();
  const auto v_curve = with(item_kind::line, LINE_V), a_curve = with(item_kind::line, LINE_A);
  ASSERT_EQ(v_curve.size(), 1u);
  ASSERT_EQ(a_curve.size(), 1u);
  ASSERT_EQ(v_curve[0]->points.size(), 100u);
  for (const gfx::point& pt : v_curve[0]->points) {
    const double p = unit_x(pt.x);
    EXPECT_NEAR(unit_y(pt.y), bm3_volume(p, 100.0, 160.0, 4.0) / 100.0, 1e-5) << p;
  }
  // A length EoS: (a/a0)^3 follows the volume form with a third of the
  // linear moduli.
  for (const gfx::point& pt : a_curve[0]->points) {
    const double p = unit_x(pt.x);
    EXPECT_NEAR(std::pow(unit_y(pt.y), 3.0), bm3_volume(p, 1.0, 160.0, 4.0), 3e-5) << p;
  }
  ASSERT_EQ(with(item_kind::markers, MARK_V).size(), 1u);
  ASSERT_EQ(with(item_kind::markers, MARK_A).size(), 1u);
  EXPECT_EQ(with(item_kind::markers, MARK_V)[0]->points.size(), 3u);
  EXPECT_NEAR(unit_y(with(item_kind::markers, MARK_A)[0]->points[0].y), 1.0, 1e-5);
}

TEST_F(NormPlot, ACurveOfASlotWithoutEosIsNotDrawn) {
  choose(1, 1);
  iactive_eosv(1) = 0;
  plotting_graph();
  EXPECT_TRUE(with(item_kind::line, LINE_V).empty());
  EXPECT_EQ(with(item_kind::markers, MARK_V).size(), 1u);
}

TEST_F(NormPlot, AgainstTemperatureEachCurveRunsAtItsSlotsReferencePressure) {
  edat.eos(1).pref = 1.0f;
  i_axis_ex = 2;
  choose(1, 1);
  plotting_graph();
  const auto v_curve = with(item_kind::line, LINE_V);
  ASSERT_EQ(v_curve.size(), 1u);
  const double expected = bm3_volume(1.0, 100.0, 160.0, 4.0) / 100.0;
  for (const gfx::point& pt : v_curve[0]->points) EXPECT_NEAR(unit_y(pt.y), expected, 1e-5);
}

TEST_F(NormPlot, TheSecondDSlotIsDrawnInTheDTabsStyles) {
  cell_defined = true;
  uvw.fill(0);
  uvw(1, 2) = 1;
  vec_t_d.allocate(4, 2, 3);
  for (int i = 1; i <= 4; ++i) {
    vec_t_d(i, 1, 2) = 4.0f - 0.01f * static_cast<float>(i);
    vec_t_d(i, 2, 2) = 0.001f;
  }
  d0_vec(2, 1) = 4.0f;
  choose(6);
  plotting_graph();
  const auto d_markers = with(item_kind::markers, MARK_D);
  ASSERT_EQ(d_markers.size(), 1u);
  EXPECT_EQ(d_markers[0]->points.size(), 3u);
  EXPECT_NEAR(unit_y(d_markers[0]->points[0].y), 3.99 / 4.0, 1e-5);
  EXPECT_TRUE(all_finite(list()));
}

}  // namespace
}  // namespace plot_test
