/*
 * Runs real programs on a private X display and looks at what they draw. XvfbSession brings up the
 * server, then openbox when asked, and its constructor has to succeed (ok()) before the other
 * calls mean anything, since they reach the display through the number stored there. Actions such
 * as clicks, keys and window searches go out as short-lived tools through run(), while sizes,
 * properties and pixels are read over an Xlib connection opened and closed within the call.
 * Process lies under both the server and the tools: it owns one child, reaps it once and kills it
 * when the owner goes. The free functions at the end work on captured pixels and files.
 */
#include "xvfb_session.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <thread>

// POSIX leaves it to the program to declare this.
extern char** environ;

namespace kalvor7_window {

// Sanitizer options are joined with colons, so the fast unwinder is added behind what is already
// set: "suppressions=a" becomes "LSAN_OPTIONS=suppressions=a:fast_unwind_on_malloc=1". merged_env
// later drops the inherited entry in favour of this one.
std::vector<std::string> fast_leak_unwinder() {
  const char* options = std::getenv("LSAN_OPTIONS");
  if (options == nullptr) return {};
  return {std::string("LSAN_OPTIONS=") + options + ":fast_unwind_on_malloc=1"};
}
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The inherited environment with the extra entries laid over it. An inherited entry whose key also
// stands in `extra` is left out, so DISPLAY=:0 from the user's desktop gives way to DISPLAY=:5 and
// the child does not find two values for one name. Keys repeated within `extra` itself are not
// merged.
std::vector<std::string> merged_env(const std::vector<std::string>& extra) {
  std::vector<std::string> out;
  for (char** e = environ; *e != nullptr; ++e) {
    std::string entry(*e);
    // Without a '=' find gives npos, and the whole entry then counts as the key.
    std::string key = entry.substr(0, entry.find('='));
    bool replaced = false;
    for (const auto& x : extra)
      if (x.substr(0, x.find('=')) == key) replaced = true;
    if (!replaced) out.push_back(entry);
  }
  out.insert(out.end(), extra.begin(), extra.end());
  return out;
}

// The pointers lead into the strings of `v`, so `v` must outlive the result and stay unchanged
// until the spawn call has returned. The closing null pointer is how exec finds the end of the
// list.
std::vector<char*> c_strings(std::vector<std::string>& v) {
  std::vector<char*> out;
  for (auto& s : v) out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

// Turns a waitpid status into one number the way a shell does: exit(3) gives 3, a death by SIGKILL
// (9) gives 137.
int decode(int raw) {
  if (WIFEXITED(raw)) return WEXITSTATUS(raw);
  if (WIFSIGNALED(raw)) return 128 + WTERMSIG(raw);
  return -1;
}

std::string display_name(int n) {
  // Room enough for a colon, the 11 characters of the longest 32-bit int and the closing zero.
  char name[24];
  std::snprintf(name, sizeof name, ":%d", n);
  return name;
}

}  // namespace

Process::Process(Process&& other) noexcept : pid_(other.pid_), status_(other.status_) {
  // Ownership moves with the pid: the emptied object's destructor finds -1 and leaves the child
  // alone.
  other.pid_ = -1;
}

Process& Process::operator=(Process&& other) noexcept {
  if (this != &other) {
    // The child held so far is ended and reaped before another takes its place. The openbox
    // retries in XvfbSession rely on this when they assign over the last attempt.
    kill_now();
    pid_ = other.pid_;
    status_ = other.status_;
    other.pid_ = -1;
  }
  return *this;
}

Process::~Process() { kill_now(); }

// The pid must be a direct child of this process, since running() and kill_now() learn of its end
// through waitpid.
Process Process::adopt(pid_t pid) {
  Process p;
  p.pid_ = pid;
  return p;
}

// Spawns without a shell, so arguments reach the program exactly as given. A failed spawn is not
// reported here: the result answers false to started() and running(), and wait() gives nullopt at
// once.
Process Process::start(const std::vector<std::string>& argv,
                       const std::vector<std::string>& extra_env,
                       const std::string& stdout_path, const std::string& stderr_path) {
  Process p;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!stdout_path.empty())
    posix_spawn_file_actions_addopen(&actions, 1, stdout_path.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (!stderr_path.empty())
    posix_spawn_file_actions_addopen(&actions, 2, stderr_path.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // Copies, because the spawn call takes pointers to non-const characters. They must stay in scope
  // until it returns.
  std::vector<std::string> args = argv;
  std::vector<std::string> env = merged_env(extra_env);
  auto cargs = c_strings(args);
  auto cenv = c_strings(env);
  pid_t pid = -1;
  // Looks the program up on PATH and returns an error number instead of setting errno. The pid is
  // taken over on success alone, as its value is unspecified after a failure.
  if (posix_spawnp(&pid, cargs[0], &actions, nullptr, cargs.data(), cenv.data()) == 0)
    p.pid_ = pid;
  posix_spawn_file_actions_destroy(&actions);
  return p;
}

// Asks without blocking, and reaps the child as a side effect when it has ended. The status can be
// fetched from the system just once, so it is kept in status_; from then on the pid is not asked
// about or signalled again, as the system may have given it to another process.
bool Process::running() {
  if (pid_ <= 0 || status_) return false;
  int raw = 0;
  pid_t r = waitpid(pid_, &raw, WNOHANG);
  if (r == pid_) {
    status_ = decode(raw);
    return false;
  }
  // 0 means the child exists and has not ended. An error (-1) also answers false, with status_
  // left unset.
  return r == 0;
}

// Polls every 10 ms. The clock is looked at after running(), so a child that has already ended
// gives its status even when the deadline is zero or past.
std::optional<int> Process::wait(std::chrono::milliseconds deadline) {
  if (pid_ <= 0) return std::nullopt;
  auto end = Clock::now() + deadline;
  while (running()) {
    if (Clock::now() > end) {
      // The kill stores 137 in status_, yet this call answers nullopt so that the caller can tell
      // a timeout from an exit.
      kill_now();
      return std::nullopt;
    }
    std::this_thread::sleep_for(10ms);
  }
  return status_;
}

// Does nothing for a child that was not started or is already reaped, so it may be called
// repeatedly. SIGKILL cannot be caught or ignored, which is why the blocking waitpid behind it can
// be expected to return; it also keeps a zombie from staying behind.
void Process::kill_now() {
  if (pid_ > 0 && !status_) {
    ::kill(pid_, SIGKILL);
    int raw = 0;
    waitpid(pid_, &raw, 0);
    status_ = decode(raw);
  }
}

// Does not throw on a failed start: it returns early with error_ set and display_number_ at -1,
// which is what ok() tests. The steps depend on each other: server, display number, manager, then
// a trial window.
XvfbSession::XvfbSession(bool window_manager, const std::string& screen) {
  // The server picks a free display number itself and writes it to a pipe
  // (-displayfd), so suites started at the same moment never share one.
  int fds[2];
  if (pipe(fds) != 0) {
    error_ = "cannot make a pipe for Xvfb";
    return;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child's end of the pipe is put on descriptor 3, the number that the -displayfd argument
  // names.
  posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<std::string> args = {"Xvfb", "-displayfd", "3", "-screen", "0", screen + "x24",
                                   "-nolisten", "tcp"};
  auto cargs = c_strings(args);
  pid_t pid = -1;
  int spawned = posix_spawnp(&pid, cargs[0], &actions, nullptr, cargs.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The server's copy must be the last write end. If this one stayed open, read() below would not
  // report end of file after the server had gone.
  close(fds[1]);
  if (spawned != 0) {
    close(fds[0]);
    error_ = "cannot start Xvfb";
    return;
  }
  server_ = Process::adopt(pid);
  std::string number;
  auto end = Clock::now() + 10s;
  // Without this a read would block on a silent server, and neither the 10 s limit nor the
  // server's death would be noticed.
  fcntl(fds[0], F_SETFL, O_NONBLOCK);
  // Gathers the number byte by byte up to the newline: "12\n" gives "12". End of file or a dead
  // server ends the loop early, and an empty number then counts as a failed start.
  while (Clock::now() < end && server_.running()) {
    char c = 0;
    ssize_t got = read(fds[0], &c, 1);
    if (got == 1) {
      if (c == '\n') break;
      number.push_back(c);
    } else if (got == 0) {
      break;
    } else {
      std::this_thread::sleep_for(10ms);
    }
  }
  close(fds[0]);
  if (number.empty()) {
    error_ = "no Xvfb display came up";
    return;
  }
  display_number_ = std::atoi(number.c_str());
  if (!window_manager) return;
  // A cache folder of its own: openbox writes its log there, and sessions
  // started side by side must not share one.
  char folder[] = "/tmp/kalvor7_openbox_XXXXXX";
  if (mkdtemp(folder) != nullptr) wm_folder_ = folder;
  // env() builds DISPLAY from display_number_, so it can't be called before the number is known.
  std::vector<std::string> wm_env = env();
  if (!wm_folder_.empty()) wm_env.push_back("XDG_CACHE_HOME=" + wm_folder_);
  // The manager is at work once it has named its check window on the root.
  // A manager that finds the new server not yet answering gives up at once:
  // it is started again.
  const auto managing = [this] {
    Display* d = XOpenDisplay(display().c_str());
    if (d == nullptr) return false;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* data = nullptr;
    // For a property that does not exist the call still returns Success, with a count of 0, so the
    // count decides.
    const bool yes = XGetWindowProperty(d, DefaultRootWindow(d), XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False),
                                        0, 1, False, AnyPropertyType, &type, &format, &count, &left,
                                        &data) == Success &&
                     count > 0;
    if (data != nullptr) XFree(data);
    XCloseDisplay(d);
    return yes;
  };
  bool ok = false;
  // One limit of 10 s covers the attempts and the trial window together, not 10 s for each
  // attempt.
  end = Clock::now() + 10s;
  for (int attempt = 0; attempt < 5 && !ok && Clock::now() < end; ++attempt) {
    window_manager_ = Process::start({"openbox", "--sm-disable"}, wm_env, "/dev/null", "/dev/null");
    // Left as soon as the manager ends, so one that gave up is replaced after a 100 ms pause
    // instead of being waited for until the limit.
    while (!ok && Clock::now() < end && window_manager_.running()) {
      ok = managing();
      if (!ok) std::this_thread::sleep_for(20ms);
    }
    if (!ok) std::this_thread::sleep_for(100ms);
  }
  // Set up is not yet at work: a window of our own, mapped, must come up
  // on the screen before the programs' windows can count on it.
  if (ok) ok = maps_a_window(end);
  if (!ok) {
    error_ = "openbox did not start managing the display: " + read_file(wm_folder_ + "/openbox/openbox.log");
    // Makes ok() false although the server is still up. The destructor ends the server through
    // server_ and does not need the number.
    display_number_ = -1;
  }
}

// Maps a 10x10 window and waits until it is viewable, which in X means that the window and its
// ancestors are mapped. Once a manager has put the window in a frame, that includes the frame.
bool XvfbSession::maps_a_window(std::chrono::steady_clock::time_point until) {
  Display* d = XOpenDisplay(display().c_str());
  if (d == nullptr) return false;
  const Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 10, 10, 0, 0, 0);
  bool viewable = false;
  // A request to map that comes while the manager is still setting itself
  // up can be dropped: it is asked again until the window shows.
  for (int tries = 0; !viewable && Clock::now() < until; ++tries) {
    // Asks on tries 0, 10, 20 and so on. With 25 ms between tries that is about four times a
    // second.
    if (tries % 10 == 0) {
      XMapWindow(d, w);
      XSync(d, False);
    }
    XWindowAttributes a{};
    viewable = XGetWindowAttributes(d, w, &a) != 0 && a.map_state == IsViewable;
    if (!viewable) std::this_thread::sleep_for(25ms);
  }
  XDestroyWindow(d, w);
  XSync(d, False);
  XCloseDisplay(d);
  return viewable;
}

// Holds its own connection open for the life of the object, because the server destroys a client's
// windows when its connection closes. If the display can't be opened, display_ stays null, shown()
// is false and the destructor has nothing to do.
CoverWindow::CoverWindow(XvfbSession& x, const std::string& name, const Geometry& where) {
  Display* d = XOpenDisplay(x.display().c_str());
  if (d == nullptr) return;
  display_ = d;
  const int screen = DefaultScreen(d);
  const Window w = XCreateSimpleWindow(d, RootWindow(d, screen), where.x, where.y, unsigned(where.width),
                                       unsigned(where.height), 0, BlackPixel(d, screen), WhitePixel(d, screen));
  window_ = w;
  XStoreName(d, w, name.c_str());
  // The place is the test's: the manager puts the window where it is asked.
  XSizeHints hints{};
  hints.flags = USPosition | USSize;
  hints.x = where.x;
  hints.y = where.y;
  hints.width = where.width;
  hints.height = where.height;
  XSetWMNormalHints(d, w, &hints);
  XWMHints wm{};
  // Tells the manager that this window wants the keyboard when it is activated.
  wm.flags = InputHint;
  wm.input = True;
  XSetWMHints(d, w, &wm);
  XMapRaised(d, w);
  XSync(d, False);
  // XSync proves that the server has the map request, not that the manager has acted on it, so the
  // window is watched for up to 5 s.
  const auto end = Clock::now() + 5s;
  while (!shown_ && Clock::now() < end) {
    XWindowAttributes a{};
    shown_ = XGetWindowAttributes(d, w, &a) != 0 && a.map_state == IsViewable;
    if (!shown_) std::this_thread::sleep_for(20ms);
  }
}

CoverWindow::~CoverWindow() {
  auto* d = static_cast<Display*>(display_);
  if (d == nullptr) return;
  XDestroyWindow(d, Window(window_));
  // Waits until the server has carried out the destruction, so the windows beneath are already
  // uncovered when the destructor returns.
  XSync(d, False);
  XCloseDisplay(d);
}

std::string XvfbSession::display() const { return display_name(display_number_); }

std::string XvfbSession::window_manager_report() {
  // True for a session made without a manager, and also when openbox could not be spawned.
  if (!window_manager_.started()) return "no window manager";
  const bool running = window_manager_.running();
  return std::string("window manager ") + (running ? "running" : "ended") + "; its log: " +
         read_file(wm_folder_ + "/openbox/openbox.log");
}

// The order matters: the manager is dead before its log folder is removed, so it can't write there
// again, and the server goes last. SIGTERM lets Xvfb remove its lock file and socket; after 2 s it
// is killed.
XvfbSession::~XvfbSession() {
  window_manager_.kill_now();
  if (!wm_folder_.empty()) std::filesystem::remove_all(wm_folder_);
  if (server_.running()) {
    ::kill(server_.pid(), SIGTERM);
    if (!server_.wait(2s)) server_.kill_now();
  }
}

// Output goes to a temporary file rather than a pipe, so a tool that prints a lot can't block on a
// reader. The status stays -1 when the file can't be made, the tool can't be spawned or the
// deadline passes; in the last case the output printed so far is still returned.
RunResult XvfbSession::run(const std::vector<std::string>& argv,
                           std::chrono::milliseconds deadline) {
  RunResult result;
  char path[] = "/tmp/kalvor7_xvfb_runXXXXXX";
  int fd = mkstemp(path);
  if (fd < 0) return result;
  close(fd);
  Process p = Process::start(argv, env(), path, "/dev/null");
  if (auto status = p.wait(deadline)) result.status = *status;
  result.output = read_file(path);
  unlink(path);
  return result;
}

Process XvfbSession::start(const std::vector<std::string>& argv, const std::string& stdout_path,
                           const std::vector<std::string>& extra_env) {
  std::vector<std::string> e = env();
  e.insert(e.end(), extra_env.begin(), extra_env.end());
  // "out.txt" puts the error stream in "out.txt.stderr". With no stdout path both streams stay the
  // test's own.
  std::string err = stdout_path.empty() ? "" : stdout_path + ".stderr";
  return Process::start(argv, e, stdout_path, err);
}

// xdotool prints one decimal id per line. The ids stay strings, which the other methods hand back
// to xdotool or parse in base 10.
std::vector<std::string> XvfbSession::wait_windows(const std::string& name_regex,
                                                   std::chrono::milliseconds deadline) {
  // xdotool's --sync waits forever; the deadline kills it.
  RunResult r = run({"xdotool", "search", "--sync", "--onlyvisible", "--name", name_regex},
                    deadline);
  std::vector<std::string> ids;
  std::istringstream lines(r.output);
  for (std::string line; std::getline(lines, line);)
    if (!line.empty()) ids.push_back(line);
  // On stderr, unbuffered: when ctest stops a test that ran out of time,
  // these lines say what it was waiting for (short polls for a window
  // that is to go away are not told).
  if (ids.empty() && deadline >= std::chrono::seconds(1))
    std::fprintf(stderr, "[xvfb] no window named /%s/ within %lld ms\n", name_regex.c_str(),
                 static_cast<long long>(deadline.count()));
  return ids;
}

std::string XvfbSession::wait_window(const std::string& name_regex,
                                     std::chrono::milliseconds deadline) {
  auto ids = wait_windows(name_regex, deadline);
  return ids.empty() ? std::string() : ids.front();
}

bool XvfbSession::click(const std::string& window, int x, int y, int button) {
  // No --sync: it waits forever when the pointer is already there, and
  // the server handles the move before the click anyway.
  return run({"xdotool", "mousemove", "--window", window, std::to_string(x),
              std::to_string(y), "click", std::to_string(button)})
             .status == 0;
}

// Aims 6 pixels in from the right at half height: a window of 100x20 is clicked at (94, 10). The
// lower bound of 1 keeps the point inside very narrow windows, where width - 6 would be negative.
bool XvfbSession::click_right_end(const std::string& window) {
  int width = 0, height = 0;
  if (!window_size(window, width, height)) return false;
  return click(window, std::max(1, width - 6), std::max(1, height / 2));
}

bool XvfbSession::window_size(const std::string& window, int& width, int& height) {
  Display* d = XOpenDisplay(display().c_str());
  if (d == nullptr) return false;
  Window root;
  int x = 0, y = 0;
  unsigned w = 0, h = 0, border = 0, depth = 0;
  Status ok = XGetGeometry(d, static_cast<Window>(std::strtoul(window.c_str(), nullptr, 10)),
                           &root, &x, &y, &w, &h, &border, &depth);
  XCloseDisplay(d);
  // The outputs mean something only when the result is true; they stay untouched if the display
  // can't be opened.
  width = int(w);
  height = int(h);
  return ok != 0;
}

bool XvfbSession::geometry(const std::string& window, Geometry& g) {
  Display* d = XOpenDisplay(display().c_str());
  if (d == nullptr) return false;
  const Window w = static_cast<Window>(std::strtoul(window.c_str(), nullptr, 10));
  XWindowAttributes a{};
  Window child = 0;
  // The attributes give a position relative to the parent, which is the manager's frame once the
  // window has one. Translating the window's own (0, 0) to the root gives its place on the screen
  // instead.
  bool ok = XGetWindowAttributes(d, w, &a) != 0 &&
            XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, &g.x, &g.y, &child) != 0;
  g.width = a.width;
  g.height = a.height;
  XCloseDisplay(d);
  return ok;
}

// Reads the geometry every 50 ms and restarts the quiet period at each change. With quiet = 300
// ms, a window that moves 200 ms in is reported still at about 500 ms at the earliest. A deadline
// shorter than `quiet` can't succeed, and a failed reading ends the wait with false.
bool XvfbSession::wait_still(const std::string& window, std::chrono::milliseconds quiet,
                             std::chrono::milliseconds deadline) {
  const auto same = [](const Geometry& a, const Geometry& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
  };
  const Clock::time_point end = Clock::now() + deadline;
  Geometry last;
  if (!geometry(window, last)) return false;
  Clock::time_point since = Clock::now();
  while (Clock::now() < end) {
    std::this_thread::sleep_for(50ms);
    Geometry now;
    if (!geometry(window, now)) return false;
    if (!same(now, last)) {
      last = now;
      since = Clock::now();
    } else if (Clock::now() - since >= quiet) {
      return true;
    }
  }
  return false;
}

namespace {

// One property as it is now, however long; nullopt when the window has none.
std::optional<std::string> read_property(Display* d, Window w, const std::string& name) {
  const Atom atom = XInternAtom(d, name.c_str(), False);
  std::string out;
  long offset = 0;  // in 4-byte units, as the protocol counts
  for (;;) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* data = nullptr;
    // Asks for up to 1 << 20 units of 4 bytes, so 4 MiB at a time; `left` tells how many bytes
    // remain behind that.
    const bool ok = XGetWindowProperty(d, w, atom, offset, 1 << 20, False, AnyPropertyType, &type, &format, &count,
                                       &left, &data) == Success;
    const bool text = ok && type != None && format == 8;
    if (text && data != nullptr) out.append(reinterpret_cast<const char*>(data), count);
    if (data != nullptr) XFree(data);
    // Something other than 8-bit text at the start means no property. If it turns up after a first
    // part, the text gathered so far is returned.
    if (!text) return offset == 0 ? std::nullopt : std::optional<std::string>(out);
    if (left == 0) return out;
    // Items are bytes here and offsets are 4-byte units. A part with more behind it is a full
    // 4194304 bytes, so the division is exact and the next read starts at unit 1048576.
    offset += long(count / 4);
  }
}

}  // namespace

