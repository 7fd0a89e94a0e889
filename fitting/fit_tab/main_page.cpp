// The tab page of a fit tab: its group row, the log box and the Plot frame,
// refreshed from the shared state, and their field changes with the checks
// that refuse a plot the data or the active EoS cannot serve.
#include <cmath>
#include <string>

#include "fit_tab/fit_tab_internal.h"
#include "kit.h"
#include "fit_tab/log_window.h"
#include "pelk_io_messages.h"

namespace kalvor7 {

using namespace fit_tab_internal;

namespace {

// Column numbers handed to has_column when the axis checks ask whether the data carry a
// temperature or a pressure.
constexpr int T_COLUMN = 4, P_COLUMN = 6;

// Works on whichever dialog is selected, so callers run WDialogSelect first.
void put_state(std::initializer_list<int> fields, int state) {
  for (int f : fields) kit::WDialogFieldState(f, state);
}

// Field state of the show routines' modes 0, 1, 2.
int state_of_mode(int mode) { return mode == 2 ? HIDDEN : mode == 1 ? ENABLED : DISABLED; }

// The states of the Plot frame's fields for the data and the active slots.
void plot_field_states(const fit_tab_desc& tab) {
  const ids::fit_main_ids& f = tab.main;
  const bool no_data = data_points() < 1;
  const bool no_eos = !any_active(tab);
  const fit_tab_state st = tab_state(tab.kind);
  // With neither points nor an active slot the whole frame is locked. Clearing touches the boxes
  // alone: the ticks in the state are not written here, so a later call with points or an active
  // slot shows them again.
  if (no_data && no_eos) {
    kit::WDialogClearField(f.plot_data);
    kit::WDialogClearField(f.plot_eos);
    put_state({f.x_axis, f.y_axis, f.plot_data, f.plot_eos, f.isotherms, f.preferences}, DISABLED);
    return;
  }
  put_state({f.x_axis, f.y_axis, f.preferences}, ENABLED);
  if (no_data) {
    kit::WDialogClearField(f.plot_data);
    kit::WDialogFieldState(f.plot_data, DISABLED);
  } else {
    kit::WDialogFieldState(f.plot_data, ENABLED);
    kit::WDialogPutCheckBox(f.plot_data, st.plot_data);
  }
  if (no_eos) {
    kit::WDialogClearField(f.plot_eos);
    put_state({f.plot_eos, f.isotherms}, DISABLED);
    return;
  }
  kit::WDialogFieldState(f.plot_eos, ENABLED);
  kit::WDialogPutCheckBox(f.plot_eos, st.plot_eos);
  // Isotherms need a compression and a thermal model in some slot, active or not.
  bool isotherms = false;
  // Both models must sit in the same slot: imodel 2 with itherm 0 in slot 1 and imodel 0 with
  // itherm 3 in slot 2 leave the button disabled.
  for (int n = 1; n <= 3; ++n) {
    const pelk_eos::EOS_TYPE& e = edat.eos(tab.slot(n));
    isotherms = isotherms || (e.imodel > 0 && e.itherm > 0);
  }
  kit::WDialogFieldState(f.isotherms, isotherms ? ENABLED : DISABLED);
}

// The position is written only when a pointer is given: run() needs the text alone, while the
// other callers also keep the number to which a refused axis change is put back.
std::string menu_text(int field, int* position = nullptr) {
  int option = 0;
  std::string text;
  kit::WDialogGetMenu(field, option, text);
  if (position) *position = option;
  return text;
}

// The checks of the chosen axes against the data (while the data box is
// ticked) and against each active slot (while the curve box is ticked). A
// refusal is an error box and switches its box off; the axis choice stays.
class axis_checks {
 public:
  // The descriptor is held by reference and must outlive this object.
  explicit axis_checks(const fit_tab_desc& tab) : tab_(tab), st_(tab_state(tab.kind)) {}

  // Takes the axis texts afresh from the menus, checks X, then Y, and settles plot_active last
  // because either check may have set a box to 0. A box switched off for X is skipped for Y, so it
  // brings no second round of messages.
  void run() {
    kit::WDialogSelect(tab_.main.page);
    c_axis_x = menu_text(tab_.main.x_axis);
    c_axis_y = menu_text(tab_.main.y_axis);
    check_x(axis_quantity_of(tab_, c_axis_x));
    check_y(axis_quantity_of(tab_, c_axis_y));
    plot_active(tab_.kind) = st_.plot_eos != 0 || st_.plot_data != 0;
  }

