// The start-up shared by Kalvor7-GUI's real-window tests: a scratch folder
// (HOME, the start folder, an install folder with Html), fixture files
// copied into the start folder, the program started there under Xvfb, and a
// data file opened through the toolbar's Open and its chooser. Clicks that
// open a window are made again until it shows, and every wait polls with a
// generous limit, so a slow two-core machine under the checkers passes too.
#ifndef KALVOR7_TESTS_FITTING_GUI_WINDOW_SESSION_H
#define KALVOR7_TESTS_FITTING_GUI_WINDOW_SESSION_H

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "grid_cells.h"
#include "open_list.h"
#include "xvfb_session.h"

// Last: it and Xutil bring in Xlib and its macros.
#include "../calculator/calc_window.h"
#include <X11/Xutil.h>

namespace gui_window {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

inline std::string field(int dialog, int f) {
  return "^kit:" + std::to_string(dialog) + ":" + std::to_string(f) + "$";
}

// Polls a published property until it reads `want`; the last reading.
inline std::string wait_property(kalvor7_window::XvfbSession& x, const std::string& window, const std::string& name,
                                 const std::string& want, std::chrono::milliseconds deadline = 20s) {
  std::string now;
  const auto end = std::chrono::steady_clock::now() + deadline;
  while ((now = x.property(window, name)) != want && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(100ms);
  return now;
}

// Whether no window of that name is left, polled until the deadline.
inline bool wait_gone(kalvor7_window::XvfbSession& x, const std::string& name_regex,
                      std::chrono::milliseconds deadline = 20s) {
  const auto end = std::chrono::steady_clock::now() + deadline;
  while (!x.wait_windows(name_regex, 100ms).empty()) {
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(100ms);
  }
  return true;
}

// Clicks a window until a window named `opens` shows; its id, "" when it
// never did.
inline std::string click_until(kalvor7_window::XvfbSession& x, const std::string& button, int px, int py,
                               const std::string& opens, int attempts = 6) {
  std::string shown;
  for (int attempt = 0; attempt < attempts && shown.empty(); ++attempt) {
    const std::string id = x.wait_window(button, 10s);
    if (id.empty() || !x.click(id, px, py)) continue;
    shown = x.wait_window(opens, 5s);
  }
  return shown;
}

// Answers a message box titled `title` with the Return key and waits until
// it has gone.
inline void answer_box(kalvor7_window::XvfbSession& x, const std::string& title) {
  const std::string box = x.wait_window("^" + title + "$");
  ASSERT_FALSE(box.empty()) << "no box " << title;
  ASSERT_TRUE(x.wait_put_up(box)) << title << " is not put up whole";
  ASSERT_TRUE(x.focus(box));
  ASSERT_TRUE(x.key("Return"));
  EXPECT_TRUE(wait_gone(x, "^" + title + "$")) << title << " stays after Return";
}

// What a window's Motif window-manager hints (_MOTIF_WM_HINTS: flags,
// functions, decorations) offer the user in its frame; `given` is false when
// the window has no such hints.
struct frame_offer {
  bool given = false;
  bool close = false, minimise = false, maximise = false, resize = false;
};
inline frame_offer offered(kalvor7_window::XvfbSession& x, const std::string& window) {
  const std::vector<long> h = x.numbers(window, "_MOTIF_WM_HINTS");
  frame_offer o;
  if (h.size() < 3 || (h[0] & 3) != 3) return o;
  o.given = true;
  // Bit 0 of either word stands for all but the bits given.
  const auto has = [](long word, long bit) { return (word & 1) != 0 ? (word & bit) == 0 : (word & bit) != 0; };
  const long functions = h[1], decorations = h[2];
  o.close = has(functions, 32) || has(decorations, 16);  // close, or the window menu that holds it
  o.minimise = has(functions, 8) || has(decorations, 32);
  o.maximise = has(functions, 16) || has(decorations, 64);
  o.resize = has(functions, 2) || has(decorations, 4);
  return o;
}

// Whether the window manager lets the user maximise or resize the window
// (_NET_WM_ALLOWED_ACTIONS, which it sets from the hints).
inline bool manager_allows_sizing(kalvor7_window::XvfbSession& x, const std::string& window) {
  const std::string actions = x.run({"xprop", "-id", window, "_NET_WM_ALLOWED_ACTIONS"}).output;
  return actions.find("_NET_WM_ACTION_MAXIMIZE") != std::string::npos ||
         actions.find("_NET_WM_ACTION_RESIZE") != std::string::npos;
}

// The state the window manager keeps of a top-level window (WM_STATE): 1
// shown, 3 minimised, 0 neither (withdrawn, or no such window).
inline long wm_state(kalvor7_window::XvfbSession& x, const std::string& window) {
  const std::vector<long> state = x.numbers(window, "WM_STATE");
  return state.empty() ? 0 : state.front();
}

// Polls the state until it reads `want`; the last reading.
inline long wait_wm_state(kalvor7_window::XvfbSession& x, const std::string& window, long want,
                          std::chrono::milliseconds deadline = 10s) {
  long now = wm_state(x, window);
  for (const auto end = std::chrono::steady_clock::now() + deadline;
       now != want && std::chrono::steady_clock::now() < end; now = wm_state(x, window))
    std::this_thread::sleep_for(40ms);
  return now;
}

// Whether the window manager is told the window is a dialog of the
// program's window group: of type dialog, transient for the root window,
// the main window named the group's leader by both.
inline bool dialog_of_the_group(kalvor7_window::XvfbSession& x, const std::string& window,
                                const std::string& main_window) {
  const std::string type = x.run({"xprop", "-id", window, "_NET_WM_WINDOW_TYPE"}).output;
  Display* d = XOpenDisplay(x.display().c_str());
  if (d == nullptr) return false;
  const long root = long(DefaultRootWindow(d));
  const Window leader = Window(std::stoul(main_window));
  const auto led = [&](const std::string& w) {
    XWMHints* h = XGetWMHints(d, Window(std::stoul(w)));
    const bool yes = h != nullptr && (h->flags & WindowGroupHint) != 0 && h->window_group == leader;
    if (h != nullptr) XFree(h);
    return yes;
  };
  const bool grouped = led(window) && led(main_window);
  XCloseDisplay(d);
  return grouped && type.find("= _NET_WM_WINDOW_TYPE_DIALOG") != std::string::npos &&
         x.numbers(window, "WM_TRANSIENT_FOR") == std::vector<long>{root};
}

// About from the main toolbar, asked again until it opens (the program
// answers: a click made while it is busy is queued, so each try waits long
// enough for the box an earlier click may open; the button is looked up for
// each try), then its OK clicked until it has gone (the box is modal: until
// then the main window takes no close box).
inline void about_opens_and_closes(kalvor7_window::XvfbSession& x) {
  std::string version;
  for (int i = 0; i < 8 && version.empty(); ++i) {
    const std::string about = x.wait_window("^kit:command:40004$", 10s);
    if (about.empty() || !x.click(about, 8, 8)) continue;
    version = x.wait_window(field(116, 1130), 20s);
  }
  ASSERT_FALSE(version.empty()) << "About opens: the program answers";
  bool gone = false;
  for (int i = 0; i < 10 && !gone; ++i) {
    const std::string ok = x.wait_window(field(116, 1), 5s);
    if (ok.empty()) break;
    ASSERT_TRUE(x.click(ok, 8, 6));
    gone = wait_gone(x, field(116, 1130), 3s);
  }
  ASSERT_TRUE(gone) << "About closed by its button";
}

// Opens a drop-down list with a click, moves its highlight by the arrow
// keys and chooses with Return, which closes the list: the list's coming,
// each move of its highlight and its going are waited for.
inline void choose_by_keys(kalvor7_window::XvfbSession& x, const std::string& list, const std::string& key,
                           int times) {
  ASSERT_TRUE(x.click(list, 20, 8));
  const std::string open = kalvor7_window::wait_open_list(x);
  ASSERT_FALSE(open.empty()) << "the click opened no list";
  std::string highlight;
  for (const auto end = std::chrono::steady_clock::now() + 10s;
       (highlight = x.property(open, "KIT_CHOICE")).empty() && std::chrono::steady_clock::now() < end;)
    std::this_thread::sleep_for(40ms);
  ASSERT_FALSE(highlight.empty()) << "the list shows no highlight";
  for (int i = 0; i < times; ++i) {
    ASSERT_TRUE(x.key(key));
    const int before = std::stoi(highlight);
    const int step = key == "Down" ? 1 : -1;
    ASSERT_EQ(kalvor7_window::wait_highlight(x, open, std::max(before + step, 0)), std::max(before + step, 0))
        << key << " did not move the highlight from item " << before;
    highlight = std::to_string(std::max(before + step, 0));
  }
  ASSERT_TRUE(x.key("Return"));
  ASSERT_TRUE(kalvor7_window::wait_list_closed(x)) << "Return left the list open";
}

// An EoS page's model chosen by the keys as Birch-Murnaghan, and its order
// "3rd" clicked: the windows of the two fields by name.
inline void choose_bm3(kalvor7_window::XvfbSession& x, const std::string& model_field, const std::string& third_field) {
  const std::string model = x.wait_window(model_field);
  ASSERT_NO_FATAL_FAILURE(choose_by_keys(x, model, "Down", 2));
  ASSERT_EQ(wait_property(x, model, "KIT_TEXT", "Birch-Murnaghan"), "Birch-Murnaghan");
  const std::string third = x.wait_window(third_field);
  ASSERT_TRUE(x.click(third, 6, 8));
  ASSERT_EQ(wait_property(x, third, "KIT_TICK", "1"), "1");
}

// Drags the panel's scroll bar (beside the main panel, inside the window)
// from one height of the window to another.
inline void drag_panel_scrollbar(kalvor7_window::XvfbSession& x, const kalvor7_window::Geometry& root, int from_y,
                                 int to_y) {
  const std::string sx = std::to_string(root.x + 602);
  ASSERT_EQ(x.run({"xdotool", "mousemove", sx, std::to_string(root.y + from_y), "mousedown", "1", "mousemove", sx,
                   std::to_string(root.y + (from_y + to_y) / 2), "mousemove", sx, std::to_string(root.y + to_y),
                   "mouseup", "1"})
                .status,
            0);
  std::this_thread::sleep_for(400ms);
}

// Types a value over a cell's text, then Return: a click opens the cell's
// editor, a triple click in it selects its text, which the typing replaces.
inline void type_over_cell(kalvor7_window::XvfbSession& x, const std::string& grid, int column, int row,
                           const std::string& text) {
  const std::optional<kalvor7_window::grid_cell> cell =
      kalvor7_window::find_cell(kalvor7_window::grid_cells(x, grid), column, row);
  ASSERT_TRUE(cell) << "cell " << column << " " << row << " is not shown\n" << x.property(grid, "KIT_CELLS");
  ASSERT_TRUE(kalvor7_window::click_cell(x, grid, column, row));
  std::this_thread::sleep_for(300ms);
  ASSERT_EQ(x.run({"xdotool", "mousemove", "--window", grid, std::to_string(cell->x + cell->width / 2),
                   std::to_string(cell->y + cell->height / 2), "click", "--repeat", "3", "--delay", "60", "1"})
                .status,
            0);
  ASSERT_TRUE(x.type(text));
  ASSERT_TRUE(x.key("Return"));
}

// Types values into column `column` of a grid, rows 1, 2, ...: each cell's
// text is selected and replaced, and typed again until the cell shows the
// number (each edit redraws the page, which can take a key press away).
// A failure names the row and keeps a screenshot `failed_shot` in the
// build folder.
inline void type_cells(kalvor7_window::XvfbSession& x, const std::string& grid, int column,
                       const std::vector<std::string>& values, const std::string& failed_shot) {
  auto shows = [](const std::string& shown, const std::string& want) {
    return !shown.empty() && shown.find_first_not_of("0123456789.-+eE ") == std::string::npos &&
           std::stof(shown) == std::stof(want);
  };
  for (int r = 1; r <= static_cast<int>(values.size()); ++r) {
    const std::string& want = values[static_cast<std::size_t>(r - 1)];
    std::string shown;
    for (int attempt = 0; attempt < 5 && !shows(shown, want); ++attempt) {
      std::this_thread::sleep_for(300ms);
      ASSERT_TRUE(kalvor7_window::click_cell(x, grid, column, r)) << x.property(grid, "KIT_CELLS");
      std::this_thread::sleep_for(300ms);
      // The editor opens on the cell's text: it is emptied first.
      ASSERT_TRUE(x.key("Home"));
      ASSERT_TRUE(x.key("shift+End"));
      ASSERT_TRUE(x.type(want));
      ASSERT_TRUE(x.key("Return"));
      for (int i = 0; i < 30 && !shows(shown = kalvor7_window::cell_text(kalvor7_window::grid_cells(x, grid), column, r)
                                                    .value_or(""),
                                       want);
           ++i)
        std::this_thread::sleep_for(100ms);
    }
    if (!shows(shown, want)) (void)x.screenshot(std::string(KALVOR7_BUILD_DIR) + "/" + failed_shot);
    ASSERT_TRUE(shows(shown, want)) << "row " << r << " shows " << shown << "\n" << x.property(grid, "KIT_CELLS");
  }
}

// One run of the program in its own scratch folder. The folder is removed
// when the test passed and kept for a look when it failed.
class program {
 public:
  explicit program(kalvor7_window::XvfbSession& session) : x(session) {}
  program(const program&) = delete;
  program& operator=(const program&) = delete;
  ~program() {
    if (!root_dir.empty() && !::testing::Test::HasFailure()) {
      app.kill_now();
      std::error_code ec;
      fs::remove_all(root_dir, ec);
    }
  }

  // What a test adds to the scratch folder before the program starts;
  // it answers more variables for the program's environment.
  using preparation = std::function<std::vector<std::string>(const program&)>;

  // Makes the folders, copies the fixtures (paths under tests/data) into
  // the start folder, lets `prepare` add what the test needs, and starts
  // the program there; `name` names the scratch folder and the program's
  // output in the build folder.
  void start(const std::string& name, const std::vector<std::string>& fixtures,
             const std::vector<std::string>& extra_env = {}, const preparation& prepare = {}) {
    ASSERT_TRUE(x.ok()) << x.error();
    std::string pattern = "/tmp/" + name + "_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_dir = pattern;
    home = root_dir / "home";
    folder = root_dir / "start";
    install = root_dir / "install";
    for (const fs::path& p : {home, folder, install / "Html"}) fs::create_directories(p);
    for (const std::string& f : fixtures) {
      const fs::path from = fs::path(KALVOR7_TEST_DATA) / f;
      fs::copy_file(from, folder / from.filename());
    }
    std::vector<std::string> env = {"HOME=" + home.string()};
    if (kalvor7_is_install) env.push_back("KALVOR7=" + install.string());
    env.insert(env.end(), extra_env.begin(), extra_env.end());
    if (prepare) {
      const std::vector<std::string> more = prepare(*this);
      env.insert(env.end(), more.begin(), more.end());
    }
    out = std::string(KALVOR7_BUILD_DIR) + "/tests/fitting/" + name + ".out";
    const fs::path here = fs::current_path();
    fs::current_path(folder);
    app = x.start({executable}, out, env);
    fs::current_path(here);
    ASSERT_TRUE(app.started());
    root = x.wait_window("^Kalvor7-GUI Program$", 60s);
    ASSERT_FALSE(root.empty()) << kalvor7_window::read_file(out) << kalvor7_window::read_file(out + ".stderr");
  }

  // Clicks `button` until the chooser titled `title` shows, types the
  // file's name (the chooser's selection holds the start folder), Enter,
  // and waits until the chooser has gone; then the keyboard goes back to the
  // main window, as a window manager gives it (without one it stays with the
  // root and the window's fields ignore keys).
  void choose_file(const std::string& button, int px, int py, const std::string& title,
                   const std::string& file_name) {
    const std::string chooser = click_until(x, button, px, py, title);
    ASSERT_FALSE(chooser.empty()) << "no chooser " << title;
    // The name is typed after what the selection shows once the chooser has
    // filled it.
    ASSERT_TRUE(x.wait_put_up(chooser)) << "the chooser " << title << " is not put up whole";
    ASSERT_TRUE(x.focus(chooser));
    ASSERT_TRUE(x.type(file_name));
    ASSERT_TRUE(x.key("Return"));
    ASSERT_TRUE(wait_gone(x, title)) << "the chooser took the typed name";
    ASSERT_TRUE(x.focus(root));
  }

  // Open data file from the toolbar, the file in the start folder.
  void open_data(const std::string& file_name) {
    choose_file("^kit:command:40102$", 8, 8, "^Load Experimental data file for Kalvor7-GUI Program$", file_name);
  }

  // A screenshot kept in the build folder, then the close box: the program
  // must end with status 0.
  void screenshot_and_close(const std::string& shot) { calc_window::screenshot_and_close(x, app, root, shot); }

  std::string out_text() const { return kalvor7_window::read_file(out); }

  kalvor7_window::XvfbSession& x;
  // The program started, and whether KALVOR7 names the scratch install
  // folder; a test of the installed programs sets both before start.
  std::string executable = KALVOR7_GUI_PROGRAM;
  bool kalvor7_is_install = true;
  fs::path root_dir, home, folder, install;
  std::string out, root;
  kalvor7_window::Process app;
};

}  // namespace gui_window

#endif
