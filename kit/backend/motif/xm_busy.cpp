// Drawing while the program works between its calls to the kit.
//
// The program's thread handles X events only inside the kit (a wait, a
// peek, a flush). While it works outside (an estimate of many points), a
// window uncovered on the screen stayed blank until the work ended. A
// thread of the kit's own then takes the exposures, and only those: every
// X, Xt and Motif call of either thread is made holding one lock, which the
// program's thread holds from its entry into the kit (KitCall) to its
// return, so the second thread draws only while the program is outside.
// An exposure's drawing reads nothing of the model, which the program may
// be changing meanwhile: a widget draws from its own state, a grid from its
// last picture (or later, from the program's thread), a graphics pane from
// its pixmap; whatever needs the model is left to the program's thread
// (after(0, ...)).
#include "xm_internal.h"

#include <poll.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace kit_xm {
namespace {

struct Busy {
  std::mutex x;  // held by whoever calls X, Xt or Motif
  std::mutex m;  // guards the flags below
  std::condition_variable outside_changed;
  bool outside = false;  // the program's thread is outside the kit
  bool stopping = false;
  bool started = false;
  bool painting = false;                  // the drawing thread dispatches (x held)
  std::atomic<bool> lost_there{false};    // the display went under the drawing thread
  std::thread::id drawer;
};
// Never destroyed: the drawing thread may still wait on it while the
// process ends.
Busy& busy = *new Busy;
thread_local int depth = 0;  // the calling thread's entries into the kit

Bool is_exposure(Display*, XEvent* e, XPointer) {
  return e->type == Expose || e->type == GraphicsExpose || e->type == NoExpose ? True : False;
}

void draw_exposed() {
  Display* d = display();
  if (d == nullptr) return;
  busy.painting = true;
  XEvent e;
  while (XCheckIfEvent(d, &e, is_exposure, nullptr)) XtDispatchEvent(&e);
  XFlush(d);
  busy.painting = false;
}

void draw_while_outside() {
  const int fd = ConnectionNumber(display());
  std::unique_lock<std::mutex> flags(busy.m);
  for (;;) {
    busy.outside_changed.wait(flags, [] { return busy.stopping || busy.outside; });
    if (busy.stopping) return;
    flags.unlock();
    // Woken by the server's news, or on the clock: an event the program's
    // thread read last may wait in Xlib's queue.
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 50) > 0 && (p.revents & POLLNVAL) != 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (busy.x.try_lock()) {
      draw_exposed();
      busy.x.unlock();
    }
    flags.lock();
  }
}

// At the process's end: the drawing thread stops, and no call of it is left
// under way while the program's objects go.
void stop_drawing() {
  {
    std::lock_guard<std::mutex> flags(busy.m);
    busy.stopping = true;
  }
  busy.outside_changed.notify_all();
  if (depth == 0) busy.x.lock();
  ++depth;  // held to the end
}

}  // namespace

KitCall::KitCall() {
  if (depth++ > 0 || internal::on_drawing_thread()) return;
  busy.x.lock();
  {
    std::lock_guard<std::mutex> flags(busy.m);
    busy.outside = false;
  }
  if (busy.lost_there.load()) internal::display_lost_here();
}

KitCall::~KitCall() {
  if (--depth > 0 || internal::on_drawing_thread()) return;
  {
    std::lock_guard<std::mutex> flags(busy.m);
    busy.outside = true;
  }
  busy.x.unlock();
  busy.outside_changed.notify_one();
}

void draw_while_busy() {
  if (busy.started || display() == nullptr) return;
  busy.started = true;
  // The thread begins with the flags, once it is known as the drawing one.
  std::lock_guard<std::mutex> flags(busy.m);
  std::thread drawer(draw_while_outside);
  busy.drawer = drawer.get_id();
  drawer.detach();
  std::atexit(stop_drawing);
}

namespace internal {

bool drawing_for_busy_program() { return busy.painting; }

bool on_drawing_thread() { return busy.started && std::this_thread::get_id() == busy.drawer; }

void display_lost_there() {
  // The program's thread ends the process at its next call of the kit, or
  // in the wait it is in; this thread lets go of X and stops.
  busy.lost_there.store(true);
  busy.painting = false;
  busy.x.unlock();
  std::unique_lock<std::mutex> flags(busy.m);
  busy.outside_changed.wait(flags, [] { return false; });
  std::abort();  // never reached
}

}  // namespace internal

}  // namespace kit_xm
