// Exposures that wait are drawn once a window.
//
// A window dragged to and fro over the program's, or a client that sends
// exposures in a loop, can queue a great many of them, spread over every
// window of the program. Xt joins the waiting exposures of a widget's window
// as it dispatches the first, but it looks for each further one from the
// head of the queue, past all the others, and reads the server's news when
// it finds none: the time grows with the square of the queue (175,000
// exposures took minutes), and Motif's drawing areas (the grids, the
// graphics panes) join none and were drawn once an exposure. Here the first
// exposure Xt dispatches takes every other one that waits, of every window,
// in one pass; each window's rectangles are joined into one, and Xt then
// dispatches one exposure a window, with nothing left for it to look for.
#include "xm_internal.h"

#include <X11/IntrinsicP.h>
#include <X11/CoreP.h>

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace kit_xm {
namespace {

// Exposures taken at one dispatch: what a desktop's storm queues is taken
// whole; one that never ends is cut after a fraction of a second.
constexpr int taken_limit = 1 << 20;

struct Joined {
  std::vector<XEvent> events;                 // one a window, in the order first seen
  std::unordered_map<Window, std::size_t> at;  // a window's place in events
  bool joining = false;
};
// Never destroyed: the drawing thread may dispatch while the process ends.
Joined& joined = *new Joined;
XtEventDispatchProc next_dispatch = nullptr;

Boolean dispatch_one(XEvent* e) { return next_dispatch != nullptr ? next_dispatch(e) : False; }

Bool is_expose(Display*, XEvent* e, XPointer) { return e->type == Expose ? True : False; }

// Widens the window's exposure to the rectangle around both.
void join(const XExposeEvent& e) {
  const auto [found, added] = joined.at.try_emplace(e.window, joined.events.size());
  if (added) {
    XEvent copy;
    copy.xexpose = e;
    copy.xexpose.count = 0;
    joined.events.push_back(copy);
    return;
  }
  XExposeEvent& b = joined.events[found->second].xexpose;
  const int right = std::max(b.x + b.width, e.x + e.width), bottom = std::max(b.y + b.height, e.y + e.height);
  b.x = std::min(b.x, e.x);
  b.y = std::min(b.y, e.y);
  b.width = right - b.x;
  b.height = bottom - b.y;
}

// One exposure that stands for all its window's: drawn at once. For a
// widget class that has Xt join exposures as it dispatches them, Xt would
// look through the queue for more and read the server's news meanwhile,
// which goes on for as long as a storm comes in: for the length of this
// dispatch the class joins a series only, which the joined exposure ends.
Boolean dispatch_whole(XEvent* e) {
  Widget w = XtWindowToWidget(e->xany.display, e->xany.window);
  if (w == nullptr) return dispatch_one(e);
  WidgetClass c = XtClass(w);
  const XtEnum kept = c->core_class.compress_exposure;
  constexpr XtEnum type_bits = 0x0f;  // the kind of compression; the flags above it stay
  if ((kept & type_bits) > XtExposeCompressSeries)
    c->core_class.compress_exposure = XtEnum((kept & ~type_bits) | XtExposeCompressSeries);
  const Boolean dispatched = dispatch_one(e);
  c->core_class.compress_exposure = kept;
  return dispatched;
}

Boolean dispatch_joined(XEvent* first) {
  // Xt's own joining takes events with XCheckIfEvent, which dispatches
  // nothing; a widget that runs the event loop while it draws is left alone.
  if (joined.joining || first->type != Expose) return dispatch_one(first);
  joined.joining = true;
  joined.events.clear();
  joined.at.clear();
  join(first->xexpose);
  Display* d = first->xany.display;
  XEvent e;
  for (int n = 0; n < taken_limit && !internal::give_way() && XCheckIfEvent(d, &e, is_expose, nullptr); ++n)
    join(e.xexpose);
  Boolean dispatched = False;
  std::size_t drawn = 0;
  while (drawn < joined.events.size() && (drawn == 0 || !internal::give_way()))
    dispatched = dispatch_whole(&joined.events[drawn++]) || dispatched;
  // What is left waits at the head of the queue, in its order.
  for (std::size_t left = joined.events.size(); left > drawn; --left) XPutBackEvent(d, &joined.events[left - 1]);
  joined.joining = false;
  return dispatched;
}

}  // namespace

namespace internal {

void join_waiting_exposures(Display* display) { next_dispatch = XtSetEventDispatcher(display, Expose, dispatch_joined); }

}  // namespace internal

}  // namespace kit_xm
