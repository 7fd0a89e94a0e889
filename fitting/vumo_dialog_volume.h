// The Volume tab (plot kind 1, slots 1-3 of edat): its EoS pages, their fit
// and their estimation, as the fit-tab operations on the Volume tab's
// descriptor. The shell reaches them through the tab's row of the procedure
// tables.
#ifndef KALVOR7_VUMO_DIALOG_VOLUME_H
#define KALVOR7_VUMO_DIALOG_VOLUME_H

#include "pelk_eos.h"

namespace kalvor7 {

// ---- EoS pages 158, 146, 152 --------------------------------------------------
void e_fc_eosv();                                        // their field changes
void rd_eosv_values(int slot, pelk_eos::EOS_TYPE& eos);  // the selected page into slot 1-3
void wd_eosv(int page);                                  // draws page 158, 146 or 152
void wd_eosv_values(int slot, const pelk_eos::EOS_TYPE& eos);
void wd_eosv_labels(const pelk_eos::EOS_TYPE& eos);
void wd_eosv_state(const pelk_eos::EOS_TYPE& eos);
void state_buttons_v(const pelk_eos::EOS_TYPE& eos);

// ---- Fit and estimation of slot neos_vol ------------------------------------------
void calc_lsq_eosv();
void calc_estimation_eosv();

}  // namespace kalvor7

#endif
