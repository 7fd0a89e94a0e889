// Watching the room a board gets, and timers of the event loop.
#include "xm_internal.h"

#include <Xm/ScrolledW.h>

#include <map>

namespace kit_xm {
namespace {

struct SizeWatch {
  std::function<void(int, int)> on_size;
  int width = -1, height = -1;
};

// One watch a watched widget; a second watch replaces the first.
std::map<Widget, SizeWatch>& watches() {
  static std::map<Widget, SizeWatch> w;
  return w;
}

void tell(Widget w) {
  auto it = watches().find(w);
  if (it == watches().end()) return;
  int width = 0, height = 0;
  widget_size(w, width, height);
  if (width == it->second.width && height == it->second.height) return;
  it->second.width = width;
  it->second.height = height;
  // The callback may watch again (a rebuilt board): it gets a copy.
  const auto on_size = it->second.on_size;
  if (on_size) on_size(width, height);
}

void on_configure(Widget w, XtPointer, XEvent* event, Boolean*) {
  if (event->type == ConfigureNotify || event->type == MapNotify) tell(w);
}

void forget(Widget w, XtPointer, XtPointer) { watches().erase(w); }

}  // namespace

namespace {

int dimension(Widget w, const char* resource) {
  Dimension d = 0;
  if (w != nullptr) XtVaGetValues(w, resource, &d, nullptr);
  return d;
}

// The room a scrolled window gives a child of the given size: its own size
// less its frame, less a scroll bar where the child does not fit the way
// across it. Worked out from the window's size alone: the visible area
// itself shrinks and grows as the bars come and go, and a child that
// followed it would bring them back in turn.
void scrolled_room(Widget sw, int content_w, int content_h, int& room_w, int& room_h) {
  Widget vbar = nullptr, hbar = nullptr;
  XtVaGetValues(sw, XmNverticalScrollBar, &vbar, XmNhorizontalScrollBar, &hbar, nullptr);
  const int frame = 2 * (dimension(sw, XmNshadowThickness));
  const int spacing = dimension(sw, XmNspacing);
  const int inner_w = dimension(sw, XmNwidth) - frame - 2 * dimension(sw, XmNscrolledWindowMarginWidth);
  const int inner_h = dimension(sw, XmNheight) - frame - 2 * dimension(sw, XmNscrolledWindowMarginHeight);
  const int across_v = vbar != nullptr ? dimension(vbar, XmNwidth) + spacing : 0;
  const int across_h = hbar != nullptr ? dimension(hbar, XmNheight) + spacing : 0;
  bool vertical = content_h > inner_h;
  bool horizontal = content_w > inner_w - (vertical ? across_v : 0);
  if (!vertical && content_h > inner_h - (horizontal ? across_h : 0)) vertical = true;
  // With a bar shown, Motif sets the visible area in by a few pixels more
  // (4 at the top and bottom, 2 at the sides); taking 4 both ways keeps the
  // child inside it, so that it never brings a bar of its own.
  const int inset = vertical || horizontal ? 4 : 0;
  room_w = inner_w - (vertical ? across_v : 0) - inset;
  room_h = inner_h - (horizontal ? across_h : 0) - inset;
}

}  // namespace

void watch_room(Widget parent, int content_w, int content_h, std::function<void(int width, int height)> on_size) {
  const bool scrolled = XmIsScrolledWindow(parent);
  const bool known = watches().count(parent) != 0;
  SizeWatch& w = watches()[parent];
  w.width = w.height = -1;
  w.on_size = [parent, scrolled, content_w, content_h, on_size = std::move(on_size)](int width, int height) {
    if (scrolled) scrolled_room(parent, content_w, content_h, width, height);
    on_size(width, height);
  };
  if (!known) {
    XtAddEventHandler(parent, StructureNotifyMask, False, on_configure, nullptr);
    XtAddCallback(parent, XmNdestroyCallback, forget, nullptr);
  }
  if (XtIsRealized(parent)) tell(parent);
}

bool offset_within(Widget w, Widget ancestor, int& x, int& y) {
  x = y = 0;
  for (Widget at = w; at != nullptr; at = XtParent(at)) {
    if (at == ancestor) return true;
    Position px = 0, py = 0;
    XtVaGetValues(at, XmNx, &px, XmNy, &py, nullptr);
    x += px;
    y += py;
  }
  return false;
}

void after(int milliseconds, std::function<void()> fn) {
  auto* held = new std::function<void()>(std::move(fn));
  XtAppAddTimeOut(
      app_context(), static_cast<unsigned long>(milliseconds < 1 ? 1 : milliseconds),
      [](XtPointer client, XtIntervalId*) {
        auto* f = static_cast<std::function<void()>*>(client);
        (*f)();
        delete f;
      },
      held);
}

}  // namespace kit_xm
