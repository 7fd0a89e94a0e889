// A fit and an estimate on the Volume tab's EoS1 page of Kalvor7-GUI in a
// real window under Xvfb: the 11-point Birch-Murnaghan file opened through
// Open and its chooser; Active, Birch-Murnaghan, 3rd; starts too far off
// typed into the grid, three refine boxes and sig_P ticked with the mouse;
// Fit diverges and Enter answers No (the starts stay); the good starts
// typed, Fit answered No with Escape (the starts stay), then Yes with Enter. The grid's values,
// read back from the cells it publishes, equal the refinement of the same
// points run here, and the toolbar's Save stays drawn disabled. Estimate
// puts up "Working..." and ends with the refine boxes unticked; over many
// points, under a window manager, the dialog shows its label while it runs,
// drawn again (and the main window around it) when another window has
// covered it and gone, however long the estimate; its frame offers no close
// box, a close request changes nothing, and minimising it leaves the main
// window shown; a display lost during an estimate ends the program after
// its settings are written. A storm of exposures neither holds an estimate
// up nor the program's end.
// Screenshots of the page are kept in the build folder.
#include "volume_tab_fixture.h"

#include <atomic>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <optional>

#include "resources/kalvor7_resources.h"
#include "kit.h"

#include "grid_cells.h"
// Last: it brings in Xlib and its macros.
#include "fitting/gui_window_session.h"

namespace {

using namespace kalvor7_window;
using calc_window::number;
using calc_window::trimmed;
using gui_window::field;
using gui_window::wait_property;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int VOLUME_PAGE = 117, GROUP_1 = 1107;
const kalvor7::ids::eos_page_ids& F = volume_test::F;  // EoS1's fields
constexpr int PAGE1 = volume_test::PAGE1;

// Records when a top-level window of a given title was mapped while it
// watched, and when that window was unmapped or destroyed next: the server
// reports each map of a child of the root, so a dialog that comes and goes
// between two polls is still seen. Under a window manager the root's child
// is the manager's frame, which holds the window of that title.
class map_watch {
 public:
  using clock = std::chrono::steady_clock;
  struct shown {
    clock::time_point mapped;
    std::optional<clock::time_point> gone;
  };

  map_watch(const std::string& display, std::string title) : title_(std::move(title)) {
    thread_ = std::thread([this, display] { watch(display); });
    while (!ready_) std::this_thread::sleep_for(5ms);
  }
  ~map_watch() {
    stop_ = true;
    thread_.join();
  }
  bool seen() const { return !shows().empty(); }
  std::vector<shown> shows() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return shows_;
  }
  // Waits until the window has been shown `n` times (and gone again, with
  // `gone`); the shows so far.
  std::vector<shown> wait_shows(std::size_t n, bool gone, std::chrono::milliseconds deadline) const {
    const auto end = clock::now() + deadline;
    std::vector<shown> now = shows();
    while (!(now.size() >= n && (!gone || now[n - 1].gone)) && clock::now() < end) {
      std::this_thread::sleep_for(5ms);
      now = shows();
    }
    return now;
  }

 private:
  static int ignore(Display*, XErrorEvent*) { return 0; }  // a window gone before its name was read
  // Whether the window, or one inside it `depth` levels down at the most,
  // has the title.
  bool holds_title(Display* d, Window w, int depth) const {
    char* name = nullptr;
    const bool named = XFetchName(d, w, &name) != 0 && name != nullptr && title_ == name;
    if (name != nullptr) XFree(name);
    if (named || depth == 0) return named;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned n = 0;
    bool found = false;
    if (XQueryTree(d, w, &root, &parent, &children, &n) != 0)
      for (unsigned i = 0; i < n && !found; ++i) found = holds_title(d, children[i], depth - 1);
    if (children != nullptr) XFree(children);
    return found;
  }
  void watch(const std::string& display) {
    Display* d = XOpenDisplay(display.c_str());
    if (d != nullptr) {
      XSetErrorHandler(ignore);
      XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
      XSync(d, False);
    }
    ready_ = true;
    Window current = 0;
    while (d != nullptr && !stop_) {
      while (XPending(d) > 0) {
        XEvent e;
        XNextEvent(d, &e);
        const auto at = clock::now();
        if ((e.type == UnmapNotify || e.type == DestroyNotify) && current != 0 &&
            (e.type == UnmapNotify ? e.xunmap.window : e.xdestroywindow.window) == current) {
          std::lock_guard<std::mutex> lock(mutex_);
          shows_.back().gone = at;
          current = 0;
        }
        if (e.type != MapNotify || !holds_title(d, e.xmap.window, 2)) continue;
        std::lock_guard<std::mutex> lock(mutex_);
        shows_.push_back({at, std::nullopt});
        current = e.xmap.window;
      }
      std::this_thread::sleep_for(2ms);
    }
    if (d != nullptr) XCloseDisplay(d);
  }
  std::string title_;
  std::atomic<bool> ready_{false}, stop_{false};
  mutable std::mutex mutex_;
  std::vector<shown> shows_;
  std::thread thread_;
};

