// Kalvor7-GUI in a real window under Xvfb and openbox, the program held to
// one core, timed as a user meets it:
// - the Data tab of a P-T-V file of 1,000, 10,000 and 100,000 points: from
//   the click on the tab until the grid has published the page's cells and
//   the program waits again (the time of the grid's last publication);
// - a Fit of 1,000 P-V points on EoS1 of the Volume tab (third-order
//   Birch-Murnaghan, V0, K0 and K' refined): from the click on Fit until the
//   box "Update the parameters?" is mapped; with the plot off, with the
//   points and the EoS curve plotted, and with the log window open too.
// The clicks go through the XTEST extension from this process, and the
// times are read from this process's own connection, which the server tells
// of every change of a published property and every window mapped.
// KALVOR7_BENCH_PROGRAM names another build of the program to time (a copy
// kept from before a change, say), KALVOR7_BENCH_CORE the core to hold it to.
#include <benchmark/benchmark.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <sched.h>
#include <sys/select.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "grid_cells.h"
#include "xvfb_session.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using kalvor7_window::XvfbSession;

constexpr int DATA_PAGE = 119, GRID = 1026, MAIN = 111, TABS = 1011, VOLUME_PAGE = 117, EOS_PAGE = 158;
constexpr int ACTIVE = 1046, MODEL = 1047, THIRD = 1049, PARAMETERS = 1052, FIT = 1066, SIG_P = 1182,
              LOG_ON_WINDOW = 1270, GROUP_1 = 1107, PLOT_DATA = 1021, PLOT_EOS = 1414;
const char* const FIT_BOX = "Least-Squares Fitting Procedure";

std::string field(int dialog, int f) { return "^kit:" + std::to_string(dialog) + ":" + std::to_string(f) + "$"; }
std::string tab(int page) { return "^kit:" + std::to_string(MAIN) + ":" + std::to_string(TABS) + ":" + std::to_string(page) + "$"; }

// The core the program is held to: KALVOR7_BENCH_CORE, else the last one
// this process may use.
std::string program_core() {
  if (const char* chosen = std::getenv("KALVOR7_BENCH_CORE"); chosen != nullptr && *chosen != '\0') return chosen;
  cpu_set_t set;
  CPU_ZERO(&set);
  int last = 0;
  if (sched_getaffinity(0, sizeof set, &set) == 0)
    for (int c = 0; c < CPU_SETSIZE; ++c)
      if (CPU_ISSET(c, &set)) last = c;
  return std::to_string(last);
}

// CPU seconds a process has used (user + system), from /proc.
double cpu_seconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t close = text.rfind(')');
  if (close == std::string::npos) return 0.0;
  std::istringstream rest(text.substr(close + 2));
  std::string skip;
  for (int i = 0; i < 11; ++i) rest >> skip;  // state ... cmajflt
  double utime = 0, stime = 0;
  rest >> utime >> stime;
  return (utime + stime) / double(sysconf(_SC_CLK_TCK));
}

// This process's own connection: XTEST clicks and the server's events.
class display {
 public:
  explicit display(const std::string& name) : d_(XOpenDisplay(name.c_str())) {
    if (d_ == nullptr) return;
    cells_ = XInternAtom(d_, "KIT_CELLS", False);
    XSetErrorHandler(ignore);  // a window gone before it was watched or named
  }
  ~display() {
    if (d_ != nullptr) XCloseDisplay(d_);
  }
  display(const display&) = delete;
  display& operator=(const display&) = delete;
  bool ok() const { return d_ != nullptr; }

