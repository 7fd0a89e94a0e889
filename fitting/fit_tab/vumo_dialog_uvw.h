// The UVW/hkl tab (plot kind 5, slots 13-15 of edat, linear EoS of the
// spacing of each page's direction [uvw] or plane (hkl)): its tab page, EoS
// pages, V-CV page, plot axes and series, the fit and the estimation, as the
// fit-tab operations on the tab's descriptor. The shell reaches them through
// the tab's row of the procedure tables; the direction entry of its pages is
// uvw_direction.h.
#ifndef KALVOR7_VUMO_DIALOG_UVW_H
#define KALVOR7_VUMO_DIALOG_UVW_H

#include "pelk_eos.h"

namespace kalvor7 {

// ---- Called by the shell ----------------------------------------------------
void write_d_dialog();  // page 174 and its current EoS page
void clear_dialog_d();  // Open and Close: page 174, its EoS pages, the Plot frame
void e_fc_eosd();  // field changes of EoS pages 105, 122, 136
void e_fc_eosdc();  // field changes of the V-CV page 171
void e_fc_d();  // field changes of page 174
void wd_eosd(int page);  // draws EoS page 105, 122 or 136 from its slot
void wd_plot_d();  // the axis menus for datamode and the Plot frame's states
void write_dialog_eosdc();  // the V-CV page 171
void show_fields_datad(int state);  // 0 disabled, 1 enabled (and the page refreshed)
void show_fields_plotd(int state);  // 0 disabled, 1 enabled, 2 hidden
void show_fieldfit_d(int state);  // 0 disabled, 1 enabled, 2 hidden

// ---- EoS pages --------------------------------------------------------------
// n is the EoS page 1-3, which holds slot n + 12.
void rd_eosd_values(int n, pelk_eos::EOS_TYPE& eos);  // the selected page into the slot
void wd_eosd_values(int n, const pelk_eos::EOS_TYPE& eos);
void wd_eosd_labels(const pelk_eos::EOS_TYPE& eos);
void wd_eosd_state(const pelk_eos::EOS_TYPE& eos);
void state_buttons_d(const pelk_eos::EOS_TYPE& eos);  // Save and Export EoS
void clear_dialog_eosd(int page);  // one page of clear_dialog_d
void clearopt_dialog_eosd(int page);  // also the cross-term menu and the direction field

// ---- Tab page 174 -----------------------------------------------------------
void clearopt_plot_d();  // axis menus for datamode; both plot boxes cleared
void wd_eosd_groups();  // the group boxes from dat_grp(5, g)
void wd_datad();  // the group boxes by grp_active and dat_grp, and the reference button
void state_groups_d();  // the group boxes by grp_active
void state_groups_d(int state);
void clearopt_groups_d();
void clearopt_dialog_d();  // the reset with the cross-term menus and clearopt_plot_d

// ---- Plot axes, titles and series (plot kind 5) -----------------------------
void preparing_legends_d();
void d_data_plot();
void preparing_plot_d(int group);

// ---- V-CV page 171 ----------------------------------------------------------
void read_dialog_eosdc();

// ---- Fit and estimation of slot neos_d + 12 ---------------------------------
void calc_lsq_eosd();
void calc_estimation_eosd();

}  // namespace kalvor7

#endif
