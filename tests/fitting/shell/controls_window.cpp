// Kalvor7-GUI's controls in a real window under Xvfb and openbox, as a user
// meets them, each test with the T-P-V fixture opened through the chooser:
// - every drop-down list of the Volume page opens on one click on its text
//   (the list is mapped under it) and takes a choice from the keyboard;
// - an open list's arrow keys choose nothing: Return does, once, and a box
//   that the choice brings comes after the list has closed;
// - the Preferences dialog's radio boxes are drawn as the kit holds them:
//   a dot in the chosen one's circle, none in the others, also after a
//   click moves the choice; its frame offers no close box, minimising,
//   maximising or resizing, and a close request leaves it up; minimised
//   from the button openbox draws all the same, or as a task bar asks, it
//   goes alone and comes back at once; it goes with the main window, and
//   comes back with it, with the focus, or brings it back; About's frame
//   offers its close box, which closes it;
// - the log window stays above the main window after a click there, by the
//   window manager's stacking order (_NET_CLIENT_LIST_STACKING); the fit's
//   question, a short text then, shows its long title whole in the bar;
// - Help with a viewer that fails at once, or with no viewer on PATH, shows
//   the error box (a long text in lines that fit the screen), and the
//   program goes on.
// Screenshots are kept in the build folder.
#include <X11/Xlib.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>

#include "fitting/gui_window_session.h"
#include "open_list.h"

namespace {

using namespace kalvor7_window;
using gui_window::field;
using gui_window::dialog_of_the_group;
using gui_window::wait_property;
using gui_window::wait_wm_state;
using gui_window::wm_state;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

constexpr int VOLUME_PAGE = 117, EOS_PAGE = 158, PREFERENCES = 161;
constexpr int ACTIVE = 1046, GROUP = 1112, MODEL = 1047, ORDER_3RD = 1049, PARAMETERS = 1052, FIT = 1066, THERMAL = 1165, CROSS = 1296, AXIS_X = 1198,
              AXIS_Y = 1199, LOG_ON_WINDOW = 1270, PREFS_BUTTON = 1416;
constexpr int PREF_VOLUME = 1322, PREF_A = 1319;

class ControlsWindow : public ::testing::Test {
 protected:
  ControlsWindow() : x(true), gui(x) {}

  void start(const std::vector<std::string>& env = {}, const gui_window::program::preparation& prepare = {}) {
    ASSERT_NO_FATAL_FAILURE(gui.start(std::string("controls_window_") + test_name(), {"data_tab/tpv.dat"}, env,
                                      prepare));
    ASSERT_NO_FATAL_FAILURE(gui.open_data("tpv.dat"));
    ASSERT_EQ(wait_property(x, x.wait_window(field(VOLUME_PAGE, 1107)), "KIT_TICK", "1"), "1") << "group 1";
  }
  static const char* test_name() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }
  void shot(const std::string& name) { ASSERT_TRUE(x.screenshot(std::string(KALVOR7_BUILD_DIR) + "/" + name)); }

  XvfbSession x;
  gui_window::program gui;
};

// Whether a popup (an override-redirect window on the screen) lies under a
// control, its top within a few pixels of the control's bottom.
bool list_under(XvfbSession& x, const std::string& control) {
  Geometry c;
  if (!x.geometry(control, c)) return false;
  Display* d = XOpenDisplay(x.display().c_str());
  if (d == nullptr) return false;
  bool found = false;
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count) != 0) {
    for (unsigned i = 0; i < count && !found; ++i) {
      XWindowAttributes a;
      if (XGetWindowAttributes(d, children[i], &a) == 0 || a.map_state != IsViewable || !a.override_redirect) continue;
      found = a.y >= c.y + c.height - 4 && a.y <= c.y + c.height + 12 && a.x < c.x + c.width && a.x + a.width > c.x;
    }
    XFree(children);
  }
  XCloseDisplay(d);
  return found;
}

bool wait_list(XvfbSession& x, const std::string& control, bool shown) {
  for (int i = 0; i < 30; ++i) {
    if (list_under(x, control) == shown) return true;
    std::this_thread::sleep_for(100ms);
  }
  return false;
}

TEST_F(ControlsWindow, EveryDropDownOfTheVolumePageOpensOnOneClick) {
  ASSERT_NO_FATAL_FAILURE(start());
  const std::string active = x.wait_window(field(EOS_PAGE, ACTIVE));
  ASSERT_TRUE(x.click(active, 6, 8));
  ASSERT_EQ(wait_property(x, active, "KIT_TICK", "1"), "1");
  // In page order; the model and thermal model are chosen, which enables
  // the cross term. The click falls on the text, not on the arrow.
  struct row {
    int dialog, field;
    bool choose;
  };
  const row rows[] = {{EOS_PAGE, GROUP, false},         {EOS_PAGE, MODEL, true},          {EOS_PAGE, THERMAL, true},
                      {EOS_PAGE, CROSS, false},         {VOLUME_PAGE, AXIS_X, false},     {VOLUME_PAGE, AXIS_Y, false}};
  for (const row& r : rows) {
    SCOPED_TRACE("field " + std::to_string(r.field));
    const std::string list = x.wait_window(field(r.dialog, r.field));
    ASSERT_FALSE(list.empty());
    const std::string before = x.property(list, "KIT_TEXT");
    ASSERT_TRUE(wait_list(x, list, false));
    ASSERT_TRUE(x.click(list, 20, 8));
    const bool opened = wait_list(x, list, true);
    if (!opened) shot("controls_window_list_not_open.png");
    ASSERT_TRUE(opened) << "one click did not open the list";
    ASSERT_TRUE(x.key(r.choose ? "Down" : "Escape"));
    if (r.choose) {
      ASSERT_TRUE(x.key("Return"));
    }
    EXPECT_TRUE(wait_list(x, list, false)) << "the list stays open";
    if (r.choose) {
      EXPECT_NE(wait_property(x, list, "KIT_TEXT", before + " (changed)", 3s), before) << "no choice taken";
    }
  }
  gui.screenshot_and_close("controls_window_drop_downs.png");
}

