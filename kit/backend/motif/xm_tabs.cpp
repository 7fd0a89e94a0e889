// Our tab control: tab buttons laid out in rows over a frame that holds one
// visible page board. Motif's own tab widgets cannot wrap, show tabs as
// buttons and grey single tabs all at once, so the layout is done here.
#include "xm_internal.h"

#include <Xm/BulletinB.h>
#include <Xm/Frame.h>
#include <Xm/ToggleB.h>

#include <algorithm>

namespace kit_xm {
namespace {

using internal::make_string;

struct TabControl {
  TabStyle style;
  std::function<void(int)> on_select;
  Widget frame = nullptr;
  std::vector<Widget> buttons;
  std::vector<Widget> pages;
  int current = -1;
};

TabControl* control(Widget tabs) { return internal::attached<TabControl>(tabs); }

void show_state(TabControl& tc) {
  internal::Quiet hush;
  for (std::size_t i = 0; i < tc.buttons.size(); ++i)
    XmToggleButtonSetState(tc.buttons[i], int(i) == tc.current ? True : False, False);
  for (std::size_t i = 0; i < tc.pages.size(); ++i) {
    if (int(i) == tc.current)
      XtManageChild(tc.pages[i]);
    else
      XtUnmanageChild(tc.pages[i]);
  }
}

}  // namespace

Widget create_tab_control(Widget board, TabStyle style, std::function<void(int page)> on_select) {
  Widget tabs = XtVaCreateManagedWidget("tabs", xmBulletinBoardWidgetClass, board,
                                        XmNmarginWidth, 0, XmNmarginHeight, 0,
                                        XmNresizePolicy, XmRESIZE_NONE,
                                        XmNshadowThickness, 0, nullptr);
  internal::set_default_fonts(tabs, font_for(FontRole::main));
  auto* tc = internal::attach(tabs, new TabControl);
  tc->style = style;
  tc->on_select = std::move(on_select);
  tc->frame = XtVaCreateManagedWidget("tabFrame", xmFrameWidgetClass, tabs, XmNshadowType,
                                      XmSHADOW_OUT, XmNshadowThickness, 2, nullptr);
  internal::keep_lowered(tc->frame);
  return tabs;
}

Widget add_tab_page(Widget tabs, std::string_view caption) {
  TabControl* tc = control(tabs);
  if (tc == nullptr) return nullptr;
  XmString s = make_string(caption);
  int index = int(tc->buttons.size());
  Widget button = XtVaCreateManagedWidget(
      "tab", xmToggleButtonWidgetClass, tabs, XmNlabelString, s, XmNindicatorOn,
      XmINDICATOR_NONE, XmNshadowThickness, tc->style.as_buttons ? 2 : 1,
      XmNmarginWidth, tc->style.as_buttons ? 6 : 8, XmNmarginHeight, 1,
      XmNrecomputeSize, True, nullptr);
  XmStringFree(s);
  internal::add_callback(button, XmNvalueChangedCallback, [tabs, index](Widget, XtPointer) {
    if (internal::quiet()) return;
    TabControl* t = control(tabs);
    if (t == nullptr) return;
    show_state(*t);  // the owner moves the selection, if it accepts the click
    if (t->on_select && index != t->current) t->on_select(index);
  });
  // A board of no size refuses to place its children, so the page starts
  // as large as the control; layout_tabs fits it to the frame later.
  Dimension width = 0, height = 0;
  XtVaGetValues(tabs, XmNwidth, &width, XmNheight, &height, nullptr);
  Widget page = XtVaCreateWidget("tabPage", xmBulletinBoardWidgetClass, tabs,
                                 XmNmarginWidth, 0, XmNmarginHeight, 0,
                                 XmNresizePolicy, XmRESIZE_NONE, XmNshadowThickness, 0,
                                 XmNwidth, std::max<int>(width, 16), XmNheight,
                                 std::max<int>(height, 16), nullptr);
  internal::set_default_fonts(page, font_for(FontRole::main));
  tc->buttons.push_back(button);
  tc->pages.push_back(page);
  if (tc->current < 0) tc->current = 0;
  show_state(*tc);
  return page;
}

int tab_count(Widget tabs) {
  TabControl* tc = control(tabs);
  return tc != nullptr ? int(tc->pages.size()) : 0;
}

int current_tab(Widget tabs) {
  TabControl* tc = control(tabs);
  return tc != nullptr ? tc->current : -1;
}

void set_tab(Widget tabs, int page) {
  TabControl* tc = control(tabs);
  if (tc == nullptr || page < 0 || page >= int(tc->pages.size())) return;
  tc->current = page;
  show_state(*tc);
}

void set_tab_enabled(Widget tabs, int page, bool on) {
  TabControl* tc = control(tabs);
  if (tc == nullptr || page < 0 || page >= int(tc->buttons.size())) return;
  XtSetSensitive(tc->buttons[std::size_t(page)], on ? True : False);
}

Widget tab_button(Widget tabs, int page) {
  TabControl* tc = control(tabs);
  if (tc == nullptr || page < 0 || page >= int(tc->buttons.size())) return nullptr;
  return tc->buttons[std::size_t(page)];
}

Widget tab_page(Widget tabs, int page) {
  TabControl* tc = control(tabs);
  if (tc == nullptr || page < 0 || page >= int(tc->pages.size())) return nullptr;
  return tc->pages[std::size_t(page)];
}

void layout_tabs(Widget tabs) {
  TabControl* tc = control(tabs);
  if (tc == nullptr) return;
  Dimension width = 0, height = 0;
  XtVaGetValues(tabs, XmNwidth, &width, XmNheight, &height, nullptr);
  // Rows of tabs: without wrapping every tab sits in one row, however
  // narrow the control; with it a tab that does not fit opens a new row.
  int x = 0, y = 0, row_height = 0;
  for (Widget b : tc->buttons) {
    if (!XtIsManaged(b)) continue;  // a hidden tab takes no room
    XtWidgetGeometry want{};
    XtQueryGeometry(b, nullptr, &want);
    int bw = want.width, bh = want.height;
    if (tc->style.wrap && x > 0 && x + bw > int(width)) {
      x = 0;
      y += row_height;
      row_height = 0;
    }
    XtVaSetValues(b, XmNx, x, XmNy, y, XmNwidth, bw, XmNheight, bh, nullptr);
    x += bw + (tc->style.as_buttons ? 2 : 0);
    row_height = std::max(row_height, bh);
  }
  int top = y + row_height;
  int frame_h = std::max(10, int(height) - top);
  XtVaSetValues(tc->frame, XmNx, 0, XmNy, top, XmNwidth, std::max(int(width), 10),
                XmNheight, frame_h, nullptr);
  for (Widget p : tc->pages)
    XtVaSetValues(p, XmNx, 3, XmNy, top + 3, XmNwidth, std::max(4, int(width) - 6),
                  XmNheight, std::max(4, frame_h - 6), nullptr);
}

}  // namespace kit_xm
