// The plot pane of Kalvor7-GUI in a real window under Xvfb. Each test starts
// the program once: the P-T-V fixture opened through the toolbar's Open and
// its chooser, a BM3 + Berman EoS loaded on the Volume EoS1 page through
// Load and its chooser, then (where the test needs it) fitted with the Fit
// box answered and the points and curves ticked.
//
// - Zoom, cover and resize: a button-1 band becomes the plot range (read
//   back from the axis labels of the list the pane shows), button 3 restores
//   it; a window over the pane and gone again is repainted from the pane's
//   list with no redraw by the program (the program's redraw trace,
//   KALVOR7_TRACE_PLOT=1, on its stderr), while a resize is redrawn, with
//   the Data tab shown too.
// - Isotherms and the confidence plot: "Isothermal Curves" opens the
//   Isotherm Dialog, "P" of its second row ticked draws the red isotherm,
//   the dialog's close box closes it; then the V-CV page draws the
//   confidence ellipse of V0 and K0 on the screen.
// - The normalised plot and the preferences: on Norm. Param, "Plot" of
//   V / Vo and its EoS 1 ticked draw V/V0; the Preferences tool button
//   opens "Preferences", where the title typed "Run 7", its colour picked
//   in the colour chooser, and "Lim" of Scale X with Min 1 and Max 5, then
//   Exit, give a plot with that title in that colour over X 1 to 5.
// - The Volume tab's own Preferences button: the title typed shows at Exit;
//   an EoS loaded onto EoS2 draws its curve at once.
// - A refused Open after a fit: the plot, the EoS page and the label stay;
//   then a good Open of P-T-V data at random temperatures shows the idle
//   screen, and after a fit its f-F plot lies around the fitted curve.
// - A temperature typed into the Isotherm Dialog with Return is kept, in its
//   second row and its fifth: the dialog stays, and the isotherm at 600 K is
//   drawn above the one at 300 K.
// - The Export chooser keeps its size when its file type changes, and a
//   name typed over a file chosen in its list is the name written; the EoS
//   page's picture buttons show their texts as tool tips, and its Save onto
//   an existing file answered by Return twice leaves the file as it was.
//   The program runs in the C locale in a folder "données" beside a twin
//   "donnes": Open, Load, Export and Save name the files of "données".
// Screenshots are kept in the build folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "fitting/gui_window_session.h"
#include "test_locales.h"
#include "xvfb_session.h"

// Last: it brings in Xlib and its macros.
#include "../calculator/calc_window.h"

namespace {

using namespace kalvor7_window;
using calc_window::screenshot_and_close;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

std::string field(int dialog, int f) { return "^kit:" + std::to_string(dialog) + ":" + std::to_string(f) + "$"; }

// The plot rectangle in window space (0..1 from the pane's bottom left) as
// drawn: the frame's border (the only line of five points) in the pane's
// list, for the frame gives way to wide numbers; without one, the frame
// asked for: drawing area (0.05, 0.05)-(0.95, 0.95), plot area
// (0.2, 0.15)-(1.0, 0.85) of it.
struct plot_frame {
  double left = 0.05 + 0.9 * 0.2, right = 0.95;
  double bottom = 0.05 + 0.9 * 0.15, top = 0.05 + 0.9 * 0.85;
};
plot_frame frame_of(const std::string& dump) {
  plot_frame f;
  std::istringstream lines(dump);
  for (std::string line; std::getline(lines, line);) {
    const auto at = line.find(" points 5: ");
    if (line.rfind("line ", 0) != 0 || at == std::string::npos) continue;
    double x[5], y[5];
    if (std::sscanf(line.c_str() + at, " points 5: (%lf,%lf) (%lf,%lf) (%lf,%lf) (%lf,%lf) (%lf,%lf)", &x[0], &y[0],
                    &x[1], &y[1], &x[2], &y[2], &x[3], &y[3], &x[4], &y[4]) != 10)
      continue;
    f.left = *std::min_element(x, x + 5);
    f.right = *std::max_element(x, x + 5);
    f.bottom = *std::min_element(y, y + 5);
    f.top = *std::max_element(y, y + 5);
    break;
  }
  return f;
}

// Polls a published property until it reads `want`; the last reading.
std::string wait_property(XvfbSession& x, const std::string& window, const std::string& name,
                          const std::string& want) {
  std::string now;
  for (int i = 0; i < 100 && (now = x.property(window, name)) != want; ++i) std::this_thread::sleep_for(100ms);
  return now;
}

bool gone(XvfbSession& x, const std::string& title) {
  for (int i = 0; i < 100; ++i) {
    if (x.wait_windows("^" + title + "$", 100ms).empty()) return true;
    std::this_thread::sleep_for(100ms);
  }
  return false;
}

// A click on a button (a window name) that opens a window, made again when
// the window has not shown after a wait that grows with each try: a click
// may be lost on a loaded machine, while one made again too soon would open
// the window a second time once the first has gone. The button is looked up
// for each click, as it shows then. A screenshot is kept when the window
// never came.
std::string open_by_click(XvfbSession& x, const std::string& button_name, int bx, int by,
                          const std::string& title) {
  std::string shown;
  for (const auto wait : {10s, 20s, 30s}) {
    const std::string button = x.wait_window(button_name, 10s);
    if (!button.empty() && !x.click(button, bx, by)) break;
    if (!(shown = x.wait_window(title, wait)).empty()) break;
  }
  if (shown.empty()) x.screenshot(std::string(KALVOR7_BUILD_DIR) + "/plot_window_not_shown.png");
  return shown;
}

// Types a name into a file chooser and waits until the chooser has gone.
bool choose_file(XvfbSession& x, const std::string& chooser, const std::string& title, const std::string& name) {
  return x.wait_put_up(chooser) && x.focus(chooser) && x.type(name) && x.key("Return") && gone(x, title);
}

// Answers a message box with the Return key.
void answer_box(XvfbSession& x, const std::string& box, const std::string& title) {
  ASSERT_TRUE(x.wait_put_up(box)) << title << " is not put up whole";
  ASSERT_TRUE(x.focus(box));
  ASSERT_TRUE(x.key("Return"));
  EXPECT_TRUE(gone(x, title)) << title << " stays after Return";
}

// Ticks a check box (clicked again until it reads ticked).
void tick(XvfbSession& x, const std::string& box) {
  ASSERT_FALSE(box.empty());
  for (int attempt = 0; attempt < 5 && x.property(box, "KIT_TICK") != "1"; ++attempt) {
    ASSERT_TRUE(x.click(box, 6, 10));
    wait_property(x, box, "KIT_TICK", "1");
  }
  ASSERT_EQ(x.property(box, "KIT_TICK"), "1");
}

// The program's redraws so far, from its trace.
int redraws(const std::string& trace_path) {
  int n = 0;
  std::istringstream lines(read_file(trace_path));
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("plotting_graph ", 0) == 0) ++n;
  return n;
}

// Numbers of the axis labels in a display list dump: the X scale's below
// the frame (centred, hanging from the top), the Y scale's left of it
// (right-aligned, middle), as (window coordinate, value).
struct axis_labels {
  std::vector<std::pair<double, double>> x, y;
};
axis_labels labels_of(const std::string& dump) {
  axis_labels a;
  std::istringstream lines(dump);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("text ", 0) != 0) continue;
    const bool on_x = line.find("align centre top") != std::string::npos;
    const bool on_y = line.find("align right middle") != std::string::npos;
    const auto at = line.find(" at ("), quote = line.find(": \"");
    if ((!on_x && !on_y) || at == std::string::npos || quote == std::string::npos) continue;
    double wx = 0.0, wy = 0.0;
    if (std::sscanf(line.c_str() + at, " at (%lf,%lf)", &wx, &wy) != 2) continue;
    const std::string text = line.substr(quote + 3, line.size() - quote - 4);
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || *end != '\0') continue;  // an axis title
    (on_x ? a.x : a.y).emplace_back(on_x ? wx : wy, v);
  }
  return a;
}

// A scale's values as a linear function of the window coordinate, fitted
// through its first and last labels.
struct scale {
  bool ok = false;
  double a = 0.0, b = 0.0;  // value = a + b * window
  double at(double w) const { return a + b * w; }
};
scale scale_of(const std::vector<std::pair<double, double>>& labels) {
  scale s;
  if (labels.size() < 2 || labels.front().first == labels.back().first) return s;
  s.b = (labels.back().second - labels.front().second) / (labels.back().first - labels.front().first);
  s.a = labels.front().second - s.b * labels.front().first;
  s.ok = true;
  return s;
}

