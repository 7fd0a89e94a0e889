// Reading an EoS page into its slot: the group, the models in the order the
// engine needs them set up, then the parameter values and refine boxes, and
// the weights. A model change re-initialises its block, so what the grids
// showed for the old model is not taken over.
#include <string>

#include "fit_tab/fit_tab.h"
#include "fit_tab/fit_tab_internal.h"
#include "fit_tab/number_cells.h"
#include "kit.h"
#include "pelk_io_messages.h"
#include "pelk_string_utilities.h"
#include "state/vumo_parameters.h"

namespace kalvor7 {

namespace {

using namespace fit_tab_internal;
using pelk_eos::EOS_TYPE;

// The order a model takes from the radio chosen (1 "2nd", 2 "3rd", 3 "4th").
int order_for(int imodel, int radio, int current) {
  switch (imodel) {
    case 1:  // Murnaghan
    case 7:  // Kumar
      return 3;
    case 2:
    case 4:
    case 5:
    case 6: return radio + 1;
    case 3:  // Vinet has no fourth order
      return std::min(radio + 1, 3);
    default: return current;
  }
}

std::string label_of(const EOS_TYPE& e, int slot) { return pelk_string_utilities::trim(e.parname(slot)); }

int menu_entry(int field) {
  int option = 0;
  kit::WDialogGetMenu(field, option);
  return option;
}

void read_group(const fit_tab_desc& tab, int n) {
  if (data_points() < 1) return;
  int option = 0;
  std::string text;
  kit::WDialogGetMenu(tab.eos.group, option, text);
  eos_grp(tab.slot(n)) = group_of_entry(text, eos_grp(tab.slot(n)));
}

void read_compression_model(const fit_tab_desc& tab, EOS_TYPE& e) {
  const int k = menu_entry(tab.eos.model);
  if (k < 1 || k - 1 == e.imodel) return;
  e.imodel = k - 1;
  if (tab.linear_refusals && !pelk_eos::linear_eos_allowed_i(e.imodel)) {
    pelk_io_messages::info_message("The selected EoS model cannot be selected for linear case!!");
    e.imodel = 0;
    kit::WDialogPutOption(tab.eos.model, 1);
  }
  pelk_eos::set_eos_names(e);
  pelk_eos::set_eos_use(e);
  if (tab.apl_default && e.imodel == MODEL_APL && e.params(5) <= 0.1f) e.params(5) = 1.0f;
  if (!tab.linear_refusals) pelk_eos::set_eos_implied_values(e);
}

void read_order(const fit_tab_desc& tab, EOS_TYPE& e) {
  if (e.imodel == 0) {
    e.iorder = 0;
    return;
  }
  int radio = 0;
  kit::WDialogGetRadioButton(tab.eos.order[0], radio);
  if (radio < 1) return;  // no order chosen: the record's stays
  e.iorder = order_for(e.imodel, radio, e.iorder);
}

enum class thermal_read { unchanged, changed, refused };

thermal_read read_thermal_model(const fit_tab_desc& tab, EOS_TYPE& e) {
  const int k = menu_entry(tab.eos.thermal);
  if (k < 1 || k > tab.thermal_entries || k - 1 == e.itherm) return thermal_read::unchanged;
  if (k - 1 == THERMAL_HP && e.imodel == 0) {
    pelk_io_messages::info_message("PThermal can be selected only with an EoS Model!!");
    kit::WDialogPutOption(tab.eos.thermal, 1);
    return thermal_read::refused;
  }
  e.itherm = k - 1;
  if (tab.linear_refusals && !pelk_eos::linear_eos_allowed_i(e.imodel, e.itherm)) {
    pelk_io_messages::info_message("The selected Thermal EoS model cannot be selected for linear case!!");
    e.itherm = 0;
    kit::WDialogPutOption(tab.eos.thermal, 1);
    return thermal_read::refused;
  }
  pelk_eos::init_eos_thermal(e);
  if (tab.molar_units_for_mgd && e.itherm == THERMAL_MGD) {
    e.pscale_name = "GPa";
    e.vscale_name = "cm^3/mol";
  }
  return thermal_read::changed;
}

void read_q_compromise(const fit_tab_desc& tab, EOS_TYPE& e) {
  if (tab.q_compromise && e.itherm > THERMAL_HP) {
    e.params(14) = ticked(tab.eos.q_compromise) ? 1.0f : 0.0f;
    pelk_eos::set_eos_use(e);
  }
}

// Rows 1-4 by their use flag: refinable ones with their refine box, fixed
// ones unrefined; the APL row 5 of the Volume pages without a box.
void read_compression_grid(const fit_tab_desc& tab, EOS_TYPE& e) {
  const int grid = tab.eos.compression_grid;
  for (int i = 1; i <= 4; ++i) {
    if (e.iuse(i) == 1) {
      if (read_real_cell(grid, VALUE_COLUMN, i, e.params(i), label_of(e, i)) == cell_reading::number)
        e.iref(i) = cell_ticked(grid, i) ? 1 : 0;
    } else if (e.iuse(i) == 2) {
      (void)read_real_cell(grid, VALUE_COLUMN, i, e.params(i), label_of(e, i));
      e.iref(i) = 0;
    }
  }
  if (tab.compression_rows >= 5 && e.imodel == MODEL_APL) {
    (void)read_real_cell(grid, VALUE_COLUMN, 5, e.params(5), label_of(e, 5));
    e.iref(5) = 0;
  }
}

// Slots of the P-T cross term.
constexpr int FIRST_CROSS_SLOT = 8, LAST_CROSS_SLOT = 9;

// The listed rows, values shown times the print factor; refine boxes of the
// refinable rows only. A cell that gives back the value the page wrote
// leaves the slot's value as it is: dividing the factor out again could
// change its last bit. True when a cross-term row took a new value.
bool read_thermal_grid(const fit_tab_desc& tab, EOS_TYPE& e) {
  const int grid = tab.eos.thermal_grid;
  const thermal_rows rows = thermal_rows_of(e);
  bool cross_changed = false;
  for (int r = 1; r <= rows.n; ++r) {
    const int s = rows(r).slot;
    const float written = e.params(s) * e.factor(s);
    float shown = written;
    if (read_real_cell(grid, VALUE_COLUMN, r, shown, label_of(e, s)) == cell_reading::number && shown != written &&
        e.factor(s) != 0.0f) {
      e.params(s) = shown / e.factor(s);
      cross_changed = cross_changed || (s >= FIRST_CROSS_SLOT && s <= LAST_CROSS_SLOT);
    }
    if (rows(r).refinable) e.iref(s) = cell_ticked(grid, r) ? 1 : 0;
  }
  return cross_changed;
}

// The cross term set up afresh, as a new cross term or model is, keeping
// the values the page gave it: its rows of the matrix go.
void restart_cross_term(EOS_TYPE& e) {
  const float p8 = e.params(FIRST_CROSS_SLOT), p9 = e.params(LAST_CROSS_SLOT);
  pelk_eos::init_eos_cross(e);
  e.params(FIRST_CROSS_SLOT) = p8;
  e.params(LAST_CROSS_SLOT) = p9;
}

}  // namespace

void answer_unreadable_cells(const fit_tab_desc& tab, const EOS_TYPE& e, int grid) {
  if (e.imodel == 0 && e.itherm == 0) return;  // a page read takes no grid then
  // The grid read into a copy: its boxes and restored cells are the read's.
  EOS_TYPE held = e;
  if (grid == tab.eos.compression_grid) read_compression_grid(tab, held);
  else if (grid == tab.eos.thermal_grid) read_thermal_grid(tab, held);
}

void rd_eos_values(const fit_tab_desc& tab, int n, EOS_TYPE& e) {
  const int model_before = e.imodel, cross_before = e.icross;
  read_group(tab, n);
  read_compression_model(tab, e);
  read_order(tab, e);
  pelk_eos::set_eos_use(e);
  pelk_eos::set_eos_implied_values(e);

  const thermal_read thermal = read_thermal_model(tab, e);
  if (thermal == thermal_read::refused) return;
  pelk_eos::set_eos_use(e);
  if (e.itherm > 0 && e.itherm != THERMAL_SALJE) {  // Salje keeps its own reference temperature
    float tref = e.tref;
    kit::WInfoError(1);
    kit::WDialogGetReal(tab.eos.tref, tref);
    if (kit::WInfoError(1) == kit::ErrNone) {
      e.tref = tref;
    } else {
      std::string typed;
      kit::WDialogGetString(tab.eos.tref, typed);
      if (!pelk_string_utilities::trim(typed).empty()) kit::WDialogPutReal(tab.eos.tref, e.tref);
      tell_not_a_number(typed, "Temp. ref:");
    }
  }

  // A page read again as it was (Enter in a cell not typed into) keeps the
  // cross term's values and matrix rows: a new cross term or model sets it
  // up afresh here, a value typed into its rows after the thermal grid.
  e.icross = 0;
  bool cross_set_up = false;
  if (e.imodel > 0 && e.itherm > 0 && !e.pthermaleos) {
    e.icross = std::max(menu_entry(tab.eos.cross) - 1, 0);
    if (e.icross != cross_before || e.imodel != model_before || thermal == thermal_read::changed) {
      pelk_eos::init_eos_cross(e);
      cross_set_up = true;
    }
  }
  pelk_eos::set_eos_use(e);
  read_q_compromise(tab, e);
  pelk_eos::set_eos_use(e);

  if (e.imodel == 0 && e.itherm == 0) {
    pelk_eos::set_eos_names(e);
    pelk_eos::set_eos_use(e);
    kit::WDialogPutOption(tab.eos.thermal, 1);
    kit::WDialogPutOption(tab.eos.cross, 1);
    return;
  }

  read_compression_grid(tab, e);
  pelk_eos::set_eos_implied_values(e);
  for (int i = 1; i <= pelk_eos::n_eos_params; ++i)
    if (e.iuse(i) != 1) e.iref(i) = 0;
  for (int i = 8; i <= 19; ++i) e.iref(i) = 0;

  if (thermal == thermal_read::changed) {
    // A new thermal model starts from its defaults; the grid still shows the old one.
    e.params(10) = e.params(11) = e.params(12) = 0.0f;
    pelk_eos::init_eos_thermal(e);
  } else {
    read_q_compromise(tab, e);
    if (read_thermal_grid(tab, e) && !cross_set_up) restart_cross_term(e);
  }

  pelk_eos::set_eos_implied_values(e);
  e.iwt(1) = ticked(tab.eos.sig_p) ? 1 : 0;
  e.iwt(3) = ticked(tab.eos.sig_v) ? 1 : 0;
  e.iwt(2) = ticked(tab.eos.sig_t) ? 1 : 0;
}

}  // namespace kalvor7
