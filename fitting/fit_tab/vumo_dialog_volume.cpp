// The Volume tab on the fit-tab operations.
#include "fit_tab/vumo_dialog_volume.h"

#include "fit_tab/fit_tab.h"

namespace kalvor7 {

namespace {
// Plot kind 1. Its slots are 1 to 3, so on this tab alone the page number and the slot number are
// the same.
const fit_tab_desc& volume() { return *fit_tab_descriptor(1); }
}  // namespace

void e_fc_eosv() { e_fc_eos(volume()); }
// The shared operation takes a page number here; passing the slot works because page n holds slot
// n on this tab.
void rd_eosv_values(int slot, pelk_eos::EOS_TYPE& eos) { rd_eos_values(volume(), slot, eos); }
void wd_eosv(int page) { wd_eos(volume(), page); }
void wd_eosv_values(int slot, const pelk_eos::EOS_TYPE& eos) { wd_eos_values(volume(), slot, eos); }
void wd_eosv_labels(const pelk_eos::EOS_TYPE& eos) { wd_eos_labels(volume(), eos); }
void wd_eosv_state(const pelk_eos::EOS_TYPE& eos) { wd_eos_state(volume(), eos); }
void state_buttons_v(const pelk_eos::EOS_TYPE& eos) { state_buttons(volume(), eos); }
void write_volume_dialog() { write_tab_dialog(volume()); }
void e_fc_volume() { e_fc_tab(volume()); }
void clearopt_plot_v() { clearopt_plot(volume()); }
void show_fields_datav(int state) { show_fields_data(volume(), state); }
void show_fields_plotv(int state) { show_fields_plot(volume(), state); }
void show_fieldfit_v(int state) { show_fieldfit(volume(), state); }
void clearopt_dialog_v() { clearopt_dialog(volume()); }
void wd_eosv_groups() { wd_eos_groups(volume()); }
void state_groups_v() { state_groups(volume()); }
void state_groups_v(int state) { state_groups(volume(), state); }
void clearopt_groups_v() { clearopt_groups(volume()); }
void clearopt_dialog_eosv(int page) { clearopt_dialog_eos(volume(), page); }
void wd_plot_v() { wd_plot(volume()); }
void preparing_legends_v() { preparing_legends(volume()); }
void volume_data_plot() { data_plot(volume()); }
void preparing_plot_v(int group) { preparing_plot(volume(), group); }
// With a single refined parameter among the ticked slots, X defaults to position 1 and Y goes into
// its menu at 0, because the search for Y skips the position X holds.
void write_dialog_eosvc() { write_dialog_eosc(volume()); }
// With X at position 1 and Y at 2, choosing 2 for X puts the X menu back to 1 and leaves replot
// false.
void e_fc_eosvc() { e_fc_eosc(volume()); }
void read_dialog_eosvc() { read_dialog_eosc(volume()); }
void calc_lsq_eosv() { calc_lsq_eos(volume()); }
// The returned value is discarded, as the function offers its caller no result.
void calc_estimation_eosv() { (void)calc_estimation_eos(volume()); }

}  // namespace kalvor7
