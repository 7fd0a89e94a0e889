// The cairo renderer: lists built by hand with coordinates far out, points
// that are not finite and texts that are not UTF-8 draw what they can and
// leave the context working; sizes scale with the output; texts land
// within the bounds the recorder gave them.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "gfx/render.h"
#include "gfx_fixture.h"

namespace {

using namespace kit;
using kit::gfx::item;
using kit::gfx::item_kind;
using kit::gfx::point;

// An RGB image of a list.
struct image {
  image(const gfx::display_list& list, int width, int height) : w(width), h(height) {
    surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    cairo_t* cr = cairo_create(surface);
    gfx::render(list, cr, w, h);
    status = cairo_status(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
  }
  ~image() { cairo_surface_destroy(surface); }
  image(const image&) = delete;
  image& operator=(const image&) = delete;

  // 0xRRGGBB of a pixel.
  std::uint32_t at(int x, int y) const {
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    std::uint32_t p = 0;
    std::memcpy(&p, data + y * stride + 4 * x, 4);
    return p & 0xffffff;
  }
  int count(int x0, int y0, int x1, int y1, bool (*test)(std::uint32_t)) const {
    int n = 0;
    for (int y = std::max(0, y0); y < std::min(h, y1); ++y)
      for (int x = std::max(0, x0); x < std::min(w, x1); ++x)
        if (test(at(x, y))) ++n;
    return n;
  }

  int w, h;
  cairo_surface_t* surface = nullptr;
  cairo_status_t status = CAIRO_STATUS_SUCCESS;
};

// Ink: anything clearly darker than the white background.
bool dark(std::uint32_t c) { return (c >> 16) < 200 && ((c >> 8) & 0xff) < 200 && (c & 0xff) < 200; }
bool reddish(std::uint32_t c) { return (c >> 16) > 100 && ((c >> 8) & 0xff) < 200 && (c & 0xff) < 200; }

item line(std::vector<point> pts, int rgb = 0, double width = gfx::pitch_width) {
  item it;
  it.kind = item_kind::line;
  it.rgb = rgb;
  it.width = width;
  it.points = std::move(pts);
  return it;
}

item text(const std::string& s, point at, double height) {
  item it;
  it.kind = item_kind::text;
  it.points = {at};
  it.text.value = s;
  it.text.height = height;
  return it;
}

TEST(GfxRender, FarCoordinatesNaNAndBadTextsDrawWhatTheyCanAndLeaveTheContextWorking) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  gfx::display_list list;
  // A line across the middle from far outside, beyond cairo's fixed-point range.
  list.items.push_back(line({{-1e12, 0.5}, {1e12, 0.5}}));
  list.items.push_back(line({{0.1, nan}, {0.2, 0.3}, {nan, nan}}));
  item far_markers;
  far_markers.kind = item_kind::markers;
  far_markers.points = {{1e15, 1e15}, {nan, 0.5}, {-1e300, 0.0}};
  list.items.push_back(far_markers);
  list.items.push_back(text("b (\xC5) \xFF\xFE", {0.1, 0.8}, 0.05));
  list.items.push_back(text("far", {1e20, 0.5}, 0.05));
  item bad_size = text("size", {0.5, 0.5}, nan);
  list.items.push_back(bad_size);
  // Drawn last: it shows only when nothing before broke the context.
  item square;
  square.kind = item_kind::fill;
  square.rgb = 255;
  square.points = {{0.8, 0.8}, {0.9, 0.8}, {0.9, 0.9}, {0.8, 0.9}};
  list.items.push_back(square);

  image img(list, 400, 300);
  EXPECT_EQ(img.status, CAIRO_STATUS_SUCCESS);
  EXPECT_TRUE(reddish(img.at(340, 45))) << std::hex << img.at(340, 45);
  EXPECT_GT(img.count(0, 149, 400, 151, dark), 380) << "the far line shows across the whole width";
  EXPECT_GT(img.count(30, 40, 200, 75, dark), 20) << "the text with its Latin-1 bytes is drawn";
}

TEST(GfxRender, LineWidthsAndTextsScaleWithTheOutput) {
  gfx::display_list list;
  list.items.push_back(line({{0.5, 0.0}, {0.5, 1.0}}, 0, 3 * gfx::pitch_width));
  list.items.push_back(text("Hello", {0.1, 0.2}, 0.1));
  image small(list, 400, 300), large(list, 800, 600);
  const int thin = small.count(180, 150, 220, 151, dark), thick = large.count(360, 300, 440, 301, dark);
  EXPECT_GE(thin, 1);
  EXPECT_NEAR(thick, 2 * thin, 1);
  const int ink_small = small.count(0, 0, 200, 300, dark), ink_large = large.count(0, 0, 400, 600, dark);
  EXPECT_NEAR(double(ink_large) / double(ink_small), 4.0, 0.6);
}

// The recorder measures with the fonts the renderer draws with: the ink of
// a text lies within its bounds.
class GfxTextBounds : public kit_test::GfxTest {};

TEST_F(GfxTextBounds, TextsLandWithinTheirRecordedBounds) {
  user.pane_size(800, 600);
  IGrArea(0.0f, 0.0f, 1.0f, 1.0f);
  IGrColourN(255);
  const int justify[] = {TextLeft, TextCentre, TextRight};
  for (int font : {101, 102, 103})
    for (int style = 0; style < 4; ++style) {
      SCOPED_TRACE(std::to_string(font) + " style " + std::to_string(style));
      WindowClear();
      WGrTextFont(font, style, 0.0f, 0.06f);
      WGrTextString(0.5f, 0.5f, "V (\xC5\xC2\xB3) 1400 fjq", justify[style % 3]);
      const auto& list = gfx::list_of(pane);
      ASSERT_EQ(list.items.size(), 1u);
      const item& it = list.items.front();
      // At the pane's size, and at other aspects: the text keeps its place
      // across the width.
      for (auto [w, h] : {std::pair{800, 600}, std::pair{1500, 600}, std::pair{400, 600}}) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        image img(list, w, h);
        const int x1 = int(std::floor(it.bounds.x1 * w)), x2 = int(std::ceil(it.bounds.x2 * w));
        const int y1 = int(std::floor((1 - it.bounds.y2) * h)), y2 = int(std::ceil((1 - it.bounds.y1) * h));
        const int in = img.count(x1 - 1, y1 - 1, x2 + 1, y2 + 1, reddish);
        EXPECT_GT(in, 100);
        EXPECT_EQ(in, img.count(0, 0, w, h, reddish)) << "ink outside the bounds";
        // The bounds are tight: ink within a third of the height of each side
        // (the line box reaches the font's full descent, the advance a side
        // bearing beyond the ink).
        const int near = int(0.33 * 0.06 * h);
        const int near_x = int(near * std::max(1.0, (double(w) / h) / (800.0 / 600.0)));
        EXPECT_GT(img.count(x1 - 1, y1, x1 + near_x, y2, reddish), 0);
        EXPECT_GT(img.count(x2 - near_x, y1, x2 + 1, y2, reddish), 0);
        EXPECT_GT(img.count(x1, y1 - 1, x2, y1 + near, reddish), 0);
        EXPECT_GT(img.count(x1, y2 - near, x2, y2 + 1, reddish), 0);
      }
    }
}

}  // namespace
