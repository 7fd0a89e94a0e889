// The PV page: eos1 defined in its upper group, evaluated at 298 K in its
// lower one. Model, order and case changes update eos1 at once; the numbers
// typed into the parameter fields reach it only when "Define Parameters" is
// cleared (or by a Save), field by field: a field that does not read keeps
// its old value and stops the reading.
#include "pv_page.h"

#include <algorithm>
#include <string_view>

#include "kit.h"
#include "page_common.h"
#include "pelk_eos.h"
#include "pelk_io_messages.h"
#include "pv_page_internal.h"
#include "vumo_ids.h"
#include "vumo_parameters.h"

namespace vumocalc {

namespace {

using pelk_eos::EOS_TYPE;
using namespace pv_internal;

constexpr int definition_fields[] = {ids::pv_order, ids::pv_volume_case, ids::pv_linear_case, ids::pv_v0,
                                     ids::pv_k0, ids::pv_kp, ids::pv_kpp, ids::pv_z};

constexpr int model_apl = 6;

// The page's temperature, at which a definition must hold.
constexpr float t_definition = 298.0f;

// The order a model allows, from the order asked for. Model 0 and indices
// outside the table are not limited.
int order_for_model(int imodel, int iorder) {
  switch (imodel) {
    case 1:
    case 7: return 3;
    case 2:
    case 4:
    case 5:
    case 6: return std::max(iorder, 2);
    case 3: return std::clamp(iorder, 2, 3);
    default: return iorder;
  }
}

// After any change of model, order or case.
void refresh_model(EOS_TYPE& eos) {
  pelk_eos::set_eos_names(eos);
  pelk_eos::set_eos_use(eos);
  pelk_eos::set_eos_implied_values(eos);
}

}  // namespace

// ---- Definition --------------------------------------------------------------

void w_menus_pv() {
  kit::WDialogSelect(ids::dlg_pv);
  put_name_menu(ids::pv_model, pelk_eos::pmodel_names, 0, 7, 1);
}

void w_labels_pv() {
  kit::WDialogSelect(ids::dlg_pv);
  const bool lin = eos1.linear;
  kit::WDialogPutString(ids::pv_label_v0, lin ? "L0:" : "V0:");
  kit::WDialogPutString(ids::pv_label_k0, lin ? "M0:" : "K0:");
  kit::WDialogPutString(ids::pv_label_kp, lin ? "M':" : "K':");
  kit::WDialogPutString(ids::pv_label_kpp, lin ? "M\":" : "K\":");
  kit::WDialogPutString(ids::pv_label_volume, lin ? "L:" : "Volume:");
  kit::WDialogPutString(ids::pv_label_vv0, lin ? "L/L0:" : "V/V0:");
}

void w_eos_params_pv() {
  kit::WDialogSelect(ids::dlg_pv);
  kit::WDialogPutOption(ids::pv_model, eos1.imodel + 1);
  kit::WDialogPutOption(ids::pv_order, eos1.iorder < 2 ? 1 : eos1.iorder);
  kit::WDialogPutRadioButton(eos1.linear ? ids::pv_linear_case : ids::pv_volume_case);
  put_definition_value(ids::pv_v0, eos1.params(1));
  put_definition_value(ids::pv_k0, eos1.params(2));
  put_definition_value(ids::pv_kp, eos1.params(3));
  put_definition_value(ids::pv_kpp, eos1.params(4));
  put_definition_value(ids::pv_z, eos1.imodel == model_apl ? eos1.params(5) : 0.0f);
}

void w_eos_state_pv() {
  kit::WDialogSelect(ids::dlg_pv);
  if (eos1.imodel == 0) {
    set_state(definition_fields, 0);
    return;
  }
  kit::WDialogFieldState(ids::pv_order, 1);
  const int case_state = eos1.imodel == model_apl ? 0 : 1;
  kit::WDialogFieldState(ids::pv_volume_case, case_state);
  kit::WDialogFieldState(ids::pv_linear_case, case_state);
  kit::WDialogFieldState(ids::pv_v0, 1);
  kit::WDialogFieldState(ids::pv_k0, 1);
  if (eos1.iorder <= 2) {
    kit::WDialogFieldState(ids::pv_kp, 0);
    kit::WDialogFieldState(ids::pv_kpp, 0);
  } else if (eos1.iorder == 3) {
    kit::WDialogFieldState(ids::pv_kp, 1);
    kit::WDialogFieldState(ids::pv_kpp, 0);
  } else if (eos1.iorder == 4) {
    kit::WDialogFieldState(ids::pv_kp, 1);
    kit::WDialogFieldState(ids::pv_kpp, 1);
  }
  kit::WDialogFieldState(ids::pv_z, eos1.imodel == model_apl ? 1 : 0);
}

bool r_eos_params_pv() {
  kit::WDialogSelect(ids::dlg_pv);
  kit::WInfoError(1);
  pelk_eos::init_err_eos();
  write_statusbar(" ");

  EOS_TYPE& eos = eos1;
  int option = 0;
  kit::WDialogGetMenu(ids::pv_model, option);
  eos.imodel = option - 1;
  kit::WDialogGetMenu(ids::pv_order, option);
  eos.iorder = order_from_menu(option, eos.iorder);
  int position = 0;
  kit::WDialogGetRadioButton(ids::pv_volume_case, position);
  eos.linear = position != 1;

  struct slot_field {
    int field;
    int slot;
    std::string_view name;
  };
  constexpr slot_field fields[] = {
      {ids::pv_v0, 1, "V0"}, {ids::pv_k0, 2, "K0"}, {ids::pv_kp, 3, "K'"}, {ids::pv_kpp, 4, "K\""}};
  // Each value is stored as soon as it reads (a field left as it was keeps
  // the value held); at the first field that does not, its box shows and the
  // later fields are not read. The names, use flags and implied values
  // follow the model in either case, so that the model never stands with
  // those of another.
  bool read_all = true;
  for (const slot_field& f : fields) {
    if (!read_definition_field(f.field, eos.params(f.slot), f.name)) {
      read_all = false;
      break;
    }
  }
  if (read_all && eos.imodel == model_apl) read_all = read_definition_field(ids::pv_z, eos.params(5), "Z");
  refresh_model(eos);
  return read_all;
}

void eos_pv_off() {
  kit::WDialogSelect(ids::dlg_pv);
  kit::WDialogFieldState(ids::pv_model, 0);
  set_state(definition_fields, 0);
  clear_esd_labels();
}

void efc_defeospar_pv() {
  kit::WDialogSelect(ids::dlg_pv);
  if (define_ticked()) {
    eos1_defining = eos1;
    kit::WDialogFieldState(ids::pv_model, 1);
    w_eos_state_pv();
    cal_pv_off();
    write_statusbar("Uncheck the Define Parameters box to start calculations");
    return;
  }
  // A definition the physical check refuses is not taken: the box says
  // why, the page stays in the defining mode and the fields keep what was
  // typed, for correction.
  const EOS_TYPE before = eos1;
  (void)r_eos_params_pv();  // a field that did not read has shown its box
  if (definition_refused(eos1, before, t_definition, ids::pv_define)) return;
  eos_pv_off();
  // A definition changed on the page carries no esds; one left as it was
  // keeps its matrix.
  if (!same_definition(eos1, eos1_defining)) eos1.vcv.fill(0.0f);
  w_eos_params_pv();
  w_cal_pv();
  init_calc_pv();
}

void efc_model_pv() {
  kit::WDialogSelect(ids::dlg_pv);
  int option = 0;
  kit::WDialogGetMenu(ids::pv_model, option);
  eos1.imodel = std::max(option - 1, 0);
  if (eos1.imodel == 0) {
    eos1.iorder = 0;
    eos1.params.fill(0.0f);
  } else {
    eos1.iorder = order_for_model(eos1.imodel, eos1.iorder);
  }
  if (eos1.imodel == model_apl) {
    eos1.linear = false;
    kit::WDialogPutRadioButton(ids::pv_volume_case);
  }
  refresh_model(eos1);
  w_labels_pv();
  w_eos_state_pv();
  w_eos_params_pv();
}

void efc_order_pv() {
  kit::WDialogSelect(ids::dlg_pv);
  write_statusbar(" ");
  int option = 0;
  kit::WDialogGetMenu(ids::pv_order, option);
  if (option >= 2 && option <= 4) {
    eos1.iorder = option;
  } else if (option == 1) {
    if (eos1.imodel > 0) {
      write_statusbar("Zero value for the order in the EoS Model!!!!");
      kit::WDialogPutOption(ids::pv_order, eos1.iorder < 2 ? 1 : eos1.iorder);
    } else {
      eos1.iorder = 0;
    }
  }
  eos1.iorder = order_for_model(eos1.imodel, eos1.iorder);
  // The order decides which of K' and K'' are refinable, so the use flags
  // follow it as well as the implied values.
  refresh_model(eos1);
  w_eos_state_pv();
  w_eos_params_pv();
}

void efc_case_pv() {
  kit::WDialogSelect(ids::dlg_pv);
  int position = 0;
  kit::WDialogGetRadioButton(ids::pv_volume_case, position);
  if (position == 1) {
    eos1.linear = false;
  } else {
    EOS_TYPE trial = eos1;
    trial.linear = true;
    if (!pelk_eos::linear_eos_allowed_eos(trial)) {
      pelk_io_messages::info_message("Incompatible linear selection for this Eos model! ");
      kit::WDialogPutRadioButton(ids::pv_volume_case);
      return;
    }
    eos1.linear = true;
  }
  refresh_model(eos1);
  w_labels_pv();
}

}  // namespace vumocalc
