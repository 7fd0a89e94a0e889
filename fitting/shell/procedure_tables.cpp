/*
 * Keeps the procedures through which the shell reaches the fit tabs, the plot and the data
 * dialogs, in three tables that callers get by reference. The builtin functions each make a fresh
 * table by value, and the accessors hand out the live one, made from it on first use. Assigning to
 * an entry of a live table therefore redirects later calls made through it, until the restore puts
 * the builtin set back.
 */
#include "state/procedure_tables.h"

#include <cassert>

#include "plot/cursor_readout.h"
#include "fit_tab/fit_tab.h"
#include "pelk_numeric.h"
#include "plot/plot_confidence.h"
#include "plot/plot_export.h"
#include "plot/preferences_dialog.h"
#include "data/vumo_dialog_data.h"
#include "plot/vumo_dialog_e.h"
#include "plot/vumo_isothermals.h"
#include "plot/vumo_plot.h"
#include "plot/vumo_preferences.h"

namespace kalvor7 {
namespace {

// What an entry holds until its procedure is built.
void nothing() {}
void nothing_with(int) {}

// Being a local static, the table is filled when first asked for, so even a caller running during
// static initialization finds every tab from 1 to ids::FIT_TABS built.
pelk::fixed_array<fit_tab_procedures, 1, ids::FIT_TABS>& live_fit_tabs() {
  static pelk::fixed_array<fit_tab_procedures, 1, ids::FIT_TABS> tabs = [] {
    pelk::fixed_array<fit_tab_procedures, 1, ids::FIT_TABS> t;
    for (int k = 1; k <= ids::FIT_TABS; ++k) t(k) = builtin_fit_tab(k);
    return t;
  }();
  return tabs;
}

plot_procedures& live_plot_side() {
  static plot_procedures plot = builtin_plot_side();
  return plot;
}

}  // namespace

// Every entry first gets a do-nothing function, so a tab without a descriptor can still be called
// through any of them; an empty std::function would throw instead.
fit_tab_procedures builtin_fit_tab(int kind) {
  assert(kind >= 1 && kind <= ids::FIT_TABS);
  fit_tab_procedures t;
  t.pages = &ids::fit_tab_row(kind);
  t.eos_page_changed = nothing;
  t.vcv_page_changed = nothing;
  t.tab_page_changed = nothing;
  t.write_tab_page = nothing;
  t.write_eos_page = nothing_with;
  t.write_vcv_page = nothing;
  t.write_axis_lists = nothing;
  t.show_data_fields = nothing_with;
  t.show_plot_fields = nothing_with;
  t.show_fit_fields = nothing_with;
  t.clear_tab = nothing;

  // What the fit-tab operations hold for this tab.
  if (const fit_tab_desc* d = fit_tab_descriptor(kind)) {
    // The lambdas hold the descriptor's address and no copy, so it must outlive the table. With it
    // bound, write_eos_page(2) becomes wd_eos(*d, 2).
    t.eos_page_changed = [d] { e_fc_eos(*d); };
    t.write_eos_page = [d](int page) { wd_eos(*d, page); };
    t.tab_page_changed = [d] { e_fc_tab(*d); };
    t.vcv_page_changed = [d] { e_fc_eosc(*d); };
    t.write_tab_page = [d] { write_tab_dialog(*d); };
    t.write_vcv_page = [d] { write_dialog_eosc(*d); };
    t.write_axis_lists = [d] { wd_plot(*d); };
    t.show_data_fields = [d](int mode) { show_fields_data(*d, mode); };
    t.show_plot_fields = [d](int mode) { show_fields_plot(*d, mode); };
    t.show_fit_fields = [d](int mode) { show_fieldfit(*d, mode); };
    // Both branches are wrapped in std::function because two lambdas have different types and the
    // conditional needs a common one.
    t.clear_tab = d->volume_reset ? std::function<void()>([d] { clearopt_dialog(*d); })
                                  : std::function<void()>([d] { clear_dialog(*d); });
  }
  return t;
}

plot_procedures builtin_plot_side() {
  plot_procedures p;
  p.preferences_default = preferences_default;
  p.init_main_graph = init_main_graph;
  p.plot_header = plot_header;
  p.plotting_graph = plotting_graph;
  p.plotting_confidence = plotting_confidence;
  p.show_cursor_values = show_cursor_values;
  p.print_plot = print_plot;
  p.save_plot = [] { save_plot(); };
  p.units_from_graphics = units_from_graphics;
  p.dialog_plot_preferences = [](int kind) { dialog_plot_preferences(kind); };
  p.show_dialog_isothermals = show_dialog_isothermals;
  p.close_dialog_isothermals = close_dialog_isothermals;
  p.e_fc_isothermals = e_fc_isothermals;
  p.isothermals_follow_page = isothermals_follow_page;
  p.e_fc_e = e_fc_e;
  p.write_e_dialog = write_e_dialog;
  p.clear_dialog_e = clear_dialog_e;
  return p;
}

data_procedures builtin_data_side() {
  data_procedures d;
  d.e_fc_data = e_fc_data;
  d.write_data_dialog = write_data_dialog;
  d.define_d0_uvw = [](char mode) { define_d0_uvw(mode); };
  d.show_all = data_show_all;
  d.set_group = data_set_group;
  d.setting_v0_dialog = setting_v0_dialog;
  d.setting_d0_dialog = setting_d0_dialog;
  return d;
}

// The index starts at 1, like the tab kinds.
fit_tab_procedures& fit_tab(int kind) { return live_fit_tabs()(kind); }

plot_procedures& plot_side() { return live_plot_side(); }

data_procedures& data_side() {
  static data_procedures data = builtin_data_side();
  return data;
}

// Assigns into the live tables without replacing the objects, so references taken earlier stay
// valid and see the restored entries.
void restore_builtin_procedures() {
  for (int k = 1; k <= ids::FIT_TABS; ++k) fit_tab(k) = builtin_fit_tab(k);
  plot_side() = builtin_plot_side();
  data_side() = builtin_data_side();
  restore_builtin_plot_kinds();
}

}  // namespace kalvor7
