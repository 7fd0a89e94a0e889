// The evaluations of the PV page wait for the engine's moduli, validity
// checks, esds and finite strain; until then the inputs do nothing.
#include "pv_page.h"

namespace vumocalc {

void init_calc_pv() {}
void efc_press_pv() {}
void efc_volume_pv() {}
void efc_vv0_pv() {}
void efc_strain_pv() {}
void efc_normp_pv() {}

}  // namespace vumocalc