// The plot range the pane shows: its scales at the edges of the frame.
struct shown_range {
  bool ok = false;
  scale sx, sy;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};
shown_range range_of(const std::string& dump) {
  const axis_labels a = labels_of(dump);
  shown_range r;
  r.sx = scale_of(a.x);
  r.sy = scale_of(a.y);
  r.ok = r.sx.ok && r.sy.ok;
  const plot_frame f = frame_of(dump);
  r.x1 = r.sx.at(f.left);
  r.x2 = r.sx.at(f.right);
  r.y1 = r.sy.at(f.bottom);
  r.y2 = r.sy.at(f.top);
  return r;
}

// Polls the pane's list until it differs from `before`.
std::string changed_list(XvfbSession& x, const std::string& pane, const std::string& before) {
  std::string now;
  for (int i = 0; i < 100 && ((now = x.property(pane, "KIT_GFX")) == before || now.empty()); ++i)
    std::this_thread::sleep_for(100ms);
  return now;
}

// The black frame, drawn a pixel wide and antialiased: grey or darker.
bool dark(std::uint32_t c) { return (c >> 16) < 200 && ((c >> 8) & 0xff) < 200 && (c & 0xff) < 200; }

// Sides of the plot rectangle not drawn where the pane's present size puts
// them, out of 4 x 19 places checked.
int frame_missing(XvfbSession& x, const std::string& pane) {
  ScreenArea s;
  if (!x.screen_area(pane, s)) return 4 * 19;
  auto px = [&](double wx) { return int(std::lround(wx * s.width - 0.5)); };
  auto py = [&](double wy) { return int(std::lround((1.0 - wy) * s.height - 0.5)); };
  const auto dark_near = [&](int cx, int cy) {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (cx + dx >= 0 && cx + dx < s.width && cy + dy >= 0 && cy + dy < s.height && dark(s.at(cx + dx, cy + dy)))
          return true;
    return false;
  };
  const plot_frame f = frame_of(x.property(pane, "KIT_GFX"));
  const int left = px(f.left), right = px(f.right), top = py(f.top), bottom = py(f.bottom);
  int missing = 0;
  for (int i = 1; i < 20; ++i) {
    const int cx = left + (right - left) * i / 20, cy = top + (bottom - top) * i / 20;
    missing += !dark_near(cx, top) + !dark_near(cx, bottom) + !dark_near(left, cy) + !dark_near(right, cy);
  }
  return missing;
}

// Distinct colours inside the plot rectangle of the pane.
int plot_colours(XvfbSession& x, const std::string& pane) {
  ScreenArea s;
  if (!x.screen_area(pane, s)) return 0;
  std::vector<std::uint32_t> seen;
  const plot_frame f = frame_of(x.property(pane, "KIT_GFX"));
  for (int py = int((1.0 - f.top) * s.height); py < int((1.0 - f.bottom) * s.height); ++py)
    for (int px = int(f.left * s.width); px < int(f.right * s.width); ++px) {
      const std::uint32_t c = s.at(px, py);
      if (std::find(seen.begin(), seen.end(), c) == seen.end()) seen.push_back(c);
    }
  return int(seen.size());
}

// Pixels of the plot rectangle plainly of one primary colour: red (an
// isotherm's, 0xff0000 on the screen) or blue (the second EoS's curve,
// 0x0000ff).
int plain_pixels(XvfbSession& x, const std::string& pane, std::uint32_t primary) {
  ScreenArea s;
  if (!x.screen_area(pane, s)) return 0;
  int n = 0;
  const plot_frame f = frame_of(x.property(pane, "KIT_GFX"));
  for (int py = int((1.0 - f.top) * s.height); py < int((1.0 - f.bottom) * s.height); ++py)
    for (int px = int(f.left * s.width); px < int(f.right * s.width); ++px) {
      const std::uint32_t c = s.at(px, py);
      bool plain = true;
      for (const int shift : {16, 8, 0}) {
        const std::uint32_t want = (primary >> shift) & 0xff, got = (c >> shift) & 0xff;
        plain = plain && (want != 0 ? got > 200 : got < 90);
      }
      n += plain;
    }
  return n;
}
int red_pixels(XvfbSession& x, const std::string& pane) { return plain_pixels(x, pane, 0xff0000); }
int blue_pixels(XvfbSession& x, const std::string& pane) { return plain_pixels(x, pane, 0x0000ff); }

// The points of the first clipped polyline of a list whose line begins
// with `head`, in window space.
std::vector<std::pair<double, double>> clipped_line(const std::string& dump, const std::string& head) {
  std::vector<std::pair<double, double>> pts;
  std::istringstream lines(dump);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(head, 0) != 0 || line.find(" clip ") == std::string::npos) continue;
    std::size_t at = line.find(": (");
    while (at != std::string::npos) {
      double wx = 0.0, wy = 0.0;
      if (std::sscanf(line.c_str() + at + 1, " (%lf,%lf)", &wx, &wy) == 2) pts.emplace_back(wx, wy);
      at = line.find(" (", at + 2);
    }
    break;
  }
  return pts;
}

// The plot's first series line.
std::vector<std::pair<double, double>> first_series_line(const std::string& dump) { return clipped_line(dump, "line "); }

// The first series line drawn in the colour rgb.
std::vector<std::pair<double, double>> line_in_colour(const std::string& dump, int rgb) {
  return clipped_line(dump, "line rgb " + std::to_string(rgb) + " ");
}

// Of `samples` points spread along a polyline of the list, those with a
// dark pixel on the screen within a pixel of them.
int drawn_on_screen(XvfbSession& x, const std::string& pane, const std::vector<std::pair<double, double>>& pts,
                    int samples) {
  ScreenArea s;
  if (pts.empty() || !x.screen_area(pane, s)) return 0;
  int n = 0;
  for (int i = 0; i < samples; ++i) {
    const auto& p = pts[pts.size() * std::size_t(i) / std::size_t(samples)];
    const int cx = int(std::lround(p.first * s.width - 0.5)), cy = int(std::lround((1.0 - p.second) * s.height - 0.5));
    bool found = false;
    for (int dy = -1; dy <= 1 && !found; ++dy)
      for (int dx = -1; dx <= 1 && !found; ++dx)
        found = cx + dx >= 0 && cx + dx < s.width && cy + dy >= 0 && cy + dy < s.height && dark(s.at(cx + dx, cy + dy));
    n += found;
  }
  return n;
}

class PlotWindow : public ::testing::Test {
 protected:
  // Starts the program in a fresh folder holding the fixtures, opens the
  // data file and loads the EoS on the Volume EoS1 page. The folder is
  // named `folder`; `env` adds to the program's environment; a folder
  // `twin` beside it holds a data file of the same name without points.
  void start_with_eos(const std::string& folder = "start", const std::vector<std::string>& env = {},
                      const std::string& twin = "", bool with_data = true) {
    ASSERT_TRUE(x.ok()) << x.error();
    char pattern[] = "/tmp/plot_window_XXXXXX";
    root_dir = ::mkdtemp(pattern);
    const fs::path home = root_dir / "home";
    start = root_dir / folder;
    fs::create_directories(home);
    fs::create_directories(start);
    for (const char* f : {"ptv.dat", "ptv_bm3_berman.eos"})
      fs::copy_file(fs::path(KALVOR7_TEST_DATA) / "volume_tab" / f, start / f);
    if (!twin.empty()) {
      fs::create_directories(root_dir / twin);
      std::ofstream(root_dir / twin / "ptv.dat") << "Title the twin folder's\nFormat T SIGT P SIGP V SIGV\n";
    }

    const fs::path here = fs::current_path();
    fs::current_path(start);
    out = std::string(KALVOR7_BUILD_DIR) + "/tests/fitting/plot_window_" +
          ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".out";
    std::vector<std::string> environment = {"HOME=" + home.string(), "KALVOR7_TRACE_PLOT=1"};
    environment.insert(environment.end(), env.begin(), env.end());
    app = x.start({KALVOR7_GUI_PROGRAM}, out, environment);
    fs::current_path(here);
    ASSERT_TRUE(app.started());
    root = x.wait_window("^Kalvor7-GUI Program$");
    ASSERT_FALSE(root.empty()) << read_file(out) << read_file(out + ".stderr");
    ASSERT_TRUE(x.geometry(root, window));
    // The idle screen drawn: the program has started its loop and answers
    // clicks.
    pane = x.wait_window("^kit:graphics:2$");
    ASSERT_FALSE(pane.empty());
    for (int i = 0; i < 600 && x.property(pane, "KIT_GFX").empty(); ++i) std::this_thread::sleep_for(100ms);
    ASSERT_FALSE(x.property(pane, "KIT_GFX").empty()) << "the idle screen";

    if (with_data) {
      const std::string open_title = "Load Experimental data file for Kalvor7-GUI Program";
      const std::string open = open_by_click(x, "^kit:command:40102$", 8, 8, "^" + open_title + "$");
      ASSERT_FALSE(open.empty()) << "the Open chooser";
      ASSERT_TRUE(choose_file(x, open, open_title, "ptv.dat"));
      ASSERT_EQ(wait_property(x, x.wait_window(field(117, 1107)), "KIT_TICK", "1"), "1") << "group 1 of the data";
    }

    const std::string load_title = "EoS file for Kalvor7-GUI Program";
    const std::string load = open_by_click(x, field(158, 1237), 6, 6, "^" + load_title + "$");
    ASSERT_FALSE(load.empty()) << "the Load chooser";
    ASSERT_TRUE(choose_file(x, load, load_title, "ptv_bm3_berman.eos"));
    ASSERT_EQ(wait_property(x, x.wait_window(field(158, 1046)), "KIT_TICK", "1"), "1") << "EoS1 active";
  }