std::string XvfbSession::property(const std::string& window, const std::string& name) {
  Display* d = XOpenDisplay(display().c_str());
  if (d == nullptr) return {};
  const Window w = static_cast<Window>(std::strtoul(window.c_str(), nullptr, 10));
  std::string out;
  // A split text is read until its count reads the same before and after
  // the parts: no part then comes from another writing.
  for (int attempt = 0; attempt < 200; ++attempt) {
    const std::optional<std::string> before = read_property(d, w, name + "_PARTS");
    if (!before) {
      out = read_property(d, w, name).value_or("");
      // The count is looked for again after the plain text was read: if one has appeared, the text
      // was split meanwhile and is read anew by parts.
      if (!read_property(d, w, name + "_PARTS")) break;
      continue;
    }
    const int parts = std::atoi(before->c_str());
    if (parts > 0) {
      out.clear();
      // The first part carries the plain name and the rest are numbered from 1: for a count of 3,
      // KIT_TEXT, KIT_TEXT_1 and KIT_TEXT_2.
      for (int i = 0; i < parts; ++i)
        out += read_property(d, w, i == 0 ? name : name + "_" + std::to_string(i)).value_or("");
      if (read_property(d, w, name + "_PARTS") == before) break;
    }
    std::this_thread::sleep_for(10ms);
  }
  XCloseDisplay(d);
  return out;
}