// Redraws of the plot the program has traced on its stderr.
std::size_t redraws(const gui_window::program& gui) {
  const std::string err = read_file(gui.out + ".stderr");
  std::size_t n = 0;
  for (std::size_t at = err.find("plotting_graph "); at != std::string::npos; at = err.find("plotting_graph ", at + 1))
    ++n;
  return n;
}

// Whether a message box is on the screen, polled for `deadline`.
bool box_shows(XvfbSession& x, std::chrono::milliseconds deadline) {
  return !x.wait_windows("^(Information|Warning|Error) Message$", deadline).empty();
}

// An open list only moves its highlight: the program hears of one choice,
// when Return has closed the list, and a box that the choice brings comes
// over the closed list. On the way down the X-axis list lies "Temperature",
// which the program refuses for an EoS without a thermal model; the thermal
// model list passes six models on its way to Mie-Gruneisen-Debye, which
// brings the box on units.
TEST_F(ControlsWindow, AnOpenListChoosesOnceWhenClosed) {
  ASSERT_NO_FATAL_FAILURE(start({"KALVOR7_TRACE_PLOT=1"}));
  // Tall enough for the plot frame's boxes.
  ASSERT_EQ(x.run({"xdotool", "windowsize", gui.root, "1000", "900"}).status, 0);
  ASSERT_TRUE(x.wait_still(gui.root));
  const std::string active = x.wait_window(field(EOS_PAGE, ACTIVE));
  ASSERT_TRUE(x.click(active, 6, 8));
  ASSERT_EQ(wait_property(x, active, "KIT_TICK", "1"), "1");
  ASSERT_NO_FATAL_FAILURE(gui_window::choose_bm3(x, field(EOS_PAGE, MODEL), field(EOS_PAGE, 1049)));
  const std::string curves = x.wait_window(field(VOLUME_PAGE, 1414));
  ASSERT_TRUE(x.click(curves, 6, 8));
  ASSERT_EQ(wait_property(x, curves, "KIT_TICK", "1"), "1");

  struct row {
    const char* what;
    int dialog, field, downs;
    std::string before, after;
    bool box;  // the choice brings a box
  };
  const row rows[] = {{"X axis", VOLUME_PAGE, AXIS_X, 2, "Pressure", "Strain", false},
                      {"thermal model", EOS_PAGE, THERMAL, 7, "---- None ----", "Mie-Gruneisen-Debye", true}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    const std::string list = x.wait_window(field(r.dialog, r.field));
    ASSERT_EQ(wait_property(x, list, "KIT_TEXT", r.before), r.before);
    std::this_thread::sleep_for(500ms);
    const std::size_t drawn = redraws(gui);
    ASSERT_TRUE(x.click(list, 20, 8));
    ASSERT_TRUE(wait_list(x, list, true)) << "the list did not open";
    for (int i = 0; i < r.downs; ++i) {
      ASSERT_TRUE(x.key("Down"));
      std::this_thread::sleep_for(150ms);
    }
    EXPECT_FALSE(box_shows(x, 700ms)) << "a box while the list is open";
    EXPECT_TRUE(list_under(x, list)) << "the list closed before Return";
    EXPECT_EQ(x.property(list, "KIT_TEXT"), r.before) << "the program heard of a choice before Return";
    EXPECT_EQ(redraws(gui), drawn) << "the plot was redrawn for an item passed over";
    ASSERT_TRUE(x.key("Return"));
    EXPECT_EQ(wait_property(x, list, "KIT_TEXT", r.after), r.after);
    if (r.box) {
      ASSERT_TRUE(box_shows(x, 10s)) << "no box on units";
      EXPECT_FALSE(list_under(x, list)) << "the box came over the open list";
      shot("controls_window_list_box.png");
      ASSERT_NO_FATAL_FAILURE(gui_window::answer_box(x, "Warning Message"));
    }
    EXPECT_FALSE(box_shows(x, 1500ms)) << "a box after the choice (or a second one)";
    EXPECT_TRUE(wait_list(x, list, false)) << "the list stays open";
  }
  // The keyboard is the page's again: Down on the closed thermal model list
  // opens it, and Escape closes it on the model chosen.
  const std::string thermal = x.wait_window(field(EOS_PAGE, THERMAL));
  ASSERT_TRUE(x.key("Down"));
  EXPECT_TRUE(wait_list(x, thermal, true)) << "Down did not open the closed list";
  ASSERT_TRUE(x.key("Up"));
  ASSERT_TRUE(x.key("Escape"));
  EXPECT_TRUE(wait_list(x, thermal, false));
  EXPECT_EQ(x.property(thermal, "KIT_TEXT"), "Mie-Gruneisen-Debye");
  gui.screenshot_and_close("controls_window_lists_chosen.png");
}