  // Then a fit of the loaded EoS, answered, and the points and curves
  // ticked in the Plot frame below the fold: the graph is drawn.
  void fit_and_plot() {
    const std::string fit_title = "Least-Squares Fitting Procedure";
    const std::string box = open_by_click(x, field(158, 1066), 10, 8, "^" + fit_title + "$");
    ASSERT_FALSE(box.empty()) << "the Fit box";
    answer_box(x, box, fit_title);
    gui_window::drag_panel_scrollbar(x, window, 180, 580);
    tick(x, x.wait_window(field(117, 1021)));
    tick(x, x.wait_window(field(117, 1414)));
    // Drawn: the list holds the points and the curve.
    std::string list;
    for (int i = 0; i < 100; ++i) {
      list = x.property(pane, "KIT_GFX");
      if (list.find("\nmarkers ") != std::string::npos && list.find("points 100:") != std::string::npos) break;
      std::this_thread::sleep_for(100ms);
    }
    ASSERT_NE(list.find("\nmarkers "), std::string::npos) << list;
  }

  void shot(const std::string& name) { ASSERT_TRUE(x.screenshot(std::string(KALVOR7_BUILD_DIR) + "/" + name)); }

  // "abc" and Return in a number cell: one box, at once, whose text names
  // the cell (`named`), and once it is answered the cell shows what it
  // showed before. The box is kept in the screenshot `picture`.
  void typo_told_at_return(const std::string& grid, int column, int row, const std::string& named,
                           const std::string& picture) {
    const std::string held = calc_window::trimmed(cell_text(grid_cells(x, grid), column, row).value_or(""));
    ASSERT_FALSE(held.empty()) << x.property(grid, "KIT_CELLS");
    ASSERT_NO_FATAL_FAILURE(gui_window::type_over_cell(x, grid, column, row, "abc"));
    const std::string box = x.wait_window("^Error Message$");
    ASSERT_FALSE(box.empty()) << "Return in a cell of no number told nothing";
    EXPECT_NE(x.property(box, "KIT_TEXT").find(named), std::string::npos) << x.property(box, "KIT_TEXT");
    shot(picture);
    answer_box(x, box, "Error Message");
    EXPECT_EQ(calc_window::trimmed(wait_cell(x, grid, column, row, held, 10s)), held);
  }

  void finish(const std::string& name) {
    screenshot_and_close(x, app, root, name);
    if (HasFatalFailure()) return;
    std::error_code ec;
    fs::remove_all(root_dir, ec);
  }

  XvfbSession x;
  fs::path root_dir, start;
  std::string out, root, pane;
  Geometry window;
  Process app;
};

TEST_F(PlotWindow, BandZoomsButtonThreeRestoresAndResizeRepaintsFromTheList) {
  start_with_eos();
  if (HasFatalFailure()) return;
  fit_and_plot();
  if (HasFatalFailure()) return;
  shot("plot_window_volume.png");
  EXPECT_GE(plot_colours(x, pane), 4) << "points, curve and frame in the plot rectangle";
  EXPECT_LE(frame_missing(x, pane), 2);

  const std::string full_list = x.property(pane, "KIT_GFX");
  const shown_range full = range_of(full_list);
  ASSERT_TRUE(full.ok) << full_list;
  Geometry g;
  ASSERT_TRUE(x.geometry(pane, g));

  // A band from (45 %, 35 %) to (75 %, 60 %) of the pane, dragged with
  // button 1: those points, in the units the axes showed, bound the range.
  const int px1 = g.width * 45 / 100, py1 = g.height * 35 / 100;
  const int px2 = g.width * 75 / 100, py2 = g.height * 60 / 100;
  auto wx = [&](int px) { return (px + 0.5) / g.width; };
  auto wy = [&](int py) { return 1.0 - (py + 0.5) / g.height; };
  auto at = [&](int px, int py) { return std::vector<std::string>{std::to_string(g.x + px), std::to_string(g.y + py)}; };
  std::vector<std::string> drag{"xdotool", "mousemove"};
  for (const std::string& s : at(px1, py1)) drag.push_back(s);
  drag.insert(drag.end(), {"mousedown", "1", "mousemove"});
  for (const std::string& s : at((px1 + px2) / 2, (py1 + py2) / 2)) drag.push_back(s);
  drag.push_back("mousemove");
  for (const std::string& s : at(px2, py2)) drag.push_back(s);
  drag.insert(drag.end(), {"mouseup", "1"});
  ASSERT_EQ(x.run(drag).status, 0);
  const std::string zoomed_list = changed_list(x, pane, full_list);
  const shown_range zoomed = range_of(zoomed_list);
  ASSERT_TRUE(zoomed.ok) << zoomed_list;
  // One pixel's worth of each axis in the units shown before.
  const double pixel_x = std::abs(full.sx.b) / g.width, pixel_y = std::abs(full.sy.b) / g.height;
  EXPECT_NEAR(zoomed.x1, full.sx.at(wx(px1)), 1.5 * pixel_x);
  EXPECT_NEAR(zoomed.x2, full.sx.at(wx(px2)), 1.5 * pixel_x);
  EXPECT_NEAR(zoomed.y1, full.sy.at(wy(py2)), 1.5 * pixel_y);
  EXPECT_NEAR(zoomed.y2, full.sy.at(wy(py1)), 1.5 * pixel_y);
  shot("plot_window_zoomed.png");

  // Button 3: the range computed from the data comes back.
  ASSERT_TRUE(x.click(pane, g.width / 2, g.height / 2, 3));
  const shown_range restored = range_of(changed_list(x, pane, zoomed_list));
  ASSERT_TRUE(restored.ok);
  EXPECT_NEAR(restored.x1, full.x1, 1e-3 * (full.x2 - full.x1));
  EXPECT_NEAR(restored.x2, full.x2, 1e-3 * (full.x2 - full.x1));
  EXPECT_NEAR(restored.y1, full.y1, 1e-3 * (full.y2 - full.y1));
  EXPECT_NEAR(restored.y2, full.y2, 1e-3 * (full.y2 - full.y1));

  // A window over the pane and gone again: the pane repaints from its list,
  // the program draws nothing for it.
  const int before_cover = redraws(out + ".stderr");
  ASSERT_GE(before_cover, 3) << read_file(out + ".stderr");
  {
    Process cover = x.start({"xmessage", "-geometry", "400x300+" + std::to_string(g.x + 20) + "+" + std::to_string(g.y + 20),
                             "over the plot"},
                            std::string(KALVOR7_BUILD_DIR) + "/tests/fitting/plot_window_cover.out");
    ASSERT_TRUE(cover.started());
    ASSERT_FALSE(x.wait_window("^xmessage$").empty()) << "the covering window";
    std::this_thread::sleep_for(500ms);
    cover.kill_now();
    EXPECT_TRUE(gone(x, "xmessage"));
  }
  int uncovered = 0;
  for (int i = 0; i < 50 && (uncovered = frame_missing(x, pane)) > 2; ++i) std::this_thread::sleep_for(100ms);
  EXPECT_LE(uncovered, 2) << "the frame back where it was";
  std::this_thread::sleep_for(500ms);
  EXPECT_EQ(redraws(out + ".stderr"), before_cover) << read_file(out + ".stderr");

  // A resize: the pane grows and shows the frame where its new size puts
  // it, and the program, told of it, draws the plot again.
  const int before = redraws(out + ".stderr");
  ASSERT_GE(before, 3) << read_file(out + ".stderr");
  ASSERT_EQ(x.run({"xdotool", "windowsize", root, std::to_string(window.width + 150), std::to_string(window.height + 120)})
                .status,
            0);
  Geometry grown;
  for (int i = 0; i < 100 && (!x.geometry(pane, grown) || grown.width <= g.width || grown.height <= g.height); ++i)
    std::this_thread::sleep_for(100ms);
  ASSERT_GT(grown.width, g.width);
  ASSERT_GT(grown.height, g.height);
  int missing = 0;
  for (int i = 0; i < 50 && (missing = frame_missing(x, pane)) > 2; ++i) std::this_thread::sleep_for(100ms);
  EXPECT_LE(missing, 2) << "the frame at the new size";
  int after = before;
  for (int i = 0; i < 50 && (after = redraws(out + ".stderr")) == before; ++i) std::this_thread::sleep_for(100ms);
  EXPECT_GT(after, before) << read_file(out + ".stderr");
  EXPECT_LE(after, before + 3) << "one redraw a resize message, not one a step";
  // The trace is written as the redraw begins: its picture may reach the
  // screen a little later on a busy machine.
  for (int i = 0; i < 50 && (missing = frame_missing(x, pane)) > 2; ++i) std::this_thread::sleep_for(100ms);
  EXPECT_LE(missing, 2) << "the frame at the new size after the redraw";
  shot("plot_window_resized.png");

  // The Data tab shown: a resize draws the plot again at the new size, not
  // the program's title screen; back on Volume the plot is there before its
  // page redraws it.
  // The panel scrolled back to its top, where the tabs are.
  gui_window::drag_panel_scrollbar(x, window, 580, 60);
  const std::string volume_field = x.wait_window(field(117, 1107));
  std::string data_grid;
  ScreenArea data_area;
  for (int attempt = 0; attempt < 5 && !(!data_grid.empty() && x.screen_area(data_grid, data_area)); ++attempt) {
    ASSERT_TRUE(x.click(x.wait_window("^kit:111:1011:119$"), 8, 6));
    data_grid = x.wait_window(field(119, 1026), 5s);
  }
  shot("plot_window_data_tab.png");
  ASSERT_TRUE(!data_grid.empty() && x.screen_area(data_grid, data_area)) << "the Data page shown";
  const int before_data = redraws(out + ".stderr");
  ASSERT_EQ(x.run({"xdotool", "windowsize", root, std::to_string(window.width), std::to_string(window.height)}).status,
            0);
  Geometry shrunk;
  for (int i = 0; i < 100 && (!x.geometry(pane, shrunk) || shrunk.width >= grown.width); ++i)
    std::this_thread::sleep_for(100ms);
  ASSERT_LT(shrunk.width, grown.width);
  int data_after = before_data;
  for (int i = 0; i < 50 && (data_after = redraws(out + ".stderr")) == before_data; ++i)
    std::this_thread::sleep_for(100ms);
  EXPECT_GT(data_after, before_data) << "the plot drawn again at its new size";
  std::this_thread::sleep_for(300ms);
  const std::string on_data = x.property(pane, "KIT_GFX");
  EXPECT_EQ(on_data.find("\"Kalvor7-GUI Program\""), std::string::npos) << "no title screen";
  EXPECT_NE(on_data.find("\nmarkers "), std::string::npos) << on_data;
  EXPECT_NE(on_data.find("points 100:"), std::string::npos) << "the curve";
  int data_missing = 0;
  for (int i = 0; i < 50 && (data_missing = frame_missing(x, pane)) > 2; ++i) std::this_thread::sleep_for(100ms);
  EXPECT_LE(data_missing, 2) << "the frame where the new size puts it";
  shot("plot_window_data_tab_resized.png");
  ASSERT_TRUE(x.click(x.wait_window("^kit:111:1011:117$"), 8, 6));
  ScreenArea shown;
  for (int i = 0; i < 50 && !x.screen_area(volume_field, shown); ++i) std::this_thread::sleep_for(100ms);
  EXPECT_TRUE(x.screen_area(volume_field, shown)) << "the Volume page back";
  EXPECT_EQ(x.property(pane, "KIT_GFX").find("\"Kalvor7-GUI Program\""), std::string::npos);
  finish("plot_window_back_on_volume.png");
}

