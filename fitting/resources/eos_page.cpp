// The EoS pages of the fit tabs, three per tab and one EoS slot each: the
// slot's activity, data group and file buttons, the compression and thermal
// models with the cross term, and the two parameter grids with the Estimate
// and Fit buttons and the weighting boxes. The three pages of a tab carry the
// same field ids; only their grid templates differ.
#include <array>
#include <string_view>

#include "resources/kalvor7_resources.h"

namespace kalvor7::resources_internal {

using namespace kit::res;

namespace {

constexpr std::array<std::string_view, 9> thermal_models{
    "---- None ----", "Berman 1988", "Fei 1995", "Modified HP1998", "Kroll", "Salje  low-T",
    "HP 2011", "Mie-Gruneisen-Debye", "Einstein oscillator"};
// A linear EoS takes the first six.
constexpr std::size_t linear_thermal_models = 6;

// Column 1 the value, column 2 the refine flag of the parameter.
dialog_def parameter_template(int id, int value_width, int decimals_width) {
  return grid_template(id, {
      real_field(1001, "Value", decimals_width, 4).size(value_width),
      check_box(1002, "").size(12),
  });
}

}  // namespace

std::vector<dialog_def> eos_page(const fit_tab_resources& tab, int n) {
  const ids::eos_page_ids& e = tab.eos;
  const std::size_t i = static_cast<std::size_t>(n - 1);
  const int page = tab.pages.eos_pages[i];
  const int compression_template = tab.templates.compression[i];
  const int thermal_template = tab.templates.thermal[i];

  placed_dialog d(page, 261, 202);
  d.add(check_box(e.active, "Active"), 4, 5, 36)
      .add(label(ids::EOS_LABEL_GROUP, "Group:"), 42, 6, 26, 10)
      .add(drop_down(e.group, {"1", "2", "3", "4", "5", "All"}, 0), 69, 4, 34);
  if (e.direction != 0)
    d.add(label(ids::EOS_LABEL_DIRECTION, "[UVW] | (hkl):"), 107, 6, 56, 10)
        .add(text_field(e.direction, ""), 164, 4, 36);
  d.add(push_button(e.load, "Load").as_icon(), 203, 3, 16, 16)
      .add(push_button(e.save, "Save").as_icon(), 221, 3, 16, 16)
      .add(push_button(e.export_eos, "Export EoS").as_icon().as_default(), 239, 3, 16, 16);

  d.add(group_box(ids::EOS_BOX_TYPE, "EoS Type"), 4, 22, 150, 29)
      .add(drop_down(e.model, {"---- None ----", "Murnaghan", "Birch-Murnaghan", "Vinet", "Natural Strain", "Tait",
                               "APL", "Kumar"}, 0),
           9, 34, 140)
      .add(group_box(ids::EOS_BOX_ORDER, "EoS Order"), 158, 22, 99, 29)
      .add(radio_button(e.order[0], "2nd").selected(), 163, 35, 28)
      .add(radio_button(e.order[1], "3rd"), 194, 35, 28)
      .add(radio_button(e.order[2], "4th"), 225, 35, 28);

  const std::size_t thermal_count = tab.axial ? linear_thermal_models : thermal_models.size();
  d.add(group_box(ids::EOS_BOX_THERMAL, "Thermal Type"), 4, 53, 253, 44)
      .add(label(ids::EOS_LABEL_MODEL, "Model:"), 9, 66, 26, 10)
      .add(list_field(e.thermal, std::span(thermal_models).first(thermal_count)), 36, 64, 106)
      .add(label(ids::EOS_LABEL_TREF, "Temp. ref:"), 148, 66, 40, 10)
      .add(real_field(e.tref, "0.00", 7, 2).right(), 190, 64, 44)
      .add(label(ids::EOS_LABEL_CROSS, "P-T cross term:"), 9, 82, 58, 10)
      .add(drop_down(e.cross, {"---- None ----", "Linear dK/dT", "Hellfrich-Conn"}, 0), 68, 80, 78)
      .add(check_box(e.q_compromise, "q-compromise"), 152, 81, 70);

  const int compression_rows = tab.axial ? 4 : 5;
  field_def compression = grid_field(e.compression_grid, 2, compression_rows, compression_template,
                                     tab.axial ? 30 : 25, {"V0", "K0", "K'", "K''"});
  if (!tab.axial) compression.grid.row_labels.emplace_back("");
  field_def thermal = grid_field(e.thermal_grid, 2, 10, thermal_template, 47, {"Alpha0", "Alpha1", "Alpha2", "dK/dT"});
  thermal.grid.row_labels.resize(10);
  d.add(group_box(ids::EOS_BOX_PARAMETERS, "EoS Parameters"), 4, 99, 253, 100)
      .add(compression, 9, 110, 108, 68)
      .add(thermal, 121, 110, 131, 68)
      .add(check_box(e.estimate, "Estimate").as_toggle(), 9, 181, 46, 14)
      .add(check_box(e.fit, "Fit").as_toggle(), 58, 181, 36, 14)
      .add(label(ids::EOS_LABEL_WEIGHT, "Weight:"), 104, 183, 30, 10)
      .add(check_box(e.sig_p, "sig_P"), 136, 182, 36)
      .add(check_box(e.sig_v, tab.sig_quantity), 175, 182, 36)
      .add(check_box(e.sig_t, "sig_T"), 214, 182, 36);

  return {d.build(), parameter_template(compression_template, tab.axial ? 58 : 50, 12),
          parameter_template(thermal_template, 60, tab.axial ? 12 : 15)};
}

}  // namespace kalvor7::resources_internal
