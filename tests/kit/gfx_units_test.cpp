// Drawing areas, plot units and the conversions between graphics units and
// plot units, mirrored axes included, and the answers for units that map
// nothing.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "gfx_fixture.h"

namespace {

using namespace kit;
using kit_test::GfxTest;

// Sets areas and units through the kit's calls, converts points between window space, graphics
// units and plot units, and compares the results with the limits that were set. The table of
// frames feeds the round trip; the tests after it use the fixture's plot_frame for mouse
// positions, for units without a usable extent and for refused areas. The error code is checked
// along with the numbers, as it is part of the answer. The last two tests turn from conversion to
// input: how a dragged band ends, and how waiting resizes are merged.
struct frame_case {
  const char* name;
  float area[4];   // IGrArea, window fractions
  float plot[4];   // IPgArea, graphics units
  float units[4];  // IPgUnits: x1, y1, x2, y2
};

constexpr frame_case frames[] = {
    {"fitting program's plot", {0.05f, 0.05f, 0.95f, 0.95f}, {0.2f, 0.15f, 1.0f, 0.85f}, {0.0f, 1400.0f, 25.0f, 1600.0f}},
    {"X inverted", {0.05f, 0.05f, 0.95f, 0.95f}, {0.2f, 0.15f, 1.0f, 0.85f}, {25.0f, 0.0f, 0.0f, 1.0f}},
    {"Y inverted", {0.0f, 0.0f, 1.0f, 1.0f}, {0.1f, 0.1f, 0.9f, 0.9f}, {0.0f, 1.0f, 1.0f, -1.0f}},
    {"both inverted, huge", {0.1f, 0.2f, 0.9f, 0.7f}, {0.2f, 0.15f, 1.0f, 0.85f}, {1e10f, 1e10f, -1e10f, -1e10f}},
    {"small offset area", {0.5f, 0.5f, 0.75f, 0.6f}, {0.0f, 0.0f, 0.5f, 1.0f}, {-3e-5f, 2.0f, 5e-5f, 3.0f}},
};

TEST_F(GfxTest, GraphicsToPlotToGraphicsComesBackAndTheCornersGiveTheLimits) {
  for (const frame_case& c : frames) {
    SCOPED_TRACE(c.name);
    IGrArea(c.area[0], c.area[1], c.area[2], c.area[3]);
    IPgArea(c.plot[0], c.plot[1], c.plot[2], c.plot[3]);
    IPgUnits(c.units[0], c.units[1], c.units[2], c.units[3]);
    ASSERT_EQ(WInfoError(1), ErrNone);
    // Some of these points lie outside the plot area and even outside 0 to 1, so the conversion
    // has to continue the straight line and not stop at the limits.
    for (float gx : {-0.1f, 0.0f, 0.2f, 0.5f, 0.77f, 1.0f})
      for (float gy : {0.0f, 0.15f, 0.31f, 0.85f, 1.2f}) {
        float px = 0.0f, py = 0.0f;
        IPgUnitsFromGrUnits(gx, gy, px, py);
        double bx = 0.0, by = 0.0;
        ASSERT_TRUE(gfx::plot_to_graphics(pane, px, py, bx, by));
        EXPECT_NEAR(bx, gx, 1e-6);
        EXPECT_NEAR(by, gy, 1e-6);
      }
    EXPECT_EQ(WInfoError(1), ErrNone);
    // The plot area's corners are the limits, in their order: an inverted
    // pair puts its first value on the left (bottom) still.
    float x = 0.0f, y = 0.0f;
    // The first corner must give the first value of each pair even when it is the larger: with X
    // from 25 to 0 the left edge reads 25.
    IPgUnitsFromGrUnits(c.plot[0], c.plot[1], x, y);
    EXPECT_FLOAT_EQ(x, c.units[0]);
    EXPECT_FLOAT_EQ(y, c.units[1]);
    IPgUnitsFromGrUnits(c.plot[2], c.plot[3], x, y);
    EXPECT_FLOAT_EQ(x, c.units[2]);
    EXPECT_FLOAT_EQ(y, c.units[3]);
    // Window space and graphics units: the drawing area's corners.
    double wx = 0.0, wy = 0.0;
    // Graphics units (1, 0) are the lower right corner of the drawing area, hence its third and
    // second values; the way back below uses the upper left corner.
    gfx::graphics_to_window(pane, 1.0, 0.0, wx, wy);
    EXPECT_NEAR(wx, c.area[2], 1e-7);
    EXPECT_NEAR(wy, c.area[1], 1e-7);
    float gx = 0.0f, gy = 0.0f;
    gfx::window_to_graphics(pane, c.area[0], c.area[3], gx, gy);
    EXPECT_NEAR(gx, 0.0f, 1e-6);
    EXPECT_NEAR(gy, 1.0f, 1e-6);
  }
}

TEST_F(GfxTest, APressAtTheFramesCornersGivesTheLimits) {
  plot_frame(0.0f, 1400.0f, 25.0f, 1600.0f);
  // The two presses are at opposite corners of the plot area in graphics units, lower left first,
  // and so must read as the first and the last limits.
  user.mouse_down(1, 0.2f, 0.15f, pane).mouse_down(1, 1.0f, 0.85f, pane);
  const auto taken = drain();
  ASSERT_EQ(taken.size(), 2u);
  // Starting at -1 shows that the conversion really wrote the 0 expected below.
  float x = -1.0f, y = -1.0f;
  EXPECT_EQ(taken[0].type, MouseButDown);
  EXPECT_EQ(taken[0].msg.win, pane);
  IPgUnitsFromGrUnits(taken[0].msg.gx, taken[0].msg.gy, x, y);
  EXPECT_FLOAT_EQ(x, 0.0f);
  EXPECT_FLOAT_EQ(y, 1400.0f);
  IPgUnitsFromGrUnits(taken[1].msg.gx, taken[1].msg.gy, x, y);
  EXPECT_FLOAT_EQ(x, 25.0f);
  EXPECT_FLOAT_EQ(y, 1600.0f);
  EXPECT_EQ(WInfoError(1), ErrNone);
}

TEST_F(GfxTest, UnitsThatMapNothingAnswerTheLowerLimitNeverNaN) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct degenerate {
    const char* name;
    float x1, x2;
    // The X expected at a point inside the plot: the first limit brought into the finite float
    // range, with NaN read as 0.
    float answer;
  };
  const degenerate cases[] = {
      {"zero width", 5.0f, 5.0f, 5.0f},
      {"both zero", 0.0f, 0.0f, 0.0f},
      {"NaN limit", nan, 1.0f, 0.0f},
      {"infinite limit", -inf, 1.0f, -FLT_MAX},
      {"extent widened past the float range", inf, -inf, FLT_MAX},
  };
  for (const degenerate& c : cases) {
    SCOPED_TRACE(c.name);
    plot_frame(c.x1, 0.0f, c.x2, 1.0f);
    // 123 is none of the expected answers, so an output left untouched fails.
    float x = 123.0f, y = 123.0f;
    IPgUnitsFromGrUnits(0.6f, 0.5f, x, y);
    EXPECT_EQ(WInfoError(1), ErrArgument);
    EXPECT_FALSE(std::isnan(x));
    EXPECT_EQ(x, c.answer);
    // With the plot area from 0.15 to 0.85 high, 0.5 is halfway up: (0.5 - 0.15) / 0.7 = 0.5 of
    // units that run from 0 to 1.
    EXPECT_FLOAT_EQ(y, 0.5f) << "the other axis converts as usual";
  }
}

