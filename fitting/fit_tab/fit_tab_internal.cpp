// Reading the boxes of a page.
#include "fit_tab_internal.h"

#include <string>

#include "kit.h"

namespace kalvor7::fit_tab_internal {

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

}  // namespace kalvor7::fit_tab_internal
