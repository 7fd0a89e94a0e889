// Windows and panes, status bar, cursor, toolbar button states, the editor
// window and help.
#include <fstream>
#include <sstream>

#include "../base/base.h"
#include "../os/os_internal.h"
#include "backend.h"
#include "model.h"
#include "windows.h"
#include "pelk_io_messages.h"

namespace kit::core {
namespace {

// Keeps the list of open windows in the shared state() and tells the current backend about changes
// to it. Handle 0 is the root; panes and children draw theirs from next_handle. Calls without a
// handle act on the selected window, and a failing call records its reason with set_error().
// WInitialise() comes first: it resets the state and installs the hooks through which
// pelk_io_messages shows its boxes and its scrolling text window.
window_state* selected_window() {
  window_state* w = find_window(state().selected_window);
  if (!w) set_error(ErrWindow);
  return w;
}

// emplace leaves an existing entry alone, so a command found on two toolbars has one shared state,
// and opening a window again does not reset its tick. Command 0 gets no entry, and an unknown id
// adds nothing.
void register_toolbar(int id) {
  const res::toolbar_def* t = res::find_toolbar(id);
  if (!t) return;
  for (int c : t->commands)
    if (c != 0) state().toolbar.emplace(c, toolbar_button_state{});
}

// Fields the options lack, such as graphics and sized_height, keep their defaults here;
// WindowSplit() fills them in for panes.
window_state make_window(int handle, window_kind kind, const window_options& o) {
  window_state w;
  w.handle = handle;
  w.kind = kind;
  w.flags = o.flags;
  w.title = o.title;
  w.x = o.x;
  w.y = o.y;
  w.width = o.width;
  w.height = o.height;
  w.dialog = o.dialog;
  w.toolbar = o.toolbar;
  return w;
}

// The dialogs stay loaded but belong to no window. The mark is -1 because 0 would name the root.
void detach_dialogs(int handle) {
  for (auto& [id, d] : state().dialogs)
    if (d.window == handle) d.window = -1;
}

// The backend hears of the closing last, when the list, the dialogs and the selection no longer
// refer to the window. Callers check the handle first; an unknown one would still be announced as
// closed.
void remove_window(int handle) {
  auto& ws = state().windows;
  for (auto it = ws.begin(); it != ws.end(); ++it)
    if (it->handle == handle) {
      ws.erase(it);
      // The erased iterator is no longer valid, so the loop must stop here.
      break;
    }
  detach_dialogs(handle);
  base::window_closed(handle);
  if (state().selected_window == handle) state().selected_window = 0;
  current_backend().window_closed(handle);
}

// What the library's Yes/No boxes and scrolling text window need of the kit.
pelk_io_messages::window_hook library_window_hook() {
  pelk_io_messages::window_hook h;
  h.box = [](int buttons, pelk_io_messages::icon ic, int default_button, std::string_view text,
             std::string_view title) { WMessageBox(buttons, static_cast<int>(ic), default_button, text, title); };
  h.screen_height = [] { return WInfoScreen(2); };
  h.open_child = [](int height, std::string_view title) {
    window_options o;
    o.height = height;
    o.title = std::string(title);
    // WindowOpenChild() leaves the handle untouched when no root is open, so the library then
    // receives -1.
    int handle = -1;
    WindowOpenChild(handle, o);
    return handle;
  };
  // The blank name is empty once WEditFile() has trimmed it, so the editor starts without reading
  // a file.
  h.open_editor = [](int flags, int font) { WEditFile(" ", flags, font); };
  h.select = [](int handle) { WindowSelect(handle); };
  h.length = [](int handle) {
    const window_state* w = find_window(handle);
    // Tested before WInfoEditor(), which would set ErrWindow. The answer -1 tells a missing editor
    // from an empty one, whose length is 0.
    return w && w->has_editor ? WInfoEditor(handle, 2) : -1;
  };
  h.insert = [](std::string_view text, int position) { WEditPutTextPart(text, position); };
  h.close = [](int handle) { WindowCloseChild(handle); };
  h.is_open = [](int handle) {
    const window_state* w = find_window(handle);
    return w && w->kind == window_kind::child;
  };
  return h;
}

}  // namespace

int drawing_window() {
  // The selection can still read 0 after the root has closed, so the handle is looked up before it
  // is returned.
  const int handle = state().selected_window;
  return find_window(handle) ? handle : -1;
}

int sized_pane_height(int window) {
  const window_state* w = find_window(window);
  return w ? w->sized_height : 0;
}

// Updates the model without calling the backend, so WInfoWindow() reports the new geometry. An
// unknown handle is ignored and sets no error.
void user_window_geometry(int handle, int x, int y, int width, int height) {
  window_state* w = find_window(handle);
  if (!w) return;
  w->x = x;
  w->y = y;
  w->width = width;
  w->height = height;
}

}  // namespace kit::core

