// The kit's model: loaded dialogs and their field state, radio groups, tab
// controls, grids, the selected dialog, windows, toolbar and status bar, the
// message queue with its enable mask. The last error code is kept in
// kit/base, under every layer that sets it.
//
// The operations of kit.h work on it; backends read it through the
// inspection calls here and feed the user's actions in through the user_*
// calls, which apply every rule (refusal of disabled, hidden or read-only
// targets, of dialogs blocked by a modal one; which messages a change sends;
// the end of a modal dialog). One thread; all state lives for the run and is
// reset by WInitialise.
#ifndef KIT_CORE_MODEL_H
#define KIT_CORE_MODEL_H

#include <array>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "../kit.h"

namespace kit::core {

inline constexpr int StateDisabled = 0;
inline constexpr int StateEnabled = 1;
inline constexpr int StateReadOnly = 2;
inline constexpr int StateHidden = 3;

// The rules of one grid column (from its template field), shared by every
// cell of the column.
struct column_rules {
  cell_kind kind = cell_kind::text;
  int width = 0;
  res::display_format format;
  res::value_range range;
  int max_length = 0;
  std::vector<std::string> options;
  bool spinner = false;
  res::align alignment = res::align::left;
};

struct grid_column {
  column_rules rules;
  std::string header;
  int state = StateEnabled;
};

struct grid_cell {
  std::string text;  // text, integer and real cells
  int tick = 0;      // check-box and toggle cells
  int option = 0;    // menu cells, 1-based, 0 none
  int state = StateEnabled;
  int foreground = -1, background = -1;
  bool edited = false;
  // The value the program wrote into a real cell, kept while the cell shows
  // the text it was written as: a read gives it back whole, not rounded to
  // the text's decimals.
  bool holds_written = false;
  float written = 0.0f;
};

struct grid_state {
  int rows = 0;
  int label_width = 0;
  std::vector<grid_column> columns;
  std::vector<column_rules> template_columns;
  std::vector<std::string> row_labels;
  std::vector<grid_cell> cells;  // row by row
  int current_column = 0, current_row = 0;

  int column_count() const { return static_cast<int>(columns.size()); }
  grid_cell& at(int column, int row) {
    return cells[static_cast<std::size_t>((row - 1) * column_count() + (column - 1))];
  }
  const grid_cell& at(int column, int row) const {
    return cells[static_cast<std::size_t>((row - 1) * column_count() + (column - 1))];
  }
};

struct tab_state {
  int current = 0;            // dialog id of the page shown
  std::vector<int> pages;     // dialog ids in tab order
  std::vector<std::string> captions;
  std::vector<int> states;    // per page: 0 disabled, 1 enabled, 3 hidden
};

struct field_state {
  const res::field_def* def = nullptr;
  int id = 0;
  res::field_kind kind = res::field_kind::label;
  std::string text;
  int tick = 0;          // check box; radio button: 1 when it is the selected one
  std::vector<std::string> options;
  int option = 0;        // 1-based, 0 none
  int state = StateEnabled;
  bool report_edits = false;  // field option 3
  bool edited = false;        // an edit not yet reported
  int foreground = -1, background = -1;
  tab_state tab;
  grid_state grid;
};

struct dialog_state {
  const res::dialog_def* def = nullptr;
  int id = 0;
  std::string title;
  std::vector<field_state> fields;
  int parent = 0;         // for a page: the dialog holding its tab control
  int parent_tab = 0;     // and the tab control's field id
  int show_type = 0;      // 0 not shown, Modal, Modeless, SemiModeless
  int x = -1, y = -1;     // where WDialogShow asked for it; -1 centred
  int window = -1;        // window whose contents it is, -1 none
  int focus = 0;          // field holding the focus, 0 none
  int exit_button = 0;
  bool ended = false;

  field_state* field(int id);
  const field_state* field(int id) const;
};

enum class window_kind { root, pane, child };

struct window_state {
  int handle = 0;
  window_kind kind = window_kind::root;
  int flags = 0;
  std::string title;
  int x = -1, y = -1, width = -1, height = -1;
  int dialog = 0;
  int toolbar = 0;
  bool graphics = false;
  int sized_height = 0;  // a graphics pane's (pane_options)
  bool has_editor = false;
  std::string editor_text;
};

struct toolbar_button_state {
  int enabled = 1;
  int ticked = 0;
};

struct queued_message {
  int type = 0;
  message msg;
};

// What the input stack holds while a message box, file chooser or colour
// chooser waits: the windows and dialogs behind it take no input, as behind
// a modal dialog (a close box or Escape that reaches one is refused).
inline constexpr int CommonDialogInput = -1;

struct kit_state {
  std::map<int, dialog_state> dialogs;
  int selected = 0;
  // Modal and semi-modeless dialogs, innermost last; CommonDialogInput
  // stands for a message box or chooser waiting for its answer.
  std::vector<int> input_stack;