 private:
  bool quantity_data() const { return has_column(tab_.quantity_column) || cell_defined; }

  // The data box is switched off when `missing`.
  void data(bool missing, std::string_view message) {
    // An unticked box draws no data, so a missing column is then no reason for a message.
    if (st_.plot_data != 1 || !missing) return;
    pelk_io_messages::error_message(message);
    st_.plot_data = 0;
    kit::WDialogPutCheckBox(tab_.main.plot_data, 0);
  }
  // Every active slot that fails shows the message; the curve box goes off.
  template <class Fails>
  void each_slot(Fails fails, std::string_view message) {
    // The tick is tested once, before the loop, so a failure in one slot does not stop the others:
    // if slots 1 and 3 are active and both fail, the message appears twice.
    if (st_.plot_eos != 1) return;
    for (int n = 1; n <= 3; ++n) {
      if (st_.iactive_eos(n) == 0 || !fails(edat.eos(tab_.slot(n)))) continue;
      pelk_io_messages::error_message(message);
      st_.plot_eos = 0;
      kit::WDialogPutCheckBox(tab_.main.plot_eos, 0);
    }
  }
  // Heat capacities: the first failing slot ends the checks.
  void heat_capacity() {
    if (st_.plot_eos != 1) return;
    for (int n = 1; n <= 3; ++n) {
      if (st_.iactive_eos(n) == 0) continue;
      const pelk_eos::EOS_TYPE& e = edat.eos(tab_.slot(n));
      std::string_view message;
      // The order matters: vscalemgd is asked only about a slot that has both models, is not
      // linear and has a usable params(18). That parameter fails when it is zero or subnormal,
      // unless osc_allowed is set.
      if (e.imodel == 0 || e.itherm == 0 || e.linear)
        message = "Heat capacity cannot be used with actual active EoS Model!";
      else if (std::abs(e.params(18)) < SMALLEST_NORMAL && !e.osc_allowed)
        message = "Heat capacity cannot be calculated with current parameters!";
      else if (!pelk_eos::vscalemgd(e))
        message = "Heat capacity cannot be calculated with current scale values!";
      // An empty message means that this slot passed, and the next one is tried.
      if (message.empty()) continue;
      pelk_io_messages::error_message(message);
      st_.plot_eos = 0;
      kit::WDialogPutCheckBox(tab_.main.plot_eos, 0);
      return;
    }
  }

  void check_x(axis_quantity q) {
    const bool no_p = !has_column(P_COLUMN), no_t = !has_column(T_COLUMN);
    const axis_check_texts& text = tab_.check_texts;
    // Quantities without a case, such as the datum's number, pass unchecked and leave both boxes
    // as they are.
    switch (q) {
      case axis_quantity::pressure:
        data(no_p, text.x_pressure);
        each_slot([](const pelk_eos::EOS_TYPE& e) { return e.imodel == 0; },
                  "An EoS is active with no model selected. No EoS can be plotted!");
        break;
      case axis_quantity::temperature:
        data(no_t, text.x_temperature);
        each_slot([](const pelk_eos::EOS_TYPE& e) { return e.itherm == 0; },
                  "An EoS is active with no thermal model selected. No EoS can be plotted!");
        break;
      case axis_quantity::strain:
        data(!quantity_data(), text.x_strain);
        each_slot([](const pelk_eos::EOS_TYPE& e) { return !strain_model(e.imodel); },
                  "Strain (f) cannot be used with actual active EoS Models!");
        break;
      case axis_quantity::measured:
      // Only the data box is at stake here; the active slots are not examined for these axes.
      case axis_quantity::ratio: data(!quantity_data(), text.x_measured); break;
      default: break;
    }
  }

