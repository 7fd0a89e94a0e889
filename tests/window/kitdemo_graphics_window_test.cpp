// kitdemo's sample plot in a real window, with openbox managing the screen:
// the frame and the bars lie where the areas and the pane's geometry put
// them, also after the window is resized and after a popup covered the
// pane, with the program drawing once; a drag shows the band in green and
// its end comes back in plot units within a pixel; a click on a data point
// gives the point's units and no band. Popups land where they are asked
// for, stay on the screen and centre over the window; the file chooser
// opens large enough to read and keeps the size the user gives it.
#include "xvfb_session.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace kalvor7_window;
using namespace std::chrono_literals;

// The sample plot's frame (kit/demo/kitdemo.h): drawing area in window
// fractions, plot area in graphics units, plot units.
constexpr double area[4] = {0.05, 0.05, 0.95, 0.95};
constexpr double plot[4] = {0.32, 0.15, 0.98, 0.85};
constexpr double units[4] = {0.0, -1200.0, 7.0, 1200.0};
constexpr int BTN_FILE = 3004, BTN_EXIT = 3602, DLG_MAIN = 301, DLG_MODELESS = 306;

constexpr std::uint32_t screen_red = 0xff0000, screen_blue = 0x0000ff, screen_green = 0x00ff00;

// Window space of plot units, y up.
double window_x(double x) {
  return area[0] + (area[2] - area[0]) * (plot[0] + (plot[2] - plot[0]) * (x - units[0]) / (units[2] - units[0]));
}
double window_y(double y) {
  return area[1] + (area[3] - area[1]) * (plot[1] + (plot[3] - plot[1]) * (y - units[1]) / (units[3] - units[1]));
}
// The pixel whose centre is nearest to a point of window space.
int pixel_x(double wx, int width) { return int(std::lround(wx * width - 0.5)); }
int pixel_y(double wy, int height) { return int(std::lround((1.0 - wy) * height - 0.5)); }

// The black frame, drawn a pixel wide and antialiased: grey or darker.
bool dark(std::uint32_t c) { return (c >> 16) < 200 && ((c >> 8) & 0xff) < 200 && (c & 0xff) < 200; }

struct traced_units {
  bool found = false;
  int state = 0;
  double x = 0.0, y = 0.0;
};

// The last "press <b> units x y" or "band state s end x y" line of a trace.
traced_units last(const std::string& trace, const char* format_press) {
  traced_units t;
  std::istringstream lines(trace);
  for (std::string line; std::getline(lines, line);) {
    int a = 0;
    double x = 0, y = 0;
    if (std::sscanf(line.c_str(), format_press, &a, &x, &y) == 3) t = {true, a, x, y};
  }
  return t;
}

int count_lines(const std::string& trace, const std::string& start) {
  int n = 0;
  std::istringstream lines(trace);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind(start, 0) == 0) ++n;
  return n;
}

class KitdemoGraphics : public ::testing::Test {
 protected:
  void start(std::vector<std::string> extra = {}) {
    ASSERT_TRUE(x.ok()) << x.error();
    trace = std::string(KALVOR7_BUILD_DIR) + "/tests/window/kitdemo_graphics_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".trace";
    std::vector<std::string> argv{KALVOR7_KITDEMO};
    argv.insert(argv.end(), extra.begin(), extra.end());
    app = x.start(argv, trace);
    ASSERT_TRUE(app.started());
    // A sanitizer build on a busy machine takes its time to come up.
    root = x.wait_window("^Kit Demo$", start_up);
    if (root.empty()) {
      const std::string any = x.run({"xdotool", "search", "--name", "^Kit Demo$"}).output;
      std::string info;
      std::istringstream ids(any);
      for (std::string id; std::getline(ids, id);) info += x.run({"xwininfo", "-id", id}).output;
      FAIL() << read_file(trace) << read_file(trace + ".stderr") << "not visible: " << info
             << x.window_manager_report();
    }
    pane = x.wait_window("^kit:graphics:2$", start_up);
    ASSERT_FALSE(pane.empty());
    ASSERT_TRUE(wait_for_text(trace, "redraws 1\n", start_up)) << read_file(trace);
    ASSERT_TRUE(settled_size());
  }

