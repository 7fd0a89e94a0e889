#include "calc_resources.h"

namespace vumocalc {
namespace resources_internal {

placed_dialog::placed_dialog(int id, int width, int height) {
  def_.id = id;
  def_.width = width;
  def_.height = height;
  def_.style = kit::res::dialog_style::child;
}

placed_dialog& placed_dialog::add(kit::res::field_def f, int x, int y, int width, int height) {
  using kit::res::field_kind;
  const bool radio = f.kind == field_kind::radio_button;
  const bool after_radio = !def_.fields.empty() && def_.fields.back().kind == field_kind::radio_button;
  if (!radio || !after_radio) f.flags |= kit::res::flag::group_start;
  f.x = x;
  f.y = y;
  f.width = width;
  if (height > 0) f.height = height;
  if (f.height <= 0) f.height = 12;
  def_.fields.push_back(std::move(f));
  return *this;
}

void add_compression_choice(placed_dialog& d, const compression_ids& c, int y) {
  using namespace kit::res;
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
