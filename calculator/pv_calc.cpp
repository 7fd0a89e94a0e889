// The calculation side of the PV page that needs no evaluation: which inputs
// are open, which report their edits, and how results and esds are shown.
#include <cmath>
#include <optional>

#include "kit.h"
#include "page_common.h"
#include "pv_page.h"
#include "pv_page_internal.h"
#include "vumo_ids.h"
#include "vumo_parameters.h"

namespace vumocalc {

namespace {

using namespace pv_internal;

// Below this V0 the inputs stay closed.
constexpr float v0_open = 1.1920929e-07f;

// Decimals of the values and esds.
constexpr int dec_p = 3, dec_v = 4, dec_vv0 = 5, dec_f = 4, dec_normp = 4, dec_k = 4;

constexpr int inputs[] = {ids::pv_press, ids::pv_volume, ids::pv_vv0, ids::pv_strain, ids::pv_normp};

}  // namespace

// ---- Calculations ------------------------------------------------------------

void active_fields_pv(int state) {
  kit::WDialogSelect(ids::dlg_pv);
  for (int f : inputs) kit::WDialogFieldOptions(f, 3, state);
}

void cal_pv_off() {
  kit::WDialogSelect(ids::dlg_pv);
  set_state(inputs, 0);
  clear_esd_labels();
}

void w_cal_state_pv() {
  kit::WDialogSelect(ids::dlg_pv);
  const int pv_state = eos1.imodel != 0 ? 1 : 0;
  kit::WDialogFieldState(ids::pv_press, pv_state);
  kit::WDialogFieldState(ids::pv_volume, pv_state);
  kit::WDialogFieldState(ids::pv_vv0, pv_state);
  // Murnaghan and Tait have no finite-strain form.
  const bool no_strain = eos1.imodel == 0 || eos1.imodel == 1 || eos1.imodel == 5;
  kit::WDialogFieldState(ids::pv_strain, no_strain ? 0 : 1);
  kit::WDialogFieldState(ids::pv_normp, no_strain ? 0 : 1);
}

void w_cal_pv() {
  kit::WDialogSelect(ids::dlg_pv);
  if (define_ticked() || std::fabs(eos1.params(1)) < v0_open) cal_pv_off();
  else w_cal_state_pv();
}

void w_cal_params_pv(const pv_display& shown) {
  kit::WDialogSelect(ids::dlg_pv);
  struct row {
    int field;
    int label;
    const std::optional<float>& value;
    const std::optional<float>& esd;
    int decimals;
  };
  const row rows[] = {
      {ids::pv_press, ids::pv_esd_press, shown.p, shown.sp, dec_p},
      {ids::pv_volume, ids::pv_esd_volume, shown.v, shown.sv, dec_v},
      {ids::pv_vv0, ids::pv_esd_vv0, shown.vv0, shown.svv0, dec_vv0},
      {ids::pv_strain, ids::pv_esd_strain, shown.f, shown.sf, dec_f},
      {ids::pv_normp, ids::pv_esd_normp, shown.normp, shown.snormp, dec_normp},
      {ids::pv_k, ids::pv_esd_k, shown.k, shown.sk, dec_k},
      {ids::pv_kprime, ids::pv_esd_kprime, shown.kp, shown.skp, dec_k},
  };
  for (const row& r : rows) {
    put_value(r.field, r.value);
    put_esd(r.label, r.esd, r.decimals);
  }
}

}  // namespace vumocalc
