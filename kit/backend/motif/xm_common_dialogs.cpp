// Message boxes, the file chooser, the colour chooser and the editor.
// Each chooser is modal for the whole application and runs its own loop
// until the user answers; the close box counts as Cancel.
#include "xm_internal.h"

#include <Xm/BulletinB.h>
#include <Xm/ComboBox.h>
#include <Xm/DialogS.h>
#include <Xm/DrawingA.h>
#include <Xm/FileSB.h>
#include <Xm/Form.h>
#include <Xm/Label.h>
#include <Xm/List.h>
#include <Xm/MessageB.h>
#include <Xm/PushB.h>
#include <Xm/Scale.h>
#include <Xm/Text.h>

#include <dirent.h>
#include <unistd.h>
#include <fnmatch.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>

namespace kit_xm {
namespace {

using internal::add_callback;
using internal::make_string;

unsigned char dialog_type(BoxIcon icon) {
  switch (icon) {
    case BoxIcon::none: return XmDIALOG_MESSAGE;
    case BoxIcon::information: return XmDIALOG_INFORMATION;
    case BoxIcon::warning: return XmDIALOG_WARNING;
    case BoxIcon::error: return XmDIALOG_ERROR;
    case BoxIcon::question: return XmDIALOG_QUESTION;
  }
  return XmDIALOG_MESSAGE;
}

// The answer of a box or chooser, shared with every callback that gives it
// (its buttons, close box and Escape). Once the box has returned they
// change nothing: Motif destroys a widget only when the event being
// dispatched is done, and until then the box's buttons and keys still
// reach their callbacks.
struct Answer {
  int value = 0;
  bool open = true;
  void give(int v) {
    if (open) value = v;
  }
};
using SharedAnswer = std::shared_ptr<Answer>;

// The close box and Escape give `value`.
void closing_answers(Widget shell, const SharedAnswer& answer, int value) {
  on_close_box(shell, [answer, value] { answer->give(value); });
  on_escape_key(shell, [answer, value] { answer->give(value); });
}

// Waits for the answer of the modal window `shell` shows, which then takes
// no more answers and goes.
int wait_answer(Widget shell, const SharedAnswer& answer) {
  internal::modal_shown(shell);
  run_until([&answer] { return answer->value != 0; });
  answer->open = false;
  internal::forget_escape_key(shell);
  internal::modal_gone(shell);
  return answer->value;
}

std::string joined(std::string_view dir, std::string_view name) {
  std::string out(dir);
  if (!out.empty() && out.back() != '/') out += '/';
  out += name;
  return out;
}

// The chooser lists folders and files itself, from their names as bytes:
// each item is the path as shown_path writes it, which reads back to those
// bytes (path_of_shown), so that a name the locale cannot show is listed
// escaped and a choice of it names that file and no other. The folder and
// pattern come as the chooser shows them.
struct Listing {
  std::string folder;  // bytes, ending in '/'
  std::vector<std::string> names;
};

// The entries of the folder that the chooser's search data names, of
// directories or of regular files matching its pattern, in byte order;
// false when the folder cannot be read.
bool list_folder(XtPointer search_data, bool folders, Listing& out) {
  const auto* search = static_cast<const XmFileSelectionBoxCallbackStruct*>(search_data);
  out.folder = path_of_shown(internal::from_string(search->dir));
  if (out.folder.empty() || out.folder.back() != '/') out.folder += '/';
  const std::string pattern = folders ? "*" : path_of_shown(internal::from_string(search->pattern));
  DIR* dir = ::opendir(out.folder.c_str());
  if (dir == nullptr) return false;
  while (const dirent* e = ::readdir(dir)) {
    const std::string name = e->d_name;
    struct stat s {};
    if (::stat((out.folder + name).c_str(), &s) != 0) continue;
    if (folders ? !S_ISDIR(s.st_mode)
                : !S_ISREG(s.st_mode) || ::fnmatch(pattern.c_str(), name.c_str(), FNM_PERIOD) != 0)
      continue;
    out.names.push_back(name);
  }
  ::closedir(dir);
  std::sort(out.names.begin(), out.names.end());
  return true;
}

// A folder as the chooser shows it, made whole: a relative one is taken
// from the current folder, "." and ".." go, and it ends in '/'.
std::string qualified_folder(std::string_view shown) {
  std::string whole(shown);
  if (whole.empty() || whole.front() != '/') {
    char* here = ::getcwd(nullptr, 0);
    whole = shown_path(here != nullptr ? here : "/") + "/" + whole;
    std::free(here);
  }
  std::vector<std::string_view> names;
  const std::string_view all = whole;
  for (std::size_t at = 0; at <= all.size();) {
    const std::size_t slash = std::min(all.find('/', at), all.size());
    const std::string_view name = all.substr(at, slash - at);
    if (name == "..") {
      if (!names.empty()) names.pop_back();
    } else if (!name.empty() && name != ".") {
      names.push_back(name);
    }
    at = slash + 1;
  }
  std::string out = "/";
  for (std::string_view name : names) (out += name) += '/';
  return out;
}

// The chooser's search data qualified: the folder is all of the filter up
// to its last '/' and the pattern the rest, so that a folder whose name
// holds '*', '?' or '[' (which Motif's own rule takes for the start of the
// pattern, and lists the parent) is the folder searched. A folder or
// pattern given apart (a double click in the folder list, a new file type)
// is taken as it is; what is missing comes from the chooser.
void qualify_search(Widget chooser, XtPointer in_data, XtPointer out_data) {
  const auto* in = static_cast<const XmFileSelectionBoxCallbackStruct*>(in_data);
  auto* out = static_cast<XmFileSelectionBoxCallbackStruct*>(out_data);
  const auto resource = [chooser](const char* name) {
    XmString s = nullptr;
    XtVaGetValues(chooser, name, &s, nullptr);
    std::string text = s != nullptr ? internal::from_string(s) : std::string();
    XmStringFree(s);
    return text;
  };
  const std::string mask = in->mask != nullptr ? internal::from_string(in->mask) : std::string();
  const std::size_t slash = mask.rfind('/');
  std::string folder, pattern;
  if (in->dir != nullptr) folder = internal::from_string(in->dir);
  else if (in->mask != nullptr) folder = slash == std::string::npos ? std::string() : mask.substr(0, slash + 1);
  else folder = resource(XmNdirectory);
  if (in->pattern != nullptr) pattern = internal::from_string(in->pattern);
  else if (in->mask != nullptr) pattern = slash == std::string::npos ? mask : mask.substr(slash + 1);
  else pattern = resource(XmNpattern);
  if (pattern.empty()) pattern.push_back('*');
  folder = qualified_folder(folder);
  out->reason = in->reason;
  out->event = in->event;
  out->value = in->value != nullptr ? XmStringCopy(in->value) : make_string(resource(XmNdirSpec));
  out->length = XmStringLength(out->value);
  out->dir = make_string(folder);
  out->dir_length = XmStringLength(out->dir);
  out->pattern = make_string(pattern);
  out->pattern_length = XmStringLength(out->pattern);
  out->mask = make_string(folder + pattern);
  out->mask_length = XmStringLength(out->mask);
}

// Gives the chooser a listing as its items (folders or files).
void set_listing(Widget chooser, const Listing& listing, bool folders) {
  std::vector<XmString> items;
  for (const std::string& name : listing.names) items.push_back(make_string(shown_path(listing.folder + name)));
  XtVaSetValues(chooser, folders ? XmNdirListItems : XmNfileListItems, items.data(),
                folders ? XmNdirListItemCount : XmNfileListItemCount, int(items.size()), XmNlistUpdated, True,
                nullptr);
  for (XmString s : items) XmStringFree(s);
}

void search_folders(Widget chooser, XtPointer search_data) {
  Listing listing;
  const bool read = list_folder(search_data, true, listing);
  XtVaSetValues(chooser, XmNdirectoryValid, read ? True : False, nullptr);
  if (read) set_listing(chooser, listing, true);
}

void search_files(Widget chooser, XtPointer search_data) {
  Listing listing;
  list_folder(search_data, false, listing);
  set_listing(chooser, listing, false);
}

// The file chooser opens large enough to read its lists and its filter
// choice, and at the size the user last gave it in this run.
int chooser_width = 600;
int chooser_height = 450;

// Typing over a name that the chooser put into its selection field (the
// file clicked in the list, the name it opened with) replaces the name and
// keeps the folder: a key that types a character, with nothing selected and
// the cursor at the end of the text, first selects the name, which the
// character then replaces. Once the user has typed, or put the cursor
// inside the text, or selected part of it, keys edit as in any text field.
//
// A name typed (or given by the program) survives a new listing of the
// folder, which another file type or filter starts: the chooser then puts
// the bare folder into the field, and the name goes back after it. A name
// taken from the list is the listed file's and goes with the listing.
struct SelectionField {
  Widget text = nullptr;
  bool chooser_text = true;  // the text is the chooser's, not typed
  std::string kept_name;     // typed or given name, kept over a new listing
  bool restoring = false;
};

// The character a key types, or 0 for keys that type none (and for typing
// with Control or Alt held).
bool types_character(XEvent* event) {
  if (event->type != KeyPress || (event->xkey.state & (ControlMask | Mod1Mask)) != 0) return false;
  char typed[8];
  KeySym sym = 0;
  const int n = XLookupString(&event->xkey, typed, sizeof typed, &sym, nullptr);
  return internal::is_typed_character(typed, n);
}

// Where the name begins in the field's text, in bytes.
std::size_t name_start(const std::string& text) {
  const std::size_t slash = text.rfind('/');
  return slash == std::string::npos ? 0 : slash + 1;
}

// Where the name begins in the field, as the field counts.
XmTextPosition name_position(const std::string& text) { return text_position(text, name_start(text)); }

void replace_name_on_key(Widget w, XtPointer client, XEvent* event, Boolean*) {
  const auto* field = static_cast<const SelectionField*>(client);
  if (!field->chooser_text || !types_character(event)) return;
  XmTextPosition left = 0, right = 0;
  if (XmTextGetSelectionPosition(w, &left, &right) == True && left != right) return;
  const XmTextPosition end = XmTextGetLastPosition(w);
  if (XmTextGetInsertionPosition(w) != end) return;
  const XmTextPosition name = name_position(editor_text(w));
  if (name < end) XmTextSetSelection(w, name, end, event->xkey.time);
}

// A character typed while the file list has the focus is the start of a
// name: it goes to the selection field, where it replaces the name of the
// file clicked (the folder stays), and the field keeps the focus for the
// rest of the name. Return, arrows and the like stay the list's.
void list_key_to_selection(Widget, XtPointer client, XEvent* event, Boolean* go_on) {
  auto* field = static_cast<SelectionField*>(client);
  if (field->text == nullptr || !types_character(event)) return;
  Widget text = field->text;
  XmProcessTraversal(text, XmTRAVERSE_CURRENT);
  const XmTextPosition end = XmTextGetLastPosition(text);
  const XmTextPosition name = field->chooser_text ? name_position(editor_text(text)) : end;
  XmTextSetInsertionPosition(text, end);
  if (name < end) XmTextSetSelection(text, name, end, event->xkey.time);
  else XmTextClearSelection(text, event->xkey.time);
  // The text field's own typing, selection replaced, cursor at the end.
  XtCallActionProc(text, const_cast<char*>("self-insert"), event, nullptr, 0);
  field->chooser_text = false;
  *go_on = False;
}

// Home and End move the cursor to the start and the end of the path, as in
// any text field (with Shift, selecting on the way). Motif's chooser takes
// them in its Filter and Selection for the first and the last item of a
// list, which put a listed file's name in the place of the one typed: End
// and Return after a typed name opened, or wrote over, another file.
void keep_home_and_end(Widget text) {
  static XtTranslations table = XtParseTranslationTable(
      "~Shift ~Ctrl <Key>osfBeginLine: beginning-of-line()\n"
      "~Shift ~Ctrl <Key>osfEndLine: end-of-line()\n"
      "Shift ~Ctrl <Key>osfBeginLine: beginning-of-line(extend)\n"
      "Shift ~Ctrl <Key>osfEndLine: end-of-line(extend)");
  XtOverrideTranslations(text, table);
}

void selection_changed(SelectionField& field, bool typed) {
  publish_text(field.text);
  if (field.restoring) return;
  field.chooser_text = !typed;
  const std::string text = editor_text(field.text);
  const std::string name = text.substr(name_start(text));
  if (typed) {
    field.kept_name = name;
    return;
  }
  if (!name.empty()) {
    // The chooser put a file of its list there.
    field.kept_name.clear();
    return;
  }
  if (field.kept_name.empty()) return;
  // A new listing: the folder only. The name goes back after it, as the
  // user's typing (so that more typing adds to it).
  field.restoring = true;
  const std::string back = text + field.kept_name;
  XmTextSetString(field.text, const_cast<char*>(back.c_str()));
  XmTextSetInsertionPosition(field.text, XmTextGetLastPosition(field.text));
  field.restoring = false;
  field.chooser_text = false;
  publish_text(field.text);
}

// A window manager shows a box's title in the bar of its frame, centred
// between the bar's buttons, and cuts a title longer than the room there
// ("Least...dure"): a box whose text is short is made wide enough for its
// title whole. The manager's font is not known here: the kit's own, in bold
// (the usual weight of a title bar) at the kit's size, stands for it; and
// the buttons beside a title (minimise, maximise and close, each about as
// wide as the bar is high) are counted on both of its sides, as the title is
// centred. The box is never made wider than the screen's work area; its
// text keeps the lines it was broken into for the screen's width.
void widen_for_title(Widget box, Widget owner_shell, std::string_view title) {
  if (title.empty()) return;
  FontSpec bold = font_for(FontRole::main);
  bold.bold = true;
  XmString s = make_string(title);
  Dimension title_width = 0, title_height = 0;
  XmStringExtent(render_table(bold), s, &title_width, &title_height);
  XmStringFree(s);
  // The bar is as high as the top of the owner's frame; without a frame to
  // go by, a line of the title and a margin.
  const std::array<long, 4> frame = internal::frame_extents(owner_shell);
  const int bar = frame[2] > 0 ? int(frame[2]) : int(title_height) + 8;
  constexpr int buttons_beside_title = 3;
  int room_width = 0, room_height = 0;
  work_area(room_width, room_height);
  const int wanted = std::min(int(title_width) + 2 * buttons_beside_title * bar,
                              room_width - int(frame[0] + frame[1]));
  XtWidgetGeometry preferred{};
  XtQueryGeometry(box, nullptr, &preferred);
  if ((preferred.request_mode & CWWidth) != 0 && int(preferred.width) >= wanted) return;
  XtVaSetValues(box, XmNwidth, wanted, nullptr);
}

}  // namespace

int box_text_width(std::string_view text) {
  XmString s = make_string(text);
  const int width = int(XmStringWidth(render_table(font_for(FontRole::main)), s));
  XmStringFree(s);
  return width;
}

int message_box(Widget owner, std::string_view text, std::string_view title,
                BoxButtons buttons, BoxIcon icon, int default_answer) {
  Widget parent = internal::owner_shell(owner);
  XmString message = make_string(text);
  XmString caption = make_string(title);
  bool yes_no = buttons == BoxButtons::yes_no || buttons == BoxButtons::yes_no_cancel;
  XmString ok = make_string(yes_no ? "Yes" : "OK");
  XmString cancel = make_string(yes_no ? "No" : "Cancel");
  XmString third = make_string("Cancel");
  Arg args[12];
  int n = 0;
  XtSetArg(args[n], XmNhelpLabelString, third); ++n;
  XtSetArg(args[n], XmNdialogType, dialog_type(icon)); ++n;
  XtSetArg(args[n], XmNmessageString, message); ++n;
  XtSetArg(args[n], XmNdialogTitle, caption); ++n;
  XtSetArg(args[n], XmNokLabelString, ok); ++n;
  XtSetArg(args[n], XmNcancelLabelString, cancel); ++n;
  XtSetArg(args[n], XmNdialogStyle, XmDIALOG_FULL_APPLICATION_MODAL); ++n;
  XtSetArg(args[n], XmNautoUnmanage, False); ++n;
  const bool second_default = default_answer == 2 && buttons != BoxButtons::ok;
  XtSetArg(args[n], XmNdefaultButtonType, second_default ? XmDIALOG_CANCEL_BUTTON : XmDIALOG_OK_BUTTON); ++n;
  XtSetArg(args[n], XmNnoResize, True); ++n;
  Widget box = XmCreateMessageDialog(parent, const_cast<char*>("messageBox"), args, Cardinal(n));
  XmStringFree(message);
  XmStringFree(caption);
  XmStringFree(ok);
  XmStringFree(cancel);
  XmStringFree(third);
  internal::set_default_fonts(box, font_for(FontRole::main));
  // The help button serves as the third answer of Yes/No/Cancel.
  if (buttons != BoxButtons::yes_no_cancel)
    XtUnmanageChild(XmMessageBoxGetChild(box, XmDIALOG_HELP_BUTTON));
  if (buttons == BoxButtons::ok) XtUnmanageChild(XmMessageBoxGetChild(box, XmDIALOG_CANCEL_BUTTON));
  const auto answer = std::make_shared<Answer>();
  add_callback(box, XmNokCallback, [answer](Widget, XtPointer) { answer->give(1); });
  add_callback(box, XmNcancelCallback, [answer](Widget, XtPointer) { answer->give(2); });
  add_callback(box, XmNhelpCallback, [answer](Widget, XtPointer) { answer->give(3); });
  // The close box and Escape answer OK, No or Cancel: what leaves things
  // as they are.
  const int closed = buttons == BoxButtons::ok ? 1 : buttons == BoxButtons::yes_no_cancel ? 3 : 2;
  closing_answers(XtParent(box), answer, closed);
  internal::frame_as_dialog(XtParent(box));
  // Return presses the button with the keyboard focus: the default button
  // takes it first, so that Return answers the default.
  XtVaSetValues(box, XmNinitialFocus,
                XmMessageBoxGetChild(box, second_default ? XmDIALOG_CANCEL_BUTTON : XmDIALOG_OK_BUTTON), nullptr);
  widen_for_title(box, parent, title);
  XtManageChild(box);
  // What the box shows, as Motif holds it, for whoever reads the screen.
  XmString shown = nullptr;
  XtVaGetValues(XmMessageBoxGetChild(box, XmDIALOG_MESSAGE_LABEL), XmNlabelString, &shown, nullptr);
  publish_property(XtParent(box), "KIT_TEXT", internal::from_string(shown));
  XmStringFree(shown);
  const int given = wait_answer(XtParent(box), answer);
  XtUnmanageChild(box);
  XtDestroyWidget(XtParent(box));
  process_pending();
  return given;
}

FileChoice choose_file(Widget owner, std::string_view title,
                       const std::vector<FileFilter>& filters, std::string_view directory,
                       std::string_view name, bool save) {
  Widget parent = internal::owner_shell(owner);
  XmString caption = make_string(title);
  XmString dir = make_string(shown_path(directory));
  std::string first_pattern = filters.empty() ? "*" : filters.front().pattern;
  XmString pattern = make_string(first_pattern);
  XmString ok = make_string(save ? "Save" : "Open");
  Arg args[15];
  int n = 0;
  XtSetArg(args[n], XmNqualifySearchDataProc, qualify_search); ++n;
  XtSetArg(args[n], XmNdirSearchProc, search_folders); ++n;
  XtSetArg(args[n], XmNfileSearchProc, search_files); ++n;
  XtSetArg(args[n], XmNwidth, chooser_width); ++n;
  XtSetArg(args[n], XmNheight, chooser_height); ++n;
  XtSetArg(args[n], XmNdialogTitle, caption); ++n;
  XtSetArg(args[n], XmNdirectory, dir); ++n;
  XtSetArg(args[n], XmNpattern, pattern); ++n;
  XtSetArg(args[n], XmNokLabelString, ok); ++n;
  XtSetArg(args[n], XmNdialogStyle, XmDIALOG_FULL_APPLICATION_MODAL); ++n;
  XtSetArg(args[n], XmNautoUnmanage, False); ++n;
  XtSetArg(args[n], XmNmustMatch, False); ++n;
  // Another filter or file type lists other files: the chooser keeps the
  // size it has (the user may still resize it).
  XtSetArg(args[n], XmNresizePolicy, XmRESIZE_NONE); ++n;
  Widget chooser =
      XmCreateFileSelectionDialog(parent, const_cast<char*>("fileChooser"), args, Cardinal(n));
  XmStringFree(caption);
  XmStringFree(dir);
  XmStringFree(pattern);
  XmStringFree(ok);
  internal::set_default_fonts(chooser, font_for(FontRole::main));
  XtUnmanageChild(XmFileSelectionBoxGetChild(chooser, XmDIALOG_HELP_BUTTON));

  FileChoice choice;
  const auto answer = std::make_shared<Answer>();
  Widget types = nullptr;
  if (filters.size() > 1) {
    std::vector<std::string> labels;
    for (const auto& f : filters) labels.push_back(f.description + " (" + f.pattern + ")");
    types = create_drop_down(chooser, labels, [chooser, answer, &filters, &choice](int pos) {
      if (!answer->open || pos < 0 || pos >= int(filters.size())) return;
      choice.filter = pos;
      XmString p = make_string(filters[std::size_t(pos)].pattern);
      XtVaSetValues(chooser, XmNpattern, p, nullptr);
      XmStringFree(p);
    });
    set_drop_down_value(types, 0);
  }
  if (!name.empty()) {
    XmString full = make_string(shown_path(joined(directory, name)));
    XtVaSetValues(chooser, XmNtextString, full, nullptr);
    XmStringFree(full);
  }
  // The folder filter and the selection are one-line paths.
  for (unsigned char child : {XmDIALOG_FILTER_TEXT, XmDIALOG_TEXT})
    if (Widget text = XmFileSelectionBoxGetChild(chooser, child)) {
      internal::keep_out_control_characters(text);
      keep_home_and_end(text);
    }
  SelectionField selection;
  selection.kept_name = std::string(name);
  if (Widget text = XmFileSelectionBoxGetChild(chooser, XmDIALOG_TEXT)) {
    selection.text = text;
    add_callback(text, XmNvalueChangedCallback, [&selection](Widget w, XtPointer call) {
      if (internal::emptied_insert(w, call)) return;
      selection_changed(selection, static_cast<XmAnyCallbackStruct*>(call)->event != nullptr);
    });
    XtInsertEventHandler(text, KeyPressMask, False, replace_name_on_key, &selection, XtListHead);
    if (Widget list = XmFileSelectionBoxGetChild(chooser, XmDIALOG_LIST))
      XtInsertEventHandler(list, KeyPressMask, False, list_key_to_selection, &selection, XtListHead);
  }
  add_callback(chooser, XmNokCallback, [answer, &choice](Widget w, XtPointer call) {
    if (!answer->open) return;
    auto* cb = static_cast<XmFileSelectionBoxCallbackStruct*>(call);
    std::string value = path_of_shown(internal::from_string(cb->value));
    // Nothing typed: keep browsing. A folder's name goes to the program,
    // which tells the user that it names no file.
    if (value.empty()) return;
    if (value.front() != '/') {
      XmString d = nullptr;
      XtVaGetValues(w, XmNdirectory, &d, nullptr);
      value = joined(path_of_shown(internal::from_string(d)), value);
      XmStringFree(d);
    }
    choice.path = value;
    answer->give(1);
  });
  add_callback(chooser, XmNcancelCallback, [answer](Widget, XtPointer) { answer->give(2); });
  closing_answers(XtParent(chooser), answer, 2);
  internal::frame_as_dialog(XtParent(chooser));
  XtManageChild(chooser);
  // Its parts by name, for tools that find windows by name.
  name_window(XmFileSelectionBoxGetChild(chooser, XmDIALOG_LIST), "kit:chooser:files");
  name_window(XmFileSelectionBoxGetChild(chooser, XmDIALOG_TEXT), "kit:chooser:selection");
  name_window(XmFileSelectionBoxGetChild(chooser, XmDIALOG_FILTER_TEXT), "kit:chooser:filter");
  name_window(XmFileSelectionBoxGetChild(chooser, XmDIALOG_DIR_LIST), "kit:chooser:folders");
  if (types != nullptr) name_window(types, "kit:chooser:types");
  publish_text(selection.text);
  choice.accepted = wait_answer(XtParent(chooser), answer) == 1;
  int w = 0, h = 0;
  widget_size(chooser, w, h);
  if (w > 100 && h > 100) {
    chooser_width = w;
    chooser_height = h;
  }
  XtUnmanageChild(chooser);
  XtDestroyWidget(XtParent(chooser));
  process_pending();
  return choice;
}

bool choose_colour(Widget owner, std::string_view title, int& rgb) {
  Widget board = create_popup(owner, title, 300, 190, true, Modality::modal);
  // Shared with the scales' callbacks, as the answer is with the buttons'.
  const auto value = std::make_shared<std::array<int, 3>>(std::array<int, 3>{rgb & 0xff, (rgb >> 8) & 0xff, (rgb >> 16) & 0xff});
  if (rgb < 0) *value = {0, 0, 0};
  Widget swatch = XtVaCreateManagedWidget("swatch", xmDrawingAreaWidgetClass, board, XmNx,
                                          220, XmNy, 10, XmNwidth, 70, XmNheight, 110,
                                          nullptr);
  const auto packed = [value] {
    const std::array<int, 3>& v = *value;
    return v[0] | (v[1] << 8) | (v[2] << 16);
  };
  auto paint = [swatch, packed] { XtVaSetValues(swatch, XmNbackground, rgb_pixel(packed()), nullptr); };
  paint();
  static constexpr std::array<const char*, 3> names = {"Red", "Green", "Blue"};
  for (int k = 0; k < 3; ++k) {
    XmString s = make_string(names[std::size_t(k)]);
    Widget scale = XtVaCreateManagedWidget(
        names[std::size_t(k)], xmScaleWidgetClass, board, XmNx, 10, XmNy, 10 + 38 * k,
        XmNwidth, 200, XmNheight, 36, XmNorientation, XmHORIZONTAL, XmNminimum, 0,
        XmNmaximum, 255, XmNvalue, (*value)[std::size_t(k)], XmNshowValue, True,
        XmNtitleString, s, nullptr);
    XmStringFree(s);
    auto moved = [k, value, paint](Widget, XtPointer call) {
      (*value)[std::size_t(k)] = static_cast<XmScaleCallbackStruct*>(call)->value;
      paint();
    };
    add_callback(scale, XmNvalueChangedCallback, moved);
    add_callback(scale, XmNdragCallback, moved);
  }
  const auto answer = std::make_shared<Answer>();
  Widget ok = create_push_button(board, "OK", XmUNSPECIFIED_PIXMAP, ButtonLook::default_button,
                                 [answer] { answer->give(1); });
  place(ok, 60, 150, 80, 28);
  Widget cancel = create_push_button(board, "Cancel", XmUNSPECIFIED_PIXMAP, ButtonLook::plain,
                                     [answer] { answer->give(2); });
  place(cancel, 160, 150, 80, 28);
  XtVaSetValues(board, XmNcancelButton, cancel, nullptr);
  closing_answers(XtParent(board), answer, 2);
  show_popup(board, -1, -1);
  const bool accepted = wait_answer(XtParent(board), answer) == 1;
  if (accepted) rgb = packed();
  XtUnmanageChild(board);
  XtDestroyWidget(XtParent(board));
  process_pending();
  return accepted;
}

Widget create_editor(Widget parent, bool read_only) {
  Arg args[6];
  int n = 0;
  XtSetArg(args[n], XmNeditMode, XmMULTI_LINE_EDIT); ++n;
  XtSetArg(args[n], XmNeditable, read_only ? False : True); ++n;
  XtSetArg(args[n], XmNcursorPositionVisible, read_only ? False : True); ++n;
  XtSetArg(args[n], XmNwordWrap, False); ++n;
  Widget text = XmCreateScrolledText(parent, const_cast<char*>("editor"), args, Cardinal(n));
  XtManageChild(text);
  if (XmIsForm(parent))
    XtVaSetValues(XtParent(text), XmNtopAttachment, XmATTACH_FORM, XmNbottomAttachment,
                  XmATTACH_FORM, XmNleftAttachment, XmATTACH_FORM, XmNrightAttachment,
                  XmATTACH_FORM, nullptr);
  return text;
}

void editor_append(Widget editor, std::string_view text) {
  editor_insert(editor, editor_length(editor), text);
}

void editor_insert(Widget editor, long position, std::string_view text) {
  internal::Quiet hush;
  long last = editor_length(editor);
  if (position < 0 || position > last) position = last;
  std::string copy(text);
  XmTextInsert(editor, XmTextPosition(position), copy.data());
  XmTextShowPosition(editor, XmTextPosition(position + long(copy.size())));
}

void set_editor_text(Widget editor, std::string_view text) {
  internal::Quiet hush;
  std::string copy(text);
  XmTextSetString(editor, copy.data());
}

std::string editor_text(Widget editor) {
  char* s = XmTextGetString(editor);
  std::string out = s != nullptr ? s : "";
  XtFree(s);
  return out;
}

long editor_length(Widget editor) { return long(XmTextGetLastPosition(editor)); }

}  // namespace kit_xm
