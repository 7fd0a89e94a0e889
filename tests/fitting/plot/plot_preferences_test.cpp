// The default plot preferences of every kind, the user limits they keep,
// and the key they leave switched off.
#include <gtest/gtest.h>

#include "plot_fixture.h"

namespace plot_test {
namespace {

using namespace kalvor7;

class PreferencesTest : public PlotTest {};

// Every kind is first filled with stale values, so a default seen afterwards must have been
// written by preferences_default and cannot be left over from the fixture.
TEST_F(PreferencesTest, EveryKindGetsTheDefaultLookAndKeepsItsUserLimits) {
  for (int k = 1; k <= 6; ++k) {
    genpref(k) = {};
    genpref(k).title_text = "old";
    genpref(k).ylabel_text = "old";
  }
  // Only kind 3 gets user limits; the reset above left the flags of the others false. Expecting k
  // == 3 below catches both a cleared flag and one set by mistake.
  genpref(3).xscale_user_limits = true;
  genpref(3).xscale_min = -2.0f;
  genpref(3).xscale_max = 7.0f;
  genpref(3).yscale_user_limits = true;
  genpref(3).yscale_min = 10.0f;
  genpref(3).yscale_max = 20.0f;
  iactive_key.fill(1);
  keypref(4, 2).key_text = "old key";
  // An arbitrary colour in the isotherm preferences, which the defaults must leave alone.
  isopref(2).group_style(1).line_colour = 777;
  preferences_default();

  // EoS styles have the line on and the marker off, each with its own colour and line style.
  const STYLE_TYPE eos[3] = {{1, 0, 0, 1, 0, 0, 2, 3},
                             {1, 16711680, 1, 1, 0, 16711680, 2, 3},
                             {1, 255, 2, 1, 0, 255, 2, 3}};
  // Groups are the reverse, markers without a line. Groups 4 and 5 share marker 2 and differ by
  // colour alone.
  const STYLE_TYPE groups[5] = {{0, 0, 0, 1, 1, 0, 14, 3},
                                {0, 255, 0, 1, 1, 255, 4, 3},
                                {0, 65280, 0, 1, 1, 65280, 3, 3},
                                {0, 16711935, 0, 1, 1, 16711935, 2, 3},
                                {0, 65535, 0, 1, 1, 65535, 2, 3}};
  // Key rows step down by 0.01, one for each of five groups and three EoS. They are written out
  // because the comparison is exact, and repeated subtraction in float could land on a
  // neighbouring value.
  const float rows[8] = {0.82f, 0.81f, 0.80f, 0.79f, 0.78f, 0.77f, 0.76f, 0.75f};
  for (int k = 1; k <= 6; ++k) {
    SCOPED_TRACE(k);
    const PLOT_PREF_TYPE& g = genpref(k);
    EXPECT_TRUE(g.title_text.blank() && g.xlabel_text.blank() && g.ylabel_text.blank());
    EXPECT_EQ(g.title_pos, "C ");
    EXPECT_EQ(g.xlabel_pos, "C ");
    EXPECT_EQ(g.ylabel_pos, "C9");
    EXPECT_EQ((std::array{g.title_colour, g.title_font, g.title_style, g.title_size}), (std::array{255, 103, 3, 7}));
    EXPECT_EQ((std::array{g.xlabel_colour, g.xlabel_font, g.xlabel_style, g.xlabel_size}),
              (std::array{16711680, 103, 1, 5}));
    EXPECT_EQ((std::array{g.ylabel_colour, g.ylabel_font, g.ylabel_style, g.ylabel_size}),
              (std::array{16711680, 103, 1, 5}));
    // Both scales must carry the same five values, so one expectation serves X and Y.
    for (const auto& s : {std::array{g.xscale_colour, g.xscale_decimals, g.xscale_font, g.xscale_style, g.xscale_size},
                          std::array{g.yscale_colour, g.yscale_decimals, g.yscale_font, g.yscale_style, g.yscale_size}})
      EXPECT_EQ(s, (std::array{0, -1, 101, 1, 5}));
    for (int j = 1; j <= 3; ++j) EXPECT_EQ(g.eos_style(j), eos[j - 1]) << "EoS " << j;
    for (int gr = 1; gr <= 5; ++gr) EXPECT_EQ(g.group_style(gr), groups[gr - 1]) << "group " << gr;
    for (int e = 1; e <= 8; ++e) {
      const KEY_PREF_TYPE& key = keypref(e, k);
      EXPECT_EQ(key.key_x, 0.83f);
      EXPECT_EQ(key.key_y, rows[e - 1]);
      EXPECT_TRUE(key.key_text.blank());
      EXPECT_EQ(key.key_size, 4);
    }
    // The key was on for every kind before the call.
    EXPECT_EQ(iactive_key(k), 0);
    EXPECT_EQ(g.xscale_user_limits, k == 3);
    EXPECT_EQ(g.yscale_user_limits, k == 3);
  }
  EXPECT_EQ(genpref(3).xscale_min, -2.0f);
  EXPECT_EQ(genpref(3).xscale_max, 7.0f);
  EXPECT_EQ(genpref(3).yscale_min, 10.0f);
  EXPECT_EQ(genpref(3).yscale_max, 20.0f);
  EXPECT_EQ(isopref(2).group_style(1).line_colour, 777);
}

}  // namespace
}  // namespace plot_test
