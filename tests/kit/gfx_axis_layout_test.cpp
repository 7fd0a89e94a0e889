// Axis numbers and titles, laid out as the fitting program asks for them
// (frame, "IN" scales, titles "C" and "C9" in their fonts and sizes), over
// panes from a sliver to a wide screen and numbers from three digits to
// seven: every text lies whole within the pane, none touches another, the Y
// title stays left of the Y numbers and the X title below the X numbers;
// where there is room, nothing is made smaller than asked. The texts keep
// the size in pixels they have at the default window on every pane, the X
// and Y numbers at one size and the titles likewise, so that a pane that
// grows never gets a smaller plot area.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "gfx/font_metrics.h"
#include "gfx_fixture.h"

namespace {

using namespace kit;
using kit::gfx::halign;
using kit::gfx::item;
using kit::gfx::item_kind;
using kit::gfx::rect;
using kit::gfx::valign;
using kit_test::GfxTest;

// The fitting program's sizes: a size unit is a quarter of the standard
// text height; fonts 101 Courier and 103 Times, style 1 bold.
constexpr float size_unit = 0.25f * 0.0333333f;

bool inside_pane(const rect& r) { return r.x1 >= -1e-9 && r.y1 >= -1e-9 && r.x2 <= 1.0 + 1e-9 && r.y2 <= 1.0 + 1e-9; }
bool apart(const rect& a, const rect& b) { return a.x2 <= b.x1 || b.x2 <= a.x1 || a.y2 <= b.y1 || b.y2 <= a.y1; }

class AxisLayout : public GfxTest {
 protected:
  // The axes of a plot over [x1, x2] x [y1, y2], scales of size `numbers`
  // and titles of size `titles`, as the fitting program draws them.
  void draw_axes(float x1, float x2, float y1, float y2, int numbers, int titles, bool new_plot = true) {
    if (new_plot) {
      WindowClear();
      plot_frame(x1, y1, x2, y2);
    }
    IPgBorder();
    IPgXTickPos2(1, y1);
    IPgXTickLength(1.0f);
    IPgDecimalPlaces(-1);
    WGrTextFont(101, 1, 0.0f, numbers * size_unit);
    IPgXScalePos(0.38f);
    IPgXScale("IN");
    IPgYTickPos2(1, x1);
    IPgYTickLength(1.0f);
    WGrTextFont(101, 1, 0.0f, numbers * size_unit);
    IPgYScalePos(1.5f);
    IPgYScaleLeft("IN");
    WGrTextFont(103, 1, 0.0f, titles * size_unit);
    IPgXLabelPos(0.7f);
    IPgXLabel("Strain (f)", "C");
    WGrTextFont(103, 1, 0.0f, titles * size_unit);
    IPgYLabelPos(1.0f);
    IPgYLabelLeft("Normalized Pressure (F)", "C9");
  }

