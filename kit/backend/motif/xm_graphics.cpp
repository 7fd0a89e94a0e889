// The graphics pane: a drawing area whose picture lives in a backing
// pixmap, so exposes never need the program.
#include "xm_internal.h"

#include <Xm/DrawingA.h>
#include <Xm/Form.h>

#include <X11/keysym.h>
#include <cairo-xlib.h>

#include <algorithm>
#include <cstdlib>

namespace kit_xm {
namespace {

// Keeps a picture on the server for each drawing area and shows it by copying, so the program
// draws only when the picture changes. The pixmap is made on first need (an expose, a resize or a
// draw), and a resize throws it away and asks the program for a new one through on_resize.
// pane_draw fills the pixmap and pane_refresh copies it to the window. Input goes straight to the
// program's callbacks, except during rubber_band, which grabs pointer and keyboard and runs its
// own event loop. The structure owns pixmap and GC, and frees them only once display is set.
struct Pane {
  ~Pane() {
    if (display != nullptr && pixmap != 0) XFreePixmap(display, pixmap);
    if (display != nullptr && gc != nullptr) XFreeGC(display, gc);
  }
  Display* display = nullptr;
  PaneCallbacks callbacks;
  Pixmap pixmap = 0;
  GC gc = nullptr;
  // The size of the pixmap, at least 1 by 1, which may differ from a widget of zero size.
  int width = 0;
  int height = 0;
  int background = 0xffffff;
};

Pane* pane_of(Widget w) { return internal::attached<Pane>(w); }

// Replaces the pixmap with one of the widget's present size, filled with the background: the old
// picture is lost, not scaled.
void make_pixmap(Widget w, Pane& p) {
  Display* dpy = XtDisplay(w);
  if (p.pixmap != 0) XFreePixmap(dpy, p.pixmap);
  // XtVaGetValues writes through these pointers at the resource's own size, so they must be
  // Dimension, not int.
  Dimension width = 0, height = 0;
  XtVaGetValues(w, XmNwidth, &width, XmNheight, &height, nullptr);
  // X refuses a pixmap with a zero side.
  p.width = std::max<int>(1, width);
  p.height = std::max<int>(1, height);
  int screen = DefaultScreen(dpy);
  p.pixmap = XCreatePixmap(dpy, RootWindow(dpy, screen), unsigned(p.width),
                           unsigned(p.height), unsigned(DefaultDepth(dpy, screen)));
  // One GC serves every later pixmap too, since all have the same screen and depth.
  if (p.gc == nullptr) p.gc = XCreateGC(dpy, p.pixmap, 0, nullptr);
  XSetForeground(dpy, p.gc, rgb_pixel(p.background));
  XFillRectangle(dpy, p.pixmap, p.gc, 0, 0, unsigned(p.width), unsigned(p.height));
}

void on_input(Widget w, XtPointer, XtPointer call) {
  auto* cb = static_cast<XmDrawingAreaCallbackStruct*>(call);
  Pane* p = pane_of(w);
  if (p == nullptr || cb == nullptr || cb->event == nullptr) return;
  XEvent* e = cb->event;
  if (e->type == ButtonPress || e->type == ButtonRelease) {
    // A press takes the keyboard focus, without which the pane would get no keys.
    if (e->type == ButtonPress) XmProcessTraversal(w, XmTRAVERSE_CURRENT);
    PointerEvent pe;
    pe.x = e->xbutton.x;
    pe.y = e->xbutton.y;
    pe.button = int(e->xbutton.button);
    pe.pressed = e->type == ButtonPress;
    if (p->callbacks.on_button) p->callbacks.on_button(pe);
  } else if (e->type == KeyPress) {
    // Index 0 is the key's unshifted symbol: Shift with the A key still reports a small a.
    KeySym sym = XLookupKeysym(&e->xkey, 0);
    if (p->callbacks.on_key) p->callbacks.on_key(sym, e->xkey.x, e->xkey.y);
  }
}

// An event handler rather than part of on_input, as the drawing area's input callback brings
// buttons and keys but no motion.
void on_motion(Widget w, XtPointer, XEvent* e, Boolean*) {
  Pane* p = pane_of(w);
  if (p == nullptr || e->type != MotionNotify || !p->callbacks.on_motion) return;
  PointerEvent pe;
  pe.x = e->xmotion.x;
  pe.y = e->xmotion.y;
  p->callbacks.on_motion(pe);
}

}  // namespace

Widget create_graphics_pane(Widget parent, int background_rgb, PaneCallbacks callbacks) {
  Widget area = XtVaCreateManagedWidget("graphics", xmDrawingAreaWidgetClass, parent,
                                        XmNresizePolicy, XmRESIZE_NONE, XmNmarginWidth, 0,
                                        XmNmarginHeight, 0, XmNtraversalOn, True,
                                        XmNbackground, rgb_pixel(background_rgb), nullptr);
  if (XmIsForm(parent))
    XtVaSetValues(area, XmNtopAttachment, XmATTACH_FORM, XmNbottomAttachment, XmATTACH_FORM,
                  XmNleftAttachment, XmATTACH_FORM, XmNrightAttachment, XmATTACH_FORM,
                  nullptr);
  // Attached before the callbacks are added, because each of them finds its pane through the
  // widget.
  auto* p = internal::attach(area, new Pane);
  p->callbacks = std::move(callbacks);
  p->background = background_rgb;
  p->display = XtDisplay(area);
  internal::add_callback(area, XmNexposeCallback, [](Widget w, XtPointer call) {
    Pane* pane = pane_of(w);
    auto* cb = static_cast<XmDrawingAreaCallbackStruct*>(call);
    if (pane == nullptr) return;
    if (pane->pixmap == 0) make_pixmap(w, *pane);
    // Only the exposed rectangle is copied; a call without an Expose event copies the whole
    // picture.
    if (cb != nullptr && cb->event != nullptr && cb->event->type == Expose) {
      const XExposeEvent& ex = cb->event->xexpose;
      XCopyArea(XtDisplay(w), pane->pixmap, XtWindow(w), pane->gc, ex.x, ex.y,
                unsigned(ex.width), unsigned(ex.height), ex.x, ex.y);
    } else {
      pane_refresh(w);
    }
  });
  internal::add_callback(area, XmNresizeCallback, [](Widget w, XtPointer) {
    Pane* pane = pane_of(w);
    if (pane == nullptr) return;
    make_pixmap(w, *pane);
    // The new pixmap is still blank here, so the program can redraw it before it is shown.
    if (pane->callbacks.on_resize) pane->callbacks.on_resize(pane->width, pane->height);
    if (XtIsRealized(w)) pane_refresh(w);
  });
  XtAddCallback(area, XmNinputCallback, on_input, nullptr);
  XtAddEventHandler(area, PointerMotionMask, False, on_motion, nullptr);
  return area;
}

// Replaces the whole picture with what draw paints. The image starts black, not in the pane's
// background, so draw must cover all of it. It works before the pane is realized: the pixmap needs
// no window, and the first expose shows it.
void pane_draw(Widget pane, const std::function<void(cairo_t*, int, int)>& draw) {
  Pane* p = pane_of(pane);
  if (p == nullptr) return;
  if (p->pixmap == 0) make_pixmap(pane, *p);
  Display* dpy = XtDisplay(pane);
  const int screen = DefaultScreen(dpy);
  // Drawn in client memory and sent to the server in one piece: a picture
  // of thousands of small items costs one transfer, not one per item.
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, p->width, p->height);
  cairo_t* cr = cairo_create(image);
  draw(cr, p->width, p->height);
  cairo_destroy(cr);
  cairo_surface_flush(image);
  cairo_surface_t* surface =
      cairo_xlib_surface_create(dpy, p->pixmap, DefaultVisual(dpy, screen), p->width, p->height);
  cr = cairo_create(surface);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(cr, image, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  // Cairo's pending drawing must reach the pixmap before pane_refresh copies from it.
  cairo_surface_flush(surface);
  cairo_surface_destroy(surface);
  cairo_surface_destroy(image);
  pane_refresh(pane);
}

void pane_refresh(Widget pane) {
  Pane* p = pane_of(pane);
  if (p == nullptr || !XtIsRealized(pane) || p->pixmap == 0) return;
  XCopyArea(XtDisplay(pane), p->pixmap, XtWindow(pane), p->gc, 0, 0, unsigned(p->width),
            unsigned(p->height), 0, 0);
  // Sends the copy now, so that it shows even if the program does not return to the event loop
  // soon.
  XFlush(XtDisplay(pane));
}

// Returns true when a button is released off the starting point in both directions. x1 and y1 are
// also set after a cancel, but stay untouched when the pane is not realized or the pointer cannot
// be grabbed.
bool rubber_band(Widget pane, int x0, int y0, int& x1, int& y1, int rgb) {
  Pane* p = pane_of(pane);
  if (p == nullptr || !XtIsRealized(pane)) return false;
  Display* dpy = XtDisplay(pane);
  Window win = XtWindow(pane);
  GC gc = XCreateGC(dpy, win, 0, nullptr);
  XSetForeground(dpy, gc, rgb_pixel(rgb));
  if (XGrabPointer(dpy, win, False, ButtonReleaseMask | PointerMotionMask, GrabModeAsync,
                   GrabModeAsync, None, None, CurrentTime) != GrabSuccess) {
    XFreeGC(dpy, gc);
    return false;
  }
  XGrabKeyboard(dpy, win, False, GrabModeAsync, GrabModeAsync, CurrentTime);
  // The band is drawn over the picture and taken away by copying the
  // picture back, so it shows in its own colour whatever lies under it.
  auto draw = [&](int x, int y) {
    XDrawRectangle(dpy, win, gc, std::min(x0, x), std::min(y0, y),
                   unsigned(std::abs(x - x0)), unsigned(std::abs(y - y0)));
  };
  auto erase = [&](int x, int y) {
    const int left = std::min(x0, x), top = std::min(y0, y);
    // XDrawRectangle covers one pixel more than the width it is given: from 10 to 14 it is given 4
    // and paints columns 10 to 14, so 5 are restored, the right edge at 10 + 5 - 1 = 14.
    const unsigned w = unsigned(std::abs(x - x0)) + 1, h = unsigned(std::abs(y - y0)) + 1;
    XCopyArea(dpy, p->pixmap, win, p->gc, left, top, w, 1, left, top);
    XCopyArea(dpy, p->pixmap, win, p->gc, left, top + int(h) - 1, w, 1, left, top + int(h) - 1);
    XCopyArea(dpy, p->pixmap, win, p->gc, left, top, 1, h, left, top);
    XCopyArea(dpy, p->pixmap, win, p->gc, left + int(w) - 1, top, 1, h, left + int(w) - 1, top);
  };
  int x = x0, y = y0;
  draw(x, y);
  int result = 0;  // 1 completed, 2 cancelled
  while (result == 0) {
    XEvent e;
    XtAppNextEvent(XtWidgetToApplicationContext(pane), &e);
    // Other windows are still repainted while the band is up, but their other events are dropped.
    if (e.xany.window != win) {
      if (e.type == Expose) XtDispatchEvent(&e);
      continue;
    }
    switch (e.type) {
      case MotionNotify:
        erase(x, y);
        x = e.xmotion.x;
        y = e.xmotion.y;
        draw(x, y);
        break;
      case ButtonRelease:
        erase(x, y);
        x = e.xbutton.x;
        y = e.xbutton.y;
        // A band without width or height counts as cancelled: from (10, 20) to (50, 20) gives 2.
        result = x == x0 || y == y0 ? 2 : 1;
        break;
      case KeyPress:
        if (XLookupKeysym(&e.xkey, 0) == XK_Escape) result = 2;
        break;
      case Expose:
        XtDispatchEvent(&e);
        // The dispatched expose copied the picture over the band, so it is drawn again.
        draw(x, y);
        break;
      default:
        break;
    }
  }
  XUngrabKeyboard(dpy, CurrentTime);
  XUngrabPointer(dpy, CurrentTime);
  XFreeGC(dpy, gc);
  // Takes away the band that Escape leaves on the window.
  pane_refresh(pane);
  x1 = x;
  y1 = y;
  return result == 1;
}

}  // namespace kit_xm
