/*
 * Builds the calculator's dialogs and icons into one resource set on first use, and supplies the
 * field groups that the pages have in common.
 */
#include "calc_resources.h"

namespace vumocalc {
namespace resources_internal {

void add_compression_choice(placed_dialog& d, const compression_ids& c, int y) {
  using namespace kit::res;
  // Entry order matters: the PVT handlers take the model as the option less one, so Kumar, the
  // eighth, is 7.
  d.add(check_box(c.define, "Define Parameters"), 10, y, 90)
      .add(group_box(c.group_model, "Model"), 10, y + 13, 112, 28)
      .add(drop_down(c.model, {"---- None ----", "Murnaghan", "Birch-Murnaghan", "Vinet", "Natural Strain", "Tait",
                               "APL", "Kumar"}, 0),
           15, y + 24, 102)
      .add(group_box(c.group_order, "Order"), 126, y + 13, 50, 28)
      .add(drop_down(c.order, {"--", "2", "3", "4"}, 0), 131, y + 24, 40)
      .add(group_box(c.group_case, "Case"), 180, y + 13, 154, 28)
      .add(radio_button(c.volume_case, "Volume").selected(), 186, y + 25, 60)
      .add(radio_button(c.linear_case, "Linear"), 252, y + 25, 60);
}

kit::res::field_def value_field(int field, std::string_view text, int decimals) {
  return kit::res::real_field(field, text, 12, decimals).right();
}

}  // namespace resources_internal

const kit::res::resource_set& resources() {
  // A local static, so the returned reference stays valid and later calls skip the building.
  static const kit::res::resource_set set = [] {
    using namespace resources_internal;
    kit::res::resource_set r;
    r.dialogs = {pv_page(), main_dialog(), pvt_page()};
    r.images = icons();
    return r;
  }();
  return set;
}

}  // namespace vumocalc