  std::vector<const item*> texts(halign h, valign v) const {
    std::vector<const item*> out;
    for (const item* t : of_kind(item_kind::text))
      if (t->text.h == h && t->text.v == v && t->text.angle == 0.0) out.push_back(t);
    return out;
  }
  const item* titled(const std::string& value) const {
    for (const item* t : of_kind(item_kind::text))
      if (t->text.value == value) return t;
    return nullptr;
  }
};

TEST_F(AxisLayout, NumbersAndTitlesStayWholeInThePaneAndApart) {
  struct range {
    const char* name;
    float lo, hi;
  };
  // Number widths from three characters to seven.
  const range ranges[] = {
      {"three digits", 153.0f, 181.0f},
      {"a minus and four digits", -5600.0f, 5600.0f},
      {"decimals", 10.85f, 11.35f},
      {"small decimals", 0.0012f, 0.0161f},
      {"seven digits", -1234567.0f, 1234567.0f},
  };
  // The graphics pane of the default window, of a taller one, and panes the
  // user can drag the window and its sash to.
  const std::pair<int, int> panes[] = {{380, 589}, {380, 839}, {1500, 980}, {900, 200},
                                       {200, 900}, {120, 120}, {40, 600},   {600, 40}};
  const std::pair<int, int> sizes[] = {{5, 5}, {10, 8}};  // numbers, titles
  for (const auto& [width, height] : panes)
    for (const range& x : ranges)
      for (const range& y : ranges)
        for (const auto& [numbers, titles] : sizes) {
          SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height) + " pane, X " + x.name + ", Y " + y.name +
                       ", sizes " + std::to_string(numbers) + "/" + std::to_string(titles));
          user.pane_size(width, height);
          draw_axes(x.lo, x.hi, y.lo, y.hi, numbers, titles);
          ASSERT_EQ(WInfoError(1), 0);
          const std::vector<const item*> all = of_kind(item_kind::text);
          const std::vector<const item*> x_numbers = texts(halign::centre, valign::top);
          const std::vector<const item*> y_numbers = texts(halign::right, valign::middle);
          const item* x_title = titled("Strain (f)");
          const item* y_title = titled("Normalized Pressure (F)");
          ASSERT_NE(x_title, nullptr);
          ASSERT_NE(y_title, nullptr);
          ASSERT_GE(x_numbers.size(), 3u) << "the X title is among them";
          ASSERT_GE(y_numbers.size(), 2u);
          for (const item* t : all) EXPECT_TRUE(inside_pane(t->bounds)) << gfx::dump_item(*t);
          for (std::size_t i = 0; i < all.size(); ++i)
            for (std::size_t j = i + 1; j < all.size(); ++j)
              EXPECT_TRUE(apart(all[i]->bounds, all[j]->bounds))
                  << gfx::dump_item(*all[i]) << "\n" << gfx::dump_item(*all[j]);
          for (const item* n : y_numbers) EXPECT_LE(y_title->bounds.x2, n->bounds.x1) << gfx::dump_item(*n);
          for (const item* n : x_numbers) {
            if (n != x_title) {
              EXPECT_LE(x_title->bounds.y2, n->bounds.y1) << gfx::dump_item(*n);
            }
          }
        }
}

// The graphics pane of the fitting program's window at its default size
// (1000 x 680) and at the smallest the window allows.
constexpr std::pair<int, int> default_pane{380, 589};
constexpr std::pair<int, int> smallest_pane{360, 300};

// A text's height in pixels.
double pixels(const item& t, int pane_height) { return t.text.height * pane_height; }