  // Waits until the pane shows the list at its present size (the kit
  // publishes the list it drew on the pane's window).
  bool settled_size() {
    for (int i = 0; i < 100; ++i) {
      Geometry g;
      if (x.geometry(pane, g) && g.width > 100 && !x.property(pane, "KIT_GFX").empty()) {
        std::this_thread::sleep_for(150ms);
        Geometry again;
        if (x.geometry(pane, again) && again.width == g.width && again.height == g.height) {
          width = g.width;
          height = g.height;
          return true;
        }
      }
      std::this_thread::sleep_for(50ms);
    }
    return false;
  }

  // The frame's four sides and a red and a blue bar where the areas put
  // them in the pane as it is now.
  void expect_plot_in_place(const char* when) {
    SCOPED_TRACE(when);
    ScreenArea s;
    ASSERT_TRUE(x.screen_area(pane, s));
    ASSERT_EQ(s.width, width);
    const int left = pixel_x(window_x(units[0]), width), right = pixel_x(window_x(units[2]), width);
    const int top = pixel_y(window_y(units[3]), height), bottom = pixel_y(window_y(units[1]), height);
    const auto dark_near = [&](int px, int py) {
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
          if (px + dx >= 0 && px + dx < s.width && py + dy >= 0 && py + dy < s.height && dark(s.at(px + dx, py + dy)))
            return true;
      return false;
    };
    int missing = 0;
    for (int i = 1; i < 20; ++i) {
      const int px = left + (right - left) * i / 20, py = top + (bottom - top) * i / 20;
      if (!dark_near(px, top)) ++missing;
      if (!dark_near(px, bottom)) ++missing;
      if (!dark_near(left, py)) ++missing;
      if (!dark_near(right, py)) ++missing;
    }
    EXPECT_LE(missing, 4) << "frame sides at x " << left << ".." << right << ", y " << top << ".." << bottom;
    // Residual bar 4 (-1000) red, bar 3 (+1000) blue, sampled at their middles.
    EXPECT_EQ(s.at(pixel_x(window_x(4.0), width), pixel_y(window_y(-500.0), height)), screen_red);
    EXPECT_EQ(s.at(pixel_x(window_x(3.0), width), pixel_y(window_y(500.0), height)), screen_blue);
    EXPECT_EQ(s.at(pixel_x(window_x(3.0), width), pixel_y(window_y(1100.0), height)), white);
  }

  // One pixel of the plot in plot units.
  double pixel_units_x() const { return (units[2] - units[0]) / ((window_x(units[2]) - window_x(units[0])) * width); }
  double pixel_units_y() const { return (units[3] - units[1]) / ((window_y(units[3]) - window_y(units[1])) * height); }

  void close_and_expect_status_0() {
    ASSERT_TRUE(x.send_close(root));
    auto status = app.wait(5s);
    ASSERT_TRUE(status.has_value()) << "kitdemo did not end";
    EXPECT_EQ(*status, 0) << read_file(trace + ".stderr");
  }

  static constexpr std::chrono::seconds start_up{30};
  XvfbSession x{true};
  std::string trace, root, pane;
  Process app;
  int width = 0, height = 0;
};

TEST_F(KitdemoGraphics, ThePlotStaysInPlaceUnderAPopupAndAfterAResizeWithOneRedraw) {
  // The modeless dialog opens over the pane.
  start({"--popup", "950", "300"});
  const std::string exit_button = x.wait_window("^kit:" + std::to_string(DLG_MODELESS) + ":" + std::to_string(BTN_EXIT) + "$");
  ASSERT_FALSE(exit_button.empty());
  Geometry popup, at;
  ASSERT_TRUE(x.geometry(x.wait_window("^Modeless Dialog$"), popup));
  ASSERT_TRUE(x.geometry(pane, at));
  EXPECT_GT(popup.x, at.x);
  EXPECT_LT(popup.x, at.x + at.width) << "the popup covers the pane";
  ASSERT_TRUE(x.click(exit_button));
  std::this_thread::sleep_for(500ms);
  expect_plot_in_place("after the popup went");
  ASSERT_TRUE(x.screenshot(std::string(KALVOR7_BUILD_DIR) + "/tests/window/kitdemo_plot.png"));

  const int old_width = width;
  ASSERT_EQ(x.run({"xdotool", "windowsize", root, "1200", "640"}).status, 0);
  for (int i = 0; i < 50 && width == old_width; ++i) {
    std::this_thread::sleep_for(100ms);
    ASSERT_TRUE(settled_size());
  }
  ASSERT_NE(width, old_width) << "the pane did not change size";
  EXPECT_TRUE(wait_for_text(trace, "message 8 win 2", 3s)) << "the program hears of the resize";
  expect_plot_in_place("after the resize");
  ASSERT_TRUE(x.screenshot(std::string(KALVOR7_BUILD_DIR) + "/tests/window/kitdemo_plot_resized.png"));
  EXPECT_EQ(count_lines(read_file(trace), "redraws "), 1) << read_file(trace);
  close_and_expect_status_0();
}

