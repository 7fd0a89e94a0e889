// The b tab (plot kind 3, slots 7-9 of edat, linear EoS of
// the cell length b): its tab page, EoS pages, V-CV page, plot axes and series, the
// fit and the estimation, as the fit-tab operations on the tab's descriptor.
// The shell reaches them through the tab's row of the procedure tables.
#ifndef KALVOR7_VUMO_DIALOG_B_H
#define KALVOR7_VUMO_DIALOG_B_H

#include "pelk_eos.h"

namespace kalvor7 {

// ---- Called by the shell ----------------------------------------------------
void write_b_dialog();  // page 120 and its current EoS page
void clear_dialog_b();  // Open and Close: page 120, its EoS pages, the Plot frame
void e_fc_eosb();  // field changes of EoS pages 140, 103, 137
void e_fc_eosbc();  // field changes of the V-CV page 193
void e_fc_b();  // field changes of page 120
void wd_eosb(int page);  // draws EoS page 140, 103 or 137 from its slot
void wd_plot_b();  // the axis menus for datamode and the Plot frame's states
void write_dialog_eosbc();  // the V-CV page 193
void show_fields_datab(int state);  // 0 disabled, 1 enabled (and the page refreshed)
void show_fields_plotb(int state);  // 0 disabled, 1 enabled, 2 hidden
void show_fieldfit_b(int state);  // 0 disabled, 1 enabled, 2 hidden

// ---- EoS pages --------------------------------------------------------------
// n is the EoS page 1-3, which holds slot n + 6.
void rd_eosb_values(int n, pelk_eos::EOS_TYPE& eos);  // the selected page into the slot
void wd_eosb_values(int n, const pelk_eos::EOS_TYPE& eos);
void wd_eosb_labels(const pelk_eos::EOS_TYPE& eos);
void wd_eosb_state(const pelk_eos::EOS_TYPE& eos);
void state_buttons_b(const pelk_eos::EOS_TYPE& eos);  // Save and Export EoS
void clear_dialog_eosb(int page);  // one page of clear_dialog_b
void clearopt_dialog_eosb(int page);  // also the cross-term menu

// ---- Tab page 120 -----------------------------------------------------------
void clearopt_plot_b();  // axis menus for datamode; both plot boxes cleared
void wd_eosb_groups();  // the group boxes from dat_grp(3, g)
void wd_datab();  // the group boxes by grp_active and dat_grp, and the reference button
void state_groups_b();  // the group boxes by grp_active
void state_groups_b(int state);
void clearopt_groups_b();
void clearopt_dialog_b();  // the reset with the cross-term menus and clearopt_plot_b

// ---- Plot axes, titles and series (plot kind 3) -----------------------------
void preparing_legends_b();
void b_data_plot();
void preparing_plot_b(int group);

// ---- V-CV page 193 ----------------------------------------------------------
void read_dialog_eosbc();

// ---- Fit and estimation of slot neos_b + 6 ----------------------------------
void calc_lsq_eosb();
void calc_estimation_eosb();

}  // namespace kalvor7

#endif
