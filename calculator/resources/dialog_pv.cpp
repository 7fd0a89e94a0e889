// Page 102, "PV Calculator": the EoS definition (model, order, case and the
// compression parameters) above the calculations at 298 K.
#include "calc_resources.h"
#include "vumo_ids.h"

namespace vumocalc::resources_internal {

using namespace kit::res;
namespace id = vumocalc::ids;

namespace {

// A short local name that keeps the placements below readable.
field_def value(int field, std::string_view text, int decimals) { return value_field(field, text, decimals); }

}  // namespace

// Positions are x, y, width and sometimes height, in dialog units; the order of the add calls is
// also the tab order.
dialog_def pv_page() {
  placed_dialog d(id::dlg_pv, 344, 330);
  d.add(group_box(id::pv_group_eos, "EoS"), 4, 2, 336, 126);
  // The ids go by position into compression_ids, all of them int, so two swapped ones would still
  // compile. With y = 13 the three group boxes run from 26 to 54, just above the parameters at 58.
  add_compression_choice(d, {id::pv_define, id::pv_group_model, id::pv_model, id::pv_group_order, id::pv_order,
                             id::pv_group_case, id::pv_volume_case, id::pv_linear_case},
                         13);
  // Rows are 16 units apart, with each field one unit above its label. The box ends at 58 + 64 =
  // 122, inside the outer one, which ends at 128.
  d.add(group_box(id::pv_group_params, "Parameters"), 10, 58, 324, 64)
      .add(label(id::pv_label_v0, "Vo:", align::right), 15, 72, 30, 10)
      .add(value(id::pv_v0, "0.0000", 4), 48, 71, 70)
      .add(label(id::pv_label_k0, "Ko:", align::right), 160, 72, 30, 10)
      .add(value(id::pv_k0, "0.0000", 4), 193, 71, 70)
      .add(label(id::pv_label_kp, "K':", align::right), 15, 88, 30, 10)
      .add(value(id::pv_kp, "0.0000", 4), 48, 87, 70)
      .add(label(id::pv_label_kpp, "K'':", align::right), 160, 88, 30, 10)
      .add(value(id::pv_kpp, "0.0000", 4), 193, 87, 70)
      .add(label(id::pv_label_z, "Z:", align::right), 15, 104, 30, 10)
      .add(value(id::pv_z, "0.0000", 4), 48, 103, 70);

  // The decimals match the starting texts: 3 for the pressure, 5 for the ratio, 4 elsewhere. The
  // esd labels start empty. K and K' are disabled because they are results, not inputs. The inner
  // boxes end at 240 and 290, within the outer end of 294, so another row needs all of these
  // moved.
  d.add(group_box(id::pv_group_calc, "Calculations"), 4, 132, 336, 162)
      .add(label(id::pv_label_press, "Pressure:"), 10, 146, 42, 10)
      .add(value(id::pv_press, "0.000", 3), 55, 145, 70)
      .add(label(id::pv_esd_press, "", align::right), 130, 146, 80, 10)
      .add(label(id::pv_label_volume, "Volume:", align::right), 10, 162, 42, 10)
      .add(value(id::pv_volume, "0.0000", 4), 55, 161, 70)
      .add(label(id::pv_esd_volume, "", align::right), 130, 162, 80, 10)
      .add(label(id::pv_label_vv0, "V/Vo:", align::right), 10, 178, 42, 10)
      .add(value(id::pv_vv0, "0.00000", 5), 55, 177, 70)
      .add(label(id::pv_esd_vv0, "", align::right), 130, 178, 80, 10)
      .add(group_box(id::pv_group_strain, "f - F"), 10, 194, 324, 46)
      .add(label(id::pv_label_strain, "Strain:"), 15, 207, 40, 10)
      .add(value(id::pv_strain, "0.0000", 4), 58, 206, 70)
      .add(label(id::pv_esd_strain, ""), 133, 207, 80, 10)
      .add(label(id::pv_label_normp, "Norm. P.:"), 15, 223, 40, 10)
      .add(value(id::pv_normp, "0.0000", 4), 58, 222, 70)
      .add(label(id::pv_esd_normp, ""), 133, 223, 80, 10)
      .add(group_box(id::pv_group_elastic, "Elasticity"), 10, 244, 324, 46)
      .add(label(id::pv_label_k, "K :"), 15, 257, 40, 10)
      .add(value(id::pv_k, "0.0000", 4).disabled(), 58, 256, 70)
      .add(label(id::pv_esd_k, ""), 133, 257, 80, 10)
      .add(label(id::pv_label_kprime, "K' :"), 15, 273, 40, 10)
      .add(value(id::pv_kprime, "0.0000", 4).disabled(), 58, 272, 70)
      .add(label(id::pv_esd_kprime, ""), 133, 273, 80, 10);
  return d.build();
}

}  // namespace vumocalc::resources_internal
