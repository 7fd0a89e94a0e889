// Number cells of the program's grids read with an answer for a text that
// is no number: the EoS pages' value cells, the Isotherm Dialog's
// temperatures and the Preferences' decimals and key places. The user is
// told once, in an error box naming the cell's quantity, and the cell shows
// the value held again, so that the next read of it finds a number.
#ifndef KALVOR7_FIT_TAB_NUMBER_CELLS_H
#define KALVOR7_FIT_TAB_NUMBER_CELLS_H

#include <string_view>

namespace kalvor7 {

// The box for a text typed into the field or cell called `name` (with
// `where`, the row, when the name alone does not tell the cell): `Not a
// number in "K0": the previous value is kept.`, `Not a number in
// "Decimals" of Scale X: ...`. Nothing for a blank text, which is a row the
// page has not drawn yet.
void tell_not_a_number(std::string_view typed, std::string_view name, std::string_view where = {});

// What a cell read found.
enum class cell_reading {
  number,        // `value` took the cell's number
  not_a_number,  // told, and the cell shows `value` again
  unread,        // blank, or a number outside the column's range: nothing told
};

// A real or integer cell of the selected dialog's grid, read into `value`;
// `value` stays unless the cell holds a number. The kit's error code is
// clear afterwards.
cell_reading read_real_cell(int grid, int column, int row, float& value, std::string_view name,
                            std::string_view where = {});
cell_reading read_integer_cell(int grid, int column, int row, int& value, std::string_view name,
                               std::string_view where = {});

}  // namespace kalvor7

#endif