TEST_F(KitdemoGraphics, ADragShowsTheBandInGreenAndGivesItsEndInPlotUnits) {
  start();
  const int x0 = pixel_x(window_x(1.0), width), y0 = pixel_y(window_y(900.0), height);
  const int x1 = pixel_x(window_x(5.0), width), y1 = pixel_y(window_y(-800.0), height);
  ASSERT_EQ(x.run({"xdotool", "mousemove", "--window", pane, std::to_string(x0), std::to_string(y0), "mousedown",
                   "1"})
                .status,
            0);
  ASSERT_TRUE(wait_for_text(trace, "press 1 units", 3s)) << read_file(trace);
  for (int step = 1; step <= 4; ++step)
    ASSERT_EQ(x.run({"xdotool", "mousemove", "--window", pane, std::to_string(x0 + (x1 - x0) * step / 4),
                     std::to_string(y0 + (y1 - y0) * step / 4)})
                  .status,
              0);
  std::this_thread::sleep_for(300ms);
  ScreenArea s;
  ASSERT_TRUE(x.screen_area(pane, s));
  int green_top = 0, green_right = 0;
  for (int px = x0 + 2; px < x1 - 2; ++px) green_top += s.at(px, y0) == screen_green;
  for (int py = y0 + 2; py < y1 - 2; ++py) green_right += s.at(x1, py) == screen_green;
  EXPECT_GT(green_top, (x1 - x0) * 9 / 10) << "the band's top edge is green";
  EXPECT_GT(green_right, (y1 - y0) * 9 / 10) << "the band's right edge is green";
  ASSERT_TRUE(x.screenshot(std::string(KALVOR7_BUILD_DIR) + "/tests/window/kitdemo_band.png"));
  ASSERT_EQ(x.run({"xdotool", "mouseup", "1"}).status, 0);
  ASSERT_TRUE(wait_for_text(trace, "band state", 3s)) << read_file(trace);

  const std::string t = read_file(trace);
  const traced_units press = last(t, "press %d units %lf %lf");
  const traced_units band = last(t, "band state %d end %lf %lf");
  ASSERT_TRUE(press.found && band.found) << t;
  EXPECT_NEAR(press.x, 1.0, pixel_units_x());
  EXPECT_NEAR(press.y, 900.0, pixel_units_y());
  EXPECT_EQ(band.state, 5);
  EXPECT_NEAR(band.x, 5.0, pixel_units_x());
  EXPECT_NEAR(band.y, -800.0, pixel_units_y());
  // The band goes with the release: the picture is whole again.
  std::this_thread::sleep_for(200ms);
  ASSERT_TRUE(x.screen_area(pane, s));
  int green = 0;
  for (std::uint32_t c : s.rgb) green += c == screen_green;
  EXPECT_EQ(green, 0);
  close_and_expect_status_0();
}

TEST_F(KitdemoGraphics, AClickOnADataPointGivesItsUnitsAndNoBand) {
  start();
  // The second marker: (2.5, -600).
  ASSERT_TRUE(x.click(pane, pixel_x(window_x(2.5), width), pixel_y(window_y(-600.0), height)));
  ASSERT_TRUE(wait_for_text(trace, "band state", 3s)) << read_file(trace);
  const std::string t = read_file(trace);
  const traced_units press = last(t, "press %d units %lf %lf");
  const traced_units band = last(t, "band state %d end %lf %lf");
  EXPECT_NEAR(press.x, 2.5, pixel_units_x()) << t;
  EXPECT_NEAR(press.y, -600.0, pixel_units_y()) << t;
  EXPECT_EQ(band.state, 0) << "a click spans no range";
  close_and_expect_status_0();
}