  // A press and release of button 1 at (x, y) of a window.
  void click(Window w, int x, int y) {
    Window child = 0;
    int rx = 0, ry = 0;
    XTranslateCoordinates(d_, w, DefaultRootWindow(d_), x, y, &rx, &ry, &child);
    XTestFakeMotionEvent(d_, DefaultScreen(d_), rx, ry, 0);
    XTestFakeButtonEvent(d_, 1, True, 0);
    XTestFakeButtonEvent(d_, 1, False, 0);
    XFlush(d_);
  }
  void watch_properties(Window w) {
    XSelectInput(d_, w, PropertyChangeMask);
    XSync(d_, False);
  }
  // Every new top-level window: a window manager maps it inside its frame,
  // so its map is seen on the window itself (watch_new).
  void watch_maps() {
    XSelectInput(d_, DefaultRootWindow(d_), SubstructureNotifyMask);
    XSync(d_, False);
  }
  void watch_new(const XEvent& e) {
    if (e.type == CreateNotify) XSelectInput(d_, e.xcreatewindow.window, StructureNotifyMask);
  }
  // Drops what came before.
  void drain() {
    XSync(d_, False);
    while (XPending(d_) > 0) {
      XEvent e;
      XNextEvent(d_, &e);
    }
  }
  // The next event, or nullopt when none came before the deadline.
  std::optional<XEvent> next(Clock::time_point until) {
    while (XPending(d_) == 0) {
      const auto left = until - Clock::now();
      if (left <= 0s) return std::nullopt;
      const int fd = ConnectionNumber(d_);
      fd_set set;
      FD_ZERO(&set);
      FD_SET(fd, &set);
      const auto us = std::chrono::duration_cast<std::chrono::microseconds>(left).count();
      timeval tv{static_cast<time_t>(us / 1000000), static_cast<suseconds_t>(us % 1000000)};
      select(fd + 1, &set, nullptr, nullptr, &tv);
    }
    XEvent e;
    XNextEvent(d_, &e);
    return e;
  }
  bool is_cells(const XEvent& e, Window w) const {
    return e.type == PropertyNotify && e.xproperty.window == w && e.xproperty.atom == cells_ &&
           e.xproperty.state == PropertyNewValue;
  }
  std::string name_of(Window w) {
    char* name = nullptr;
    std::string out;
    if (XFetchName(d_, w, &name) != 0 && name != nullptr) {
      out = name;
      XFree(name);
    }
    return out;
  }

 private:
  static int ignore(Display*, XErrorEvent*) { return 0; }
  Display* d_ = nullptr;
  Atom cells_ = 0;
};

Window id(const std::string& window) { return static_cast<Window>(std::strtoul(window.c_str(), nullptr, 10)); }

std::string wait_property(XvfbSession& x, const std::string& window, const std::string& name, const std::string& want,
                          std::chrono::milliseconds deadline = 30s) {
  std::string now;
  const auto end = Clock::now() + deadline;
  while ((now = x.property(window, name)) != want && Clock::now() < end) std::this_thread::sleep_for(50ms);
  return now;
}

std::string program_path() {
  const char* other = std::getenv("KALVOR7_BENCH_PROGRAM");
  return other != nullptr && *other != '\0' ? other : KALVOR7_GUI_PROGRAM;
}

// One run of the program on the display, held to one core, in a scratch
// folder with its data file.
class program {
 public:
  program(XvfbSession& x, const std::string& file_name, const std::string& contents) : x_(x) {
    std::string pattern = "/tmp/kalvor7_window_bench_XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) return;
    root_ = pattern;
    for (const char* sub : {"home", "start", "install/Html"}) fs::create_directories(root_ / sub);
    std::ofstream(root_ / "start" / file_name) << contents;
    const fs::path here = fs::current_path();
    fs::current_path(root_ / "start");
    app_ = x.start({"taskset", "-c", program_core(), program_path()}, (root_ / "out.txt").string(),
                   {"HOME=" + (root_ / "home").string(), "KALVOR7=" + (root_ / "install").string()});
    fs::current_path(here);
    main_ = x.wait_window("^Kalvor7-GUI Program$", 60s);
    if (main_.empty()) return;
    // Open data file, the name typed into the chooser.
    const std::string chooser_title = "^Load Experimental data file for Kalvor7-GUI Program$";
    std::string chooser;
    for (int attempt = 0; attempt < 6 && chooser.empty(); ++attempt) {
      x.click(x.wait_window("^kit:command:40102$"), 8, 8);
      chooser = x.wait_window(chooser_title, 5s);
    }
    if (chooser.empty()) return;
    std::this_thread::sleep_for(300ms);
    x.focus(chooser);
    x.type(file_name);
    x.key("Return");
    for (int i = 0; i < 600 && !x.wait_windows(chooser_title, 100ms).empty(); ++i) std::this_thread::sleep_for(100ms);
    x.focus(main_);
    ready_ = true;
  }
  ~program() {
    app_.kill_now();
    std::error_code ec;
    if (!root_.empty()) fs::remove_all(root_, ec);
  }
  bool ready() const { return ready_; }
  pid_t pid() const { return app_.pid(); }
  // Waits until the program has used no CPU for a while.
  void settle(std::chrono::milliseconds quiet = 500ms) {
    double before = cpu_seconds(pid());
    for (int i = 0; i < 1200; ++i) {
      std::this_thread::sleep_for(quiet);
      const double now = cpu_seconds(pid());
      if (now - before < 0.005) return;
      before = now;
    }
  }

 private:
  XvfbSession& x_;
  fs::path root_;
  kalvor7_window::Process app_;
  std::string main_;
  bool ready_ = false;
};

