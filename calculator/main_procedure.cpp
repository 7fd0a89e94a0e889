// The event loop: both pages brought into their first state, then every
// message dispatched until the window is closed.
#include <array>

#include "eos_files.h"
#include "kit.h"
#include "pv_page.h"
#include "pvt_page.h"
#include "vumo_ids.h"
#include "vumo_parameters.h"
#include "vumo_procedures.h"

namespace vumocalc {

namespace {

struct field_handler {
  int field;
  void (*handler)();
};

// The ids of the two pages do not overlap, so the field alone chooses.
constexpr std::array<field_handler, 25> field_handlers{{
    {ids::pv_model, efc_model_pv},
    {ids::pv_order, efc_order_pv},
    {ids::pv_define, efc_defeospar_pv},
    {ids::pv_volume_case, efc_case_pv},
    {ids::pv_linear_case, efc_case_pv},
    {ids::pv_press, efc_press_pv},
    {ids::pv_volume, efc_volume_pv},
    {ids::pv_vv0, efc_vv0_pv},
    {ids::pv_strain, efc_strain_pv},
    {ids::pv_normp, efc_normp_pv},
    {ids::pvt_define, efc_defeospar_pvt},
    {ids::pvt_cross, efc_cross_pvt},
    {ids::pvt_model, efc_model_pvt},
    {ids::pvt_order, efc_order_pvt},
    {ids::pvt_volume_case, efc_case_pvt},
    {ids::pvt_linear_case, efc_case_pvt},
    {ids::pvt_tmodel, efc_tmodel_pvt},
    {ids::pvt_tref, efc_tref_pvt},
    {ids::pvt_celsius, efc_tscale_pvt},
    {ids::pvt_kelvin, efc_tscale_pvt},
    {ids::pvt_temp, efc_temp_pvt},
    {ids::pvt_press, efc_press_pvt},
    {ids::pvt_volume, efc_volume_pvt},
    {ids::pvt_vv0, efc_vv0_pvt},
    {ids::pvt_q, efc_q_pvt},
}};

// Menus, labels and parameters are filled before w_cal_pv opens or closes the inputs, and the
// results are written last.
void first_state_pv() {
  kit::WDialogSelect(ids::dlg_pv);
  w_menus_pv();
  w_labels_pv();
  w_eos_params_pv();
  eos_pv_off();
  w_cal_pv();
  // The test is strict: a params(1) of exactly 1 still shows zeros and calculates nothing.
  if (eos1.params(1) > 1.0f) {
    init_calc_pv();
  } else {
    pv_display zeros;
    zeros.p = zeros.v = zeros.vv0 = zeros.f = zeros.normp = 0.0f;
    w_cal_params_pv(zeros);
  }
}

// The same sequence for eos2, except that without a usable params(1) the temperature field starts
// at 298 while the other results set here are 0.
void first_state_pvt() {
  kit::WDialogSelect(ids::dlg_pvt);
  w_menus_pvt();
  w_labels_pvt();
  w_eos_params_pvt();
  eos_pvt_off();
  w_cal_pvt();
  if (eos2.params(1) > 1.0f) {
    init_calc_pvt();
  } else {
    pvt_display zeros;
    zeros.t = 298.0f;
    zeros.p = zeros.v = zeros.vv0 = zeros.v0t = zeros.vp0 = 0.0f;
    w_cal_params_pvt(zeros);
  }
}

}  // namespace

void evento_fieldchanged() {
  kit::WDialogSelect(mensaje.win);
  // Only a message whose two values name the same field goes on to a handler. The scan stops at
  // the first match, and a field missing from the table is ignored.
  if (mensaje.value1 != mensaje.value2) return;
  for (const field_handler& h : field_handlers)
    if (h.field == mensaje.value1) {
      h.handler();
      return;
    }
}

void evento_pushbutton() {
  switch (mensaje.value1) {
    case ids::main_link: kit::WHelpFile(web_page); break;
    case ids::main_load: load_eos_button(); break;
    case ids::main_save: save_eos_button(); break;
    default: break;
  }
  // The button procedures may leave another dialog selected, so the main one is selected again
  // whichever button it was.
  kit::WDialogSelect(ids::dlg_main);
}

void main_procedure() {
  // A nonzero exit_code ends the procedure before any message is enabled or either page is
  // touched.
  if (exit_code != 0) return;
  kit::WMessageEnable(kit::FieldChanged, 1);
  kit::WMessageEnable(kit::TabChanged, 1);
  first_state_pv();
  first_state_pvt();

  kit::WDialogSelect(ids::dlg_main);
  // The PVT page comes to the front only when eos1 has no model and eos2 has a model or a thermal
  // part: eos1.imodel 0 with eos2.itherm 1 opens PVT, while both models set opens PV.
  const bool pvt_first = eos1.imodel <= 0 && (eos2.imodel > 0 || eos2.itherm > 0);
  kit::WDialogSetTab(ids::main_tabs, pvt_first ? ids::dlg_pvt : ids::dlg_pv);

  // The input fields are set to report their edits after both pages have been filled.
  kit::WDialogSelect(ids::dlg_pv);
  active_fields_pv(1);
  kit::WDialogSelect(ids::dlg_pvt);
  active_fields_pvt(1);

  // What start-up could not tell before the window was up.
  for (const pending_report& r : pending_reports) show_report(r);
  // Each report has been shown by now; emptying the list keeps it from being shown again.
  pending_reports.clear();
  kit::WDialogSelect(ids::dlg_main);

  for (;;) {
    kit::WMessage(evento, mensaje);
    // The page procedures work on the selected dialog, so the one the message came from is
    // selected before dispatch. CloseRequest is the case that leaves the loop.
    kit::WDialogSelect(mensaje.win);
    switch (evento) {
      case kit::FieldChanged: evento_fieldchanged(); break;
      case kit::PushButton: evento_pushbutton(); break;
      case kit::CloseRequest: return;
      default: break;
    }
  }
}

}  // namespace vumocalc
