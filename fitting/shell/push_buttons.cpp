// The push buttons of the main panel, its tab pages and the isotherm
// dialog. Field ids are unique across the program's dialogs except the
// buttons the three EoS pages of a fit tab share: the page that sent the
// button (mensaje.win) tells which EoS slot is meant.
#include "shell/push_buttons.h"

#include <limits>
#include <optional>

#include "shell/help.h"
#include "kit.h"
#include "plot/vumo_plot.h"
#include "state/procedure_tables.h"
#include "files/vumo_eos_files.h"
#include "files/vumo_export_dialogs.h"
#include "state/vumo_ids.h"
#include "state/vumo_parameters.h"
#include "shell/vumo_procedures.h"

namespace kalvor7 {

namespace {

// A step counts as above zero beyond the smallest normal 4-byte real.
constexpr float TINY = std::numeric_limits<float>::min();
constexpr int HELP_BUTTON = 9;  // the value the kit sends for the help key

// The default ranges of an export by data mode, and which of them the
// export hands on.
struct export_defaults {
  table_range pressure, temperature;
  bool uses_pressure, uses_temperature;
};
std::optional<export_defaults> export_defaults_for(int mode) {
  switch (mode) {
    case DATAMODE_PV: return export_defaults{{0.0f, 10.0f, 0.1f}, {0.0f, 0.0f, 0.0f}, true, false};
    case DATAMODE_TV: return export_defaults{{0.0f, 0.0f, 0.0f}, {100.0f, 300.0f, 5.0f}, false, true};
    case DATAMODE_PTV: return export_defaults{{0.0f, 10.0f, 0.1f}, {100.0f, 300.0f, 5.0f}, true, true};
    default: return std::nullopt;
  }
}

// The slot of an export: the sending page's, else the tab's current EoS
// page's; 0 when neither names one.
int export_slot(int kind) {
  if (const ids::page_place p = ids::place_of(mensaje.win); p.role == ids::page_role::eos_page && p.kind == kind)
    return p.slot;
  const int neos = tab_state(kind).neos;
  return neos >= 1 && neos <= 3 ? ids::fit_tab_row(kind).slots[static_cast<std::size_t>(neos - 1)] : 0;
}

void export_button(int kind) {
  const std::optional<export_defaults> d = export_defaults_for(datamode);
  if (!d) return;
  const int slot = export_slot(kind);
  if (slot == 0) return;
  table_range p = d->pressure, t = d->temperature;
  export_conditions(p.from, p.to, p.step, t.from, t.to, t.step);
  if (d->uses_pressure && !(p.step > TINY)) return;
  if (d->uses_temperature && !(t.step > TINY)) return;
  export_eos_file(slot, d->uses_pressure ? std::optional(p) : std::nullopt,
                  d->uses_temperature ? std::optional(t) : std::nullopt);
}

// "Load" rewrites the page it filled and the tab's axis lists, and the plot
// shows the EoS it took.
void load_button(int kind) {
  const int page = mensaje.win;
  load_eos_file();
  fit_tab(kind).write_eos_page(page);
  fit_tab(kind).write_axis_lists();
  redraw_plot();
  kit::WDialogSelect(page);
}

// The plot as it stands after a dialog that may have changed it.
void refresh() {
  if (i_plot == PLOT_NONE) plot_side().plot_header();
  else plot_side().plotting_graph();
}

// The preferences of plot kind k; the plot then shows what they changed.
void preferences_then_redraw(int k) {
  plot_side().dialog_plot_preferences(k);
  redraw_plot();
}

// The reference-value dialog of quantity q: 1-4 V0 to c0, 5 and beyond d0.
void reference_dialog(int q) {
  if (q <= 4) data_side().setting_v0_dialog(q);
  else data_side().setting_d0_dialog();
}

void context_help() {
  if (mensaje.win != ids::DLG_MAIN_PANEL) {
    open_help(help_topic::main);
    return;
  }
  kit::WDialogSelect(ids::DLG_MAIN_PANEL);
  int page = 0;
  kit::WDialogGetTab(ids::TAB_MAIN, page);
  open_help(topic_of_page(page));
}

// Runs an action and selects the sending dialog again after it, so that
// later field operations address the dialog the user was working in.
template <class Action>
void keeping_sender(Action&& action) {
  const int sender = mensaje.win;
  action();
  kit::WDialogSelect(sender);
}

// The buttons of the fit tabs' pages; false when `button` is none of them.
bool fit_tab_button(int button) {
  for (int k = 1; k <= ids::FIT_TABS; ++k) {
    const ids::eos_page_ids& e = ids::FIT_EOS[static_cast<std::size_t>(k - 1)];
    const ids::fit_main_ids& m = ids::FIT_MAIN[static_cast<std::size_t>(k - 1)];
    if (button == e.save) save_eos_file();
    else if (button == e.load) load_button(k);
    else if (button == e.export_eos) keeping_sender([k] { export_button(k); });
    else if (button == m.isotherms) keeping_sender([] { plot_side().show_dialog_isothermals(); });
    else if (button == m.preferences) keeping_sender([k] { preferences_then_redraw(k); });
    else if (button == m.set_reference) {
      reference_dialog(k);
      kit::WDialogSelect(m.page);
      refresh();
    } else continue;
    return true;
  }
  return false;
}

// The reference buttons of the "Norm. Param" page; false when `button` is
// none of them.
bool norm_reference_button(int button) {
  for (std::size_t q = 0; q < ids::NORM_SECTIONS.size(); ++q) {
    if (ids::NORM_SECTIONS[q].reference != button) continue;
    keeping_sender([q] { reference_dialog(static_cast<int>(q) + 1); });
    refresh();
    return true;
  }
  return false;
}

}  // namespace

void evento_pushbutton() {
  const int button = mensaje.value1;
  if (fit_tab_button(button) || norm_reference_button(button)) return;
  switch (button) {
    case ids::ISO_EXIT: plot_side().close_dialog_isothermals(); break;
    case ids::NORM_PREFERENCES:
      keeping_sender([] { preferences_then_redraw(N_PLOT_KINDS); });
      break;
    case ids::DATA_SHOW_ALL: data_side().show_all(); break;
    case ids::DATA_SET_GROUP: data_side().set_group(); break;
    case HELP_BUTTON: context_help(); break;
    default: break;
  }
}

}  // namespace kalvor7
