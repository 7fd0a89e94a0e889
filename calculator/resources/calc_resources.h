// The calculator's compiled UI tables: the main dialog, its two pages and the
// two icons. Fields are placed at fixed dialog-unit positions, group by group,
// in their tab order.
#ifndef VUMOCALC_RESOURCES_CALC_RESOURCES_H
#define VUMOCALC_RESOURCES_CALC_RESOURCES_H

#include "kit.h"

namespace vumocalc {

// The whole set; built once, lives for the run.
const kit::res::resource_set& resources();

namespace resources_internal {

using kit::res::placed_dialog;

// The ids of the part both pages share: the "Define Parameters" box and the
// model, order and case of the compression EoS.
struct compression_ids {
  int define, group_model, model, group_order, order, group_case, volume_case, linear_case;
};
// Those fields from the box's row down to the case buttons (rows at y
// and y + 14).
void add_compression_choice(placed_dialog& d, const compression_ids& ids, int y);
// A right-aligned real field of 12 characters.
kit::res::field_def value_field(int field, std::string_view text, int decimals);

kit::res::dialog_def main_dialog();
kit::res::dialog_def pv_page();
kit::res::dialog_def pvt_page();
std::vector<kit::res::image_def> icons();

}  // namespace resources_internal
}  // namespace vumocalc

#endif
