// The b tab on the fit-tab operations.
#include "fit_tab/vumo_dialog_b.h"

#include "fit_tab/fit_tab.h"

namespace kalvor7 {

namespace {
// The pointer is dereferenced at once, so a descriptor for plot kind 3 must exist before any
// function below is called. A different number would move all of them to another tab.
const fit_tab_desc& t() { return *fit_tab_descriptor(3); }
}  // namespace

void write_b_dialog() { write_tab_dialog(t()); }
void clear_dialog_b() { clear_dialog(t()); }
void e_fc_eosb() { e_fc_eos(t()); }
// Clears replot on entry and sets it again for each change except an axis choice equal to the
// other axis. That choice brings a message and the old menu position back, so the caller can go by
// replot afterwards.
void e_fc_eosbc() { e_fc_eosc(t()); }
void e_fc_b() { e_fc_tab(t()); }
void wd_eosb(int page) { wd_eos(t(), page); }
void wd_plot_b() { wd_plot(t()); }
void write_dialog_eosbc() { write_dialog_eosc(t()); }
void show_fields_datab(int state) { show_fields_data(t(), state); }
void show_fields_plotb(int state) { show_fields_plot(t(), state); }
void show_fieldfit_b(int state) { show_fieldfit(t(), state); }
// n counts this tab's pages from 1, so page 3 goes with slot 9; the caller must pass the EoS that
// belongs to that page.
void rd_eosb_values(int n, pelk_eos::EOS_TYPE& eos) { rd_eos_values(t(), n, eos); }
void wd_eosb_values(int n, const pelk_eos::EOS_TYPE& eos) { wd_eos_values(t(), n, eos); }
void wd_eosb_labels(const pelk_eos::EOS_TYPE& eos) { wd_eos_labels(t(), eos); }
void wd_eosb_state(const pelk_eos::EOS_TYPE& eos) { wd_eos_state(t(), eos); }
void state_buttons_b(const pelk_eos::EOS_TYPE& eos) { state_buttons(t(), eos); }
void clear_dialog_eosb(int page) { clear_dialog_eos(t(), page); }
void clearopt_dialog_eosb(int page) { clearopt_dialog_eos(t(), page); }
void clearopt_plot_b() { clearopt_plot(t()); }
void wd_eosb_groups() { wd_eos_groups(t()); }
void wd_datab() { wd_data(t()); }
void state_groups_b() { state_groups(t()); }
void state_groups_b(int state) { state_groups(t(), state); }
void clearopt_groups_b() { clearopt_groups(t()); }
void clearopt_dialog_b() { clearopt_dialog(t()); }
void preparing_legends_b() { preparing_legends(t()); }
void b_data_plot() { data_plot(t()); }
void preparing_plot_b(int group) { preparing_plot(t(), group); }
// Overwrites the shared ticks, axis positions, axis titles and confidence level with what the page
// shows, so the page must have been written for this tab first.
void read_dialog_eosbc() { read_dialog_eosc(t()); }
void calc_lsq_eosb() { calc_lsq_eos(t()); }
void calc_estimation_eosb() { (void)calc_estimation_eos(t()); }

}  // namespace kalvor7
