// A program on the Motif helper layer that works outside it, as a program
// does during an estimate, while the kit's drawing thread draws what the
// server exposes, and that ends meanwhile as its argument says:
//   there  an exposure drawn on the drawing thread calls exit(7);
//   here   the program returns 0 from main while the drawing thread draws,
//          an object made after that thread started going with the process.
// It prints "ready" once its window is up and it works outside the kit, and
// "drawn after the objects went" (status 9) should the drawing thread draw
// once the late object has gone.
#include "xm_helpers.h"

#include <Xm/DrawingA.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;

std::thread::id program_thread;
bool exit_there = false;
std::atomic<bool> drawn_there{false};
std::atomic<bool> late_gone{false};

// Made after the drawing thread has started, so destroyed before the
// functions given to atexit then.
struct Late {
  Late() = default;
  Late(const Late&) = delete;
  Late& operator=(const Late&) = delete;
  ~Late() { late_gone = true; }
};
Late& late() {
  static Late made;
  return made;
}

void check_late() {
  if (!late_gone) return;
  std::printf("drawn after the objects went\n");
  std::fflush(stdout);
  std::_Exit(9);
}

void on_expose(Widget, XtPointer, XtPointer) {
  if (std::this_thread::get_id() == program_thread) return;
  if (exit_there) std::exit(7);
  check_late();
  drawn_there = true;
  // A slow picture: the program's end comes while it is drawn.
  std::this_thread::sleep_for(20ms);
  check_late();
}

}  // namespace

int main(int argc, char** argv) {
  program_thread = std::this_thread::get_id();
  exit_there = argc > 1 && std::string(argv[1]) == "there";
  {
    kit_xm::KitCall held;
    std::string error;
    if (!kit_xm::open_app(argc, argv, error)) {
      std::fprintf(stderr, "xm_busy_exit: %s\n", error.c_str());
      return 2;
    }
    Widget root = kit_xm::create_window(nullptr, "Busy exit", 20, 20, 400, 300);
    Widget area = XtVaCreateManagedWidget("area", xmDrawingAreaWidgetClass, root, XmNwidth, 400, XmNheight, 300,
                                          nullptr);
    XtAddCallback(area, XmNexposeCallback, on_expose, nullptr);
    kit_xm::show_window(kit_xm::shell_of(root));
    kit_xm::process_pending();
  }
  kit_xm::draw_while_busy();
  (void)late();
  std::printf("ready\n");
  std::fflush(stdout);
  // The work: until the drawing thread has drawn (and the end of "there"
  // has come), 30 s at most.
  for (int i = 0; i < 3000 && !drawn_there; ++i) std::this_thread::sleep_for(10ms);
  if (exit_there) {
    std::this_thread::sleep_for(30s);
    return 3;  // the exit on the drawing thread did not end the process
  }
  return drawn_there ? 0 : 4;
}