TEST_F(GfxTest, BadAreasAreRefusedAndDrawingNeedsAWindow) {
  plot_frame(0.0f, 0.0f, 1.0f, 1.0f);
  // Left equals right, an area without width; the plot area below has its left beyond its right.
  // Units may run backwards, areas may not.
  IGrArea(0.5f, 0.1f, 0.5f, 0.9f);
  EXPECT_EQ(WInfoError(1), ErrArgument);
  IPgArea(0.9f, 0.1f, 0.1f, 0.9f);
  EXPECT_EQ(WInfoError(1), ErrArgument);
  double wx = 0.0, wy = 0.0;
  // The origin of graphics units is the drawing area's lower left corner, so its window position
  // shows which area is in force.
  gfx::graphics_to_window(pane, 0.0, 0.0, wx, wy);
  EXPECT_FLOAT_EQ(float(wx), 0.05f) << "the refused area left the old one";
  WindowClose();
  IGrArea(0.0f, 0.0f, 1.0f, 1.0f);
  EXPECT_EQ(WInfoError(1), ErrWindow);
  // Asking for the list of the pane after the window is closed gives an empty list.
  EXPECT_TRUE(gfx::list_of(pane).items.empty());
}

}  // namespace

namespace {

using namespace kit;
using kit_test::GfxTest;

TEST_F(GfxTest, ABandWithoutWidthOrHeightEndsCancelled) {
  struct band_case {
    const char* name;
    float end_x, end_y;
    int state;
  };
  const band_case cases[] = {
      {"a drag", 0.7f, 0.2f, 5},
      {"a click", 0.3f, 0.6f, 0},
      {"no width", 0.3f, 0.1f, 0},
      {"no height", 0.9f, 0.6f, 0},
  };
  for (const band_case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every band starts at (0.3, 0.6), so an end that shares either coordinate has no width or no
    // height and must give state 0, not 5.
    user.mouse_down(1, 0.3f, 0.6f, pane).band_end(c.end_x, c.end_y);
    int type = 0;
    message m;
    WMessage(type, m);
    ASSERT_EQ(type, MouseButDown);
    // -1 is neither expected state, so a state that was not written shows.
    int state = -1;
    float x = 0.0f, y = 0.0f;
    WGrInput(3, state, x, y);
    EXPECT_EQ(state, c.state);
    if (state == 5) {
      EXPECT_EQ(x, c.end_x);
      EXPECT_EQ(y, c.end_y);
    }
  }
}

TEST_F(GfxTest, ResizesWaitingForTheProgramComeAsOneMessage) {
  // All six resizes are sent before the program takes a message, so they wait together. The five
  // of the pane merge into one, and that of window 0 stays apart: merging goes by window.
  user.run([this] {
    for (int i = 0; i < 5; ++i) core::user_expose(pane, Resize);
    core::user_expose(0, Resize);
  });
  const auto taken = drain();
  ASSERT_EQ(taken.size(), 2u);
  EXPECT_EQ(taken[0].msg.win, pane);
  EXPECT_EQ(taken[1].msg.win, 0);
}

}  // namespace
