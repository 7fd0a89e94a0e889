// The procedures of the fit tabs and of the plot side that the shell calls:
// the main loop, the toolbar commands, the push buttons and the file
// commands reach the tabs and the plot engine through these tables and
// nothing else.
//
// One table per fit tab (plot kinds 1-5: Volume, a, b, c, UVW/hkl), each
// with its row of the page table and the same set of procedures, and one
// table for the plot engine, the preferences, the isotherm dialog and the
// "Norm. Param" page, and one for the "Data" page. Every entry starts as a
// procedure that does nothing (the unit conversion starts as the identity);
// the module that implements a procedure puts it in its entry in
// procedure_tables.cpp, and tests may put recorders in the live tables and
// restore the built-in ones after.
//
//   fit_tab(1).write_tab_page();           // fills the Volume page
//   fit_tab(ids::place_of(page).kind).write_eos_page(page);
//   plot_side().plotting_graph();
//
// The fit tabs, the plot side and the data side see the tables through this
// header alone; the tables are built in shell/procedure_tables.cpp, the one
// place that knows every module that fills them.
#ifndef KALVOR7_PROCEDURE_TABLES_H
#define KALVOR7_PROCEDURE_TABLES_H

#include <functional>

#include "state/vumo_ids.h"

namespace kalvor7 {

// Procedures of one fit tab. The "mode" of the show procedures: 0 disables,
// 1 enables, 2 hides (the data fields take 0 or 1 only). What goes in each
// entry, for the Volume tab and for the a tab (b, c and d alike):
//
//   eos_page_changed   e_fc_eosv            e_fc_eosa
//   vcv_page_changed   e_fc_eosvc           e_fc_eosac
//   tab_page_changed   e_fc_volume          e_fc_a
//   write_tab_page     write_volume_dialog  write_a_dialog
//   write_eos_page     wd_eosv              wd_eosa
//   write_vcv_page     write_dialog_eosvc   write_dialog_eosac
//   write_axis_lists   wd_plot_v            wd_plot_a
//   show_data_fields   show_fields_datav    show_fields_dataa
//   show_plot_fields   show_fields_plotv    show_fields_plota
//   show_fit_fields    show_fieldfit_v      show_fieldfit_a
//   clear_tab          clearopt_dialog_v    clear_dialog_a
struct fit_tab_procedures {
  const ids::page_row* pages = nullptr;  // the tab's row of ids::PAGE_TABLE

  // Field changes, by the page that sent them (the page names the slot).
  std::function<void()> eos_page_changed;  // an EoS page: reads it into its slot, estimates, fits
  std::function<void()> vcv_page_changed;  // the V-CV page
  std::function<void()> tab_page_changed;  // the tab page: groups, axes, log box, curves

  // Writing the pages from the shared state.
  std::function<void()> write_tab_page;           // the whole tab page
  std::function<void(int page)> write_eos_page;   // one EoS page, by its dialog id
  std::function<void()> write_vcv_page;           // the V-CV page, its lists of refined parameters
  std::function<void()> write_axis_lists;         // the axis lists for the current data mode

  // States of the tab page's fields.
  std::function<void(int mode)> show_data_fields;  // group row and reference button
  std::function<void(int mode)> show_plot_fields;  // plot fields, then the axis lists rebuilt
  std::function<void(int mode)> show_fit_fields;   // the log box

  // Clears the tab page and resets its three EoS pages (Open and Close).
  std::function<void()> clear_tab;
};

// Procedures of the plot side.
struct plot_procedures {
  // Plot engine.
  std::function<void()> preferences_default;  // defaults of genpref, keypref, iactive_key
  std::function<void()> init_main_graph;      // selects the graphics pane, sets the drawing area
  std::function<void()> plot_header;          // clears the pane, draws the idle texts
  std::function<void()> plotting_graph;       // the plot of kind i_plot
  std::function<void()> plotting_confidence;  // the confidence ellipses of kind i_plot
  std::function<void()> show_cursor_values;   // mouse position of mensaje into the status bar
  std::function<void()> print_plot;
  std::function<void()> save_plot;
  // Converts a point of the graphics pane (0-1 from the bottom left) into
  // plot units of the plot drawn last.
  std::function<void(float gx, float gy, float& x, float& y)> units_from_graphics;

  // Preferences dialog: runs it for plot kind 1-6 and unloads it.
  std::function<void(int kind)> dialog_plot_preferences;

  // Isotherm dialog.
  std::function<void()> show_dialog_isothermals;   // loads and shows it, modeless, centred
  std::function<void()> close_dialog_isothermals;  // unloads it
  std::function<void()> e_fc_isothermals;          // its field changes
  // The main panel entered a page: an open dialog follows the fit tabs and
  // closes on the others.
  std::function<void(int page)> isothermals_follow_page;

  // "Norm. Param" page.
  std::function<void()> e_fc_e;          // its field changes
  std::function<void()> write_e_dialog;  // writes it from the normalisation flags
  std::function<void()> clear_dialog_e;  // clears it and the flags (Open and Close)
};

// Procedures of the "Data" page.
struct data_procedures {
  std::function<void()> e_fc_data;          // its field changes
  std::function<void()> write_data_dialog;  // writes it from the data set
  // The reference spacings of the d slots: 'P' at the reference pressure,
  // 'T' at the reference temperature.
  std::function<void(char mode)> define_d0_uvw;
  // Its push buttons, and the reference-value dialogs of the fit tabs and
  // the "Norm. Param" page.
  std::function<void()> show_all;                 // "Show All" / "Show Input"
  std::function<void()> set_group;                // "Set": the selection into a group
  std::function<void(int kind)> setting_v0_dialog;  // "Define Vo" for 1 V0, 2 a0, 3 b0, 4 c0
  std::function<void()> setting_d0_dialog;        // "Define do"
};

// The live tables.
fit_tab_procedures& fit_tab(int kind);  // kind 1-5
plot_procedures& plot_side();
data_procedures& data_side();

// The tables as the program builds them; the live tables start as these.
fit_tab_procedures builtin_fit_tab(int kind);
plot_procedures builtin_plot_side();
data_procedures builtin_data_side();

// Puts the built-in tables back into the live ones (after a test's recorders).
void restore_builtin_procedures();

}  // namespace kalvor7

#endif