// ---- popups ------------------------------------------------------------------

class KitdemoPopups : public KitdemoGraphics {
 protected:
  Geometry modeless_at(int px, int py) {
    start({"--popup", std::to_string(px), std::to_string(py)});
    Geometry g;
    const std::string popup = x.wait_window("^Modeless Dialog$");
    EXPECT_FALSE(popup.empty());
    // The window manager may take a moment to place it.
    std::this_thread::sleep_for(400ms);
    EXPECT_TRUE(x.geometry(popup, g));
    return g;
  }
};

TEST_F(KitdemoPopups, APopupLandsWhereAskedWithinTheDecoration) {
  const Geometry g = modeless_at(300, 200);
  EXPECT_GE(g.x, 300);
  EXPECT_LE(g.x, 310);
  EXPECT_GE(g.y, 200);
  EXPECT_LE(g.y, 240);
  close_and_expect_status_0();
}

TEST_F(KitdemoPopups, APopupAskedOnePastTheScreensEdgeIsWhollyVisible) {
  // Its size is the same in every run: a first run gives it.
  const Geometry first = modeless_at(10, 10);
  close_and_expect_status_0();
  const Geometry g = modeless_at(1280 - first.width + 1, 1024 - first.height + 1);
  EXPECT_GE(g.x, 0);
  EXPECT_GE(g.y, 0);
  EXPECT_LE(g.x + g.width, 1280);
  EXPECT_LE(g.y + g.height, 1024);
  close_and_expect_status_0();
}

TEST_F(KitdemoPopups, APopupWithoutAPlaceIsCentredOverTheWindow) {
  const Geometry g = modeless_at(-1, -1);
  Geometry r;
  ASSERT_TRUE(x.geometry(root, r));
  EXPECT_NEAR(g.x + g.width / 2.0, r.x + r.width / 2.0, 10.0);
  EXPECT_NEAR(g.y + g.height / 2.0, r.y + r.height / 2.0, 10.0);
  close_and_expect_status_0();
}

TEST_F(KitdemoPopups, TheFileChooserOpensLargeEnoughAndKeepsTheSizeGivenIt) {
  start();
  const std::string button = x.wait_window("^kit:" + std::to_string(DLG_MAIN) + ":" + std::to_string(BTN_FILE) + "$");
  ASSERT_TRUE(x.click(button));
  std::string chooser = x.wait_window("^Open a data file$", 4s);
  ASSERT_FALSE(chooser.empty());
  Geometry g;
  ASSERT_TRUE(x.geometry(chooser, g));
  EXPECT_GE(g.width, 580);
  EXPECT_GE(g.height, 430);
  ASSERT_TRUE(x.screenshot(std::string(KALVOR7_BUILD_DIR) + "/tests/window/kitdemo_file_chooser.png"));
  ASSERT_EQ(x.run({"xdotool", "windowsize", chooser, "720", "520"}).status, 0);
  std::this_thread::sleep_for(400ms);
  ASSERT_TRUE(x.send_close(chooser));
  ASSERT_TRUE(wait_for_text(trace, "echo No file\n", 4s)) << read_file(trace);
  ASSERT_TRUE(x.click(button));
  chooser = x.wait_window("^Open a data file$", 4s);
  ASSERT_FALSE(chooser.empty());
  std::this_thread::sleep_for(300ms);
  ASSERT_TRUE(x.geometry(chooser, g));
  EXPECT_NEAR(g.width, 720, 4);
  EXPECT_NEAR(g.height, 520, 4);
  ASSERT_TRUE(x.send_close(chooser));
  for (int i = 0; i < 40 && count_lines(read_file(trace), "echo No file") < 2; ++i)
    std::this_thread::sleep_for(100ms);
  EXPECT_EQ(count_lines(read_file(trace), "echo No file"), 2);
  close_and_expect_status_0();
}

}  // namespace
