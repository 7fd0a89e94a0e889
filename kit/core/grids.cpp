// Grids of the selected dialog: layout set at run time, cells of every kind,
// cell and column states and colours. Every cell follows its column's rules.
#include <algorithm>
#include <cmath>
#include <limits>

#include "../os/number_text.h"
#include "backend.h"
#include "model.h"

namespace kit::core {
namespace {

// Factor for packing a row and a column into one int; a column must stay below it to be recovered.
constexpr int pack_base = 65536;

// Either all three pointers are set or none is, so testing the grid is enough. They point into the
// loaded dialog and are meant for the length of one call.
struct grid_ref {
  dialog_state* dialog = nullptr;
  field_state* field = nullptr;
  grid_state* grid = nullptr;
  explicit operator bool() const { return grid != nullptr; }
};

// Sets ErrDialog or ErrField itself, so callers just return when the result is empty.
grid_ref grid_of(int id) {
  dialog_state* d = selected_dialog();
  if (!d) return {};
  field_state* f = d->field(id);
  if (!f || f->kind != res::field_kind::grid) {
    set_error(ErrField);
    return {};
  }
  return {d, f, &f->grid};
}

grid_ref cell_of(int id, int column, int row) {
  grid_ref g = grid_of(id);
  if (!g) return {};
  // Columns and rows count from 1, so 0 is outside as well.
  if (column < 1 || column > g.grid->column_count() || row < 1 || row > g.grid->rows) {
    set_error(ErrCell);
    return {};
  }
  return g;
}

// The grid and a column of it; ErrCell when the column is outside.
grid_ref column_of(int id, int column) {
  grid_ref g = grid_of(id);
  if (!g) return {};
  if (column < 1 || column > g.grid->column_count()) {
    set_error(ErrCell);
    return {};
  }
  return g;
}

// Both kinds keep their state in the cell's tick and share the check box calls.
bool ticking(cell_kind k) { return k == cell_kind::check_box || k == cell_kind::toggle; }

// Column 0 and row 0 tell the backend that the whole grid changed, not one cell.
void layout_changed(const grid_ref& g) { current_backend().grid_changed(g.dialog->id, g.field->id, 0, 0); }
void cell_changed(const grid_ref& g, int c, int r) { current_backend().grid_changed(g.dialog->id, g.field->id, c, r); }

// Re-lays the cells for new counts, keeping what stays inside. The same
// counts keep every cell where it is: a page written again with the same
// layout copies nothing.
void relayout(grid_state& g, int columns, int rows) {
  // Must run while the grid still has its old counts, because at() finds the old cells by them.
  // The callers set the new counts afterwards.
  if (columns == g.column_count() && rows == g.rows) return;
  std::vector<grid_cell> cells(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns));
  // Cells lie row by row, so a new width moves them: with three columns, column 1 of row 2 goes to
  // index (2 - 1) * 3 + 0 = 3. Cells outside the smaller of the two sizes are dropped.
  for (int r = 1; r <= std::min(rows, g.rows); ++r)
    for (int c = 1; c <= std::min(columns, g.column_count()); ++c)
      cells[static_cast<std::size_t>((r - 1) * columns + (c - 1))] = g.at(c, r);
  g.cells = std::move(cells);
}

// The ends are included, and a column without a range accepts any value.
bool in_range(const res::value_range& r, double v) { return !r.present() || (v >= r.low && v <= r.high); }

}  // namespace

// Looks in the dialog given by id, not the selected one, and returns null without setting an error
// code. The row is checked although the rules belong to the column. The pointer is good only until
// the grid's columns are changed or its dialog is unloaded.
const column_rules* cell_rules(int dialog, int grid, int column, int row) {
  dialog_state* d = find_dialog(dialog);
  if (!d) return nullptr;
  field_state* f = d->field(grid);
  if (!f || f->kind != res::field_kind::grid) return nullptr;
  if (column < 1 || column > f->grid.column_count() || row < 1 || row > f->grid.rows) return nullptr;
  return &f->grid.columns[static_cast<std::size_t>(column - 1)].rules;
}

}  // namespace kit::core

