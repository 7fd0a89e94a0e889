/*
 * Assembles the program's dialogs, toolbars, tool tips, fonts and images into one resource_set.
 * resources() runs build() on its first call, and build() gathers the dialogs of the family
 * builders into a single list. The fit tabs' pages come from a loop over the fit_tabs() table, so
 * one set of builders serves all five tabs. list_field() and headed() help the builders make
 * drop-down columns for grids.
 */
#include "resources/kalvor7_resources.h"

namespace kalvor7 {
namespace resources_internal {

using namespace kit::res;

const std::array<fit_tab_resources, 5>& fit_tabs() {
  // fit_tab_row() counts tabs from 1 and the id arrays from 0, so tab 3 pairs fit_tab_row(3) with
  // index 2. A row that mixes them would give one tab the field ids of another.
  static const std::array<fit_tab_resources, 5> tabs{{
      {ids::fit_tab_row(1), ids::FIT_MAIN[0], ids::FIT_EOS[0], ids::FIT_EOS_TEMPLATES[0], ids::FIT_VCV[0], false,
       "Set Vo", "Plot", "Volume", "Volume/Vo", "sig_V"},
      {ids::fit_tab_row(2), ids::FIT_MAIN[1], ids::FIT_EOS[1], ids::FIT_EOS_TEMPLATES[1], ids::FIT_VCV[1], true,
       "Set ao", "Plot: [uvw]=[1 0 0]", "a", "a/ao", "sig_A"},
      {ids::fit_tab_row(3), ids::FIT_MAIN[2], ids::FIT_EOS[2], ids::FIT_EOS_TEMPLATES[2], ids::FIT_VCV[2], true,
       "Set bo", "Plot: [uvw]=[0 1 0]", "b", "b/bo", "sig_B"},
      {ids::fit_tab_row(4), ids::FIT_MAIN[3], ids::FIT_EOS[3], ids::FIT_EOS_TEMPLATES[3], ids::FIT_VCV[3], true,
       "Set co", "Plot: [uvw]=[0 0 1]", "c", "c/co", "sig_C"},
      {ids::fit_tab_row(5), ids::FIT_MAIN[4], ids::FIT_EOS[4], ids::FIT_EOS_TEMPLATES[4], ids::FIT_VCV[4], true,
       "Set do", "Plot", "d", "d/do", "sig_D"},
  }};
  return tabs;
}

field_def list_field(int id, std::span<const std::string_view> options, int first) {
  field_def f = drop_down(id, {}, first);
  for (std::string_view o : options) f.options.emplace_back(o);
  return f;
}

field_def headed(field_def f, std::string_view header) {
  f.text = std::string(header);
  return f;
}

namespace {

resource_set build() {
  resource_set r;
  // Takes the family by value, so that its dialogs can be moved into the set instead of copied.
  const auto append = [&r](std::vector<dialog_def> family) {
    for (dialog_def& d : family) r.dialogs.push_back(std::move(d));
  };
  append(main_panel());
  append(data_page());
  for (const fit_tab_resources& tab : fit_tabs()) {
    r.dialogs.push_back(fit_main_page(tab));
    for (int n = 1; n <= 3; ++n) append(eos_page(tab, n));
    r.dialogs.push_back(vcv_page(tab));
  }
  r.dialogs.push_back(norm_page());
  append(preferences_dialog());
  append(isotherm_dialog());
  append(file_dialogs());

  // A 0 stands between groups of buttons and has no entry in r.strings. Each command here has one,
  // so a new button needs its string added below.
  r.toolbars = {
      {ids::TOOLBAR_MAIN, 32, 32,
       {ids::CMD_OPEN_DATA, ids::CMD_CLOSE_DATA, ids::CMD_SAVE, 0, ids::CMD_CALCULATOR, 0, ids::CMD_HELP,
        ids::CMD_ABOUT, 0, ids::CMD_EXIT}},
      {ids::TOOLBAR_PLOT, 16, 16,
       {ids::CMD_MARK_POINT, 0, ids::CMD_PREFERENCES, 0, ids::CMD_EXPORT_PLOT, 0, ids::CMD_PRINT_PLOT, 0,
        ids::CMD_RESET_PLOT}},
  };
  // The tool tips: each is the string of its button's command.
  r.strings = {
      {ids::CMD_OPEN_DATA, "Open data file"}, {ids::CMD_CLOSE_DATA, "Close"},
      {ids::CMD_SAVE, "Save"},                {ids::CMD_CALCULATOR, "Calculator for EoS"},
      {ids::CMD_HELP, "Help"},                {ids::CMD_ABOUT, "About..."},
      {ids::CMD_EXIT, "Exit of program"},     {ids::CMD_MARK_POINT, "Mark Point"},
      {ids::CMD_PREFERENCES, "Preferences"},  {ids::CMD_EXPORT_PLOT, "Export Plot"},
      {ids::CMD_PRINT_PLOT, "Print Plot"},    {ids::CMD_RESET_PLOT, "Reset Plot"},
  };
  r.fonts = {{1, 10}, {0, 12}, {1, 18}};
  r.images = images();
  return r;
}

}  // namespace
}  // namespace resources_internal

const kit::res::resource_set& resources() {
  // A function-local static is built at the first call, so the set does not depend on the order in
  // which globals of other files are initialised.
  static const kit::res::resource_set set = resources_internal::build();
  return set;
}

}  // namespace kalvor7
