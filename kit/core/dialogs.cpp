// Loading, selecting, showing and unloading dialogs; radio groups; who may
// take user input.
#include <algorithm>

#include "backend.h"
#include "commands.h"
#include "model.h"

namespace kit::core {
namespace {

// Turns one field of a template dialog into the rules for a grid column. Kinds that have no cell
// of their own, such as a label, become text cells. The ticked state and the first option are not
// rules and are left out; build_grid reads the first option itself.
column_rules rules_of(const res::field_def& f) {
  column_rules r;
  switch (f.kind) {
    case res::field_kind::check_box:
      r.kind = f.check == res::check_variant::toggle ? cell_kind::toggle : cell_kind::check_box;
      break;
    case res::field_kind::integer: r.kind = cell_kind::integer; break;
    case res::field_kind::real: r.kind = cell_kind::real; break;
    case res::field_kind::drop_down: r.kind = cell_kind::menu; break;
    default: r.kind = cell_kind::text; break;
  }
  r.width = f.width;
  r.format = f.format;
  r.range = f.range;
  r.max_length = f.max_length;
  r.options = f.options;
  r.spinner = f.spinner;
  r.alignment = f.alignment;
  return r;
}

// Column c takes its rules from the template dialog's c-th field, and columns past the last field
// repeat that last one. With two template fields and four columns, columns 3 and 4 follow field 2
// but get no header.
void build_grid(grid_state& g, const res::field_def& f) {
  const res::grid_layout& layout = f.grid;
  g = grid_state{};
  g.label_width = layout.label_width;
  std::vector<std::string> headers;
  if (const res::dialog_def* t = res::find_dialog(layout.template_dialog)) {
    for (const res::field_def& c : t->fields) {
      g.template_columns.push_back(rules_of(c));
      headers.push_back(c.text);
    }
  }
  // A missing or empty template still leaves one default rule; without it the size() - 1 below and
  // in WGridColumns would wrap round.
  if (g.template_columns.empty()) g.template_columns.push_back(column_rules{});
  for (int c = 0; c < layout.columns; ++c) {
    const std::size_t t = std::min(static_cast<std::size_t>(c), g.template_columns.size() - 1);
    grid_column col;
    col.rules = g.template_columns[t];
    if (static_cast<std::size_t>(c) < headers.size()) col.header = headers[static_cast<std::size_t>(c)];
    g.columns.push_back(std::move(col));
  }
  // A negative row count is taken as none. Surplus labels in the layout are ignored and missing
  // ones stay empty.
  g.rows = std::max(0, layout.rows);
  g.row_labels.assign(static_cast<std::size_t>(g.rows), std::string());
  for (std::size_t i = 0; i < layout.row_labels.size() && i < g.row_labels.size(); ++i)
    g.row_labels[i] = layout.row_labels[i];
  g.cells.assign(static_cast<std::size_t>(g.rows) * g.columns.size(), grid_cell{});
  // A menu column's cells start on the template's first option.
  for (std::size_t c = 0; c < g.columns.size(); ++c) {
    // The same clamping as for the rules, so repeated columns also start on the last field's
    // option.
    const std::size_t t = std::min(c, g.template_columns.size() - 1);
    const res::dialog_def* td = res::find_dialog(layout.template_dialog);
    if (!td || t >= td->fields.size()) continue;
    const int first = td->fields[t].first_option;
    if (g.columns[c].rules.kind != cell_kind::menu || first < 0) continue;
    // first_option counts from 0 and a cell's option from 1, with 0 for no choice: a first_option
    // of 0 is stored as 1.
    for (int r = 1; r <= g.rows; ++r) g.at(static_cast<int>(c) + 1, r).option = first + 1;
  }
}

// The state keeps a pointer to its definition, so the definition must outlive the loaded dialog.
field_state fresh_field(const res::field_def& f) {
  field_state s;
  s.def = &f;
  s.id = f.id;
  s.kind = f.kind;
  s.text = f.text;
  s.foreground = f.foreground;
  s.background = f.background;
  if (f.kind == res::field_kind::check_box || f.kind == res::field_kind::radio_button) s.tick = f.ticked ? 1 : 0;
  if (f.kind == res::field_kind::drop_down) {
    s.options = f.options;
    // With three options a first_option of 2 becomes 3, while 3 or -1 becomes 0, no choice.
    s.option = f.first_option >= 0 && f.first_option < static_cast<int>(f.options.size()) ? f.first_option + 1 : 0;
  }
  if (f.flags & res::flag::disabled) s.state = StateDisabled;
  // Tested after the disabled flag, so a field that is both disabled and invisible ends up hidden.
  if (!(f.flags & res::flag::visible)) s.state = StateHidden;
  if (f.kind == res::field_kind::tab_control) {
    for (const res::tab_page& p : f.tabs.pages) {
      s.tab.pages.push_back(p.dialog);
      s.tab.captions.push_back(p.caption);
      s.tab.states.push_back(StateEnabled);
    }
    // A first page that is not among the tab's pages gives way to the first one listed, or to 0
    // when there are none.
    const bool listed = std::find(s.tab.pages.begin(), s.tab.pages.end(), f.tabs.first_page) != s.tab.pages.end();
    s.tab.current = listed ? f.tabs.first_page : (s.tab.pages.empty() ? 0 : s.tab.pages.front());
  }
  if (f.kind == res::field_kind::grid) build_grid(s.grid, f);
  return s;
}

void unload_tree(int id) {
  dialog_state* d = find_dialog(id);
  if (!d) return;
  std::vector<int> pages;
  for (const field_state& f : d->fields)
    if (f.kind == res::field_kind::tab_control)
      for (int p : f.tab.pages) {
        // A page loaded again on its own has parent 0 and no longer belongs to this tab, so it
        // stays loaded.
        const dialog_state* pd = find_dialog(p);
        if (pd && pd->parent == id) pages.push_back(p);
      }
  // d is used again after these calls, so erasing one dialog from the state must not move the
  // others.
  for (int p : pages) unload_tree(p);
  auto& stack = state().input_stack;
  // An id left on top of the stack would make dialog_accepts_input refuse every other dialog.
  stack.erase(std::remove(stack.begin(), stack.end(), id), stack.end());
  // A modal show waiting on this dialog must not wait for ever.
  d->ended = true;
  state().dialogs.erase(id);
  if (state().selected == id) state().selected = 0;
  current_backend().dialog_unloaded(id);
}

// Loads a dialog from its definition, then its tab pages as children. A dialog already loaded
// starts afresh and keeps only its window. An unknown id returns false before anything is
// unloaded.
bool load_tree(int id, int parent, int parent_tab) {
  const res::dialog_def* def = res::find_dialog(id);
  if (!def) return false;
  int window = -1;
  if (dialog_state* old = find_dialog(id)) {
    window = old->window;
    unload_tree(id);
  }
  dialog_state d;
  d.def = def;
  d.id = id;
  d.title = def->caption;
  d.parent = parent;
  d.parent_tab = parent_tab;
  d.window = window;
  for (const res::field_def& f : def->fields) d.fields.push_back(fresh_field(f));
  // At most one selected button per radio group: the first ticked one wins.
  for (std::size_t i = 0; i < d.fields.size(); ++i) {
    // Buttons cleared by an earlier ticked one are skipped here: if 2 and 3 of a group are ticked,
    // 2 clears 3 and stays.
    if (d.fields[i].kind != res::field_kind::radio_button || d.fields[i].tick == 0) continue;
    for (std::size_t m : radio_group(d, i))
      if (m != i) d.fields[m].tick = 0;
  }
  // Collected now because d is moved into the state before the pages load.
  std::vector<std::pair<int, int>> pages;
  for (const field_state& f : d.fields)
    if (f.kind == res::field_kind::tab_control)
      for (int p : f.tab.pages) pages.emplace_back(p, f.id);
  state().dialogs[id] = std::move(d);
  current_backend().dialog_loaded(id);
  // A page without a definition is passed over; the parent still counts as loaded.
  for (const auto& [page, tab] : pages) load_tree(page, id, tab);
  return true;
}

// The outermost dialog of a page chain.
const dialog_state* root_of(const dialog_state* d) {
  while (d && d->parent != 0) d = find_dialog(d->parent);
  // Null when the dialog, or a parent on the way up, is not loaded.
  return d;
}

}  // namespace

// The error is set here, so callers simply return on null.
dialog_state* selected_dialog() {
  dialog_state* d = find_dialog(state().selected);
  if (!d) set_error(ErrDialog);
  return d;
}

// Walks back to the nearest field flagged group_start, or to the first field, then forward to the
// next flagged one. With flags on fields 1 and 4, member 3 yields the radio buttons among 1 to 3.
// Fields of other kinds are left out, but their flags still bound the group.
std::vector<std::size_t> radio_group(const dialog_state& d, std::size_t member) {
  std::size_t start = member;
  while (start > 0 && !(d.fields[start].def->flags & res::flag::group_start)) --start;
  std::vector<std::size_t> group;
  for (std::size_t i = start; i < d.fields.size(); ++i) {
    if (i > start && (d.fields[i].def->flags & res::flag::group_start)) break;
    if (d.fields[i].kind == res::field_kind::radio_button) group.push_back(i);
  }
  return group;
}

void select_radio(dialog_state& d, std::size_t index) {
  for (std::size_t m : radio_group(d, index)) {
    field_state& member = d.fields[m];
    const int tick = m == index ? 1 : 0;
    if (member.tick != tick) {
      member.tick = tick;
      current_backend().field_changed(d.id, member.id);
    }
  }
}

// Climbs from a page to its outermost dialog. Each tab on the way must be usable and have that
// page in front; the outermost dialog must then be on screen and not be blocked by the input
// stack.
bool dialog_accepts_input(int id) {
  const dialog_state* d = find_dialog(id);
  if (!d) return false;
  const dialog_state* cur = d;
  while (cur->parent != 0) {
    const dialog_state* p = find_dialog(cur->parent);
    if (!p) return false;
    const field_state* tab = p->field(cur->parent_tab);
    if (!tab || tab->state == StateHidden || tab->state == StateDisabled) return false;
    if (tab->tab.current != cur->id) return false;
    cur = p;
  }
  // A dialog placed by load_dialog_into_window gets no show type, so having a window counts as
  // shown too.
  if (cur->show_type == 0 && cur->window < 0) return false;
  const auto& stack = state().input_stack;
  // Pages are judged by their outermost dialog, as that is the id WDialogShow pushes. With an
  // empty stack there is no restriction.
  if (!stack.empty() && stack.back() != cur->id) return false;
  return true;
}

bool is_modal_now(int id) {
  const dialog_state* r = root_of(find_dialog(id));
  return r && r->show_type == Modal;
}

// A dialog already loaded keeps its field contents and only changes window.
bool load_dialog_into_window(int id, int window) {
  if (!find_dialog(id) && !load_tree(id, 0, 0)) return false;
  dialog_state* d = find_dialog(id);
  d->window = window;
  current_backend().dialog_shown(id);
  return true;
}

}  // namespace kit::core