namespace kit {

using namespace core;

void WGridColumns(int grid, int columns) {
  grid_ref g = grid_of(grid);
  if (!g) return;
  if (columns < 1) {
    set_error(ErrArgument);
    return;
  }
  grid_state& s = *g.grid;
  // Before the resize, as relayout needs the old column count.
  relayout(s, columns, s.rows);
  const int old = s.column_count();
  s.columns.resize(static_cast<std::size_t>(columns));
  // Runs only when the grid grows. An added column takes the template's rules, or the last
  // template column's when there is no match: going from two to four columns with three template
  // columns gives column 4 the rules of column 3. Its header is empty and its cells are plain new
  // ones; the template's first option is applied only when the dialog loads.
  for (int c = old; c < columns; ++c) {
    const std::size_t t = std::min(static_cast<std::size_t>(c), s.template_columns.size() - 1);
    s.columns[static_cast<std::size_t>(c)] = grid_column{s.template_columns[t], std::string(), StateEnabled};
  }
  layout_changed(g);
}

void WGridRows(int grid, int rows) {
  grid_ref g = grid_of(grid);
  if (!g) return;
  // A grid may have no rows, though WGridColumns asks for at least one column.
  if (rows < 0) {
    set_error(ErrArgument);
    return;
  }
  grid_state& s = *g.grid;
  // Cells first, then the count: relayout compares with the old s.rows.
  relayout(s, s.column_count(), rows);
  s.rows = rows;
  // Labels of the rows that remain are kept, and new rows get empty ones.
  s.row_labels.resize(static_cast<std::size_t>(rows));
  layout_changed(g);
}

void WGridColumnKind(int grid, int column, cell_kind kind) {
  grid_ref g = column_of(grid, column);
  if (!g) return;
  // Only the kind changes. The other rules stay, and so do each cell's text, tick and option,
  // which are stored side by side.
  g.grid->columns[static_cast<std::size_t>(column - 1)].rules.kind = kind;
  layout_changed(g);
}

void WGridLabelColumn(int grid, int column, std::string_view header) {
  grid_ref g = column_of(grid, column);
  if (!g) return;
  g.grid->columns[static_cast<std::size_t>(column - 1)].header = std::string(header);
  layout_changed(g);
}

void WGridLabelRow(int grid, int row, std::string_view label) {
  grid_ref g = grid_of(grid);
  if (!g) return;
  // Checked by hand because no column is involved; cell_of would want one.
  if (row < 1 || row > g.grid->rows) {
    set_error(ErrCell);
    return;
  }
  g.grid->row_labels[static_cast<std::size_t>(row - 1)] = std::string(label);
  layout_changed(g);
}

void WGridStateColumn(int grid, int column, int new_state) {
  grid_ref g = column_of(grid, column);
  if (!g) return;
  if (new_state < StateDisabled || new_state > StateHidden) {
    set_error(ErrArgument);
    return;
  }
  // Kept apart from the states of the cells, so setting one does not overwrite the other.
  g.grid->columns[static_cast<std::size_t>(column - 1)].state = new_state;
  layout_changed(g);
}

void WGridStateCell(int grid, int column, int row, int new_state) {
  grid_ref g = cell_of(grid, column, row);
  if (!g) return;
  if (new_state < StateDisabled || new_state > StateHidden) {
    set_error(ErrArgument);
    return;
  }
  g.grid->at(column, row).state = new_state;
  cell_changed(g, column, row);
}

void WGridColourCell(int grid, int column, int row, int foreground, int background) {
  grid_ref g = cell_of(grid, column, row);
  if (!g) return;
  grid_cell& c = g.grid->at(column, row);
  c.foreground = foreground;
  c.background = background;
  cell_changed(g, column, row);
}

// Stores the value beside its formatted text, so a format that shows 0.12 does not cost
// WGridGetCellReal the digits of 0.123456.
void WGridPutCellReal(int grid, int column, int row, float value, std::string_view format) {
  grid_ref g = cell_of(grid, column, row);
  if (!g) return;
  grid_cell& c = g.grid->at(column, row);
  c.text = os::format_real(value, format, g.grid->columns[static_cast<std::size_t>(column - 1)].rules.format);
  c.edited = false;
  // An infinity or NaN is not held as a number; a later read then goes by the text.
  c.holds_written = std::isfinite(value);
  c.written = value;
  cell_changed(g, column, row);
}

void WGridGetCellReal(int grid, int column, int row, float& value) {
  grid_ref g = cell_of(grid, column, row);
  if (!g) return;
  const grid_cell& c = g.grid->at(column, row);
  // The stored number wins while holds_written is set, and only otherwise is the text parsed into
  // v. The range is checked in both cases, and value is left alone on an error.
  double v = c.written;
  if (!c.holds_written && !os::parse_single(c.text, v)) {
    set_error(ErrNumber);
    return;
  }
  if (!in_range(g.grid->columns[static_cast<std::size_t>(column - 1)].rules.range, v)) {
    set_error(ErrRange);
    return;
  }
  value = static_cast<float>(v);
}

void WGridPutCellInteger(int grid, int column, int row, int value) {
  grid_ref g = cell_of(grid, column, row);
  if (!g) return;
  grid_cell& c = g.grid->at(column, row);
  c.text = std::to_string(value);
  c.edited = false;
  // Without this, WGridGetCellReal would go on returning the number of an earlier real write
  // instead of this one.
  c.holds_written = false;
  cell_changed(g, column, row);
}

void WGridGetCellInteger(int grid, int column, int row, int& value) {
  grid_ref g = cell_of(grid, column, row);
  if (!g) return;
  long long v = 0;
  // Integer reads go by the text even if a real value is held. The wide type lets a number too big
  // for an int be refused instead of wrapped.
  if (!os::parse_integer(g.grid->at(column, row).text, v) || v < std::numeric_limits<int>::min() ||
      v > std::numeric_limits<int>::max()) {
    set_error(ErrNumber);
    return;
  }
  if (!in_range(g.grid->columns[static_cast<std::size_t>(column - 1)].rules.range, static_cast<double>(v))) {
    set_error(ErrRange);
    return;
  }
  value = static_cast<int>(v);
}

void WGridPutCellString(int grid, int column, int row, std::string_view text) {
  grid_ref g = cell_of(grid, column, row);
  if (!g) return;
  grid_cell& c = g.grid->at(column, row);
  c.text = std::string(text);
  const int max = g.grid->columns[static_cast<std::size_t>(column - 1)].rules.max_length;
  // The limit counts bytes and applies whatever the column's kind, unlike in put_text. With a
  // limit of 3, "abcd" becomes "abc"; 0 means no limit.
  if (max > 0 && static_cast<int>(c.text.size()) > max) c.text.resize(static_cast<std::size_t>(max));
  c.edited = false;
  c.holds_written = false;
  cell_changed(g, column, row);
}

void WGridGetCellString(int grid, int column, int row, std::string& text) {
  grid_ref g = cell_of(grid, column, row);
  if (!g) return;
  text = g.grid->at(column, row).text;
}

void WGridPutCellCheckBox(int grid, int column, int row, int on) {
  grid_ref g = cell_of(grid, column, row);
  if (!g) return;
  // The kind belongs to the column, so a cell in any other column is refused with ErrField.
  if (!ticking(g.grid->columns[static_cast<std::size_t>(column - 1)].rules.kind)) {
    set_error(ErrField);
    return;
  }
  g.grid->at(column, row).tick = on != 0 ? 1 : 0;
  cell_changed(g, column, row);
}

void WGridGetCellCheckBox(int grid, int column, int row, int& on) {
  grid_ref g = cell_of(grid, column, row);
  if (!g) return;
  if (!ticking(g.grid->columns[static_cast<std::size_t>(column - 1)].rules.kind)) {
    set_error(ErrField);
    return;
  }
  on = g.grid->at(column, row).tick;
}

void WGridPutCellOption(int grid, int column, int row, int option) {
  grid_ref g = cell_of(grid, column, row);
  if (!g) return;
  const column_rules& rules = g.grid->columns[static_cast<std::size_t>(column - 1)].rules;
  if (rules.kind != cell_kind::menu) {
    set_error(ErrField);
    return;
  }
  // The options belong to the column and are shared by its cells. With three options, 0 to 3 are
  // accepted, and 0 means no choice.
  if (option < 0 || option > static_cast<int>(rules.options.size())) {
    set_error(ErrArgument);
    return;
  }
  g.grid->at(column, row).option = option;
  cell_changed(g, column, row);
}

void WGridGetCellMenu(int grid, int column, int row, int& option) {
  std::string ignored;
  WGridGetCellMenu(grid, column, row, option, ignored);
}

void WGridGetCellMenu(int grid, int column, int row, int& option, std::string& text) {
  grid_ref g = cell_of(grid, column, row);
  if (!g) return;
  const column_rules& rules = g.grid->columns[static_cast<std::size_t>(column - 1)].rules;
  if (rules.kind != cell_kind::menu) {
    set_error(ErrField);
    return;
  }
  option = g.grid->at(column, row).option;
  // The starting option set by build_grid is not measured against the list, so the bounds are
  // tested here. An option outside the list is still returned as a number, with an empty text.
  text = option > 0 && option <= static_cast<int>(rules.options.size())
             ? rules.options[static_cast<std::size_t>(option - 1)]
             : std::string();
}

void WGridGetCheckBox(int grid, int column, std::span<int> states, int rows) {
  // Reads no more rows than states has room for. A row beyond the grid sets ErrCell and leaves its
  // entry as it was.
  const int n = std::min(rows, static_cast<int>(states.size()));
  for (int r = 1; r <= n; ++r) WGridGetCellCheckBox(grid, column, r, states[static_cast<std::size_t>(r - 1)]);
}

// Row 2, column 3 packs to 2 * 65536 + 3 = 131075, and WGridPos takes that apart into 3 and 2
// again.
int WGridPack(int column, int row) { return row * pack_base + column; }

void WGridPos(int packed, int& column, int& row) {
  column = packed % pack_base;
  row = packed / pack_base;
}

// Answers 0 both for an unknown code and when there is no such grid. As 0 is also a valid row
// count, only the error code tells these apart.
int WInfoGrid(int grid, int code) {
  grid_ref g = grid_of(grid);
  if (!g) return 0;
  switch (code) {
    case 1: return g.grid->column_count();
    case 2: return g.grid->label_width;
    case 3: return g.grid->rows;
    case 4: return g.grid->current_column;
    case 5: return g.grid->current_row;
    default: set_error(ErrArgument); return 0;
  }
}

}  // namespace kit