// The fixture's points as a data file, each float written so it reads back
// to the same float.
void write_points(const std::string& path, const std::vector<volume_test::point>& pts) {
  std::ofstream out(path);
  out << "Title Birch-Murnaghan 3rd, V0 100, K0 160, K' 4\nFormat P SIGP V\n";
  char line[96];
  for (const volume_test::point& p : pts) {
    std::snprintf(line, sizeof line, "%.9g %.9g %.9g\n", double(p.p), double(p.sigp), double(p.v));
    out << line;
  }
}

// n points of Birch-Murnaghan 3rd (V0 100, K0 160, K' 4) from 0 to 10 GPa at
// 298 K: the estimate's work grows with n.
std::vector<volume_test::point> many_points(int n) {
  std::vector<volume_test::point> many;
  for (int i = 0; i < n; ++i) {
    const double p = 10.0 * i / (n - 1);
    many.push_back({static_cast<float>(p), 298.0f, static_cast<float>(volume_test::bm3_volume(p, 100.0, 160.0, 4.0)),
                    0.1f});
  }
  return many;
}

// The refinement of the page's EoS (Birch-Murnaghan 3rd from 101, 150, 4.5,
// V0, K0 and K' refined, weighted by sigma(P)) over the fixture, run here
// on the program's library without a window.
pelk_eos::EOS_TYPE reference_fit() {
  kit::res::install(&kalvor7::resources());
  kit::WInitialise();
  kalvor7::initialize_main_variables();
  volume_test::load(volume_test::bm3_points());
  kalvor7::datamode = kalvor7::DATAMODE_PV;
  pelk_eos::EOS_TYPE e = volume_test::make_eos(2, 3, 0, 0, 101.0f);
  e.params(2) = 150.0f;
  e.params(3) = 4.5f;
  for (int i = 1; i <= 3; ++i) e.iref(i) = 1;
  e.iwt(1) = 1;
  return volume_test::refined(e);
}

// Types a value over a cell's text; the cell shows it.
void type_into_cell(XvfbSession& x, const std::string& grid, int column, int row, const std::string& text) {
  ASSERT_NO_FATAL_FAILURE(gui_window::type_over_cell(x, grid, column, row, text));
  const float want = number(text);
  const auto shows = [&](const std::vector<grid_cell>& c) {
    return std::abs(number(cell_text(c, column, row).value_or("")) - want) < 1e-4f * std::abs(want);
  };
  EXPECT_TRUE(shows(wait_cells(x, grid, shows, 20s))) << "cell " << column << " " << row << ": "
                                                     << cell_text(grid_cells(x, grid), column, row).value_or("");
}

// EoS1: Active, Birch-Murnaghan, 3rd, with the mouse and the keys.
void choose_bm3_on_eos1(XvfbSession& x) {
  const std::string active = x.wait_window(field(PAGE1, F.active));
  ASSERT_TRUE(x.click(active, 6, 8));
  ASSERT_EQ(wait_property(x, active, "KIT_TICK", "1"), "1");
  ASSERT_NO_FATAL_FAILURE(gui_window::choose_bm3(x, field(PAGE1, F.model), field(PAGE1, F.order[1])));
}

// A data file of n points (many_points) opened, EoS1 made
// Birch-Murnaghan 3rd.
void open_many_points(gui_window::program& gui, int n) {
  const std::string name = "many" + std::to_string(n) + ".dat";
  write_points((gui.folder / name).string(), many_points(n));
  ASSERT_NO_FATAL_FAILURE(gui.open_data(name));
  ASSERT_EQ(wait_property(gui.x, gui.x.wait_window(field(VOLUME_PAGE, GROUP_1)), "KIT_TICK", "1"), "1");
  ASSERT_NO_FATAL_FAILURE(choose_bm3_on_eos1(gui.x));
}

