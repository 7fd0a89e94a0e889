// The calculator's tables as the kit loads them: dialogs and pages, the
// states and texts the program relies on, the radio groups and lists.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backend/headless/headless.h"
#include "calc_resources.h"
#include "core/model.h"
#include "kit.h"
#include "vumo_ids.h"

namespace {

namespace id = vumocalc::ids;
using kit::core::find_dialog;

// Loads the real resource tables into the kit with a headless user as its backend, without running
// the calculator itself. The tests thus see dialogs exactly as loaded, before program code has
// changed a field.
class CalcResources : public ::testing::Test {
 protected:
  // The order matters: the tables and the backend must be in place before the kit is initialised,
  // and the dialog can be loaded only after that.
  void SetUp() override {
    kit::res::install(&vumocalc::resources());
    kit::headless::use(user);
    kit::WInitialise();
    kit::WDialogLoad(id::dlg_main);
  }
  // Detaches the backend while the user object still exists; it is a member and is destroyed with
  // the fixture.
  void TearDown() override { kit::core::use_backend(nullptr); }

  // Uses EXPECT because ASSERT cannot be used in a function that returns a value. A missing dialog
  // or field is reported and a default state returned, so the test goes on without a null
  // dereference.
  const kit::core::field_state& field(int dialog, int f) {
    const kit::core::dialog_state* d = find_dialog(dialog);
    EXPECT_NE(d, nullptr);
    const kit::core::field_state* s = d ? d->field(f) : nullptr;
    EXPECT_NE(s, nullptr) << "field " << f << " of " << dialog;
    static const kit::core::field_state none;
    return s ? *s : none;
  }

  kit::headless::user user;
};

// The calculator shows no popup of its own: its tables hold its main
// dialog and pages only (its boxes and choosers are the kit's).
TEST_F(CalcResources, EveryDialogIsAPage) {
  for (const kit::res::dialog_def& d : vumocalc::resources().dialogs)
    EXPECT_TRUE(d.style == kit::res::dialog_style::child || d.style == kit::res::dialog_style::grid_template)
        << "dialog " << d.id << " " << d.caption;
}

TEST_F(CalcResources, TheMainDialogHoldsBothPages) {
  const kit::res::dialog_def* d = kit::res::find_dialog(id::dlg_main);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->width, 364);
  EXPECT_EQ(d->height, 436);
  // The pages have to fit inside the main dialog: 344 against its width of 364, and 335 against
  // its height of 436.
  EXPECT_EQ(kit::res::find_dialog(id::dlg_pv)->width, 344);
  EXPECT_EQ(kit::res::find_dialog(id::dlg_pvt)->height, 335);
  const kit::core::field_state& tabs = field(id::dlg_main, id::main_tabs);
  // The order of the pages must match that of the captions, as the two lists are paired by
  // position.
  EXPECT_EQ(tabs.tab.pages, (std::vector<int>{id::dlg_pv, id::dlg_pvt}));
  EXPECT_EQ(tabs.tab.captions, (std::vector<std::string>{"PV Calculator", "PVT Calculator"}));
  EXPECT_EQ(tabs.tab.current, id::dlg_pv);
  // Loading the main dialog loads its pages.
  EXPECT_NE(find_dialog(id::dlg_pv), nullptr);
  EXPECT_NE(find_dialog(id::dlg_pvt), nullptr);
  EXPECT_EQ(field(id::dlg_main, id::main_load).text, "Load EoS File");
  EXPECT_EQ(field(id::dlg_main, id::main_save).text, "Save EoS File");
  EXPECT_NE(kit::res::find_image(id::img_program, kit::res::image_kind::icon, 64, 64), nullptr);
  EXPECT_NE(kit::res::find_image(id::img_picture, kit::res::image_kind::icon, 64, 64), nullptr);
}

TEST_F(CalcResources, ResultsStartGreyedAndEsdLabelsEmpty) {
  // Expected start state per page: fields the user cannot edit, and labels that stay empty until a
  // calculation has esds to show.
  const struct {
    int dialog;
    std::vector<int> greyed, empty;
  } pages[] = {
      {id::dlg_pv, {id::pv_k, id::pv_kprime},
       {id::pv_esd_press, id::pv_esd_volume, id::pv_esd_vv0, id::pv_esd_strain, id::pv_esd_normp, id::pv_esd_k,
        id::pv_esd_kprime}},
      {id::dlg_pvt,
       {id::pvt_v0t, id::pvt_vp0, id::pvt_alpha, id::pvt_cp, id::pvt_cv, id::pvt_k, id::pvt_kprime, 1058, 1059, 1060,
        1061, 1089},
       {id::pvt_esd_press, id::pvt_esd_volume, id::pvt_esd_vv0, id::pvt_esd_v0t, id::pvt_esd_vp0, id::pvt_esd_alpha,
        id::pvt_esd_cp, id::pvt_esd_cv, id::pvt_esd_k, id::pvt_esd_kprime}},
  };
  for (const auto& p : pages) {
    for (int f : p.greyed) EXPECT_EQ(field(p.dialog, f).state, kit::core::StateDisabled) << f;
    for (int f : p.empty) EXPECT_EQ(field(p.dialog, f).text, "") << f;
  }
  // Inputs are open as defined.
  for (int f : {id::pv_press, id::pv_volume, id::pv_vv0, id::pv_strain, id::pv_normp})
    EXPECT_EQ(field(id::dlg_pv, f).state, kit::core::StateEnabled) << f;
}

