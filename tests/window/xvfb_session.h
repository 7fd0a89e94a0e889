// Real-window test support: a private Xvfb server, programs started on it,
// xdotool actions, screenshots, and the window manager's close request.
//
// Every wait has a deadline, so a program that never shows its window or
// never ends fails its test instead of hanging the suite.
#ifndef KALVOR7_TESTS_WINDOW_XVFB_SESSION_H
#define KALVOR7_TESTS_WINDOW_XVFB_SESSION_H

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace kalvor7_window {

// A child process started with posix_spawn (argument vector, no shell).
class Process {
 public:
  Process() = default;
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;
  Process(Process&& other) noexcept;
  Process& operator=(Process&& other) noexcept;
  ~Process();  // kills a child still running

  // stdout_path and stderr_path: "" keeps the test's own streams.
  static Process start(const std::vector<std::string>& argv,
                       const std::vector<std::string>& extra_env,
                       const std::string& stdout_path = "",
                       const std::string& stderr_path = "");
  // Takes charge of a child started some other way.
  static Process adopt(pid_t pid);
  bool started() const { return pid_ > 0; }
  bool running();
  // Exit status, or nullopt when the deadline passed (the child is then
  // killed). A child ended by a signal answers 128 + the signal.
  std::optional<int> wait(std::chrono::milliseconds deadline);
  void kill_now();
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  std::optional<int> status_;
};

// Pixels as the screen shows them over a window's rectangle, rows top
// down, each 0xRRGGBB. Read from the root window, so whatever a sibling
// draws over the window is what counts, as in a screenshot.
struct ScreenArea {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> rgb;
  std::uint32_t at(int x, int y) const { return rgb[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
};

// The colour most pixels of the area have, leaving out `inset` pixels at
// each edge (a field's bevel and focus frame).
std::uint32_t dominant_colour(const ScreenArea& area, int inset);
// Pixels of rows [top, bottom) darker than `below` in every channel (text
// drawn in black stands out from bevels and backgrounds).
int dark_pixels(const ScreenArea& area, int top, int bottom, int below = 80);

struct RunResult {
  int status = -1;  // -1: did not finish in time
  std::string output;
};

// A window's place and size on the screen, in pixels.
struct Geometry {
  int x = 0, y = 0, width = 0, height = 0;
};

// The environment entry that makes a started program record its
// allocations with the leak checker's fast unwinder, in the checked build
// (none elsewhere). The slow unwinder, which the window tests take so that
// the suppressions find the font libraries' frames, is taken on every
// allocation; a program driven by quick keys and clicks then falls so far
// behind that a drop-down list opens after the keys meant for it. A test
// whose program keeps no library allocation to the end passes this.
std::vector<std::string> fast_leak_unwinder();

class XvfbSession {
 public:
  // Starts Xvfb -screen 0 1280x1024x24 (or a screen of the size given,
  // "1366x768") on a display number it finds free; with window_manager,
  // openbox manages the screen too (decorations, placement,
  // WM_DELETE_WINDOW from its close button), as a user's desktop does.
  explicit XvfbSession(bool window_manager = false, const std::string& screen = "1280x1024");
  ~XvfbSession();
  XvfbSession(const XvfbSession&) = delete;
  XvfbSession& operator=(const XvfbSession&) = delete;

  bool ok() const { return display_number_ >= 0; }
  // Whether the window manager still runs, and what it logged (for a
  // failing test's message).
  std::string window_manager_report();
  const std::string& error() const { return error_; }
  std::string display() const;
  // What programs started on the display get: DISPLAY, and
  // KALVOR7_PUBLISH_GFX=1, which has the kit publish every graphics pane's
  // display list on its window (KIT_GFX).
  std::vector<std::string> env() const { return {"DISPLAY=" + display(), "KALVOR7_PUBLISH_GFX=1"}; }

  // Runs a tool on the display to its end and collects its stdout.
  RunResult run(const std::vector<std::string>& argv,
                std::chrono::milliseconds deadline = std::chrono::seconds(10));
  // Starts a program on the display.
  Process start(const std::vector<std::string>& argv, const std::string& stdout_path,
                const std::vector<std::string>& extra_env = {});

  // Window ids by name (xdotool search --sync --name, anchored regex);
  // empty when none appeared before the deadline.
  std::vector<std::string> wait_windows(const std::string& name_regex,
                                        std::chrono::milliseconds deadline =
                                            std::chrono::seconds(30));
  std::string wait_window(const std::string& name_regex,
                          std::chrono::milliseconds deadline = std::chrono::seconds(30));

  // xdotool conveniences; each returns true when the tool succeeded.
  bool click(const std::string& window, int x = 4, int y = 4, int button = 1);
  // Clicks a window near its right edge (the end of a right-aligned text).
  bool click_right_end(const std::string& window);
  // Size of a window in pixels; false when there is no such window.
  bool window_size(const std::string& window, int& width, int& height);
  // Where a window lies on the screen (its own area, without a window
  // manager's frame); false when there is no such window.
  bool geometry(const std::string& window, Geometry& g);
  // Waits until a window has kept its place and size for `quiet` (a window
  // manager may still move or size a window after it shows, and a program
  // may size it again); false when it still moved at the deadline.
  bool wait_still(const std::string& window,
                  std::chrono::milliseconds quiet = std::chrono::milliseconds(300),
                  std::chrono::milliseconds deadline = std::chrono::seconds(10));
  // A text property of a window (UTF-8), "" when it has none; a text the
  // program published in parts (NAME_PARTS) is read whole, all its parts of
  // one writing.
  std::string property(const std::string& window, const std::string& name);
  // A property of 32-bit items, whatever its type (the Motif window-manager
  // hints, a list of atoms), as numbers; empty when the window has none.
  std::vector<long> numbers(const std::string& window, const std::string& name);
  bool type(const std::string& text);
  bool key(const std::string& keys);
  bool focus(const std::string& window);
  // Waits until the kit has put a message box or a file chooser up whole,
  // as it does just before it waits for the user's answer: it then
  // publishes the box's text (KIT_TEXT on the box's window) and what the
  // chooser's selection shows (the folder a typed name follows); false
  // when neither came before the deadline.
  bool wait_put_up(const std::string& window, std::chrono::milliseconds deadline = std::chrono::seconds(10));
  // The text of the PRIMARY selection (what a triple click in a text field
  // selects), read with xsel; empty when nothing is selected.
  std::string primary_selection();
  // Makes `text` (any bytes) the PRIMARY selection, as a selection in another
  // program would be: a middle click in a text field pastes it. xsel holds it
  // until another selection takes its place or the server ends.
  bool set_primary_selection(const std::string& text);

  // Sends WM_DELETE_WINDOW to a top-level window, as a window manager's
  // close box does.
  bool send_close(const std::string& window);

  // Sends `count` exposures (Expose events over each whole window) to a
  // top-level window and every window shown inside it, one window after the
  // other, as a storm of uncovering would bring them; the number of windows
  // reached, 0 when there is no such window. Windows that go meanwhile are
  // passed over.
  int send_exposures(const std::string& window, long count);

  // What the screen shows over a window; false when there is no such
  // window or it is not on the screen.
  bool screen_area(const std::string& window, ScreenArea& area);
  // What the screen shows of the title bar the window manager puts above a
  // window: the top of its frame (_NET_FRAME_EXTENTS), the frame's width
  // across; false without a manager's frame.
  bool title_bar(const std::string& window, ScreenArea& area);

  // import -window root <path>.
  bool screenshot(const std::string& path);

  // Ends the server (and the window manager) now, as when a user's X
  // session ends under a running program; true when it has gone.
  bool end_server();

 private:
  bool maps_a_window(std::chrono::steady_clock::time_point until);

  int display_number_ = -1;
  Process server_;
  Process window_manager_;  // ends before the server
  std::string wm_folder_;
  std::string error_;
};

// A top-level window of the test's own, as another program's would be: plain
// white, named, at a place and size on the screen. Under the window manager
// it takes the keyboard and lies above the windows it covers; it goes with
// the object, which uncovers them (and gives the keyboard back to the
// window the manager chooses).
class CoverWindow {
 public:
  CoverWindow(XvfbSession& x, const std::string& name, const Geometry& where);
  ~CoverWindow();
  CoverWindow(const CoverWindow&) = delete;
  CoverWindow& operator=(const CoverWindow&) = delete;
  // Whether it came up on the screen.
  bool shown() const { return shown_; }
  // Its window id, as xdotool names it.
  std::string id() const { return std::to_string(window_); }

 private:
  void* display_ = nullptr;  // the Display of its own connection
  unsigned long window_ = 0;
  bool shown_ = false;
};

// Reads a file whole ("" when missing).
std::string read_file(const std::string& path);

// One message a program's trace printed ("message <type> win <w> value1 <v1>
// value2 <v2> ..."), and every such line of a trace in order.
struct traced {
  int type = 0, win = 0, value1 = 0, value2 = 0;
};
std::vector<traced> messages(const std::string& trace);
// Polls a growing file until it holds `needle` or the deadline passes.
bool wait_for_text(const std::string& path, const std::string& needle,
                   std::chrono::milliseconds deadline = std::chrono::seconds(30));

// How a window is drawn on the screen. not_shown marks a window that is not
// on the screen, a colour no pixel has.
inline constexpr std::uint32_t not_shown = 0xff000000;
inline constexpr std::uint32_t white = 0xffffff;

// The colour a field is filled with: fields that take input are drawn on
// white, disabled ones on their board's grey.
std::uint32_t background(XvfbSession& x, const std::string& window);
// Dark (text) pixels in the band along the top of a group box, where its
// title sits; none when the box is covered up.
int title_pixels(XvfbSession& x, const std::string& box);
// The frame of a group box: its left edge, halfway down, is drawn in other
// colours than the board (`board`).
bool left_edge_drawn(XvfbSession& x, const std::string& box, std::uint32_t board);

// Counts the distinct colours of a screenshot (via ImageMagick's identify):
// a blank screen has one.
int colour_count(const std::string& image_path);

}  // namespace kalvor7_window

#endif