// The keys go to whichever window has the keyboard, so focus() or a click comes first. At 20 ms a
// key, 500 characters already use up the 10 s that run() allows by default.
bool XvfbSession::type(const std::string& text) {
  return run({"xdotool", "type", "--delay", "20", text}).status == 0;
}

bool XvfbSession::key(const std::string& keys) {
  return run({"xdotool", "key", "--delay", "20", keys}).status == 0;
}

// --sync waits until the focus has really changed, so keys sent afterwards reach this window; the
// 3 s limit ends that wait if it does not.
bool XvfbSession::focus(const std::string& window) {
  return run({"xdotool", "windowfocus", "--sync", window}, 3s).status == 0;
}

bool XvfbSession::wait_put_up(const std::string& window, std::chrono::milliseconds deadline) {
  // The pause is the loop's step, so it falls between rounds and a first round that succeeds
  // returns without it.
  for (const auto end = Clock::now() + deadline; Clock::now() < end; std::this_thread::sleep_for(40ms)) {
    if (!property(window, "KIT_TEXT").empty()) return true;
    // A search of 100 ms stays under the one second from which wait_windows reports a miss, so
    // polling does not fill stderr.
    const std::vector<std::string> selection = wait_windows("^kit:chooser:selection$", 100ms);
    if (!selection.empty() && !property(selection.front(), "KIT_TEXT").empty()) return true;
  }
  return false;
}