// Where the room suffices, the texts have the size asked for at the default
// window, and keep that size in pixels in a larger pane (they grew with its
// height, and a tall window gave a thin plot): a wide pane, short numbers.
TEST_F(AxisLayout, TextsKeepTheirSizeWhereTheyFit) {
  const double asked = 5 * size_unit * 0.9;  // the drawing area is 0.9 of the pane's height
  for (const auto& [width, height] : {default_pane, std::pair{1500, 980}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    user.pane_size(width, height);
    draw_axes(0.0f, 8.0f, 95.0f, 101.0f, 5, 5);
    for (const item* t : of_kind(item_kind::text))
      EXPECT_NEAR(pixels(*t, height), asked * kitdemo::sample_sized_height, 1e-3) << gfx::dump_item(*t);
  }
}

// The height the texts are sized at is the one the program opened the pane
// with, on a pane of any height; a pane opened without one draws them at the
// size asked for on it, and a hard copy keeps the pane's.
TEST_F(AxisLayout, TextsAreSizedAtTheHeightThePaneWasOpenedWith) {
  const double asked = 5 * size_unit * 0.9;
  struct row {
    int sized, height;
  };
  const row rows[] = {{700, 589}, {700, 980}, {800, 700}, {0, 589}, {0, 980}};
  for (const row& r : rows) {
    SCOPED_TRACE("sized at " + std::to_string(r.sized) + ", pane " + std::to_string(r.height) + " high");
    open_panes(r.sized);
    user.pane_size(1500, r.height);
    const double expected = asked * (r.sized > 0 ? r.sized : r.height);
    draw_axes(0.0f, 8.0f, 95.0f, 101.0f, 5, 5);
    ASSERT_FALSE(of_kind(item_kind::text).empty());
    for (const item* t : of_kind(item_kind::text))
      EXPECT_NEAR(pixels(*t, r.height), expected, 1e-3) << gfx::dump_item(*t);
    gfx::begin_capture(pane);
    draw_axes(0.0f, 8.0f, 95.0f, 101.0f, 5, 5);
    const gfx::display_list copy = gfx::end_capture();
    for (const item& t : copy.items) {
      if (t.kind != item_kind::text) continue;
      EXPECT_NEAR(pixels(t, r.height), expected, 1e-3) << gfx::dump_item(t);
    }
  }
}

// The cap height of a text on the screen, in pixels: from the font's own
// outline of "H" at the text's size.
double cap_pixels(const item& t, int pane_height) {
  return gfx::text_ink(t.text.font, t.text.style, "H").y2 * t.text.height * pane_height;
}

// Ranges whose numbers are three to nine characters wide (the widest of
// each depends a little on how many ticks the axis has room for).
struct numbers_case {
  const char* name;
  float lo, hi;
};
constexpr numbers_case number_widths[] = {
    {"three", 153.0f, 181.0f},       {"four", 1520.0f, 1580.0f},       {"five", -5600.0f, 5600.0f},
    {"six", 100000.0f, 140000.0f},   {"seven", -0.0161f, -0.0012f},    {"eight", -1234567.0f, 1234567.0f},
    {"nine", 0.00012f, 0.000123f},
};

// The frame as drawn: the border's extent.
gfx::rect border_of(const std::vector<const item*>& lines) {
  for (const item* l : lines)
    if (l->points.size() == 5) return gfx::bounds_of(l->points);
  return {};
}

// The plot areas as drawn in panes one after the other: each as wide and as
// high as the one before, in pixels.
class growing_area {
 public:
  void next(const gfx::rect& frame, int pane_width, int pane_height) {
    const double width = (frame.x2 - frame.x1) * pane_width, height = (frame.y2 - frame.y1) * pane_height;
    EXPECT_GE(width, width_ - 1e-6) << "a narrower plot";
    EXPECT_GE(height, height_ - 1e-6) << "a lower plot";
    width_ = width;
    height_ = height;
  }

 private:
  double width_ = 0.0, height_ = 0.0;
};

// The heights in pixels of the texts of one kind, each told once.
std::set<long> heights(const std::vector<const item*>& texts, int pane_height) {
  std::set<long> out;
  for (const item* t : texts) out.insert(std::lround(pixels(*t, pane_height) * 1000.0));
  return out;
}

// In the default pane, a taller one and a larger one, with numbers of three
// to nine characters on either axis: the X and Y numbers at one size, the
// titles likewise (at 1000 x 930 the Y numbers were drawn 10 pixels high
// beside X numbers of 16 to 19), legible and no larger than at the default
// window; and the plot area as wide and as high in the taller pane as in
// the default one, and in the larger pane as in the taller one (with six
// digits it was 140 pixels wide at 1000 x 930 against 206 at 1000 x 680).
TEST_F(AxisLayout, NumbersAndTitlesAtOneSizeAndAGrownPaneKeepsItsPlotArea) {
  const double asked = 5 * size_unit * 0.9 * kitdemo::sample_sized_height;
  const std::pair<int, int> panes[] = {default_pane, {380, 839}, {880, 889}};
  for (const numbers_case& x : number_widths)
    for (const numbers_case& y : number_widths) {
      growing_area area;
      for (const auto& [width, height] : panes) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height) + " pane, X " + x.name + ", Y " + y.name);
        user.pane_size(width, height);
        draw_axes(x.lo, x.hi, y.lo, y.hi, 5, 5);
        ASSERT_EQ(WInfoError(1), 0);
        std::vector<const item*> numbers = texts(halign::centre, valign::top);
        const item* x_title = titled("Strain (f)");
        const item* y_title = titled("Normalized Pressure (F)");
        ASSERT_NE(x_title, nullptr);
        ASSERT_NE(y_title, nullptr);
        std::erase(numbers, x_title);
        const std::vector<const item*> y_numbers = texts(halign::right, valign::middle);
        numbers.insert(numbers.end(), y_numbers.begin(), y_numbers.end());
        EXPECT_EQ(heights(numbers, height).size(), 1u) << headless::graphics_dump(pane);
        EXPECT_EQ(heights({x_title, y_title}, height).size(), 1u) << headless::graphics_dump(pane);
        for (const item* t : of_kind(item_kind::text)) {
          EXPECT_GE(cap_pixels(*t, height), 9.0 - 1e-3) << gfx::dump_item(*t);
          EXPECT_LE(pixels(*t, height), asked + 1e-3) << gfx::dump_item(*t);
        }
        area.next(border_of(of_kind(item_kind::line)), width, height);
      }
    }
}

