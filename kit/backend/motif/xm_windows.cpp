// Shells, popups, the root window's frame, toolbars, status bar and split.
#include "xm_internal.h"

#include <Xm/BulletinB.h>
#include <Xm/DialogS.h>
#include <Xm/Form.h>
#include <Xm/Frame.h>
#include <Xm/Label.h>
#include <Xm/MwmUtil.h>
#include <Xm/PanedW.h>
#include <Xm/PushB.h>
#include <Xm/RowColumn.h>
#include <Xm/ScrolledW.h>
#include <Xm/Separator.h>
#include <Xm/ToggleB.h>

#include <X11/Xatom.h>

#include <algorithm>
#include <array>
#include <map>
#include <cstdio>

namespace kit_xm {
namespace {

using internal::add_callback;
using internal::make_string;

// Builds the program's windows and what frames their contents: toolbars, a status bar, scrolled
// areas and a split. create_window returns a form inside a new shell, create_main_frame fills it,
// and size_work_area then sizes it to fit the screen. create_popup makes an unmanaged board, which
// show_popup places and maps and hide_popup takes down. Main windows are limited by
// room_on_screen, the work area less the window manager's frame. State is kept in StatusParts
// attached to the status widget, in a map of minimum sizes by shell, and in the caller's
// SplitPanes, which the resize handlers read and write.
struct StatusParts {
  std::vector<Widget> labels;
  std::vector<std::string> texts;  // as given: an empty part shows a blank
};

// A label's text when the label is too narrow to show it whole; "" when
// it fits.
std::string cut_off_text(Widget label) {
  const std::string text = label_text(label);
  XmRenderTable table = nullptr;
  Dimension margin = 0, left = 0, right = 0, shadow = 0, highlight = 0;
  XtVaGetValues(label, XmNrenderTable, &table, XmNmarginWidth, &margin, XmNmarginLeft, &left, XmNmarginRight,
                &right, XmNshadowThickness, &shadow, XmNhighlightThickness, &highlight, nullptr);
  // Nothing to measure with, or nothing to measure: reported as fitting, so no tip comes up.
  if (table == nullptr || text.empty()) return {};
  XmString s = make_string(text);
  Dimension w = 0, h = 0;
  XmStringExtent(table, s, &w, &h);
  XmStringFree(s);
  // What shows of the label: its own width, or less where its frame (a
  // status part) cuts it.
  int width = 0, height = 0;
  widget_size(label, width, height);
  if (Widget frame = XtParent(label); frame != nullptr && XmIsFrame(frame)) {
    int frame_width = 0, frame_height = 0;
    widget_size(frame, frame_width, frame_height);
    Dimension frame_shadow = 0, frame_margin = 0;
    XtVaGetValues(frame, XmNshadowThickness, &frame_shadow, XmNmarginWidth, &frame_margin, nullptr);
    // The frame's shadow and margin are taken off both sides: a frame 100 wide with a shadow of 2
    // and no margin shows at most 96 pixels of its label, however wide the label itself is.
    width = std::min(width, frame_width - 2 * (int(frame_shadow) + int(frame_margin)));
  }
  // Margin, shadow and highlight lie on both sides and count twice, the left and right margins
  // once each. A label 120 wide with a margin of 2 and the rest 0 has 116 pixels inside: a text of
  // 116 fits and gives "", one of 117 is returned whole.
  const int inner = width - 2 * (int(margin) + int(shadow) + int(highlight)) - int(left) - int(right);
  return int(w) > inner ? text : std::string();
}

// Ties a widget to all four sides of its parent, so that it follows the parent's size. These are
// constraints of XmForm, so the parent must be a form.
void attach_all(Widget w) {
  XtVaSetValues(w, XmNtopAttachment, XmATTACH_FORM, XmNbottomAttachment,
                XmATTACH_FORM, XmNleftAttachment, XmATTACH_FORM,
                XmNrightAttachment, XmATTACH_FORM, nullptr);
}

}  // namespace

namespace internal {

// The application shell stays unmapped; it is realised so that every
// window and dialog has a realised ancestor to be transient for.
void ensure_app_realised() {
  Widget shell = app_shell();
  if (!XtIsRealized(shell)) {
    // Xt refuses to realise a shell of zero width or height, so it gets one pixel each way.
    // show_popup takes an owner of that size as having no place of its own.
    XtVaSetValues(shell, XmNwidth, 1, XmNheight, 1, nullptr);
    XtRealizeWidget(shell);
  }
}

}  // namespace internal

using internal::ensure_app_realised;

// Returns the form inside the new shell, not the shell: callers reach the shell through shell_of.
// The window stays off the screen until show_window. A place counts only when both x and y are 0
// or more; otherwise the placing is left to the window manager.
Widget create_window(Widget parent, std::string_view title, int x, int y,
                     int width, int height) {
  ensure_app_realised();
  Widget owner = parent != nullptr ? shell_of(parent) : app_shell();
  // The argument list holds only pointers into this string, so it must live until the shell is
  // created. It also ends the title with a NUL, which a string_view does not promise.
  std::string name(title);
  Arg args[10];
  int n = 0;
  XtSetArg(args[n], XmNtitle, name.c_str()); ++n;
  XtSetArg(args[n], XmNiconName, name.c_str()); ++n;
  // A close request from the window manager does not destroy or unmap the shell by itself; whoever
  // handles the request decides.
  XtSetArg(args[n], XmNdeleteResponse, XmDO_NOTHING); ++n;
  if (x >= 0 && y >= 0) {
    XtSetArg(args[n], XmNx, x); ++n;
    XtSetArg(args[n], XmNy, y); ++n;
  }
  // A child window (the log window, an editor) is transient for the
  // program's main window: the window manager keeps it above the main
  // window, which a click there would otherwise raise over it.
  if (parent != nullptr) {
    XtSetArg(args[n], XmNtransientFor, owner); ++n;
  }
  Widget shell = XtCreatePopupShell("window", parent != nullptr ? transientShellWidgetClass : topLevelShellWidgetClass,
                                    owner, args, n);
  if (x >= 0 && y >= 0) {
    // Ask the window manager to honour the place as the user's choice.
    char geometry[40];
    std::snprintf(geometry, sizeof geometry, "+%d+%d", x, y);
    // The shell keeps the string it is given, not a copy: it lives as long
    // as the shell.
    char* kept = XtNewString(geometry);
    XtVaSetValues(shell, XmNgeometry, kept, nullptr);
    XtAddCallback(
        shell, XmNdestroyCallback, [](Widget, XtPointer client, XtPointer) { XtFree(static_cast<char*>(client)); },
        kept);
  }
  internal::set_default_fonts(shell, font_for(FontRole::main));
  Widget form = XtVaCreateManagedWidget("frame", xmFormWidgetClass, shell, nullptr);
  // The size goes to the form and the shell takes it from its child. Without both a width and a
  // height the form is sized by what is put into it.
  if (width > 0 && height > 0)
    XtVaSetValues(form, XmNwidth, width, XmNheight, height, nullptr);
  return form;
}

// A shell given as `w` is returned itself; null comes back for null or when no shell is found on
// the way up.
Widget shell_of(Widget w) {
  while (w != nullptr && !XtIsShell(w)) w = XtParent(w);
  return w;
}

void set_title(Widget shell, std::string_view title) {
  std::string name(title);
  XtVaSetValues(shell, XmNtitle, name.c_str(), XmNiconName, name.c_str(), nullptr);
}

void show_window(Widget shell) {
  // XtPopup comes first because it realises the shell, and XtWindow has no window to give before
  // that. On a shell already popped up it only raises the window; the mapping below also brings
  // back one that was iconified.
  XtPopup(shell, XtGrabNone);
  XMapRaised(XtDisplay(shell), XtWindow(shell));
  flush();
}

// Gives the root coordinates of the widget's own top left corner, inside any frame of the window
// manager, and works for any widget with a window, not only shells. Before the widget is realised
// the answer is 0, 0.
void shell_position(Widget shell, int& x, int& y) {
  x = 0;
  y = 0;
  if (!XtIsRealized(shell)) return;
  Window child;
  Display* dpy = XtDisplay(shell);
  XTranslateCoordinates(dpy, XtWindow(shell), DefaultRootWindow(dpy), 0, 0, &x, &y, &child);
}

void widget_size(Widget w, int& width, int& height) {
  // Xt writes these resources as Dimension, a 16-bit type, so they must be read into variables of
  // that type and widened afterwards; passing the int references directly would leave part of them
  // unset.
  Dimension wd = 0, ht = 0;
  XtVaGetValues(w, XmNwidth, &wd, XmNheight, &ht, nullptr);
  width = wd;
  height = ht;
}

void screen_size(int& width, int& height) {
  Display* dpy = display();
  width = DisplayWidth(dpy, DefaultScreen(dpy));
  height = DisplayHeight(dpy, DefaultScreen(dpy));
}

namespace internal {

// Reads up to `count` values from the start of a window's property. The list is empty when the
// property is absent, has another type or does not hold 32-bit items, and it may be shorter than
// asked for, so callers check its size before indexing.
std::vector<long> property_values(Window window, const char* name, Atom type, int count) {
  Display* dpy = display();
  std::vector<long> out;
  Atom actual = None;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(dpy, window, XInternAtom(dpy, name, False), 0, count, False, type, &actual, &format, &items,
                         &after, &data) == Success &&
      data != nullptr && actual == type && format == 32) {
    // Xlib hands over 32-bit items as an array of C long, which is 8 bytes each on 64-bit Unix
    // systems; reading them as 32-bit integers would split the values there.
    const long* values = reinterpret_cast<const long*>(data);
    out.assign(values, values + items);
  }
  // The buffer is the caller's to free whatever type or format came back; the values wanted have
  // been copied out by now.
  if (data != nullptr) XFree(data);
  return out;
}

}  // namespace internal

