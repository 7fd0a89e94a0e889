// The toolbar commands, the enabled state of the main toolbar, and the
// program's order of start-up and shutdown.
#include <array>

#include "help.h"
#include "kalvor7_resources.h"
#include "kit.h"
#include "pelk_numeric.h"
#include "procedure_tables.h"
#include "settings.h"
#include "vumo_ids.h"
#include "vumo_parameters.h"
#include "vumo_procedures.h"

namespace kalvor7 {

namespace {

constexpr int ITEM_ENABLED = 1;  // WMenuSetState item types
constexpr int ITEM_TICKED = 2;
constexpr int CURSOR_NORMAL = 0;
constexpr int CURSOR_READING = 3;

// The buttons control_toolbar_1 sets, in the order of its states.
struct toolbar_entry {
  int command;
  int initial;  // state 0
};
constexpr std::array<toolbar_entry, 6> MAIN_BUTTONS{{
    {ids::CMD_CLOSE_DATA, 0},
    {ids::CMD_OPEN_DATA, 1},
    {ids::CMD_SAVE, 0},
    {ids::CMD_CALCULATOR, 1},
    {ids::CMD_HELP, 1},
    {ids::CMD_EXIT, 1},
}};
// Entries 2-6 of a list of state -1, by button; entry 1 is not used.
constexpr std::array<int, 5> LISTED_BUTTONS{ids::CMD_CLOSE_DATA, ids::CMD_OPEN_DATA, ids::CMD_SAVE, ids::CMD_HELP,
                                            ids::CMD_EXIT};

// The plot of the kind shown, after a dialog that may have changed it.
void redraw_current_kind() {
  if (i_plot == PLOT_NONE) plot_side().plot_header();
  else if (i_plot <= ids::FIT_TABS && tab_state(i_plot).neos > 3) plot_side().plotting_confidence();
  else plot_side().plotting_graph();
}

void preferences() {
  const int k = i_plot >= 1 && i_plot <= N_PLOT_KINDS ? i_plot : 0;
  plot_side().dialog_plot_preferences(k);
  redraw_current_kind();
}

// The current page of the main panel written afresh; the "Data" page is not.
void rewrite_current_page() {
  kit::WDialogSelect(ids::DLG_MAIN_PANEL);
  int page = 0;
  kit::WDialogGetTab(ids::TAB_MAIN, page);
  if (page == ids::PAGE_NORM) {
    plot_side().write_e_dialog();
    return;
  }
  const ids::page_place p = ids::place_of(page);
  if (p.role == ids::page_role::tab_page) fit_tab(p.kind).write_tab_page();
}

}  // namespace

void control_toolbar_1(int state, std::optional<std::span<const int>> list) {
  kit::WindowSelect(nwin(1));
  if (state == 0 || state == 1) {
    for (const toolbar_entry& b : MAIN_BUTTONS) kit::WMenuSetState(b.command, ITEM_ENABLED, state == 1 ? 1 : b.initial);
  } else if (state == -1 && list && list->size() == 6) {
    for (std::size_t i = 0; i < LISTED_BUTTONS.size(); ++i) {
      const int v = (*list)[i + 1];
      if (v == 0 || v == 1) kit::WMenuSetState(LISTED_BUTTONS[i], ITEM_ENABLED, v);
    }
  }
}

void em_close() {
  // The data-file commands are not built yet.
}

void em_open() {
  // The data-file commands are not built yet.
}

void em_plot_reset() {
  plot_data_v = 0;
  plot_eos_v = 0;
  i_plot = PLOT_NONE;
  plot_active.fill(false);
  norm_plot.fill(0);
  kit::WMessageEnable(EV_MOUSE_MOVE, 0);
  // Mark Point goes off with the plot, so that its next press turns it on.
  kit::WMenuSetState(ids::CMD_MARK_POINT, ITEM_TICKED, 0);
  kit::WCursorShape(CURSOR_NORMAL);
  for (int k = 1; k <= N_PLOT_KINDS; ++k) {
    genpref(k).xscale_user_limits = false;
    genpref(k).yscale_user_limits = false;
  }
  plot_side().plot_header();
}

void em_plot_pointer() {
  bool any = false;
  for (int k = 1; k <= N_PLOT_KINDS; ++k) any = any || plot_active(k);
  if (!any) return;
  kit::WindowSelect(nwin(2));
  int ticked = 0;
  kit::WMenuGetState(ids::CMD_MARK_POINT, ITEM_TICKED, ticked);
  const int on = ticked == 1 ? 0 : 1;
  kit::WMenuSetState(ids::CMD_MARK_POINT, ITEM_TICKED, on);
  kit::WMessageEnable(EV_MOUSE_MOVE, on);
  kit::WCursorShape(on == 1 ? CURSOR_READING : CURSOR_NORMAL);
}

void evento_menu() {
  switch (mensaje.value1) {
    case ids::CMD_CLOSE_DATA: em_close(); break;
    case ids::CMD_OPEN_DATA: em_open(); break;
    case ids::CMD_PREFERENCES: preferences(); break;
    case ids::CMD_PRINT_PLOT: plot_side().print_plot(); break;
    case ids::CMD_RESET_PLOT:
      em_plot_reset();
      rewrite_current_page();
      break;
    case ids::CMD_CALCULATOR: em_calculator(); break;
    case ids::CMD_MARK_POINT: em_plot_pointer(); break;
    case ids::CMD_EXPORT_PLOT: plot_side().save_plot(); break;
    case ids::CMD_HELP: open_help(help_topic::main); break;
    case ids::CMD_ABOUT:
      about();
      kit::WDialogSelect(ids::DLG_MAIN_PANEL);
      break;
    case ids::CMD_EXIT: exit_code = EXIT_REQUESTED; break;
    default: break;
  }
}

int run() {
  pelk::set_flush_to_zero();
  kit::res::install(&resources());
  kit::WInitialise();
  initialize_main_variables();
  plot_side().preferences_default();
  load_settings();
  main_window();
  main_procedure();
  save_settings();
  kit::WindowClose();
  return 0;
}

}  // namespace kalvor7
