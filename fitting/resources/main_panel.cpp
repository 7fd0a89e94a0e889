// The main panel (111) that fills the dialog pane: the tab control with the
// five fit tabs, the "Norm. Param" and "Data" pages, and the label that
// shows the loaded data file.
#include "resources/kalvor7_resources.h"

namespace kalvor7::resources_internal {

using namespace kit::res;

std::vector<dialog_def> main_panel() {
  placed_dialog d(ids::DLG_MAIN_PANEL, 290, 416);
  d.add(tab_control(ids::TAB_MAIN,
                    {{ids::PAGE_VOLUME, "Volume"},
                     {ids::PAGE_A, "a"},
                     {ids::PAGE_B, "b"},
                     {ids::PAGE_C, "c"},
                     {ids::PAGE_D, "UVW/hkl"},
                     {ids::PAGE_NORM, "Norm. Param"},
                     {ids::PAGE_DATA, "Data"}},
                    ids::PAGE_VOLUME)
            .wrapping(),
        3, 3, 284, 380)
      .add(group_box(ids::FLD_DATA_FILE_BOX, "Data File"), 3, 386, 284, 27)
      .add(label(ids::FLD_DATA_FILE, ""), 8, 398, 274, 10);
  return {d.build()};
}

}  // namespace kalvor7::resources_internal