namespace {

// Up to `count` 32-bit values of a window's property of type CARDINAL.
std::vector<long> cardinals(Window window, const char* name, int count) {
  return internal::property_values(window, name, XA_CARDINAL, count);
}

}  // namespace

namespace internal {

// The widths of the frame's sides in the order left, right, top, bottom. All are 0 for a null or
// unrealised shell and while the window manager has not set the property, so a caller can subtract
// them without asking first.
std::array<long, 4> frame_extents(Widget shell) {
  std::array<long, 4> e{0, 0, 0, 0};
  if (shell == nullptr || !XtIsRealized(shell)) return e;
  const std::vector<long> v = cardinals(XtWindow(shell), "_NET_FRAME_EXTENTS", 4);
  if (v.size() < 4) return e;
  for (std::size_t i = 0; i < 4; ++i) e[i] = std::max(0L, v[i]);
  return e;
}

}  // namespace internal

namespace {

// The frame the window manager puts around a shell: its width and height
// beyond the shell's own area (0 until the manager has set them).
void frame_extents(Widget shell, int& width, int& height) {
  const std::array<long, 4> e = internal::frame_extents(shell);
  // Left and right add to the width, top and bottom to the height: extents 4, 4, 24, 4 give 8 and
  // 28.
  width = int(e[0] + e[1]);
  height = int(e[2] + e[3]);
}

// The size a main window may take: the work area less the manager's frame.
void room_on_screen(Widget shell, int& width, int& height) {
  int frame_w = 0, frame_h = 0;
  work_area(width, height);
  frame_extents(shell, frame_w, frame_h);
  // Kept at 1 or more, since a frame larger than the work area would otherwise give a size no
  // window can have.
  width = std::max(1, width - frame_w);
  height = std::max(1, height - frame_h);
}

// The smallest size asked for each main window, kept while it lives.
struct MinimumSize {
  int width = 1, height = 1;
};
std::map<Widget, MinimumSize>& minimum_sizes() {
  static std::map<Widget, MinimumSize> sizes;
  return sizes;
}

// The minimum asked for, within the room on the screen; a window larger
// than that room is made as large as the room.
void fit_on_screen(Widget shell) {
  const auto it = minimum_sizes().find(shell);
  // Only shells that went through set_minimum_size are touched.
  if (it == minimum_sizes().end()) return;
  int room_w = 0, room_h = 0, width = 0, height = 0;
  room_on_screen(shell, room_w, room_h);
  // The minimum is lowered to the room before the window is shrunk, so that the new size does not
  // lie below the minimum told to the window manager. With a minimum of 900 and a room of 800,
  // both the minimum and a window 1000 wide become 800.
  XtVaSetValues(shell, XmNminWidth, std::max(1, std::min(it->second.width, room_w)), XmNminHeight,
                std::max(1, std::min(it->second.height, room_h)), nullptr);
  widget_size(shell, width, height);
  if (width > room_w || height > room_h)
    XtVaSetValues(shell, XmNwidth, std::min(width, room_w), XmNheight, std::min(height, room_h), nullptr);
}

}  // namespace