// Tabs until the grid has the keyboard (it frames a cell): its cell, "" when
// it never came.
std::string tab_into(XvfbSession& x, const std::string& grid) {
  std::string at;
  for (int tabs = 0; tabs < 12; ++tabs) {
    for (int i = 0; i < 10 && (at = x.property(grid, "KIT_CURSOR")).empty(); ++i) std::this_thread::sleep_for(50ms);
    if (!at.empty()) return at;
    if (!x.key("Tab")) return "";
  }
  return at;
}

// The grid's keyboard cell once it is `want`, polled.
std::string cursor_at(XvfbSession& x, const std::string& grid, const std::string& want) {
  return wait_property(x, grid, "KIT_CURSOR", want, 10s);
}

// The drop-down lists of the Volume page, of the Isotherm Dialog's grid and
// of the Preferences' grids, as a user meets them under openbox:
// - the click that closes the X-axis list falls on "Experimental Data" and
//   leaves the box as it was;
// - a press on the X-axis list's face held down to "Strain" chooses it;
// - on a closed list Control+Home and other keys change nothing (the model
//   list keeps "Birch-Murnaghan", where Motif's took "---- None ----");
// - the Isotherm Dialog's and the Preferences' menu cells by the keyboard
//   alone: Return opens a cell's list, Down moves its highlight, Return
//   takes it (the dialog's default button stays unpressed), Escape closes it
//   on the choice it had; the Preferences keep the choice after Exit.
TEST_F(ControlsWindow, ListsOfPagesAndGridsTakeTheKeyboardAndTheClosingClickActsOnNothing) {
  ASSERT_NO_FATAL_FAILURE(gui.start(std::string("controls_window_") + test_name(),
                                    {"volume_tab/ptv.dat", "volume_tab/ptv_bm3_berman.eos"}));
  ASSERT_NO_FATAL_FAILURE(gui.open_data("ptv.dat"));
  ASSERT_EQ(wait_property(x, x.wait_window(field(VOLUME_PAGE, 1107)), "KIT_TICK", "1"), "1") << "group 1";
  ASSERT_NO_FATAL_FAILURE(
      gui.choose_file(field(EOS_PAGE, 1237), 6, 6, "^EoS file for Kalvor7-GUI Program$", "ptv_bm3_berman.eos"));
  ASSERT_EQ(wait_property(x, x.wait_window(field(EOS_PAGE, ACTIVE)), "KIT_TICK", "1"), "1") << "EoS1 active";
  // Tall enough for the plot frame.
  ASSERT_EQ(x.run({"xdotool", "windowsize", gui.root, "1000", "900"}).status, 0);
  ASSERT_TRUE(x.wait_still(gui.root));

  // The closing click on "Experimental Data", under the open X-axis list.
  const std::string x_axis = x.wait_window(field(VOLUME_PAGE, AXIS_X));
  const std::string data_box = x.wait_window(field(VOLUME_PAGE, 1021));
  const std::string ticked = x.property(data_box, "KIT_TICK");
  ASSERT_EQ(wait_property(x, x_axis, "KIT_TEXT", "Pressure"), "Pressure");
  ASSERT_TRUE(x.click(x_axis, 20, 8));
  std::string list = wait_open_list(x);
  ASSERT_FALSE(list.empty()) << "the X-axis list did not open";
  shot("controls_window_x_list_open.png");
  ASSERT_TRUE(x.click(data_box, 8, 8));
  EXPECT_TRUE(wait_list_closed(x)) << "the click outside left the list open";
  // A click opens the list again on its choice: the closing click has been
  // taken by then.
  ASSERT_TRUE(x.click(x_axis, 20, 8));
  list = wait_open_list(x);
  ASSERT_FALSE(list.empty());
  EXPECT_EQ(wait_highlight(x, list, 0), 0) << "the closing click chose";
  EXPECT_EQ(x.property(data_box, "KIT_TICK"), ticked) << "the closing click reached the box";
  ASSERT_TRUE(x.key("Escape"));
  ASSERT_TRUE(wait_list_closed(x));

  // A press on the face held down to "Strain".
  ASSERT_EQ(x.run({"xdotool", "mousemove", "--window", x_axis, "20", "8", "mousedown", "1"}).status, 0);
  list = wait_open_list(x);
  ASSERT_FALSE(list.empty()) << "the press did not open the list";
  const std::optional<list_item> strain = find_item(list_items(x, list), "Strain");
  ASSERT_TRUE(strain) << x.property(list, "KIT_ITEMS");
  ASSERT_EQ(x.run({"xdotool", "mousemove", "--window", list, "20", "4", "mousemove", "--window", list, "20",
                   std::to_string(strain->y + strain->height / 2), "mouseup", "1"})
                .status,
            0);
  EXPECT_EQ(wait_property(x, x_axis, "KIT_TEXT", "Strain"), "Strain") << "the drag chose nothing";
  ASSERT_TRUE(wait_list_closed(x));

  // Keys on closed lists that have the keyboard: the X axis's, then the
  // model's (opened and closed by Escape, which leaves it the keyboard).
  struct closed {
    std::string list, shown;
    int item;
  };
  const closed lists[] = {{x_axis, "Strain", strain->index},
                          {x.wait_window(field(EOS_PAGE, MODEL)), "Birch-Murnaghan", -1}};
  for (const closed& c : lists) {
    SCOPED_TRACE(c.shown);
    ASSERT_EQ(wait_property(x, c.list, "KIT_TEXT", c.shown), c.shown);
    int item = c.item;
    if (item < 0) {
      ASSERT_TRUE(x.click(c.list, 20, 8));
      list = wait_open_list(x);
      ASSERT_FALSE(list.empty());
      const std::optional<list_item> shown = find_item(list_items(x, list), c.shown);
      ASSERT_TRUE(shown) << x.property(list, "KIT_ITEMS");
      item = shown->index;
      ASSERT_TRUE(x.key("Escape"));
      ASSERT_TRUE(wait_list_closed(x));
    }
    for (const char* key : {"ctrl+Home", "ctrl+End", "Home", "End", "Prior", "Next", "b"}) ASSERT_TRUE(x.key(key));
    ASSERT_TRUE(x.key("Down"));
    list = wait_open_list(x);
    ASSERT_FALSE(list.empty()) << "Down did not open the closed list";
    EXPECT_EQ(wait_highlight(x, list, item), item) << "a key on the closed list chose";
    ASSERT_TRUE(x.key("Escape"));
    ASSERT_TRUE(wait_list_closed(x));
    EXPECT_EQ(x.property(c.list, "KIT_TEXT"), c.shown);
  }
  EXPECT_FALSE(box_shows(x, 300ms)) << "a box for a key on a closed list";

  // The Isotherm Dialog's grid by the keyboard: its EoS column (3), then
  // its Style column (6). It serves a plot: the EoS curve is drawn first.
  const std::string curves = x.wait_window(field(VOLUME_PAGE, 1414));
  ASSERT_TRUE(x.click(curves, 6, 8));
  ASSERT_EQ(wait_property(x, curves, "KIT_TICK", "1"), "1");
  const std::string isotherms = gui_window::click_until(x, field(VOLUME_PAGE, 1415), 8, 6, "^Isotherm Dialog$");
  ASSERT_FALSE(isotherms.empty()) << "the Isotherm Dialog";
  const std::string iso_grid = x.wait_window(field(167, 1201));
  ASSERT_FALSE(iso_grid.empty());
  ASSERT_NE(tab_into(x, iso_grid), "") << "Tab never reached the grid";
  ASSERT_TRUE(x.key("Home"));
  EXPECT_EQ(cursor_at(x, iso_grid, "1 1"), "1 1");
  std::string chosen;
  ASSERT_TRUE(x.key("Right"));
  ASSERT_TRUE(x.key("Right"));
  EXPECT_EQ(cursor_at(x, iso_grid, "3 1"), "3 1");
  EXPECT_EQ(work_cell_by_keys(x, iso_grid, 3, 1, {"Down"}, "Return", chosen), "");
  EXPECT_EQ(chosen, "2");
  for (const char* key : {"Right", "Right", "Right"}) ASSERT_TRUE(x.key(key));
  EXPECT_EQ(cursor_at(x, iso_grid, "6 1"), "6 1");
  EXPECT_EQ(work_cell_by_keys(x, iso_grid, 6, 1, {"Down"}, "Escape", chosen), "");
  EXPECT_FALSE(x.wait_window("^Isotherm Dialog$", 1s).empty()) << "a Return pressed the dialog's Exit";
  shot("controls_window_isotherm_lists.png");
  ASSERT_TRUE(x.click(x.wait_window(field(167, 1202)), 8, 6));  // Exit
  ASSERT_TRUE(gui_window::wait_gone(x, "^Isotherm Dialog$"));

  // The Preferences' legend grid: the Title's Position (column 4), then the
  // X-Axis's Font (column 5).
  std::string prefs = gui_window::click_until(x, field(VOLUME_PAGE, PREFS_BUTTON), 8, 6, "^Preferences$");
  ASSERT_FALSE(prefs.empty()) << "the Preferences dialog";
  std::string legends = x.wait_window(field(173, 1326));
  ASSERT_FALSE(legends.empty());
  ASSERT_NE(tab_into(x, legends), "") << "Tab never reached the legends";
  ASSERT_TRUE(x.key("Home"));
  EXPECT_EQ(cursor_at(x, legends, "1 1"), "1 1");
  for (const char* key : {"Right", "Right", "Right"}) ASSERT_TRUE(x.key(key));
  EXPECT_EQ(cursor_at(x, legends, "4 1"), "4 1");
  const std::string position = cell_text(grid_cells(x, legends), 4, 1).value_or("?");
  EXPECT_EQ(work_cell_by_keys(x, legends, 4, 1, {"Down"}, "Return", chosen), "");
  const std::string new_position = chosen;
  EXPECT_NE(new_position, position);
  ASSERT_TRUE(x.key("Down"));
  ASSERT_TRUE(x.key("Right"));
  EXPECT_EQ(cursor_at(x, legends, "5 2"), "5 2");
  EXPECT_EQ(work_cell_by_keys(x, legends, 5, 2, {"Up"}, "Escape", chosen), "");
  EXPECT_FALSE(x.wait_window("^Preferences$", 1s).empty()) << "a Return pressed the dialog's Exit";
  shot("controls_window_preferences_lists.png");
  ASSERT_TRUE(x.click(x.wait_window(field(PREFERENCES, 1325)), 8, 6));  // Exit
  ASSERT_TRUE(gui_window::wait_gone(x, "^Preferences$"));
  // The program took the choice: the dialog shows it when opened again.
  prefs = gui_window::click_until(x, field(VOLUME_PAGE, PREFS_BUTTON), 8, 6, "^Preferences$");
  ASSERT_FALSE(prefs.empty());
  legends = x.wait_window(field(173, 1326));
  EXPECT_EQ(wait_cell(x, legends, 4, 1, new_position), new_position);
  ASSERT_TRUE(x.click(x.wait_window(field(PREFERENCES, 1325)), 8, 6));
  ASSERT_TRUE(gui_window::wait_gone(x, "^Preferences$"));
  gui.screenshot_and_close("controls_window_lists_by_keys.png");
}