TEST_F(PlotWindow, IsothermDialogThenTheConfidenceEllipse) {
  start_with_eos();
  if (HasFatalFailure()) return;
  fit_and_plot();
  if (HasFatalFailure()) return;
  EXPECT_EQ(red_pixels(x, pane), 0) << "nothing red before an isotherm is on";

  // Isothermal Curves, then "P" of the second row (300 K, EoS 1, red).
  const std::string dialog = open_by_click(x, field(117, 1415), 8, 6, "^Isotherm Dialog$");
  ASSERT_FALSE(dialog.empty()) << "the Isotherm Dialog";
  const std::string grid = x.wait_window(field(167, 1201));
  ASSERT_FALSE(grid.empty());
  const std::string before = x.property(pane, "KIT_GFX");
  std::this_thread::sleep_for(300ms);
  ASSERT_TRUE(x.click(grid, 55, 45));  // the box of column "P", row 2
  const std::string with_isotherm = changed_list(x, pane, before);
  EXPECT_NE(with_isotherm.find("\nline rgb 255 "), std::string::npos) << with_isotherm;
  int red = 0;
  for (int i = 0; i < 50 && (red = red_pixels(x, pane)) < 50; ++i) std::this_thread::sleep_for(100ms);
  EXPECT_GE(red, 50) << "the red isotherm on the screen";
  shot("plot_window_isotherm.png");

  // The close box ends the dialog; the program runs on.
  ASSERT_TRUE(x.send_close(dialog));
  EXPECT_TRUE(gone(x, "Isotherm Dialog")) << "the close box";

  // The V-CV page: the ellipse of V0 and K0 in place of the graph, drawn
  // where the list puts it.
  gui_window::drag_panel_scrollbar(x, window, 400, 40);
  const std::string vcv_tab = x.wait_window("^kit:117:1092:104$");
  ASSERT_FALSE(vcv_tab.empty());
  // Clicked again until the pane shows the outline, not the curve.
  std::string list;
  const auto ellipse_shown = [&] {
    list = x.property(pane, "KIT_GFX");
    return list.find("points 100:") == std::string::npos && !first_series_line(list).empty();
  };
  for (int attempt = 0; attempt < 5 && !ellipse_shown(); ++attempt) {
    ASSERT_TRUE(x.click(vcv_tab, 8, 6));
    for (int i = 0; i < 30 && !ellipse_shown(); ++i) std::this_thread::sleep_for(100ms);
  }
  EXPECT_EQ(x.property(x.wait_window(field(104, 1172)), "KIT_TICK"), "1") << "Eos 1 chosen";
  const auto outline = first_series_line(list);
  ASSERT_GE(outline.size(), 20u) << list;
  EXPECT_NEAR(outline.front().first, outline.back().first, 1e-3) << "a closed outline";
  EXPECT_NEAR(outline.front().second, outline.back().second, 1e-3) << "a closed outline";
  const axis_labels a = labels_of(list);
  ASSERT_FALSE(a.x.empty());
  ASSERT_FALSE(a.y.empty());
  EXPECT_NEAR(a.x.front().second, 100.0, 0.5) << "V0 along X";
  EXPECT_NEAR(a.y.front().second, 160.0, 15.0) << "K0 along Y";
  int drawn = 0;
  for (int i = 0; i < 50 && (drawn = drawn_on_screen(x, pane, outline, 16)) < 14; ++i) std::this_thread::sleep_for(100ms);
  EXPECT_GE(drawn, 14) << "of 16 points along the ellipse";
  finish("plot_window_vcv.png");
}