// A pane grown step by step in height, then in width, from the smallest
// the window allows: the plot area never gets narrower or lower.
TEST_F(AxisLayout, APaneThatGrowsNeverGetsASmallerPlotArea) {
  std::vector<std::pair<int, int>> steps;
  for (int height = smallest_pane.second; height <= 1000; height += 50) steps.emplace_back(smallest_pane.first, height);
  for (int width = smallest_pane.first; width <= 1600; width += 80) steps.emplace_back(width, 1000);
  for (const numbers_case& y : number_widths) {
    growing_area area;
    for (const auto& [width, height] : steps) {
      SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height) + " pane, Y " + y.name);
      user.pane_size(width, height);
      draw_axes(0.0f, 8.0f, y.lo, y.hi, 5, 5);
      area.next(border_of(of_kind(item_kind::line)), width, height);
    }
  }
}

// At the default window and at the smallest, with the program's default
// fonts and sizes: every text whole within the pane and apart from the
// others, and every number and title legible (a cap height of 9 pixels).
TEST_F(AxisLayout, NumbersOfThreeToNineCharactersStayLegibleAtTheWindowsSizes) {
  for (const auto& [width, height] : {default_pane, smallest_pane}) {
    std::set<std::size_t> widths;
    for (const numbers_case& x : number_widths)
      for (const numbers_case& y : number_widths) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height) + " pane, X " + x.name + ", Y " + y.name);
        user.pane_size(width, height);
        draw_axes(x.lo, x.hi, y.lo, y.hi, 5, 5);
        ASSERT_EQ(WInfoError(1), 0);
        const std::vector<const item*> all = of_kind(item_kind::text);
        for (const item* n : texts(halign::right, valign::middle)) widths.insert(n->text.value.size());
        ASSERT_GE(all.size(), 6u);
        for (const item* t : all) {
          EXPECT_TRUE(inside_pane(t->bounds)) << gfx::dump_item(*t);
          EXPECT_GE(cap_pixels(*t, height), 9.0 - 1e-3) << gfx::dump_item(*t);
        }
        for (std::size_t i = 0; i < all.size(); ++i)
          for (std::size_t j = i + 1; j < all.size(); ++j)
            EXPECT_TRUE(apart(all[i]->bounds, all[j]->bounds))
                << gfx::dump_item(*all[i]) << "\n" << gfx::dump_item(*all[j]);
      }
    for (std::size_t n = 3; n <= 9; ++n) EXPECT_EQ(widths.count(n), 1u) << "no number of " << n << " characters";
  }
}


