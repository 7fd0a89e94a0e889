/*
 * Reads a grid cell into a caller's variable and keeps the old value unless the kit accepts the
 * text as a number. The two public readers only bind the kit's real or integer get and put calls;
 * read_cell does the work and judges the result by the kit's error code.
 */
#include "fit_tab/number_cells.h"

#include <string>

#include "kit.h"
#include "pelk_io_messages.h"
#include "pelk_string_utilities.h"

namespace kalvor7 {

namespace {

// A cell read: `get` into a copy of `value`; for a text that is no number,
// `put` writes `value` back before the box.
template <class T, class Get, class Put>
cell_reading read_cell(int grid, int column, int row, T& value, std::string_view name, std::string_view where, Get get,
                       Put put) {
  // Drops any code left by an earlier kit call, so that the one read after `get` belongs to this
  // cell.
  kit::WInfoError(1);
  T v = value;
  get(grid, column, row, v);
  const int error = kit::WInfoError(1);
  if (error == kit::ErrNone) {
    value = v;
    return cell_reading::number;
  }
  if (error != kit::ErrNumber) return cell_reading::unread;
  std::string typed;
  kit::WGridGetCellString(grid, column, row, typed);
  if (pelk_string_utilities::trim(typed).empty()) return cell_reading::unread;
  // `value` is still the old number, as `get` filled only the copy; the WInfoError call after it
  // discards any code this write leaves.
  put(grid, column, row, value);
  kit::WInfoError(1);
  tell_not_a_number(typed, name, where);
  return cell_reading::not_a_number;
}

}  // namespace

void tell_not_a_number(std::string_view typed, std::string_view name, std::string_view where) {
  if (pelk_string_utilities::trim(typed).empty()) return;
  std::string text = "Not a number in \"" + std::string(name) + "\"";
  if (!where.empty()) text += " of " + std::string(where);
  pelk_io_messages::error_message(text + ": the previous value is kept.");
}

cell_reading read_real_cell(int grid, int column, int row, float& value, std::string_view name,
                            std::string_view where) {
  const auto get = [](int g, int c, int r, float& v) { kit::WGridGetCellReal(g, c, r, v); };
  const auto put = [](int g, int c, int r, float v) { kit::WGridPutCellReal(g, c, r, v); };
  return read_cell(grid, column, row, value, name, where, get, put);
}

cell_reading read_integer_cell(int grid, int column, int row, int& value, std::string_view name,
                               std::string_view where) {
  const auto get = [](int g, int c, int r, int& v) { kit::WGridGetCellInteger(g, c, r, v); };
  const auto put = [](int g, int c, int r, int v) { kit::WGridPutCellInteger(g, c, r, v); };
  return read_cell(grid, column, row, value, name, where, get, put);
}

}  // namespace kalvor7