// An empty selection and a failed xsel both give "".
std::string XvfbSession::primary_selection() {
  RunResult r = run({"xsel", "--primary", "--output"}, 3s);
  return r.status == 0 ? r.output : std::string();
}

bool XvfbSession::set_primary_selection(const std::string& text) {
  char path[] = "/tmp/kalvor7_xvfb_selectionXXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) return false;
  const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  close(fd);
  // xsel reads the text from its standard input, then keeps the selection
  // in a process of its own.
  const bool set =
      written && run({"sh", "-c", "exec xsel --primary --input < \"$1\"", "sh", path}, 3s).status == 0;
  unlink(path);
  if (!set) return false;
  // The process that keeps the selection takes it a moment after xsel has
  // returned: a paste before then would find the selection before it.
  for (int i = 0; i < 30; ++i) {
    if (primary_selection() == text) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return false;
}

// Builds the WM_PROTOCOLS message that a manager sends. With an empty event mask the server
// delivers it to the client that created the window. True means that the request was sent, not
// that the program closed the window or even read it.
bool XvfbSession::send_close(const std::string& window) {
  Display* d = XOpenDisplay(display().c_str());
  if (d == nullptr) return false;
  Window w = static_cast<Window>(std::strtoul(window.c_str(), nullptr, 10));
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = w;
  e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = long(XInternAtom(d, "WM_DELETE_WINDOW", False));
  e.xclient.data.l[1] = CurrentTime;
  Status sent = XSendEvent(d, w, False, NoEventMask, &e);
  // Makes sure the server has handled the event before the connection closes.
  XSync(d, False);
  XCloseDisplay(d);
  return sent != 0;
}

namespace {

// A window and the windows shown inside it, the window first.
void shown_windows(Display* d, Window w, std::vector<Window>& out) {
  out.push_back(w);
  Window root = 0, parent = 0, *children = nullptr;
  unsigned n = 0;
  if (XQueryTree(d, w, &root, &parent, &children, &n) == 0) return;
  for (unsigned i = 0; i < n; ++i) {
    XWindowAttributes a{};
    // Input-only windows are left out because they have no pixels and so get no exposures. A child
    // that isn't viewable is skipped along with what lies inside it.
    if (XGetWindowAttributes(d, children[i], &a) != 0 && a.map_state == IsViewable && a.c_class == InputOutput)
      shown_windows(d, children[i], out);
  }
  if (children != nullptr) XFree(children);
}

}  // namespace

int XvfbSession::send_exposures(const std::string& window, long count) {
  Display* d = XOpenDisplay(display().c_str());
  if (d == nullptr) return 0;
  // Xlib's default handler ends the process on an X error, such as one for a window destroyed
  // between the listing and the sending. The handler is shared by the whole process, so the old
  // one is put back, after XSync has brought in the outstanding errors.
  const XErrorHandler old_handler = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  std::vector<Window> windows;
  XWindowAttributes top{};
  const Window w = static_cast<Window>(std::strtoul(window.c_str(), nullptr, 10));
  if (XGetWindowAttributes(d, w, &top) != 0) shown_windows(d, w, windows);
  for (long i = 0; i < count && !windows.empty(); ++i) {
    // The zeroed event has an Expose count of 0, which says that no more follow, so a program that
    // waits for the last of a series repaints for each one.
    XEvent e{};
    e.xexpose.type = Expose;
    // Takes the windows in turn: with 3 windows and a count of 7 they get 3, 2 and 2 events. The
    // result is still 3, the windows and not the events.
    e.xexpose.window = windows[std::size_t(i) % windows.size()];
    e.xexpose.width = 4096;
    e.xexpose.height = 4096;
    XSendEvent(d, e.xexpose.window, False, ExposureMask, &e);
    // Sends the queued events on after each 1024, without waiting for the server to handle them.
    if (i % 1024 == 1023) XFlush(d);
  }
  XSync(d, False);
  XSetErrorHandler(old_handler);
  XCloseDisplay(d);
  return int(windows.size());
}

namespace {

// What the screen shows over a rectangle of the root window (cut to the
// screen); false when none of it is on the screen.
bool read_screen(Display* d, int x, int y, int width, int height, ScreenArea& area) {
  const Window root = DefaultRootWindow(d);
  const int screen_w = DisplayWidth(d, DefaultScreen(d)), screen_h = DisplayHeight(d, DefaultScreen(d));
  // XGetImage fails with an X error on a rectangle that runs off the screen, so the right and
  // bottom are cut first: on a screen 1280 wide, 200 columns from x = 1200 become 80. A size of
  // zero or less after the cut skips the call.
  width = std::min(width, screen_w - x);
  height = std::min(height, screen_h - y);
  XImage* image = x >= 0 && y >= 0 && width > 0 && height > 0
                      ? XGetImage(d, root, x, y, unsigned(width), unsigned(height), AllPlanes, ZPixmap)
                      : nullptr;
  if (image == nullptr) return false;
  area.width = width;
  area.height = height;
  area.rgb.assign(std::size_t(width) * std::size_t(height), 0);
  // A 24-bit TrueColor screen: the masks place each channel.
  const auto channel = [](unsigned long pixel, unsigned long mask) {
    int shift = 0;
    while (mask != 0 && (mask & 1) == 0) {
      mask >>= 1;
      ++shift;
    }
    return std::uint32_t((pixel >> shift) & mask);
  };
  for (int row = 0; row < height; ++row)
    for (int col = 0; col < width; ++col) {
      const unsigned long p = XGetPixel(image, col, row);
      area.rgb[std::size_t(row) * std::size_t(width) + std::size_t(col)] =
          channel(p, image->red_mask) << 16 | channel(p, image->green_mask) << 8 | channel(p, image->blue_mask);
    }
  XDestroyImage(image);
  return true;
}

}  // namespace

bool XvfbSession::screen_area(const std::string& window, ScreenArea& area) {
  Display* d = XOpenDisplay(display().c_str());
  if (d == nullptr) return false;
  const Window w = static_cast<Window>(std::strtoul(window.c_str(), nullptr, 10));
  bool ok = false;
  XWindowAttributes a{};
  Window child = 0;
  int x = 0, y = 0;
  // Viewable does not mean uncovered: a window lying wholly under another passes this test, and
  // the pixels read are those of the one on top.
  if (XGetWindowAttributes(d, w, &a) != 0 && a.map_state == IsViewable &&
      XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, &x, &y, &child) != 0)
    ok = read_screen(d, x, y, a.width, a.height, area);
  XCloseDisplay(d);
  return ok;
}