// Starts from the whole screen and narrows it to the current desktop's work area where the window
// manager publishes one. Only the size is given, not where the area begins.
void work_area(int& width, int& height) {
  screen_size(width, height);
  Display* dpy = display();
  const Window root = DefaultRootWindow(dpy);
  const std::vector<long> desktop = cardinals(root, "_NET_CURRENT_DESKTOP", 1);
  const long index = desktop.empty() ? 0 : std::max(0L, desktop.front());
  // The property holds four values a desktop: x, y, width, height. For desktop 2, 12 values are
  // read, and its width and height are at 10 and 11. A shorter list leaves the screen's size in
  // force.
  const std::vector<long> areas = cardinals(root, "_NET_WORKAREA", int(4 * (index + 1)));
  if (areas.size() < std::size_t(4 * (index + 1))) return;
  const long w = areas[std::size_t(4 * index + 2)], h = areas[std::size_t(4 * index + 3)];
  if (w > 0 && h > 0) {
    // Never more than the screen: an area that claims to be larger is cut to it.
    width = int(std::min<long>(w, width));
    height = int(std::min<long>(h, height));
  }
}

void destroy(Widget w) {
  if (w != nullptr) XtDestroyWidget(w);
}

// Makes the dialog shell and its board but leaves the board unmanaged: managing it, in show_popup,
// is what brings the shell up. Returned is the board, so the popup's shell is its parent and the
// owner's shell the parent of that, which show_popup relies on.
Widget create_popup(Widget owner, std::string_view title, int width, int height,
                    bool close_box, Modality modality) {
  ensure_app_realised();
  Widget owner_shell = owner != nullptr ? shell_of(owner) : app_shell();
  std::string name(title);
  // The hints list what is allowed, so moving is offered while resizing and minimising are not.
  // Closing is added only with a close box, together with the window menu button.
  int functions = MWM_FUNC_MOVE;
  int decorations = MWM_DECOR_BORDER | MWM_DECOR_TITLE;
  if (close_box) {
    functions |= MWM_FUNC_CLOSE;
    decorations |= MWM_DECOR_MENU;
  }
  Widget shell = XtVaCreatePopupShell(
      "popup", xmDialogShellWidgetClass, owner_shell, XmNtitle, name.c_str(),
      XmNdeleteResponse, XmDO_NOTHING, XmNmwmFunctions, functions,
      XmNmwmDecorations, decorations, XmNallowShellResize, True, nullptr);
  internal::frame_as_dialog(shell);
  internal::set_default_fonts(shell, font_for(FontRole::main));
  // With XmNdefaultPosition off Motif does not centre the board over its parent, which would
  // override the place show_popup works out; with XmNautoUnmanage off a press of a button in it
  // does not take the popup down.
  Widget board = XtVaCreateWidget(
      "dialog", xmBulletinBoardWidgetClass, shell, XmNwidth, width, XmNheight,
      height, XmNmarginWidth, 0, XmNmarginHeight, 0, XmNresizePolicy,
      XmRESIZE_NONE, XmNautoUnmanage, False, XmNdefaultPosition, False,
      XmNnoResize, False, XmNdialogStyle,
      modality == Modality::modal ? XmDIALOG_FULL_APPLICATION_MODAL
                                  : XmDIALOG_MODELESS,
      nullptr);
  internal::set_default_fonts(board, font_for(FontRole::main));
  return board;
}