namespace kit {

using namespace core;

void WDialogLoad(int id) {
  if (!load_tree(id, 0, 0)) {
    set_error(ErrDialog);
    return;
  }
  state().selected = id;
}

// An id of 0 means the selected dialog.
void WDialogUnload(int id) {
  const int target = id == 0 ? state().selected : id;
  if (!find_dialog(target)) {
    set_error(ErrDialog);
    return;
  }
  unload_tree(target);
}

void WDialogSelect(int id) {
  if (!find_dialog(id)) {
    set_error(ErrDialog);
    return;
  }
  state().selected = id;
}

// A modal show stays in this call, handling events, until the dialog is ended or unloaded. A
// semi-modeless one also takes the input but returns at once.
void WDialogShow(int x, int y, int focus, int type) {
  dialog_state* d = selected_dialog();
  if (!d) return;
  if (type != Modal && type != Modeless && type != SemiModeless) {
    set_error(ErrArgument);
    return;
  }
  const int id = d->id;
  if (focus != 0 && d->field(focus)) d->focus = focus;
  d->x = x;
  d->y = y;
  d->show_type = type;
  d->ended = false;
  d->exit_button = 0;
  if (type != Modeless) {
    auto& stack = state().input_stack;
    // Removing the id first keeps it on the stack once, and showing the dialog again brings it to
    // the top.
    stack.erase(std::remove(stack.begin(), stack.end(), id), stack.end());
    stack.push_back(id);
  }
  current_backend().dialog_shown(id);
  if (type != Modal) return;

  while (true) {
    // Looked up anew each turn, since an event may have unloaded the dialog and left d dangling.
    dialog_state* now = find_dialog(id);
    if (!now || now->ended) break;
    check_commands();
    current_backend().wait_event();
  }
  dialog_state* now = find_dialog(id);
  // A dialog unloaded while it was shown counts as left by button 2. For last_answer, every button
  // but 1 is turned into 2.
  const int exit_button = now ? now->exit_button : 2;
  state().last_exit_button = exit_button;
  state().last_answer = exit_button == 1 ? 1 : 2;
  if (now) {
    // The dialog is hidden but stays loaded, so the caller can still read its fields; the input
    // goes back to whatever lies below it on the stack.
    now->show_type = 0;
    auto& stack = state().input_stack;
    stack.erase(std::remove(stack.begin(), stack.end(), id), stack.end());
    current_backend().dialog_hidden(id);
  }
}

void WDialogTitle(std::string_view title) {
  dialog_state* d = selected_dialog();
  if (!d) return;
  d->title = std::string(title);
  current_backend().dialog_title_changed(d->id);
}

// Code 4 is shared by message boxes, choosers and modal shows, so it must be read before the next
// of these replaces it.
int WInfoDialog(int code) {
  switch (code) {
    case 1: return state().last_exit_button;
    case 2: return state().selected;
    case 3: {
      const dialog_state* d = find_dialog(state().selected);
      return d ? d->focus : 0;
    }
    case 4: return state().last_answer;
    default: set_error(ErrArgument); return 0;
  }
}

}  // namespace kit