namespace kit {

using namespace core;

void WInitialise() {
  reset_state();
  // The icon's number goes to WMessageBox() unchanged, so the library's icon values must agree
  // with the kit's.
  pelk_io_messages::set_message_hook([](std::string_view text, std::string_view title, pelk_io_messages::icon ic) {
    WMessageBox(ButtonOK, static_cast<int>(ic), 1, text, title);
  });
  pelk_io_messages::set_window_hook(library_window_hook());
}

void WindowOpen(const window_options& o) {
  // Closing the old root also closes its panes and children, which keeps handle 0 unique.
  if (find_window(0)) WindowClose();
  state().windows.push_back(make_window(0, window_kind::root, o));
  state().selected_window = 0;
  register_toolbar(o.toolbar);
  // A window that asks for a status bar gets one part when none is set up; parts already there
  // keep their texts and widths.
  if (state().status_texts.empty() && (o.flags & WinStatusBar)) {
    state().status_widths = {-1};
    state().status_texts = {std::string()};
  }
  // The window is announced before its dialog is loaded, so the backend knows the window the
  // dialog goes into.
  current_backend().window_opened(0);
  if (o.dialog != 0) {
    if (!load_dialog_into_window(o.dialog, 0)) set_error(ErrDialog);
    else state().selected = o.dialog;
  }
}

void WindowSplit(int flags, const pane_options& first, const pane_options& second, std::array<int, 2>& handles) {
  window_state* root = find_window(0);
  if (!root) {
    set_error(ErrWindow);
    return;
  }
  // Just the side-by-side bit is taken from flags; other bits are dropped.
  root->flags |= (flags & SplitSideBySide);
  const pane_options* panes[2] = {&first, &second};
  for (int i = 0; i < 2; ++i) {
    const pane_options& p = *panes[i];
    window_options o;
    o.title = p.title;
    o.dialog = p.dialog;
    o.toolbar = p.toolbar;
    o.width = p.size;
    const int h = state().next_handle++;
    window_state w = make_window(h, window_kind::pane, o);
    // A pane without a dialog is a graphics pane, and sized_height is kept for that kind alone.
    w.graphics = p.dialog == 0;
    w.sized_height = w.graphics ? p.sized_height : 0;
    state().windows.push_back(w);
    register_toolbar(p.toolbar);
    // Stored before the dialog is loaded, so the caller has the handle even if that load fails
    // with ErrDialog.
    handles[static_cast<std::size_t>(i)] = h;
    current_backend().window_opened(h);
    if (p.dialog != 0) {
      if (!load_dialog_into_window(p.dialog, h)) set_error(ErrDialog);
      else state().selected = p.dialog;
    }
  }
}

void WindowSelect(int handle) {
  if (!find_window(handle)) {
    set_error(ErrWindow);
    return;
  }
  state().selected_window = handle;
}

void WindowOpenChild(int& handle, const window_options& o) {
  if (!find_window(0)) {
    set_error(ErrWindow);
    return;
  }
  const int h = state().next_handle++;
  state().windows.push_back(make_window(h, window_kind::child, o));
  // A new child becomes the selected window, which WindowSplit() does not do for panes. If the
  // dialog load below fails, the child stays open and selected.
  state().selected_window = h;
  handle = h;
  current_backend().window_opened(h);
  if (o.dialog != 0 && !load_dialog_into_window(o.dialog, h)) set_error(ErrDialog);
}

void WindowCloseChild(int handle) {
  window_state* w = find_window(handle);
  // The root and the panes are refused here; they go through WindowClose().
  if (!w || w->kind != window_kind::child) {
    set_error(ErrWindow);
    return;
  }
  remove_window(handle);
}

void WindowClose() {
  if (!find_window(0)) {
    set_error(ErrWindow);
    return;
  }
  // The handles are copied first because remove_window() erases from the list being walked. The
  // root goes last, after the windows inside it.
  std::vector<int> others;
  for (const window_state& w : state().windows)
    if (w.handle != 0) others.push_back(w.handle);
  for (int h : others) remove_window(h);
  remove_window(0);
}

// A failure returns 0, which is also a valid position or the root's handle, so the error state
// tells them apart.
int WInfoWindow(int code) {
  window_state* w = selected_window();
  if (!w) return 0;
  switch (code) {
    case 1: return w->width;
    case 2: return w->height;
    case 3: return w->x;
    case 4: return w->y;
    case 5: return w->handle;
    default: set_error(ErrArgument); return 0;
  }
}

int WInfoScreen(int code) {
  int width = 0, height = 0, depth = 0;
  current_backend().screen(width, height, depth);
  switch (code) {
    case 1: return width;
    case 2: return height;
    case 3: return depth;
    default: set_error(ErrArgument); return 0;
  }
}

void WindowStatusBarParts(int parts, std::span<const int> widths) {
  if (parts < 1) {
    set_error(ErrArgument);
    return;
  }
  // Parts without a given width stay at -1: three parts with widths {100, 200} give 100, 200, -1.
  // Surplus widths are ignored.
  state().status_widths.assign(static_cast<std::size_t>(parts), -1);
  for (std::size_t i = 0; i < state().status_widths.size() && i < widths.size(); ++i)
    state().status_widths[i] = widths[i];
  // Texts of the parts that remain are kept, added parts start empty and dropped parts lose
  // theirs.
  state().status_texts.resize(static_cast<std::size_t>(parts));
  current_backend().status_bar_changed();
}

void WindowOutStatusBar(int part, std::string_view text) {
  // Parts count from 1, so part 1 is element 0. Before any part exists, each number is refused.
  if (part < 1 || part > static_cast<int>(state().status_texts.size())) {
    set_error(ErrArgument);
    return;
  }
  state().status_texts[static_cast<std::size_t>(part - 1)] = std::string(text);
  current_backend().status_bar_changed();
}

void WCursorShape(int shape) {
  state().cursor = shape;
  current_backend().cursor_changed();
}

void WFlushBuffer() { current_backend().flush(); }

void WMenuSetState(int command, int type, int value) {
  auto it = state().toolbar.find(command);
  // Type 1 is the enabled state and type 2 the tick. A command must come from a toolbar registered
  // by an opened window.
  if (it == state().toolbar.end() || (type != 1 && type != 2)) {
    set_error(ErrArgument);
    return;
  }
  (type == 1 ? it->second.enabled : it->second.ticked) = value != 0 ? 1 : 0;
  current_backend().toolbar_changed(command);
}

// On an error value is left as it was, so callers should initialise it.
void WMenuGetState(int command, int type, int& value) {
  auto it = state().toolbar.find(command);
  if (it == state().toolbar.end() || (type != 1 && type != 2)) {
    set_error(ErrArgument);
    return;
  }
  value = type == 1 ? it->second.enabled : it->second.ticked;
}

void WEditFile(std::string_view filename, int /*flags*/, int /*font*/) {
  window_state* w = selected_window();
  if (!w) return;
  w->has_editor = true;
  w->editor_text.clear();
  const std::string name = os::trimmed(filename);
  if (!name.empty()) {
    // Binary mode keeps line endings as stored, so the editor's length counts the file's bytes. If
    // the file cannot be opened, the editor still exists, with empty text.
    std::ifstream in(name, std::ios::binary);
    if (!in) {
      set_error(ErrOs);
    } else {
      std::ostringstream all;
      all << in.rdbuf();
      w->editor_text = all.str();
    }
  }
  current_backend().editor_changed(w->handle);
}

void WEditPutTextPart(std::string_view text, int position) {
  window_state* w = selected_window();
  if (!w) return;
  if (!w->has_editor) {
    set_error(ErrWindow);
    return;
  }
  // Positions count from 1 and are clamped: in "abc", position 2 inserts before "b", 10 appends
  // and 0 inserts at the front. Testing for values below 1 first keeps a negative number from
  // wrapping to a huge size.
  const std::size_t at = position < 1 ? 0 : std::min(static_cast<std::size_t>(position - 1), w->editor_text.size());
  w->editor_text.insert(at, text);
  current_backend().editor_changed(w->handle);
}

int WInfoEditor(int window, int code) {
  window_state* w = find_window(window);
  if (!w || !w->has_editor) {
    set_error(ErrWindow);
    return 0;
  }
  switch (code) {
    case 2: return static_cast<int>(w->editor_text.size());
    case 3: {
      int lines = 0;
      for (char c : w->editor_text)
        if (c == '\n') ++lines;
      // A last line without a newline counts too: "a\nb" has 2 lines, "a\n" has 1 and an empty
      // text 0.
      if (!w->editor_text.empty() && w->editor_text.back() != '\n') ++lines;
      return lines;
    }
    default: set_error(ErrArgument); return 0;
  }
}

// Unlike WInfoEditor(), an unknown window gives an empty string and sets no error.
std::string WEditGetText(int window) {
  window_state* w = find_window(window);
  return w ? w->editor_text : std::string();
}

void WHelpViewer(std::string_view program) { state().help_viewer = os::trimmed(program); }

void WHelpFile(std::string_view file, int topic) {
  std::string reason;
  if (current_backend().open_help(state().help_viewer, os::trimmed(file), topic, reason)) return;
  WMessageBox(ButtonOK, IconStop, 1, "The help could not be shown: " + reason, "Error Message");
  set_error(ErrOs);
}

}  // namespace kit
