// What the drawing operations record: clearing, colours, texts, and the
// points that are left out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "gfx_fixture.h"

namespace {

using namespace kit;
using kit::gfx::item_kind;
using kit_test::GfxTest;

// Starts with a clear, so repeated calls redraw the plot in place instead of adding to it. The set
// of items must stay the same from call to call, because the redraw test compares list sizes.
void a_small_plot() {
  IGrAreaClear();
  const std::vector<float> x{1.0f, 2.0f, 3.0f}, y{1.0f, 4.0f, 9.0f};
  IPgNewPlot1(PlotLine, 1, 3);
  IPgStyle(1, 0, 0, 0, 255, 0, 1);
  IPgXYPairs(x, y);
  IPgBorder();
  IPgXScale("IN");
  IPgTitle("Title", "C");
  WGrTextString(-0.02f, 0.5f, "beside");  // anchored just outside the area it belongs to
}

TEST_F(GfxTest, AThousandRedrawsLeaveTheListTheSizeOfOne) {
  plot_frame(0.0f, 0.0f, 4.0f, 10.0f);
  a_small_plot();
  const std::size_t one = list().items.size();
  // Guards the comparison below: if the first plot recorded next to nothing, equal counts would
  // prove nothing.
  ASSERT_GT(one, 4u);
  for (int i = 0; i < 1000; ++i) a_small_plot();
  EXPECT_EQ(list().items.size(), one) << headless::graphics_dump(pane).substr(0, 3000);
}

TEST_F(GfxTest, ClearingTheAreaKeepsWhatLiesOutsideItAndWindowClearEmptiesTheList) {
  IGrArea(0.0f, 0.0f, 1.0f, 1.0f);
  WGrTextString(0.02f, 0.95f, "outside");  // drawn before the area shrinks
  // Text positions are relative to the current area: (0.1, 0.2) here lands at (0.55, 0.1) of the
  // window. The earlier text at (0.02, 0.95) lies left of and above this quarter, so the clear
  // must spare it.
  IGrArea(0.5f, 0.0f, 1.0f, 0.5f);
  WGrTextString(0.1f, 0.2f, "inside");
  IGrAreaClear();
  const auto texts = headless::graphics_texts(pane);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts.front(), "outside");
  // The clear itself leaves one white fill covering exactly the area, in window coordinates.
  const auto fills = of_kind(item_kind::fill);
  ASSERT_EQ(fills.size(), 1u);
  EXPECT_EQ(fills.front()->rgb, 0xffffff);
  EXPECT_EQ(fills.front()->bounds, (gfx::rect{0.5, 0.0, 1.0, 0.5}));
  WindowClear();
  EXPECT_TRUE(list().items.empty());
}

