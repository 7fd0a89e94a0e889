// The user's actions as every backend reports them, with the rules that
// decide whether an action is taken and which message it sends.
#include <algorithm>

#include "backend.h"
#include "model.h"
#include "typed_text.h"

namespace kit::core {
namespace {

using res::field_kind;

bool ticking_kind(cell_kind k) { return k == cell_kind::check_box || k == cell_kind::toggle; }

// A field the user can act on now, or nullptr.
field_state* reachable(int dialog, int field) {
  if (!dialog_accepts_input(dialog)) return nullptr;
  dialog_state* d = find_dialog(dialog);
  field_state* f = d->field(field);
  if (!f || f->state != StateEnabled) return nullptr;
  return f;
}

bool editable(field_kind k) { return k == field_kind::text || k == field_kind::integer || k == field_kind::real; }

// Messages of a modal dialog never reach the program's loop: the program
// reads the dialog after it has ended.
void post_from(int dialog, int type, const message& m) {
  if (is_modal_now(dialog)) return;
  post(type, m);
}

message field_message(int dialog, int v1, int v2) {
  message m;
  m.win = dialog;
  m.value1 = v1;
  m.value2 = v2;
  return m;
}

// The field holding the focus is left: an edit left unreported in it is
// reported now, with the field entered as value 2 (0: one of another
// dialog, or none known). For a grid that is the edit of its current cell,
// given as the cell left (no cell entered).
void report_left(int entered_dialog, int entered) {
  kit_state& s = state();
  dialog_state* old = find_dialog(s.focus_dialog);
  field_state* f = old ? old->field(s.focus_field) : nullptr;
  if (!f) return;
  if (old->id != entered_dialog) entered = 0;
  if (f->edited) {
    f->edited = false;
    post_from(old->id, FieldChanged, field_message(old->id, f->id, entered));
  } else if (f->kind == field_kind::grid) {
    grid_state& g = f->grid;
    if (g.current_column >= 1 && g.current_column <= g.column_count() && g.current_row >= 1 &&
        g.current_row <= g.rows && g.at(g.current_column, g.current_row).edited) {
      g.at(g.current_column, g.current_row).edited = false;
      message m = field_message(old->id, f->id, entered);
      m.cell1 = WGridPack(g.current_column, g.current_row);
      post_from(old->id, FieldChanged, m);
    }
  }
}

// Moves the focus, reporting what the field left holds unreported.
void move_focus(int dialog, int field) {
  kit_state& s = state();
  if (s.focus_dialog == dialog && s.focus_field == field) return;
  report_left(dialog, field);
  s.focus_dialog = dialog;
  s.focus_field = field;
  if (dialog_state* d = find_dialog(dialog)) d->focus = field;
}

struct cell_target {
  dialog_state* dialog = nullptr;
  field_state* field = nullptr;
  grid_column* column = nullptr;
  grid_cell* cell = nullptr;
};

cell_target reachable_cell(int dialog, int grid, int column, int row) {
  field_state* f = reachable(dialog, grid);
  if (!f || f->kind != field_kind::grid) return {};
  grid_state& g = f->grid;
  if (column < 1 || column > g.column_count() || row < 1 || row > g.rows) return {};
  grid_column& col = g.columns[static_cast<std::size_t>(column - 1)];
  grid_cell& c = g.at(column, row);
  if (col.state != StateEnabled || c.state != StateEnabled) return {};
  return {find_dialog(dialog), f, &col, &c};
}

message cell_message(int dialog, int grid, int cell_left, int cell_entered) {
  message m = field_message(dialog, grid, grid);
  m.cell1 = cell_left;
  m.cell2 = cell_entered;
  return m;
}

// Moves the grid's current cell; an unreported edit of the cell left is
// reported with both cells.
void move_cell(const cell_target& t, int column, int row) {
  move_focus(t.dialog->id, t.field->id);
  grid_state& g = t.field->grid;
  if (g.current_column == column && g.current_row == row) return;
  if (g.current_column >= 1 && g.current_column <= g.column_count() && g.current_row >= 1 &&
      g.current_row <= g.rows) {
    grid_cell& old = g.at(g.current_column, g.current_row);
    if (old.edited) {
      old.edited = false;
      post_from(t.dialog->id, FieldChanged,
                cell_message(t.dialog->id, t.field->id, WGridPack(g.current_column, g.current_row),
                             WGridPack(column, row)));
    }
  }
  g.current_column = column;
  g.current_row = row;
}

void cell_confirmed(const cell_target& t, int column, int row) {
  const int p = WGridPack(column, row);
  t.cell->edited = false;
  post_from(t.dialog->id, FieldChanged, cell_message(t.dialog->id, t.field->id, p, p));
}

}  // namespace

bool user_press(int dialog, int field) {
  field_state* f = reachable(dialog, field);
  if (!f || f->kind != field_kind::push_button) return false;
  move_focus(dialog, field);
  dialog_state* d = find_dialog(dialog);
  // A push button ends the modal dialog it belongs to.
  for (dialog_state* r = d; r; r = r->parent != 0 ? find_dialog(r->parent) : nullptr) {
    if (r->show_type == Modal) {
      r->exit_button = field;
      r->ended = true;
      return true;
    }
  }
  post(PushButton, field_message(dialog, field, 0));
  return true;
}

bool user_tick(int dialog, int field) {
  field_state* f = reachable(dialog, field);
  if (!f) return false;
  dialog_state* d = find_dialog(dialog);
  if (f->kind == field_kind::check_box) {
    move_focus(dialog, field);
    f->tick ^= 1;
    current_backend().field_changed(dialog, field);
  } else if (f->kind == field_kind::radio_button) {
    move_focus(dialog, field);
    if (f->tick) return true;  // already selected: no change, no message
    select_radio(*d, static_cast<std::size_t>(f - d->fields.data()));
  } else {
    return false;
  }
  post_from(dialog, FieldChanged, field_message(dialog, field, field));
  return true;
}

bool user_choose(int dialog, int field, int option) {
  field_state* f = reachable(dialog, field);
  if (!f || f->kind != field_kind::drop_down) return false;
  if (option < 1 || option > static_cast<int>(f->options.size())) return false;
  move_focus(dialog, field);
  if (f->option == option) return true;
  f->option = option;
  current_backend().field_changed(dialog, field);
  post_from(dialog, FieldChanged, field_message(dialog, field, field));
  return true;
}

bool user_edit(int dialog, int field, std::string_view text) {
  field_state* f = reachable(dialog, field);
  if (!f || !editable(f->kind)) return false;
  move_focus(dialog, field);
  f->text = without_control_characters(text);
  if (f->kind == field_kind::text && f->def->max_length > 0 && static_cast<int>(f->text.size()) > f->def->max_length)
    f->text.resize(static_cast<std::size_t>(f->def->max_length));
  f->edited = true;
  return true;
}

// Enter reports a number field's text whether it reads as a number or not:
// the program's handler reads the field, and a failed read is its to report
// (with the error code set and the old value kept by the read).
bool user_confirm(int dialog, int field) {
  field_state* f = reachable(dialog, field);
  if (!f || !editable(f->kind)) return false;
  move_focus(dialog, field);
  if (!f->edited || !f->report_edits) return true;
  f->edited = false;
  post_from(dialog, FieldChanged, field_message(dialog, field, field));
  return true;
}

bool user_focus(int dialog, int field) {
  field_state* f = reachable(dialog, field);
  if (!f) return false;
  move_focus(dialog, field);
  return true;
}

bool user_leave(int dialog, int field) {
  kit_state& s = state();
  if (s.focus_dialog != dialog || s.focus_field != field) return false;
  report_left(0, 0);
  s.focus_dialog = 0;
  s.focus_field = 0;
  return true;
}

// A tab clicked takes the focus: an edit left unreported on the page it
// hides is reported before the page changes, while the program may still
// answer it on that page.
bool user_switch_tab(int dialog, int tab_field, int page) {
  field_state* f = reachable(dialog, tab_field);
  if (!f || f->kind != field_kind::tab_control) return false;
  int index = -1;
  for (std::size_t i = 0; i < f->tab.pages.size(); ++i)
    if (f->tab.pages[i] == page) index = static_cast<int>(i);
  if (index < 0 || f->tab.states[static_cast<std::size_t>(index)] != StateEnabled) return false;
  move_focus(dialog, tab_field);
  if (f->tab.current == page) return true;
  const int left = f->tab.current;
  f->tab.current = page;
  current_backend().tab_changed(dialog, tab_field);
  message m = field_message(dialog, left, page);
  post_from(dialog, TabChanged, m);
  return true;
}

// Enter confirms a cell's text as it does a number field's, whether it
// reads as a number or not: a failed read is the program's to answer.
bool user_cell_edit(int dialog, int grid, int column, int row, std::string_view text, bool confirm) {
  cell_target t = reachable_cell(dialog, grid, column, row);
  const column_rules* rules = t.column ? &t.column->rules : nullptr;
  if (!rules || ticking_kind(rules->kind) || rules->kind == cell_kind::menu) return false;
  move_cell(t, column, row);
  std::string typed = without_control_characters(text);
  if (rules->max_length > 0 && static_cast<int>(typed.size()) > rules->max_length)
    typed.resize(static_cast<std::size_t>(rules->max_length));
  // The same text again (Enter in a cell not typed into) leaves the value
  // the program wrote there whole.
  if (typed != t.cell->text) t.cell->holds_written = false;
  t.cell->text = std::move(typed);
  t.cell->edited = true;
  current_backend().grid_changed(dialog, grid, column, row);
  if (confirm) cell_confirmed(t, column, row);
  return true;
}

bool user_cell_tick(int dialog, int grid, int column, int row) {
  cell_target t = reachable_cell(dialog, grid, column, row);
  if (!t.column || !ticking_kind(t.column->rules.kind)) return false;
  move_cell(t, column, row);
  t.cell->tick ^= 1;
  current_backend().grid_changed(dialog, grid, column, row);
  cell_confirmed(t, column, row);
  return true;
}

bool user_cell_choose(int dialog, int grid, int column, int row, int option) {
  cell_target t = reachable_cell(dialog, grid, column, row);
  if (!t.column || t.column->rules.kind != cell_kind::menu) return false;
  if (option < 1 || option > static_cast<int>(t.column->rules.options.size())) return false;
  move_cell(t, column, row);
  if (t.cell->option == option) return true;
  t.cell->option = option;
  current_backend().grid_changed(dialog, grid, column, row);
  cell_confirmed(t, column, row);
  return true;
}

bool user_cell_focus(int dialog, int grid, int column, int row) {
  cell_target t = reachable_cell(dialog, grid, column, row);
  if (!t.cell) return false;
  move_cell(t, column, row);
  return true;
}

bool user_command(int command) {
  if (!state().input_stack.empty()) return false;
  auto it = state().toolbar.find(command);
  if (it == state().toolbar.end() || it->second.enabled == 0) return false;
  message m;
  m.value1 = command;
  // The window whose toolbar holds the button.
  for (const window_state& w : state().windows) {
    const res::toolbar_def* t = res::find_toolbar(w.toolbar);
    if (t && std::find(t->commands.begin(), t->commands.end(), command) != t->commands.end()) {
      m.win = w.handle;
      break;
    }
  }
  post(MenuSelect, m);
  return true;
}

void user_key(int window, int code) {
  if (!state().input_stack.empty()) return;
  message m;
  m.win = window;
  m.value1 = code;
  post(KeyDown, m);
}

bool user_help(int dialog) {
  // A modal dialog is never ended by the help key, nor does its key reach
  // the program's loop.
  if (!dialog_accepts_input(dialog) || is_modal_now(dialog)) return false;
  const dialog_state* top = find_dialog(dialog);
  while (top->parent != 0) top = find_dialog(top->parent);
  post(PushButton, field_message(top->id, HelpButton, 0));
  return true;
}

void user_mouse(int type, int window, int button, float gx, float gy) {
  if (!state().input_stack.empty()) return;
  if (type == MouseButDown) {
    state().press_x = gx;
    state().press_y = gy;
  }
  message m;
  m.win = window;
  m.value1 = button;
  m.gx = gx;
  m.gy = gy;
  post(type, m);
}

bool user_close_dialog(int dialog) {
  dialog_state* d = find_dialog(dialog);
  if (!d || d->def->style != res::dialog_style::popup_close || !dialog_accepts_input(dialog)) return false;
  if (d->show_type == Modal) {
    d->exit_button = 2;
    d->ended = true;
    return true;
  }
  message m;
  m.win = dialog;
  post(CloseRequest, m);
  return true;
}

namespace {

// The button that leaves a dialog as a close box would: its Cancel (the
// tables' field 2), else the first push button captioned "Cancel" or
// "Exit" (the Preferences dialog's); 0 when it has none.
int cancel_button(const dialog_state& d) {
  if (const field_state* f = d.field(2); f && f->kind == field_kind::push_button) return f->id;
  for (const field_state& f : d.fields)
    if (f.kind == field_kind::push_button && (f.text == "Cancel" || f.text == "Exit")) return f.id;
  return 0;
}

}  // namespace

bool user_escape(int dialog) {
  const dialog_state* d = find_dialog(dialog);
  if (!d || !d->def) return false;
  if (d->def->style == res::dialog_style::popup_close) return user_close_dialog(dialog);
  const int button = cancel_button(*d);
  return button != 0 && user_press(dialog, button);
}

// A close request that comes while a working dialog (semi-modeless: the
// program computes behind it) holds the input is the user's wish all the
// same: it is kept and reaches the program when the dialog has gone, as one
// that comes while the program computes without a dialog does. A modal
// dialog, box or chooser waits for the user's answer; the windows behind it
// take no close.
void user_close_window(int handle) {
  if (!find_window(handle)) return;
  const auto& stack = state().input_stack;
  if (!stack.empty()) {
    for (int id : stack) {
      if (id == CommonDialogInput) return;
      if (const dialog_state* d = find_dialog(id); d && d->show_type == Modal) return;
    }
    auto& held = state().held_closes;
    if (std::find(held.begin(), held.end(), handle) == held.end()) held.push_back(handle);
    return;
  }
  message m;
  m.win = handle;
  post(CloseRequest, m);
}

void release_held_closes() {
  kit_state& s = state();
  if (s.held_closes.empty() || !s.input_stack.empty()) return;
  const std::vector<int> held = std::move(s.held_closes);
  s.held_closes.clear();
  for (int handle : held) user_close_window(handle);
}

void user_expose(int window, int type) {
  // One message of the kind waits for the program however often the window
  // was exposed or resized meanwhile.
  for (const queued_message& q : state().queue)
    if (q.type == type && q.msg.win == window) return;
  message m;
  m.win = window;
  post(type, m);
}

}  // namespace kit::core
