// The PVT page (dialog 104): the definition of eos2 with its thermal part and
// its calculations at a given temperature. Called as the PV page's
// procedures are (see pv_page.h).
#ifndef VUMOCALC_PVT_PAGE_H
#define VUMOCALC_PVT_PAGE_H

#include <optional>
#include <string>

namespace vumocalc {

// ---- Definition --------------------------------------------------------------
void w_menus_pvt();       // the compression, thermal and cross-term menus
void w_labels_pvt();
void w_eos_params_pvt();  // eos2 into the definition fields
void w_eos_state_pvt();
// Reads the definition fields into eos2. A field that does not read shows its
// error box; false then, with the fields before it taken.
bool r_eos_params_pvt();
// After r_eos_params_pvt: the read message of the first field that it reads
// without a test -- T(ref) and the used thermal rows -- and that holds text
// which is no number, named by its label; empty when every such field reads
// or is blank (a blank one keeps the EoS's value). A save must not write the
// old value beside a field that shows another.
std::string unreadable_thermal_field_pvt();
void eos_pvt_off();

void efc_defeospar_pvt();  // 1005 "Define Parameters"
void efc_cross_pvt();      // 1009
void efc_model_pvt();      // 1040
void efc_order_pvt();      // 1041
void efc_case_pvt();       // 1042, 1043
void efc_tmodel_pvt();     // 1044
void efc_tref_pvt();       // 1045
void efc_q_pvt();          // 1117

// ---- Calculations ------------------------------------------------------------
// What w_cal_params_pvt shows (T in K; alpha and its esd before the display
// factor): a value without a number leaves its field as it is; an esd
// without a number blanks its label.
struct pvt_display {
  std::optional<float> t, p, v, vv0, v0t, vp0, k, kp, alpha, cp, cv;
  std::optional<float> sp, sv, svv0, sv0t, svp0, sk, skp, salpha;
};

void active_fields_pvt(int option);  // field option 3 of the four inputs
void cal_pvt_off();
void w_cal_state_pvt();
void w_cal_pvt();
void init_calc_pvt();                // the reference calculation at P = 0, T = tref
void w_cal_params_pvt(const pvt_display& shown);

void efc_tscale_pvt();  // 1067, 1068
void efc_temp_pvt();    // 1069
void efc_press_pvt();   // 1070
void efc_volume_pvt();  // 1072
void efc_vv0_pvt();     // 1074

}  // namespace vumocalc

#endif
