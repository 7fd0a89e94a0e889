// The toolbar commands, the enabled state of the main toolbar, and the
// program's order of start-up and shutdown.
#include "shell/toolbar_commands.h"

#include <array>
#include <string>
#include <utility>

#include "shell/help.h"
#include "fit_tab/log_window.h"
#include "pelk_string_utilities.h"
#include "data/vumo_dialog_data.h"
#include "eos_datafile.h"
#include "resources/kalvor7_resources.h"
#include "kit.h"
#include "pelk_numeric.h"
#include "plot/cursor_readout.h"
#include "plot/vumo_plot.h"
#include "state/procedure_tables.h"
#include "shell/settings.h"
#include "state/vumo_ids.h"
#include "state/vumo_parameters.h"
#include "shell/vumo_procedures.h"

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

void preferences() {
  const int k = i_plot >= 1 && i_plot <= N_PLOT_KINDS ? i_plot : 0;
  plot_side().dialog_plot_preferences(k);
  redraw_plot();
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

namespace {

using pelk_eos::DATA_COL_A, pelk_eos::DATA_COL_B, pelk_eos::DATA_COL_C, pelk_eos::DATA_COL_V;
constexpr std::size_t LABEL_WIDTH = 60;

// The state without data, as at start-up: the toolbar, the fit pages
// enabled and Volume current, the Data page written empty and disabled,
// the label blank.
void no_data_state() {
  control_toolbar_1(0);
  dat = pelk_eos::EOS_DATA_LIST_TYPE{};
  n_grp = 0;
  for (auto& m : m_grp) m.clear();
  kit::WDialogSelect(ids::DLG_MAIN_PANEL);
  for (int page : {ids::PAGE_VOLUME, ids::PAGE_A, ids::PAGE_B, ids::PAGE_C})
    kit::WDialogTabState(ids::TAB_MAIN, page, 1);
  kit::WDialogSetTab(ids::TAB_MAIN, ids::PAGE_VOLUME);
  data_side().write_data_dialog();
  initial_dialogs_conditions();
  fit_tab(1).write_tab_page();
  kit::WDialogSelect(ids::DLG_MAIN_PANEL);
}

void clear_pages() {
  for (int k = 1; k <= ids::FIT_TABS; ++k) fit_tab(k).clear_tab();
  plot_side().clear_dialog_e();
}

// Mark Point goes off with the plot it reads, and its read-out with it, so
// that the next press turns it on again over a new plot.
void mark_point_off() {
  kit::WMessageEnable(EV_MOUSE_MOVE, 0);
  kit::WMenuSetState(ids::CMD_MARK_POINT, ITEM_TICKED, 0);
  kit::WCursorShape(CURSOR_NORMAL);
  clear_cursor_values();
}

}  // namespace

std::string data_file_label(std::string_view path) {
  const std::string p = pelk_string_utilities::trim(path);
  if (p.size() <= LABEL_WIDTH) return p;
  for (std::size_t at = p.find('/'); at != std::string::npos; at = p.find('/', at + 1)) {
    const std::string tail = pelk_string_utilities::trim(std::string_view(p).substr(at));
    if (tail.size() <= LABEL_WIDTH) return at == 0 ? p : " ..." + tail;
  }
  return p;
}

void em_close() {
  exit_code = 0;
  if (iwlog > 0) close_window_ref();
  initialize_main_variables();
  plot_side().plot_header();
  mark_point_off();
  clear_pages();
  no_data_state();
}

void em_open() {
  exit_code = 0;
  std::string path;
  kit::selecting_file("Data files|*.dat|", path, "load", "Load Experimental data file for Kalvor7-GUI Program");
  if (pelk_string_utilities::trim(path).empty()) return;
  path = pelk_string_utilities::file_name_to_read(path);
  // The file is read aside first: one that cannot be read leaves the data,
  // the pages, the plot and the label as they were, after the reader's box.
  pelk_eos::EOS_DATA_LIST_TYPE read;
  if (!read_datafile(path, read)) return;
  if (iwlog > 0) close_window_ref();
  plot_side().plot_header();
  mark_point_off();
  clear_pages();
  initialize_main_variables();
  take_datafile(path, std::move(read));
  const bool points = dat.n >= 1;
  if (points) {
    define_v0(datamode == DATAMODE_TV ? 'T' : 'P');
    kit::WDialogSelect(ids::DLG_MAIN_PANEL);
    kit::WDialogTabState(ids::TAB_MAIN, ids::PAGE_DATA, 1);
    if (ncdat == 0) {
      control_toolbar_1(0);
    } else {
      constexpr std::array<int, 6> close_on{-1, 1, -1, -1, -1, -1};
      control_toolbar_1(-1, close_on);
    }
  }
  // A file without points leaves nothing to show but its name.
  if (!points) no_data_state();
  kit::WDialogSelect(ids::DLG_MAIN_PANEL);
  kit::WDialogPutString(ids::FLD_DATA_FILE, data_file_label(path));
  if (!points) return;

  const auto has = [](int flag) { return dat.icol(flag) != 0; };
  const bool v = has(DATA_COL_V) || cell_defined, a = has(DATA_COL_A) || cell_defined,
             b = has(DATA_COL_B) || cell_defined, c = has(DATA_COL_C) || cell_defined;
  const std::array<std::pair<int, bool>, 6> pages{{{ids::PAGE_VOLUME, v},
                                                   {ids::PAGE_A, a},
                                                   {ids::PAGE_B, b},
                                                   {ids::PAGE_C, c},
                                                   {ids::PAGE_D, cell_defined},
                                                   {ids::PAGE_NORM, v || a || b || c || cell_defined}}};
  kit::WDialogSelect(ids::DLG_MAIN_PANEL);
  for (const auto& [page, on] : pages) kit::WDialogTabState(ids::TAB_MAIN, page, on ? 1 : 0);

  // The first page that has data, in the order of the tabs.
  constexpr std::array<int, 4> FIRST_PAGES{ids::PAGE_VOLUME, ids::PAGE_A, ids::PAGE_B, ids::PAGE_C};
  const std::array<bool, 4> open{v, has(DATA_COL_A), has(DATA_COL_B), has(DATA_COL_C)};
  for (int k = 1; k <= 4; ++k) {
    if (!open[static_cast<std::size_t>(k - 1)]) continue;
    i_plot = k;
    kit::WDialogSetTab(ids::TAB_MAIN, FIRST_PAGES[static_cast<std::size_t>(k - 1)]);
    fit_tab(k).write_tab_page();
    break;
  }
  kit::WDialogSelect(ids::DLG_MAIN_PANEL);
}

void em_plot_reset() {
  plot_data_v = 0;
  plot_eos_v = 0;
  i_plot = PLOT_NONE;
  plot_active.fill(false);
  norm_plot.fill(0);
  mark_point_off();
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