// Watches a window being taken from the screen (unmapped) and put back
// (mapped), on a connection of its own.
class map_watch {
 public:
  map_watch(XvfbSession& x, const std::string& window)
      : d_(XOpenDisplay(x.display().c_str())), window_(Window(std::stoul(window))) {
    if (d_ == nullptr) return;
    XSelectInput(d_, window_, StructureNotifyMask);
    XSync(d_, False);
  }
  ~map_watch() {
    if (d_ != nullptr) XCloseDisplay(d_);
  }
  map_watch(const map_watch&) = delete;
  map_watch& operator=(const map_watch&) = delete;
  // Whether the window has been unmapped since the watch began, and
  // (with and_back) mapped after that and on the screen (the manager maps
  // its frame after it: a click made before that goes to the window
  // under it); polled until the deadline.
  bool went(bool and_back, std::chrono::milliseconds deadline = 10s) {
    const auto viewable = [&] {
      XWindowAttributes a{};
      return XGetWindowAttributes(d_, window_, &a) != 0 && a.map_state == IsViewable;
    };
    const auto done = [&] { return unmapped_ && (!and_back || (mapped_again_ && viewable())); };
    for (const auto end = std::chrono::steady_clock::now() + deadline; d_ != nullptr && !done();) {
      while (XPending(d_) > 0) {
        XEvent e;
        XNextEvent(d_, &e);
        if (e.type == UnmapNotify) unmapped_ = true;
        if (e.type == MapNotify && unmapped_) mapped_again_ = true;
      }
      if (done() || std::chrono::steady_clock::now() >= end) break;
      std::this_thread::sleep_for(20ms);
    }
    return done();
  }

