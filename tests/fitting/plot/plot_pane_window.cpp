// Kalvor7-GUI's panes as a user meets them, in one run under Xvfb:
// - the tool tips of both toolbars ("Open data file", "Close" while it is
//   disabled, "Reset Plot") show after the pointer has rested on their
//   buttons;
// - a wheel turn over the Volume page scrolls it until its "Plot" frame,
//   below the fold of the default window, shows whole;
// - the f-F plot of the three-isotherm fixture (its BM3 EoS loaded): at
//   1000 x 680 and at 1000 x 930 every Y number lies whole within the pane
//   and apart from the Y title, by the texts' boxes in the pane's display
//   list and by the pixels (nothing drawn on the pane's left edge, a blank
//   column between title and numbers);
// - a P-T-V file of 500,000 points with "Experimental Data" ticked: every
//   point drawn, and the program answers (About opens);
// - an X error provoked on purpose (the pane's window destroyed by another
//   client, then Close, which draws the pane's header): logged on stderr,
//   and the program goes on.
// Screenshots are kept in the build folder.
#include <cstdio>
#include <fstream>
#include <sstream>

// Last: it brings in Xlib and its macros.
#include "fitting/gui_window_session.h"

namespace {

using namespace kalvor7_window;
using gui_window::field;
using gui_window::wait_property;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

constexpr int BIG_POINTS = 500000;

// A text of a display list dump, its alignment and box in window space.
struct listed_text {
  std::string value, align;
  double angle = 0.0;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

std::vector<listed_text> texts_of(const std::string& dump) {
  std::vector<listed_text> out;
  std::istringstream lines(dump);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("text ", 0) != 0) continue;
    listed_text t;
    const auto angle = line.find(" angle "), align = line.find(" align "), bounds = line.find(" bounds ("),
               quote = line.find(": \"");
    if (angle == std::string::npos || align == std::string::npos || bounds == std::string::npos ||
        quote == std::string::npos)
      continue;
    t.angle = std::atof(line.c_str() + angle + 7);
    t.align = line.substr(align + 7, line.find(' ', line.find(' ', align + 7) + 1) - align - 7);
    if (std::sscanf(line.c_str() + bounds, " bounds (%lf,%lf)-(%lf,%lf)", &t.x1, &t.y1, &t.x2, &t.y2) != 4) continue;
    t.value = line.substr(quote + 3, line.size() - quote - 4);
    out.push_back(t);
  }
  return out;
}

// Points of the list's markers, all items together.
long marker_points(const std::string& dump) {
  long n = 0;
  std::istringstream lines(dump);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("markers ", 0) != 0) continue;
    const auto at = line.find(" points ");
    if (at != std::string::npos) n += std::atol(line.c_str() + at + 8);
  }
  return n;
}

bool dark(std::uint32_t c) { return (c >> 16) < 160 && ((c >> 8) & 0xff) < 160 && (c & 0xff) < 160; }

// The Y numbers and the Y title of the f-F plot the pane shows now: whole
// within the pane and apart, in the list and on the screen.
void check_y_axis(XvfbSession& x, const std::string& pane, const std::string& list, const std::string& size) {
  SCOPED_TRACE(size);
  const std::vector<listed_text> texts = texts_of(list);
  std::vector<listed_text> numbers;
  const listed_text* title = nullptr;
  for (const listed_text& t : texts) {
    if (t.align == "right middle" && t.angle == 0.0) numbers.push_back(t);
    if (t.value == "Normalized Pressure (F)") title = &t;
  }
  ASSERT_NE(title, nullptr) << list;
  ASSERT_GE(numbers.size(), 3u) << list;
  for (const listed_text& n : numbers) {
    EXPECT_GE(n.x1, 0.0) << n.value << " leaves the pane";
    EXPECT_GE(n.y1, 0.0) << n.value;
    EXPECT_LE(n.y2, 1.0) << n.value;
    EXPECT_LT(title->x2, n.x1) << n.value << " under the title";
  }
  EXPECT_GE(title->x1, 0.0) << "the title leaves the pane";

  ScreenArea s;
  ASSERT_TRUE(x.screen_area(pane, s));
  const auto row = [&](double wy) { return std::clamp(int((1.0 - wy) * s.height), 0, s.height - 1); };
  const auto column = [&](double wx) { return std::clamp(int(wx * s.width), 0, s.width - 1); };
  double top = 0.0, bottom = 1.0, left = 1.0;
  for (const listed_text& n : numbers) {
    top = std::max(top, n.y2);
    bottom = std::min(bottom, n.y1);
    left = std::min(left, n.x1);
  }
  // Nothing drawn on the pane's left edge beside the numbers: none is cut.
  int edge = 0;
  for (int y = row(top); y <= row(bottom); ++y) edge += dark(s.at(0, y));
  EXPECT_EQ(edge, 0) << "dark pixels on the pane's left edge";
  // A blank column between the title's ink and the numbers' ink.
  bool blank_column = false;
  for (int c = column(title->x2) - 1; c <= column(left) + 1 && !blank_column; ++c) {
    bool blank = true;
    for (int y = row(std::max(top, title->y2)); y <= row(std::min(bottom, title->y1)) && blank; ++y)
      blank = !dark(s.at(std::clamp(c, 0, s.width - 1), y));
    blank_column = blank;
  }
  EXPECT_TRUE(blank_column) << "the title's ink runs into the numbers'";
}

