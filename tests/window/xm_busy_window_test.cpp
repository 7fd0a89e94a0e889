// The kit's drawing thread at the end of a process, in a real window: while
// the program works outside the kit, exposures keep coming and the thread
// draws them; an exit() on that thread ends the process at once, with its
// status (it waited for the lock it held itself), and a return from main
// stops the thread before the objects made after it started go (it drew on
// while they went).
#include "xvfb_session.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace {

using namespace kalvor7_window;
using namespace std::chrono_literals;

struct ending {
  const char* name;
  const char* mode;
  int status;
};
constexpr ending endings[] = {
    {"an exit() on the drawing thread", "there", 7},
    {"a return from main while the drawing thread draws", "here", 0},
};

TEST(BusyWindow, TheProcessEndsWhileTheDrawingThreadDraws) {
  XvfbSession x;
  ASSERT_TRUE(x.ok()) << x.error();
  for (const ending& e : endings) {
    SCOPED_TRACE(e.name);
    std::string out = KALVOR7_BUILD_DIR "/tests/window/xm_busy_exit_";
    out += e.mode;
    out += ".out";
    Process app = x.start({KALVOR7_XM_BUSY_EXIT, e.mode}, out);
    ASSERT_TRUE(app.started());
    ASSERT_TRUE(wait_for_text(out, "ready\n")) << read_file(out) << read_file(out + ".stderr");
    const std::string window = x.wait_window("^Busy exit$");
    ASSERT_FALSE(window.empty());
    std::atomic<bool> storming{true};
    // Some 20,000 exposures a second: more than the thread draws, fewer
    // than a sanitizer's build of the program reads (a client that cannot
    // read as fast as they come stays in Xlib's reading).
    std::thread storm([&] {
      while (storming) {
        x.send_exposures(window, 200);
        std::this_thread::sleep_for(10ms);
      }
    });
    const std::optional<int> status = app.wait(20s);
    storming = false;
    storm.join();
    ASSERT_TRUE(status.has_value()) << "still running: " << read_file(out);
    EXPECT_EQ(*status, e.status) << read_file(out) << read_file(out + ".stderr");
  }
}

}  // namespace
