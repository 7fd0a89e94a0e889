// Every (dialog, field, kind) that the program's handlers use, as they name
// them, against the tables: the start-up and About dialog, the main loop's
// pages, the push buttons by dialog, the calculator launch's inner tabs,
// the EoS file commands' pages, the Data tab, the reference-value grids, the
// export and import dialogs, the working dialog and the toolbars.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "resources/kalvor7_resources.h"
#include "kit.h"
#include "state/vumo_ids.h"

namespace {

using kit::res::field_kind;

// Checks that the dialog tables hold what the program's handlers rely on: a field with a given
// number, in a given dialog, of a given kind and sometimes with a given caption. The expectations
// are plain tables inside this code, and the tests walk through them and look up each entry in the
// installed resources. The fixture installs those resources before a test starts, because the
// lookups take just numbers and search whatever is installed. Later tests compare tab pages,
// dialog sizes and the points where the fit tabs differ. A renumbered or retyped field thus fails
// here with the handler's name.
struct use {
  const char* who;
  std::vector<int> dialogs;
  int field;
  field_kind kind;
  const char* text = nullptr;  // caption where the handler relies on it
};

// Two-letter names keep each row of the table below on one line.
constexpr field_kind LB = field_kind::label, PB = field_kind::push_button, CB = field_kind::check_box,
                     RB = field_kind::radio_button, DD = field_kind::drop_down, TC = field_kind::tab_control,
                     GR = field_kind::grid, TX = field_kind::text, IN = field_kind::integer, RE = field_kind::real,
                     PI = field_kind::picture, GB = field_kind::group_box;

// The three EoS pages of each fit tab, in the order EoS1, EoS2, EoS3 of its inner tab control. The
// numbers follow no pattern, so a page cannot be computed from its neighbour.
const std::vector<int> eos_v{158, 146, 152}, eos_a{106, 128, 131}, eos_b{140, 103, 137}, eos_c{142, 145, 149},
    eos_d{105, 122, 136};

// A field number has a meaning only together with its dialog: 1108 is the Set push button in 119
// but a real number field in 166, and 1326 is a radio button in 161 but a grid in 173. A row with
// several dialogs demands the same field in each of them, and a row without a caption leaves the
// caption unchecked.
const std::vector<use> uses = {
    // Start-up and About.
    {"main_window", {111}, 1011, TC},
    {"initial_dialogs_conditions", {111}, 1430, LB},
    {"about", {116}, 1130, LB},
    {"about", {116}, 1131, LB},
    {"about", {116}, 1, PB, "OK"},
    // Main loop: the log box of each fit tab.
    {"close request", {117, 118, 120, 123, 174}, 1270, CB, "Least Square Fitting Information on window"},
    // Push buttons by dialog.
    {"save_eos_file", eos_v, 1190, PB, "Save"},
    {"save_eos_file", eos_a, 1285, PB, "Save"},
    {"save_eos_file", eos_b, 1406, PB, "Save"},
    {"save_eos_file", eos_c, 1408, PB, "Save"},
    {"save_eos_file", eos_d, 1410, PB, "Save"},
    {"load_eos_file", eos_v, 1237, PB, "Load"},
    {"load_eos_file", eos_a, 1258, PB, "Load"},
    {"load_eos_file", eos_b, 1405, PB, "Load"},
    {"load_eos_file", eos_c, 1407, PB, "Load"},
    {"load_eos_file", eos_d, 1409, PB, "Load"},
    {"export", eos_v, 1200, PB, "Export EoS"},
    {"export", eos_a, 1206, PB, "Export EoS"},
    {"export", eos_b, 1229, PB, "Export EoS"},
    {"export", eos_c, 1054, PB, "Export EoS"},
    {"export", eos_d, 1277, PB, "Export EoS"},
    {"show_dialog_isothermals", {117}, 1415, PB, "Isothermal Curves"},
    {"show_dialog_isothermals", {118}, 1417, PB, "Isothermal Curves"},
    {"show_dialog_isothermals", {120}, 1222, PB, "Isothermal Curves"},
    {"show_dialog_isothermals", {123}, 1236, PB, "Isothermal Curves"},
    {"show_dialog_isothermals", {174}, 1254, PB, "Isothermal Curves"},
    {"close_dialog_isothermals", {167}, 1202, PB, "Exit"},
    {"dialog_plot_preferences", {117}, 1416, PB, "Preferences"},
    {"dialog_plot_preferences", {118}, 1418, PB, "Preferences"},
    {"dialog_plot_preferences", {120}, 1223, PB, "Preferences"},
    {"dialog_plot_preferences", {123}, 1248, PB, "Preferences"},
    {"dialog_plot_preferences", {174}, 1255, PB, "Preferences"},
    {"dialog_plot_preferences", {160}, 1102, PB, "Preferences"},
    {"setting_v0_dialog", {117}, 1308, PB, "Set Vo"},
    {"setting_v0_dialog", {118}, 1316, PB, "Set ao"},
    {"setting_v0_dialog", {120}, 1317, PB, "Set bo"},
    {"setting_v0_dialog", {123}, 1318, PB, "Set co"},
    {"setting_d0_dialog", {174}, 1328, PB, "Set do"},
    {"setting_v0_dialog", {160}, 1072, PB, "Vo"},
    {"setting_v0_dialog", {160}, 1073, PB, "ao"},
    {"setting_v0_dialog", {160}, 1074, PB, "bo"},
    {"setting_v0_dialog", {160}, 1075, PB, "co"},
    {"setting_d0_dialog", {160}, 1077, PB, "do"},
    {"setting_d0_dialog", {160}, 1085, PB, "do"},
    {"setting_d0_dialog", {160}, 1086, PB, "do"},
    {"show all", {119}, 1034, PB, "Show All"},
    {"set group", {119}, 1108, PB, "Set"},
    {"set group", {119}, 1017, TX},
    {"set group", {119}, 1109, DD},
    {"set group", {119}, 1043, DD},
    {"set group", {119}, 1044, RB, "Ascending"},
    // The Data tab.
    {"write_data_dialog", {119}, 1023, IN},
    {"write_data_dialog", {119}, 1167, IN},
    {"write_data_dialog", {119}, 1026, GR},
    {"write_data_dialog", {119}, 1045, RB, "Descending"},
    // Reference values and d-spacings.
    {"setting_v0_dialog", {182}, 1307, GR},
    {"setting_d0_dialog", {181}, 1429, GR},
    {"e_fc_eosd", eos_d, 1384, TX},
    // Export conditions and the linear import.
    {"export_conditions", {166}, 1104, RE},
    {"export_conditions", {166}, 1105, RE},
    {"export_conditions", {166}, 1106, RE},
    {"export_conditions", {166}, 1108, RE},
    {"export_conditions", {166}, 1109, RE},
    {"export_conditions", {166}, 1110, RE},
    {"export_conditions", {166}, 1, PB, "OK"},
    {"export_conditions", {166}, 2, PB, "Cancel"},
    {"define_linear_eos", {164}, 1411, RB, "a"},
    {"define_linear_eos", {164}, 1412, RB, "b"},
    {"define_linear_eos", {164}, 1413, RB, "c"},
    // The working dialog.
    {"show_working_in_progress", {169}, 1170, PI},
    {"show_working_in_progress", {169}, 1024, LB, "Working..."},
    // The plot side.
    {"write_e_dialog", {160}, 1050, GB, "d/do"},
    {"write_e_dialog", {160}, 1051, GB, "d/do"},
    {"write_e_dialog", {160}, 1052, GB, "d/do"},
    {"dialog_plot_preferences", {161}, 1326, RB, "Normalization"},
    {"dialog_plot_preferences", {173}, 1326, GR},
    {"dialog_plot_preferences", {161}, 1321, RB, "[uvw] | (hkl)"},
    {"e_fc_isothermals", {167}, 1201, GR},
};

// Lookups in the installed tables.
class HandlerIds : public ::testing::Test {
 protected:
  // Runs before each test, so no test depends on another having installed the tables.
  void SetUp() override { kit::res::install(&kalvor7::resources()); }
};

TEST_F(HandlerIds, EveryFieldTheHandlersUseIsThereWithItsKind) {
  for (const use& u : uses) {
    for (int dialog : u.dialogs) {
      SCOPED_TRACE(std::string(u.who) + ": field " + std::to_string(u.field) + " of " + std::to_string(dialog));
      const kit::res::field_def* f = kit::res::find_field(dialog, u.field);
      // A missing field ends the whole test here, since the next lines read through the pointer;
      // the trace text names the handler, field and dialog.
      ASSERT_NE(f, nullptr);
      EXPECT_EQ(f->kind, u.kind);
      // Rows without a caption hold a null pointer, which must not be compared with a string.
      if (u.text) {
        EXPECT_EQ(f->text, u.text);
      }
    }
  }
}

// Page order matters as much as page numbers, because handlers reach pages by position. The
// expected lists are compared whole, so an extra, absent or swapped page fails.
TEST_F(HandlerIds, TheTabControlsAndTheirPages) {
  const struct {
    int dialog, tab;
    std::vector<int> pages;
    std::vector<std::string> captions;
  } tabs[] = {
      {111, 1011, {117, 118, 120, 123, 174, 160, 119}, {"Volume", "a", "b", "c", "UVW/hkl", "Norm. Param", "Data"}},
      {117, 1092, {158, 146, 152, 104}, {"EoS1", "EoS2", "EoS3", "V-CV"}},
      {118, 1020, {106, 128, 131, 170}, {"EoS1", "EoS2", "EoS3", "V-CV"}},
      {120, 1227, {140, 103, 137, 193}, {"EoS1", "EoS2", "EoS3", "V-CV"}},
      {123, 1257, {142, 145, 149, 178}, {"EoS1", "EoS2", "EoS3", "V-CV"}},
      {174, 1275, {105, 122, 136, 171}, {"EoS1", "EoS2", "EoS3", "V-CV"}},
      {161, 1300, {173, 176}, {"Legends / Axis", "Data / EoS"}},
  };
  for (const auto& t : tabs) {
    SCOPED_TRACE(t.tab);
    const kit::res::tab_layout& layout = kit::res::field_tabs(t.dialog, t.tab);
    std::vector<int> pages;
    std::vector<std::string> captions;
    // Splits the layout into two plain lists, so that a failure prints the page numbers and the
    // captions separately.
    for (const kit::res::tab_page& p : layout.pages) {
      pages.push_back(p.dialog);
      captions.push_back(p.caption);
    }
    EXPECT_EQ(pages, t.pages);
    EXPECT_EQ(captions, t.captions);
    EXPECT_EQ(layout.first_page, t.pages.front());
  }
  // The page table agrees with the tab controls.
  for (int k = 1; k <= kalvor7::ids::FIT_TABS; ++k) {
    // Rows are counted from 1, one for each fit tab. This ties the program's own page table to the
    // resources, so a change in one without the other is noticed.
    const kalvor7::ids::page_row& r = kalvor7::ids::fit_tab_row(k);
    const kit::res::tab_layout& layout = kit::res::field_tabs(r.page, r.inner_tabs);
    // The size is checked first, because the lines below index up to 3: positions 0 to 2 are the
    // EoS pages and position 3 is the V-CV page.
    ASSERT_EQ(layout.pages.size(), 4u);
    for (int n = 0; n < 3; ++n)
      EXPECT_EQ(layout.pages[static_cast<std::size_t>(n)].dialog, r.eos_pages[static_cast<std::size_t>(n)]);
    EXPECT_EQ(layout.pages[3].dialog, r.vcv_page);
  }
}

TEST_F(HandlerIds, DialogsWithTheirStylesAndCaptions) {
  // A selection of dialogs, with at least one for each style named here. Child pages have no
  // caption of their own; their titles come from the tab control.
  const struct {
    int id, width, height;
    kit::res::dialog_style style;
    const char* caption;
  } dialogs[] = {
      {111, 290, 416, kit::res::dialog_style::child, ""},
      {119, 270, 274, kit::res::dialog_style::child, ""},
      {117, 270, 355, kit::res::dialog_style::child, ""},
      {158, 261, 202, kit::res::dialog_style::child, ""},
      {193, 261, 198, kit::res::dialog_style::child, ""},
      {160, 270, 355, kit::res::dialog_style::child, ""},
      {161, 622, 272, kit::res::dialog_style::popup, "Preferences"},
      {173, 490, 194, kit::res::dialog_style::child, ""},
      {176, 521, 190, kit::res::dialog_style::child, ""},
      {167, 302, 94, kit::res::dialog_style::popup_close, "Isotherm Dialog"},
      {166, 336, 88, kit::res::dialog_style::popup_close, "Export Conditions"},
      {164, 216, 52, kit::res::dialog_style::popup_close, "EoS Import File"},
      {169, 166, 73, kit::res::dialog_style::popup, "Working..."},
      {181, 268, 121, kit::res::dialog_style::popup_close, "Define do"},
      {182, 282, 79, kit::res::dialog_style::popup_close, "Define Vo"},
      {116, 388, 159, kit::res::dialog_style::popup_close, "About ..."},
      {159, 1000, 16, kit::res::dialog_style::grid_template, ""},
  };
  for (const auto& d : dialogs) {
    const kit::res::dialog_def* def = kit::res::find_dialog(d.id);
    // The pointer is used right below, so an unknown dialog stops the test; the appended number
    // tells which row it was.
    ASSERT_NE(def, nullptr) << d.id;
    EXPECT_EQ(def->width, d.width) << d.id;
    EXPECT_EQ(def->height, d.height) << d.id;
    EXPECT_EQ(def->style, d.style) << d.id;
    EXPECT_EQ(def->caption, d.caption) << d.id;
  }
}

// What differs between the tabs, as the fit-tab pages define it.
TEST_F(HandlerIds, TheTabsDifferWhereTheyShould) {
  // One row for each fit tab. The EoS page is not the same position throughout: 158 and 106 are
  // first pages, 103 and 122 second ones and 149 a third, so the lists are sampled across the
  // pages.
  const struct {
    int main_page, plot_box;
    const char* plot_caption;
    int eos_page, thermal_list;
    std::size_t thermal_options;
    int sig_box;
    const char* sig_caption;
    int y_list;
    std::size_t y_options;
    const char* y_shown;
  } tabs[] = {
      {117, 1057, "Plot", 158, 1165, 9, 1183, "sig_V", 1199, 12, "Volume"},
      {118, 1419, "Plot: [uvw]=[1 0 0]", 106, 1089, 6, 1193, "sig_A", 1216, 9, "a"},
      {120, 1013, "Plot: [uvw]=[0 1 0]", 103, 1234, 6, 1251, "sig_B", 1189, 9, "b"},
      {123, 1161, "Plot: [uvw]=[0 0 1]", 149, 1062, 6, 1290, "sig_C", 1226, 9, "c"},
      {174, 1053, "Plot", 122, 1282, 6, 1305, "sig_D", 1253, 9, "d"},
  };
  for (const auto& t : tabs) {
    SCOPED_TRACE(t.main_page);
    EXPECT_EQ(kit::res::find_field(t.main_page, t.plot_box)->text, t.plot_caption);
    // The volume page offers nine thermal options and the linear pages six. The count also selects
    // the expected last entry: "Einstein oscillator" for nine, otherwise "Salje  low-T" with its
    // two blanks.
    EXPECT_EQ(kit::res::field_options(t.eos_page, t.thermal_list).size(), t.thermal_options);
    EXPECT_EQ(kit::res::field_options(t.eos_page, t.thermal_list).back(),
              t.thermal_options == 9 ? "Einstein oscillator" : "Salje  low-T");
    EXPECT_EQ(kit::res::find_field(t.eos_page, t.sig_box)->text, t.sig_caption);
    const std::vector<std::string>& y = kit::res::field_options(t.main_page, t.y_list);
    // Guards the access to y[6] below.
    ASSERT_EQ(y.size(), t.y_options);
    EXPECT_EQ(y[6], t.y_shown);
    // The option shown first is counted from zero: 6 is the seventh entry, which is the tab's own
    // quantity, such as "Volume" or "a".
    EXPECT_EQ(kit::res::field_first_option(t.main_page, t.y_list), 6);
  }
  EXPECT_EQ(kit::res::field_options(117, 1198),
            (std::vector<std::string>{"Pressure", "Temperature", "Strain", "Volume", "Volume/Vo", "Num. Data"}));
  // The same position that reads "Volume/Vo" on the volume tab, so code that works with positions
  // can serve both tabs.
  EXPECT_EQ(kit::res::field_options(118, 1215)[4], "a/ao");
  // The V-CV pages of b and UVW/hkl give their axis labels other ids.
  const struct {
    // On 104 the X label is 1007 and the Y label 1001, on 193 it is the other way round, and on
    // 171 they are 1001 and 1004. Code that sets an axis label must therefore choose the number by
    // page.
    int page, x_label, y_label;
  } vcv[] = {{104, 1007, 1001}, {170, 1007, 1001}, {193, 1001, 1007}, {178, 1007, 1001}, {171, 1001, 1004}};
  for (const auto& v : vcv) {
    EXPECT_EQ(kit::res::find_field(v.page, v.x_label)->text, "X-axis:") << v.page;
    EXPECT_EQ(kit::res::find_field(v.page, v.y_label)->text, "Y-axis:") << v.page;
  }
  // Only the UVW/hkl EoS pages carry the direction field.
  for (int k = 1; k <= 5; ++k)
    for (int page : kalvor7::ids::fit_tab_row(k).eos_pages) {
      // Compares presence with k == 5, so the test fails both when the field is absent from a
      // UVW/hkl page and when it turns up on a page of another tab.
      EXPECT_EQ(kit::res::find_field(page, 1384) != nullptr, k == 5) << page;
      EXPECT_EQ(kit::res::find_field(page, 1001) != nullptr, k == 5) << page;
    }
  // Axial compression grids: four rows, no blank fifth.
  EXPECT_EQ(kit::res::field_grid(158, 1052).rows, 5);
  // The volume grid has five rows and this one four, so a loop over five rows would run past the
  // end of the axial grid.
  EXPECT_EQ(kit::res::field_grid(140, 1241).rows, 4);
}

}  // namespace
