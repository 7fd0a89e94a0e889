// The c tab on the fit-tab operations.
#include "fit_tab/vumo_dialog_c.h"

#include "fit_tab/fit_tab.h"

namespace kalvor7 {

namespace {
// Plot kind 4 selects the c tab. The lookup is the one place in this file that names the tab, so
// the pages and slots used below all follow from it.
const fit_tab_desc& t() { return *fit_tab_descriptor(4); }
}  // namespace

void write_c_dialog() { write_tab_dialog(t()); }
void clear_dialog_c() { clear_dialog(t()); }
// Without an argument this name is the handler of the c tab's EoS pages. The overload that takes a
// descriptor is the V-CV handler shared by the tabs, so dropping or adding the argument in a call
// switches to a different page's logic.
void e_fc_eosc() { e_fc_eos(t()); }
// The descriptor argument picks the shared V-CV handler, not the function above.
void e_fc_eoscc() { e_fc_eosc(t()); }
void e_fc_c() { e_fc_tab(t()); }
void wd_eosc(int page) { wd_eos(t(), page); }
void wd_plot_c() { wd_plot(t()); }
void write_dialog_eoscc() { write_dialog_eosc(t()); }
void show_fields_datac(int state) { show_fields_data(t(), state); }
void show_fields_plotc(int state) { show_fields_plot(t(), state); }
void show_fieldfit_c(int state) { show_fieldfit(t(), state); }
// Page 1 goes with slot 10 and page 3 with slot 12; n stays the page number.
void rd_eosc_values(int n, pelk_eos::EOS_TYPE& eos) { rd_eos_values(t(), n, eos); }
void wd_eosc_values(int n, const pelk_eos::EOS_TYPE& eos) { wd_eos_values(t(), n, eos); }
void wd_eosc_labels(const pelk_eos::EOS_TYPE& eos) { wd_eos_labels(t(), eos); }
void wd_eosc_state(const pelk_eos::EOS_TYPE& eos) { wd_eos_state(t(), eos); }
void state_buttons_c(const pelk_eos::EOS_TYPE& eos) { state_buttons(t(), eos); }
void clear_dialog_eosc(int page) { clear_dialog_eos(t(), page); }
void clearopt_dialog_eosc(int page) { clearopt_dialog_eos(t(), page); }
void clearopt_plot_c() { clearopt_plot(t()); }
void wd_eosc_groups() { wd_eos_groups(t()); }
void wd_datac() { wd_data(t()); }
void state_groups_c() { state_groups(t()); }
void state_groups_c(int state) { state_groups(t(), state); }
void clearopt_groups_c() { clearopt_groups(t()); }
void clearopt_dialog_c() { clearopt_dialog(t()); }
void preparing_legends_c() { preparing_legends(t()); }
void c_data_plot() { data_plot(t()); }
void preparing_plot_c(int group) { preparing_plot(t(), group); }
// The argumentless name ends in a second c because the name with one c is the shared operation
// called here.
void read_dialog_eoscc() { read_dialog_eosc(t()); }
void calc_lsq_eosc() { calc_lsq_eos(t()); }
void calc_estimation_eosc() { (void)calc_estimation_eos(t()); }

}  // namespace kalvor7
