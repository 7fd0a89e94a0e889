// vumocalc in a real window with openbox managing the screen, as a user's
// desktop has it: the window sized to its dialog holds the whole dialog
// above the status bar and cannot be made smaller than that, and the
// disabled result fields show nothing but their colour left of their digits
// (no insertion cursor stands in them). On a screen lower than the dialog,
// the window fits the screen and the dialog scrolls.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>

#include "calc_window.h"
#include "xvfb_session.h"

namespace {

using namespace kalvor7_window;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

class VumocalcLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(x.ok()) << x.error();
    char pattern[] = "/tmp/vumocalc_layout_XXXXXX";
    home = fs::path(::mkdtemp(pattern));
    out = std::string(KALVOR7_BUILD_DIR) + "/tests/calculator/vumocalc_layout.out";
    const std::string eos_file = std::string(KALVOR7_TEST_DATA) + "/eos/bm3_volume.eos";
    app = x.start({VUMOCALC_PROGRAM, eos_file}, out, {"HOME=" + home.string()});
    ASSERT_TRUE(app.started());
    // A sanitizer build on a busy machine takes its time to come up.
    root = x.wait_window("^Kalvor7 PV/PVT Calculator$", 30s);
    ASSERT_FALSE(root.empty()) << read_file(out) << read_file(out + ".stderr");
    ASSERT_FALSE(x.wait_window("^kit:102:1026$", 30s).empty());
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(home, ec);
  }

  XvfbSession x{true};
  fs::path home;
  std::string out, root;
  Process app;
};

TEST_F(VumocalcLayout, EveryFieldOfTheMainDialogEndsAboveTheStatusBar) {
  const std::string status = x.wait_window("^kit:status$");
  ASSERT_FALSE(status.empty());
  Geometry bar;
  ASSERT_TRUE(x.geometry(status, bar));
  const std::vector<std::string> fields = x.wait_windows("^kit:103:[0-9]+$");
  ASSERT_GE(fields.size(), 8u);
  for (const std::string& f : fields) {
    Geometry g;
    ASSERT_TRUE(x.geometry(f, g));
    EXPECT_LE(g.y + g.height, bar.y) << "field window " << f << " reaches under the status bar";
  }
  calc_window::screenshot_and_close(x, app, root, "vumocalc_layout_window.png");
}

TEST_F(VumocalcLayout, DisabledFieldsShowOnlyTheirColourLeftOfTheirDigits) {
  // K and K' on the PV page: results, disabled, right-aligned.
  for (int id : {1035, 1036}) {
    SCOPED_TRACE(id);
    const std::string field = x.wait_window("^kit:102:" + std::to_string(id) + "$");
    ASSERT_FALSE(field.empty());
    ScreenArea area;
    ASSERT_TRUE(x.screen_area(field, area));
    constexpr int bevel = 4;
    const std::uint32_t fill = dominant_colour(area, bevel);
    // The digits: the run of columns with text pixels (greyed text is
    // darker than the field) at the right, whose columns lie closer
    // together than a blank.
    const auto text_pixel = [](std::uint32_t c) { return (c >> 16) < 150 && ((c >> 8) & 0xff) < 150 && (c & 0xff) < 150; };
    const auto text_column = [&](int col) {
      for (int row = bevel; row < area.height - bevel; ++row)
        if (text_pixel(area.at(col, row))) return true;
      return false;
    };
    int first_text = area.width - bevel, gap = 0;
    bool digits = false;
    for (int col = area.width - bevel - 1; col >= bevel; --col) {
      if (text_column(col)) {
        digits = true;
        first_text = col;
        gap = 0;
      } else if (digits && ++gap >= 5) {
        break;
      }
    }
    ASSERT_LT(first_text, area.width - bevel) << "the field shows its value";
    int other = 0;
    for (int row = bevel; row < area.height - bevel; ++row)
      for (int col = bevel; col < first_text - 2; ++col)
        if (area.at(col, row) != fill) ++other;
    EXPECT_EQ(other, 0) << "marks left of the digits (from column " << first_text << ")";
  }
  calc_window::screenshot_and_close(x, app, root, "vumocalc_disabled_fields.png");
}

// The window holds its dialog and nothing else: openbox lets the user make
// it no smaller than that (the window asked to be 50 x 50 keeps its size),
// and every field still ends above the status bar; larger, then back.
TEST_F(VumocalcLayout, TheWindowCannotBeMadeSmallerThanItsDialog) {
  Geometry start;
  ASSERT_TRUE(x.geometry(root, start));
  const auto resized = [&](int width, int height) {
    EXPECT_EQ(x.run({"xdotool", "windowsize", root, std::to_string(width), std::to_string(height)}).status, 0);
    std::this_thread::sleep_for(600ms);
    Geometry g;
    EXPECT_TRUE(x.geometry(root, g));
    return g;
  };
  const Geometry small = resized(50, 50);
  EXPECT_EQ(small.width, start.width);
  EXPECT_EQ(small.height, start.height);
  const Geometry larger = resized(start.width + 100, start.height + 60);
  EXPECT_EQ(larger.width, start.width + 100);
  const Geometry back = resized(start.width - 30, start.height - 30);
  EXPECT_EQ(back.width, start.width);
  EXPECT_EQ(back.height, start.height);
  calc_window::screenshot_and_close(x, app, root, "vumocalc_smallest_window.png");
}