std::vector<long> XvfbSession::numbers(const std::string& window, const std::string& name) {
  std::vector<long> out;
  Display* d = XOpenDisplay(display().c_str());
  if (d == nullptr) return out;
  const Window w = static_cast<Window>(std::strtoul(window.c_str(), nullptr, 10));
  Atom type = None;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  // Reads at most 64 items; a longer property is cut there.
  if (XGetWindowProperty(d, w, XInternAtom(d, name.c_str(), False), 0, 64, False, AnyPropertyType, &type, &format,
                         &items, &after, &data) == Success &&
      data != nullptr && format == 32) {
    // Xlib hands 32-bit items over as an array of long, whatever the size of a long, so reading
    // them as 32-bit integers would give wrong values where long has 64 bits.
    const long* v = reinterpret_cast<const long*>(data);
    out.assign(v, v + items);
  }
  if (data != nullptr) XFree(data);
  XCloseDisplay(d);
  return out;
}

bool XvfbSession::title_bar(const std::string& window, ScreenArea& area) {
  Display* d = XOpenDisplay(display().c_str());
  if (d == nullptr) return false;
  const Window w = static_cast<Window>(std::strtoul(window.c_str(), nullptr, 10));
  bool ok = false;
  Atom type = None;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  XWindowAttributes a{};
  Window child = 0;
  int x = 0, y = 0;
  if (XGetWindowProperty(d, w, XInternAtom(d, "_NET_FRAME_EXTENTS", False), 0, 4, False, XA_CARDINAL, &type,
                         &format, &items, &after, &data) == Success &&
      data != nullptr && format == 32 && items == 4 && XGetWindowAttributes(d, w, &a) != 0 &&
      a.map_state == IsViewable && XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, &x, &y, &child) != 0) {
    const long* e = reinterpret_cast<const long*>(data);  // left, right, top, bottom
    // The extents lead from the window's own corner out to the frame's. With left 1, right 1, top
    // 20 and a window 300 wide at (100, 120), the area read is 302x20 at (99, 100). A top of 0
    // means there is no title bar to read.
    if (e[2] > 0) ok = read_screen(d, x - int(e[0]), y - int(e[2]), a.width + int(e[0] + e[1]), int(e[2]), area);
  }
  if (data != nullptr) XFree(data);
  XCloseDisplay(d);
  return ok;
}

