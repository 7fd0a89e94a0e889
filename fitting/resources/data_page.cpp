// The "Data" page (119): the grid of data points, their count and the
// number in use, the sort order, and the assignment of points to groups.
// Every field that takes input starts disabled until a data file is loaded.
#include "resources/kalvor7_resources.h"

namespace kalvor7::resources_internal {

using namespace kit::res;

namespace {

// Layout of the grid before any data set is shown; the program sets the
// columns from the data set it shows.
dialog_def data_grid_template() {
  return grid_template(ids::TPL_DATA_GRID, {
      check_box(1001, "A").size(14),
      integer_field(1002, "G").size(15).limits(0, 10).centre(),
      real_field(1003, "Temp(K)").size(40).centre(),
      real_field(1004, "Sigma(T)").size(45).centre(),
      real_field(1005, "Pressure").size(50).centre(),
      real_field(1006, "Sigma(P)").size(45).centre(),
  });
}

}  // namespace

std::vector<dialog_def> data_page() {
  placed_dialog d(ids::PAGE_DATA, 270, 274);
  d.stretch(ids::DATA_GRID);
  d.add(grid_field(ids::DATA_GRID, 6, 500, ids::TPL_DATA_GRID, 30,
                   {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"})
            .disabled(),
        4, 4, 262, 170)
      .add(label(ids::DATA_POINTS_LABEL, "Data points:"), 4, 181, 48, 10)
      .add(integer_field(ids::DATA_POINTS, "0").limits(0, 2147483647).right().disabled(), 53, 179, 40)
      .add(push_button(ids::DATA_SHOW_ALL, "Show All").disabled(), 206, 178, 60, 14)
      .add(group_box(ids::DATA_SORT_BOX, "Sort Order"), 4, 196, 262, 30)
      .add(radio_button(ids::DATA_ASCENDING, "Ascending").disabled().selected(), 10, 209, 52)
      .add(radio_button(ids::DATA_DESCENDING, "Descending").disabled(), 66, 209, 56)
      .add(label(ids::DATA_SORT_LABEL, "Field:"), 132, 210, 24, 10)
      .add(drop_down(ids::DATA_SORT_FIELD, {"None", "Pressure", "Temperature", "Volume"}, 0).disabled(), 158, 208,
           100)
      .add(label(ids::DATA_SELECTED_LABEL, "Selected:"), 100, 181, 38, 10)
      .add(integer_field(ids::DATA_SELECTED, "0").limits(0, 2147483647).right().disabled(), 140, 179, 40)
      .add(group_box(ids::DATA_GROUPS_BOX, "Groups / Filters"), 4, 230, 262, 30)
      .add(label(ids::DATA_SELECTION_LABEL, "Selection (ex: 1, 3, 6-8)"), 10, 244, 92, 10)
      .add(text_field(ids::DATA_SELECTION, "").disabled(), 104, 242, 70)
      .add(label(ids::DATA_GROUP_LABEL, "Group"), 180, 244, 24, 10)
      .add(drop_down(ids::DATA_GROUP, {"1", "2", "3", "4", "5"}, -1).disabled(), 205, 242, 30)
      .add(push_button(ids::DATA_SET_GROUP, "Set").disabled(), 239, 241, 22, 14);
  return {d.build(), data_grid_template()};
}

}  // namespace kalvor7::resources_internal
