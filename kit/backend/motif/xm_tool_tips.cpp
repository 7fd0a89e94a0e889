// Tool tips: a small borderless window with a widget's tip, shown when the
// pointer has rested on the widget for the hover delay and taken down when
// it leaves, presses a button or the widget goes.
//
// Motif's own tips (XmNtoolTipString) never showed on the toolbars' toggle
// buttons, so the kit keeps its own, for any widget, enabled or not.
#include "xm_internal.h"

#include "core/text_wrap.h"

#include <Xm/Label.h>
#include <X11/Shell.h>

#include <algorithm>
#include <map>
#include <utility>

namespace kit_xm {
namespace {

constexpr unsigned long hover_delay_ms = 700;

struct Tips {
  std::map<Widget, std::function<std::string()>> texts;
  Widget under = nullptr;  // the widget the pointer rests on
  XtIntervalId timer = 0;
  int root_x = 0;              // where the pointer came in
  Widget shell = nullptr;      // the tip's window, made at its first showing
  Widget label = nullptr;
  bool shown = false;
};
Tips& tips() {
  static Tips& t = *new Tips;  // lives as long as the process, as the widgets do
  return t;
}

void take_down() {
  Tips& t = tips();
  if (t.timer != 0) XtRemoveTimeOut(t.timer);
  t.timer = 0;
  if (t.shown && t.shell != nullptr) XtPopdown(t.shell);
  t.shown = false;
}

void show_tip(XtPointer, XtIntervalId*) {
  Tips& t = tips();
  t.timer = 0;
  auto found = t.texts.find(t.under);
  if (t.under == nullptr || found == t.texts.end() || !XtIsRealized(t.under)) return;
  const std::string text = found->second ? found->second() : std::string();
  if (text.empty()) return;
  if (t.shell == nullptr) {
    t.shell = XtVaCreatePopupShell("toolTip", overrideShellWidgetClass, app_shell(), XmNborderWidth, 1,
                                   XmNborderColor, BlackPixelOfScreen(XtScreen(app_shell())),
                                   XmNallowShellResize, True, nullptr);
    t.label = XtVaCreateManagedWidget("tip", xmLabelWidgetClass, t.shell, XmNmarginWidth, 4, XmNmarginHeight, 2,
                                      XmNalignment, XmALIGNMENT_BEGINNING, nullptr);
    set_font(t.label, font_for(FontRole::main));
    XtVaSetValues(t.label, XmNbackground, rgb_pixel(0xe1ffff), XmNforeground, rgb_pixel(0x000000), nullptr);
  }
  int screen_w = 0, screen_h = 0;
  screen_size(screen_w, screen_h);
  // A text wider than the screen breaks onto further lines (the tip's font
  // is that of the boxes).
  set_label(t.label, kit::core::wrap_lines(text, screen_w - 16, box_text_width));
  // The window takes the size the label asks for its text.
  XtWidgetGeometry wanted{};
  XtQueryGeometry(t.label, nullptr, &wanted);
  int width = (wanted.request_mode & CWWidth) != 0 ? int(wanted.width) : 0;
  int height = (wanted.request_mode & CWHeight) != 0 ? int(wanted.height) : 0;
  if (width <= 0 || height <= 0) widget_size(t.label, width, height);
  XtVaSetValues(t.shell, XmNwidth, width, XmNheight, height, nullptr);
  XtRealizeWidget(t.shell);
  // Below the widget, from where the pointer came in, wholly on the screen.
  int wx = 0, wy = 0, ww = 0, wh = 0;
  shell_position(t.under, wx, wy);
  widget_size(t.under, ww, wh);
  int x = std::clamp(t.root_x, 0, std::max(0, screen_w - width - 2));
  int y = wy + wh + 4;
  if (y + height + 2 > screen_h) y = std::max(0, wy - height - 6);
  XtVaSetValues(t.shell, XmNx, x, XmNy, y, nullptr);
  XtPopup(t.shell, XtGrabNone);
  name_window(t.shell, "kit:tooltip");
  publish_property(t.shell, "KIT_TEXT", text);
  t.shown = true;
}

// The pointer's crossings reach the tips before Xt hands events to the
// widgets, which it does not for a widget the program disabled: a greyed
// toolbar button tells what it is too.
XtEventDispatchProc default_dispatch[LASTEvent] = {};

Boolean dispatch(XEvent* e) {
  Tips& t = tips();
  if (e->type == EnterNotify || e->type == LeaveNotify || e->type == ButtonPress || e->type == KeyPress) {
    Widget w = XtWindowToWidget(e->xany.display, e->xany.window);
    const bool tipped = w != nullptr && t.texts.count(w) != 0;
    if (e->type == EnterNotify && tipped) {
      take_down();
      t.under = w;
      t.root_x = e->xcrossing.x_root;
      t.timer = XtAppAddTimeOut(app_context(), hover_delay_ms, show_tip, nullptr);
    } else if (e->type != EnterNotify && (t.under != nullptr || t.shown) &&
               (w == t.under || e->type != LeaveNotify)) {
      // Leaving, a press, a key: the tip goes, and comes again only after
      // the pointer has come in anew.
      t.under = nullptr;
      take_down();
    }
  }
  const XtEventDispatchProc next = default_dispatch[e->type];
  return next != nullptr ? next(e) : False;
}

}  // namespace

namespace internal {

void show_tool_tips(Display* display) {
  for (int type : {EnterNotify, LeaveNotify, ButtonPress, KeyPress})
    default_dispatch[type] = XtSetEventDispatcher(display, type, dispatch);
}

}  // namespace internal

void set_tool_tip(Widget w, std::function<std::string()> text) {
  Tips& t = tips();
  const bool known = t.texts.count(w) != 0;
  t.texts[w] = std::move(text);
  if (known) return;
  XtAddCallback(
      w, XmNdestroyCallback,
      [](Widget gone, XtPointer, XtPointer) {
        Tips& tt = tips();
        tt.texts.erase(gone);
        if (tt.under == gone) {
          tt.under = nullptr;
          take_down();
        }
      },
      nullptr);
}

void set_tool_tip(Widget w, std::string_view text) {
  set_tool_tip(w, [kept = std::string(text)] { return kept; });
}

}  // namespace kit_xm