std::string ptv_file(int n) {
  std::ostringstream out;
  out << "Title window benchmark, " << n << " P-T-V points\nFormat T SIGT P SIGP V SIGV\n";
  char line[96];
  for (int i = 0; i < n; ++i) {
    const double t = 300 + 10 * (i % 20), p = 10.0 * i / n, v = 100 * (1 + 3e-5 * (t - 298)) * (1 - p / 160);
    std::snprintf(line, sizeof line, "%.1f 1 %.5f 0.01 %.4f 0.05\n", t, p, v);
    out << line;
  }
  return out.str();
}

// Third-order Birch-Murnaghan, V0 100, K0 160, K' 4, with small misfits.
std::string pv_file(int n) {
  std::ostringstream out;
  out << "Title window benchmark, " << n << " P-V points\nFormat P SIGP V\n";
  char line[96];
  for (int i = 0; i < n; ++i) {
    const double p = 10.0 * i / n;
    double lo = 50, hi = 150;
    for (int k = 0; k < 100; ++k) {
      const double v = 0.5 * (lo + hi), f = (std::pow(100.0 / v, 2.0 / 3.0) - 1) / 2;
      (3 * 160 * f * std::pow(1 + 2 * f, 2.5) > p ? lo : hi) = v;
    }
    std::snprintf(line, sizeof line, "%.6f 0.1 %.6f\n", p + 0.03 * std::sin(i), 0.5 * (lo + hi));
    out << line;
  }
  return out.str();
}

XvfbSession& session() {
  static XvfbSession x(true);
  return x;
}

// Click on the Data tab until the grid's last publication, the program
// idle again; the Volume tab in between, untimed.
void BM_DataTabShown(benchmark::State& state) {
  XvfbSession& x = session();
  const int n = static_cast<int>(state.range(0));
  program gui(x, "ptv.dat", ptv_file(n));
  display d(x.display());
  if (!x.ok() || !gui.ready() || !d.ok()) {
    state.SkipWithError("no display or the program did not start");
    return;
  }
  const Window data_tab = id(x.wait_window(tab(DATA_PAGE))), volume_tab = id(x.wait_window(tab(VOLUME_PAGE)));
  // The first showing builds the grid's window: not timed.
  d.click(data_tab, 8, 6);
  const std::string grid_name = x.wait_window(field(DATA_PAGE, GRID), 600s);
  gui.settle();
  const Window grid = id(grid_name);
  d.watch_properties(grid);
  const std::string first_t = "300.000", last_label = std::to_string(n);
  for (auto _ : state) {
    d.click(volume_tab, 8, 6);
    gui.settle();
    d.drain();
    const auto start = Clock::now();
    d.click(data_tab, 8, 6);
    Clock::time_point last = start;
    int publications = 0;
    // Until the grid is quiet for a second and the program has stopped.
    for (;;) {
      double cpu = cpu_seconds(gui.pid());
      std::optional<XEvent> e = d.next(Clock::now() + 1s);
      if (e) {
        if (d.is_cells(*e, grid)) {
          last = Clock::now();
          ++publications;
        }
        continue;
      }
      if (publications > 0 && cpu_seconds(gui.pid()) - cpu < 0.005) break;
      if (Clock::now() - start > 900s) break;
    }
    state.SetIterationTime(std::chrono::duration<double>(last - start).count());
    const auto cells = kalvor7_window::parse_cells(x.property(grid_name, "KIT_CELLS"));
    if (kalvor7_window::cell_text(cells, 3, 1).value_or("").find(first_t) == std::string::npos) {
      state.SkipWithError("the grid does not show the first point");
      break;
    }
    state.counters["publications"] = publications;
  }
}
BENCHMARK(BM_DataTabShown)->Arg(1000)->Arg(10000)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DataTabShown)->Arg(100000)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);

// Types a value over a grid cell and confirms it.
void type_cell(XvfbSession& x, const std::string& grid, int column, int row, const std::string& text) {
  const auto cell = kalvor7_window::find_cell(kalvor7_window::grid_cells(x, grid), column, row);
  if (!cell) return;
  kalvor7_window::click_cell(x, grid, column, row);
  std::this_thread::sleep_for(300ms);
  x.run({"xdotool", "mousemove", "--window", grid, std::to_string(cell->x + cell->width / 2),
         std::to_string(cell->y + cell->height / 2), "click", "--repeat", "3", "--delay", "60", "1"});
  x.type(text);
  x.key("Return");
  std::this_thread::sleep_for(300ms);
}

