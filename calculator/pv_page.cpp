// The PV page's procedures. The page is not built yet: the loop already
// calls every procedure in its place, and each does nothing.
#include "pv_page.h"

#include "vumo_parameters.h"

namespace vumocalc {

void w_menus_pv() {}
void w_labels_pv() {}
void w_eos_params_pv() {}
void w_eos_state_pv() {}
bool r_eos_params_pv() { return true; }
void eos_pv_off() {}

void efc_defeospar_pv() {}
void efc_model_pv() {}
void efc_order_pv() {}
void efc_case_pv() {}

void active_fields_pv(int /*state*/) {}
void cal_pv_off() {}
void w_cal_state_pv() {}
void w_cal_pv() {}
void init_calc_pv() {}
void w_cal_params_pv(const pv_display& /*shown*/) {}

void efc_press_pv() {}
void efc_volume_pv() {}
void efc_vv0_pv() {}
void efc_strain_pv() {}
void efc_normp_pv() {}

}  // namespace vumocalc