// A place asked for is where the popup's frame goes, as for any top-level
// window; centring and keeping it on the screen count the frame that the
// window manager gives the owner, which the popup gets too.
void show_popup(Widget board, int x, int y) {
  Widget shell = XtParent(board);
  int bw = 0, bh = 0, sw = 0, sh = 0;
  widget_size(board, bw, bh);
  screen_size(sw, sh);
  const std::array<long, 4> frame = internal::frame_extents(XtParent(shell));
  const int fl = int(frame[0]), fr = int(frame[1]), ft = int(frame[2]), fb = int(frame[3]);
  // One negative coordinate is enough to have both replaced by the centred place.
  if (x < 0 || y < 0) {
    Widget owner = XtParent(shell);
    int ox = 0, oy = 0, ow = 0, oh = 0;
    shell_position(owner, ox, oy);
    widget_size(owner, ow, oh);
    // The owner is the application shell of one pixel, or has no size yet: the popup is centred on
    // the screen instead.
    if (ow <= 1 || oh <= 1) {
      ox = 0;
      oy = 0;
      ow = sw;
      oh = sh;
    }
    // The popup's inside is centred over the owner's inside, then moved back by the frame, since x
    // is where the frame goes. An owner at 100 and 800 wide, a popup 300 wide and a left frame of
    // 4 give 100 + 250 - 4 = 346.
    x = ox + (ow - bw) / 2 - fl;
    y = oy + (oh - bh) / 2 - ft;
  }
  // Wholly on the screen, frame and all, whatever place was asked for.
  x = std::clamp(x, 0, std::max(0, sw - bw - fl - fr));
  // The inner maximum keeps the upper limit from falling below 0, which std::clamp does not allow:
  // a popup taller than the screen is put at the top.
  y = std::clamp(y, 0, std::max(0, sh - bh - ft - fb));
  XtVaSetValues(board, XmNx, x, XmNy, y, nullptr);
  XtManageChild(board);
  // Set once more on the shell, as managing the board has just run the shell's own geometry
  // handling.
  XtVaSetValues(shell, XmNx, x, XmNy, y, nullptr);
  unsigned char style = XmDIALOG_MODELESS;
  XtVaGetValues(board, XmNdialogStyle, &style, nullptr);
  if (style != XmDIALOG_MODELESS) internal::modal_shown(shell);
  flush();
}

// A window manager maps a popup once it has framed it, which takes it a few
// round trips: a program that only peeks while it computes behind the popup
// (a working dialog) would peek before that and then leave it blank. The
// events run until the popup is on the screen, or `limit_ms` has passed
// (a manager that never maps it), and its exposures are drawn.
void wait_shown(Widget board, int limit_ms) {
  Widget shell = XtParent(board);
  if (!XtIsRealized(shell)) return;
  Display* dpy = XtDisplay(shell);
  const auto viewable = [dpy, shell] {
    // IsViewable requires every ancestor to be mapped too, so a popup inside a manager's frame
    // that is not mapped yet does not count as shown.
    XWindowAttributes a{};
    return XGetWindowAttributes(dpy, XtWindow(shell), &a) != 0 && a.map_state == IsViewable;
  };
  bool expired = false;
  // The timer fires only from within the event loop, through process_one below. It writes to a
  // local variable, so it must not outlive this function.
  const XtIntervalId timer = XtAppAddTimeOut(
      app_context(), static_cast<unsigned long>(std::max(1, limit_ms)),
      [](XtPointer flag, XtIntervalId*) { *static_cast<bool*>(flag) = true; }, &expired);
  while (!expired && !viewable()) process_one(true);
  // A timer that has fired is already gone from Xt, and its id must not be removed again; one
  // still pending would later write to a variable that no longer exists.
  if (!expired) XtRemoveTimeOut(timer);
  XSync(dpy, False);
  XmUpdateDisplay(shell);
}