// The program started (its output named `name`) on n points.
void start_on_many_points(gui_window::program& gui, const std::string& name, int n) {
  // In a sanitizer's build the leak checker's full unwinding at each
  // allocation makes an estimate of many points many times as long.
  ASSERT_NO_FATAL_FAILURE(gui.start(name, {}, fast_leak_unwinder()));
  ASSERT_NO_FATAL_FAILURE(open_many_points(gui, n));
}

TEST(VolumeFitWindow, FitYesThenEstimateOnEoS1) {
  const pelk_eos::EOS_TYPE expect = reference_fit();
  ASSERT_EQ(expect.iref(1), 1);

  XvfbSession x;
  gui_window::program gui(x);
  ASSERT_NO_FATAL_FAILURE(gui.start("volume_fit_window", {}));
  write_points((gui.folder / "bm3.dat").string(), volume_test::bm3_points());
  ASSERT_NO_FATAL_FAILURE(gui.open_data("bm3.dat"));
  ASSERT_EQ(wait_property(x, x.wait_window(field(VOLUME_PAGE, GROUP_1)), "KIT_TICK", "1"), "1")
      << "the data set's group 1 is not ticked";

  ASSERT_NO_FATAL_FAILURE(choose_bm3_on_eos1(x));

  // Starts too far off typed into the grid, their refine boxes and sig_P
  // ticked.
  const std::string grid = x.wait_window(field(PAGE1, F.compression_grid));
  ASSERT_FALSE(wait_cells(x, grid, [](const std::vector<grid_cell>& c) { return find_cell(c, 2, 3).has_value(); })
                   .empty());
  const char* far_starts[] = {"99", "10", "4"};
  for (int r = 1; r <= 3; ++r) ASSERT_NO_FATAL_FAILURE(type_into_cell(x, grid, 1, r, far_starts[r - 1]));
  for (int r = 1; r <= 3; ++r) {
    ASSERT_TRUE(click_cell(x, grid, 2, r));
    EXPECT_EQ(wait_cell(x, grid, 2, r, "1"), "1") << "refine box of row " << r;
  }
  const std::string sig_p = x.wait_window(field(PAGE1, F.sig_p));
  if (x.property(sig_p, "KIT_TICK") != "1") {
    ASSERT_TRUE(x.click(sig_p, 6, 8));
  }
  ASSERT_EQ(wait_property(x, sig_p, "KIT_TICK", "1"), "1");

  // Fit, the box answered with a key that says No: the page keeps the starts.
  const auto fit_answered_no = [&](const char* key, const char* const* kept_starts) {
    const std::string box =
        gui_window::click_until(x, field(PAGE1, F.fit), 10, 8, "^Least-Squares Fitting Procedure$");
    ASSERT_FALSE(box.empty()) << "Fit asks nothing";
    ASSERT_TRUE(x.wait_put_up(box));
    ASSERT_TRUE(x.focus(box));
    ASSERT_TRUE(x.key(key));
    EXPECT_TRUE(gui_window::wait_gone(x, "^Least-Squares Fitting Procedure$")) << "the box stays after " << key;
    std::this_thread::sleep_for(300ms);
    const std::vector<grid_cell> kept = grid_cells(x, grid);
    for (int r = 1; r <= 3; ++r)
      EXPECT_FLOAT_EQ(number(cell_text(kept, 1, r).value_or("")), number(kept_starts[r - 1])) << key << " row " << r;
  };
  // From them the fit diverges, and No is the default: Return answers it.
  ASSERT_NO_FATAL_FAILURE(fit_answered_no("Return", far_starts));
  const char* starts[] = {"101", "150", "4.5"};
  for (int r = 1; r <= 3; ++r) ASSERT_NO_FATAL_FAILURE(type_into_cell(x, grid, 1, r, starts[r - 1]));
  // From these it converges, and Escape answers No.
  ASSERT_NO_FATAL_FAILURE(fit_answered_no("Escape", starts));

  // Fit, and Yes (the default) with Enter: the grid shows the refinement.
  ASSERT_EQ(gui_window::click_until(x, field(PAGE1, F.fit), 10, 8, "^Least-Squares Fitting Procedure$").empty(),
            false)
      << "Fit asks nothing";
  ASSERT_NO_FATAL_FAILURE(gui_window::answer_box(x, "Least-Squares Fitting Procedure"));
  const auto refined_shown = [&](const std::vector<grid_cell>& c) {
    for (int r = 1; r <= 3; ++r) {
      const std::optional<std::string> t = cell_text(c, 1, r);
      const float want = expect.params(r);
      if (!t || std::abs(number(*t) - want) > 1e-4f * std::abs(want) + 5e-4f) return false;
    }
    return true;
  };
  std::vector<grid_cell> cells = wait_cells(x, grid, refined_shown, 30s);
  for (int r = 1; r <= 3; ++r)
    EXPECT_NEAR(number(cell_text(cells, 1, r).value_or("")), expect.params(r),
                1e-4f * std::abs(expect.params(r)) + 5e-4f)
        << "row " << r << ": " << cell_text(cells, 1, r).value_or("(not shown)");
  for (int r = 1; r <= 3; ++r) EXPECT_EQ(cell_text(cells, 2, r), "1") << "refine box of row " << r;
  // The main toolbar's Save, which the program keeps disabled, is drawn
  // disabled after the box has come and gone: its picture is faded, with
  // none of the floppy disc's black, once the toolbar has been drawn again.
  const std::string save_button = x.wait_window("^kit:command:40103$");
  ScreenArea save;
  int save_dark = -1;
  for (const auto end = std::chrono::steady_clock::now() + 5s; save_dark != 0 && std::chrono::steady_clock::now() < end;
       std::this_thread::sleep_for(20ms)) {
    ASSERT_TRUE(x.screen_area(save_button, save));
    save_dark = dark_pixels(save, 0, save.height);
  }
  EXPECT_EQ(save_dark, 0) << "Save is drawn as if it could be pressed";
  ASSERT_TRUE(x.screenshot(std::string(KALVOR7_BUILD_DIR) + "/volume_fit_window_fitted.png"));

  // Estimate: "Working..." shows while it runs, and the boxes end unticked.
  const std::string estimate = x.wait_window(field(PAGE1, F.estimate));
  {
    map_watch working(x.display(), "Working...");
    ASSERT_TRUE(x.click(estimate, 10, 8));
    const auto unticked = [](const std::vector<grid_cell>& c) {
      for (int r = 1; r <= 3; ++r)
        if (cell_text(c, 2, r) != "0") return false;
      return true;
    };
    cells = wait_cells(x, grid, unticked, 60s);
    EXPECT_TRUE(unticked(cells)) << x.property(grid, "KIT_CELLS");
    EXPECT_TRUE(gui_window::wait_gone(x, "^Working\\.\\.\\.$"));
    EXPECT_TRUE(working.seen()) << "no Working... window was shown";
  }
  EXPECT_EQ(wait_property(x, estimate, "KIT_TICK", "0"), "0");
  gui.screenshot_and_close("volume_fit_window.png");
}