TEST_F(PlotWindow, NormalisedPlotThenPreferencesEditedInTheDialog) {
  start_with_eos();
  if (HasFatalFailure()) return;

  // Norm. Param: its fields have windows once the page has been shown.
  const std::string norm_tab = x.wait_window("^kit:111:1011:160$");
  ASSERT_FALSE(norm_tab.empty());
  std::string plot_box;
  for (int attempt = 0; attempt < 5 && plot_box.empty(); ++attempt) {
    ASSERT_TRUE(x.click(norm_tab, 8, 6));
    plot_box = x.wait_window(field(160, 1042), 5s);
  }
  ASSERT_FALSE(plot_box.empty()) << "\"Plot\" of V / Vo";
  tick(x, plot_box);
  EXPECT_EQ(wait_property(x, x.wait_window(field(160, 1336)), "KIT_TICK", "1"), "1") << "group 1 chosen for V / Vo";
  tick(x, x.wait_window(field(160, 1341)));
  std::string list;
  for (int i = 0; i < 100; ++i) {
    list = x.property(pane, "KIT_GFX");
    if (list.find("\"V/Vo\"") != std::string::npos && list.find("\nmarkers ") != std::string::npos &&
        !first_series_line(list).empty())
      break;
    std::this_thread::sleep_for(100ms);
  }
  ASSERT_NE(list.find("\"V/Vo\""), std::string::npos) << list;
  ASSERT_NE(list.find("\nmarkers "), std::string::npos) << list;
  const auto curve = first_series_line(list);
  ASSERT_FALSE(curve.empty()) << list;
  const shown_range normal = range_of(list);
  ASSERT_TRUE(normal.ok) << list;
  EXPECT_NEAR(normal.sy.at(curve.front().second), 1.0, 0.002) << "V/V0 starts at 1";
  int drawn = 0;
  for (int i = 0; i < 50 && (drawn = drawn_on_screen(x, pane, curve, 16)) < 14; ++i) std::this_thread::sleep_for(100ms);
  EXPECT_GE(drawn, 14) << "of 16 points along the V/V0 curve";
  shot("plot_window_norm.png");

  // Preferences from the plot pane's toolbar.
  const std::string prefs = open_by_click(x, "^kit:command:40104$", 8, 8, "^Preferences$");
  ASSERT_FALSE(prefs.empty()) << "the Preferences dialog";
  const std::string legends = x.wait_window(field(173, 1326)), scales = x.wait_window(field(173, 1327));
  ASSERT_FALSE(legends.empty());
  ASSERT_FALSE(scales.empty());
  std::this_thread::sleep_for(300ms);
  // Cells by their place in the grids (rows 21 pixels under a header row):
  // the Title's "Legend", Scale X's "Lim", "Min" and "Max".
  auto type_cell = [&](const std::string& grid, int cx, int cy, const std::string& text) {
    ASSERT_TRUE(x.click(grid, cx, cy));
    std::this_thread::sleep_for(300ms);
    ASSERT_TRUE(x.type(text));
    ASSERT_TRUE(x.key("Tab"));
    std::this_thread::sleep_for(300ms);
  };
  type_cell(legends, 200, 32, "Run 7");
  ASSERT_TRUE(x.click(scales, 688, 34));
  std::this_thread::sleep_for(300ms);
  type_cell(scales, 768, 34, "1");
  type_cell(scales, 883, 34, "5");
  // "abc" and Return in Scale X's Decimals: told at once, the decimals held
  // shown.
  ASSERT_NO_FATAL_FAILURE(
      typo_told_at_return(scales, 3, 1, "\"Decimals\" of Scale X", "plot_window_preferences_typo.png"));

  // The Title's "..." cell: the colour chooser, its blue slider dragged to
  // the end: red and blue make magenta.
  const std::string chooser = open_by_click(x, field(173, 1326), 563, 32, "^Colour$");
  ASSERT_FALSE(chooser.empty()) << "the colour chooser";
  Geometry c;
  ASSERT_TRUE(x.geometry(chooser, c));
  std::this_thread::sleep_for(300ms);
  ASSERT_EQ(x.run({"xdotool", "mousemove", std::to_string(c.x + 27), std::to_string(c.y + 111), "mousedown", "1",
                   "mousemove", std::to_string(c.x + 110), std::to_string(c.y + 111), "mousemove",
                   std::to_string(c.x + 230), std::to_string(c.y + 111), "mouseup", "1"})
                .status,
            0);
  std::this_thread::sleep_for(300ms);
  shot("plot_window_colour.png");
  ASSERT_TRUE(x.click(chooser, 100, 162));  // OK
  ASSERT_TRUE(gone(x, "Colour"));
  shot("plot_window_preferences.png");

  const std::string before = x.property(pane, "KIT_GFX");
  ASSERT_TRUE(x.click(x.wait_window(field(161, 1325)), 8, 6));  // Exit
  EXPECT_TRUE(gone(x, "Preferences"));
  const std::string edited = changed_list(x, pane, before);
  EXPECT_NE(edited.find("text rgb 16711935 "), std::string::npos) << "a magenta title";
  bool titled = false;
  std::istringstream lines(edited);
  for (std::string line; std::getline(lines, line);)
    if (line.find(": \"Run 7\"") != std::string::npos) titled = line.rfind("text rgb 16711935 ", 0) == 0;
  EXPECT_TRUE(titled) << edited;
  const shown_range limited = range_of(edited);
  ASSERT_TRUE(limited.ok) << edited;
  EXPECT_NEAR(limited.x1, 1.0, 1e-3);
  EXPECT_NEAR(limited.x2, 5.0, 1e-3);
  EXPECT_NEAR(limited.y1, normal.y1, 1e-4) << "Y keeps its computed range";
  finish("plot_window_norm_preferences.png");
}

// A fit tab's own Preferences button: the title typed in the dialog is on
// the plot at Exit. Then an EoS loaded onto EoS2 with "EoS Curves" ticked:
// its curve is drawn at once, in its colour.
TEST_F(PlotWindow, TabPreferencesAndALoadOnEoS2ShowAtOnce) {
  start_with_eos();
  if (HasFatalFailure()) return;
  fit_and_plot();
  if (HasFatalFailure()) return;

  const std::string prefs = open_by_click(x, field(117, 1416), 8, 6, "^Preferences$");
  ASSERT_FALSE(prefs.empty()) << "the Preferences dialog of the Volume tab";
  const std::string legends = x.wait_window(field(173, 1326));
  ASSERT_FALSE(legends.empty());
  std::this_thread::sleep_for(300ms);
  ASSERT_TRUE(x.click(legends, 200, 32));  // the Title's "Legend", blank
  std::this_thread::sleep_for(300ms);
  ASSERT_TRUE(x.type("Run 8"));  // then straight to Exit: the edit is taken as the cell is left
  std::this_thread::sleep_for(300ms);
  shot("plot_window_tab_preferences_dialog.png");
  const std::string before = x.property(pane, "KIT_GFX");
  EXPECT_EQ(before.find(": \"Run 8\""), std::string::npos) << "not drawn while the dialog is up";
  ASSERT_TRUE(x.click(x.wait_window(field(161, 1325)), 8, 6));  // Exit
  EXPECT_TRUE(gone(x, "Preferences"));
  const std::string titled = changed_list(x, pane, before);
  EXPECT_NE(titled.find(": \"Run 8\""), std::string::npos) << titled;
  shot("plot_window_tab_preferences.png");

  // EoS2 loaded from a file of a softer EoS: a blue curve of its own.
  const std::string soft = (root_dir / "start" / "soft.eos").string();
  {
    std::string text = read_file((root_dir / "start" / "ptv_bm3_berman.eos").string());
    const std::string k0 = "Param = 2 180.000";
    const auto at = text.find(k0);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, k0.size(), "Param = 2 120.000");
    FILE* f = std::fopen(soft.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs(text.c_str(), f);
    std::fclose(f);
  }
  EXPECT_EQ(blue_pixels(x, pane), 0) << "nothing blue before EoS2 is loaded";
  gui_window::drag_panel_scrollbar(x, window, 400, 40);
  const std::string eos2_tab = x.wait_window("^kit:117:1092:146$");
  ASSERT_FALSE(eos2_tab.empty());
  std::string load_button;
  for (int attempt = 0; attempt < 5 && load_button.empty(); ++attempt) {
    ASSERT_TRUE(x.click(eos2_tab, 8, 6));
    load_button = x.wait_window(field(146, 1237), 5s);
  }
  ASSERT_FALSE(load_button.empty()) << "EoS2's Load";
  const std::string listed = x.property(pane, "KIT_GFX");
  const std::string load_title = "EoS file for Kalvor7-GUI Program";
  const std::string load = open_by_click(x, field(146, 1237), 6, 6, "^" + load_title + "$");
  ASSERT_FALSE(load.empty()) << "the Load chooser";
  ASSERT_TRUE(choose_file(x, load, load_title, "soft.eos"));
  ASSERT_EQ(wait_property(x, x.wait_window(field(146, 1046)), "KIT_TICK", "1"), "1") << "EoS2 active";
  const std::string with_eos2 = changed_list(x, pane, listed);
  EXPECT_NE(with_eos2.find("\nline rgb 16711680 "), std::string::npos) << with_eos2;
  int blue = 0;
  for (int i = 0; i < 50 && (blue = blue_pixels(x, pane)) < 30; ++i) std::this_thread::sleep_for(100ms);
  EXPECT_GE(blue, 30) << "EoS2's curve on the screen";
  finish("plot_window_eos2_loaded.png");
}

