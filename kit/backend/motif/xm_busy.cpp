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
//
// The program comes first: the drawing thread takes the exposures that wait
// in batches of a bounded size (each window's drawn once, with all its
// rectangles: join_waiting_exposures), gives the lock back between batches,
// and stops within one as soon as the program's thread asks for the lock,
// leaving what it has not drawn in the queue. A storm of exposures (a window
// dragged to and fro over the program's) so never holds the program up.
//
// At the end of the process the thread is stopped before anything it may
// touch goes, and an exit() on it ends the process without waiting for the
// lock it holds.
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

// Exposures dispatched at one hold of the lock (each with the others of its
// window that wait).
constexpr int batch_limit = 64;

struct Busy {
  std::mutex x;  // held by whoever calls X, Xt or Motif
  std::mutex m;  // guards the flags below and the thread
  std::condition_variable outside_changed;
  bool outside = false;   // the program's thread is outside the kit
  bool stopping = false;  // the drawing thread is to end
  bool running = false;   // a drawing thread was started and not stopped
  std::thread thread;
  std::atomic<std::thread::id> drawer{};
  std::atomic<int> waiting{0};            // threads waiting for x: the drawing thread gives way
  std::atomic<bool> painting{false};      // the drawing thread dispatches (x held)
  std::atomic<bool> lost_there{false};    // the display went under the drawing thread
};
// Never destroyed: the drawing thread may still wait on it while the
// process ends.
Busy& busy = *new Busy;
thread_local int depth = 0;  // the calling thread's entries into the kit

Bool is_exposure(Display*, XEvent* e, XPointer) {
  return e->type == Expose || e->type == GraphicsExpose || e->type == NoExpose ? True : False;
}

// One batch, x held: the exposures that wait are dispatched (the first
// takes the others of its window with it, join_waiting_exposures), a
// bounded number, until the program's thread asks for the lock. Whether
// more may wait.
bool draw_exposed() {
  Display* d = display();
  if (d == nullptr) return false;
  busy.painting = true;
  int taken = 0;
  XEvent e;
  while (taken < batch_limit && !internal::give_way() && XCheckIfEvent(d, &e, is_exposure, nullptr)) {
    ++taken;
    XtDispatchEvent(&e);
  }
  XFlush(d);
  busy.painting = false;
  return taken == batch_limit || internal::give_way();
}

void draw_while_outside() {
  std::unique_lock<std::mutex> flags(busy.m);
  const int fd = ConnectionNumber(display());
  bool more = false;
  for (;;) {
    busy.outside_changed.wait(flags, [] { return busy.stopping || busy.outside; });
    if (busy.stopping) return;
    flags.unlock();
    if (more) {
      // A batch was cut short: the next one follows at once, after the
      // program's thread has had its chance at the lock.
      std::this_thread::yield();
    } else {
      // Woken by the server's news, or on the clock: an event the program's
      // thread read last may wait in Xlib's queue.
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, 50) > 0 && (p.revents & POLLNVAL) != 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    more = false;
    if (busy.waiting.load() == 0 && busy.x.try_lock()) {
      more = draw_exposed();
      busy.x.unlock();
    }
    flags.lock();
  }
}

// Takes x for a thread of the program; the drawing thread gives way.
void take_x() {
  ++busy.waiting;
  busy.x.lock();
  --busy.waiting;
}

// Ends the drawing thread, the caller holding x (so that the thread is not
// under way in X): it has ended on return, unless it stopped for good under
// a lost display.
void stop_holding_x() {
  std::thread ended;
  {
    std::lock_guard<std::mutex> flags(busy.m);
    if (!busy.running) return;
    busy.running = false;
    busy.stopping = true;
    if (busy.lost_there.load())
      busy.thread.detach();
    else
      ended = std::move(busy.thread);
  }
  busy.outside_changed.notify_all();
  if (ended.joinable()) ended.join();
}

// At the process's end: the drawing thread stops, and no call of it is left
// under way while the program's objects go. On the drawing thread itself
// (an exit() in what it draws) nothing is waited for: it holds x, so the
// program's thread stays out of the kit while the process ends.
void stop_at_exit() {
  if (internal::on_drawing_thread()) {
    std::lock_guard<std::mutex> flags(busy.m);
    busy.stopping = true;
    return;
  }
  if (depth == 0) take_x();
  ++depth;  // held to the end
  stop_holding_x();
}

// Made on the thread that starts the drawing thread, the program's: when it
// calls exit() or returns from main, its thread-local objects go first,
// before any static one (and before the functions given to atexit, which
// stand behind the objects made after them), so the drawing thread has
// stopped before anything it may touch has gone.
struct StopAtExit {
  ~StopAtExit() { stop_at_exit(); }
};

}  // namespace

KitCall::KitCall() {
  if (depth++ > 0 || internal::on_drawing_thread()) return;
  take_x();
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
  if (display() == nullptr) return;
  {
    // The thread begins with the flags, once it is known as the drawing one.
    std::lock_guard<std::mutex> flags(busy.m);
    if (busy.running || busy.stopping) return;
    busy.running = true;
    busy.thread = std::thread(draw_while_outside);
    busy.drawer = busy.thread.get_id();
  }
  thread_local StopAtExit stop_here;
  // An exit() on another thread of the program stops it as well, later.
  std::atexit(stop_at_exit);
}

namespace internal {

bool drawing_for_busy_program() { return busy.painting.load(); }

bool on_drawing_thread() { return std::this_thread::get_id() == busy.drawer.load(); }

bool give_way() { return busy.waiting.load() > 0 && on_drawing_thread(); }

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