 private:
  Display* d_ = nullptr;
  Window window_ = 0;
  bool unmapped_ = false, mapped_again_ = false;
};

// Whether the window has the keyboard focus, polled until the deadline.
bool wait_focus(XvfbSession& x, const std::string& window, std::chrono::milliseconds deadline = 10s) {
  const auto focused = [&] {
    std::string now = x.run({"xdotool", "getwindowfocus"}).output;
    while (!now.empty() && std::isspace(static_cast<unsigned char>(now.back()))) now.pop_back();
    return now == window;
  };
  for (const auto end = std::chrono::steady_clock::now() + deadline; !focused();) {
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(40ms);
  }
  return true;
}

// A click on the minimise button that openbox draws in a window's title
// bar whatever the window is told (its theme's buttons, the last three at
// the bar's right end, are 16 pixels apart: minimise, maximise, close).
bool click_minimise_button(XvfbSession& x, const std::string& window) {
  Geometry g;
  const std::vector<long> frame = x.numbers(window, "_NET_FRAME_EXTENTS");
  if (!x.geometry(window, g) || frame.size() != 4) return false;
  const long right = g.x + g.width + frame[1], top = g.y - frame[2];
  return x.run({"xdotool", "mousemove", std::to_string(right - 42), std::to_string(top + 10), "click", "1"}).status == 0;
}

// Pixels of the radio button's indicator (the circle in its first 15
// columns, left of its text) that are nearly black: the dot of a chosen one.
int dot_pixels(XvfbSession& x, const std::string& radio) {
  ScreenArea a;
  if (!x.screen_area(radio, a)) return -1;
  int n = 0;
  for (int py = 0; py < a.height; ++py)
    for (int px = 0; px < std::min(a.width, 15); ++px) {
      const std::uint32_t c = a.at(px, py);
      n += (c >> 16) < 60 && ((c >> 8) & 0xff) < 60 && (c & 0xff) < 60;
    }
  return n;
}