void hide_popup(Widget board) {
  // The shell is taken out of the modal handling before the board is unmanaged, the reverse of the
  // order in show_popup. The widgets stay alive and the popup can be shown again.
  internal::modal_gone(XtParent(board));
  XtUnmanageChild(board);
  flush();
}

Widget create_board(Widget parent, int x, int y, int width, int height) {
  Widget board = XtVaCreateManagedWidget(
      "page", xmBulletinBoardWidgetClass, parent, XmNx, x, XmNy, y, XmNwidth,
      width, XmNheight, height, XmNmarginWidth, 0, XmNmarginHeight, 0,
      XmNresizePolicy, XmRESIZE_NONE, XmNshadowThickness, 0, nullptr);
  internal::set_default_fonts(board, font_for(FontRole::main));
  return board;
}

// The toolbar and the status bar are made before the work area because it attaches to them. One
// that is not asked for stays null in the result, and the work area then reaches to that edge of
// the form.
MainFrame create_main_frame(Widget window_form, bool with_toolbar, bool with_status) {
  MainFrame frame;
  frame.form = window_form;
  if (with_toolbar) {
    frame.toolbar = create_toolbar(window_form);
    XtVaSetValues(frame.toolbar, XmNtopAttachment, XmATTACH_FORM,
                  XmNleftAttachment, XmATTACH_FORM, XmNrightAttachment,
                  XmATTACH_FORM, nullptr);
  }
  if (with_status) {
    frame.status = XtVaCreateManagedWidget(
        "status", xmFormWidgetClass, window_form, XmNbottomAttachment,
        XmATTACH_FORM, XmNleftAttachment, XmATTACH_FORM, XmNrightAttachment,
        XmATTACH_FORM, XmNheight, du_to_px_y(12), nullptr);
    // Attached before the parts are set: status_set_parts does nothing on a widget without this
    // record.
    internal::attach(frame.status, new StatusParts);
    status_set_parts(frame.status, {-1});
  }
  frame.work = XtVaCreateManagedWidget("work", xmFormWidgetClass, window_form,
                                       XmNleftAttachment, XmATTACH_FORM,
                                       XmNrightAttachment, XmATTACH_FORM, nullptr);
  if (frame.toolbar != nullptr)
    XtVaSetValues(frame.work, XmNtopAttachment, XmATTACH_WIDGET, XmNtopWidget,
                  frame.toolbar, nullptr);
  else
    XtVaSetValues(frame.work, XmNtopAttachment, XmATTACH_FORM, nullptr);
  if (frame.status != nullptr)
    XtVaSetValues(frame.work, XmNbottomAttachment, XmATTACH_WIDGET,
                  XmNbottomWidget, frame.status, nullptr);
  else
    XtVaSetValues(frame.work, XmNbottomAttachment, XmATTACH_FORM, nullptr);
  return frame;
}

// Sizes the form so that the work area gets `width` by `height` where the screen has room. With
// 600 asked for and bars of 30 and 20, the form becomes 650 high; in a room of 620 it becomes 620,
// and `scroll_bar` is added to the width.
void size_work_area(const MainFrame& frame, int width, int height, int scroll_bar) {
  int bars = 0;
  for (Widget bar : {frame.toolbar, frame.status}) {
    if (bar == nullptr) continue;
    XtWidgetGeometry preferred{};
    XtQueryGeometry(bar, nullptr, &preferred);
    Dimension h = 0;
    XtVaGetValues(bar, XmNheight, &h, nullptr);
    // Before the first layout a bar may not have its final height, so the larger of its present
    // and its preferred height counts.
    bars += std::max<int>(h, (preferred.request_mode & CWHeight) ? preferred.height : 0);
  }
  int room_w = 0, room_h = 0;
  room_on_screen(shell_of(frame.form), room_w, room_h);
  int shell_h = height + bars;
  if (shell_h > room_h) {
    // Lower than its contents: they scroll, their bar beside them.
    shell_h = room_h;
    width += scroll_bar;
  }
  XtVaSetValues(frame.form, XmNwidth, std::min(width, room_w), XmNheight, shell_h, nullptr);
}

Widget create_scrolled_area(Widget parent) {
  Widget scroller = XtVaCreateManagedWidget("contents", xmScrolledWindowWidgetClass, parent, XmNscrollingPolicy,
                                            XmAUTOMATIC, XmNshadowThickness, 0, nullptr);
  attach_all(scroller);
  return scroller;
}

// The width a vertical scroll bar takes from the contents, for the `scroll_bar` argument of
// size_work_area: a bar of 15 with a spacing of 4 gives 23. The 4 added matches the inset that
// scrolled_room takes off.
int scroll_bar_room(Widget scroller) {
  Widget bar = nullptr;
  Dimension spacing = 0;
  XtVaGetValues(scroller, XmNverticalScrollBar, &bar, XmNspacing, &spacing, nullptr);
  int width = 0, height = 0;
  if (bar != nullptr) widget_size(bar, width, height);
  // With a bar shown, the visible area is set in by a few pixels more.
  return width + int(spacing) + 4;
}

