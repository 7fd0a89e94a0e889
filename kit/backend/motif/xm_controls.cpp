// Field controls: create/get/set per kind, with typed callbacks.
#include "xm_internal.h"

#include <Xm/ArrowB.h>
#include <Xm/BulletinB.h>
#include <Xm/ComboBox.h>
#include <Xm/DataF.h>
#include <Xm/Form.h>
#include <Xm/Frame.h>
#include <Xm/Label.h>
#include <Xm/List.h>
#include <Xm/PushB.h>
#include <Xm/TextF.h>
#include <Xm/ToggleB.h>

#include <X11/keysym.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <set>
#include <utility>

namespace kit_xm {
namespace {

using internal::add_callback;
using internal::make_string;
using internal::quiet;

unsigned char motif_alignment(Align align) {
  switch (align) {
    case Align::left: return XmALIGNMENT_BEGINNING;
    case Align::centre: return XmALIGNMENT_CENTER;
    case Align::right: return XmALIGNMENT_END;
  }
  return XmALIGNMENT_BEGINNING;
}

bool is_data_field(Widget w) { return XtIsSubclass(w, xmDataFieldWidgetClass) == True; }

// Fields the user can type into are drawn on white, as the grid's cells
// are, and an insensitive one on its board's grey. Motif's scheme gives
// every field the board's grey, which leaves the greyed text as the only
// sign of a disabled field, so working fields passed for disabled ones.
constexpr int entry_rgb = 0xffffff;

bool is_spin(Widget w) {
  return XtIsSubclass(w, xmFormWidgetClass) == True && std::strcmp(XtName(w), "spin") == 0;
}

// The text widget of a text, number or spin field; nullptr for the rest.
Widget entry_of(Widget w) {
  if (is_spin(w)) return spin_text(w);
  return XmIsTextField(w) || is_data_field(w) ? w : nullptr;
}

void paint_entry(Widget text, bool sensitive) {
  Pixel want = 0;
  if (sensitive)
    want = rgb_pixel(entry_rgb);
  else
    XtVaGetValues(XtParent(text), XmNbackground, &want, nullptr);
  XtVaSetValues(text, XmNbackground, want, nullptr);
}

// The insertion cursor shows where typing goes: in a sensitive, editable
// field that has the keyboard focus. Motif draws a dimmed I-beam in every
// other field, disabled and read-only ones too, which reads as a stray
// mark in the middle of a field that takes no input.
void show_cursor(Widget text, bool focused) {
  Boolean editable = False;
  XtVaGetValues(text, XmNeditable, &editable, nullptr);
  const bool on = focused && editable == True && XtIsSensitive(text) == True;
  XtVaSetValues(text, XmNcursorPositionVisible, on ? True : False, nullptr);
}

bool has_focus(Widget text) { return XmGetFocusWidget(text) == text; }

void hook_text_callbacks(Widget field, TextCallbacks callbacks) {
  if (callbacks.on_enter)
    add_callback(field, XmNactivateCallback,
                 [fn = callbacks.on_enter](Widget, XtPointer) { fn(); });
  if (callbacks.on_edit)
    add_callback(field, XmNvalueChangedCallback, [fn = callbacks.on_edit](Widget w, XtPointer call) {
      if (!internal::emptied_insert(w, call) && !quiet()) fn();
    });
  if (callbacks.on_focus) {
    add_callback(field, XmNfocusCallback,
                 [fn = callbacks.on_focus](Widget, XtPointer) { fn(true); });
    add_callback(field, XmNlosingFocusCallback,
                 [fn = callbacks.on_focus](Widget, XtPointer) { fn(false); });
  }
}

}  // namespace

namespace internal {

// Enter in a field confirms that field only: the activate callbacks run,
// but the board's default button is not pressed as well, which would send
// a second message for one key.
void enter_action(Widget w, XEvent* event, String*, Cardinal*) {
  XmAnyCallbackStruct cb{};
  cb.reason = XmCR_ACTIVATE;
  cb.event = event;
  XtCallCallbacks(w, XmNactivateCallback, &cb);
}

void confine_enter(Widget field) {
  static bool registered = false;
  if (!registered) {
    static XtActionsRec actions[] = {{const_cast<char*>("kitFieldEnter"), enter_action}};
    XtAppAddActions(XtWidgetToApplicationContext(field), actions, 1);
    registered = true;
  }
  static XtTranslations table = XtParseTranslationTable(
      "<Key>osfActivate: kitFieldEnter()\n"
      "<Key>Return: kitFieldEnter()\n"
      "<Key>KP_Enter: kitFieldEnter()");
  XtOverrideTranslations(field, table);
}

namespace {

// The insert last emptied, by its widget and the event that made it. Motif
// loses a block of its own for each insert that a verify callback refuses
// (doit = False), so an insert of control characters alone is made an empty
// one over nothing instead: the text stays, but Motif reports it changed.
struct EmptiedInsert {
  Widget text = nullptr;
  XEvent* event = nullptr;
  unsigned long serial = 0;
};
EmptiedInsert emptied;

unsigned long serial_of(const XEvent* event) { return event != nullptr ? event->xany.serial : 0; }

}  // namespace

bool emptied_insert(Widget text, XtPointer call) {
  const XEvent* event = call != nullptr ? static_cast<XmAnyCallbackStruct*>(call)->event : nullptr;
  const bool same = emptied.text == text && emptied.event == event && emptied.serial == serial_of(event);
  emptied = {};
  return same;
}

void keep_out_control_characters(Widget text) {
  add_callback(text, XmNmodifyVerifyCallback, [](Widget w, XtPointer call) {
    auto* change = static_cast<XmTextVerifyCallbackStruct*>(call);
    if (quiet() || change->text == nullptr || change->text->ptr == nullptr || change->text->length <= 0) return;
    // Left out in place: what is inserted only gets shorter, and stays in
    // the block Motif gave.
    char* bytes = change->text->ptr;
    int kept = 0;
    for (int i = 0; i < change->text->length; ++i)
      if (!kit::core::is_control_byte(static_cast<unsigned char>(bytes[i]))) bytes[kept++] = bytes[i];
    if (kept == change->text->length) return;
    if (kept == 0) {
      bytes[0] = '\0';
      change->text->length = 0;
      change->endPos = change->startPos;
      emptied = {w, change->event, serial_of(change->event)};
      return;
    }
    bytes[kept] = '\0';
    change->text->length = kept;
  });
}

}  // namespace internal

namespace {

using internal::confine_enter;

Widget make_text(Widget parent, int max_length, Align align, const char* name) {
  Arg args[4];
  int n = 0;
  // No margin above and below the text: the tables' field height then holds
  // the default font whole.
  XtSetArg(args[n], XmNmarginHeight, 0); ++n;
  if (max_length > 0) {
    XtSetArg(args[n], XmNmaxLength, max_length); ++n;
  }
  Widget field = nullptr;
  // The data field is the text field that can align its text; centred
  // text is not among its choices, so centre stays with the plain field.
  if (align == Align::right) {
    XtSetArg(args[n], XmNalignment, XmALIGNMENT_END); ++n;
    field = XmCreateDataField(parent, const_cast<char*>(name), args, Cardinal(n));
  } else {
    field = XmCreateTextField(parent, const_cast<char*>(name), args, Cardinal(n));
  }
  XtManageChild(field);
  paint_entry(field, true);
  confine_enter(field);
  internal::keep_out_control_characters(field);
  XtVaSetValues(field, XmNcursorPositionVisible, False, nullptr);
  add_callback(field, XmNfocusCallback, [](Widget w, XtPointer) { show_cursor(w, true); });
  add_callback(field, XmNlosingFocusCallback, [](Widget w, XtPointer) { show_cursor(w, false); });
  return field;
}

struct SpinParts {
  Widget text = nullptr;
};

// The face of a drop-down list is Motif's combo box; its list is the kit's
// own (open_choice_list), which Motif's never replaces. An open list only
// moves its highlight: the arrow keys pass over items the owner may refuse
// (a plot it cannot draw, a model that needs another first), and a box the
// owner shows for one of them would come over the open list. The choice is
// taken once, when Return or a click on an item has closed the list.
struct DropDownState {
  std::function<void(int)> on_choose;
  std::vector<std::string> options;
  int held = -1;  // the choice as the owner last set it or the user took it
};

Widget combo_list(Widget combo) { return XtNameToWidget(combo, "*List"); }
Widget combo_text(Widget combo) { return XtNameToWidget(combo, "*Text"); }

void open_list(Widget combo, const XEvent* opening) {
  auto* st = internal::attached<DropDownState>(combo);
  if (st == nullptr || !XtIsSensitive(combo)) return;
  internal::ChoiceRequest r;
  r.face = combo;
  widget_size(combo, r.width, r.height);
  r.options = st->options;
  r.current = st->held;
  r.on_choose = [combo](int chosen) {
    auto* now = internal::attached<DropDownState>(combo);
    if (now == nullptr) return;
    set_drop_down_value(combo, chosen);
    if (now->on_choose) now->on_choose(chosen);
  };
  internal::open_choice_list(std::move(r), opening);
}

// A press anywhere on the list's face opens the list (Motif's opens from
// its arrow only, and a press on the text beside it merely took the
// keyboard), with the keyboard on the face.
void open_on_press(Widget, XtPointer client, XEvent* event, Boolean* go_on) {
  Widget combo = static_cast<Widget>(client);
  if (event->type != ButtonPress || event->xbutton.button != Button1) return;
  *go_on = False;
  if (!XtIsSensitive(combo)) return;
  Widget text = combo_text(combo);
  XmProcessTraversal(text != nullptr ? text : combo, XmTRAVERSE_CURRENT);
  open_list(combo, event);
}

// On the closed list Up and Down (Alt with them too) open it; Tab, Return
// (the dialog's default button), Escape and Help go on as from any control.
// Motif's closed list took other keys as a choice of its own (Control+Home
// its first item), which nobody had highlighted: they do nothing.
void keys_of_closed_list(Widget, XtPointer client, XEvent* event, Boolean* go_on) {
  Widget combo = static_cast<Widget>(client);
  if (event->type != KeyPress) return;
  switch (XLookupKeysym(&event->xkey, 0)) {
    case XK_Up: case XK_Down: case XK_KP_Up: case XK_KP_Down:
      *go_on = False;
      open_list(combo, event);
      return;
    case XK_Tab: case XK_ISO_Left_Tab: case XK_KP_Tab:
    case XK_Return: case XK_KP_Enter: case XK_Escape: case XK_F1: case XK_Help:
    case XK_Shift_L: case XK_Shift_R: case XK_Control_L: case XK_Control_R:
    case XK_Alt_L: case XK_Alt_R: case XK_Meta_L: case XK_Meta_R:
      return;
    default:
      *go_on = False;
      return;
  }
}

}  // namespace

void set_enabled(Widget w, bool on) {
  Boolean was = False;
  XtVaGetValues(w, XmNsensitive, &was, nullptr);
  XtSetSensitive(w, on ? True : False);
  if (Widget text = entry_of(w)) {
    // Only a change repaints: a colour the owner gave the field stays.
    if ((was == True) != on) paint_entry(text, on);
    show_cursor(text, has_focus(text));
  }
}

void set_editable(Widget field, bool editable) {
  Widget text = entry_of(field);
  if (text == nullptr) return;
  XtVaSetValues(text, XmNeditable, editable ? True : False, nullptr);
  show_cursor(text, has_focus(text));
}
bool enabled(Widget w) { return XtIsSensitive(w) == True; }

void set_shown(Widget w, bool on) {
  if (on)
    XtManageChild(w);
  else
    XtUnmanageChild(w);
}
bool shown(Widget w) { return XtIsManaged(w) == True; }

// A board can refuse to move a child that is already managed (seen with the
// first text field built on a page that is showing); moved while unmanaged,
// it takes its place.
void place(Widget w, int x, int y, int width, int height) {
  // A single-line field shows its font whole, descenders and underscores
  // too (Motif cuts the text at the field's inner edge): a height from the
  // tables short of what the font needs grows about the field's middle.
  if (Widget text = entry_of(w); text != nullptr && height > 0) {
    XtWidgetGeometry wanted{};
    XtQueryGeometry(text, nullptr, &wanted);
    if ((wanted.request_mode & CWHeight) != 0 && int(wanted.height) > height) {
      y -= (int(wanted.height) - height) / 2;
      height = int(wanted.height);
    }
  }
  // A frame (a default button's) goes around the place, not into it.
  Dimension border = 0;
  XtVaGetValues(w, XmNborderWidth, &border, nullptr);
  x -= border;
  y -= border;
  XtVaSetValues(w, XmNx, x, XmNy, y, nullptr);
  if (width > 0 && height > 0) XtVaSetValues(w, XmNwidth, width, XmNheight, height, nullptr);
  Position px = 0, py = 0;
  XtVaGetValues(w, XmNx, &px, XmNy, &py, nullptr);
  if (px == x && py == y) return;
  const bool managed = XtIsManaged(w) == True;
  if (managed) XtUnmanageChild(w);
  XtVaSetValues(w, XmNx, x, XmNy, y, nullptr);
  if (managed) XtManageChild(w);
}

Widget create_label(Widget board, std::string_view text, Align align) {
  XmString s = make_string(text);
  Widget label = XtVaCreateManagedWidget("label", xmLabelWidgetClass, board,
                                         XmNlabelString, s, XmNalignment,
                                         motif_alignment(align), XmNrecomputeSize,
                                         False, XmNmarginHeight, 0, nullptr);
  XmStringFree(s);
  return label;
}

void set_label(Widget label, std::string_view text) {
  XmString s = make_string(text);
  XtVaSetValues(label, XmNlabelString, s, nullptr);
  XmStringFree(s);
}

std::string label_text(Widget label) {
  XmString s = nullptr;
  XtVaGetValues(label, XmNlabelString, &s, nullptr);
  std::string out = internal::from_string(s);
  XmStringFree(s);
  return out;
}

Widget create_group_box(Widget board, std::string_view title) {
  Widget frame = XtVaCreateManagedWidget("group", xmFrameWidgetClass, board,
                                         XmNshadowType, XmSHADOW_ETCHED_IN, nullptr);
  internal::keep_lowered(frame);
  XmString s = make_string(title);
  XtVaCreateManagedWidget("title", xmLabelWidgetClass, frame, XmNlabelString, s,
                          XmNchildType, XmFRAME_TITLE_CHILD, XmNchildVerticalAlignment,
                          XmALIGNMENT_CENTER, nullptr);
  XmStringFree(s);
  return frame;
}

Widget create_picture(Widget board, Pixmap picture) {
  bool has = picture != XmUNSPECIFIED_PIXMAP && picture != 0;
  return XtVaCreateManagedWidget("picture", xmLabelWidgetClass, board, XmNlabelType,
                                 has ? XmPIXMAP : XmSTRING, XmNlabelPixmap,
                                 has ? picture : XmUNSPECIFIED_PIXMAP,
                                 XmNrecomputeSize, False, nullptr);
}

Widget create_text_field(Widget board, int max_length, Align align, TextCallbacks callbacks) {
  Widget field = make_text(board, max_length, align, "text");
  hook_text_callbacks(field, std::move(callbacks));
  return field;
}

namespace {

// Fields whose text the program gave with bytes the locale cannot show (a
// path of a folder in ISO 8859-1, say): they show it as the file chooser
// does, escaped, and their text reads back to the bytes. Any other text is
// shown and read as it is.
std::set<Widget> escaped_fields;

Widget text_of(Widget field) { return XtIsSubclass(field, xmFormWidgetClass) ? spin_text(field) : field; }

}  // namespace

std::string shown_value(Widget field) {
  field = text_of(field);
  char* s = is_data_field(field) ? XmDataFieldGetString(field) : XmTextFieldGetString(field);
  std::string out = s != nullptr ? s : "";
  XtFree(s);
  return out;
}

std::string text_value(Widget field) {
  const std::string shown = shown_value(field);
  return escaped_fields.count(text_of(field)) != 0 ? path_of_shown(shown) : shown;
}

void set_text_value(Widget field, std::string_view text) {
  field = text_of(field);
  internal::Quiet hush;
  std::string copy(text);
  if (shows_whole(text)) {
    escaped_fields.erase(field);
  } else {
    copy = shown_path(text);
    if (escaped_fields.insert(field).second)
      XtAddCallback(
          field, XmNdestroyCallback, [](Widget w, XtPointer, XtPointer) { escaped_fields.erase(w); }, nullptr);
  }
  if (is_data_field(field))
    XmDataFieldSetString(field, copy.data());
  else
    XmTextFieldSetString(field, copy.data());
}

Widget create_spin_field(Widget board, Align align, TextCallbacks callbacks,
                         std::function<void(int direction)> on_step) {
  Widget form = XtVaCreateManagedWidget("spin", xmFormWidgetClass, board, XmNfractionBase,
                                        2, nullptr);
  auto* parts = internal::attach(form, new SpinParts);
  Widget up = XtVaCreateManagedWidget(
      "up", xmArrowButtonWidgetClass, form, XmNarrowDirection, XmARROW_UP,
      XmNtopAttachment, XmATTACH_FORM, XmNrightAttachment, XmATTACH_FORM,
      XmNbottomAttachment, XmATTACH_POSITION, XmNbottomPosition, 1, XmNwidth, 14,
      XmNshadowThickness, 1, XmNtraversalOn, False, nullptr);
  Widget down = XtVaCreateManagedWidget(
      "down", xmArrowButtonWidgetClass, form, XmNarrowDirection, XmARROW_DOWN,
      XmNtopAttachment, XmATTACH_POSITION, XmNtopPosition, 1, XmNrightAttachment,
      XmATTACH_FORM, XmNbottomAttachment, XmATTACH_FORM, XmNwidth, 14,
      XmNshadowThickness, 1, XmNtraversalOn, False, nullptr);
  parts->text = make_text(form, 0, align, "text");
  XtVaSetValues(parts->text, XmNtopAttachment, XmATTACH_FORM, XmNbottomAttachment,
                XmATTACH_FORM, XmNleftAttachment, XmATTACH_FORM, XmNrightAttachment,
                XmATTACH_WIDGET, XmNrightWidget, up, nullptr);
  hook_text_callbacks(parts->text, std::move(callbacks));
  if (on_step) {
    add_callback(up, XmNactivateCallback, [on_step](Widget, XtPointer) { on_step(+1); });
    add_callback(down, XmNactivateCallback, [on_step](Widget, XtPointer) { on_step(-1); });
  }
  return form;
}

Widget spin_text(Widget spin) {
  auto* parts = internal::attached<SpinParts>(spin);
  return parts != nullptr ? parts->text : spin;
}

Widget create_push_button(Widget board, std::string_view text, Pixmap icon,
                          ButtonLook look, std::function<void()> on_press) {
  XmString s = make_string(text);
  bool picture = look == ButtonLook::icon && icon != XmUNSPECIFIED_PIXMAP && icon != 0;
  // The default button is marked by a dark frame of one pixel around it
  // (see set_default_button).
  Widget button = XtVaCreateManagedWidget(
      "button", xmPushButtonWidgetClass, board, XmNlabelString, s, XmNlabelType,
      picture ? XmPIXMAP : XmSTRING, XmNlabelPixmap, picture ? icon : XmUNSPECIFIED_PIXMAP,
      XmNrecomputeSize, False, XmNshowAsDefault, 0, XmNdefaultButtonShadowThickness, 0,
      XmNborderWidth, look == ButtonLook::default_button ? 1 : 0, XmNmarginHeight, 0, XmNmarginWidth, 2,
      XmNhighlightThickness, 1, nullptr);
  XmStringFree(s);
  // A board that has a default button already gives a new button its
  // second shadow too (see set_default_button).
  XtVaSetValues(button, XmNdefaultButtonShadowThickness, 0, nullptr);
  if (look == ButtonLook::default_button) set_default_button(board, button);
  add_callback(button, XmNactivateCallback, [fn = std::move(on_press)](Widget, XtPointer) {
    if (fn) fn();
  });
  return button;
}

// A board with a default button gives every push button on it a second
// shadow and the margins for it: the default's took its label's room,
// which the tables' height then cut at the bottom, and the others grew
// off their places. Without the shadow Motif takes the margins back, and
// the size with them; the frame of create_push_button marks the default.
void set_default_button(Widget board, Widget button) {
  if (!XmIsBulletinBoard(board)) return;
  XtVaSetValues(board, XmNdefaultButton, button, nullptr);
  WidgetList children = nullptr;
  Cardinal count = 0;
  XtVaGetValues(board, XmNchildren, &children, XmNnumChildren, &count, nullptr);
  for (Cardinal i = 0; i < count; ++i)
    if (XmIsPushButton(children[i])) XtVaSetValues(children[i], XmNdefaultButtonShadowThickness, 0, nullptr);
}

Widget create_check_box(Widget board, std::string_view text, CheckLook look,
                        std::function<void(bool ticked)> on_toggle) {
  XmString s = make_string(text);
  Arg args[10];
  int n = 0;
  XtSetArg(args[n], XmNlabelString, s); ++n;
  XtSetArg(args[n], XmNrecomputeSize, False); ++n;
  XtSetArg(args[n], XmNmarginHeight, 0); ++n;
  switch (look) {
    case CheckLook::plain:
      XtSetArg(args[n], XmNindicatorOn, XmINDICATOR_CHECK_BOX); ++n;
      XtSetArg(args[n], XmNalignment, XmALIGNMENT_BEGINNING); ++n;
      break;
    case CheckLook::text_left:
      XtSetArg(args[n], XmNindicatorOn, XmINDICATOR_CHECK_BOX); ++n;
      XtSetArg(args[n], XmNlayoutDirection, XmRIGHT_TO_LEFT); ++n;
      XtSetArg(args[n], XmNalignment, XmALIGNMENT_BEGINNING); ++n;
      break;
    case CheckLook::toggle_button:
      XtSetArg(args[n], XmNindicatorOn, XmINDICATOR_NONE); ++n;
      XtSetArg(args[n], XmNshadowThickness, 2); ++n;
      XtSetArg(args[n], XmNalignment, XmALIGNMENT_CENTER); ++n;
      break;
    case CheckLook::radio:
      XtSetArg(args[n], XmNindicatorType, XmONE_OF_MANY_ROUND); ++n;
      XtSetArg(args[n], XmNalignment, XmALIGNMENT_BEGINNING); ++n;
      // The chosen button's dot: Motif fills it with a shade of the board's
      // grey, which passes for an empty circle.
      XtSetArg(args[n], XmNselectColor, rgb_pixel(0)); ++n;
      break;
  }
  Widget box = XtCreateManagedWidget("check", xmToggleButtonWidgetClass, board, args,
                                     Cardinal(n));
  XmStringFree(s);
  bool radio = look == CheckLook::radio;
  add_callback(box, XmNvalueChangedCallback, [radio, fn = std::move(on_toggle)](Widget w, XtPointer) {
    if (quiet()) return;
    bool ticked = XmToggleButtonGetState(w) == True;
    // A click on the selected radio button keeps it selected; the owner
    // clears the others of the group.
    if (radio && !ticked) {
      internal::Quiet hush;
      XmToggleButtonSetState(w, True, False);
      ticked = true;
    }
    if (fn) fn(ticked);
  });
  return box;
}

bool check_value(Widget box) { return XmToggleButtonGetState(box) == True; }

void set_check_value(Widget box, bool ticked) {
  internal::Quiet hush;
  XmToggleButtonSetState(box, ticked ? True : False, False);
}

Widget create_drop_down(Widget board, const std::vector<std::string>& options,
                        std::function<void(int position)> on_choose) {
  Widget combo = XtVaCreateManagedWidget("choice", xmComboBoxWidgetClass, board,
                                         XmNcomboBoxType, XmDROP_DOWN_LIST,
                                         XmNmarginHeight, 0, XmNhighlightThickness, 1,
                                         nullptr);
  auto* state = internal::attach(combo, new DropDownState);
  state->on_choose = std::move(on_choose);
  set_drop_down_options(combo, options);
  // Ahead of Motif's own handling, which never sees these presses and keys.
  for (Widget w : {combo, combo_text(combo)}) {
    if (w == nullptr) continue;
    XtInsertEventHandler(w, ButtonPressMask, False, open_on_press, combo, XtListHead);
    XtInsertEventHandler(w, KeyPressMask, False, keys_of_closed_list, combo, XtListHead);
  }
  return combo;
}

void set_drop_down_options(Widget combo, const std::vector<std::string>& options) {
  internal::Quiet hush;
  std::vector<XmString> items;
  items.reserve(options.size());
  for (const auto& o : options) items.push_back(make_string(o));
  int visible = options.empty() ? 1 : int(std::min<std::size_t>(options.size(), 10));
  XtVaSetValues(combo, XmNitems, items.empty() ? nullptr : items.data(), XmNitemCount,
                int(items.size()), XmNvisibleItemCount, visible, nullptr);
  for (XmString s : items) XmStringFree(s);
  if (auto* st = internal::attached<DropDownState>(combo)) st->options = options;
  set_drop_down_value(combo, -1);
}

int drop_down_value(Widget combo) {
  Widget list = combo_list(combo);
  if (list == nullptr) return -1;
  int* positions = nullptr;
  int count = 0;
  if (XmListGetSelectedPos(list, &positions, &count) == False || count < 1) return -1;
  int value = positions[0] - 1;
  XtFree(reinterpret_cast<char*>(positions));
  return value;
}

void set_drop_down_value(Widget combo, int position) {
  internal::Quiet hush;
  Widget list = combo_list(combo);
  int count = 0;
  if (list != nullptr) XtVaGetValues(list, XmNitemCount, &count, nullptr);
  if (auto* st = internal::attached<DropDownState>(combo))
    st->held = position >= 0 && position < count ? position : -1;
  if (position < 0 || position >= count) {
    if (list != nullptr) XmListDeselectAllItems(list);
    Widget text = combo_text(combo);
    if (text != nullptr) XmTextFieldSetString(text, const_cast<char*>(""));
    return;
  }
  XmString* items = nullptr;
  XtVaGetValues(list, XmNitems, &items, nullptr);
  XmComboBoxSelectItem(combo, items[position]);
  XmListSelectPos(list, position + 1, False);
}

}  // namespace kit_xm
