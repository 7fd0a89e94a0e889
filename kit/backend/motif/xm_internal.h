// Pieces shared by the helper layer's source files; not for the backend.
#ifndef KALVOR7_KIT_BACKEND_MOTIF_XM_INTERNAL_H
#define KALVOR7_KIT_BACKEND_MOTIF_XM_INTERNAL_H

#include "xm_helpers.h"

#include <X11/Xft/Xft.h>
#include <Xm/Xm.h>

#include "core/typed_text.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kit_xm::internal {

// For what draws its own texts with Xft (the grid, a drop-down list's list):
// the kit's main font, which the caller closes (nullptr when there is none);
// an Xft colour of a 24-bit RGB, red in the low byte, which the caller frees;
// a UTF-8 text's width in pixels in a font (0 without one).
XftFont* open_main_font(Display* d);
void xft_colour(Display* d, int rgb, XftColor& out);
int xft_text_width(Display* d, XftFont* font, std::string_view text);

// Program writes run inside a Quiet scope; trampolines of value-changed
// callbacks drop what arrives meanwhile.
inline int quiet_depth = 0;
struct Quiet {
  Quiet() { ++quiet_depth; }
  ~Quiet() { --quiet_depth; }
  Quiet(const Quiet&) = delete;
  Quiet& operator=(const Quiet&) = delete;
};
inline bool quiet() { return quiet_depth > 0; }

// Whether the n bytes a key gave (XLookupString) type a character: none for
// keys that give no bytes, control characters or Delete.
inline bool is_typed_character(const char* typed, int n) {
  return n > 0 && !kit::core::is_control_byte(static_cast<unsigned char>(typed[0]));
}

// Has a one-line text widget (a field, a cell's editor, a chooser's text)
// take no control character from the user's typing or pasting: they are left
// out of what is inserted, and a key or paste that gives nothing else changes
// nothing (the text of a selection it would replace stays). The program's own writes
// (inside a Quiet scope) are shown as given.
void keep_out_control_characters(Widget text);
// Whether a value-changed callback of text (call its data) reports only an
// insert that held control characters alone: nothing changed.
bool emptied_insert(Widget text, XtPointer call);

// A std::function owned by its widget: freed when the widget is destroyed.
using RawCallback = std::function<void(Widget, XtPointer call_data)>;
void add_callback(Widget w, const char* name, RawCallback fn);

// Data kept per widget (spin arrows, tab controls, graphics panes) hangs
// off XmNuserData through this holder, deleted with the widget.
template <class T>
T* attach(Widget w, T* data);
template <class T>
T* attached(Widget w) {
  XtPointer p = nullptr;
  XtVaGetValues(w, XmNuserData, &p, nullptr);
  return static_cast<T*>(p);
}

template <class T>
T* attach(Widget w, T* data) {
  XtVaSetValues(w, XmNuserData, static_cast<XtPointer>(data), nullptr);
  XtAddCallback(
      w, XmNdestroyCallback,
      [](Widget, XtPointer client, XtPointer) { delete static_cast<T*>(client); },
      data);
  return data;
}

// XmString from UTF-8 text; the caller frees it with XmStringFree.
XmString make_string(std::string_view text);
std::string from_string(XmString s);

void ensure_app_realised();
// Label, button and text fonts of a shell or bulletin board: the children
// take them unless they have their own.
void set_default_fonts(Widget w, const FontSpec& font_spec);
// Enter in a text field only confirms it (its activate callbacks run): the
// board's default button is not pressed as well.
void confine_enter(Widget field);
// Keeps a frame drawn under its later siblings (group boxes, tab frames).
void keep_lowered(Widget w);
Widget owner_shell(Widget owner);  // the shell of owner, or the application's
// What the window manager adds around a shell's window (its
// _NET_FRAME_EXTENTS: left, right, top, bottom); zero without a manager, or
// before it has framed the window.
std::array<long, 4> frame_extents(Widget shell);
// Up to `count` 32-bit values of a window's property `name` of type `type`;
// fewer (none) when it has not that many or is of another type.
std::vector<long> property_values(Window window, const char* name, Atom type, int count);
// Installs the handlers of refused requests and of a lost display.
void handle_x_errors();
// Has every widget made from now on scroll its scrolled window by the wheel.
void scroll_by_wheel(XtAppContext context, Display* display);
// Has the tips of set_tool_tip follow the pointer on the display.
void show_tool_tips(Display* display);
// Has the Escape key of the shells given to on_escape_key answer there.
void answer_escape(Display* display);
// Takes a shell's Escape answer away before the shell goes (a box that has
// returned: its answer must not be called while Motif destroys it).
void forget_escape_key(Widget shell);
// A modal window shown, and gone (hidden or destroyed): while one is up,
// Escape answers the last one shown, wherever it is pressed.
void modal_shown(Widget shell);
void modal_gone(Widget shell);

// The list of choices a drop-down list or a grid's menu cell opens under its
// face (xm_choice_list.cpp): while it is up it takes every press and key;
// the owner hears of a choice (0-based) once it has gone, and of nothing
// when it closes on the choice it had.
struct ChoiceRequest {
  Widget face = nullptr;  // the list goes with it
  int x = 0, y = 0, width = 0, height = 0;  // the face within face's window
  std::vector<std::string> options;
  int current = -1;  // highlighted at first, -1 none
  std::function<void(int chosen)> on_choose;
};
// opening: the press that opened the list (held and let go on an item, it
// takes that item), or the key, or nullptr.
void open_choice_list(ChoiceRequest request, const XEvent* opening);
bool choice_list_open();

// Has the window manager take a dialog's shell (a popup of the tables, a
// box, a chooser) for a dialog of the program's window group, and keeps the
// dialog with its owner: minimised by the manager, it is shown again while
// its owner is on the screen; the owner minimised takes it along
// (xm_dialog_frame.cpp). Call once, before the dialog is first shown.
void frame_as_dialog(Widget shell);

// Whether the drawing thread of draw_while_busy is dispatching exposures
// now: what draws then reads nothing of the model, and leaves what needs
// it to the program's thread (after(0, ...)).
bool drawing_for_busy_program();
bool on_drawing_thread();
// Whether the drawing thread is to stop what it does and give the lock to
// the program's thread, which waits for it (false on any other thread).
bool give_way();
// Has the first exposure that Xt dispatches take every other exposure that
// waits, each window's joined into one.
void join_waiting_exposures(Display* display);
// The display lost under the drawing thread: it lets go of X and stops for
// good; the program's thread ends the process at its next entry into the
// kit (display_lost_here: the last words, then the end).
[[noreturn]] void display_lost_there();
[[noreturn]] void display_lost_here();

}  // namespace kit_xm::internal

#endif
