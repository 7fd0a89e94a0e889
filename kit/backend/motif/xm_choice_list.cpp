// The open list of a drop-down list and of a grid's menu cell: one window of
// the kit's own under the face that opened it, drawn with Xft, which holds
// the pointer and the keyboard while it is up.
//
// Motif's combo box list let the click that closed it through to the
// control under the pointer (a box ticked or unticked on the way), took no
// drag from its face to an item, and its popup menu in a grid cell took no
// key. Here every press and key goes to the list while it is open:
// - Up, Down, Page Up and Down, Home and End (with Control too) move the
//   highlight, and only the highlight;
// - Return takes the highlighted item, Escape and Tab close the list on the
//   choice it had;
// - a button pressed on an item highlights it and its release there takes
//   it; a press held from the face and let go on an item takes that item;
// - a press anywhere else (the face included) closes the list on the choice
//   it had, and it and its release reach nothing else;
// - the wheel, and a press or drag in the strip at the right of a long
//   list, scroll it.
// The owner hears of a choice once the list has gone.
#include "xm_internal.h"

#include <X11/Shell.h>
#include <X11/Xft/Xft.h>
#include <X11/keysym.h>

#include <algorithm>
#include <string>
#include <utility>

namespace kit_xm {
namespace {

using internal::ChoiceRequest;

constexpr int most_rows = 10;
constexpr int strip_width = 12;  // the scroll strip of a longer list
constexpr int margin = 4;        // left of an item's text

struct OpenList {
  ChoiceRequest request;
  Widget shell = nullptr, area = nullptr;
  XftFont* font = nullptr;
  GC gc = nullptr;
  int width = 0, height = 0;
  int row_height = 18, rows = 1;
  int top = 0;             // the first item shown
  int highlighted = -1;
  int face_x = 0, face_y = 0;  // the face's rectangle on the screen
  int list_x = 0, list_y = 0;  // where the list's items begin on the screen
  int held = 0;  // a button held: since the opening press on the face, or a press in the list
  bool dragging_strip = false;
  int closing = 0;  // the button whose press closes the list, at its release
};

OpenList* open_list = nullptr;

int count(const OpenList& l) { return int(l.request.options.size()); }
bool scrolls(const OpenList& l) { return count(l) > l.rows; }
int items_width(const OpenList& l) { return l.width - (scrolls(l) ? strip_width : 0); }

// What tests and tools read of the list: the highlighted item (KIT_CHOICE,
// 0-based, -1 none, and its text in KIT_TEXT) and each item shown, "index
// x y width height text" in pixels of the list's window (KIT_ITEMS).
void publish(const OpenList& l) {
  std::string items;
  for (int i = l.top; i < std::min(count(l), l.top + l.rows); ++i)
    items += std::to_string(i) + " 0 " + std::to_string((i - l.top) * l.row_height) + " " +
             std::to_string(items_width(l)) + " " + std::to_string(l.row_height) + " " +
             l.request.options[std::size_t(i)] + "\n";
  publish_property(l.shell, "KIT_ITEMS", items);
  publish_property(l.shell, "KIT_CHOICE", std::to_string(l.highlighted));
  publish_property(l.shell, "KIT_TEXT",
                   l.highlighted >= 0 ? std::string_view(l.request.options[std::size_t(l.highlighted)]) : "");
}

void draw(OpenList& l) {
  if (!XtIsRealized(l.area)) return;
  Display* d = XtDisplay(l.area);
  const Window win = XtWindow(l.area);
  const int screen = DefaultScreen(d);
  if (l.gc == nullptr) l.gc = XCreateGC(d, win, 0, nullptr);
  const int shown_width = items_width(l);
  XSetForeground(d, l.gc, rgb_pixel(0xffffff));
  XFillRectangle(d, win, l.gc, 0, 0, unsigned(l.width), unsigned(l.height));
  XftDraw* draw = XftDrawCreate(d, win, DefaultVisual(d, screen), DefaultColormap(d, screen));
  for (int i = l.top; i < std::min(count(l), l.top + l.rows); ++i) {
    const int y = (i - l.top) * l.row_height;
    const bool lit = i == l.highlighted;
    if (lit) {
      XSetForeground(d, l.gc, rgb_pixel(0x000000));
      XFillRectangle(d, win, l.gc, 0, y, unsigned(shown_width), unsigned(l.row_height));
    }
    const std::string& s = l.request.options[std::size_t(i)];
    if (l.font != nullptr && !s.empty()) {
      XftColor c;
      internal::xft_colour(d, lit ? 0xffffff : 0x000000, c);
      XRectangle clip{0, short(y), static_cast<unsigned short>(shown_width), static_cast<unsigned short>(l.row_height)};
      XftDrawSetClipRectangles(draw, 0, 0, &clip, 1);
      XftDrawStringUtf8(draw, &c, l.font, margin, y + (l.row_height + l.font->ascent - l.font->descent) / 2,
                        reinterpret_cast<const FcChar8*>(s.data()), int(s.size()));
      XftColorFree(d, DefaultVisual(d, screen), DefaultColormap(d, screen), &c);
    }
  }
  XftDrawDestroy(draw);
  if (scrolls(l)) {
    XSetForeground(d, l.gc, rgb_pixel(0xd0d0d0));
    XFillRectangle(d, win, l.gc, shown_width, 0, unsigned(strip_width), unsigned(l.height));
    const int thumb = std::max(8, l.height * l.rows / count(l));
    const int at = (l.height - thumb) * l.top / std::max(1, count(l) - l.rows);
    XSetForeground(d, l.gc, rgb_pixel(0x909090));
    XFillRectangle(d, win, l.gc, shown_width + 2, at, unsigned(strip_width - 4), unsigned(thumb));
  }
  publish(l);
}

void scroll_to(OpenList& l, int top) { l.top = std::clamp(top, 0, std::max(0, count(l) - l.rows)); }

void highlight(OpenList& l, int item) {
  if (count(l) == 0) return;
  l.highlighted = std::clamp(item, 0, count(l) - 1);
  if (l.highlighted < l.top) scroll_to(l, l.highlighted);
  if (l.highlighted >= l.top + l.rows) scroll_to(l, l.highlighted - l.rows + 1);
  draw(l);
}

// The item under a point of the list's window, -1 none (outside the list
// or in its strip).
int item_at(const OpenList& l, int x, int y) {
  if (x < 0 || x >= items_width(l) || y < 0 || y >= l.height) return -1;
  const int item = l.top + y / l.row_height;
  return item < count(l) ? item : -1;
}

bool on_face(const OpenList& l, int root_x, int root_y) {
  return root_x >= l.face_x && root_x < l.face_x + l.request.width && root_y >= l.face_y &&
         root_y < l.face_y + l.request.height;
}

void strip_to(OpenList& l, int y) {
  scroll_to(l, (y * count(l)) / std::max(1, l.height) - l.rows / 2);
  draw(l);
}

void face_gone(Widget, XtPointer, XtPointer);

// Takes the list down; with chosen >= 0 the owner then hears of that item.
void close_list(int chosen) {
  OpenList* l = open_list;
  if (l == nullptr) return;
  open_list = nullptr;
  Display* d = XtDisplay(l->shell);
  XtUngrabPointer(l->area, CurrentTime);
  XtUngrabKeyboard(l->area, CurrentTime);
  XtRemoveCallback(l->request.face, XmNdestroyCallback, face_gone, nullptr);
  XtPopdown(l->shell);
  if (l->gc != nullptr) XFreeGC(d, l->gc);
  if (l->font != nullptr) XftFontClose(d, l->font);
  XtDestroyWidget(l->shell);
  XFlush(d);
  const std::function<void(int)> on_choose = std::move(l->request.on_choose);
  delete l;
  if (chosen >= 0 && on_choose) on_choose(chosen);
}

void face_gone(Widget, XtPointer, XtPointer) { close_list(-1); }

void on_key(OpenList& l, XKeyEvent& e) {
  switch (XLookupKeysym(&e, 0)) {
    case XK_Up: case XK_KP_Up: highlight(l, l.highlighted < 0 ? 0 : l.highlighted - 1); break;
    case XK_Down: case XK_KP_Down: highlight(l, l.highlighted + 1); break;
    case XK_Page_Up: case XK_KP_Page_Up: highlight(l, std::max(0, l.highlighted) - l.rows); break;
    case XK_Page_Down: case XK_KP_Page_Down: highlight(l, l.highlighted + l.rows); break;
    case XK_Home: case XK_KP_Home: highlight(l, 0); break;
    case XK_End: case XK_KP_End: highlight(l, count(l) - 1); break;
    case XK_Return: case XK_KP_Enter: close_list(l.highlighted); break;
    case XK_Escape: case XK_Tab: case XK_ISO_Left_Tab: case XK_KP_Tab: close_list(-1); break;
    default: break;
  }
}

// An event's place in the list's window. It is taken from the screen's
// coordinates: a release or motion that the server gave another window of
// the program before the list took the pointer comes here all the same.
int local_x(const OpenList& l, int root_x) { return root_x - l.list_x; }
int local_y(const OpenList& l, int root_y) { return root_y - l.list_y; }

void on_press(OpenList& l, XButtonEvent& e) {
  if (l.closing != 0 || l.held != 0) return;
  const int x = local_x(l, e.x_root), y = local_y(l, e.y_root);
  const bool inside = x >= 0 && x < l.width && y >= 0 && y < l.height;
  if (!inside) {
    // Taken down at the release, so that the press and its release both
    // come here and to nothing under the pointer.
    l.closing = int(e.button);
    return;
  }
  if (e.button == Button4 || e.button == Button5) {
    scroll_to(l, l.top + (e.button == Button4 ? -3 : 3));
    draw(l);
    return;
  }
  if (e.button != Button1) return;
  l.held = int(e.button);
  if (x >= items_width(l)) {
    l.dragging_strip = true;
    strip_to(l, y);
    return;
  }
  const int item = item_at(l, x, y);
  if (item >= 0) highlight(l, item);
}

void on_motion(OpenList& l, XMotionEvent& e) {
  if (l.held == 0 || l.closing != 0) return;
  const int x = local_x(l, e.x_root), y = local_y(l, e.y_root);
  if (l.dragging_strip) {
    strip_to(l, y);
    return;
  }
  // Dragged past an end of a longer list, it scrolls on.
  if (x >= 0 && x < items_width(l) && (y < 0 || y >= l.height) && !on_face(l, e.x_root, e.y_root)) {
    highlight(l, y < 0 ? l.top - 1 : l.top + l.rows);
    return;
  }
  const int item = item_at(l, x, y);
  if (item >= 0 && item != l.highlighted) highlight(l, item);
}

void on_release(OpenList& l, XButtonEvent& e) {
  if (l.closing != 0) {
    if (int(e.button) == l.closing) close_list(-1);
    return;
  }
  if (int(e.button) != l.held) return;
  l.held = 0;
  if (std::exchange(l.dragging_strip, false)) return;
  // A release on an item takes it; elsewhere (the face after a click on
  // it, the strip, outside) the list stays for the next press or key.
  const int item = item_at(l, local_x(l, e.x_root), local_y(l, e.y_root));
  if (item >= 0) close_list(item);
}

void on_expose(Widget, XtPointer, XEvent* event, Boolean*) {
  if (open_list != nullptr && event->type == Expose && event->xexpose.count == 0) draw(*open_list);
}

// While the list is up, every key and every press, release and motion of
// the pointer in any window of the program is the list's, before Xt hands
// it to a widget: those that reached the face before the list took the
// pointer and the keyboard (a quick second key, the release of the click
// that opened it) move the list, not the face.
XtEventDispatchProc next_dispatch[LASTEvent] = {};

Boolean dispatch(XEvent* e) {
  if (OpenList* l = open_list) {
    switch (e->type) {
      case KeyPress: on_key(*l, e->xkey); return True;
      case ButtonPress: on_press(*l, e->xbutton); return True;
      case MotionNotify: on_motion(*l, e->xmotion); return True;
      case ButtonRelease: on_release(*l, e->xbutton); return True;
      case KeyRelease: return True;
      default: break;
    }
  }
  const XtEventDispatchProc next = next_dispatch[e->type];
  return next != nullptr ? next(e) : False;
}

void take_input_first(Display* d) {
  static bool taken = false;
  if (std::exchange(taken, true)) return;
  for (int type : {KeyPress, KeyRelease, ButtonPress, ButtonRelease, MotionNotify})
    next_dispatch[type] = XtSetEventDispatcher(d, type, dispatch);
}

}  // namespace

namespace internal {

bool choice_list_open() { return open_list != nullptr; }

void open_choice_list(ChoiceRequest request, const XEvent* opening) {
  close_list(-1);
  Widget face = request.face;
  if (face == nullptr || !XtIsRealized(face) || request.options.empty()) return;
  Display* d = XtDisplay(face);
  auto* l = new OpenList;
  l->request = std::move(request);
  const int n = count(*l);
  l->highlighted = l->request.current >= 0 && l->request.current < n ? l->request.current : -1;
  Window child = 0;
  XTranslateCoordinates(d, XtWindow(face), DefaultRootWindow(d), l->request.x, l->request.y, &l->face_x,
                        &l->face_y, &child);
  l->font = internal::open_main_font(d);
  if (l->font != nullptr) l->row_height = l->font->ascent + l->font->descent + 4;
  // Below the face where there is room, else above it; never off the screen.
  int screen_w = 0, screen_h = 0;
  screen_size(screen_w, screen_h);
  const int below = screen_h - (l->face_y + l->request.height) - 2, above = l->face_y - 2;
  const int room = std::max(below, above);
  l->rows = std::max(1, std::min({n, most_rows, room / l->row_height}));
  l->height = l->rows * l->row_height;
  int widest = 0;
  for (const std::string& s : l->request.options) widest = std::max(widest, internal::xft_text_width(d, l->font, s));
  l->width = std::max(l->request.width - 2, widest + 2 * margin + (n > l->rows ? strip_width : 0));
  const int x = std::clamp(l->face_x, 0, std::max(0, screen_w - l->width - 2));
  const int y = below >= l->height || below >= above ? l->face_y + l->request.height : l->face_y - l->height - 2;
  l->list_x = x + 1;  // inside the border
  l->list_y = y + 1;
  if (l->highlighted >= 0) scroll_to(*l, l->highlighted - l->rows / 2);

  // A child of the face: inside a modal dialog the list is part of it (its
  // Escape is the list's, not the dialog's).
  l->shell = XtVaCreatePopupShell("choiceList", overrideShellWidgetClass, face, XmNborderWidth, 1, XmNborderColor,
                                  BlackPixelOfScreen(XtScreen(face)), XmNx, x, XmNy, y, XmNwidth, l->width,
                                  XmNheight, l->height, nullptr);
  l->area = XtVaCreateManagedWidget("items", widgetClass, l->shell, XmNwidth, l->width, XmNheight, l->height,
                                    XmNbackground, rgb_pixel(0xffffff), nullptr);
  XtAddEventHandler(l->area, ExposureMask, False, on_expose, nullptr);
  take_input_first(d);
  XtAddCallback(face, XmNdestroyCallback, face_gone, nullptr);
  open_list = l;
  XtPopup(l->shell, XtGrabExclusive);
  name_window(l->shell, "kit:list");
  // Every press and key comes here while the list is up, wherever the
  // pointer is; a press held from the face comes on (the implicit grab of
  // that press becomes this one).
  const Time now = opening == nullptr           ? XtLastTimestampProcessed(d)
                   : opening->type == ButtonPress ? opening->xbutton.time
                   : opening->type == KeyPress    ? opening->xkey.time
                                                  : XtLastTimestampProcessed(d);
  const bool pointer = XtGrabPointer(l->area, False, ButtonPressMask | ButtonReleaseMask | PointerMotionMask,
                                     GrabModeAsync, GrabModeAsync, None, None, now) == GrabSuccess;
  const bool keyboard = XtGrabKeyboard(l->area, False, GrabModeAsync, GrabModeAsync, now) == GrabSuccess;
  if (!pointer || !keyboard) {
    // Another program holds the pointer or the keyboard: the list cannot
    // be worked, and goes.
    close_list(-1);
    return;
  }
  if (opening != nullptr && opening->type == ButtonPress) l->held = int(opening->xbutton.button);
  draw(*l);
}

}  // namespace internal

}  // namespace kit_xm