// Nine-character Y numbers at the default window: the frame gives way and
// the texts keep the size asked for; what was drawn in the frame before
// the axes (a line from corner to corner) moves with it, and the mouse's
// plot units follow the frame as drawn.
TEST_F(AxisLayout, TheFrameGivesWayBeforeTheTextsGetSmaller) {
  user.pane_size(default_pane.first, default_pane.second);
  WindowClear();
  plot_frame(0.0f, 0.00012f, 8.0f, 0.000123f);
  const float xs[] = {0.0f, 8.0f}, ys[] = {0.00012f, 0.000123f};
  IPgNewPlot1(PlotLine, 1, 2, 0, 1);
  IPgXYPairs(xs, ys);
  draw_axes(0.0f, 8.0f, 0.00012f, 0.000123f, 5, 5, false);
  ASSERT_EQ(WInfoError(1), 0);
  const double asked = 5 * size_unit * 0.9;
  for (const item* t : of_kind(item_kind::text)) EXPECT_NEAR(t->text.height, asked, 1e-6) << gfx::dump_item(*t);
  const std::vector<const item*> lines = of_kind(item_kind::line);
  const gfx::rect frame = border_of(lines), wanted = plot_rect();
  EXPECT_GT(frame.x1, wanted.x1 + 0.05) << "the left margin grew";
  EXPECT_GE(frame.x2 - frame.x1, 0.5 * (wanted.x2 - wanted.x1) - 1e-9);
  for (const item* n : texts(halign::right, valign::middle)) EXPECT_LT(n->bounds.x2, frame.x1);
  const item* curve = nullptr;
  for (const item* l : lines)
    if (l->points.size() == 2) curve = l;
  ASSERT_NE(curve, nullptr);
  EXPECT_NEAR(curve->points[0].x, frame.x1, 1e-9);
  EXPECT_NEAR(curve->points[0].y, frame.y1, 1e-9);
  EXPECT_NEAR(curve->points[1].x, frame.x2, 1e-9);
  EXPECT_NEAR(curve->points[1].y, frame.y2, 1e-9);
  EXPECT_EQ(curve->clip, frame) << "clipped to the frame as drawn";
  float gx = 0, gy = 0, px = 0, py = 0;
  gfx::window_to_graphics(pane, frame.x2, frame.y1, gx, gy);
  IPgUnitsFromGrUnits(gx, gy, px, py);
  EXPECT_NEAR(px, 8.0f, 1e-4f);
  EXPECT_NEAR(py, 0.00012f, 1e-10f);
}

// A pane too narrow for the numbers and the title beside them even when
// the frame gives way: both drawn smaller alike, by one factor, but legible;
// the frame keeps half the width asked for.
TEST_F(AxisLayout, ATitleShortOfRoomShrinksWithItsNumbersButStaysLegible) {
  const int width = 300, height = 589;
  user.pane_size(width, height);
  draw_axes(0.0f, 0.00113f, 0.00012f, 0.000123f, 5, 5);
  const std::vector<const item*> y_numbers = texts(halign::right, valign::middle);
  const item* y_title = titled("Normalized Pressure (F)");
  ASSERT_NE(y_title, nullptr);
  ASSERT_FALSE(y_numbers.empty());
  const double asked = 5 * size_unit * 0.9;
  EXPECT_LT(y_title->text.height, 0.99 * asked) << headless::graphics_dump(pane);
  EXPECT_NEAR(y_numbers.front()->text.height / y_title->text.height, 1.0, 1e-6) << "one factor for both";
  for (const item* t : of_kind(item_kind::text)) EXPECT_GE(cap_pixels(*t, height), 9.0 - 1e-3) << gfx::dump_item(*t);
  const gfx::rect frame = border_of(of_kind(item_kind::line)), wanted = plot_rect();
  EXPECT_NEAR(frame.x2 - frame.x1, 0.5 * (wanted.x2 - wanted.x1), 1e-6);
  for (const item* n : y_numbers) EXPECT_LT(n->bounds.x2, frame.x1);
}

}  // namespace
