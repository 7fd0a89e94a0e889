// Reading the boxes of a page, and the warning for points without the
// quantity.
#include "fit_tab/fit_tab_internal.h"

#include <string>

#include "kit.h"
#include "pelk_io_messages.h"

namespace kalvor7::fit_tab_internal {

// Only the first three characters count: a leading A gives -1, while "2" gives 2. The group starts
// as the fallback, which stands if INextInteger stores nothing.
int group_of_entry(std::string_view text, int otherwise) {
  std::string t(text.substr(0, 3));
  if (!t.empty() && t[0] == 'A') return -1;
  int group = otherwise;
  kit::WInfoError(1);
  kit::INextInteger(t, group);
  kit::WInfoError(1);
  return group;
}

bool ticked(int field) {
  int state = 0;
  kit::WDialogGetCheckBox(field, state);
  return state == 1;
}

// The state starts at 0, so a box counts as unticked unless the kit reports exactly 1.
bool cell_ticked(int grid, int row) {
  int state = 0;
  kit::WGridGetCellCheckBox(grid, REFINE_COLUMN, row, state);
  return state == 1;
}

bool any_refine_box(const fit_tab_desc& tab) {
  for (int grid : {tab.eos.compression_grid, tab.eos.thermal_grid}) {
    const int rows = kit::WInfoGrid(grid, 3);
    for (int r = 1; r <= rows; ++r)
      if (cell_ticked(grid, r)) return true;
  }
  return false;
}

// Changes only the boxes on the page; no EoS record is touched here.
void clear_refine_boxes(const fit_tab_desc& tab) {
  for (int grid : {tab.eos.compression_grid, tab.eos.thermal_grid}) {
    const int rows = kit::WInfoGrid(grid, 3);
    for (int r = 1; r <= rows; ++r) kit::WGridPutCellCheckBox(grid, REFINE_COLUMN, r, 0);
  }
}

// Callers may pass a count of 0 unchecked, as calc_lsq_eos does. The text follows the number
// directly, so it must bring its own leading space.
void warn_missing_quantity(const fit_tab_desc& tab, int count) {
  if (count < 1) return;
  pelk_io_messages::warning_message(std::to_string(count) + std::string(tab.missing_quantity_text));
}

}  // namespace kalvor7::fit_tab_internal