// Calling it again is harmless: a server already gone answers true, one that was not started
// answers false. display_number_ is kept, so ok() stays true after the server has ended.
bool XvfbSession::end_server() {
  window_manager_.kill_now();
  if (!server_.running()) return server_.started();
  ::kill(server_.pid(), SIGTERM);
  if (!server_.wait(5s)) server_.kill_now();
  return !server_.running();
}

bool XvfbSession::screenshot(const std::string& path) {
  return run({"import", "-window", "root", path}, 15s).status == 0;
}

// Binary mode keeps the bytes as they are. An empty file and one that can't be opened both give
// "".
std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<traced> messages(const std::string& trace) {
  std::vector<traced> out;
  std::istringstream lines(trace);
  for (std::string line; std::getline(lines, line);) {
    traced t;
    // Four numbers must be read from the start of the line, so other trace output is passed over;
    // text behind value2 is ignored. "message 5 win 2 value1 7 value2 0 more" gives {5, 2, 7, 0}.
    if (std::sscanf(line.c_str(), "message %d win %d value1 %d value2 %d", &t.type, &t.win, &t.value1,
                    &t.value2) == 4)
      out.push_back(t);
  }
  return out;
}

bool wait_for_text(const std::string& path, const std::string& needle,
                   std::chrono::milliseconds deadline) {
  auto end = Clock::now() + deadline;
  while (true) {
    // The file is read whole on each round, so a needle that was written in two pieces is still
    // found. The read comes before the clock, so text already there is found even with a zero
    // deadline.
    if (read_file(path).find(needle) != std::string::npos) return true;
    if (Clock::now() > end) return false;
    std::this_thread::sleep_for(20ms);
  }
}