// What a look at a running estimate's Working dialog found: covered by a
// larger window of another program and uncovered, its label and the main
// window's text around it were drawn again within a second, or not; or the
// estimate ended before that could be told.
enum class uncovered { drawn_again, left_blank, ended_first };

// Once its label shows, the dialog is covered, until the screen shows it
// hidden, and uncovered; the label and the main window's text that the cover
// hid around the dialog (as many dark pixels as before the cover came) are
// looked for for a second. The window is `working`.
uncovered cover_and_uncover(XvfbSession& x, const std::string& root, const std::string& working) {
  ScreenArea dialog;
  const auto dialog_up = [&] { return x.screen_area(working, dialog); };
  const auto label_drawn = [&] { return dialog_up() && dark_pixels(dialog, 0, dialog.height) > 40; };
  for (const auto end = std::chrono::steady_clock::now() + 60s; !label_drawn();
       std::this_thread::sleep_for(20ms)) {
    if (!dialog_up()) return uncovered::ended_first;
    if (std::chrono::steady_clock::now() > end) return uncovered::left_blank;
  }
  Geometry dg, rg;
  if (!x.geometry(working, dg) || !x.geometry(root, rg)) return uncovered::ended_first;
  const Geometry hidden{dg.x - 80, dg.y - 80, dg.width + 160, dg.height + 160};
  // Dark pixels of the main window under the cover, the dialog and its
  // frame (the title bar above it) left out.
  const auto around_dialog = [&] {
    ScreenArea a;
    if (!x.screen_area(root, a)) return -1;
    int n = 0;
    for (int y = std::max(0, hidden.y - rg.y); y < std::min(a.height, hidden.y + hidden.height - rg.y); ++y)
      for (int px = std::max(0, hidden.x - rg.x); px < std::min(a.width, hidden.x + hidden.width - rg.x); ++px) {
        const int sx = px + rg.x, sy = y + rg.y;
        if (sx >= dg.x - 8 && sx < dg.x + dg.width + 8 && sy >= dg.y - 40 && sy < dg.y + dg.height + 8) continue;
        const std::uint32_t c = a.at(px, y);
        n += (c >> 16) < 80 && ((c >> 8) & 0xff) < 80 && (c & 0xff) < 80;
      }
    return n;
  };
  const int text_around = around_dialog();
  EXPECT_GT(text_around, 100) << "no text of the main window around the dialog";
  std::chrono::steady_clock::time_point uncovered_at;
  {
    CoverWindow cover(x, "Another program", hidden);
    EXPECT_TRUE(cover.shown());
    if (!cover.shown()) return uncovered::left_blank;
    bool hidden_now = false;
    for (const auto end = std::chrono::steady_clock::now() + 5s; !hidden_now && std::chrono::steady_clock::now() < end;
         std::this_thread::sleep_for(10ms)) {
      if (!dialog_up()) return uncovered::ended_first;
      hidden_now = dark_pixels(dialog, 0, dialog.height) == 0 && around_dialog() < text_around / 10;
    }
    EXPECT_TRUE(hidden_now) << "the cover does not hide the dialog";
    uncovered_at = std::chrono::steady_clock::now();
  }
  bool label_again = false, around_again = false;
  int around_now = 0;
  while (!(label_again && around_again) && std::chrono::steady_clock::now() < uncovered_at + 1s) {
    if (!dialog_up()) return uncovered::ended_first;
    label_again = label_again || dark_pixels(dialog, 0, dialog.height) > 40;
    around_now = around_dialog();
    around_again = around_now >= text_around - text_around / 50;
    if (!(label_again && around_again)) std::this_thread::sleep_for(20ms);
  }
  (void)x.screenshot(std::string(KALVOR7_BUILD_DIR) + "/volume_fit_window_working_uncovered.png");
  EXPECT_TRUE(label_again) << "the uncovered dialog's label was not drawn again within a second";
  EXPECT_TRUE(around_again) << "the uncovered main window: " << around_now << " dark pixels, " << text_around
                            << " before the cover";
  return label_again && around_again ? uncovered::drawn_again : uncovered::left_blank;
}

