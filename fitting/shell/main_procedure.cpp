// The event loop: the window brought into its initial state, then every
// message dispatched to its handler until the program is to end.
#include "shell/main_procedure.h"

#include <algorithm>
#include <string>

#include "shell/help.h"
#include "kit.h"
#include "fit_tab/log_window.h"
#include "pelk_io_messages.h"
#include "state/procedure_tables.h"
#include "shell/settings.h"
#include "state/vumo_ids.h"
#include "state/vumo_parameters.h"
#include "shell/vumo_procedures.h"

namespace kalvor7 {

namespace {

constexpr int RUBBER_BAND = 3;       // WGrInput mode: a rectangle
constexpr int BAND_COMPLETED = 5;    // WGrInput state of a finished band

bool is_fit_kind(int k) { return k >= 1 && k <= ids::FIT_TABS; }
bool is_plot_kind(int k) { return k >= 1 && k <= N_PLOT_KINDS; }

// The plot of a fit tab as its inner page asks: the confidence ellipses on
// the V-CV page, the main plot otherwise.
void draw_fit_kind(int k) {
  if (tab_state(k).neos > 3) plot_side().plotting_confidence();
  else plot_side().plotting_graph();
}

// The position of an inner page among the tab's pages: 1-3 the EoS pages,
// NEOS_VCV the V-CV page, 0 none.
int neos_of_page(const ids::page_row& row, int page) {
  for (int n = 1; n <= 3; ++n)
    if (row.eos_pages[static_cast<std::size_t>(n - 1)] == page) return n;
  return page == row.vcv_page ? NEOS_VCV : 0;
}

void entered_tab_page(int k) {
  const ids::page_row& row = ids::fit_tab_row(k);
  i_plot = k;
  kit::WDialogSelect(row.page);
  int inner = 0;
  kit::WDialogGetTab(row.inner_tabs, inner);
  if (const int n = neos_of_page(row, inner); n != 0) tab_state(k).neos = n;
  fit_tab(k).write_tab_page();
}

void entered_vcv_page(int k) {
  fit_tab_procedures& t = fit_tab(k);
  t.show_data_fields(0);
  t.show_plot_fields(2);
  t.show_fit_fields(2);
  tab_state(k).neos = NEOS_VCV;
  t.write_vcv_page();
}

void redraw_after_tab_change(int entered) {
  const ids::page_place p = ids::place_of(entered);
  if (p.kind != 0) {
    const int k = p.kind;
    const int neos = tab_state(k).neos;
    if (i_plot == PLOT_NONE) plot_side().plot_header();
    else if (i_plot != k) return;
    else if (neos >= 1 && neos <= 3) {
      if (plot_active(k)) plot_side().plotting_graph();
      else plot_side().plot_header();
    } else if (neos == NEOS_VCV) {
      plot_side().plotting_confidence();
    }
  } else if (entered == ids::PAGE_NORM) {
    if (plot_active(N_PLOT_KINDS)) plot_side().plotting_graph();
    else plot_side().plot_header();
  }
}

// A close request: true when it ends the program. Only the root window's
// does; the log window closes and unticks the log box of the tab shown; the
// isotherm dialog's close box acts as its "Exit"; another modeless dialog is
// unloaded.
bool close_request() {
  const int win = mensaje.win;
  if (win == 0) return true;
  if (iwlog >= 1 && win == iwlog) {
    close_window_ref();
    if (is_fit_kind(i_plot)) {
      kit::WDialogSelect(ids::fit_tab_row(i_plot).page);
      kit::WDialogPutCheckBox(ids::FLD_LOG_ON_WINDOW, 0);
    }
    return false;
  }
  if (win == ids::DLG_ISOTHERMS) {
    plot_side().close_dialog_isothermals();
  } else {
    kit::WDialogUnload(win);
    kit::WInfoError(1);  // a request for no loaded dialog changes nothing
  }
  return false;
}

// What start-up could not tell before the window existed.
void tell_startup_errors() {
  for (const std::string& text : startup_errors) pelk_io_messages::error_message(text);
  startup_errors.clear();
}

}  // namespace

void evento_keydown() {
  if (mensaje.value1 == KEY_F1) open_help(help_topic::main);
}

void evento_mouse() {
  kit::WindowSelect(nwin(2));
  const bool kind_shown = is_plot_kind(i_plot);
  if (mensaje.value1 == 1) {
    float x1 = 0.0f, y1 = 0.0f;
    plot_side().units_from_graphics(mensaje.gx, mensaje.gy, x1, y1);
    kit::IGrColour("green");
    int state = 0;
    float gx = 0.0f, gy = 0.0f;
    kit::WGrInput(RUBBER_BAND, state, gx, gy);
    if (state == BAND_COMPLETED && kind_shown) {
      float x2 = 0.0f, y2 = 0.0f;
      plot_side().units_from_graphics(gx, gy, x2, y2);
      // A band without width or height marks no range.
      if (x1 != x2 && y1 != y2) {
        PLOT_PREF_TYPE& g = genpref(i_plot);
        g.xscale_user_limits = true;
        g.yscale_user_limits = true;
        g.xscale_min = std::min(x1, x2);
        g.xscale_max = std::max(x1, x2);
        g.yscale_min = std::min(y1, y2);
        g.yscale_max = std::max(y1, y2);
      }
    }
  } else if (mensaje.value1 == 3 && kind_shown) {
    genpref(i_plot).xscale_user_limits = false;
    genpref(i_plot).yscale_user_limits = false;
  }
  plot_side().plotting_graph();
}

void evento_expose() {
  kit::WDialogSelect(ids::DLG_MAIN_PANEL);
  int page = 0;
  kit::WDialogGetTab(ids::TAB_MAIN, page);
  if (page == ids::PAGE_DATA) {
    // The Data page has no plot of its own: the pane keeps the one shown
    // when the page was entered, the plot of the current kind, at its new
    // size.
    if (!is_plot_kind(i_plot) || !plot_active(i_plot)) plot_side().plot_header();
    else if (is_fit_kind(i_plot)) draw_fit_kind(i_plot);
    else plot_side().plotting_graph();
  } else if (page == ids::PAGE_NORM) {
    plot_side().plotting_graph();
  } else if (i_plot == PLOT_NONE) {
    plot_side().plot_header();
  } else if (is_fit_kind(i_plot)) {
    if (!plot_active(i_plot)) plot_side().plot_header();
    else draw_fit_kind(i_plot);
  }
}

void evento_fieldchanged() {
  const int dialog = mensaje.win;
  const ids::page_place p = ids::place_of(dialog);
  if (mensaje.value1 != mensaje.value2) {
    // The focus moved on. An EoS page and the Isotherm Dialog still hear of
    // a grid of theirs left, whose cell may hold a text that is no number;
    // their handlers answer that and do nothing else.
    if (p.role == ids::page_role::eos_page) {
      const ids::eos_page_ids& f = ids::FIT_EOS[static_cast<std::size_t>(p.kind - 1)];
      if (mensaje.value1 == f.compression_grid || mensaje.value1 == f.thermal_grid) {
        kit::WDialogSelect(dialog);
        fit_tab(p.kind).eos_page_changed();
      }
    } else if (dialog == ids::DLG_ISOTHERMS && mensaje.value1 == ids::ISO_GRID) {
      plot_side().e_fc_isothermals();
    }
    return;
  }
  kit::WDialogSelect(dialog);
  if (p.kind != 0) {
    const int k = p.kind;
    fit_tab_procedures& t = fit_tab(k);
    switch (p.role) {
      case ids::page_role::eos_page:
        t.eos_page_changed();
        if (replot && plot_active(k)) plot_side().plotting_graph();
        break;
      case ids::page_role::vcv_page:
        t.vcv_page_changed();
        if (replot) plot_side().plotting_confidence();
        break;
      case ids::page_role::tab_page:
        t.tab_page_changed();
        if (plot_active(k)) {
          i_plot = k;
          draw_fit_kind(k);
        } else {
          i_plot = PLOT_NONE;
          plot_side().plot_header();
        }
        break;
      case ids::page_role::none: break;
    }
    return;
  }
  switch (dialog) {
    case ids::PAGE_DATA: data_side().e_fc_data(); break;
    case ids::PAGE_NORM:
      plot_side().e_fc_e();
      plot_side().plotting_graph();
      break;
    case ids::DLG_ISOTHERMS:
      plot_side().e_fc_isothermals();
      plot_side().plotting_graph();
      break;
    default: break;
  }
}

void evento_tabchanged() {
  const int left = mensaje.value1;
  const int entered = mensaje.value2;
  if (const ids::page_place l = ids::place_of(left); l.role == ids::page_role::vcv_page) {
    fit_tab_procedures& t = fit_tab(l.kind);
    t.show_data_fields(1);
    t.show_plot_fields(1);
    t.show_fit_fields(dat.n >= 1 ? 1 : 0);
  }
  const ids::page_place e = ids::place_of(entered);
  switch (e.role) {
    case ids::page_role::tab_page: entered_tab_page(e.kind); break;
    case ids::page_role::eos_page:
      tab_state(e.kind).neos = e.eos;
      fit_tab(e.kind).write_eos_page(entered);
      break;
    case ids::page_role::vcv_page: entered_vcv_page(e.kind); break;
    case ids::page_role::none:
      if (entered == ids::PAGE_NORM) {
        i_plot = N_PLOT_KINDS;
        plot_side().write_e_dialog();
      } else if (entered == ids::PAGE_DATA) {
        data_side().write_data_dialog();
      }
      break;
  }
  plot_side().isothermals_follow_page(entered);
  redraw_after_tab_change(entered);
}

void main_procedure() {
  if (exit_code != 0) return;
  kit::WMessageEnable(EV_FIELD_CHANGED, 1);
  kit::WMessageEnable(EV_TAB_CHANGED, 1);
  control_toolbar_1(0);
  initial_dialogs_conditions();
  fit_tab(1).write_tab_page();
  plot_side().init_main_graph();
  plot_side().plot_header();
  tell_startup_errors();

  for (;;) {
    kit::WMessage(evento, mensaje);
    switch (evento) {
      case EV_KEY_DOWN: evento_keydown(); break;
      case EV_MENU_SELECT:
        evento_menu();
        if (exit_code < 0) return;
        break;
      case EV_PUSH_BUTTON: evento_pushbutton(); break;
      case EV_MOUSE_BUTTON_DOWN: evento_mouse(); break;
      case EV_MOUSE_MOVE: plot_side().show_cursor_values(); break;
      // The pane repaints a plain expose from what was drawn last without
      // the program; the exposes and resizes the kit reports are redrawn.
      case EV_EXPOSE:
      case EV_RESIZE: evento_expose(); break;
      case EV_CLOSE_REQUEST:
        if (close_request()) return;
        break;
      case EV_FIELD_CHANGED: evento_fieldchanged(); break;
      case EV_TAB_CHANGED: evento_tabchanged(); break;
      default: break;
    }
  }
}

}  // namespace kalvor7