// The bar is left unattached: the callers here fix it to the edges of the form it lies in.
Widget create_toolbar(Widget parent) {
  Widget bar = XtVaCreateManagedWidget(
      "toolbar", xmRowColumnWidgetClass, parent, XmNorientation, XmHORIZONTAL,
      XmNpacking, XmPACK_TIGHT, XmNspacing, 1, XmNmarginWidth, 2,
      XmNmarginHeight, 2, nullptr);
  return bar;
}

Widget toolbar_add_button(Widget toolbar, Pixmap picture, std::string_view label,
                          std::string_view tool_tip, bool toggle, int width,
                          int height, std::function<void()> on_press) {
  XmString text = make_string(label);
  // Either value means no picture; the button then shows its label as text and takes its size from
  // it.
  bool has_picture = picture != XmUNSPECIFIED_PIXMAP && picture != 0;
  Arg args[12];
  int n = 0;
  XtSetArg(args[n], XmNlabelString, text); ++n;
  XtSetArg(args[n], XmNlabelType, has_picture ? XmPIXMAP : XmSTRING); ++n;
  if (has_picture) {
    XtSetArg(args[n], XmNlabelPixmap, picture); ++n;
  }
  XtSetArg(args[n], XmNmarginWidth, 1); ++n;
  XtSetArg(args[n], XmNmarginHeight, 1); ++n;
  if (has_picture) {
    // A picture 16 wide gives a button of 22. Recomputing is switched off so that the button keeps
    // this size when its label or font is set later, as set_font does below.
    XtSetArg(args[n], XmNwidth, width + 6); ++n;
    XtSetArg(args[n], XmNheight, height + 6); ++n;
    XtSetArg(args[n], XmNrecomputeSize, False); ++n;
  }
  Widget button = nullptr;
  if (toggle) {
    XtSetArg(args[n], XmNindicatorOn, XmINDICATOR_NONE); ++n;
    XtSetArg(args[n], XmNshadowThickness, 2); ++n;
    if (has_picture) {
      // The same picture serves the pressed state, so that only the shadow tells it from the
      // released one.
      XtSetArg(args[n], XmNselectPixmap, picture); ++n;
    }
    button = XtCreateManagedWidget("tool", xmToggleButtonWidgetClass, toolbar, args, n);
    add_callback(button, XmNvalueChangedCallback,
                 [fn = std::move(on_press)](Widget, XtPointer) {
                   // Changes made by the program under internal::Quiet are not passed on as
                   // presses. The push button below has no state to set, so it needs no such test.
                   if (!internal::quiet() && fn) fn();
                 });
  } else {
    button = XtCreateManagedWidget("tool", xmPushButtonWidgetClass, toolbar, args, n);
    add_callback(button, XmNactivateCallback, [fn = std::move(on_press)](Widget, XtPointer) {
      if (fn) fn();
    });
  }
  // The button keeps its own copy of the label, so this one is freed here for both kinds.
  XmStringFree(text);
  set_font(button, font_for(FontRole::menu));
  if (!tool_tip.empty()) set_tool_tip(button, tool_tip);
  return button;
}

void set_disabled_picture(Widget button, Pixmap picture) {
  if (picture == XmUNSPECIFIED_PIXMAP || picture == 0) return;
  // A toggle takes a separate picture for being pressed and disabled at once; a push button has no
  // such resource.
  if (XmIsToggleButton(button))
    XtVaSetValues(button, XmNlabelInsensitivePixmap, picture, XmNselectInsensitivePixmap, picture, nullptr);
  else
    XtVaSetValues(button, XmNlabelInsensitivePixmap, picture, nullptr);
}

void toolbar_add_separator(Widget toolbar, int height) {
  // As high as the picture buttons, which add the same 6 pixels to their picture.
  XtVaCreateManagedWidget("separator", xmSeparatorWidgetClass, toolbar,
                          XmNorientation, XmVERTICAL, XmNheight, height + 6,
                          XmNwidth, 8, nullptr);
}

void toolbar_set_pressed(Widget button, bool pressed) {
  if (!XmIsToggleButton(button)) return;
  // The state is set without notifying, and the quiet guard also keeps the button's own handler
  // from reporting it as a press.
  internal::Quiet quiet;
  XmToggleButtonSetState(button, pressed ? True : False, False);
}

