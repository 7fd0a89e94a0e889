// The PVT page's definition of eos2: its menus, labels and fields, which of
// them the chosen models use, and the handlers that change the models. The
// calculations of the page are in pvt_calc.cpp.
#include "pvt_page.h"

#include <algorithm>
#include <string>

#include "kit.h"
#include "page_common.h"
#include "pelk_eos.h"
#include "pelk_io_messages.h"
#include "pelk_string_utilities.h"
#include "pvt_page_internal.h"
#include "vumo_ids.h"
#include "vumo_parameters.h"

namespace vumocalc {

using namespace pvt_internal;
using pelk_eos::EOS_TYPE;
using pelk_string_utilities::trim;

namespace {

// The description of a slot from the first occurrence of `from` to its end,
// trimmed; the whole description when it does not hold the text.
std::string unit_from(int slot, std::string_view from) {
  const std::string& text = eos2.comment(slot);
  const std::size_t at = text.find(from);
  // A marker that is not found gives npos, which substr would reject with an exception, so that
  // case takes the whole text. With "x10", a description of the form "name x10 unit" comes out as
  // "x10 unit".
  return trim(at == std::string::npos ? std::string_view(text) : std::string_view(text).substr(at));
}

// The unit label of a used row. Cross-term rows show their whole
// description; the thermal rows a part of it, by model.
std::string row_unit(int row, int slot) {
  // Tested before the model because the cross-term slots have no fixed row: slot 8 is in row 3 for
  // thermal model 1 but in row 4 for model 2, where slot 12 takes row 3.
  if (slot == 8 || slot == 9) return trim(eos2.comment(slot));
  switch (eos2.itherm) {
    case 1:
    case 3:
      return unit_from(slot, "x10");
    case 2:
      return row == 3 ? unit_from(slot, "K") : unit_from(slot, "x10");
    case 4:
    case 5:
      return row == 1 ? unit_from(slot, "x10") : unit_from(slot, "K");
    case 6:
      // The row numbers follow row_slots: for model 6 rows 1 to 3 hold slots 10, 11 and 13. A
      // change of order there needs the same change here.
      if (row == 1) return unit_from(slot, "x10");
      if (row == 2) return unit_from(slot, "K");
      if (row == 3) return "N. atoms per unit";
      return " ";
    case 7:
    case 8:
      return row == 1 ? unit_from(slot, "K") : " ";
    default:
      return " ";
  }
}

// The five rows' states for the thermal model: rows 1..open_rows open, the
// rest closed.
void open_rows(int count) {
  // The rows are counted from the top, which works because row_slots packs the used slots first
  // and leaves the zeros at the end.
  for (int row = 0; row < 5; ++row) kit::WDialogFieldState(ids::pvt_row_value[row], row < count ? open : closed);
}

// The clamp keeps the count within the page: the largest total is 3 + 2 = 5 rows, for thermal
// model 2.
int cross_rows() { return std::clamp(eos2.icross, 0, 2); }

// The orders each compression model allows: Murnaghan and Kumar only 3,
// Vinet 2 or 3, the others 2 to 4.
void limit_order() {
  // Model 0 falls to the default and keeps its order. For the models of the second group only the
  // lower bound is raised here, so an order of 0 becomes 2; an order of 4 is kept there, but
  // becomes 3 under Vinet.
  switch (eos2.imodel) {
    case 1:
    case 7:
      eos2.iorder = 3;
      break;
    case 2:
    case 4:
    case 5:
    case 6:
      eos2.iorder = std::max(eos2.iorder, 2);
      break;
    case 3:
      eos2.iorder = std::clamp(eos2.iorder, 2, 3);
      break;
    default:
      break;
  }
}

}  // namespace

// The menus list the models from 0 while options count from 1. Hence the + 1 wherever an option is
// written and the - 1 wherever one is read.
void w_menus_pvt() {
  kit::WDialogSelect(ids::dlg_pvt);
  put_name_menu(ids::pvt_model, pelk_eos::pmodel_names, 0, 7, 1);
  put_name_menu(ids::pvt_tmodel, pelk_eos::tmodel_names, 0, 8, 1);
  put_name_menu(ids::pvt_cross, pelk_eos::crossmodel_names, 0, 2, 1);
}

// The texts depend on linear, itherm, icross and the q switch, so a handler that changes one of
// these calls this again. The parameter names come from eos2, so set_eos_names has to run before
// it where the model or the case has changed.
void w_labels_pvt() {
  kit::WDialogSelect(ids::dlg_pvt);
  const bool lin = eos2.linear;
  kit::WDialogPutString(ids::pvt_label_v0, lin ? "L0:" : "V0:");
  kit::WDialogPutString(ids::pvt_label_k0, lin ? "M0:" : "K0:");
  kit::WDialogPutString(ids::pvt_label_kp, lin ? "M':" : "K':");
  kit::WDialogPutString(ids::pvt_label_kpp, lin ? "M\":" : "K\":");

  // Outside 0 to 8 row_slots would give five empty rows; the test leaves the row labels as they
  // are instead.
  if (eos2.itherm >= 0 && eos2.itherm <= 8) {
    const std::array<int, 5> slots = row_slots(eos2);
    for (int row = 1; row <= 5; ++row) {
      const int slot = slots[static_cast<std::size_t>(row - 1)];
      const int i = row - 1;
      if (slot == 0) {
        kit::WDialogPutString(ids::pvt_row_name[i], "-----");
        kit::WDialogPutString(ids::pvt_row_text[i], " ");
      } else {
        kit::WDialogPutString(ids::pvt_row_name[i], trim(eos2.parname(slot)));
        kit::WDialogPutString(ids::pvt_row_text[i], row_unit(row, slot));
      }
    }
  }

  // With a thermal model the ratio is labelled against V00 or L00, without one against V0 or L0.
  const bool thermal = eos2.itherm != 0;
  kit::WDialogPutString(ids::pvt_label_volume, lin ? "L:" : "Volume:");
  kit::WDialogPutString(ids::pvt_label_vv0, lin ? (thermal ? "L/L00:" : "L/L0:") : (thermal ? "V/V00:" : "V/V0:"));
  kit::WDialogPutString(ids::pvt_label_v0t, lin ? "L0T:" : "V0T:");
  kit::WDialogPutString(ids::pvt_label_vp0, lin ? "LP0:" : "VP0:");
}

// Only writes the fields; eos2 is not changed. Which of them are open is left to w_eos_state_pvt.
void w_eos_params_pvt() {
  kit::WDialogSelect(ids::dlg_pvt);
  kit::WDialogPutOption(ids::pvt_model, eos2.imodel + 1);
  // From 2 on the option number equals the order, so order 3 is option 3; orders 0 and 1 share the
  // first entry.
  kit::WDialogPutOption(ids::pvt_order, eos2.iorder < 2 ? 1 : eos2.iorder);
  kit::WDialogPutRadioButton(eos2.linear ? ids::pvt_linear_case : ids::pvt_volume_case);

  put_definition_value(ids::pvt_v0, eos2.params(1));
  put_definition_value(ids::pvt_k0, eos2.params(2));
  put_definition_value(ids::pvt_kp, eos2.params(3));
  put_definition_value(ids::pvt_kpp, eos2.params(4));
  // Slot 5 is shown as Z only under model 6; r_eos_params_pvt reads it back under the same
  // condition.
  put_definition_value(ids::pvt_z, eos2.imodel == 6 ? eos2.params(5) : 0.0f);

  kit::WDialogPutOption(ids::pvt_tmodel, eos2.itherm + 1);
  kit::WDialogPutOption(ids::pvt_cross, eos2.icross + 1);
  // The 298 is for display only and is not stored in eos2.tref here.
  put_definition_value(ids::pvt_tref, eos2.itherm != 0 ? eos2.tref : 298.0f);

  // Model 6 always shows the box ticked, whatever slot 14 holds. Models 7 and 8 show the slot, and
  // the other models hide the box, so it is left alone for them.
  if (eos2.itherm == 6) kit::WDialogPutCheckBox(ids::pvt_q, 1);
  else if (eos2.itherm == 7 || eos2.itherm == 8) kit::WDialogPutCheckBox(ids::pvt_q, eos2.params(14) > 0.5f ? 1 : 0);

  const std::array<int, 5> slots = row_slots(eos2);
  for (std::size_t i = 0; i < 5; ++i) {
    const int slot = slots[i];
    // Rows show the stored value times its factor, and reading divides by it again. With a factor
    // of 100, a stored 0.02 shows as 2.
    put_definition_value(ids::pvt_row_value[i], slot == 0 ? 0.0f : eos2.params(slot) * eos2.factor(slot));
  }
}

// The fields are opened or closed from the compression model and order first, then from the
// thermal model. Any change of imodel, iorder, itherm, icross or slot 14 needs a new call, or an
// open field could belong to a parameter no longer in use.
void w_eos_state_pvt() {
  kit::WDialogSelect(ids::dlg_pvt);
  if (eos2.imodel == 0) {
    set_state({ids::pvt_order, ids::pvt_volume_case, ids::pvt_linear_case, ids::pvt_k0, ids::pvt_kpp, ids::pvt_z},
              closed);
    // With only a thermal model V0 still scales the expansion; Kroll also uses K'.
    kit::WDialogFieldState(ids::pvt_v0, eos2.itherm == 0 || eos2.itherm > 5 ? closed : open);
    kit::WDialogFieldState(ids::pvt_kp, eos2.itherm == 4 ? open : closed);
  } else {
    set_state({ids::pvt_order, ids::pvt_volume_case, ids::pvt_linear_case, ids::pvt_v0, ids::pvt_k0}, open);
    // A closed K' or K" is still written by w_eos_params_pvt, so the user sees the value that the
    // order implies without being able to edit it.
    switch (eos2.iorder) {
      case 0:
      case 1:
      case 2:
        set_state({ids::pvt_kp, ids::pvt_kpp}, closed);
        break;
      case 3:
        kit::WDialogFieldState(ids::pvt_kp, open);
        kit::WDialogFieldState(ids::pvt_kpp, closed);
        break;
      case 4:
        set_state({ids::pvt_kp, ids::pvt_kpp}, open);
        break;
      default:
        break;
    }
    kit::WDialogFieldState(ids::pvt_z, eos2.imodel == 6 ? open : closed);
  }

  switch (eos2.itherm) {
    case 0:
      kit::WDialogFieldState(ids::pvt_tref, closed);
      kit::WDialogPutOption(ids::pvt_cross, 1);
      kit::WDialogFieldState(ids::pvt_cross, closed);
      kit::WDialogFieldState(ids::pvt_q, hidden);
      open_rows(0);
      break;
    case 1:
    case 3:
    case 4:
    case 5:
      kit::WDialogFieldState(ids::pvt_tref, open);
      kit::WDialogFieldState(ids::pvt_cross, open);
      kit::WDialogPutOption(ids::pvt_cross, eos2.icross + 1);
      kit::WDialogFieldState(ids::pvt_q, hidden);
      // The two rows of slots 10 and 11, then one for each cross term: icross 2 opens four rows,
      // the last two for slots 8 and 9.
      open_rows(2 + cross_rows());
      break;
    case 2:
      kit::WDialogFieldState(ids::pvt_tref, open);
      kit::WDialogFieldState(ids::pvt_cross, open);
      kit::WDialogPutOption(ids::pvt_cross, eos2.icross + 1);
      kit::WDialogFieldState(ids::pvt_q, hidden);
      // Slot 12 makes a third thermal row, so icross 2 fills all five.
      open_rows(3 + cross_rows());
      break;
    case 6:
      kit::WDialogFieldState(ids::pvt_tref, open);
      kit::WDialogPutOption(ids::pvt_cross, 1);
      kit::WDialogFieldState(ids::pvt_cross, closed);
      // Closed rather than hidden: the tick stays visible, but model 6 fixes the switch at 1.
      kit::WDialogFieldState(ids::pvt_q, closed);
      // Row 3 also holds a slot here, number 13, and shows its value, but the user cannot edit it.
      open_rows(2);
      break;
    case 7:
    case 8:
      kit::WDialogFieldState(ids::pvt_tref, open);
      kit::WDialogPutOption(ids::pvt_cross, 1);
      kit::WDialogFieldState(ids::pvt_cross, closed);
      kit::WDialogFieldState(ids::pvt_q, open);
      // A free q adds slot 19 as row 4; otherwise the rows end with slot 18.
      open_rows(q_free(eos2) ? 4 : 3);
      break;
    default:
      break;
  }

  // Last, so that without a compression model the case buttons still follow
  // what the thermal model allows.
  if (!pelk_eos::linear_eos_allowed_eos(eos2)) {
    kit::WDialogPutRadioButton(ids::pvt_volume_case);
    set_state({ids::pvt_volume_case, ids::pvt_linear_case}, closed);
  } else {
    set_state({ids::pvt_volume_case, ids::pvt_linear_case}, open);
  }
}

// Reads in a fixed order: models and compression fields, the values implied by them, then the
// thermal part. A compression field that fails ends the reading before the thermal part, with
// model, order and case already changed in eos2, so a caller that may need the old definition
// copies it first.
bool r_eos_params_pvt() {
  kit::WDialogSelect(ids::dlg_pvt);
  kit::WInfoError(1);
  pelk_eos::init_err_eos();
  write_statusbar(" ");

  eos2.imodel = menu_option(ids::pvt_model) - 1;
  eos2.iorder = order_from_menu(menu_option(ids::pvt_order), eos2.iorder);
  int case_button = 0;
  kit::WDialogGetRadioButton(ids::pvt_volume_case, case_button);
  // The Volume button is the first of its group and gives 1; any other number counts as linear.
  eos2.linear = case_button != 1;

  struct compression_field {
    int field;
    int slot;
    std::string_view what;
  };
  static constexpr compression_field compression[] = {
      {ids::pvt_v0, 1, "V0"}, {ids::pvt_k0, 2, "K0"}, {ids::pvt_kp, 3, "K'"}, {ids::pvt_kpp, 4, "K\""}};
  // A field left as it was keeps the value held, with all its figures.
  bool read_all = true;
  for (const compression_field& c : compression) {
    if (!read_definition_field(c.field, eos2.params(c.slot), c.what)) {
      read_all = false;
      break;
    }
  }
  if (read_all && eos2.imodel == 6) read_all = read_definition_field(ids::pvt_z, eos2.params(5), "Z");
  if (!read_all) return false;

  // Runs after the compression fields so that values the order does not leave free follow from
  // those just typed, and replace what was read from closed fields.
  pelk_eos::set_eos_implied_values(eos2);

  eos2.itherm = menu_option(ids::pvt_tmodel) - 1;
  // A blank or unreadable temperature or row keeps what the EoS held, as
  // does one left as it was.
  (void)read_definition_value(ids::pvt_tref, eos2.tref);
  eos2.icross = menu_option(ids::pvt_cross) - 1;

  // Slot 14 has to be set before row_slots is called below, since it decides whether row 4 holds
  // slot 19. With the old switch, a newly freed q would not be read.
  if (eos2.itherm == 6) {
    eos2.params(14) = 1.0f;
  } else if (eos2.itherm == 7 || eos2.itherm == 8) {
    int q = 0;
    kit::WDialogGetCheckBox(ids::pvt_q, q);
    eos2.params(14) = q == 1 ? 1.0f : 0.0f;
  }

  const std::array<int, 5> slots = row_slots(eos2);
  for (std::size_t i = 0; i < 5; ++i) {
    const int slot = slots[i];
    if (slot == 0) continue;
    // Starts from the value as displayed and is stored only when the field has changed, so an
    // untouched row does not lose figures by the multiplication and division. The test for a zero
    // factor guards the division.
    float shown = eos2.params(slot) * eos2.factor(slot);
    if (read_definition_value(ids::pvt_row_value[i], shown) == definition_read::changed && eos2.factor(slot) != 0.0f)
      eos2.params(slot) = shown / eos2.factor(slot);
  }
  kit::WInfoError(1);
  return true;
}

// The rows are picked by the models in eos2, so these must already match the menus. The numbers
// are parsed into a local value and dropped, and eos2 stays as it is.
std::string unreadable_thermal_field_pvt() {
  kit::WDialogSelect(ids::dlg_pvt);
  const auto unreadable = [](int field) {
    std::string text;
    kit::WDialogGetString(field, text);
    float value = 0.0f;
    return !trim(text).empty() && !read_real_quiet(field, value);
  };
  std::string refusal;
  // T(ref) counts only when a thermal model is set. The loop below stops at the first refusal, so
  // the topmost bad field is the one named.
  if (eos2.itherm != 0 && unreadable(ids::pvt_tref)) refusal = read_error_text("T(ref)");
  const std::array<int, 5> slots = row_slots(eos2);
  for (std::size_t i = 0; i < 5 && refusal.empty(); ++i)
    if (slots[i] != 0 && unreadable(ids::pvt_row_value[i])) refusal = read_error_text(trim(eos2.parname(slots[i])));
  kit::WInfoError(1);
  return refusal;
}

// The Define Parameters box is left out of the list, since it is the way back into the defining
// mode. The esd labels are blanked too, until a calculation fills them.
void eos_pvt_off() {
  kit::WDialogSelect(ids::dlg_pvt);
  set_state({ids::pvt_model, ids::pvt_order, ids::pvt_volume_case, ids::pvt_linear_case, ids::pvt_v0, ids::pvt_k0,
             ids::pvt_kp, ids::pvt_kpp, ids::pvt_z, ids::pvt_tmodel, ids::pvt_cross, ids::pvt_tref, ids::pvt_q},
            closed);
  for (int field : ids::pvt_row_value) kit::WDialogFieldState(field, closed);
  for (int label : esd_labels) put_esd(label, std::nullopt, 0);
}

void efc_defeospar_pvt() {
  if (define_ticked()) {
    // The copy is compared with eos2 when the box is unticked, to decide whether the matrix of
    // esds still applies.
    eos2_defining = eos2;
    // Opened here because eos_pvt_off closes both menus and w_eos_state_pvt does not set them.
    set_state({ids::pvt_model, ids::pvt_tmodel}, open);
    w_eos_state_pvt();
    cal_pvt_off();
    write_statusbar("Uncheck the Define Parameters box to start calculations");
    return;
  }
  // As on the PV page: a definition the physical check refuses at its
  // reference temperature is not taken, and the page stays in the defining
  // mode with the fields as typed.
  const EOS_TYPE before = eos2;
  (void)r_eos_params_pvt();
  if (definition_refused(eos2, before, eos2.tref, ids::pvt_define)) return;
  eos_pvt_off();
  // A definition changed on the page carries no esds; one left as it was
  // keeps its matrix.
  if (!same_definition(eos2, eos2_defining)) eos2.vcv.fill(0.0f);
  // Rewrites the fields from eos2, so that what was typed gives way to what is held, before the
  // calculations open and the reference point is computed.
  w_eos_params_pvt();
  w_cal_pvt();
  init_calc_pvt();
}

void efc_model_pvt() {
  eos2.imodel = std::max(menu_option(ids::pvt_model) - 1, 0);
  if (eos2.imodel == 0) {
    // The fill clears the whole array, thermal slots and the q switch included, while itherm
    // itself stays.
    eos2.iorder = 0;
    eos2.params.fill(0.0f);
  } else if (eos2.imodel == 6) {
    // Model 6 is defined for volumes only, so the button is moved along with the flag.
    eos2.linear = false;
    kit::WDialogPutRadioButton(ids::pvt_volume_case);
  }
  // The order has to be valid for the new model before the implied values are worked out: going
  // from Birch-Murnaghan at order 4 to Murnaghan first makes it 3.
  limit_order();
  pelk_eos::set_eos_names(eos2);
  pelk_eos::set_eos_implied_values(eos2);
  w_labels_pvt();
  w_eos_state_pvt();
  w_eos_params_pvt();
}

void efc_order_pvt() {
  write_statusbar(" ");
  const int option = menu_option(ids::pvt_order);
  if (option >= 2 && option <= 4) {
    eos2.iorder = option;
  } else if (option == 1) {
    if (eos2.imodel > 0) {
      // The order is kept and the menu put back, because a compression model needs an order of at
      // least 2.
      write_statusbar("Zero value for the order in the EoS Model!!!!");
      kit::WDialogPutOption(ids::pvt_order, eos2.iorder < 2 ? 1 : eos2.iorder);
    } else {
      eos2.iorder = 0;
    }
  }
  // An order the model lacks is corrected here, and w_eos_params_pvt then puts the menu right:
  // choosing 4 under Murnaghan shows 3 again.
  limit_order();
  pelk_eos::set_eos_implied_values(eos2);
  w_labels_pvt();
  w_eos_state_pvt();
  w_eos_params_pvt();
}

void efc_case_pvt() {
  int button = 0;
  kit::WDialogGetRadioButton(ids::pvt_volume_case, button);
  if (button == 1) {
    eos2.linear = false;
  } else if (pelk_eos::linear_eos_allowed_eos(eos2)) {
    eos2.linear = true;
  } else {
    pelk_io_messages::info_message("Incompatible linear selection for this Eos case! ");
    // The button goes back to Volume, and the return comes before names, implied values and labels
    // are touched.
    kit::WDialogPutRadioButton(ids::pvt_volume_case);
    return;
  }
  pelk_eos::set_eos_names(eos2);
  pelk_eos::set_eos_implied_values(eos2);
  w_labels_pvt();
}

void efc_tmodel_pvt() {
  eos2.itherm = std::max(menu_option(ids::pvt_tmodel) - 1, 0);
  // Sets up the thermal parameters for the new model before the labels, row states and check below
  // make use of them.
  pelk_eos::init_eos_thermal(eos2);
  if (eos2.itherm > 5) eos2.linear = false;
  w_labels_pvt();
  w_eos_state_pvt();
  pelk_eos::eosparams_check(eos2);
  if (pelk_eos::err_eos) {
    pelk_io_messages::error_message(trim(pelk_eos::err_eos_mess));
    // The error is cleared once shown, so that a later check does not find it still set. The
    // fields are written in both cases.
    pelk_eos::init_err_eos();
  } else {
    write_statusbar("  ");
  }
  w_eos_params_pvt();
}

void efc_tref_pvt() {
  float tref = eos2.tref;
  if (read_definition_value(ids::pvt_tref, tref) != definition_read::changed) return;
  // Refused as on leaving the definition, the typed value kept for correction.
  EOS_TYPE trial = eos2;
  // The new temperature is tried on a copy, so a refusal leaves eos2 unchanged. A value of zero or
  // more goes straight on without this test.
  trial.tref = tref;
  if (tref < 0.0f) {
    if (const std::string refusal = definition_refusal(trial, tref); !refusal.empty()) {
      pelk_io_messages::error_message(refusal);
      return;
    }
  }
  eos2.tref = tref;
  pelk_eos::set_eos_implied_values(eos2);
  w_eos_params_pvt();
}

void efc_cross_pvt() {
  eos2.icross = std::max(menu_option(ids::pvt_cross) - 1, 0);
  // Comes before the page is redrawn, as the rows depend on it: under thermal model 2, going from
  // icross 1 to 2 brings slot 9 into row 5.
  pelk_eos::init_eos_cross(eos2);
  w_labels_pvt();
  w_eos_state_pvt();
  w_eos_params_pvt();
}

void efc_q_pvt() {
  int q = 0;
  kit::WDialogGetCheckBox(ids::pvt_q, q);
  // Stored as exactly 0 or 1, which q_free separates at 0.5. Label, state and value of row 4 all
  // follow from it, hence the three calls.
  eos2.params(14) = q == 1 ? 1.0f : 0.0f;
  w_labels_pvt();
  w_eos_state_pvt();
  w_eos_params_pvt();
}

}  // namespace vumocalc
