// The mouse wheel scrolls the scrolled pane or list under the pointer, as
// Motif users expect of any scrolled window: three lines a turn (three
// items of a list), with Shift across. Motif's controls take the wheel's
// presses themselves and do nothing with them, so a turn over a field of a
// scrolled page never reached the page.
//
// Every widget made gets the wheel's presses bound to one action, unless it
// binds them already (the grid and the graphics pane take them as their
// own input); the action moves the scroll bar of the nearest scrolled
// window round the widget that can still move that way, and the window
// scrolls as it would for a drag of that bar.
#include "xm_internal.h"

#include <Xm/ScrollBar.h>
#include <Xm/ScrolledW.h>

#include <algorithm>

namespace kit_xm {
namespace {

constexpr int wheel_lines = 3;

// Moves the bar by `lines` lines (a negative count up or left); false when
// it is at that end already.
bool move_bar(Widget scrolled, Widget bar, int lines) {
  int value = 0, slider = 0, increment = 0, page = 0, lowest = 0, highest = 0;
  XmScrollBarGetValues(bar, &value, &slider, &increment, &page);
  XtVaGetValues(bar, XmNminimum, &lowest, XmNmaximum, &highest, nullptr);
  unsigned char policy = XmAPPLICATION_DEFINED;
  XtVaGetValues(scrolled, XmNscrollingPolicy, &policy, nullptr);
  // A pane that Motif scrolls itself counts in pixels: a line is a line of
  // the dialogs' text. A list or a text counts its own lines.
  const int line = policy == XmAUTOMATIC ? std::max(increment, dialog_scale().char_height) : std::max(increment, 1);
  const int to = std::clamp(value + lines * line, lowest, std::max(lowest, highest - slider));
  if (to == value) return false;
  XmScrollBarSetValues(bar, to, slider, increment, page, True);
  return true;
}

void wheel(Widget w, XEvent* e, String*, Cardinal*) {
  if (e == nullptr || e->type != ButtonPress) return;
  const unsigned button = e->xbutton.button;
  if (button != 4 && button != 5) return;
  const bool across = (e->xbutton.state & ShiftMask) != 0;
  const int lines = button == 4 ? -wheel_lines : wheel_lines;
  for (Widget a = w; a != nullptr && !XtIsShell(a); a = XtParent(a)) {
    if (!XmIsScrolledWindow(a)) continue;
    Widget bar = nullptr;
    XtVaGetValues(a, across ? XmNhorizontalScrollBar : XmNverticalScrollBar, &bar, nullptr);
    if (bar != nullptr && XtIsManaged(bar) && XtIsSensitive(bar) && move_bar(a, bar, lines)) return;
  }
}

void bind_wheel(Widget, XtPointer, XtPointer call) {
  static XtTranslations table = XtParseTranslationTable("<Btn4Down>: kitWheel()\n<Btn5Down>: kitWheel()");
  auto* made = static_cast<XtCreateHookDataRec*>(call);
  if (made == nullptr || made->widget == nullptr || !XtIsWidget(made->widget) || XtIsShell(made->widget)) return;
  XtAugmentTranslations(made->widget, table);
}

}  // namespace

namespace internal {

void scroll_by_wheel(XtAppContext context, Display* display) {
  static XtActionsRec actions[] = {{const_cast<char*>("kitWheel"), wheel}};
  XtAppAddActions(context, actions, 1);
  XtAddCallback(XtHooksOfDisplay(display), XtNcreateHook, bind_wheel, nullptr);
}

}  // namespace internal

}  // namespace kit_xm