// Replaces all parts. A negative width takes the rest of the bar and ends it, so {100, -1, 50}
// makes two parts; the last part reaches the right edge even with a width of its own. The texts
// are lost and must be set again.
void status_set_parts(Widget status, const std::vector<int>& widths) {
  auto* parts = internal::attached<StatusParts>(status);
  if (parts == nullptr) return;
  // The label's parent is the part's frame; destroying that takes the label along, and its tool
  // tip entry goes in the label's destroy callback.
  for (Widget w : parts->labels) XtDestroyWidget(XtParent(w));
  parts->labels.clear();
  parts->texts.clear();
  Widget previous = nullptr;
  FontSpec font = font_for(FontRole::status);
  for (std::size_t i = 0; i < widths.size(); ++i) {
    bool last = i + 1 == widths.size();
    Widget frame = XtVaCreateManagedWidget(
        "part", xmFrameWidgetClass, status, XmNshadowType, XmSHADOW_IN,
        XmNtopAttachment, XmATTACH_FORM, XmNbottomAttachment, XmATTACH_FORM,
        nullptr);
    if (previous == nullptr)
      XtVaSetValues(frame, XmNleftAttachment, XmATTACH_FORM, nullptr);
    else
      XtVaSetValues(frame, XmNleftAttachment, XmATTACH_WIDGET, XmNleftWidget,
                    previous, nullptr);
    if (widths[i] < 0 || last)
      XtVaSetValues(frame, XmNrightAttachment, XmATTACH_FORM, nullptr);
    if (widths[i] > 0) XtVaSetValues(frame, XmNwidth, widths[i], nullptr);
    // A blank, not an empty text: the bar keeps a line's height.
    XmString blank = make_string(" ");
    Widget label = XtVaCreateManagedWidget("text", xmLabelWidgetClass, frame,
                                           XmNlabelString, blank, XmNalignment,
                                           XmALIGNMENT_BEGINNING, nullptr);
    XmStringFree(blank);
    set_font(label, font);
    // A text longer than its part shows whole in the part's tool tip.
    set_tool_tip(label, [label] { return cut_off_text(label); });
    parts->labels.push_back(label);
    parts->texts.emplace_back();
    previous = frame;
    if (widths[i] < 0) break;  // a part that takes the rest ends the bar
  }
}

namespace {

// A part's window is named "kit:status:<part>" (1-based) and holds its text
// in KIT_TEXT, as labels do.
void publish_status_part(Widget label, int part, std::string_view text) {
  name_window(label, "kit:status:" + std::to_string(part + 1));
  publish_property(label, "KIT_TEXT", text);
}

}  // namespace

void status_set_text(Widget status, int part, std::string_view text) {
  auto* parts = internal::attached<StatusParts>(status);
  if (parts == nullptr || part < 0 || part >= int(parts->labels.size())) return;
  // The label shows a blank for an empty text, while the kept and the published text stay empty,
  // so status_text returns what was given and not the blank.
  set_label(parts->labels[std::size_t(part)], text.empty() ? std::string_view(" ") : text);
  parts->texts[std::size_t(part)] = std::string(text);
  publish_status_part(parts->labels[std::size_t(part)], part, text);
}

// Names and publishes every part again from the kept texts; reading the labels instead would
// publish the blank of an empty part as its text.
void publish_status(Widget status) {
  auto* parts = internal::attached<StatusParts>(status);
  if (parts == nullptr) return;
  for (std::size_t i = 0; i < parts->labels.size(); ++i)
    publish_status_part(parts->labels[i], int(i), parts->texts[i]);
}

std::string status_text(Widget status, int part) {
  auto* parts = internal::attached<StatusParts>(status);
  if (parts == nullptr || part < 0 || part >= int(parts->labels.size())) return {};
  return parts->texts[std::size_t(part)];
}

// The dialog pane starts with its maximum at `dialog_width`, so the paned window cannot make it
// wider than that; release_split lifts the limit. The struct is returned by value, so its lasting
// place is the caller's.
SplitPanes create_split(Widget work, int dialog_width, bool graphics_toolbar) {
  SplitPanes panes;
  panes.paned = XtVaCreateManagedWidget("split", xmPanedWindowWidgetClass, work,
                                        XmNorientation, XmHORIZONTAL,
                                        XmNmarginWidth, 0, XmNmarginHeight, 0,
                                        nullptr);
  attach_all(panes.paned);
  panes.dialog_scroller = XtVaCreateManagedWidget(
      "dialogPane", xmScrolledWindowWidgetClass, panes.paned,
      XmNscrollingPolicy, XmAUTOMATIC, XmNwidth, dialog_width, XmNpaneMinimum,
      40, XmNpaneMaximum, dialog_width, nullptr);
  panes.dialog_area = panes.dialog_scroller;
  panes.graphics_side = XtVaCreateManagedWidget("graphicsPane", xmFormWidgetClass,
                                                panes.paned, XmNpaneMinimum, 40,
                                                nullptr);
  panes.graphics_area = XtVaCreateManagedWidget("graphicsArea", xmFormWidgetClass,
                                                panes.graphics_side, nullptr);
  attach_all(panes.graphics_area);
  if (graphics_toolbar) add_graphics_toolbar(panes);
  return panes;
}

void release_split(SplitPanes& panes) {
  if (panes.dialog_scroller != nullptr)
    XtVaSetValues(panes.dialog_scroller, XmNpaneMinimum, 40, XmNpaneMaximum, 32767, nullptr);
}

