// Kalvor7-GUI in a real window under Xvfb, in a scratch HOME and start
// folder, with a fake help viewer that records its arguments: the window
// with both toolbars, its two panes and seven tabs; the disabled Data tab
// opens nothing; About shows the version and closes with OK, and again with
// Escape; the Help button
// and F1 over the plot pane each start the viewer once with the main page; a
// screenshot is kept; the close box ends the program with status 0 after it
// has written its settings with the start folder. Without KALVOR7 the help
// pages are found beside the program, where it is installed and where the
// build put it. Under openbox the window has a minimum size and its panel
// keeps its width as the window shrinks and grows; a display that goes
// leaves the settings written.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>

#include "xvfb_session.h"

// Last: it brings in Xlib and its macros.
#include "../calculator/calc_window.h"

namespace {

using namespace kalvor7_window;
using calc_window::published_text;
using calc_window::screenshot_and_close;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

std::string field(int dialog, int f) { return "^kit:" + std::to_string(dialog) + ":" + std::to_string(f) + "$"; }

void write(const fs::path& path, const std::string& text) {
  FILE* f = std::fopen(path.c_str(), "w");
  ASSERT_NE(f, nullptr) << path;
  std::fputs(text.c_str(), f);
  std::fclose(f);
}

int lines_in(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

// Polls until the file holds n lines or the deadline passes.
std::string wait_lines(const fs::path& path, int n, std::chrono::milliseconds deadline = 5s) {
  std::string text;
  for (auto waited = 0ms; waited < deadline && lines_in(text = read_file(path.string())) < n; waited += 100ms)
    std::this_thread::sleep_for(100ms);
  return text;
}

TEST(Kalvor7GuiWindow, WindowToolbarsTabsAboutHelpAndCloseBox) {
  XvfbSession x;
  ASSERT_TRUE(x.ok()) << x.error();
  char pattern[] = "/tmp/kalvor7_gui_window_XXXXXX";
  const fs::path root_dir(::mkdtemp(pattern));
  const fs::path home = root_dir / "home", start = root_dir / "start", install = root_dir / "install";
  fs::create_directories(home);
  fs::create_directories(start);
  fs::create_directories(install / "Html");
  write(install / "Html" / "Kalvor7GUI.html", "<html></html>\n");
  const fs::path viewer = root_dir / "viewer", viewed = root_dir / "viewed";
  write(viewer, "#!/bin/sh\nprintf '%s\\n' \"$*\" >> '" + viewed.string() + "'\n");
  ::chmod(viewer.c_str(), 0755);

  // The program starts in the scratch folder.
  const fs::path here = fs::current_path();
  fs::current_path(start);
  const std::string out = std::string(KALVOR7_BUILD_DIR) + "/tests/fitting/kalvor7_gui_window.out";
  Process app = x.start({KALVOR7_GUI_PROGRAM}, out,
                        {"HOME=" + home.string(), "KALVOR7=" + install.string(),
                         "KALVOR7_HELP_VIEWER=" + viewer.string()});
  fs::current_path(here);
  ASSERT_TRUE(app.started());

  const std::string root = x.wait_window("^Kalvor7-GUI Program$");
  ASSERT_FALSE(root.empty()) << read_file(out) << read_file(out + ".stderr");
  for (int command : {40102, 40101, 40103, 40108, 40002, 40004, 40005, 40109, 40104, 40110, 40105, 40106})
    EXPECT_FALSE(x.wait_window("^kit:command:" + std::to_string(command) + "$").empty()) << command;
  const std::string plot = x.wait_window("^kit:graphics:[0-9]+$");
  EXPECT_FALSE(plot.empty()) << "the plot pane";
  EXPECT_EQ(x.wait_windows("^kit:111:1011:[0-9]+$").size(), 7u) << "seven tabs";

  // The window keeps the program's 1000 x 680; the split gives the panel its
  // width and the plot pane a usable one, with every button of its toolbar
  // inside it; the status bar's one part spans the window, a line high.
  Geometry window, pane, status;
  ASSERT_TRUE(x.geometry(root, window));
  EXPECT_EQ(window.width, 1000);
  EXPECT_EQ(window.height, 680);
  ASSERT_TRUE(x.geometry(plot, pane));
  EXPECT_GE(pane.width, 300) << "the plot pane is a strip";
  EXPECT_LE(pane.x + pane.width, window.x + window.width);
  EXPECT_GE(pane.x - window.x, 500) << "the panel keeps its width";
  for (int command : {40109, 40104, 40110, 40105, 40106}) {
    Geometry button;
    ASSERT_TRUE(x.geometry(x.wait_window("^kit:command:" + std::to_string(command) + "$"), button)) << command;
    EXPECT_GE(button.x, pane.x) << command;
    EXPECT_LE(button.x + button.width, pane.x + pane.width) << command << " outside the plot pane";
  }
  const std::string part = x.wait_window("^kit:status:1$");
  ASSERT_FALSE(part.empty()) << "the status bar's part is named";
  ASSERT_TRUE(x.geometry(part, status));
  EXPECT_GE(status.width, window.width - 10);
  EXPECT_GE(status.height, 12) << "an empty status bar keeps a line's height";
  EXPECT_EQ(published_text(x, part), "") << "nothing written to it yet";

  // The Data tab is disabled: a click on it leaves the Volume page shown.
  const std::string data_tab = x.wait_window("^kit:111:1011:119$");
  ASSERT_FALSE(data_tab.empty());
  ASSERT_TRUE(x.click(data_tab, 8, 6));
  std::this_thread::sleep_for(300ms);
  ScreenArea area;
  EXPECT_TRUE(x.screen_area(x.wait_window(field(117, 1107)), area)) << "the Volume page still shows";

  // About, closed with OK.
  ASSERT_TRUE(x.click(x.wait_window("^kit:command:40004$"), 8, 8));
  const std::string version = x.wait_window(field(116, 1130));
  ASSERT_FALSE(version.empty());
  EXPECT_EQ(published_text(x, version), "Kalvor7-GUI Program (20211014)");
  ASSERT_TRUE(x.click(x.wait_window(field(116, 1)), 8, 6));
  bool gone = false;
  for (int i = 0; i < 50 && !gone; ++i) {
    gone = x.wait_windows(field(116, 1130), 100ms).empty();
    if (!gone) std::this_thread::sleep_for(100ms);
  }
  EXPECT_TRUE(gone) << "About closed with OK";

  // About again, closed with Escape.
  ASSERT_TRUE(x.click(x.wait_window("^kit:command:40004$"), 8, 8));
  ASSERT_FALSE(x.wait_window(field(116, 1130)).empty());
  const std::string about = x.wait_window("^About \\.\\.\\.$");
  ASSERT_FALSE(about.empty());
  std::this_thread::sleep_for(200ms);
  ASSERT_TRUE(x.focus(about));
  ASSERT_TRUE(x.key("Escape"));
  gone = false;
  for (int i = 0; i < 50 && !gone; ++i) {
    gone = x.wait_windows(field(116, 1130), 100ms).empty();
    if (!gone) std::this_thread::sleep_for(100ms);
  }
  EXPECT_TRUE(gone) << "About closed with Escape";

  // The Help button, then F1 over the plot pane: one start of the viewer each.
  const std::string page = (install / "Html" / "Kalvor7GUI.html").string();
  ASSERT_TRUE(x.click(x.wait_window("^kit:command:40002$"), 8, 8));
  EXPECT_EQ(wait_lines(viewed, 1), page + "\n");
  // A middle click gives the pane the keyboard (and draws no band).
  ASSERT_TRUE(x.click(plot, 40, 40, 2));
  ASSERT_TRUE(x.key("F1"));
  EXPECT_EQ(wait_lines(viewed, 2), page + "\n" + page + "\n");

  screenshot_and_close(x, app, root, "kalvor7_gui_window.png");
  if (HasFatalFailure()) return;
  const std::string settings = read_file((home / ".kalvor7_set").string());
  EXPECT_EQ(settings.substr(0, 5), "!----");
  EXPECT_NE(settings.find("  LastD = " + start.string() + "\n"), std::string::npos) << settings;
  EXPECT_NE(settings.find("!---- Graphics Prefrerences"), std::string::npos);
  std::error_code ec;
  fs::remove_all(root_dir, ec);
}

// Without KALVOR7 the help pages are found beside the program where it is
// installed (the program and Html/ side by side, as scripts/run stages
// them), and beside it in its build folder, where the build copies them.
TEST(Kalvor7GuiWindow, HelpBesideTheInstalledProgramOrInItsBuildFolder) {
  XvfbSession x(true);
  ASSERT_TRUE(x.ok()) << x.error();
  char pattern[] = "/tmp/kalvor7_gui_help_XXXXXX";
  const fs::path root_dir(::mkdtemp(pattern));
  const fs::path home = root_dir / "home", start = root_dir / "start", install = root_dir / "install";
  for (const fs::path& p : {home, start, install / "Html"}) fs::create_directories(p);
  write(install / "Html" / "Kalvor7GUI.html", "<html></html>\n");
  fs::copy_file(KALVOR7_GUI_PROGRAM, install / "Kalvor7-GUI");
  // Each run's viewer writes to a file of its own.
  const auto viewer_of = [&](int run) {
    const fs::path viewer = root_dir / ("viewer_" + std::to_string(run));
    write(viewer, "#!/bin/sh\nprintf '%s\\n' \"$*\" >> '" + (root_dir / ("viewed_" + std::to_string(run))).string() +
                      "'\n");
    ::chmod(viewer.c_str(), 0755);
    return viewer;
  };
  const fs::path build_page = fs::path(KALVOR7_GUI_PROGRAM).parent_path() / "Html" / "Kalvor7GUI.html";
  ASSERT_TRUE(fs::exists(build_page));

  const struct {
    const char* name;
    std::string program;
    fs::path page;
  } runs[] = {{"installed", (install / "Kalvor7-GUI").string(), install / "Html" / "Kalvor7GUI.html"},
              {"build folder", KALVOR7_GUI_PROGRAM, build_page}};
  int n = 0;
  for (const auto& r : runs) {
    SCOPED_TRACE(r.name);
    const fs::path viewer = viewer_of(n), viewed = root_dir / ("viewed_" + std::to_string(n));
    const fs::path here = fs::current_path();
    fs::current_path(start);
    const std::string out = std::string(KALVOR7_BUILD_DIR) + "/tests/fitting/kalvor7_gui_help_" +
                            std::to_string(n) + ".out";
    Process app = x.start({r.program}, out,
                          {"HOME=" + home.string(), "KALVOR7=", "KALVOR7_HELP_VIEWER=" + viewer.string()});
    fs::current_path(here);
    ++n;
    ASSERT_TRUE(app.started());
    const std::string root = x.wait_window("^Kalvor7-GUI Program$");
    ASSERT_FALSE(root.empty()) << read_file(out) << read_file(out + ".stderr");
    const std::string help = x.wait_window("^kit:command:40002$");
    ASSERT_FALSE(help.empty());
    // openbox places the window and takes the program's minimum size after
    // it shows: the click goes where the button is once that is done.
    EXPECT_TRUE(x.wait_still(root)) << x.window_manager_report();
    ASSERT_TRUE(x.click(help, 8, 8));
    std::string lines = wait_lines(viewed, 1);
    if (lines.empty() && x.wait_windows("^Error Message$", 300ms).empty()) {
      // Seen once on a loaded machine under the checkers, and not since: a
      // click that started no viewer and showed no box. The help is asked
      // for once more, so that this test judges where the page is found.
      std::cout << "[ NOTE     ] no viewer 5 s after the click on Help; clicked again" << std::endl;
      x.screenshot(std::string(KALVOR7_BUILD_DIR) + "/kalvor7_gui_help_first_click.png");
      ASSERT_TRUE(x.click(help, 10, 10));
      lines = wait_lines(viewed, 1, 20s);
    }
    ASSERT_GE(lines_in(lines), 1) << "error boxes: " << x.wait_windows("^Error Message$", 300ms).size()
                                  << "\nprogram running: " << app.running() << "\n"
                                  << read_file(out + ".stderr");
    std::istringstream shown(lines);
    for (std::string line; std::getline(shown, line);) EXPECT_EQ(fs::canonical(line), fs::canonical(r.page)) << line;
    EXPECT_TRUE(x.wait_windows("^Error Message$", 300ms).empty()) << "no box: the page was found";
    screenshot_and_close(x, app, root, "kalvor7_gui_help_" + std::to_string(n) + ".png");
    if (HasFatalFailure()) return;
  }
  std::error_code ec;
  fs::remove_all(root_dir, ec);
}

// Shrunk as far as openbox lets a user, the main window keeps a plot pane
// of 360 x 300 pixels beside the whole width of the panel, and no less
// however small a size is asked for; grown back, and after a shrink of a
// few pixels only, the panel has the width it had: the plot gives way and
// takes it back. A click in the plot and F1 still reach the program there.
TEST(Kalvor7GuiWindow, TheWindowHasAMinimumAndThePanelKeepsItsWidth) {
  XvfbSession x(true);
  ASSERT_TRUE(x.ok()) << x.error();
  char pattern[] = "/tmp/kalvor7_gui_minimum_XXXXXX";
  const fs::path root_dir(::mkdtemp(pattern));
  const fs::path home = root_dir / "home", install = root_dir / "install";
  for (const fs::path& p : {home, install / "Html"}) fs::create_directories(p);
  write(install / "Html" / "Kalvor7GUI.html", "<html></html>\n");
  const fs::path viewer = root_dir / "viewer", viewed = root_dir / "viewed";
  write(viewer, "#!/bin/sh\nprintf '%s\\n' \"$*\" >> '" + viewed.string() + "'\n");
  ::chmod(viewer.c_str(), 0755);
  const std::string out = std::string(KALVOR7_BUILD_DIR) + "/tests/fitting/kalvor7_gui_minimum.out";
  Process app = x.start({KALVOR7_GUI_PROGRAM}, out,
                        {"HOME=" + home.string(), "KALVOR7=" + install.string(),
                         "KALVOR7_HELP_VIEWER=" + viewer.string()});
  ASSERT_TRUE(app.started());
  const std::string root = x.wait_window("^Kalvor7-GUI Program$");
  ASSERT_FALSE(root.empty()) << read_file(out) << read_file(out + ".stderr");
  const std::string plot = x.wait_window("^kit:graphics:[0-9]+$");
  ASSERT_FALSE(plot.empty());
  std::this_thread::sleep_for(500ms);

  // Where the plot pane starts in the window: the panel's width and the sash.
  struct layout {
    Geometry window, plot;
    int panel() const { return plot.x - window.x; }
  };
  const auto now = [&] {
    layout l;
    EXPECT_TRUE(x.geometry(root, l.window));
    EXPECT_TRUE(x.geometry(plot, l.plot));
    return l;
  };
  // Asks for a size and waits until the window has taken one.
  const auto resize = [&](int width, int height) {
    const layout before = now();
    EXPECT_EQ(x.run({"xdotool", "windowsize", root, std::to_string(width), std::to_string(height)}).status, 0);
    layout l = before;
    for (int i = 0; i < 30; ++i) {
      std::this_thread::sleep_for(100ms);
      l = now();
      if (l.window.width != before.window.width || l.window.height != before.window.height) break;
    }
    std::this_thread::sleep_for(400ms);
    return now();
  };
  const layout start = now();
  ASSERT_GT(start.panel(), 400) << "the panel beside the plot";

  for (const auto& [w, h] : {std::pair{50, 50}, std::pair{400, 200}}) {
    SCOPED_TRACE("asked for " + std::to_string(w) + " x " + std::to_string(h));
    const layout smallest = resize(w, h);
    EXPECT_EQ(smallest.plot.width, 360) << "the smallest plot pane";
    EXPECT_EQ(smallest.plot.height, 300);
    EXPECT_EQ(smallest.panel(), start.panel()) << "the panel kept its width";
    EXPECT_GT(smallest.window.width, w);
    EXPECT_GT(smallest.window.height, h);
    if (w == 50) {
      ASSERT_TRUE(x.screenshot(std::string(KALVOR7_BUILD_DIR) + "/kalvor7_gui_minimum.png"));
      // A click in the plot, then F1: help, as at any size.
      ASSERT_TRUE(x.click(plot, 40, 40, 2));
      ASSERT_TRUE(x.key("F1"));
      EXPECT_EQ(wait_lines(viewed, 1), (install / "Html" / "Kalvor7GUI.html").string() + "\n");
    }
    const layout back = resize(start.window.width, start.window.height);
    EXPECT_EQ(back.panel(), start.panel()) << "the panel's width back after the window grew";
    EXPECT_EQ(back.plot.width, start.plot.width);
  }
  // A shrink of a few pixels, a larger window, then the start again.
  for (const auto& [w, h] : {std::pair{start.window.width - 8, start.window.height - 40},
                             std::pair{start.window.width + 200, start.window.height + 100},
                             std::pair{start.window.width, start.window.height}}) {
    const layout l = resize(w, h);
    EXPECT_EQ(l.panel(), start.panel()) << w << " x " << h;
  }
  screenshot_and_close(x, app, root, "kalvor7_gui_minimum_back.png");
  std::error_code ec;
  fs::remove_all(root_dir, ec);
}

// The X server ends under the running program: it writes its settings and
// ends with status 1, whether or not it was writing to the display then
// (it ignores SIGPIPE, which would end it first), and a settings file it
// cannot write is told on stderr, not in a box no display can show.
TEST(Kalvor7GuiWindow, ALostDisplayWritesTheSettingsAndShowsNoBox) {
  for (const bool writable : {true, false}) {
    SCOPED_TRACE(writable ? "the settings can be written" : "the settings file is a folder");
    XvfbSession x;
    ASSERT_TRUE(x.ok()) << x.error();
    char pattern[] = "/tmp/kalvor7_gui_lost_XXXXXX";
    const fs::path home(::mkdtemp(pattern));
    const std::string out = std::string(KALVOR7_BUILD_DIR) + "/tests/fitting/kalvor7_gui_lost_" +
                            (writable ? "written" : "refused") + ".out";
    Process app = x.start({KALVOR7_GUI_PROGRAM}, out, {"HOME=" + home.string(), "KALVOR7="});
    ASSERT_TRUE(app.started());
    ASSERT_FALSE(x.wait_window("^Kalvor7-GUI Program$").empty()) << read_file(out + ".stderr");
    ASSERT_FALSE(x.wait_window("^kit:graphics:[0-9]+$").empty());
    std::this_thread::sleep_for(500ms);
    const std::string status = read_file("/proc/" + std::to_string(app.pid()) + "/status");
    const std::size_t at = status.find("SigIgn:");
    ASSERT_NE(at, std::string::npos);
    EXPECT_NE(std::stoull(status.substr(at + 7), nullptr, 16) & (1ull << (SIGPIPE - 1)), 0u) << "SIGPIPE ignored";
    const fs::path settings = home / ".kalvor7_set";
    if (!writable) fs::create_directories(settings / "kept");

    ASSERT_TRUE(x.end_server());
    const auto ended = app.wait(30s);
    ASSERT_TRUE(ended.has_value()) << "still running without its display";
    EXPECT_EQ(*ended, 1);
    const std::string errors = read_file(out + ".stderr");
    EXPECT_NE(errors.find("connection to the X display was lost"), std::string::npos) << errors;
    if (writable) {
      EXPECT_EQ(read_file(settings.string()).substr(0, 5), "!----") << errors;
    } else {
      EXPECT_NE(errors.find("The setting file could not open in " + settings.string()), std::string::npos) << errors;
      EXPECT_TRUE(fs::exists(settings / "kept"));
    }
    std::error_code ec;
    fs::remove_all(home, ec);
  }
}

}  // namespace