// After a fit, a data file that cannot be read: the reader's box, and the
// plot, the EoS page and the data-file label stay as they were.
TEST_F(PlotWindow, ARefusedOpenLeavesThePlotThePageAndTheLabel) {
  start_with_eos();
  if (HasFatalFailure()) return;
  fit_and_plot();
  if (HasFatalFailure()) return;
  {
    FILE* f = std::fopen((root_dir / "start" / "broken.dat").c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("Title broken\nFormat P V\n1.0 99.0\n2.0 zz\n", f);
    std::fclose(f);
  }
  const std::string label = x.wait_window(field(111, 1430));
  ASSERT_FALSE(label.empty());
  const std::string grid = x.wait_window(field(158, 1052));
  ASSERT_FALSE(grid.empty());
  const std::string shown_label = x.property(label, "KIT_TEXT");
  const std::string shown_cells = x.property(grid, "KIT_CELLS");
  const std::string plot_list = x.property(pane, "KIT_GFX");
  ASSERT_NE(shown_label.find("ptv.dat"), std::string::npos) << shown_label;
  ASSERT_FALSE(shown_cells.empty());

  const std::string open_title = "Load Experimental data file for Kalvor7-GUI Program";
  const std::string open = open_by_click(x, "^kit:command:40102$", 8, 8, "^" + open_title + "$");
  ASSERT_FALSE(open.empty()) << "the Open chooser";
  ASSERT_TRUE(choose_file(x, open, open_title, "broken.dat"));
  const std::string box = x.wait_window("^Error Message$");
  ASSERT_FALSE(box.empty()) << "the reader's message";
  shot("plot_window_refused_open.png");
  answer_box(x, box, "Error Message");
  std::this_thread::sleep_for(500ms);
  EXPECT_EQ(x.property(label, "KIT_TEXT"), shown_label);
  EXPECT_EQ(x.property(grid, "KIT_CELLS"), shown_cells);
  EXPECT_EQ(x.property(pane, "KIT_GFX"), plot_list);
  EXPECT_GE(plot_colours(x, pane), 4) << "points, curve and frame still on the screen";
  shot("plot_window_after_refused_open.png");

  // Then a good Open: 150 P-T-V points at random temperatures, none at
  // Tref and none at P = 0. Its plot is the idle screen until something is
  // ticked; a BM3, Berman and dK/dT EoS loaded on EoS1, its thermal refine
  // boxes ticked beside V0, K0 and K', and fitted; the f-F plot then shows
  // the data around the fitted curve (F near K0 = 160), not far below it.
  const fs::path start = root_dir / "start";
  fs::copy_file(fs::path(KALVOR7_TEST_DATA) / "fitting" / "ptv_random_temperatures.dat",
                start / "ptv_random_temperatures.dat");
  {
    std::string text = read_file((start / "ptv_bm3_berman.eos").string());
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"Cross =  0,  (none)", "Cross =  1,  (Linear dK/dT)"},
                                   {"Param = 2 180.000", "Param = 2 155.000"},
                                   {"Param = 3 4.00000", "Param = 3 4.50000"},
                                   {"Param = 8 0.00000", "Param = 8 -0.0100"}}) {
      const auto at = text.find(from);
      ASSERT_NE(at, std::string::npos) << from;
      text.replace(at, from.size(), to);
    }
    std::ofstream(start / "ptv_dkdt.eos") << text;
  }
  const std::string good = open_by_click(x, "^kit:command:40102$", 8, 8, "^" + open_title + "$");
  ASSERT_FALSE(good.empty()) << "the Open chooser";
  ASSERT_TRUE(choose_file(x, good, open_title, "ptv_random_temperatures.dat"));
  for (int i = 0; i < 100 && x.property(label, "KIT_TEXT").find("random") == std::string::npos; ++i)
    std::this_thread::sleep_for(100ms);
  ASSERT_NE(x.property(label, "KIT_TEXT").find("ptv_random_temperatures.dat"), std::string::npos);
  std::string idle;
  for (int i = 0; i < 100 && (idle = x.property(pane, "KIT_GFX")).find("Kalvor7-GUI Program") == std::string::npos; ++i)
    std::this_thread::sleep_for(100ms);
  EXPECT_EQ(idle.find("\nmarkers "), std::string::npos) << "the idle screen, no frame of the old plot";
  gui_window::drag_panel_scrollbar(x, window, 400, 40);
  const std::string load_title = "EoS file for Kalvor7-GUI Program";
  const std::string load = open_by_click(x, field(158, 1237), 6, 6, "^" + load_title + "$");
  ASSERT_FALSE(load.empty()) << "the Load chooser";
  ASSERT_TRUE(choose_file(x, load, load_title, "ptv_dkdt.eos"));
  ASSERT_EQ(wait_property(x, x.wait_window(field(158, 1046)), "KIT_TICK", "1"), "1") << "EoS1 active";
  const std::string thermal = x.wait_window(field(158, 1067));
  ASSERT_FALSE(thermal.empty());
  for (int row = 1; row <= 3; ++row) {  // alpha0, alpha1, dK/dT
    ASSERT_TRUE(click_cell(x, thermal, 2, row));
    EXPECT_EQ(wait_cell(x, thermal, 2, row, "1", 10s), "1") << "refine box of thermal row " << row;
  }
  const std::string fit_title = "Least-Squares Fitting Procedure";
  const std::string asked = open_by_click(x, field(158, 1066), 10, 8, "^" + fit_title + "$");
  ASSERT_FALSE(asked.empty()) << "the Fit box";
  answer_box(x, asked, fit_title);
  gui_window::drag_panel_scrollbar(x, window, 180, 580);
  gui_window::choose_by_keys(x, x.wait_window(field(117, 1198)), "Down", 2);
  ASSERT_EQ(wait_property(x, x.wait_window(field(117, 1198)), "KIT_TEXT", "Strain"), "Strain");
  gui_window::choose_by_keys(x, x.wait_window(field(117, 1199)), "Up", 2);
  ASSERT_EQ(wait_property(x, x.wait_window(field(117, 1199)), "KIT_TEXT", "Norm. Press"), "Norm. Press");
  tick(x, x.wait_window(field(117, 1021)));
  tick(x, x.wait_window(field(117, 1414)));
  std::string ff;
  for (int i = 0; i < 100; ++i) {
    ff = x.property(pane, "KIT_GFX");
    if (ff.find(" points 150:") != std::string::npos && ff.find(" points 100:") != std::string::npos) break;
    std::this_thread::sleep_for(100ms);
  }
  ASSERT_NE(ff.find(" points 150:"), std::string::npos) << "every datum drawn\n" << ff;
  const shown_range r = range_of(ff);
  ASSERT_TRUE(r.ok) << ff;
  EXPECT_GT(r.y1, 100.0) << "F of the data near the curve's 150-165, not down to 0";
  EXPECT_LT(r.y2, 220.0);
  finish("plot_window_ff_random_temperatures.png");
}

TEST_F(PlotWindow, IsothermTemperatureTypedWithReturnIsKept) {
  start_with_eos();
  if (HasFatalFailure()) return;
  fit_and_plot();
  if (HasFatalFailure()) return;
  const std::string dialog = open_by_click(x, field(117, 1415), 8, 6, "^Isotherm Dialog$");
  ASSERT_FALSE(dialog.empty()) << "the Isotherm Dialog";
  const std::string grid = x.wait_window(field(167, 1201));
  ASSERT_FALSE(grid.empty());
  std::this_thread::sleep_for(300ms);

  // A temperature typed over a row's cell (clicked in its middle), then
  // Return: the dialog stays and the cell of that row keeps the value. Row 2
  // (red), and the last row, which shows whole as every row does.
  const auto type_temperature = [&](int row, const std::string& value) {
    ASSERT_NO_FATAL_FAILURE(gui_window::type_over_cell(x, grid, 2, row, value));
    std::this_thread::sleep_for(800ms);
    EXPECT_FALSE(x.wait_windows("^Isotherm Dialog$", 2s).empty()) << "Return closed the dialog";
    EXPECT_EQ(calc_window::trimmed(wait_cell(x, grid, 2, row, value, 10s)), value) << "row " << row;
  };
  ASSERT_NO_FATAL_FAILURE(type_temperature(2, "600"));
  ASSERT_NO_FATAL_FAILURE(type_temperature(5, "700"));
  // "abc" and Return in row 4: told at once, the temperature held shown.
  ASSERT_NO_FATAL_FAILURE(
      typo_told_at_return(grid, 2, 4, "\"Temp. (K)\" of isotherm 4", "plot_window_isotherm_typo.png"));
  const std::vector<grid_cell> cells = grid_cells(x, grid);
  for (int row : {1, 3, 4})
    EXPECT_EQ(calc_window::trimmed(cell_text(cells, 2, row).value_or("")), "300.00") << "row " << row;

  // "P" of row 3 (green, 300 K) and of row 2: the red isotherm lies above
  // the green one, the volume at 600 K above that at 300 K.
  for (int row : {3, 2}) {
    ASSERT_TRUE(click_cell(x, grid, 1, row));
    EXPECT_EQ(wait_cell(x, grid, 1, row, "1", 10s), "1") << "P of row " << row;
  }
  std::string list;
  for (int i = 0; i < 100; ++i) {
    list = x.property(pane, "KIT_GFX");
    if (!line_in_colour(list, 255).empty() && !line_in_colour(list, 65280).empty()) break;
    std::this_thread::sleep_for(100ms);
  }
  const auto red = line_in_colour(list, 255), green = line_in_colour(list, 65280);
  ASSERT_EQ(red.size(), 100u) << list;
  ASSERT_EQ(green.size(), 100u) << list;
  int above = 0;
  for (std::size_t i = 0; i < red.size(); ++i) {
    EXPECT_NEAR(red[i].first, green[i].first, 1e-4) << "point " << i;
    above += red[i].second > green[i].second + 1e-3;
  }
  EXPECT_EQ(above, 100) << "the isotherm at 600 K above the one at 300 K";
  shot("plot_window_isotherm_return.png");
  ASSERT_TRUE(x.click(x.wait_window(field(167, 1202)), 8, 6));  // Exit
  EXPECT_TRUE(gone(x, "Isotherm Dialog"));
  finish("plot_window_isotherm_return_closed.png");
}

