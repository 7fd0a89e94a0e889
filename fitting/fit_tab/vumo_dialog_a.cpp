// The a tab on the fit-tab operations.
#include "fit_tab/vumo_dialog_a.h"

#include "fit_tab/fit_tab.h"

namespace kalvor7 {

namespace {
// Looked up on each call, so no reference is kept from static initialisation. The 2 is the a tab's
// plot kind, and every function below acts on the tab it selects, so it must agree with the pages
// and slots in the header.
const fit_tab_desc& a() { return *fit_tab_descriptor(2); }
}  // namespace

void write_a_dialog() { write_tab_dialog(a()); }
void clear_dialog_a() { clear_dialog(a()); }
void e_fc_eosa() { e_fc_eos(a()); }
void e_fc_eosac() { e_fc_eosc(a()); }
void e_fc_a() { e_fc_tab(a()); }
void wd_eosa(int page) { wd_eos(a(), page); }
void wd_plot_a() { wd_plot(a()); }
// The ticks and axis positions are not kept per tab, so this page starts from whatever another
// tab's V-CV page left in them. With no tick set, the first of slots 4 to 6 that has a V-CV matrix
// gets one.
void write_dialog_eosac() { write_dialog_eosc(a()); }
void show_fields_dataa(int state) { show_fields_data(a(), state); }
void show_fields_plota(int state) { show_fields_plot(a(), state); }
void show_fieldfit_a(int state) { show_fieldfit(a(), state); }
// n is the page number, not the slot: page 2 goes with slot 5.
void rd_eosa_values(int n, pelk_eos::EOS_TYPE& eos) { rd_eos_values(a(), n, eos); }
void wd_eosa_values(int n, const pelk_eos::EOS_TYPE& eos) { wd_eos_values(a(), n, eos); }
void wd_eosa_labels(const pelk_eos::EOS_TYPE& eos) { wd_eos_labels(a(), eos); }
void wd_eosa_state(const pelk_eos::EOS_TYPE& eos) { wd_eos_state(a(), eos); }
void state_buttons_a(const pelk_eos::EOS_TYPE& eos) { state_buttons(a(), eos); }
void clear_dialog_eosa(int page) { clear_dialog_eos(a(), page); }
void clearopt_plot_a() { clearopt_plot(a()); }
void wd_eosa_groups() { wd_eos_groups(a()); }
void wd_dataa() { wd_data(a()); }
void state_groups_a() { state_groups(a()); }
void state_groups_a(int state) { state_groups(a(), state); }
void clearopt_groups_a() { clearopt_groups(a()); }
void clearopt_dialog_a() { clearopt_dialog(a()); }
void clearopt_dialog_eosa(int page) { clearopt_dialog_eos(a(), page); }
void preparing_legends_a() { preparing_legends(a()); }
void a_data_plot() { data_plot(a()); }
void preparing_plot_a(int group) { preparing_plot(a(), group); }
void read_dialog_eosac() { read_dialog_eosc(a()); }
void calc_lsq_eosa() { calc_lsq_eos(a()); }
// The estimation's result is dropped here, so a caller of this function cannot tell how it ended.
void calc_estimation_eosa() { (void)calc_estimation_eos(a()); }

}  // namespace kalvor7