  void check_y(axis_quantity q) {
    const bool no_p = !has_column(P_COLUMN), no_t = !has_column(T_COLUMN);
    const axis_check_texts& text = tab_.check_texts;
    switch (q) {
      case axis_quantity::modulus_p:
      case axis_quantity::modulus_pp:
        // Needs iorder 3 or more: a slot of order 2 is refused, one of order 3 passes. The data
        // box is not checked for these axes.
        each_slot([](const pelk_eos::EOS_TYPE& e) { return e.iorder < 3; },
                  "The order for active EoS Model was less than 3!");
        break;
      case axis_quantity::pressure:
        data(no_p, text.y_pressure);
        each_slot([](const pelk_eos::EOS_TYPE& e) { return e.imodel == 0; },
                  "Pressure cannot be used with actual active EoS Models!");
        break;
      case axis_quantity::norm_pressure:
        // Normalised pressure is computed from both the pressure and the measured quantity, so
        // lacking either one is enough to refuse the data.
        data(no_p || !quantity_data(), text.y_norm_pressure);
        each_slot([](const pelk_eos::EOS_TYPE& e) { return !strain_model(e.imodel); },
                  "Incompatible EoS Model was selected!");
        break;
      case axis_quantity::p_residual: data(no_p, "Data for Pressure is not available!"); break;
      case axis_quantity::measured:
      case axis_quantity::ratio: data(!quantity_data(), text.y_measured); break;
      case axis_quantity::alpha:
        data(no_t, "Data for Temperature is not available!");
        each_slot([](const pelk_eos::EOS_TYPE& e) { return e.itherm == 0; }, "EoS Thermal model was not selected!");
        break;
      case axis_quantity::cp:
      case axis_quantity::cv: heat_capacity(); break;
      default: break;
    }
  }

