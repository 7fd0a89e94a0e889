// The field changes of a tab's EoS pages: a model choice or an edit goes
// into the slot and the page is drawn again; Estimate and Fit, check boxes
// that act as push buttons, run their action to its end here and are
// unticked again.
#include <string>

#include "fit_tab/fit_tab.h"
#include "fit_tab/fit_tab_internal.h"
#include "kit.h"
#include "fit_tab/log_window.h"
#include "pelk_io_messages.h"
#include "state/procedure_tables.h"
#include "data/uvw_direction.h"
#include "state/vumo_parameters.h"

namespace kalvor7 {

namespace {

using namespace fit_tab_internal;
using pelk_eos::EOS_TYPE;

// The unit warning of the Mie-Gruneisen-Debye model, with its own spacing.
constexpr std::string_view mgd_unit_warning =
    "Volumes in dataset and Vo in Eos must be in cm^3/mol,\r\n"
    "and pressures  in the  dataset  and the units of bulk \r\n"
    "moduli must be in GPa";

// The clicked one of Estimate and Fit ticked, the other unticked, when
// either is ticked.
void one_action_box(const fit_tab_desc& tab, int clicked) {
  const int other = clicked == tab.eos.fit ? tab.eos.estimate : tab.eos.fit;
  if (!ticked(clicked) && !ticked(other)) return;
  kit::WDialogPutCheckBox(clicked, 1);
  kit::WDialogPutCheckBox(other, 0);
}

// After a grid edit: Fit and the weights only when something is to be
// refined, a weight only when the data hold its sigmas (all points count).
void refine_state(const fit_tab_desc& tab) {
  const ids::eos_page_ids& f = tab.eos;
  if (!any_refine_box(tab)) {
    for (int id : {f.fit, f.sig_p, f.sig_v, f.sig_t}) kit::WDialogFieldState(id, DISABLED);
    return;
  }
  kit::WDialogFieldState(f.fit, ENABLED);
  if (any_sigp()) kit::WDialogFieldState(f.sig_p, ENABLED);
  if (any_sig_quantity(tab)) kit::WDialogFieldState(f.sig_v, ENABLED);
  if (any_sigt()) kit::WDialogFieldState(f.sig_t, ENABLED);
}

void estimate(const fit_tab_desc& tab, int n, int page) {
  const fit_tab_state st = tab_state(tab.kind);
  EOS_TYPE& e = edat.eos(tab.slot(n));
  rd_eos_values(tab, n, e);
  const auto held = e.iref;
  one_action_box(tab, tab.eos.estimate);
  st.mode_eos(n) = ticked(tab.eos.estimate) ? MODE_EOS_ESTIMATING : MODE_EOS_IDLE;
  if (tab.estimate_without_holds) clear_refine_boxes(tab);

  show_working_in_progress();
  const int status = calc_estimation_eos(tab);
  close_working_in_progress();
  kit::WDialogSelect(page);

  st.mode_eos(n) = MODE_EOS_IDLE;
  kit::WDialogPutCheckBox(tab.eos.estimate, 0);
  if (status == SA_NORMAL_END || status == SA_EVALUATION_LIMIT) {
    // The estimate replaces what was to be refined.
    clear_refine_boxes(tab);
    e.iref.fill(0);
  } else {
    // Nothing was estimated: the slot and its refine boxes stay as they were
    // (the page below is drawn from the slot's flags).
    e.iref = held;
    if (status != ESTIMATE_NOT_RUN) pelk_io_messages::info_message(sa_status_text(status));
  }
  st.iactive_eos(n) = 1;
  wd_eos(tab, page);
  replot = true;
}

void fit(const fit_tab_desc& tab, int n, int page) {
  const fit_tab_state st = tab_state(tab.kind);
  rd_eos_values(tab, n, edat.eos(tab.slot(n)));
  one_action_box(tab, tab.eos.fit);

  kit::WDialogSelect(tab.main.page);
  if (ticked(tab.main.log_on_window) && iwlog < 1) open_window_ref();
  kit::WDialogSelect(page);

  if (data_points() > 0) calc_lsq_eos(tab);
  kit::WDialogSelect(page);

  st.mode_eos(n) = MODE_EOS_IDLE;
  kit::WDialogPutCheckBox(tab.eos.fit, 0);
  st.iactive_eos(n) = 1;
  wd_eos(tab, page);
  replot = true;

  if (has_vcv(edat.eos(tab.slot(n)))) {
    kit::WDialogSelect(tab.main.page);
    kit::WDialogTabState(tab.main.inner_tabs, tab.pages.vcv_page, ENABLED);
  }
}

}  // namespace

void e_fc_eos(const fit_tab_desc& tab) {
  const int page = mensaje.win;
  kit::WDialogSelect(page);
  replot = false;
  const int n = eos_page_number(tab, page);
  if (n == 0 || tab.slot(n) > edat.n) return;
  if (mensaje.value1 != mensaje.value2) {
    // The focus left a grid with a cell the kit did not confirm: a text that
    // is no number (the kit holds it back from Enter too) is answered now,
    // before the button or field the user went to acts on the slot.
    answer_unreadable_cells(tab, edat.eos(tab.slot(n)), mensaje.value1);
    return;
  }
  // The page that sent the message is the one shown: the slot is its own
  // (the costs of an estimation read neos too).
  const fit_tab_state st = tab_state(tab.kind);
  st.neos = n;
  EOS_TYPE& e = edat.eos(tab.slot(n));
  const ids::eos_page_ids& f = tab.eos;
  const int field = mensaje.value2;
  fit_tab_procedures& procedures = fit_tab(tab.kind);

  if (field == f.active) {
    st.iactive_eos(n) = ticked(f.active) ? 1 : 0;
    wd_eos(tab, page);
    if (st.iactive_eos(1) != 0 || st.iactive_eos(2) != 0 || st.iactive_eos(3) != 0) procedures.write_axis_lists();
    replot = true;
  } else if (field == f.model) {
    rd_eos_values(tab, n, e);
    wd_eos(tab, page);
    procedures.write_axis_lists();
    replot = true;
  } else if (field == f.thermal) {
    rd_eos_values(tab, n, e);
    wd_eos(tab, page);
    if (tab.molar_units_for_mgd && e.itherm == THERMAL_MGD) pelk_io_messages::warning_message(mgd_unit_warning);
    procedures.write_axis_lists();
    replot = true;
  } else if (field == f.order[0] || field == f.order[1] || field == f.order[2] || field == f.cross ||
             (tab.q_compromise && field == f.q_compromise)) {
    rd_eos_values(tab, n, e);
    wd_eos(tab, page);
    replot = true;
  } else if (field == f.compression_grid || field == f.thermal_grid) {
    rd_eos_values(tab, n, e);
    wd_eos_values(tab, n, e);
    state_buttons(tab, e);
    replot = true;
    refine_state(tab);
  } else if (f.direction != 0 && field == f.direction) {
    if (mensaje.value1 == field) direction_field_changed();
  } else if (field == f.estimate || field == f.fit) {
    // A UVW/hkl page runs only on a direction or plane that its text names.
    if (f.direction != 0 && !direction_ready_for_run()) {
      kit::WDialogSelect(page);
      kit::WDialogPutCheckBox(field, 0);
      return;
    }
    if (field == f.estimate) estimate(tab, n, page);
    else fit(tab, n, page);
  } else if (field == f.group) {
    int option = 0;
    std::string text;
    kit::WDialogGetMenu(f.group, option, text);
    eos_grp(tab.slot(n)) = group_of_entry(text, eos_grp(tab.slot(n)));
  }
}

}  // namespace kalvor7