  std::vector<window_state> windows;
  int selected_window = 0;
  int next_handle = 1;

  std::deque<queued_message> queue;
  std::array<bool, MessageTypeCount> enabled{};

  int focus_dialog = 0, focus_field = 0;  // where the keyboard focus is
  int last_exit_button = 0;
  int last_answer = 0;

  std::map<int, toolbar_button_state> toolbar;
  std::vector<int> status_widths;
  std::vector<std::string> status_texts;
  int cursor = 0;

  // Close requests of windows that came while a working (semi-modeless)
  // dialog held the input: they reach the program once it has gone.
  std::vector<int> held_closes;

  float press_x = 0.0f, press_y = 0.0f;  // last mouse press, start of a rubber band
  std::string help_viewer;
};

kit_state& state();
// The model to the start of a run, then every layer's reset hook (kit/base).
void reset_state();
void set_error(int code);

dialog_state* find_dialog(int id);
// The selected dialog; ErrDialog and nullptr when there is none.
dialog_state* selected_dialog();
// True when the dialog (or the dialog holding its page chain) is shown modal.
bool is_modal_now(int id);
// Loads the dialog when needed and makes it the contents of a window.
bool load_dialog_into_window(int id, int window);
window_state* find_window(int handle);

// Radio group of a button: the indices of its members in the dialog's fields.
std::vector<std::size_t> radio_group(const dialog_state& d, std::size_t member);

// Selects the button at index in its group and deselects the others.
void select_radio(dialog_state& d, std::size_t index);

// The rules of a grid cell (its column's).
const column_rules* cell_rules(int dialog, int grid, int column, int row);

// True when the user can see and reach the dialog now: shown or the contents
// of a window, its page chain current, and not blocked by a modal or
// semi-modeless dialog.
bool dialog_accepts_input(int dialog);

// Queues a message when its type is enabled.
void post(int type, const message& msg);

// ---- user actions (backends, headless script) --------------------------------
// Each returns false when the action is refused; a refused action changes
// nothing and sends nothing.

bool user_press(int dialog, int field);                   // push button
bool user_tick(int dialog, int field);                    // check box toggles, radio button selects
bool user_choose(int dialog, int field, int option);      // drop-down list, 1-based
bool user_edit(int dialog, int field, std::string_view text);  // typing (no message)
bool user_confirm(int dialog, int field);                 // Enter in a text or number field
bool user_focus(int dialog, int field);                   // focus moves to the field
// The keyboard leaves the field holding the focus by Tab, for a place the
// backend does not follow: what it holds unreported is reported with no
// field entered (value 2 is 0).
bool user_leave(int dialog, int field);
bool user_switch_tab(int dialog, int tab_field, int page);
bool user_cell_edit(int dialog, int grid, int column, int row, std::string_view text, bool confirm);
bool user_cell_tick(int dialog, int grid, int column, int row);
bool user_cell_choose(int dialog, int grid, int column, int row, int option);
bool user_cell_focus(int dialog, int grid, int column, int row);
bool user_command(int command);                           // toolbar button
void user_key(int window, int code);
bool user_help(int dialog);                               // the help key in a field of the dialog
void user_mouse(int type, int window, int button, float gx, float gy);
bool user_close_dialog(int dialog);                       // its close box
// Escape in the dialog: what its close box does; without one, what its
// Cancel button (field 2, or a button captioned "Cancel" or "Exit") does.
bool user_escape(int dialog);
void user_close_window(int handle);                       // held while a working dialog is up
// Sends the held close requests once no dialog holds the input (WMessage
// and WMessagePeek call it before they take a message).
void release_held_closes();
void user_expose(int window, int type);                   // Expose or Resize
// The window manager moved or resized a window (no message; WInfoWindow reads it).
void user_window_geometry(int handle, int x, int y, int width, int height);

}  // namespace kit::core

#endif