  const fit_tab_desc& tab_;
  fit_tab_state st_;
};

// A tab whose current page needs a direction first: the box, and nothing
// to draw.
bool direction_refused(const fit_tab_desc& tab) {
  // A null direction_missing marks a tab that never needs a direction; the test must come before
  // the call.
  if (tab.direction_missing == nullptr || !tab.direction_missing()) return false;
  pelk_io_messages::error_message("Please, define the direction [UVW] or plane (hkl)");
  // Only plot_active goes off; the ticks stay, so the caller decides what happens to the field
  // that was changed.
  plot_active(tab.kind) = false;
  return true;
}

}  // namespace

void clearopt_groups(const fit_tab_desc& tab) {
  kit::WDialogSelect(tab.main.page);
  for (int f : tab.main.groups) kit::WDialogClearField(f);
}

// Unlike clearopt_groups, neither state_groups selects the page; the caller must have done so.
void state_groups(const fit_tab_desc& tab, int state) {
  for (int f : tab.main.groups) kit::WDialogFieldState(f, state);
}

void state_groups(const fit_tab_desc& tab) {
  for (int g = 1; g <= N_GROUPS; ++g)
    kit::WDialogFieldState(tab.main.groups[static_cast<std::size_t>(g - 1)], grp_active(g) != 0 ? ENABLED : DISABLED);
}

void wd_eos_groups(const fit_tab_desc& tab) {
  kit::WDialogSelect(tab.main.page);
  for (int g = 1; g <= N_GROUPS; ++g)
    kit::WDialogPutCheckBox(tab.main.groups[static_cast<std::size_t>(g - 1)], dat_grp(tab.kind, g) != 0 ? 1 : 0);
  // With a single group there is nothing to choose. This must follow state_groups(tab), as in
  // write_tab_dialog, or the lock would be overwritten by the groups' own states.
  if (n_grp == 1) state_groups(tab, DISABLED);
}

void wd_data(const fit_tab_desc& tab) {
  const ids::fit_main_ids& f = tab.main;
  kit::WDialogSelect(f.page);
  if (data_points() < 1) {
    clearopt_groups(tab);
    state_groups(tab, DISABLED);
    kit::WDialogFieldState(f.set_reference, DISABLED);
    return;
  }
  state_groups(tab);
  for (int g = 1; g <= N_GROUPS; ++g)
    kit::WDialogPutCheckBox(f.groups[static_cast<std::size_t>(g - 1)], dat_grp(tab.kind, g) != 0 ? 1 : 0);
  kit::WDialogFieldState(f.set_reference, ENABLED);
}

// Redraws the page from the shared state in a fixed order: groups, current EoS page, matrix tab,
// log box, Plot frame. The axis globals are read back last, once the menus have been filled.
void write_tab_dialog(const fit_tab_desc& tab) {
  const ids::fit_main_ids& f = tab.main;
  const bool points = data_points() >= 1;
  clearopt_groups(tab);
  if (!points) {
    state_groups(tab, DISABLED);
    kit::WDialogFieldState(f.set_reference, DISABLED);
  } else {
    state_groups(tab);
    wd_eos_groups(tab);
    kit::WDialogFieldState(f.set_reference, ENABLED);
  }

  // Bound by reference, so turning 0 into 1 also makes the first EoS page the current one in the
  // shared state. A value outside 1 to 3 draws no EoS page.
  int& neos = tab_state(tab.kind).neos;
  if (neos == 0) neos = 1;
  if (neos >= 1 && neos <= 3) wd_eos(tab, eos_page_id(tab, neos));
  // wd_eos was given another page, so the main page is selected again before its fields are
  // touched.
  kit::WDialogSelect(f.page);

  bool matrix = false;
  // One slot with a matrix is enough to open the tab, whether or not that slot is active or
  // current.
  for (int n = 1; n <= 3; ++n) matrix = matrix || has_vcv(edat.eos(tab.slot(n)));
  kit::WDialogTabState(f.inner_tabs, tab.pages.vcv_page, matrix ? ENABLED : DISABLED);

  if (!points) {
    // Without points an open log window is closed before its box is cleared and locked, so the box
    // never shows off beside an open window.
    if (iwlog > 0) {
      close_window_ref();
      kit::WDialogSelect(f.page);
    }
    kit::WDialogClearField(f.log_on_window);
    kit::WDialogFieldState(f.log_on_window, DISABLED);
  } else {
    kit::WDialogFieldState(f.log_on_window, ENABLED);
    kit::WDialogPutCheckBox(f.log_on_window, iwlog >= 1 ? 1 : 0);
  }

  // clearopt_plot must come first: it clears both boxes, and plot_field_states then ticks them
  // again from the state.
  clearopt_plot(tab);
  plot_field_states(tab);

  c_axis_x = menu_text(f.x_axis, &i_axis_x);
  g_label_x.clear();
  c_axis_y = menu_text(f.y_axis, &i_axis_y);
  g_label_y.clear();
}

// Handles one field change named by mensaje. The new value is stored first and the axis checks run
// afterwards, since they read the stored ticks and menus; outside the two plot boxes they run only
// while a plot is active.
void e_fc_tab(const fit_tab_desc& tab) {
  const ids::fit_main_ids& f = tab.main;
  fit_tab_state st = tab_state(tab.kind);
  kit::WDialogSelect(mensaje.win);
  const int field = mensaje.value2;
  axis_checks checks(tab);
  auto checks_when_active = [&] {
    if (plot_active(tab.kind)) checks.run();
  };

  for (int g = 1; g <= N_GROUPS; ++g)
    if (field == f.groups[static_cast<std::size_t>(g - 1)]) {
      dat_grp(tab.kind, g) = ticked(field) ? 1 : 0;
      checks_when_active();
      return;
    }
  if (field == f.x_axis || field == f.y_axis) {
    const bool x = field == f.x_axis;
    if ((ticked(f.plot_data) || ticked(f.plot_eos)) && direction_refused(tab)) {
      // The menu already shows the new choice, while i_axis_x and i_axis_y still hold the last
      // accepted one. If X was at 2 and the user picks 4, the menu returns to 2 and c_axis_x is
      // untouched.
      kit::WDialogPutOption(field, x ? i_axis_x : i_axis_y);
      return;
    }
    PLOT_PREF_TYPE& pref = genpref(tab.kind);
    if (x) {
      c_axis_x = menu_text(field, &i_axis_x);
      g_label_x.clear();
      pref.xlabel_text.clear();
      // Limits and label text belonged to the former quantity and would not fit the new one.
      pref.xscale_user_limits = false;
    } else {
      c_axis_y = menu_text(field, &i_axis_y);
      g_label_y.clear();
      pref.ylabel_text.clear();
      pref.yscale_user_limits = false;
    }
    checks_when_active();
  } else if (field == f.log_on_window) {
    if (ticked(field)) open_window_ref();
    else close_window_ref();
    // Opening or closing the log window may leave another dialog selected, and the checks read
    // fields of this page.
    kit::WDialogSelect(f.page);
    checks_when_active();
  } else if (field == f.plot_data || field == f.plot_eos) {
    (field == f.plot_data ? st.plot_data : st.plot_eos) = ticked(field) ? 1 : 0;
    plot_active(tab.kind) = st.plot_eos != 0 || st.plot_data != 0;
    // The box stays ticked without a direction: it plots once one is set.
    if (plot_active(tab.kind) && !direction_refused(tab)) checks.run();
  } else {
    checks_when_active();
  }
}

void clearopt_plot(const fit_tab_desc& tab) {
  kit::WDialogSelect(tab.main.page);
  put_axis_menus(tab);
  kit::WDialogClearField(tab.main.plot_data);
  kit::WDialogClearField(tab.main.plot_eos);
}

// Differs from clearopt_plot in that the boxes get their ticks back from the state.
void wd_plot(const fit_tab_desc& tab) {
  kit::WDialogSelect(tab.main.page);
  put_axis_menus(tab);
  plot_field_states(tab);
}

void show_fields_data(const fit_tab_desc& tab, int state) {
  kit::WDialogSelect(tab.main.page);
  const int s = state == 1 ? ENABLED : DISABLED;
  state_groups(tab, s);
  kit::WDialogFieldState(tab.main.set_reference, s);
  // The full redraw comes after the plain enabling, so that missing data or inactive groups can
  // lock fields again.
  if (state == 1) write_tab_dialog(tab);
}

void show_fields_plot(const fit_tab_desc& tab, int state) {
  const ids::fit_main_ids& f = tab.main;
  kit::WDialogSelect(f.page);
  put_state({f.plot_box, f.x_label, f.x_axis, f.y_label, f.y_axis, f.plot_data, f.plot_eos, f.isotherms,
             f.preferences},
            state_of_mode(state));
  // wd_plot follows the common state because it sets the axes, boxes and buttons again by data and
  // active slots. Mode 2 must skip it, or those fields would lose their hidden state.
  if (state == 0 || state == 1) wd_plot(tab);
}

void show_fieldfit(const fit_tab_desc& tab, int state) {
  kit::WDialogSelect(tab.main.page);
  kit::WDialogFieldState(tab.main.log_on_window, state_of_mode(state));
}

// Puts the menus on their first option and leaves `page` selected; only the fields are reset, not
// the EoS in the slot.
void clear_dialog_eos(const fit_tab_desc& tab, int page) {
  const ids::eos_page_ids& f = tab.eos;
  kit::WDialogSelect(page);
  kit::WDialogClearField(f.active);
  kit::WDialogPutOption(f.group, 1);
  kit::WDialogPutOption(f.model, 1);
  kit::WDialogPutOption(f.thermal, 1);
  kit::WDialogPutRadioButton(f.order[0]);
  for (int id : {f.tref, f.compression_grid, f.thermal_grid, f.sig_p, f.sig_v, f.sig_t}) kit::WDialogClearField(id);
}

void clearopt_dialog_eos(const fit_tab_desc& tab, int page) {
  clear_dialog_eos(tab, page);
  // A direction id of 0 means that the tab has no such field.
  if (tab.eos.direction != 0) kit::WDialogClearField(tab.eos.direction);
  kit::WDialogPutOption(tab.eos.cross, 1);
}

void clear_dialog(const fit_tab_desc& tab) {
  clearopt_groups(tab);
  kit::WDialogClearField(tab.main.log_on_window);
  for (int page : tab.pages.eos_pages) clear_dialog_eos(tab, page);
  // The loop leaves an EoS page selected; wd_plot selects the main page itself, so it can come
  // last.
  wd_plot(tab);
}

void clearopt_dialog(const fit_tab_desc& tab) {
  clearopt_groups(tab);
  kit::WDialogClearField(tab.main.log_on_window);
  clearopt_plot(tab);
  // On return the last EoS page is the selected dialog, so a caller that goes on with main page
  // fields must select that page again.
  for (int page : tab.pages.eos_pages) clearopt_dialog_eos(tab, page);
}

}  // namespace kalvor7