TEST_F(CalcResources, TemperatureStartsAt298InKelvin) {
  kit::WDialogSelect(id::dlg_pvt);
  float t = 0.0f;
  kit::WDialogGetReal(id::pvt_temp, t);
  EXPECT_EQ(t, 298.0f);
  // The position counts within the group from 1: Celsius is 1 and Kelvin 2, the volume case 1 and
  // the linear case 2.
  int pos = 0;
  kit::WDialogGetRadioButton(id::pvt_kelvin, pos);
  EXPECT_EQ(pos, 2);
  kit::WDialogGetRadioButton(id::pvt_volume_case, pos);
  EXPECT_EQ(pos, 1);
}

TEST_F(CalcResources, RadioGroupsAreSeparate) {
  // Choosing "Linear" leaves the temperature scale alone, and the reverse.
  kit::WDialogSelect(id::dlg_pvt);
  // The scale must still read 2 after this. If both pairs formed one group, choosing the linear
  // case would clear the Kelvin button.
  kit::WDialogPutRadioButton(id::pvt_linear_case);
  int scale = 0, kind = 0;
  kit::WDialogGetRadioButton(id::pvt_kelvin, scale);
  EXPECT_EQ(scale, 2);
  kit::WDialogPutRadioButton(id::pvt_celsius);
  kit::WDialogGetRadioButton(id::pvt_volume_case, kind);
  EXPECT_EQ(kind, 2);
  // Radio calls act on the selected dialog, so the PV page has to be selected before its own group
  // is set and read.
  kit::WDialogSelect(id::dlg_pv);
  kit::WDialogPutRadioButton(id::pv_linear_case);
  kit::WDialogGetRadioButton(id::pv_volume_case, kind);
  EXPECT_EQ(kind, 2);
}

TEST_F(CalcResources, ModelListsAsDefined) {
  EXPECT_EQ(field(id::dlg_pv, id::pv_model).options.size(), 8u);
  // The full lists are compared, because the same option number must mean the same model on both
  // pages.
  EXPECT_EQ(field(id::dlg_pvt, id::pvt_model).options, field(id::dlg_pv, id::pv_model).options);
  EXPECT_EQ(field(id::dlg_pvt, id::pvt_tmodel).options.size(), 9u);
  // Index 8 is the ninth entry, so menu option 9 belongs to thermal model 8; option numbers are
  // one above the model numbers.
  EXPECT_EQ(field(id::dlg_pvt, id::pvt_tmodel).options[8], "Einstein oscillator");
  EXPECT_EQ(field(id::dlg_pvt, id::pvt_cross).options,
            (std::vector<std::string>{"---- None ----", "Linear dK/dT", "Hellfrich - Connolly"}));
  EXPECT_EQ(field(id::dlg_pv, id::pv_order).options, (std::vector<std::string>{"--", "2", "3", "4"}));
  // Options count from 1, so both menus start on their first entry, which for the order is "--".
  for (int f : {id::pv_model, id::pv_order}) EXPECT_EQ(field(id::dlg_pv, f).option, 1);
}

TEST_F(CalcResources, HandledFieldsOccurOnOnePageOnly) {
  // The loop dispatches field changes by id alone.
  const std::vector<int> pv{1004, 1011, 1014, 1015, 1016, 1026, 1028, 1030, 1033, 1034};
  const std::vector<int> pvt{1005, 1009, 1040, 1041, 1042, 1043, 1044, 1045, 1067, 1068, 1069, 1070, 1072, 1074, 1117};
  // Each id must be found on its own page and give -1 on the other page and on the main dialog. An
  // id used twice would send changes of both fields to one handler. A newly handled field belongs
  // in one of these lists.
  for (int f : pv) {
    EXPECT_GE(kit::res::field_index(id::dlg_pv, f), 0) << f;
    EXPECT_EQ(kit::res::field_index(id::dlg_pvt, f), -1) << f;
    EXPECT_EQ(kit::res::field_index(id::dlg_main, f), -1) << f;
  }
  for (int f : pvt) {
    EXPECT_GE(kit::res::field_index(id::dlg_pvt, f), 0) << f;
    EXPECT_EQ(kit::res::field_index(id::dlg_pv, f), -1) << f;
    EXPECT_EQ(kit::res::field_index(id::dlg_main, f), -1) << f;
  }
}

}  // namespace