// A scale's numbers never touch each other: on a pane too small for the
// usual count (or with text too large for it), fewer ticks are numbered (down to two); where they fit, the
// count stays that of the nice steps.
TEST_F(GfxTest, ScaleNumbersThatWouldTouchGiveWayToFewerTicks) {
  const struct {
    const char* name;
    int width, height;
    bool horizontal;
    float lo, hi, text_height;
    // Equal limits pin the count exactly: 0 to 10 in steps of 2 gives six numbers. The tight cases
    // accept anything from two to four.
    std::size_t at_most, at_least;
  } cases[] = {
      {"narrow pane, X of five significant digits", 380, 590, true, 99.98f, 100.02f, 0.0333333f, 4, 2},
      {"large text, Y", 1000, 680, false, 0.0f, 10.0f, 0.15f, 4, 2},
      {"wide pane, X: the nice count", 1000, 680, true, 0.0f, 10.0f, 0.0333333f, 6, 6},
      {"Y: the nice count", 1000, 680, false, 0.0f, 10.0f, 0.0333333f, 6, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    user.pane_size(c.width, c.height);
    // Empties the list so that the only texts collected below are this case's scale numbers.
    WindowClear();
    // Only the axis under test gets the case's range; the other runs from 0 to 1.
    plot_frame(c.horizontal ? c.lo : 0.0f, c.horizontal ? 0.0f : c.lo, c.horizontal ? c.hi : 1.0f,
               c.horizontal ? 1.0f : c.hi);
    WGrTextFont(101, 0, 0.0f, c.text_height);
    if (c.horizontal) IPgXScale("IN");
    else IPgYScaleLeft("IN");
    std::vector<const gfx::item*> numbers = of_kind(item_kind::text);
    ASSERT_GE(numbers.size(), c.at_least) << headless::graphics_dump(pane);
    EXPECT_LE(numbers.size(), c.at_most) << headless::graphics_dump(pane);
    const auto lead = [&](const gfx::item* t) { return c.horizontal ? t->bounds.x1 : t->bounds.y1; };
    const auto tail = [&](const gfx::item* t) { return c.horizontal ? t->bounds.x2 : t->bounds.y2; };
    // Sorted by leading edge, so neighbours on the axis are adjacent whatever order they were
    // recorded in. The strict comparison below also fails for bounds that merely share an edge.
    std::sort(numbers.begin(), numbers.end(), [&](auto* l, auto* r) { return lead(l) < lead(r); });
    for (std::size_t i = 1; i < numbers.size(); ++i)
      EXPECT_LT(tail(numbers[i - 1]), lead(numbers[i])) << numbers[i - 1]->text.value << " touches " << numbers[i]->text.value;
  }
}

TEST_F(GfxTest, ColoursByNumberAndByName) {
  // Red is the low byte, then green, then blue: yellow is 255 + 65280 = 65535. The mixed spellings
  // check that case is ignored.
  const std::pair<const char*, int> names[] = {{"green", 65280}, {"RED", 255},     {"blue", 16711680},
                                               {"black", 0},     {"white", 0xffffff}, {"Yellow", 65535}};
  for (auto [name, rgb] : names) {
    IGrColour(name);
    EXPECT_EQ(WInfoError(1), ErrNone) << name;
    // The current colour is visible only through an item drawn with it, so a border is drawn and
    // the newest item inspected.
    IPgBorder();
    EXPECT_EQ(list().items.back().rgb, rgb) << name;
  }
  // A colour unlike any in the table, so the check after the refused calls cannot pass on a
  // leftover from the loop.
  IGrColourN(0x123456);
  IGrColour("chartreuse");
  EXPECT_EQ(WInfoError(1), ErrArgument);
  IGrColourN(-5);
  EXPECT_EQ(WInfoError(1), ErrArgument);
  IPgBorder();
  EXPECT_EQ(list().items.back().rgb, 0x123456) << "refused colours change nothing";
  IGrColourModel(8);
  EXPECT_EQ(WInfoError(1), ErrArgument);
  IGrColourModel(24);
  EXPECT_EQ(WInfoError(1), ErrNone);
}

TEST(GfxText, InvalidUtf8BytesStandForTheirLatin1Characters) {
  struct text_case {
    const char* name;
    std::string in, out;
  };
  // Each byte that starts no valid sequence is converted alone and reading resumes at the next
  // one. In C5 C2 B3, C5 becomes C3 85, while C2 B3 is valid and stays. Bytes 0x80 and 0x82 map to
  // control characters, hence the blanks in the truncated and surrogate cases.
  const text_case cases[] = {
      {"plain", "Volume", "Volume"},
      {"valid UTF-8 stays", "Volume (\xC3\x85\xC2\xB3)", "Volume (\xC3\x85\xC2\xB3)"},
      {"a lone 197 is A-ring", "b (\xC5)", "b (\xC3\x85)"},
      {"a lead byte before a non-continuation", "\xC5\xC2\xB3", "\xC3\x85\xC2\xB3"},
      {"truncated sequence at the end (0x82 is a control)", "x\xE2\x82", "x\xC3\xA2 "},
      {"overlong encoding", "\xC0\xAF", "\xC3\x80\xC2\xAF"},
      {"surrogate", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0 "},
      {"controls become blanks", "a\tb\nc\x7F", "a b c "},
      {"four-byte sequence stays", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
  };
  for (const text_case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(gfx::display_text(c.in), c.out);
  }
}

TEST_F(GfxTest, PointsThatAreNotFiniteBreakTheLineAndCountsBeyondTheArraysStopThere) {
  plot_frame(0.0f, 0.0f, 10.0f, 10.0f);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const std::vector<float> x{1, 2, 3, 4, 5, 6, 7}, y{1, 2, nan, 4, 5, inf, 7};
  IPgNewPlot1(PlotLine, 1, 50);  // more values than the arrays hold
  IPgXYPairs(x, y);
  const auto lines = of_kind(item_kind::line);
  // The third and sixth points drop out, leaving runs 1-2 and 4-5. The seventh stands alone, and a
  // single point makes no line.
  ASSERT_EQ(lines.size(), 2u) << headless::graphics_dump(pane);
  EXPECT_EQ(lines[0]->points.size(), 2u);
  EXPECT_EQ(lines[1]->points.size(), 2u);
  IPgNewPlot1(PlotScatter, 1, 50);
  IPgStyle(1, 3, 0, 0, 0, 255);
  IPgScatterPlot(x, y);
  const auto markers = of_kind(item_kind::markers);
  ASSERT_EQ(markers.size(), 1u);
  // Markers need no neighbour, so the seventh point counts here: 1, 2, 4, 5 and 7.
  EXPECT_EQ(markers[0]->points.size(), 5u);
  EXPECT_EQ(markers[0]->shape, gfx::marker_shape::square);
  IGrColourN(255);
  // The last array holds two values, so two bars are drawn, (1, 1) to (1, 2) and (2, 2) to (2, 3),
  // with two end points each.
  IPgErrorBarsXY(x, y, x, std::vector<float>{2, 3});
  const auto bars = of_kind(item_kind::segments);
  ASSERT_EQ(bars.size(), 1u);
  EXPECT_EQ(bars[0]->points.size(), 4u) << "the shortest array ends the bars";
  EXPECT_TRUE(all_finite());
}

TEST_F(GfxTest, TextWidthFollowsTheFontOrTheWidthGiven) {
  // With the area filling the window, text sizes and recorded bounds share one scale and can be
  // compared directly.
  IGrArea(0.0f, 0.0f, 1.0f, 1.0f);
  WGrTextFont(101, 0, 0.04f, 0.05f);
  // Option 3 set to 1 applies the character width given to the font call; set to 2, it keeps the
  // font's own proportions, seen below as a stretch of 1.
  WGrTextOptions(3, 1);
  WGrTextString(0.1f, 0.5f, "0000");
  WGrTextOptions(3, 2);
  WGrTextString(0.1f, 0.3f, "0000");
  // An unknown option number is refused with an argument error.
  WGrTextOptions(4, 1);
  EXPECT_EQ(WInfoError(1), ErrArgument);
  const auto texts = of_kind(item_kind::text);
  ASSERT_EQ(texts.size(), 2u);
  // Four characters 0.04 wide each: 0.16 of the window.
  EXPECT_NEAR(texts[0]->bounds.x2 - texts[0]->bounds.x1, 0.16, 1e-6);
  EXPECT_DOUBLE_EQ(texts[1]->text.stretch, 1.0);
  EXPECT_FLOAT_EQ(float(texts[1]->text.height), 0.05f);
  EXPECT_EQ(texts[1]->text.font, 101);
}

}  // namespace