TEST_F(ControlsWindow, PreferencesRadioBoxesAreDrawnAsTheyAreTickedAndOnlyExitClosesIt) {
  ASSERT_NO_FATAL_FAILURE(start());
  gui_window::drag_panel_scrollbar(x, [&] {
    Geometry g;
    x.geometry(gui.root, g);
    return g;
  }(), 180, 580);
  const std::string prefs = gui_window::click_until(x, field(VOLUME_PAGE, PREFS_BUTTON), 8, 6, "^Preferences$");
  ASSERT_FALSE(prefs.empty()) << "the Preferences dialog";
  const std::string volume = x.wait_window(field(PREFERENCES, PREF_VOLUME)), a = x.wait_window(field(PREFERENCES, PREF_A));
  ASSERT_EQ(wait_property(x, volume, "KIT_TICK", "1"), "1") << "the Volume plot's preferences";
  ASSERT_EQ(wait_property(x, a, "KIT_TICK", "0"), "0");
  std::this_thread::sleep_for(300ms);
  EXPECT_GE(dot_pixels(x, volume), 20) << "the chosen box shows its dot";
  EXPECT_EQ(dot_pixels(x, a), 0) << "an unchosen box shows none";
  shot("controls_window_preferences.png");

  // A click on "a": the dot moves.
  ASSERT_TRUE(x.click(a, 6, 8));
  ASSERT_EQ(wait_property(x, a, "KIT_TICK", "1"), "1");
  ASSERT_EQ(wait_property(x, volume, "KIT_TICK", "0"), "0");
  std::this_thread::sleep_for(300ms);
  EXPECT_GE(dot_pixels(x, a), 20);
  EXPECT_EQ(dot_pixels(x, volume), 0);

  // The dialog's table gives it a caption and no close box: the window
  // manager is told so, and a close request it sends all the same (openbox
  // draws its close button whatever it is told) leaves the dialog up and
  // working; its Exit closes it.
  const gui_window::frame_offer prefs_frame = gui_window::offered(x, prefs);
  ASSERT_TRUE(prefs_frame.given);
  EXPECT_FALSE(prefs_frame.close);
  EXPECT_FALSE(prefs_frame.minimise);
  EXPECT_FALSE(prefs_frame.maximise);
  EXPECT_FALSE(prefs_frame.resize);
  EXPECT_FALSE(gui_window::manager_allows_sizing(x, prefs)) << x.run({"xprop", "-id", prefs}).output;
  ASSERT_TRUE(x.send_close(prefs));
  std::this_thread::sleep_for(500ms);
  EXPECT_FALSE(x.wait_window("^Preferences$", 3s).empty()) << "the close request closed the Preferences";
  ASSERT_TRUE(x.click(volume, 6, 8));
  EXPECT_EQ(wait_property(x, volume, "KIT_TICK", "1"), "1") << "the dialog answers after the close request";

  // Openbox offers a minimise button all the same, to every dialog: a
  // dialog of the program's group goes alone (one transient for the main
  // window took the main window with it, and the screen went black), and
  // comes back at once, with the focus. The button clicked, then a
  // request to minimise it as a task bar sends: the main window stays
  // shown, and so does the dialog. The main window minimised takes the
  // dialog along, and brings it back.
  EXPECT_TRUE(dialog_of_the_group(x, prefs, gui.root)) << x.run({"xprop", "-id", prefs}).output;
  ASSERT_EQ(wm_state(x, prefs), 1);
  struct minimising {
    const char* how;
    std::function<bool()> minimise;
    std::string then_tick;
  };
  const minimising ways[] = {
      {"the minimise button", [&] { return click_minimise_button(x, prefs); }, a},
      {"a request", [&] { return x.run({"xdotool", "windowminimize", prefs}).status == 0; }, volume},
  };
  for (const minimising& way : ways) {
    SCOPED_TRACE(way.how);
    {
      map_watch watch(x, prefs);
      ASSERT_TRUE(way.minimise());
      EXPECT_TRUE(watch.went(false)) << "the dialog was not minimised";
      EXPECT_TRUE(watch.went(true)) << "the dialog stays minimised";
    }
    EXPECT_EQ(wait_wm_state(x, prefs, 1), 1) << "the dialog stays minimised";
    EXPECT_EQ(wm_state(x, gui.root), 1) << "minimising the dialog minimised the program";
    EXPECT_TRUE(wait_focus(x, prefs)) << "the dialog came back without the focus";
    ASSERT_TRUE(x.click(way.then_tick, 6, 8));
    EXPECT_EQ(wait_property(x, way.then_tick, "KIT_TICK", "1"), "1") << "the dialog answers after it was minimised";
  }
  ScreenArea main_shown;
  EXPECT_TRUE(x.screen_area(gui.root, main_shown)) << "the main window is off the screen";
  shot("controls_window_preferences_minimised.png");
  ASSERT_EQ(x.run({"xdotool", "windowminimize", gui.root}).status, 0);
  EXPECT_EQ(wait_wm_state(x, gui.root, 3), 3);
  EXPECT_EQ(wait_wm_state(x, prefs, 3), 3) << "the dialog stayed when its window was minimised";
  ASSERT_EQ(x.run({"xdotool", "windowactivate", gui.root}).status, 0);
  EXPECT_EQ(wait_wm_state(x, gui.root, 1), 1);
  EXPECT_EQ(wait_wm_state(x, prefs, 1), 1) << "the dialog did not come back with its window";
  // The dialog is modal (the main window takes no key while it is up): it
  // comes back with the focus.
  EXPECT_TRUE(wait_focus(x, prefs)) << "the focus is on " << x.run({"xdotool", "getwindowfocus"}).output;
  // Minimised with the main window and shown first (a task bar's entry of
  // its own): the main window comes back too.
  ASSERT_EQ(x.run({"xdotool", "windowminimize", gui.root}).status, 0);
  EXPECT_EQ(wait_wm_state(x, prefs, 3), 3);
  ASSERT_EQ(x.run({"xdotool", "windowactivate", prefs}).status, 0);
  EXPECT_EQ(wait_wm_state(x, prefs, 1), 1);
  EXPECT_EQ(wait_wm_state(x, gui.root, 1), 1) << "the main window stays minimised under its dialog";
  ASSERT_TRUE(x.click(x.wait_window(field(PREFERENCES, 1325)), 8, 6));  // Exit
  EXPECT_TRUE(gui_window::wait_gone(x, "^Preferences$"));

  // About has a close box in its table: its frame offers it (and nothing
  // more), and the close request closes it.
  std::string about;
  for (int i = 0; i < 6 && about.empty(); ++i) {
    ASSERT_TRUE(x.click(x.wait_window("^kit:command:40004$"), 8, 8));
    about = x.wait_window("^About \\.\\.\\.$", 5s);
  }
  ASSERT_FALSE(about.empty()) << "About did not open";
  const gui_window::frame_offer about_frame = gui_window::offered(x, about);
  ASSERT_TRUE(about_frame.given);
  EXPECT_TRUE(about_frame.close);
  EXPECT_FALSE(about_frame.minimise);
  EXPECT_FALSE(about_frame.maximise);
  EXPECT_FALSE(about_frame.resize);
  ASSERT_TRUE(x.send_close(about));
  EXPECT_TRUE(gui_window::wait_gone(x, "^About \\.\\.\\.$")) << "About stays after its close box";
  gui.screenshot_and_close("controls_window_preferences_closed.png");
}

