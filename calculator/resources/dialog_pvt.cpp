// Page 104, "PVT Calculator": the compression part and the thermal part of
// the EoS definition above the calculations at a given temperature.
#include "calc_resources.h"
#include "vumo_ids.h"

namespace vumocalc::resources_internal {

using namespace kit::res;
namespace id = vumocalc::ids;

namespace {

// Shortens value_field for the many calls below. The starting text and the decimals are passed
// separately, so a caller keeps them in step: "0.000" goes with 3, "0.0000" with 4. The field
// comes back by value, which lets a caller chain .disabled() onto it.
field_def value(int field, std::string_view text, int decimals) { return value_field(field, text, decimals); }

// A result: greyed, the program writes it.
field_def result(int field, int decimals) {
  // Any count other than 5 gets the text with four decimals, so a result with 3 decimals would
  // need its own case here to start with a matching zero.
  return value(field, decimals == 5 ? "0.00000" : "0.0000", decimals).disabled();
}

// Places the upper half of the page. The outer box runs from y = 2 to 205 and holds the parameter
// box (55 to 99) and the thermal box (101 to 201); calculations() starts its own box at 207, so a
// taller box here means moving everything below it.
void definition(placed_dialog& d) {
  d.add(group_box(id::pvt_group_eos, "EoS"), 4, 2, 336, 203);
  // The ids are matched by position, and all are plain ints: two of them swapped would still
  // compile but tie a control to the wrong id.
  add_compression_choice(d, {id::pvt_define, id::pvt_group_model, id::pvt_model, id::pvt_group_order, id::pvt_order,
                             id::pvt_group_case, id::pvt_volume_case, id::pvt_linear_case},
                         13);
  // Columns repeat every 96 units (labels at 14, 110, 206; fields at 42, 138, 234) and rows every
  // 16. A label sits one unit lower than its field.
  d.add(group_box(id::pvt_group_params, "Parameters"), 10, 55, 324, 44)
      .add(label(id::pvt_label_v0, "Vo:", align::right), 14, 67, 26, 10)
      .add(value(id::pvt_v0, "0.0000", 4), 42, 66, 62)
      .add(label(id::pvt_label_k0, "Ko:", align::right), 110, 67, 26, 10)
      .add(value(id::pvt_k0, "0.0000", 4), 138, 66, 62)
      .add(label(id::pvt_label_kp, "K':", align::right), 206, 67, 26, 10)
      .add(value(id::pvt_kp, "0.0000", 4), 234, 66, 62)
      .add(label(id::pvt_label_kpp, "K'':", align::right), 14, 83, 26, 10)
      .add(value(id::pvt_kpp, "0.0000", 4), 42, 82, 62)
      .add(label(id::pvt_label_z, "Z':", align::right), 110, 83, 26, 10)
      .add(value(id::pvt_z, "0.0000", 4), 138, 82, 62);

  d.add(group_box(id::pvt_group_thermal, "Thermal"), 10, 101, 324, 100)
      .add(drop_down(id::pvt_tmodel, {"---- None ----", "Berman", "Fei", "Modified HP (1998)", "Kroll",
                                      "Salje (LT)", "HP (2011)", "Mie-Gruneisen-Debye", "Einstein oscillator"}, 0),
           15, 113, 112)
      .add(label(id::pvt_label_tref, "T(ref):"), 132, 114, 30, 10)
      .add(real_field(id::pvt_tref, "298.0", 7, 1).with_spinner().right(), 164, 113, 50)
      .add(check_box(id::pvt_q, "q-compromise"), 222, 113, 80);
  // Only the first four of the five rows are stacked here. Names and texts start as "Label" and
  // the values start disabled.
  for (int row = 0; row < 4; ++row) {
    // Rows fall at y = 129, 143, 157 and 171; one more step of 14 gives 185, the line of the
    // cross-term list below.
    const int y = 129 + 14 * row;
    d.add(label(id::pvt_row_name[row], "Label"), 15, y + 1, 32, 10)
        .add(value(id::pvt_row_value[row], "0.0000", 4).disabled(), 50, y, 62)
        .add(label(id::pvt_row_text[row], "Label"), 116, y + 1, 214, 10);
  }
  // The fifth row, index 4, shares this line with the cross-term list, so its columns are narrower
  // than in the loop: the text ends at 246 + 84 = 330, inside the box edge at 334.
  d.add(label(id::pvt_label_cross, "P-T cross Term:"), 15, 186, 58, 10)
      .add(drop_down(id::pvt_cross, {"---- None ----", "Linear dK/dT", "Hellfrich - Connolly"}, 0), 75, 185, 80)
      .add(label(id::pvt_row_name[4], "Label"), 158, 186, 26, 10)
      .add(value(id::pvt_row_value[4], "0.0000", 4).disabled(), 186, 185, 56)
      .add(label(id::pvt_row_text[4], "Label"), 246, 186, 84, 10);
}

// Places the lower half: temperature, pressure and volumes on the left, three boxes of derived
// properties on the right. Fields made by value() start enabled, those made by result() greyed.
// Most quantities have an empty label beside them, with its own id, to be filled later.
void calculations(placed_dialog& d) {
  // The left column ends at 113 + 60 = 173 and the right-hand boxes begin at 176, so the labels on
  // the left have no room to grow. Kelvin is preselected to suit the starting 298.0; a change of
  // one default calls for the other.
  d.add(group_box(id::pvt_group_calc, "Calculations"), 4, 207, 336, 124)
      .add(label(id::pvt_label_temp, "Temperature"), 10, 220, 45, 10)
      .add(radio_button(id::pvt_celsius, "(C)"), 57, 219, 28)
      .add(radio_button(id::pvt_kelvin, "(K)").selected(), 87, 219, 28)
      .add(real_field(id::pvt_temp, "298.0", 7, 1).with_spinner().right(), 118, 219, 50)
      .add(label(id::pvt_label_press, "Pressure:"), 10, 236, 38, 10)
      .add(value(id::pvt_press, "0.000", 3), 50, 235, 60)
      .add(label(id::pvt_esd_press, ""), 113, 236, 60, 10)
      .add(label(id::pvt_label_volume, "Volume:", align::right), 10, 250, 38, 10)
      .add(value(id::pvt_volume, "0.0000", 4), 50, 249, 60)
      .add(label(id::pvt_esd_volume, ""), 113, 250, 60, 10)
      .add(label(id::pvt_label_vv0, "V/V00:", align::right), 10, 264, 38, 10)
      .add(value(id::pvt_vv0, "0.00000", 5), 50, 263, 60)
      .add(label(id::pvt_esd_vv0, ""), 113, 264, 60, 10)
      .add(label(id::pvt_label_v0t, "V0T:", align::right), 10, 278, 38, 10)
      .add(result(id::pvt_v0t, 4), 50, 277, 60)
      .add(label(id::pvt_esd_v0t, ""), 113, 278, 60, 10)
      .add(label(id::pvt_label_vp0, "VP0:", align::right), 10, 292, 38, 10)
      .add(result(id::pvt_vp0, 4), 50, 291, 60)
      .add(label(id::pvt_esd_vp0, ""), 113, 292, 60, 10)
      .add(group_box(id::pvt_group_alpha, "Alpha ( x 10^5)"), 176, 214, 158, 30)
      .add(result(id::pvt_alpha, 4), 181, 226, 60)
      .add(label(id::pvt_esd_alpha, ""), 244, 227, 85, 10)
      .add(group_box(id::pvt_group_heat, "Heat Capacities"), 176, 246, 158, 42)
      .add(label(id::pvt_label_cp, "Cp:"), 181, 259, 18, 10)
      .add(result(id::pvt_cp, 4), 200, 258, 60)
      .add(label(id::pvt_esd_cp, ""), 263, 259, 66, 10)
      .add(label(id::pvt_label_cv, "Cv:"), 181, 273, 18, 10)
      .add(result(id::pvt_cv, 4), 200, 272, 60)
      .add(label(id::pvt_esd_cv, ""), 263, 273, 66, 10)
      .add(group_box(id::pvt_group_elastic, "Elasticity"), 176, 290, 158, 38)
      .add(label(id::pvt_label_k, "K :"), 181, 301, 18, 10)
      .add(result(id::pvt_k, 4), 200, 300, 60)
      .add(label(id::pvt_esd_k, ""), 263, 301, 66, 10)
      .add(label(id::pvt_label_kprime, "K' :"), 181, 315, 18, 10)
      .add(result(id::pvt_kprime, 4), 200, 314, 60)
      .add(label(id::pvt_esd_kprime, ""), 263, 315, 66, 10);
}

}  // namespace

dialog_def pvt_page() {
  // The size leaves a margin of 4 around the outer boxes: they end at x = 4 + 336 = 340 and y =
  // 207 + 124 = 331.
  placed_dialog d(id::dlg_pvt, 344, 335);
  definition(d);
  calculations(d);
  return d.build();
}

}  // namespace vumocalc::resources_internal