// For a 20x10 area and an inset of 3, the middle 14x4 pixels are counted. An area with nothing
// left inside the inset gives 0, the same value as black.
std::uint32_t dominant_colour(const ScreenArea& area, int inset) {
  std::map<std::uint32_t, int> counts;
  for (int y = inset; y < area.height - inset; ++y)
    for (int x = inset; x < area.width - inset; ++x) ++counts[area.at(x, y)];
  std::uint32_t best = 0;
  int most = 0;
  for (const auto& [rgb, n] : counts)
    if (n > most) {
      most = n;
      best = rgb;
    }
  return best;
}

int dark_pixels(const ScreenArea& area, int top, int bottom, int below) {
  const auto b = std::uint32_t(below);
  int n = 0;
  for (int y = std::max(0, top); y < std::min(bottom, area.height); ++y)
    for (int x = 0; x < area.width; ++x) {
      const std::uint32_t c = area.at(x, y);
      // One bright channel is enough to rule a pixel out: with a limit of 80, 0x404040 (64 in
      // each) counts and pure red 0xff0000 does not.
      if ((c >> 16) < b && ((c >> 8) & 0xff) < b && (c & 0xff) < b) ++n;
    }
  return n;
}

std::uint32_t background(XvfbSession& x, const std::string& window) {
  ScreenArea area;
  return x.screen_area(window, area) ? dominant_colour(area, 3) : not_shown;
}

int title_pixels(XvfbSession& x, const std::string& box) {
  ScreenArea area;
  return x.screen_area(box, area) ? dark_pixels(area, 0, 14) : 0;
}

bool left_edge_drawn(XvfbSession& x, const std::string& box, std::uint32_t board) {
  ScreenArea area;
  // The width is checked because column 1 is read below. The height needs no check: screen_area
  // succeeds only for an area with at least one row.
  if (!x.screen_area(box, area) || area.width < 2) return false;
  return area.at(0, area.height / 2) != board && area.at(1, area.height / 2) != board;
}

// identify's %k prints the number of distinct colours, which goes through a file beside the image.
// -1 means there is no count: the tool did not start, ran past 15 s or printed nothing.
int colour_count(const std::string& image_path) {
  Process p;
  std::string out_path = image_path + ".colours";
  p = Process::start({"identify", "-format", "%k", image_path}, {}, out_path, "/dev/null");
  if (!p.wait(15s)) return -1;
  std::string text = read_file(out_path);
  unlink(out_path.c_str());
  return text.empty() ? -1 : std::atoi(text.c_str());
}

}  // namespace kalvor7_window