// No data, the BM3 + Berman EoS loaded on EoS1 and its curve ticked,
// Temperature chosen for X, isotherms at 500, 700 and 1500 K: the graph
// draws the EoS at its reference pressure from 0 to 600 K, the three
// isotherms on it, and Export Plot to a ".dat" writes those four curves as
// drawn: no row below 0 K, the isotherms headed by the pressure they are
// at, not by a temperature.
TEST_F(PlotWindow, IsothermsAgainstTemperatureExportAsDrawn) {
  start_with_eos("start", {}, "", false);
  if (HasFatalFailure()) return;
  gui_window::drag_panel_scrollbar(x, window, 180, 580);
  tick(x, x.wait_window(field(117, 1414)));
  const std::string x_axis = x.wait_window(field(117, 1198));
  ASSERT_NO_FATAL_FAILURE(gui_window::choose_by_keys(x, x_axis, "Down", 1));
  ASSERT_EQ(wait_property(x, x_axis, "KIT_TEXT", "Temperature"), "Temperature");

  const std::string dialog = open_by_click(x, field(117, 1415), 8, 6, "^Isotherm Dialog$");
  ASSERT_FALSE(dialog.empty()) << "the Isotherm Dialog";
  const std::string grid = x.wait_window(field(167, 1201));
  ASSERT_FALSE(grid.empty());
  std::this_thread::sleep_for(300ms);
  ASSERT_NO_FATAL_FAILURE(gui_window::type_cells(x, grid, 2, {"500", "700", "1500"}, "plot_window_isotherm_t_failed.png"));
  for (int row : {1, 2, 3}) {
    ASSERT_TRUE(click_cell(x, grid, 1, row));
    EXPECT_EQ(wait_cell(x, grid, 1, row, "1", 10s), "1") << "P of row " << row;
  }
  std::string list;
  for (int i = 0; i < 100; ++i) {
    list = x.property(pane, "KIT_GFX");
    if (!line_in_colour(list, 65280).empty()) break;
    std::this_thread::sleep_for(100ms);
  }
  const auto red = line_in_colour(list, 255), green = line_in_colour(list, 65280);
  ASSERT_EQ(red.size(), 100u) << list;
  ASSERT_EQ(green.size(), 100u) << list;
  for (std::size_t i = 0; i < 100; ++i) {
    EXPECT_NEAR(red[i].first, green[i].first, 1e-5) << i;
    EXPECT_NEAR(red[i].second, green[i].second, 1e-5) << i;
  }
  shot("plot_window_isotherms_against_t.png");
  ASSERT_TRUE(x.click(x.wait_window(field(167, 1202)), 8, 6));  // Exit
  ASSERT_TRUE(gone(x, "Isotherm Dialog"));

  const std::string title = "Kalvor7-GUI: Export Graphics Plot";
  const std::string chooser = open_by_click(x, "^kit:command:40110$", 8, 8, "^" + title + "$");
  ASSERT_FALSE(chooser.empty()) << "the Export chooser";
  ASSERT_TRUE(choose_file(x, chooser, title, "against_t.dat"));
  std::string written;
  for (int i = 0; i < 50 && (written = read_file((start / "against_t.dat").string())).empty(); ++i)
    std::this_thread::sleep_for(100ms);
  std::istringstream in(written);
  std::vector<std::string> heads;
  std::vector<int> rows;
  double lowest = 1e30, highest = -1e30;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("EoS curve: ", 0) == 0) {
      heads.push_back(line);
      rows.push_back(0);
    } else if (!heads.empty() && line.size() == 30) {
      ++rows.back();
      const double t = std::stod(line.substr(0, 15));
      lowest = std::min(lowest, t);
      highest = std::max(highest, t);
    }
  }
  EXPECT_EQ(heads, (std::vector<std::string>{"EoS curve:   1", "EoS curve:   1 Pref:    0.00",
                                             "EoS curve:   2 Pref:    0.00", "EoS curve:   3 Pref:    0.00"}))
      << written;
  EXPECT_EQ(rows, (std::vector<int>{100, 100, 100, 100}));
  EXPECT_EQ(lowest, 0.0);
  EXPECT_EQ(highest, 600.0);
  finish("plot_window_isotherms_against_t_closed.png");
}