// The window manager's words of a window: its WM_NORMAL_HINTS and
// _NET_FRAME_EXTENTS as xprop gives them.
struct managed_window {
  int min_width = 0, min_height = 0;
  int left = 0, right = 0, top = 0, bottom = 0;
  bool framed = false;  // the manager has told its frame's size
};
managed_window managed(XvfbSession& x, const std::string& window) {
  managed_window m;
  const std::string hints = x.run({"xprop", "-id", window, "WM_NORMAL_HINTS", "_NET_FRAME_EXTENTS"}).output;
  const auto at = hints.find("minimum size: ");
  if (at != std::string::npos) std::sscanf(hints.c_str() + at, "minimum size: %d by %d", &m.min_width, &m.min_height);
  const auto frame = hints.find("_NET_FRAME_EXTENTS(CARDINAL) = ");
  if (frame != std::string::npos)
    m.framed = std::sscanf(hints.c_str() + frame, "_NET_FRAME_EXTENTS(CARDINAL) = %d, %d, %d, %d", &m.left, &m.right,
                           &m.top, &m.bottom) == 4;
  return m;
}

// On a screen lower than the dialog (1366 x 768, a laptop's): the window and
// the smallest size openbox lets it take fit the screen with openbox's frame
// (the minimum was the dialog's 841 pixels, and "Web Page", the lowest
// strip, lay under the screen's edge), and the dialog scrolls: the wheel
// brings "Web Page" into sight above the status bar.
TEST(VumocalcSmallScreen, TheWindowFitsTheScreenAndItsDialogScrolls) {
  XvfbSession x(true, "1366x768");
  ASSERT_TRUE(x.ok()) << x.error();
  char pattern[] = "/tmp/vumocalc_small_XXXXXX";
  const fs::path home = fs::path(::mkdtemp(pattern));
  const std::string out = std::string(KALVOR7_BUILD_DIR) + "/tests/calculator/vumocalc_small_screen.out";
  Process app = x.start({VUMOCALC_PROGRAM}, out, {"HOME=" + home.string()});
  ASSERT_TRUE(app.started());
  const std::string root = x.wait_window("^Kalvor7 PV/PVT Calculator$", 30s);
  ASSERT_FALSE(root.empty()) << read_file(out) << read_file(out + ".stderr");
  const std::string web = x.wait_window("^kit:103:1006$", 30s), status = x.wait_window("^kit:status$");
  ASSERT_FALSE(web.empty());
  ASSERT_FALSE(status.empty());
  // Once openbox has framed the window, the program fits it in.
  managed_window m;
  Geometry g;
  const auto fits = [&] {
    m = managed(x, root);
    return m.framed && x.geometry(root, g) && m.min_height + m.top + m.bottom <= 768 &&
           m.min_width + m.left + m.right <= 1366 && g.y - m.top >= 0 && g.y + g.height + m.bottom <= 768;
  };
  for (int i = 0; i < 100 && !fits(); ++i) std::this_thread::sleep_for(100ms);
  EXPECT_TRUE(fits()) << "minimum " << m.min_width << " x " << m.min_height << ", frame " << m.top << " + "
                      << m.bottom << ", window at " << g.y << " of height " << g.height;
  ASSERT_TRUE(x.wait_still(root));

  Geometry button, bar;
  ASSERT_TRUE(x.geometry(status, bar));
  ASSERT_TRUE(x.geometry(web, button));
  EXPECT_GE(button.y, bar.y) << "Web Page shows before the dialog is scrolled";
  // The wheel over the dialog, below its last group box.
  for (int i = 0; i < 30 && button.y + button.height > bar.y; ++i) {
    ASSERT_TRUE(x.click(root, g.width / 2, g.height - 130, 5));
    std::this_thread::sleep_for(100ms);
    ASSERT_TRUE(x.geometry(web, button));
  }
  EXPECT_LE(button.y + button.height, bar.y) << "the wheel did not bring Web Page into sight";
  EXPECT_GE(button.y, g.y);
  calc_window::screenshot_and_close(x, app, root, "vumocalc_small_screen.png");
  std::error_code ec;
  if (!::testing::Test::HasFailure()) fs::remove_all(home, ec);
}

}  // namespace