// Rests the pointer on a window after coming from elsewhere; the tool tip
// that shows, "" when none does.
std::string tool_tip_over(XvfbSession& x, const std::string& button) {
  const std::string id = x.wait_window(button, 10s);
  if (id.empty()) return {};
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (x.run({"xdotool", "mousemove", "0", "0", "sleep", "0.2", "mousemove", "--window", id, "12", "12"}).status != 0)
      return {};
    const std::string tip = x.wait_window("^kit:tooltip$", 5s);
    if (!tip.empty()) return x.property(tip, "KIT_TEXT");
  }
  return {};
}

// Polls the pane's list until `ready` holds; the last list read.
std::string wait_list(XvfbSession& x, const std::string& pane, const std::function<bool(const std::string&)>& ready,
                      std::chrono::milliseconds deadline = 60s) {
  std::string list;
  const auto end = std::chrono::steady_clock::now() + deadline;
  while (!ready(list = x.property(pane, "KIT_GFX")) && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(200ms);
  return list;
}

// Ticks a box, clicked again only when a click seems lost: a program busy
// with many points takes its time to answer, and a second click queued
// behind the first would untick the box again.
void tick(XvfbSession& x, const std::string& box, std::chrono::milliseconds answer = 10s) {
  ASSERT_FALSE(box.empty());
  for (int attempt = 0; attempt < 3 && x.property(box, "KIT_TICK") != "1"; ++attempt) {
    ASSERT_TRUE(x.click(box, 6, 10));
    wait_property(x, box, "KIT_TICK", "1", answer);
  }
  ASSERT_EQ(x.property(box, "KIT_TICK"), "1");
}

TEST(PlotPaneWindow, ToolTipsWheelWholeAxisNumbersAndHalfAMillionPoints) {
  XvfbSession x;
  gui_window::program gui(x);
  ASSERT_NO_FATAL_FAILURE(gui.start(
      "plot_pane_window", {"fitting/ptv_three_isotherms.dat", "volume_tab/ptv_bm3_berman.eos"},
      fast_leak_unwinder(),
      [](const gui_window::program& p) {
        std::ofstream out(p.folder / "many.dat");
        out << "Title half a million points\nFormat T SIGT P SIGP V SIGV\n";
        for (int i = 0; i < BIG_POINTS; ++i) {
          const int t = 298 + 100 * (i % 5);
          const double pressure = 0.01 * (i % 1000), v = 100.0 - 0.6 * pressure + 0.002 * (t - 298) + 0.001 * (i % 7);
          out << t << " 1 " << pressure << " 0.02 " << v << " 0.01\n";
        }
        return std::vector<std::string>{};
      }));
  const std::string pane = x.wait_window("^kit:graphics:2$");
  ASSERT_FALSE(pane.empty());

  // Tool tips of both toolbars, a button the program keeps disabled
  // (Close, with no data yet) among them.
  EXPECT_EQ(tool_tip_over(x, "^kit:command:40102$"), "Open data file");
  EXPECT_EQ(tool_tip_over(x, "^kit:command:40101$"), "Close");
  ASSERT_TRUE(x.screenshot(std::string(KALVOR7_BUILD_DIR) + "/plot_pane_window_tool_tip.png"));
  EXPECT_EQ(tool_tip_over(x, "^kit:command:40106$"), "Reset Plot");

  ASSERT_NO_FATAL_FAILURE(gui.open_data("ptv_three_isotherms.dat"));
  ASSERT_EQ(wait_property(x, x.wait_window(field(117, 1107)), "KIT_TICK", "1"), "1") << "group 1 of the data";
  ASSERT_NO_FATAL_FAILURE(
      gui.choose_file(field(158, 1237), 6, 6, "^EoS file for Kalvor7-GUI Program$", "ptv_bm3_berman.eos"));
  ASSERT_EQ(wait_property(x, x.wait_window(field(158, 1046)), "KIT_TICK", "1"), "1") << "EoS1 active";

  // The wheel over the page's "Groups:" label: the Plot frame comes up
  // above the status bar.
  const std::string frame = x.wait_window(field(117, 1057)), status = x.wait_window("^kit:status$");
  ASSERT_FALSE(frame.empty());
  ASSERT_FALSE(status.empty());
  Geometry plot_box, bar;
  ASSERT_TRUE(x.geometry(frame, plot_box));
  ASSERT_TRUE(x.geometry(status, bar));
  ASSERT_GT(plot_box.y + plot_box.height, bar.y) << "the Plot frame was above the fold before the wheel";
  const std::string groups = x.wait_window(field(117, 1148));
  ASSERT_FALSE(groups.empty());
  ASSERT_EQ(x.run({"xdotool", "mousemove", "--window", groups, "5", "5", "click", "--repeat", "8", "--delay", "100",
                   "5"})
                .status,
            0);
  for (int i = 0; i < 50 && x.geometry(frame, plot_box) && plot_box.y + plot_box.height > bar.y; ++i)
    std::this_thread::sleep_for(100ms);
  EXPECT_LE(plot_box.y + plot_box.height, bar.y) << "the Plot frame still below the fold after the wheel";
  ASSERT_TRUE(x.screenshot(std::string(KALVOR7_BUILD_DIR) + "/plot_pane_window_wheel.png"));

  // The f-F plot of the points: "Strain" (two down from "Pressure"),
  // "Norm. Press" (two up from "Volume").
  tick(x, x.wait_window(field(117, 1021)));
  const std::string x_axis = x.wait_window(field(117, 1198)), y_axis = x.wait_window(field(117, 1199));
  gui_window::choose_by_keys(x, x_axis, "Down", 2);
  ASSERT_EQ(wait_property(x, x_axis, "KIT_TEXT", "Strain"), "Strain");
  gui_window::choose_by_keys(x, y_axis, "Up", 2);
  ASSERT_EQ(wait_property(x, y_axis, "KIT_TEXT", "Norm. Press"), "Norm. Press");
  const auto f_f_drawn = [](const std::string& l) {
    return l.find("\"Normalized Pressure (F)\"") != std::string::npos && l.find("\nmarkers ") != std::string::npos;
  };
  std::string list = wait_list(x, pane, f_f_drawn);
  ASSERT_TRUE(f_f_drawn(list)) << list;
  ASSERT_TRUE(x.screenshot(std::string(KALVOR7_BUILD_DIR) + "/plot_pane_window_ff_680.png"));
  check_y_axis(x, pane, list, "1000 x 680");

  // Taller: the text grows with the pane.
  Geometry before;
  ASSERT_TRUE(x.geometry(pane, before));
  ASSERT_EQ(x.run({"xdotool", "windowsize", gui.root, "1000", "930"}).status, 0);
  Geometry after = before;
  for (int i = 0; i < 100 && x.geometry(pane, after) && after.height < before.height + 200; ++i)
    std::this_thread::sleep_for(100ms);
  ASSERT_GE(after.height, before.height + 200) << "the pane did not grow";
  list = wait_list(x, pane, [&](const std::string& l) { return f_f_drawn(l) && l != list; });
  ASSERT_TRUE(f_f_drawn(list));
  std::this_thread::sleep_for(300ms);
  ASSERT_TRUE(x.screenshot(std::string(KALVOR7_BUILD_DIR) + "/plot_pane_window_ff_930.png"));
  check_y_axis(x, pane, x.property(pane, "KIT_GFX"), "1000 x 930");

  // Half a million points, ticked again after the file is opened.
  ASSERT_NO_FATAL_FAILURE(gui.open_data("many.dat"));
  ASSERT_NE(wait_property(x, x.wait_window(field(111, 1430)), "KIT_TEXT", (gui.folder / "many.dat").string(), 60s)
                .find("many.dat"),
            std::string::npos);
  tick(x, x.wait_window(field(117, 1021)), 120s);
  // A list this long is published in parts: the count of parts says it is
  // there before the whole is read.
  for (int i = 0; i < 600 && x.property(pane, "KIT_GFX_PARTS").empty(); ++i) std::this_thread::sleep_for(200ms);
  list = x.property(pane, "KIT_GFX");
  EXPECT_EQ(marker_points(list), BIG_POINTS) << list.substr(0, 2000);
  ASSERT_TRUE(x.screenshot(std::string(KALVOR7_BUILD_DIR) + "/plot_pane_window_many.png"));
  ASSERT_NO_FATAL_FAILURE(gui_window::about_opens_and_closes(x));

  // Another client destroys the pane's window; the program's next drawing
  // there is refused by the server, logged, and the program goes on.
  {
    Display* d = XOpenDisplay(x.display().c_str());
    ASSERT_NE(d, nullptr);
    XDestroyWindow(d, static_cast<Window>(std::stoul(pane)));
    XSync(d, False);
    XCloseDisplay(d);
  }
  // Close: the plot's header drawn in place of the points, a redraw that
  // costs little.
  ASSERT_TRUE(x.click(x.wait_window("^kit:command:40101$"), 8, 8));
  EXPECT_TRUE(wait_for_text(gui.out + ".stderr", "X protocol error (the program goes on)", 120s))
      << read_file(gui.out + ".stderr");
  ASSERT_NO_FATAL_FAILURE(gui_window::about_opens_and_closes(x));
  gui.screenshot_and_close("plot_pane_window.png");
}

}  // namespace