// An estimate over a data set of many points, under a window manager: the
// "Working..." dialog shows its picture and its label, drawn, for as long
// as the estimate runs, also when another window has covered it and gone.
// The test holds however long the estimate lasts: one that ends before its
// dialog has been uncovered a second tells nothing, and the next is made
// over four times the points. The manager frames and maps the dialog only
// after a few round trips, later than the program's peeks before the work
// starts.
TEST(VolumeFitWindow, WorkingDialogIsDrawnAgainWhenUncoveredWhileTheEstimateRuns) {
  constexpr int first_points = 5000, most_points = 1280000;
  XvfbSession x(true);
  gui_window::program gui(x);
  ASSERT_NO_FATAL_FAILURE(start_on_many_points(gui, "volume_fit_window_working", first_points));
  const XErrorHandler old_handler = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  std::string estimate = x.wait_window(field(PAGE1, F.estimate));
  uncovered found = uncovered::ended_first;
  std::chrono::steady_clock::duration estimate_took{};
  for (int n = first_points; found == uncovered::ended_first && n <= most_points; n *= 4) {
    if (n != first_points) {
      ASSERT_NO_FATAL_FAILURE(open_many_points(gui, n));
      estimate = x.wait_window(field(PAGE1, F.estimate));
    }
    map_watch shown(x.display(), "Working...");
    ASSERT_TRUE(x.click(estimate, 10, 8));
    const auto clicked = std::chrono::steady_clock::now();
    ASSERT_FALSE(shown.wait_shows(1, false, 60s).empty()) << "no Working... dialog was shown";
    const std::string working = x.wait_window("^Working\\.\\.\\.$", 5s);
    if (working.empty()) {
      // Gone already.
      ASSERT_EQ(wait_property(x, estimate, "KIT_TICK", "0", 300s), "0") << "the estimate did not end";
      continue;
    }

    // The dialog's table gives it a caption and no close box: the manager is
    // told so (nor may it be minimised, maximised or resized). A close
    // request that it sends all the same waits until the estimate lets the
    // program hear of it, and then changes nothing (below).
    const gui_window::frame_offer frame = gui_window::offered(x, working);
    EXPECT_TRUE(frame.given);
    EXPECT_FALSE(frame.close);
    EXPECT_FALSE(frame.minimise);
    EXPECT_FALSE(frame.maximise);
    EXPECT_FALSE(frame.resize);
    EXPECT_FALSE(gui_window::manager_allows_sizing(x, working));
    ASSERT_TRUE(x.send_close(working));

    found = cover_and_uncover(x, gui.root, working);
    // The label is drawn in every look while the dialog is up, for some
    // seconds at the most.
    int samples = 0, drawn = 0;
    ScreenArea dialog;
    for (const auto end = std::chrono::steady_clock::now() + 3s;
         std::chrono::steady_clock::now() < end && x.screen_area(working, dialog); std::this_thread::sleep_for(20ms)) {
      ++samples;
      if (dark_pixels(dialog, 0, dialog.height) > 40 && drawn++ == 0)
        (void)x.screenshot(std::string(KALVOR7_BUILD_DIR) + "/volume_fit_window_working.png");
    }
    EXPECT_GE(2 * drawn, samples) << "the dialog was blank in " << samples - drawn << " of " << samples << " looks";
    ASSERT_EQ(wait_property(x, estimate, "KIT_TICK", "0", 300s), "0") << "the estimate did not end";
    estimate_took = std::chrono::steady_clock::now() - clicked;
    EXPECT_TRUE(gui_window::wait_gone(x, "^Working\\.\\.\\.$"));
    // The close request closed nothing else: the program runs on in its
    // main window.
    ASSERT_TRUE(gui.app.running()) << "the close request of the Working dialog ended the program";
    ASSERT_FALSE(x.wait_windows("^Kalvor7-GUI Program$", 2s).empty());
  }
  XSetErrorHandler(old_handler);
  EXPECT_EQ(found, uncovered::drawn_again) << (found == uncovered::ended_first ? "every estimate ended too soon" : "");
  ASSERT_TRUE(x.screenshot(std::string(KALVOR7_BUILD_DIR) + "/volume_fit_window_working_done.png"));

  // The display goes while an estimate runs: the program writes its
  // settings and ends with status 1, once the estimate has let it.
  const fs::path settings = gui.home / ".kalvor7_set";
  ASSERT_FALSE(fs::exists(settings));
  ASSERT_TRUE(x.click(estimate, 10, 8));
  const std::string working_again = x.wait_window("^Working\\.\\.\\.$", 60s);
  ASSERT_FALSE(working_again.empty());
  // Openbox offers the dialog a minimise all the same: the dialog of the
  // program's group goes alone, the main window stays on the screen (a
  // dialog transient for it took it along, and left the screen black).
  EXPECT_TRUE(gui_window::dialog_of_the_group(x, working_again, gui.root));
  ASSERT_EQ(gui_window::wait_wm_state(x, working_again, 1), 1);
  ASSERT_EQ(x.run({"xdotool", "windowminimize", working_again}).status, 0);
  EXPECT_EQ(gui_window::wait_wm_state(x, working_again, 3), 3);
  EXPECT_EQ(gui_window::wm_state(x, gui.root), 1) << "minimising the Working dialog minimised the program";
  ASSERT_TRUE(x.end_server());
  const auto ended = gui.app.wait(std::chrono::duration_cast<std::chrono::milliseconds>(estimate_took) + 30s);
  ASSERT_TRUE(ended.has_value()) << "still running without its display";
  EXPECT_EQ(*ended, 1);
  const std::string errors = read_file(gui.out + ".stderr");
  EXPECT_NE(errors.find("connection to the X display was lost"), std::string::npos) << errors;
  EXPECT_EQ(read_file(settings.string()).substr(0, 5), "!----") << errors;
}

