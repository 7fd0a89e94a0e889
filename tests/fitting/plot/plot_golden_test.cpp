// The plots as pictures: the display list rendered at 1000 x 680 against
// golden PNGs in tests/data/fitting/plot (a Volume graph with keys, a
// residual histogram, the idle screen). At most 0.5 % of the pixels may
// differ by more than 24 in a channel (font hinting and antialiasing). A
// failure leaves the picture drawn and a diff image (differing pixels red)
// in the build folder. KALVOR7_UPDATE_GOLDEN=1 writes missing goldens.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "plot_fixture.h"

namespace plot_test {
namespace {

using namespace kalvor7;
namespace fs = std::filesystem;

constexpr int CHANNEL_TOLERANCE = 24;
constexpr double PIXEL_SHARE = 0.005;

struct surface_deleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using surface_ptr = std::unique_ptr<cairo_surface_t, surface_deleter>;

surface_ptr read_png(const fs::path& path) {
  surface_ptr s(cairo_image_surface_create_from_png(path.c_str()));
  if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  cairo_surface_flush(s.get());
  return s;
}

// The channels of pixel (x, y) of an ARGB32 or RGB24 surface.
void channels(cairo_surface_t* s, int x, int y, int out[4]) {
  const unsigned char* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
  std::uint32_t p = 0;
  std::memcpy(&p, row + 4 * x, 4);
  if (cairo_image_surface_get_format(s) != CAIRO_FORMAT_ARGB32) p |= 0xff000000u;
  for (int c = 0; c < 4; ++c) out[c] = static_cast<int>((p >> (8 * c)) & 0xffu);
}

class GoldenTest : public PlotTest {
 protected:
  // Renders the pane and compares it with the golden of that name.
  void expect_like_golden(const std::string& name) {
    const fs::path out_dir = fs::path(KALVOR7_BUILD_DIR) / "plot_golden";
    fs::create_directories(out_dir);
    const fs::path actual = out_dir / (name + ".png");
    const fs::path golden = fs::path(KALVOR7_TEST_DATA) / "fitting" / "plot" / (name + ".png");
    ASSERT_TRUE(kit::headless::graphics_png(pane, actual.string(), PANE_W, PANE_H));
    if (!fs::exists(golden)) {
      const char* update = std::getenv("KALVOR7_UPDATE_GOLDEN");
      ASSERT_TRUE(update && std::string(update) == "1") << "no golden " << golden;
      fs::create_directories(golden.parent_path());
      fs::copy_file(actual, golden);
    }
    const surface_ptr a = read_png(actual), g = read_png(golden);
    ASSERT_TRUE(a && g);
    const int w = cairo_image_surface_get_width(g.get()), h = cairo_image_surface_get_height(g.get());
    ASSERT_EQ(cairo_image_surface_get_width(a.get()), w);
    ASSERT_EQ(cairo_image_surface_get_height(a.get()), h);
    surface_ptr diff(cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h));
    unsigned char* d = cairo_image_surface_get_data(diff.get());
    const int stride = cairo_image_surface_get_stride(diff.get());
    long off = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        int pa[4], pg[4];
        channels(a.get(), x, y, pa);
        channels(g.get(), x, y, pg);
        bool differs = false;
        for (int c = 0; c < 4; ++c) differs = differs || std::abs(pa[c] - pg[c]) > CHANNEL_TOLERANCE;
        const std::uint32_t shown = differs ? 0xffff0000u : (0xff000000u | ((pg[0] / 2 + 128) * 0x010101u));
        std::memcpy(d + y * stride + 4 * x, &shown, 4);
        off += differs ? 1 : 0;
      }
    cairo_surface_mark_dirty(diff.get());
    const double share = static_cast<double>(off) / (static_cast<double>(w) * h);
    if (share > PIXEL_SHARE) {
      const fs::path diff_path = out_dir / (name + "_diff.png");
      cairo_surface_write_to_png(diff.get(), diff_path.c_str());
      ADD_FAILURE() << name << ": " << off << " pixels off (" << 100.0 * share << " %); see " << actual << " and "
                    << diff_path;
    }
  }
};

TEST_F(GoldenTest, VolumeGraphWithKeys) {
  three_eos();
  three_groups();
  genpref(1).title_text = "Quartz, BM3";
  iactive_key(1) = 1;
  keypref(1, 1).key_text = "Group 1";
  keypref(2, 1).key_text = "Group 2";
  keypref(3, 1).key_text = "Group 3";
  keypref(6, 1).key_text = "EoS 1";
  keypref(7, 1).key_text = "EoS 2";
  keypref(8, 1).key_text = "EoS 3";
  show_volume();
  plotting_graph();
  expect_like_golden("volume_keys");
}

TEST_F(GoldenTest, ResidualHistogram) {
  three_eos();
  c_axis_x = "Num. Data";
  c_axis_y = "P(obs-calc)";
  dat_grp(1, 1) = dat_grp(1, 2) = 1;
  const group_series g1{{1.0f, 2.0f, 4.0f, 6.0f, 9.0f}, {-0.03f, 0.0f, 0.05f, -0.012f, 0.02f}, {}, {}};
  const group_series g2{{3.0f, 5.0f, 8.0f, 10.0f}, {0.025f, -0.04f, 0.01f, -0.02f}, {}, {}};
  plot_kind(1).series = [=] {
    put_series(1, {{1, g1}, {2, g2}});
    histog = true;
  };
  legends_routine(1, "Num. Data", "P(obs-calc)");
  show_volume();
  plotting_graph();
  expect_like_golden("histogram");
}

TEST_F(GoldenTest, IdleScreen) {
  plot_header();
  expect_like_golden("idle");
}

}  // namespace
}  // namespace plot_test
