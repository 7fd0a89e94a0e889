// The "Isotherm Dialog" (167): up to five isotherms of the current plot
// kind, each with its temperature, EoS and line style.
#include "resources/kalvor7_resources.h"

namespace kalvor7::resources_internal {

using namespace kit::res;

std::vector<dialog_def> isotherm_dialog() {
  placed_dialog d(ids::DLG_ISOTHERMS, 302, 94, dialog_style::popup_close, "Isotherm Dialog");
  d.add(grid_field(ids::ISO_GRID, 7, 5, ids::TPL_ISO_GRID, 25, {"1", "2", "3", "4", "5"}), 4, 4, 294, 68)
      .add(push_button(ids::ISO_EXIT, "Exit").as_default(), 238, 76, 60, 14);
  dialog_def columns = grid_template(ids::TPL_ISO_GRID, {
      check_box(1001, "P").size(14),
      real_field(1002, "Temp. (K)", 7, 2).limits(0, 5000).with_spinner().size(50),
      headed(drop_down(1003, {"1", "2", "3"}, 0), "EoS").size(25),
      text_field(1004, "Color").size(25),
      check_box(1005, "...").as_toggle().size(15),
      headed(list_field(1006, line_styles), "Style").size(55),
      headed(list_field(1007, line_pitches), "Pitch").size(25),
  });
  return {d.build(), columns};
}

}  // namespace kalvor7::resources_internal
