// What a window manager is told of a dialog (a popup of the tables, a
// message box, a chooser), and how the dialog keeps with the window that
// owns it.
//
// A dialog is a dialog of the program (_NET_WM_WINDOW_TYPE_DIALOG), and
// transient for the program's window group rather than for its owner
// (WM_TRANSIENT_FOR the root window, as the EWMH has it, and the main
// window the group's leader). Openbox offers every dialog its minimise
// button whatever the Motif hints say, and minimising a dialog that is
// transient for the main window minimised the main window with it: the
// whole program went, and where no task bar shows it the screen was left
// black. A dialog of the group goes alone, and, by the state the manager
// keeps of each window (WM_STATE):
// - one the manager minimises while its owner is shown is shown again at
//   once (for a manager, a request to map it), with the focus: no dialog
//   is minimised while its window is up;
// - the owner minimised (or on another desktop) takes its dialogs with
//   it, and shows them again when it is shown again, as a manager does
//   with the dialogs transient for a window, a modal one with the focus;
//   one of them shown first brings the owner back.
#include "xm_internal.h"

#include <X11/Shell.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

namespace kit_xm::internal {
namespace {

struct DialogFrame {
  Widget shell = nullptr;
  Widget owner = nullptr;   // the owner's shell
  bool with_owner = false;  // minimised with its owner
};

// The state the window manager keeps of a top-level window: NormalState,
// IconicState, or WithdrawnState where it keeps none (or there is no
// manager).
long wm_state(Widget shell) {
  if (!XtIsRealized(shell)) return WithdrawnState;
  const std::vector<long> state =
      property_values(XtWindow(shell), "WM_STATE", XInternAtom(XtDisplay(shell), "WM_STATE", False), 1);
  return state.size() == 1 ? state[0] : WithdrawnState;
}

bool wm_state_changed(const XEvent* event) {
  return event->type == PropertyNotify &&
         event->xproperty.atom == XInternAtom(event->xany.display, "WM_STATE", False);
}

// What the dialog shows: a popup's board, a box, a chooser.
Widget contents(Widget shell) {
  WidgetList children = nullptr;
  Cardinal count = 0;
  XtVaGetValues(shell, XmNchildren, &children, XmNnumChildren, &count, nullptr);
  return count > 0 ? children[0] : nullptr;
}

// The dialog is shown while the kit holds its contents managed: the kit
// hides it by unmanaging them.
bool held_shown(Widget shell) {
  Widget c = contents(shell);
  return c != nullptr && XtIsManaged(c);
}

// The program's window that the dialog's chain of owners starts from (the
// main window, for a dialog over a child window too).
Widget program_window(Widget shell) {
  Widget top = shell;
  for (Widget w = XtParent(shell); w != nullptr && w != app_shell(); w = XtParent(w))
    if (XtIsShell(w)) top = w;
  return top;
}

// The group is the program's window and the windows that name it their
// group's leader, itself included: a window manager (openbox) that finds
// the leader in no group of its own takes a dialog transient for the group
// for a window of no group, stacked below the main window once that is
// raised.
void join_program_group(Widget shell) {
  Widget leader = program_window(shell);
  if (leader == shell || !XtIsRealized(leader)) return;
  Window group = 0;
  XtVaGetValues(leader, XtNwindowGroup, &group, nullptr);
  if (group != XtWindow(leader)) XtVaSetValues(leader, XtNwindowGroup, XtWindow(leader), nullptr);
  XtVaSetValues(shell, XtNwindowGroup, XtWindow(leader), nullptr);
}

// Before each mapping: the manager reads the type, the transient's owner
// and the group when it takes the window on. (No modal state: openbox
// takes a request to show a window with a modal dialog for a request to
// show the dialog alone, and the main window, once minimised, could not
// be shown again while the dialog was up.)
void tell_manager(Widget shell, XtPointer, XtPointer) {
  XtRealizeWidget(shell);
  join_program_group(shell);
  Display* d = XtDisplay(shell);
  const Window w = XtWindow(shell);
  const Atom dialog = XInternAtom(d, "_NET_WM_WINDOW_TYPE_DIALOG", False);
  XChangeProperty(d, w, XInternAtom(d, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&dialog), 1);
  XSetTransientForHint(d, w, DefaultRootWindow(d));
}

// A modal dialog takes every press and key of the program while it is up.
bool modal(Widget shell) {
  unsigned char style = XmDIALOG_MODELESS;
  if (Widget c = contents(shell); c != nullptr) XtVaGetValues(c, XmNdialogStyle, &style, nullptr);
  return style != XmDIALOG_MODELESS;
}

// Asks the manager to raise the dialog and give it the focus, as the
// program (_NET_ACTIVE_WINDOW), at the time of what brought it back.
void activate(Widget shell, Time when) {
  Display* d = XtDisplay(shell);
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = XtWindow(shell);
  e.xclient.message_type = XInternAtom(d, "_NET_ACTIVE_WINDOW", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = 1;
  e.xclient.data.l[1] = long(when);
  XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
}

void dialog_changed(Widget shell, XtPointer client, XEvent* event, Boolean*) {
  auto* f = static_cast<DialogFrame*>(client);
  if (!wm_state_changed(event) || !held_shown(shell)) return;
  const long state = wm_state(shell);
  if (state == NormalState && f->with_owner) {
    // Shown before its owner (from a task bar's entry of its own): the
    // owner too, and then the dialog as for the owner shown first.
    XMapWindow(XtDisplay(shell), XtWindow(f->owner));
  } else if (state == IconicState && !f->with_owner &&
             (f->owner == app_shell() || wm_state(f->owner) == NormalState)) {
    // Back with the focus, which the manager gave the owner meanwhile.
    XMapWindow(XtDisplay(shell), XtWindow(shell));
    activate(shell, event->xproperty.time);
  }
}

void owner_changed(Widget owner, XtPointer client, XEvent* event, Boolean*) {
  auto* f = static_cast<DialogFrame*>(client);
  if (!wm_state_changed(event) || !held_shown(f->shell)) return;
  Display* d = XtDisplay(f->shell);
  const long state = wm_state(owner);
  if (state == IconicState && !f->with_owner) {
    // The manager may have taken it along already (to another desktop).
    f->with_owner = true;
    if (wm_state(f->shell) == NormalState) XIconifyWindow(d, XtWindow(f->shell), DefaultScreen(d));
  } else if (state == NormalState && f->with_owner) {
    f->with_owner = false;
    XMapWindow(d, XtWindow(f->shell));
    if (modal(f->shell)) activate(f->shell, event->xproperty.time);
  }
}

void forget(Widget, XtPointer client, XtPointer) {
  auto* f = static_cast<DialogFrame*>(client);
  if (f->owner != app_shell()) XtRemoveEventHandler(f->owner, PropertyChangeMask, False, owner_changed, f);
  delete f;
}

}  // namespace

void frame_as_dialog(Widget shell) {
  auto* f = new DialogFrame;
  f->shell = shell;
  Widget owner = XtParent(shell);
  while (owner != nullptr && !XtIsShell(owner)) owner = XtParent(owner);
  f->owner = owner != nullptr ? owner : app_shell();
  XtAddCallback(shell, XmNpopupCallback, tell_manager, nullptr);
  XtAddEventHandler(shell, PropertyChangeMask, False, dialog_changed, f);
  if (f->owner != app_shell()) XtAddEventHandler(f->owner, PropertyChangeMask, False, owner_changed, f);
  XtAddCallback(shell, XmNdestroyCallback, forget, f);
}

}  // namespace kit_xm::internal
