// Dialog 103, the contents of the main window: the tab control with the PV
// and PVT pages, the EoS file buttons and the frame with picture, credits,
// version date and the link button.
#include "calc_resources.h"
#include "vumo_ids.h"

namespace vumocalc::resources_internal {

using namespace kit::res;
namespace id = vumocalc::ids;

dialog_def main_dialog() {
  placed_dialog d(id::dlg_main, 364, 436);
  d.add(text_field(id::main_file, ""), 5, 366, 226)
      .add(push_button(id::main_load, "Load EoS File"), 236, 365, 60, 14)
      .add(push_button(id::main_save, "Save EoS File"), 300, 365, 60, 14)
      .add(tab_control(id::main_tabs, {{id::dlg_pv, "PV Calculator"}, {id::dlg_pvt, "PVT Calculator"}},
                       id::dlg_pv)
               .tab_buttons()
               .wrapping(),
           3, 3, 358, 357)
      .add(picture(id::main_picture, 32, 32), 12, 390, 32, 32)
      .add(group_box(id::main_frame, ""), 5, 382, 355, 50)
      .add(label(id::main_credits, "Kalvor7 package: the PV and PVT calculator", align::centre), 50, 390, 240, 10)
      .add(label(id::main_date, "April - 2021", align::centre), 50, 406, 240, 10)
      .add(push_button(id::main_link, "Web Page"), 296, 399, 56, 14);
  return d.build();
}

}  // namespace vumocalc::resources_internal