// The window manager's stacking order, bottom first.
std::vector<unsigned long> stacking(XvfbSession& x) {
  std::vector<unsigned long> out;
  const RunResult r = x.run({"xprop", "-root", "_NET_CLIENT_LIST_STACKING"});
  std::string text = r.output;
  const std::size_t hash = text.find('#');
  if (hash == std::string::npos) return out;
  std::istringstream ids(text.substr(hash + 1));
  for (std::string id; std::getline(ids, id, ',');) out.push_back(std::stoul(id, nullptr, 16));
  return out;
}

std::ptrdiff_t place(const std::vector<unsigned long>& order, const std::string& window) {
  const unsigned long id = std::stoul(window);
  const auto it = std::find(order.begin(), order.end(), id);
  return it == order.end() ? -1 : it - order.begin();
}

// The columns of a title bar that show something other than the bar's own
// colour in the rows of its text (the window manager's icon, title and
// buttons): a title cut short shows fewer than the same title whole.
int title_ink(const ScreenArea& bar) {
  int ink = 0;
  for (int px = 0; px < bar.width; ++px) {
    bool inked = false;
    for (int y = bar.height / 4; y < bar.height * 3 / 4 && !inked; ++y) {
      // The bar's colour in this row: its most common one (its shading runs
      // from top to bottom).
      std::map<std::uint32_t, int> count;
      for (int c = 0; c < bar.width; ++c) ++count[bar.at(c, y)];
      const auto most = std::max_element(count.begin(), count.end(),
                                         [](const auto& a, const auto& b) { return a.second < b.second; });
      inked = bar.at(px, y) != most->first;
    }
    ink += inked;
  }
  return ink;
}

TEST_F(ControlsWindow, LogWindowStaysAboveTheMainWindowAndTheFitQuestionShowsItsTitle) {
  ASSERT_NO_FATAL_FAILURE(start());
  const std::string log = gui_window::click_until(x, field(VOLUME_PAGE, LOG_ON_WINDOW), 6, 6,
                                                  "^Fitting Information Window$");
  ASSERT_FALSE(log.empty()) << "the log window";
  std::this_thread::sleep_for(500ms);
  // Clicks on the main window: a middle click on its idle plot pane (no
  // band), then one on its status bar.
  const std::string pane = x.wait_window("^kit:graphics:2$");
  ASSERT_TRUE(x.click(pane, 60, 60, 2));
  std::this_thread::sleep_for(500ms);
  Geometry main_window;
  ASSERT_TRUE(x.geometry(gui.root, main_window));
  ASSERT_TRUE(x.click(gui.root, 300, main_window.height - 6));
  std::this_thread::sleep_for(500ms);
  const std::vector<unsigned long> order = stacking(x);
  const std::ptrdiff_t main_at = place(order, gui.root), log_at = place(order, log);
  ASSERT_GE(main_at, 0) << x.window_manager_report();
  ASSERT_GE(log_at, 0) << x.window_manager_report();
  EXPECT_GT(log_at, main_at) << "the log window went under the main window";
  ScreenArea shown;
  EXPECT_TRUE(x.screen_area(log, shown)) << "the log window is on the screen";
  shot("controls_window_log_above.png");

  // With the log on the window the fit asks its question alone, a short
  // text under a long title: the box is wide enough for openbox to show the
  // title whole, as many columns of its bar inked as on a wide window of the
  // same title.
  const std::string active = x.wait_window(field(EOS_PAGE, ACTIVE));
  ASSERT_TRUE(x.click(active, 6, 8));
  ASSERT_EQ(wait_property(x, active, "KIT_TICK", "1"), "1");
  ASSERT_NO_FATAL_FAILURE(gui_window::choose_bm3(x, field(EOS_PAGE, MODEL), field(EOS_PAGE, ORDER_3RD)));
  const std::string parameters = x.wait_window(field(EOS_PAGE, PARAMETERS));
  ASSERT_FALSE(wait_cells(x, parameters, [](const std::vector<grid_cell>& c) { return find_cell(c, 2, 1).has_value(); })
                   .empty());
  ASSERT_TRUE(click_cell(x, parameters, 2, 1));  // V0 refined
  ASSERT_EQ(wait_cell(x, parameters, 2, 1, "1"), "1");
  const std::string title = "Least-Squares Fitting Procedure";
  const std::string box = gui_window::click_until(x, field(EOS_PAGE, FIT), 10, 8, "^" + title + "$");
  ASSERT_FALSE(box.empty()) << "Fit asks nothing";
  EXPECT_EQ(x.property(box, "KIT_TEXT"), "Update the parameters?");
  // The inked columns of a window's title bar, looked at until they are at
  // least `least` (openbox frames, places and draws the bar in its own
  // time), 5 s at the most: the most seen.
  const auto inked_title = [&](const std::string& window, int least) {
    int most = -1;
    for (const auto end = std::chrono::steady_clock::now() + 5s; most < least && std::chrono::steady_clock::now() < end;
         std::this_thread::sleep_for(20ms)) {
      ScreenArea bar;
      if (x.title_bar(window, bar)) most = std::max(most, title_ink(bar));
    }
    return most;
  };
  int whole_ink = 0;
  {
    CoverWindow wide(x, title, Geometry{100, 700, 800, 100});
    ASSERT_TRUE(wide.shown());
    whole_ink = inked_title(wide.id(), 151);
  }
  EXPECT_GT(whole_ink, 150) << "no title drawn on the wide window";
  const int box_ink = inked_title(box, whole_ink - 2);
  ASSERT_GE(box_ink, 0) << "no title bar on the box: " << x.window_manager_report();
  shot("controls_window_fit_question.png");
  EXPECT_GE(box_ink, whole_ink - 2) << "the box's title is cut: " << box_ink << " inked columns, " << whole_ink
                                    << " on a wide window";
  Geometry g;
  ASSERT_TRUE(x.geometry(box, g));
  EXPECT_LT(g.width, 640) << "the box is far wider than its title";
  ASSERT_TRUE(x.wait_put_up(box));
  ASSERT_TRUE(x.focus(box));
  ASSERT_TRUE(x.key("Escape"));
  EXPECT_TRUE(gui_window::wait_gone(x, "^" + title + "$"));
  gui.screenshot_and_close("controls_window_log_closed.png");
}