// The Export chooser: a base name typed into its selection field stays
// while the file type changes (and the chooser keeps its size), and is
// written with the chosen type's extension; then a file clicked in the list
// and a name typed at once: the typing goes to the selection field in place
// of the clicked name, and the clicked file is left as it was.
//
// The program runs in the C locale, in a folder "données" beside a folder
// "donnes" that holds files of the same names: every chooser (Open, Load,
// Export, Save) names the files of "données", byte for byte.
TEST_F(PlotWindow, ExportChooserKeepsItsSizeAndANameTypedOverTypesAndFiles) {
  const std::string accented = "donn\xc3\xa9" "es";
  start_with_eos(accented, {"LANG=C", "LC_ALL=", "LC_CTYPE="}, "donnes");
  if (HasFatalFailure()) return;
  const std::string label = x.property(x.wait_window(field(111, 1430)), "KIT_TEXT");
  EXPECT_NE(label.find("/" + accented + "/ptv.dat"), std::string::npos) << label;
  const fs::path twin = root_dir / "donnes";
  { std::ofstream(start / "fit_case.dat") << "kept\n"; }
  fit_and_plot();
  if (HasFatalFailure()) return;
  const std::string title = "Kalvor7-GUI: Export Graphics Plot";
  std::string chooser = open_by_click(x, "^kit:command:40110$", 8, 8, "^" + title + "$");
  ASSERT_FALSE(chooser.empty()) << "the Export chooser";
  std::this_thread::sleep_for(300ms);
  Geometry opened, now;
  ASSERT_TRUE(x.geometry(chooser, opened));
  std::string selection = x.wait_window("^kit:chooser:selection$");
  ASSERT_FALSE(selection.empty());
  ASSERT_TRUE(x.click_right_end(selection));
  std::this_thread::sleep_for(300ms);
  ASSERT_TRUE(x.type("fig1"));
  const std::string typed = (start / "fig1").string();
  EXPECT_EQ(wait_property(x, selection, "KIT_TEXT", typed), typed);

  // Another file type, then ASCII again, then PNG (the fourth): the chooser
  // keeps its size and the name.
  const std::string types = x.wait_window("^kit:chooser:types$");
  ASSERT_FALSE(types.empty());
  for (const auto& [key, times] : {std::pair{"Down", 1}, std::pair{"Up", 1}, std::pair{"Down", 3}}) {
    ASSERT_TRUE(x.click(types, 30, 8));
    std::this_thread::sleep_for(400ms);
    for (int i = 0; i < times; ++i) {
      ASSERT_TRUE(x.key(key));
      std::this_thread::sleep_for(150ms);
    }
    ASSERT_TRUE(x.key("Return"));
    std::this_thread::sleep_for(500ms);
    ASSERT_TRUE(x.geometry(chooser, now));
    EXPECT_EQ(now.width, opened.width) << key;
    EXPECT_EQ(now.height, opened.height) << key;
    EXPECT_EQ(wait_property(x, selection, "KIT_TEXT", typed), typed) << "the typed name after " << key;
  }
  ASSERT_TRUE(x.click_right_end(selection));
  std::this_thread::sleep_for(300ms);
  ASSERT_TRUE(x.key("Return"));
  ASSERT_TRUE(gone(x, title));
  std::string png;
  for (int i = 0; i < 50 && (png = read_file((start / "fig1.png").string())).size() < 8; ++i)
    std::this_thread::sleep_for(100ms);
  EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n")) << "fig1.png is no PNG";

  // fit_case.dat, the first file listed, clicked; then a name typed at once.
  chooser = open_by_click(x, "^kit:command:40110$", 8, 8, "^" + title + "$");
  ASSERT_FALSE(chooser.empty()) << "the Export chooser again";
  std::this_thread::sleep_for(300ms);
  ASSERT_TRUE(x.click(x.wait_window("^kit:chooser:files$"), 20, 8));
  selection = x.wait_window("^kit:chooser:selection$");
  const std::string clicked = (start / "fit_case.dat").string();
  EXPECT_EQ(wait_property(x, selection, "KIT_TEXT", clicked), clicked) << "the click took the first file";
  ASSERT_TRUE(x.type("plot_ascii.dat"));
  ASSERT_TRUE(x.key("Return"));
  ASSERT_TRUE(gone(x, title)) << "no question: the typed file is new";
  std::string written;
  for (int i = 0; i < 50 && (written = read_file((start / "plot_ascii.dat").string())).empty(); ++i)
    std::this_thread::sleep_for(100ms);
  EXPECT_FALSE(written.empty()) << "plot_ascii.dat was not written";
  EXPECT_FALSE(fs::exists(start / "fit_case.datplot_ascii.dat"));
  EXPECT_EQ(read_file((start / "fit_case.dat").string()), "kept\n");

  // The same file clicked and its name typed with a blank at its end: that
  // is another file, new, so nothing is asked, and fit_case.dat stays whole.
  chooser = open_by_click(x, "^kit:command:40110$", 8, 8, "^" + title + "$");
  ASSERT_FALSE(chooser.empty()) << "the Export chooser a third time";
  std::this_thread::sleep_for(300ms);
  ASSERT_TRUE(x.click(x.wait_window("^kit:chooser:files$"), 20, 8));
  selection = x.wait_window("^kit:chooser:selection$");
  EXPECT_EQ(wait_property(x, selection, "KIT_TEXT", clicked), clicked);
  ASSERT_TRUE(x.type("fit_case.dat "));
  ASSERT_TRUE(x.key("Return"));
  ASSERT_TRUE(gone(x, title)) << "a question about a file that is not there";
  const fs::path with_blank = start / "fit_case.dat ";
  for (int i = 0; i < 50 && read_file(with_blank.string()).empty(); ++i) std::this_thread::sleep_for(100ms);
  EXPECT_NE(read_file(with_blank.string()).find("EoS curve:"), std::string::npos) << "\"fit_case.dat \" not written";
  EXPECT_EQ(read_file((start / "fit_case.dat").string()), "kept\n") << "the file no question named was written";

  // The EoS page's picture buttons tell their texts when the pointer rests
  // on them (the panel scrolled back up to them first).
  gui_window::drag_panel_scrollbar(x, window, 580, 180);
  for (const auto& [button, text] : {std::pair{1237, "Load"}, std::pair{1190, "Save"}, std::pair{1200, "Export EoS"}}) {
    ASSERT_EQ(x.run({"xdotool", "mousemove", "0", "0"}).status, 0);
    std::this_thread::sleep_for(200ms);
    ASSERT_EQ(x.run({"xdotool", "mousemove", "--window", x.wait_window(field(158, button)), "8", "8"}).status, 0);
    const std::string tip = x.wait_window("^kit:tooltip$", 10s);
    ASSERT_FALSE(tip.empty()) << "no tool tip over " << text;
    EXPECT_EQ(wait_property(x, tip, "KIT_TEXT", text), text);
  }
  ASSERT_EQ(x.run({"xdotool", "mousemove", "0", "0"}).status, 0);

  // The EoS page's Save onto the EoS file loaded at the start: "Overwrite
  // the file?" answered by Return, a second Return after the chooser's,
  // answers No and leaves the file whole.
  const fs::path eos_file = start / "ptv_bm3_berman.eos";
  const std::string eos_before = read_file(eos_file.string());
  const std::string save_title = "EoS file for Kalvor7-GUI Program";
  const std::string save = open_by_click(x, field(158, 1190), 6, 6, "^" + save_title + "$");
  ASSERT_FALSE(save.empty()) << "the Save chooser";
  std::this_thread::sleep_for(300ms);
  x.focus(save);
  ASSERT_TRUE(x.type("ptv_bm3_berman.eos"));
  ASSERT_TRUE(x.key("Return"));
  // The question has the chooser's title: it is told by its text.
  std::string question;
  for (int i = 0; i < 100 && question.empty(); ++i) {
    for (const std::string& w : x.wait_windows("^" + save_title + "$", 100ms))
      if (x.property(w, "KIT_TEXT").rfind("Overwrite the file?", 0) == 0) question = w;
    if (question.empty()) std::this_thread::sleep_for(100ms);
  }
  ASSERT_FALSE(question.empty()) << "no overwrite question";
  answer_box(x, question, save_title);
  std::this_thread::sleep_for(500ms);
  EXPECT_EQ(read_file(eos_file.string()), eos_before) << "Return overwrote the file";
  // The twin folder holds its one file, as it was.
  std::vector<std::string> in_twin;
  for (const fs::directory_entry& e : fs::directory_iterator(twin)) in_twin.push_back(e.path().filename().string());
  EXPECT_EQ(in_twin, std::vector<std::string>{"ptv.dat"});
  EXPECT_EQ(read_file((twin / "ptv.dat").string()), "Title the twin folder's\nFormat T SIGT P SIGP V SIGV\n");
  finish("plot_window_export_typed.png");
}

// Under a language of ISO 8859-1 (en_GB.ISO-8859-1, made with localedef),
// in a folder "données" named in UTF-8 beside a folder "donnes": Open and
// Load (start_with_eos) and the EoS page's Save act on "données", the data
// file's label names it, and the twin is left as it was.
TEST_F(PlotWindow, ALatin1LanguageActsOnTheFolderItStartedIn) {
  const fs::path locales = fs::temp_directory_path() / ("plot_window_locales_" + std::to_string(::getpid()));
  const TestLocales made(locales, {"en_GB.ISO-8859-1"});
  if (!made.why_not().empty()) GTEST_SKIP() << made.why_not();
  const std::string accented = "donn\xc3\xa9" "es";
  start_with_eos(accented, made.env("en_GB.ISO-8859-1"), "donnes");
  if (HasFatalFailure()) return;
  const std::string label = x.property(x.wait_window(field(111, 1430)), "KIT_TEXT");
  EXPECT_NE(label.find("/" + accented + "/ptv.dat"), std::string::npos) << label;

  const std::string save_title = "EoS file for Kalvor7-GUI Program";
  const std::string save = open_by_click(x, field(158, 1190), 6, 6, "^" + save_title + "$");
  ASSERT_FALSE(save.empty()) << "the Save chooser";
  const std::string selection = x.wait_window("^kit:chooser:selection$");
  const std::string shown = start.string() + "/";
  EXPECT_EQ(wait_property(x, selection, "KIT_TEXT", shown), shown) << "the chooser's folder";
  ASSERT_TRUE(x.click_right_end(selection));
  ASSERT_TRUE(x.type("saved.eos"));
  ASSERT_TRUE(x.key("Return"));
  const fs::path saved = start / "saved.eos";
  for (int i = 0; i < 50 && read_file(saved.string()).empty(); ++i) std::this_thread::sleep_for(100ms);
  EXPECT_NE(read_file(saved.string()).find("Param ="), std::string::npos) << "saved.eos not written in " << accented;
  const fs::path twin = root_dir / "donnes";
  std::vector<std::string> in_twin;
  for (const fs::directory_entry& e : fs::directory_iterator(twin)) in_twin.push_back(e.path().filename().string());
  EXPECT_EQ(in_twin, std::vector<std::string>{"ptv.dat"});
  EXPECT_EQ(read_file((twin / "ptv.dat").string()), "Title the twin folder's\nFormat T SIGT P SIGP V SIGV\n");
  std::error_code ec;
  fs::remove_all(locales, ec);
  finish("plot_window_latin1_language.png");
}

}  // namespace