// Equal minimum and maximum force the paned window to give the pane exactly this width. The sash
// cannot move it until release_split opens the range again.
void set_split_width(SplitPanes& panes, int width) {
  if (panes.dialog_scroller == nullptr) return;
  XtVaSetValues(panes.dialog_scroller, XmNpaneMinimum, width, XmNpaneMaximum, width, XmNwidth, width,
                nullptr);
}

namespace {

// Keeps the dialog panel's width while the window is resized and takes over a width set with the
// sash. panel_width is the width wanted, held_width the one in force: with room for only 200 a
// panel of 300 is held at 200, and it returns to 300 once the window is wide enough.
void hold_panel(SplitPanes& panes) {
  if (panes.paned == nullptr || panes.dialog_scroller == nullptr) return;
  int split_w = 0, split_h = 0, panel_w = 0, panel_h = 0;
  widget_size(panes.paned, split_w, split_h);
  widget_size(panes.dialog_scroller, panel_w, panel_h);
  if (split_w <= 0) return;
  if (split_w == panes.split_width) {
    // The window kept its width: a width other than the one held came from
    // the sash.
    if (panel_w != panes.held_width) panes.panel_width = panes.held_width = panel_w;
    return;
  }
  // The new widths are recorded before the pane is changed, so that the events this change causes
  // find the split's width unchanged and the panel at its held width, and are not taken for a drag
  // of the sash.
  panes.split_width = split_w;
  const int room = split_w - split_sash_width - panes.min_graphics_width;
  const int wanted = std::max(40, std::min(panes.panel_width, room));
  panes.held_width = wanted;
  if (panel_w == wanted) return;
  // Pinned first to force the width, then released so that the sash can move again.
  set_split_width(panes, wanted);
  release_split(panes);
}

}  // namespace

void set_minimum_size(Widget shell, int width, int height) {
  // Asked before the entry is written, as the line below creates it. The handlers are thus added
  // once a shell, and later calls only change the size.
  const bool known = minimum_sizes().count(shell) != 0;
  minimum_sizes()[shell] = {std::max(1, width), std::max(1, height)};
  if (!known) {
    // The manager tells the size of its frame once it has put the window
    // in one: the room on the screen is less by that.
    XtAddEventHandler(
        shell, PropertyChangeMask, False,
        [](Widget w, XtPointer, XEvent* e, Boolean*) {
          if (e->type == PropertyNotify &&
              e->xproperty.atom == XInternAtom(XtDisplay(w), "_NET_FRAME_EXTENTS", False))
            fit_on_screen(w);
        },
        nullptr);
    // The entry goes with the shell, so that a later widget at the same address does not inherit
    // its minimum.
    XtAddCallback(
        shell, XmNdestroyCallback, [](Widget w, XtPointer, XtPointer) { minimum_sizes().erase(w); }, nullptr);
  }
  // Applied at once with the frame known so far, which may still be 0; the handler repeats it when
  // the frame's size arrives.
  fit_on_screen(shell);
}

// Call it once the split has its size, since the present widths become the ones to hold. The event
// handlers keep the address of `panes`: the struct must not move or go while the two widgets live.
void keep_panel_width(SplitPanes& panes, int min_graphics_width) {
  if (panes.paned == nullptr) return;
  int split_h = 0, panel_h = 0;
  panes.min_graphics_width = min_graphics_width;
  widget_size(panes.paned, panes.split_width, split_h);
  widget_size(panes.dialog_scroller, panes.panel_width, panel_h);
  panes.held_width = panes.panel_width;
  XtVaSetValues(panes.graphics_side, XmNpaneMinimum, min_graphics_width, nullptr);
  const XtEventHandler handler = [](Widget, XtPointer client, XEvent* e, Boolean*) {
    if (e->type == ConfigureNotify) hold_panel(*static_cast<SplitPanes*>(client));
  };
  // The paned window reports a change of the window's width, the dialog pane a drag of the sash;
  // hold_panel tells the two apart.
  for (Widget w : {panes.paned, panes.dialog_scroller})
    XtAddEventHandler(w, StructureNotifyMask, False, handler, &panes);
}

Widget add_graphics_toolbar(SplitPanes& panes) {
  // A second call returns the toolbar already there, so create_split and a later caller may both
  // ask for it.
  if (panes.graphics_toolbar != nullptr) return panes.graphics_toolbar;
  panes.graphics_toolbar = create_toolbar(panes.graphics_side);
  XtVaSetValues(panes.graphics_toolbar, XmNtopAttachment, XmATTACH_FORM, XmNleftAttachment,
                XmATTACH_FORM, XmNrightAttachment, XmATTACH_FORM, nullptr);
  // create_split tied the graphics area to the top of the form; it now begins below the toolbar
  // and keeps its other three sides.
  XtVaSetValues(panes.graphics_area, XmNtopAttachment, XmATTACH_WIDGET, XmNtopWidget,
                panes.graphics_toolbar, nullptr);
  return panes.graphics_toolbar;
}

}  // namespace kit_xm