// A viewer that starts and fails at once (xdg-open with no browser behind
// it): the error box names the command and the first line of its error
// output, broken into lines that keep the box inside the screen. Then no
// viewer at all on PATH: the box says the command could not be started.
TEST_F(ControlsWindow, HelpWithAFailingViewerOrNoneShowsTheErrorBox) {
  const std::string why = "xdg-open: no method available for opening the page, and a long explanation follows"
                          " that goes on well past the width of any screen:" + std::string(40, ' ') +
                          "lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod tempor "
                          "incididunt ut labore et dolore magna aliqua, ut enim ad minim veniam, quis nostrud "
                          "exercitation ullamco laboris nisi ut aliquip ex ea commodo consequat.";
  fs::path viewer;
  ASSERT_NO_FATAL_FAILURE(start({}, [&](const gui_window::program& p) {
    std::ofstream(p.install / "Html" / "Kalvor7GUI.html") << "<html></html>\n";
    const fs::path bin = p.root_dir / "bin";
    fs::create_directories(bin);
    viewer = bin / "xdg-open";
    std::ofstream(viewer) << "#!/bin/sh\necho '" << why << "' >&2\necho 'a second line' >&2\nexit 3\n";
    fs::permissions(viewer, fs::perms::owner_all);
    return std::vector<std::string>{"PATH=" + bin.string()};
  }));
  const std::string page = (gui.install / "Html" / "Kalvor7GUI.html").string();
  std::string box = gui_window::click_until(x, "^kit:command:40002$", 8, 8, "^Error Message$");
  ASSERT_FALSE(box.empty()) << "Help showed no error box for the failing viewer";
  std::string text;
  for (int i = 0; i < 50 && (text = x.property(box, "KIT_TEXT")).empty(); ++i) std::this_thread::sleep_for(100ms);
  std::string joined = text;
  std::replace(joined.begin(), joined.end(), '\n', ' ');
  EXPECT_NE(joined.find("the command \"xdg-open " + page + "\" ended with exit status 3"), std::string::npos) << text;
  EXPECT_NE(joined.find("lorem ipsum"), std::string::npos) << text;
  EXPECT_EQ(joined.find("a second line"), std::string::npos) << text;
  EXPECT_NE(text.find('\n'), std::string::npos) << "the long text is broken into lines";
  Geometry g;
  ASSERT_TRUE(x.geometry(box, g));
  EXPECT_LE(g.width, 1280) << "the box is wider than the screen";
  EXPECT_GE(g.x, 0);
  EXPECT_LE(g.x + g.width, 1280);
  shot("controls_window_help_error.png");
  ASSERT_NO_FATAL_FAILURE(gui_window::answer_box(x, "Error Message"));

  // PATH now names a folder without any viewer.
  fs::remove(viewer);
  box = gui_window::click_until(x, "^kit:command:40002$", 8, 8, "^Error Message$");
  ASSERT_FALSE(box.empty()) << "Help showed no error box without a viewer";
  EXPECT_NE(x.property(box, "KIT_TEXT").find("could not be started"), std::string::npos) << x.property(box, "KIT_TEXT");
  ASSERT_NO_FATAL_FAILURE(gui_window::answer_box(x, "Error Message"));
  // The program answers: About opens.
  EXPECT_FALSE(gui_window::click_until(x, "^kit:command:40004$", 8, 8, field(116, 1130)).empty());
  ASSERT_TRUE(x.click(x.wait_window(field(116, 1)), 8, 6));
  EXPECT_TRUE(gui_window::wait_gone(x, field(116, 1130)));
  gui.screenshot_and_close("controls_window_help_closed.png");
}

}  // namespace
