// The Volume tab (plot kind 1, slots 1-3 of edat): its tab page, EoS pages,
// V-CV page, plot axes and series, the fit and the estimation, as the fit-tab operations on the Volume tab's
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

// ---- Tab page 117 ---------------------------------------------------------------
void write_volume_dialog();
void e_fc_volume();
void clearopt_plot_v();
void show_fields_datav(int state);   // 0 disabled, 1 enabled (and the page refreshed)
void show_fields_plotv(int state);   // 0 disabled, 1 enabled, 2 hidden
void show_fieldfit_v(int state);     // 0 disabled, 1 enabled, 2 hidden
void clearopt_dialog_v();
void wd_eosv_groups();
void state_groups_v();
void state_groups_v(int state);
void clearopt_groups_v();
void clearopt_dialog_eosv(int page);

// ---- Plot axes, titles and series (plot kind 1) ---------------------------------
void wd_plot_v();
void preparing_legends_v();
void volume_data_plot();
void preparing_plot_v(int group);

// ---- V-CV page 104 -----------------------------------------------------------------
void write_dialog_eosvc();
void e_fc_eosvc();
void read_dialog_eosvc();

// ---- Fit and estimation of slot neos_vol ------------------------------------------
void calc_lsq_eosv();
void calc_estimation_eosv();

}  // namespace kalvor7

#endif
