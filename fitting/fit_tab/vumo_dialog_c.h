// The c tab (plot kind 4, slots 10-12 of edat, linear EoS of
// the cell length c): its tab page, EoS pages, V-CV page, plot axes and series, the
// fit and the estimation, as the fit-tab operations on the tab's descriptor.
// The shell reaches them through the tab's row of the procedure tables.
#ifndef KALVOR7_VUMO_DIALOG_C_H
#define KALVOR7_VUMO_DIALOG_C_H

#include "pelk_eos.h"

namespace kalvor7 {

// ---- Called by the shell ----------------------------------------------------
void write_c_dialog();  // page 123 and its current EoS page
void clear_dialog_c();  // Open and Close: page 123, its EoS pages, the Plot frame
void e_fc_eosc();  // field changes of EoS pages 142, 145, 149
void e_fc_eoscc();  // field changes of the V-CV page 178
void e_fc_c();  // field changes of page 123
void wd_eosc(int page);  // draws EoS page 142, 145 or 149 from its slot
void wd_plot_c();  // the axis menus for datamode and the Plot frame's states
void write_dialog_eoscc();  // the V-CV page 178
void show_fields_datac(int state);  // 0 disabled, 1 enabled (and the page refreshed)
void show_fields_plotc(int state);  // 0 disabled, 1 enabled, 2 hidden
void show_fieldfit_c(int state);  // 0 disabled, 1 enabled, 2 hidden

// ---- EoS pages --------------------------------------------------------------
// n is the EoS page 1-3, which holds slot n + 9.
void rd_eosc_values(int n, pelk_eos::EOS_TYPE& eos);  // the selected page into the slot
void wd_eosc_values(int n, const pelk_eos::EOS_TYPE& eos);
void wd_eosc_labels(const pelk_eos::EOS_TYPE& eos);
void wd_eosc_state(const pelk_eos::EOS_TYPE& eos);
void state_buttons_c(const pelk_eos::EOS_TYPE& eos);  // Save and Export EoS
void clear_dialog_eosc(int page);  // one page of clear_dialog_c
void clearopt_dialog_eosc(int page);  // also the cross-term menu

// ---- Tab page 123 -----------------------------------------------------------
void clearopt_plot_c();  // axis menus for datamode; both plot boxes cleared
void wd_eosc_groups();  // the group boxes from dat_grp(4, g)
void wd_datac();  // the group boxes by grp_active and dat_grp, and the reference button
void state_groups_c();  // the group boxes by grp_active
void state_groups_c(int state);
void clearopt_groups_c();
void clearopt_dialog_c();  // the reset with the cross-term menus and clearopt_plot_c

// ---- Plot axes, titles and series (plot kind 4) -----------------------------
void preparing_legends_c();
void c_data_plot();
void preparing_plot_c(int group);

// ---- V-CV page 178 ----------------------------------------------------------
void read_dialog_eoscc();

// ---- Fit and estimation of slot neos_c + 9 ----------------------------------
void calc_lsq_eosc();
void calc_estimation_eosc();

}  // namespace kalvor7

#endif