// EoS1 of the Volume tab: Active, Birch-Murnaghan 3rd, its starts typed and
// V0, K0 and K' refined, weighted by sigma(P).
bool set_up_fit(XvfbSession& x) {
  if (wait_property(x, x.wait_window(field(VOLUME_PAGE, GROUP_1)), "KIT_TICK", "1") != "1") return false;
  const std::string active = x.wait_window(field(EOS_PAGE, ACTIVE));
  x.click(active, 6, 8);
  if (wait_property(x, active, "KIT_TICK", "1") != "1") return false;
  const std::string model = x.wait_window(field(EOS_PAGE, MODEL));
  x.click(model, 20, 8);
  std::this_thread::sleep_for(300ms);
  x.key("Down");
  x.key("Down");
  x.key("Return");
  if (wait_property(x, model, "KIT_TEXT", "Birch-Murnaghan") != "Birch-Murnaghan") return false;
  const std::string third = x.wait_window(field(EOS_PAGE, THIRD));
  x.click(third, 6, 8);
  if (wait_property(x, third, "KIT_TICK", "1") != "1") return false;
  const std::string grid = x.wait_window(field(EOS_PAGE, PARAMETERS));
  const char* starts[] = {"101", "150", "4.5"};
  for (int r = 1; r <= 3; ++r) type_cell(x, grid, 1, r, starts[r - 1]);
  for (int r = 1; r <= 3; ++r) {
    kalvor7_window::click_cell(x, grid, 2, r);
    if (kalvor7_window::wait_cell(x, grid, 2, r, "1", 20s) != "1") return false;
  }
  const std::string sig_p = x.wait_window(field(EOS_PAGE, SIG_P));
  if (x.property(sig_p, "KIT_TICK") != "1") x.click(sig_p, 6, 8);
  return wait_property(x, sig_p, "KIT_TICK", "1") == "1";
}

// Click on Fit until the update box is mapped; answered No (Escape), so
// that every fit starts from the same values.
void fit_to_update_box(benchmark::State& state, bool plot, bool log_window) {
  XvfbSession& x = session();
  program gui(x, "pv.dat", pv_file(1000));
  display d(x.display());
  if (!x.ok() || !gui.ready() || !d.ok() || !set_up_fit(x)) {
    state.SkipWithError("no display, or the program or the page did not set up");
    return;
  }
  if (plot) {
    // The plot boxes lie below the panel's fold: its scroll bar, beside the
    // panel, dragged down; Fit stays in view.
    kalvor7_window::Geometry root;
    x.geometry(x.wait_window("^Kalvor7-GUI Program$"), root);
    const std::string sx = std::to_string(root.x + 602);
    x.run({"xdotool", "mousemove", sx, std::to_string(root.y + 100), "mousedown", "1", "mousemove", sx,
           std::to_string(root.y + 300), "mousemove", sx, std::to_string(root.y + 500), "mouseup", "1"});
    std::this_thread::sleep_for(500ms);
  }
  for (int box : {PLOT_DATA, PLOT_EOS}) {
    if (!plot) break;
    const std::string name = x.wait_window(field(VOLUME_PAGE, box));
    x.click(name, 6, 8);
    if (wait_property(x, name, "KIT_TICK", "1") != "1") {
      state.SkipWithError("the plot did not come on");
      return;
    }
  }
  if (log_window) {
    const std::string box = x.wait_window(field(VOLUME_PAGE, LOG_ON_WINDOW));
    x.click(box, 6, 8);
    if (x.wait_window("^Fitting Information Window$", 20s).empty()) {
      state.SkipWithError("the log window did not open");
      return;
    }
  }
  const std::string fit_name = x.wait_window(field(EOS_PAGE, FIT));
  const Window fit = id(fit_name);
  d.watch_maps();
  for (auto _ : state) {
    gui.settle();
    d.drain();
    const auto start = Clock::now();
    d.click(fit, 10, 8);
    std::optional<Clock::time_point> shown;
    Window box = 0;
    while (!shown) {
      std::optional<XEvent> e = d.next(start + 60s);
      if (!e) break;
      d.watch_new(*e);
      if (e->type == MapNotify && d.name_of(e->xmap.window) == FIT_BOX) {
        shown = Clock::now();
        box = e->xmap.window;
      }
    }
    if (!shown) {
      state.SkipWithError("the update box never showed");
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(*shown - start).count());
    x.focus(std::to_string(box));
    std::this_thread::sleep_for(200ms);
    x.key("Escape");
    for (int i = 0; i < 200 && !x.wait_windows("^" + std::string(FIT_BOX) + "$", 100ms).empty(); ++i)
      std::this_thread::sleep_for(100ms);
    wait_property(x, fit_name, "KIT_TICK", "0");
  }
}

void BM_FitToUpdateBox(benchmark::State& state) { fit_to_update_box(state, false, false); }
void BM_FitToUpdateBoxPlotted(benchmark::State& state) { fit_to_update_box(state, true, false); }
void BM_FitToUpdateBoxPlottedLogWindow(benchmark::State& state) { fit_to_update_box(state, true, true); }
BENCHMARK(BM_FitToUpdateBox)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FitToUpdateBoxPlotted)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FitToUpdateBoxPlottedLogWindow)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