// A storm of exposures, 175,000 sent while an estimate runs (as a window
// dragged to and fro over the program brings them): the estimate, over as
// many points as make it last half a second, ends within twice the time it takes
// with none, for the kit draws them in bounded batches and gives way to the
// program between them. Then the program is closed while a storm goes on:
// it ends at once, with status 0, its settings written and nothing on
// stderr.
TEST(VolumeFitWindow, AStormOfExposuresNeitherHoldsAnEstimateNorTheEnd) {
  XvfbSession x;
  gui_window::program gui(x);
  constexpr int first_points = 5000, most_points = 1280000;
  ASSERT_NO_FATAL_FAILURE(start_on_many_points(gui, "volume_fit_window_storm", first_points));
  std::string estimate = x.wait_window(field(PAGE1, F.estimate));
  const auto took = [](const map_watch::shown& s) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(*s.gone - s.mapped);
  };

  // The estimate with no storm, made over four times the points until it
  // lasts half a second (the storm is sent in a fraction of that).
  std::chrono::milliseconds quiet{};
  for (int n = first_points; quiet < 500ms; n *= 4) {
    ASSERT_LE(n, most_points) << "every estimate ended within half a second";
    if (n != first_points) {
      ASSERT_NO_FATAL_FAILURE(open_many_points(gui, n));
      estimate = x.wait_window(field(PAGE1, F.estimate));
    }
    map_watch working(x.display(), "Working...");
    ASSERT_TRUE(x.click(estimate, 10, 8));
    const std::vector<map_watch::shown> shows = working.wait_shows(1, true, 120s);
    ASSERT_TRUE(shows.size() == 1 && shows[0].gone) << "the estimate of " << n << " points did not end";
    quiet = took(shows[0]);
    ASSERT_EQ(wait_property(x, estimate, "KIT_TICK", "0"), "0");
  }

  map_watch working(x.display(), "Working...");
  ASSERT_TRUE(x.click(estimate, 10, 8));
  std::vector<map_watch::shown> shows = working.wait_shows(1, false, 60s);
  ASSERT_EQ(shows.size(), 1u) << "the estimate under the storm showed no Working dialog";
  EXPECT_GT(x.send_exposures(gui.root, 175000), 20) << "the storm reached few windows";
  const auto sent = std::chrono::steady_clock::now();
  shows = working.wait_shows(1, true, 10 * quiet + 120s);
  ASSERT_TRUE(shows.size() == 1 && shows[0].gone) << "the estimate under the storm did not end";
  EXPECT_LE(took(shows[0]), 2 * quiet) << "quiet: " << quiet.count() << " ms; the storm was sent in "
                                       << std::chrono::duration_cast<std::chrono::milliseconds>(sent - shows[0].mapped).count()
                                       << " ms";
  ASSERT_EQ(wait_property(x, estimate, "KIT_TICK", "0"), "0");

  // The close box while exposures keep coming: the program draws while it
  // writes its settings, and ends.
  std::atomic<bool> storming{true};
  std::thread storm([&] {
    // At some 200,000 exposures a second, as fast as a desktop brings them.
    while (storming) {
      x.send_exposures(gui.root, 2000);
      std::this_thread::sleep_for(10ms);
    }
  });
  ASSERT_TRUE(x.send_close(gui.root));
  const std::optional<int> status = gui.app.wait(60s);
  storming = false;
  storm.join();
  ASSERT_TRUE(status.has_value()) << "still running after the close box";
  EXPECT_EQ(*status, 0);
  EXPECT_EQ(read_file((gui.home / ".kalvor7_set").string()).substr(0, 5), "!----");
  // Nothing told, but for the leak checker's count of what it let pass (a
  // sanitizer's build).
  std::string told = read_file(gui.out + ".stderr");
  if (const std::size_t summary = told.find("-----\nSuppressions used:\n"); summary != std::string::npos) {
    const std::size_t line = told.rfind('\n', summary);
    told.erase(line == std::string::npos ? 0 : line + 1);
  }
  EXPECT_EQ(told, "");
}

}  // namespace
