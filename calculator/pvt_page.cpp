// The PVT page's procedures. The page is not built yet: the loop already
// calls every procedure in its place, and each does nothing.
#include "pvt_page.h"

#include "vumo_parameters.h"

namespace vumocalc {

void w_menus_pvt() {}
void w_labels_pvt() {}
void w_eos_params_pvt() {}
void w_eos_state_pvt() {}
bool r_eos_params_pvt() { return true; }
void eos_pvt_off() {}

void efc_defeospar_pvt() {}
void efc_cross_pvt() {}
void efc_model_pvt() {}
void efc_order_pvt() {}
void efc_case_pvt() {}
void efc_tmodel_pvt() {}
void efc_tref_pvt() {}
void efc_q_pvt() {}

void active_fields_pvt(int /*option*/) {}
void cal_pvt_off() {}
void w_cal_state_pvt() {}
void w_cal_pvt() {}
void init_calc_pvt() {}
void w_cal_params_pvt(const pvt_display& /*shown*/) {}

void efc_tscale_pvt() {}
void efc_temp_pvt() {}
void efc_press_pvt() {}
void efc_volume_pvt() {}
void efc_vv0_pvt() {}

}  // namespace vumocalc
