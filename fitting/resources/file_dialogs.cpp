// The data and file dialogs: "Export Conditions" (166), "EoS Import File"
// (164), "Working..." (169), "Define do" (181), "Define Vo" (182) and
// "About ..." (116), with the grid templates of the two reference-value
// dialogs.
#include <string>

#include "resources/kalvor7_resources.h"
#include "state/vumo_parameters.h"

namespace kalvor7::resources_internal {

using namespace kit::res;

namespace {

field_def limit(int id) { return real_field(id, "0.0000", 10, 4).right(); }

dialog_def export_conditions() {
  placed_dialog d(ids::DLG_EXPORT_CONDITIONS, 336, 88, dialog_style::popup_close, "Export Conditions");
  d.add(push_button(ids::BTN_OK, "OK").as_default(), 204, 70, 60, 14)
      .add(push_button(ids::BTN_CANCEL, "Cancel"), 270, 70, 60, 14)
      .add(group_box(ids::EXP_PRESSURE_BOX, "Pressure"), 4, 4, 162, 62)
      .add(label(ids::EXP_PMIN_LABEL, "Min:"), 12, 18, 24, 10)
      .add(limit(ids::EXP_PMIN), 40, 16, 60)
      .add(label(ids::EXP_PMAX_LABEL, "Max:"), 12, 33, 24, 10)
      .add(limit(ids::EXP_PMAX), 40, 31, 60)
      .add(label(ids::EXP_PSTEP_LABEL, "Step:"), 12, 48, 24, 10)
      .add(limit(ids::EXP_PSTEP), 40, 46, 60)
      .add(group_box(ids::EXP_TEMPERATURE_BOX, "Temperature"), 170, 4, 162, 62)
      .add(label(ids::EXP_TMIN_LABEL, "Min:"), 178, 18, 24, 10)
      .add(limit(ids::EXP_TMIN), 206, 16, 60)
      .add(label(ids::EXP_TMAX_LABEL, "Max:"), 178, 33, 24, 10)
      .add(limit(ids::EXP_TMAX), 206, 31, 60)
      .add(label(ids::EXP_TSTEP_LABEL, "Step:"), 178, 48, 24, 10)
      .add(limit(ids::EXP_TSTEP), 206, 46, 60);
  return d.build();
}

dialog_def eos_import() {
  placed_dialog d(ids::DLG_EOS_IMPORT, 216, 52, dialog_style::popup_close, "EoS Import File");
  d.add(label(ids::IMP_QUESTION, "Linear EoS was detected. Which case?"), 6, 6, 204, 10)
      .add(radio_button(ids::IMP_AXIS_A, "a").selected(), 20, 21, 28)
      .add(radio_button(ids::IMP_AXIS_B, "b"), 56, 21, 28)
      .add(radio_button(ids::IMP_AXIS_C, "c"), 92, 21, 28)
      .add(push_button(ids::BTN_OK, "OK").as_default(), 150, 34, 60, 14);
  return d.build();
}

dialog_def working() {
  placed_dialog d(ids::DLG_WORKING, 166, 73, dialog_style::popup, "Working...");
  d.add(picture(ids::WORK_PICTURE, 40, 36), 10, 18, 40, 36)
      .add(label(ids::WORK_LABEL, "Working...").in_font(3), 58, 26, 100, 20);
  return d.build();
}

// A grid of reference values: one column per data group.
dialog_def group_columns(int id, int width) {
  dialog_def t = grid_template(id, {});
  for (int g = 1; g <= 5; ++g) {
    field_def c = real_field(1000 + g, std::to_string(g)).size(width);
    c.x = (g - 1) * width;
    c.height = 16;
    t.fields.push_back(c);
  }
  return t;
}

dialog_def define_d0() {
  placed_dialog d(ids::DLG_DEFINE_D0, 268, 121, dialog_style::popup_close, "Define do");
  d.add(grid_field(ids::D0_GRID, 5, 6, ids::TPL_D0_GRID, 45, {"do_1", "sigma", "do_2", "sigma", "do_3", "sigma"}), 4,
        4, 260, 94)
      .add(push_button(ids::BTN_OK, "OK").as_default(), 138, 103, 60, 14)
      .add(push_button(ids::BTN_CANCEL, "Cancel"), 204, 103, 60, 14);
  return d.build();
}

dialog_def define_v0() {
  placed_dialog d(ids::DLG_DEFINE_V0, 282, 79, dialog_style::popup_close, "Define Vo");
  d.add(grid_field(ids::V0_GRID, 5, 2, ids::TPL_V0_GRID, 50, {"Vo", "Sig_Vo"}), 4, 4, 274, 52)
      .add(push_button(ids::BTN_OK, "OK").as_default(), 152, 61, 60, 14)
      .add(push_button(ids::BTN_CANCEL, "Cancel"), 218, 61, 60, 14);
  return d.build();
}

// Blue, as the kit takes colours: red in the low byte.
constexpr int link_blue = 0xFF0000;

dialog_def about() {
  placed_dialog d(ids::DLG_ABOUT, 388, 159, dialog_style::popup_close, "About ...");
  d.add(push_button(ids::BTN_OK, "OK").as_default(), 164, 140, 60, 14)
      .add(label(ids::ABOUT_VERSION, version, align::centre).in_font(1), 10, 8, 368, 14)
      .add(label(ids::ABOUT_DATE, mmaa, align::centre).in_font(2), 10, 24, 368, 14)
      .add(label(ids::ABOUT_NOTICE, "Free software for research and teaching; no warranty of any kind.",
                 align::centre),
           10, 42, 368, 10)
      .add(label(ids::ABOUT_STATIC[0], "Fitting equations of state of crystalline solids to P-V-T data",
                 align::centre),
           10, 60, 368, 10)
      .add(label(ids::ABOUT_STATIC[1], "volumes, cell axes and lattice spacings, by weighted least squares",
                 align::centre),
           10, 72, 368, 10)
      .add(label(ids::ABOUT_STATIC[2], "Written by the Kalvor7 developers", align::centre), 10, 88, 368, 10)
      .add(label(ids::ABOUT_STATIC[3], "The Kalvor7 project", align::centre), 10, 100, 368, 10)
      .add(label(ids::ABOUT_STATIC[4], "Web page:", align::right), 10, 116, 120, 10)
      .add(label(ids::ABOUT_STATIC[5], "https://kalvor7.example.org").colours(link_blue), 134, 116, 200, 10)
      .add(label(ids::ABOUT_STATIC[6], "E-mail: kalvor7@example.org", align::centre), 10, 128, 368, 10);
  return d.build();
}

}  // namespace

std::vector<dialog_def> file_dialogs() {
  return {export_conditions(), eos_import(), working(), define_d0(), group_columns(ids::TPL_D0_GRID, 43),
          define_v0(), group_columns(ids::TPL_V0_GRID, 45), about()};
}

}  // namespace kalvor7::resources_internal
