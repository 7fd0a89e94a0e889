// Isotherms over a graph: each switched-on isotherm drawn as a line of its
// EoS at its temperature, only where the EoS curves are.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plot_fixture.h"
#include "plot/vumo_isothermals.h"

namespace plot_test {
namespace {

using namespace kalvor7;

// Draws isotherms on the Volume graph and compares the resulting line items with the EoS curve.
// SetUp loads two EoS but activates only the first, and shows curves without data. Each test then
// switches on isotherms, calls plotting_graph() and picks lines out of the display list by colour.
class IsothermPlot : public PlotTest {
 protected:
  void SetUp() override {
    PlotTest::SetUp();
    edat.eos(1) = bm3_eos(100.0f, 160.0f, 4.0f);
    edat.eos(2) = bm3_eos(100.0f, 120.0f, 4.0f);
    iactive_eosv = {1, 0, 0};
    c_axis_x = "Pressure";
    c_axis_y = "Volume";
    pref_isothermals_default();
    show_volume(false, true);
  }
  // Sets only the switch, temperature and EoS slot of isotherm j. Index 1 is the plot kind
  // show_volume() selects; colours stay as the defaults left them, which the literals 255 and
  // 65280 rely on.
  static void isotherm(int j, float t, int eos) {
    isopref(1).group_style(j).line_on = 1;
    isoth_t(j, 1) = t;
    isoth_e(j, 1) = eos;
  }
  // Lines of 100 points drawn in a colour.
  std::vector<const gfx::item*> curves(int rgb) const {
    std::vector<const gfx::item*> out;
    // The point count keeps other lines of the same colour out of the result.
    for (const gfx::item* it : items(item_kind::line))
      if (it->rgb == rgb && it->points.size() == 100) out.push_back(it);
    return out;
  }
};

TEST_F(IsothermPlot, AnIsothermAtTheReferenceTemperatureIsTheEosCurve) {
  isotherm(2, edat.eos(1).tref, 1);  // red
  plotting_graph();
  const auto eos_curve = curves(genpref(1).eos_style(1).line_colour);
  const auto iso = curves(255);
  // Asserted, not expected, because the loop below indexes the first element.
  ASSERT_EQ(eos_curve.size(), 1u);
  ASSERT_EQ(iso.size(), 1u);
  for (std::size_t i = 0; i < 100; ++i) {
    EXPECT_NEAR(iso[0]->points[i].x, eos_curve[0]->points[i].x, 1e-6) << i;
    EXPECT_NEAR(iso[0]->points[i].y, eos_curve[0]->points[i].y, 1e-6) << i;
  }
}

TEST_F(IsothermPlot, EachIsothermInItsOwnStyleWithItsEosActiveOrNot) {
  isotherm(3, 298.0f, 2);  // green, EoS 2 though not active
  isopref(1).group_style(3).line_style = 2;
  isopref(1).group_style(3).line_pitch = 3;
  plotting_graph();
  const auto iso = curves(65280);
  ASSERT_EQ(iso.size(), 1u);
  EXPECT_EQ(iso[0]->style, gfx::dash::dashed);
  // The softer EoS 2 gives the smaller volume at the highest pressure.
  const auto eos_curve = curves(genpref(1).eos_style(1).line_colour);
  ASSERT_EQ(eos_curve.size(), 1u);
  // Both have V0 = 100, but K0 is 120 against 160: at P = 10 that gives V of about 93.0 against
  // 94.6.
  EXPECT_LT(iso[0]->points.back().y, eos_curve[0]->points.back().y);
}

TEST_F(IsothermPlot, AgainstTemperatureTheIsothermIgnoresItsTemperature) {
  c_axis_x = "Temperature";
  isotherm(2, 700.0f, 1);
  plotting_graph();
  const auto eos_curve = curves(genpref(1).eos_style(1).line_colour);
  const auto iso = curves(255);
  ASSERT_EQ(iso.size(), 1u);
  ASSERT_EQ(eos_curve.size(), 1u);
  for (std::size_t i = 0; i < 100; ++i) EXPECT_NEAR(iso[0]->points[i].y, eos_curve[0]->points[i].y, 1e-6) << i;
}

TEST_F(IsothermPlot, NothingWithTheCurvesOffOrTheIsothermSwitchedOff) {
  isotherm(2, 500.0f, 1);
  show_volume(false, false);
  plotting_graph();
  EXPECT_TRUE(curves(255).empty());
  // Curves go back on, so the switched-off isotherm alone accounts for the second empty result.
  show_volume(false, true);
  isopref(1).group_style(2).line_on = 0;
  plotting_graph();
  EXPECT_TRUE(curves(255).empty());
}

}  // namespace
}  // namespace plot_test
