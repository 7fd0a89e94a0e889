// The Volume tab on the fit-tab operations.
#include "vumo_dialog_volume.h"

#include "fit_tab.h"

namespace kalvor7 {

namespace {
// Every wrapper below gets its tab through this one call, so the choice of plot kind 1 stands in a
// single place. The pointer is dereferenced untested, so kind 1 must have a descriptor.
const fit_tab_desc& volume() { return *fit_tab_descriptor(1); }
}  // namespace

void e_fc_eosv() { e_fc_eos(volume()); }
void rd_eosv_values(int slot, pelk_eos::EOS_TYPE& eos) { rd_eos_values(volume(), slot, eos); }
void wd_eosv(int page) { wd_eos(volume(), page); }
void wd_eosv_values(int slot, const pelk_eos::EOS_TYPE& eos) { wd_eos_values(volume(), slot, eos); }
void wd_eosv_labels(const pelk_eos::EOS_TYPE& eos) { wd_eos_labels(volume(), eos); }
void wd_eosv_state(const pelk_eos::EOS_TYPE& eos) { wd_eos_state(volume(), eos); }
void state_buttons_v(const pelk_eos::EOS_TYPE& eos) { state_buttons(volume(), eos); }
void calc_lsq_eosv() { calc_lsq_eos(volume()); }
// The cast drops the result deliberately: callers of this void form get no outcome back.
void calc_estimation_eosv() { (void)calc_estimation_eos(volume()); }

}  // namespace kalvor7
