// The UVW/hkl tab on the fit-tab operations.
#include "fit_tab/vumo_dialog_uvw.h"

#include "fit_tab/fit_tab.h"

namespace kalvor7 {

namespace {
// The functions of this tab carry the letter d, while its files are named uvw; both mean plot kind
// 5, the number that ties them to slots 13 to 15.
const fit_tab_desc& t() { return *fit_tab_descriptor(5); }
}  // namespace

void write_d_dialog() { write_tab_dialog(t()); }
void clear_dialog_d() { clear_dialog(t()); }
void e_fc_eosd() { e_fc_eos(t()); }
void e_fc_eosdc() { e_fc_eosc(t()); }
void e_fc_d() { e_fc_tab(t()); }
void wd_eosd(int page) { wd_eos(t(), page); }
void wd_plot_d() { wd_plot(t()); }
// The axis menus list each parameter refined in a ticked slot once. If slot 13 refines parameters
// 1 and 2, slot 14 refines 2 and 5, and both are ticked, the list has three names, with parameter
// 2 named by slot 13. Axis positions still at 0 then become 1 for X and 2 for Y.
void write_dialog_eosdc() { write_dialog_eosc(t()); }
void show_fields_datad(int state) { show_fields_data(t(), state); }
void show_fields_plotd(int state) { show_fields_plot(t(), state); }
void show_fieldfit_d(int state) { show_fieldfit(t(), state); }
void rd_eosd_values(int n, pelk_eos::EOS_TYPE& eos) { rd_eos_values(t(), n, eos); }
void wd_eosd_values(int n, const pelk_eos::EOS_TYPE& eos) { wd_eos_values(t(), n, eos); }
void wd_eosd_labels(const pelk_eos::EOS_TYPE& eos) { wd_eos_labels(t(), eos); }
void wd_eosd_state(const pelk_eos::EOS_TYPE& eos) { wd_eos_state(t(), eos); }
void state_buttons_d(const pelk_eos::EOS_TYPE& eos) { state_buttons(t(), eos); }
void clear_dialog_eosd(int page) { clear_dialog_eos(t(), page); }
void clearopt_dialog_eosd(int page) { clearopt_dialog_eos(t(), page); }
void clearopt_plot_d() { clearopt_plot(t()); }
void wd_eosd_groups() { wd_eos_groups(t()); }
void wd_datad() { wd_data(t()); }
void state_groups_d() { state_groups(t()); }
// Takes the state from the caller, where the overload without an argument goes by grp_active.
void state_groups_d(int state) { state_groups(t(), state); }
void clearopt_groups_d() { clearopt_groups(t()); }
void clearopt_dialog_d() { clearopt_dialog(t()); }
void preparing_legends_d() { preparing_legends(t()); }
void d_data_plot() { data_plot(t()); }
void preparing_plot_d(int group) { preparing_plot(t(), group); }
void read_dialog_eosdc() { read_dialog_eosc(t()); }
void calc_lsq_eosd() { calc_lsq_eos(t()); }
void calc_estimation_eosd() { (void)calc_estimation_eos(t()); }

}  // namespace kalvor7
