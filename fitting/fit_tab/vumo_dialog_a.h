// The a tab (plot kind 2, slots 4-6 of edat, linear EoS of the cell length
// a): its tab page, EoS pages, V-CV page, plot axes and series, the fit and
// the estimation, as the fit-tab operations on the a tab's descriptor. The
// shell reaches them through the tab's row of the procedure tables.
#ifndef KALVOR7_VUMO_DIALOG_A_H
#define KALVOR7_VUMO_DIALOG_A_H

#include "pelk_eos.h"

namespace kalvor7 {

// ---- Called by the shell ------------------------------------------------------------
void write_a_dialog();                 // page 118 and its current EoS page
void clear_dialog_a();                 // Open and Close: page 118, its EoS pages, the axis menus
void e_fc_eosa();                      // field changes of EoS pages 106, 128, 131
void e_fc_eosac();                     // field changes of the V-CV page 170
void e_fc_a();                         // field changes of page 118
void wd_eosa(int page);                // draws EoS page 106, 128 or 131 from slot 4, 5 or 6
void wd_plot_a();                      // the axis menus for datamode and the Plot frame's states
void write_dialog_eosac();             // the V-CV page 170
void show_fields_dataa(int state);     // 0 disabled, 1 enabled (and the page refreshed)
void show_fields_plota(int state);     // 0 disabled, 1 enabled, 2 hidden
void show_fieldfit_a(int state);       // 0 disabled, 1 enabled, 2 hidden

// ---- EoS pages ----------------------------------------------------------------------
// n is the EoS page 1-3, which holds slot n + 3.
void rd_eosa_values(int n, pelk_eos::EOS_TYPE& eos);  // the selected page into the slot
void wd_eosa_values(int n, const pelk_eos::EOS_TYPE& eos);
void wd_eosa_labels(const pelk_eos::EOS_TYPE& eos);
void wd_eosa_state(const pelk_eos::EOS_TYPE& eos);
void state_buttons_a(const pelk_eos::EOS_TYPE& eos);  // Save and Export EoS
void clear_dialog_eosa(int page);                     // one page of clear_dialog_a

// ---- Tab page 118 ----------------------------------------------------------------------
void clearopt_plot_a();        // axis menus for datamode; both plot boxes cleared
void wd_eosa_groups();         // the group boxes from dat_grp(2, g)
void wd_dataa();               // the group boxes from grp_active and dat_grp(2, g), and "Set ao"
void state_groups_a();         // the group boxes by grp_active
void state_groups_a(int state);
void clearopt_groups_a();
void clearopt_dialog_a();      // the reset with the cross-term menus and clearopt_plot_a
void clearopt_dialog_eosa(int page);

// ---- Plot axes, titles and series (plot kind 2) ------------------------------------
void preparing_legends_a();
void a_data_plot();
void preparing_plot_a(int group);

// ---- V-CV page 170 --------------------------------------------------------------------
void read_dialog_eosac();

// ---- Fit and estimation of slot neos_a + 3 ----------------------------------------------
void calc_lsq_eosa();
void calc_estimation_eosa();

}  // namespace kalvor7

#endif
