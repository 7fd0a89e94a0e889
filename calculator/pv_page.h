// The PV page (dialog 102): the definition of eos1 and its calculations at
// 298 K. The event loop calls these in the order it documents; the writers
// select dialog 102 themselves, the field handlers run with the dialog of
// the message selected.
#ifndef VUMOCALC_PV_PAGE_H
#define VUMOCALC_PV_PAGE_H

#include <optional>

namespace vumocalc {

// ---- Definition --------------------------------------------------------------
void w_menus_pv();        // model menu from the engine's name table
void w_labels_pv();       // parameter and input labels for the volume or linear case
void w_eos_params_pv();   // eos1 into the definition fields
void w_eos_state_pv();    // opens the definition fields the model and order use
// Reads the definition fields into eos1, field by field. A field that does
// not read shows its error box and keeps its old value, and the later fields
// are not read; false then, with the fields before it taken.
bool r_eos_params_pv();
void eos_pv_off();        // closes the definition fields, clears the esd labels

void efc_defeospar_pv();  // 1014 "Define Parameters"
void efc_model_pv();      // 1004
void efc_order_pv();      // 1011
void efc_case_pv();       // 1015, 1016

// ---- Calculations ------------------------------------------------------------
// What w_cal_params_pv shows: a value without a number leaves its field as
// it is; an esd without a number blanks its label.
struct pv_display {
  std::optional<float> p, v, vv0, f, normp, k, kp;
  std::optional<float> sp, sv, svv0, sf, snormp, sk, skp;
};

void active_fields_pv(int state);  // field option 3 of the five inputs
void cal_pv_off();
void w_cal_state_pv();
void w_cal_pv();
void init_calc_pv();               // the reference calculation at P = 0
void w_cal_params_pv(const pv_display& shown);

void efc_press_pv();   // 1026
void efc_volume_pv();  // 1028
void efc_vv0_pv();     // 1030
void efc_strain_pv();  // 1033
void efc_normp_pv();   // 1034

}  // namespace vumocalc

#endif
