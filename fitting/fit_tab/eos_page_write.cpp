// Drawing an EoS page from its slot: the row labels the models give the two
// grids, which fields and cells the user may touch, and the values.
#include <string>

#include "fit_tab/fit_tab.h"
#include "fit_tab/fit_tab_internal.h"
#include "kit.h"
#include "pelk_string_utilities.h"
#include "state/vumo_parameters.h"

namespace kalvor7 {

namespace {

using namespace fit_tab_internal;
using pelk_eos::EOS_TYPE;

void set_state(std::initializer_list<int> fields, int state) {
  for (int f : fields) kit::WDialogFieldState(f, state);
}

// Both must be zero: a slot with only a thermal model still counts as having one, so its grids and
// buttons stay in use.
bool no_model(const EOS_TYPE& e) { return e.imodel == 0 && e.itherm == 0; }

std::string row_label(const EOS_TYPE& e, int slot) { return pelk_string_utilities::trim(e.parname(slot)); }

// Which entry of the group menu shows the slot's group: "All" (the last
// entry) for all groups, the first entry for a slot never read (unless
// `unread_is_all`), else the entry naming the group. A group that has no
// entry any more (the groups were redefined) shows the first entry and the
// slot takes that entry's group, so that the page and the slot agree.
int group_entry(const fit_tab_desc& tab, int n, bool unread_is_all) {
  if (n_grp < 1) return 0;
  // A reference, so the assignment near the end changes the slot's own group and not a copy.
  int& group = eos_grp(tab.slot(n));
  if (group < 0 || (group == 0 && unread_is_all)) return n_grp;
  if (group == 0) return 1;
  // The result is a position in the menu, not a group number: with entries "1", "3" and "All",
  // group 3 gives 2. The comparison is on the trimmed text, so an entry must read exactly as the
  // number does.
  for (int k = 1; k <= n_grp; ++k)
    if (pelk_string_utilities::trim(m_grp(k).str()) == std::to_string(group)) return k;
  group = group_of_entry(m_grp(1).str(), group);
  return 1;
}

void put_group_menu(const fit_tab_desc& tab, int n) {
  // With a single entry there is nothing to choose, so the slot is put in group 1 before its entry
  // is looked up, and the menu is disabled below.
  if (n_grp == 1) eos_grp(tab.slot(n)) = 1;
  const int entry = group_entry(tab, n, false);
  std::vector<std::string> options;
  for (int k = 1; k <= n_grp && k <= 6; ++k) options.push_back(m_grp(k).str());
  kit::WDialogPutMenu(tab.eos.group, options, static_cast<int>(options.size()), entry);
  kit::WDialogFieldState(tab.eos.group, n_grp >= 2 ? ENABLED : DISABLED);
}

// A row whose value the user types and whose refine box counts.
// The direction field of a UVW/hkl page reports its confirmed edits (Enter)
// while the page's slot is active.
void direction_field_state(const fit_tab_desc& tab, int state) {
  // A zero id means that the page has no direction field.
  if (tab.eos.direction == 0) return;
  kit::WDialogFieldOptions(tab.eos.direction, 3, state == ENABLED ? 1 : 0);
  kit::WDialogFieldState(tab.eos.direction, state);
}

// Only opens the cells; the value and the tick come later from wd_eos_values.
void refinable_row(int grid, int row) {
  kit::WGridStateCell(grid, VALUE_COLUMN, row, ENABLED);
  kit::WGridColourCell(grid, VALUE_COLUMN, row, REFINABLE_COLOUR, DEFAULT_COLOUR);
  kit::WGridStateCell(grid, REFINE_COLUMN, row, ENABLED);
}
// The box of a row that is never refined: unticked and out of reach.
void box_off(int grid, int row) {
  kit::WGridPutCellCheckBox(grid, REFINE_COLUMN, row, 0);
  kit::WGridStateCell(grid, REFINE_COLUMN, row, READ_ONLY);
}
// A value the user types but that is not refined.
void fixed_row(int grid, int row) {
  kit::WGridStateCell(grid, VALUE_COLUMN, row, ENABLED);
  kit::WGridColourCell(grid, VALUE_COLUMN, row, FIXED_COLOUR, DEFAULT_COLOUR);
  box_off(grid, row);
}
void unused_row(int grid, int row) {
  kit::WGridStateCell(grid, VALUE_COLUMN, row, READ_ONLY);
  kit::WGridColourCell(grid, VALUE_COLUMN, row, DEFAULT_COLOUR, DEFAULT_COLOUR);
  box_off(grid, row);
}
// Without data nothing can be refined: every row in the default colour.
void rows_without_data(int grid) {
  // Takes the grid's own row count rather than the model's, so padding rows are covered too. Only
  // colour and box change: a value cell that was enabled can still be typed into.
  const int rows = kit::WInfoGrid(grid, 3);
  for (int r = 1; r <= rows; ++r) {
    kit::WGridColourCell(grid, VALUE_COLUMN, r, DEFAULT_COLOUR, DEFAULT_COLOUR);
    box_off(grid, r);
  }
}

void compression_grid_state(const fit_tab_desc& tab, const EOS_TYPE& e) {
  const int grid = tab.eos.compression_grid;
  kit::WDialogFieldState(grid, ENABLED);
  // The use flag decides: 1 is typed and refinable, 2 is typed but held fixed, and anything else
  // is out of use. read_compression_grid goes by the same flag for rows 1 to 4.
  for (int i = 1; i <= tab.compression_rows; ++i) {
    if (e.iuse(i) == 1) refinable_row(grid, i);
    else if (e.iuse(i) == 2) fixed_row(grid, i);
    else unused_row(grid, i);
  }
  // Has to follow the loop, since it overrides the colours and refine boxes the loop has just set.
  if (data_points() < 1) rows_without_data(grid);
}

void thermal_grid_state(const fit_tab_desc& tab, const EOS_TYPE& e) {
  const int grid = tab.eos.thermal_grid;
  kit::WDialogFieldState(grid, ENABLED);
  const int all = kit::WInfoGrid(grid, 3);
  // Rows beyond those of the present model would otherwise keep the colour that a longer model
  // gave them.
  for (int r = 1; r <= all; ++r) kit::WGridColourCell(grid, VALUE_COLUMN, r, DEFAULT_COLOUR, DEFAULT_COLOUR);
  const thermal_rows rows = thermal_rows_of(e);
  for (int r = 1; r <= rows.n; ++r) {
    if (rows(r).refinable) refinable_row(grid, r);
    else fixed_row(grid, r);
  }
  // Takes back the enabling that wd_eos_state did before calling here; rd_eos_values does not read
  // the field for this model either.
  if (e.itherm == THERMAL_SALJE) kit::WDialogFieldState(tab.eos.tref, DISABLED);
  if (data_points() < 1) rows_without_data(grid);
}

}  // namespace

// Redraws a whole page, and the order matters: the active box is put first because wd_eos_state
// reads it back from the dialog, the values follow the state because the state step clears both
// grids, and state_buttons comes after both to settle the save and export buttons. An inactive
// page stops after labels and state, with no values written.
void wd_eos(const fit_tab_desc& tab, int page) {
  const int n = eos_page_number(tab, page);
  // Nothing is drawn for a page number of 0 or for a slot beyond those that exist.
  if (n == 0 || tab.slot(n) > edat.n) return;
  kit::WDialogSelect(page);
  const fit_tab_state st = tab_state(tab.kind);
  const EOS_TYPE& e = edat.eos(tab.slot(n));
  const ids::eos_page_ids& f = tab.eos;

  kit::WDialogPutCheckBox(f.active, st.iactive_eos(n) != 0 ? 1 : 0);
  put_group_menu(tab, n);
  if (f.direction != 0) kit::WDialogPutString(f.direction, pelk_string_utilities::trim(c_uvw(n).str()));
  wd_eos_labels(tab, e);
  wd_eos_state(tab, e);
  if (st.iactive_eos(n) == 0) return;

  wd_eos_values(tab, n, e);
  state_buttons(tab, e);
  const bool points = data_points() > 0;
  kit::WDialogFieldState(f.estimate, no_model(e) || !points ? DISABLED : ENABLED);
  kit::WDialogFieldState(f.fit, points && any_refine_box(tab) ? ENABLED : DISABLED);

  // The estimate and fit boxes are never both ticked by this switch; a mode it does not list
  // leaves them as they are.
  switch (st.mode_eos(n)) {
    case 0:
    case 1:
      kit::WDialogPutCheckBox(f.estimate, 0);
      kit::WDialogPutCheckBox(f.fit, 0);
      break;
    case MODE_EOS_ESTIMATING:
      kit::WDialogPutCheckBox(f.estimate, 1);
      kit::WDialogPutCheckBox(f.fit, 0);
      break;
    case MODE_EOS_FITTING:
      kit::WDialogPutCheckBox(f.estimate, 0);
      kit::WDialogPutCheckBox(f.fit, 1);
      break;
    default: break;
  }

  if (!points) {
    set_state({f.sig_p, f.sig_v, f.sig_t}, DISABLED);
  } else {
    kit::WDialogFieldState(f.sig_p, any_sigp() ? ENABLED : DISABLED);
    kit::WDialogFieldState(f.sig_v, any_sig_quantity(tab) ? ENABLED : DISABLED);
    kit::WDialogFieldState(f.sig_t, any_sigt() ? ENABLED : DISABLED);
  }
  kit::WDialogPutCheckBox(f.sig_p, e.iwt(1) != 0 ? 1 : 0);
  // The weights are stored in the order P, T, V, so the V box goes with index 3 and the T box with
  // index 2. rd_eos_values uses the same pairing, and the two must change together.
  kit::WDialogPutCheckBox(f.sig_v, e.iwt(3) != 0 ? 1 : 0);
  kit::WDialogPutCheckBox(f.sig_t, e.iwt(2) != 0 ? 1 : 0);
}

void wd_eos_labels(const fit_tab_desc& tab, const EOS_TYPE& e) {
  const int cgrid = tab.eos.compression_grid;
  for (int i = 1; i <= tab.compression_rows; ++i)
    kit::WGridLabelRow(cgrid, i, no_model(e) || e.iuse(i) == 0 ? std::string() : row_label(e, i));

  // The box can be used only above THERMAL_HP, which is the same condition under which
  // read_q_compromise reads it. A thermal model of -1 meets none of the three tests and leaves the
  // field alone.
  if (e.itherm >= 0 && e.itherm <= THERMAL_SALJE) kit::WDialogFieldState(tab.eos.q_compromise, HIDDEN);
  else if (e.itherm == THERMAL_HP) kit::WDialogFieldState(tab.eos.q_compromise, DISABLED);
  else if (e.itherm > THERMAL_HP) kit::WDialogFieldState(tab.eos.q_compromise, ENABLED);

  if (e.itherm == -1) return;
  const int tgrid = tab.eos.thermal_grid;
  const thermal_rows rows = thermal_rows_of(e);
  // The grid never gets shorter than MIN_THERMAL_ROWS; rows past the model's own are given an
  // empty label and locked cells.
  const int shown = std::max(rows.n, MIN_THERMAL_ROWS);
  kit::WGridRows(tgrid, shown);
  for (int r = 1; r <= shown; ++r) {
    if (r <= rows.n) {
      kit::WGridLabelRow(tgrid, r, row_label(e, rows(r).slot));
      continue;
    }
    kit::WGridLabelRow(tgrid, r, "");
    kit::WGridStateCell(tgrid, VALUE_COLUMN, r, READ_ONLY);
    kit::WGridStateCell(tgrid, REFINE_COLUMN, r, READ_ONLY);
  }
}

void wd_eos_state(const fit_tab_desc& tab, const EOS_TYPE& e) {
  const ids::eos_page_ids& f = tab.eos;
  // Goes by the tick on the page, not by the tab's stored state, so a caller must have put the box
  // beforehand. Loading is the one action left enabled on an inactive page.
  if (!ticked(f.active)) {
    set_state({f.group, f.save, f.export_eos, f.model, f.order[0], f.order[1], f.order[2], f.tref, f.thermal,
               f.cross, f.compression_grid, f.thermal_grid, f.estimate, f.fit, f.sig_p, f.sig_v, f.sig_t},
              DISABLED);
    kit::WDialogFieldState(f.load, ENABLED);
    direction_field_state(tab, DISABLED);
    return;
  }

  kit::WDialogFieldState(f.group, data_points() > 0 ? ENABLED : DISABLED);
  direction_field_state(tab, ENABLED);
  // Only ever enables; wd_eos later calls state_buttons, which can disable both again.
  if (e.imodel > 0 || e.itherm > 0) set_state({f.save, f.export_eos}, ENABLED);

  if (datamode == DATAMODE_TV) {
    set_state({f.model, f.order[0], f.order[1], f.order[2]}, DISABLED);
  } else {
    kit::WDialogFieldState(f.model, ENABLED);
    // Entry k stands for order k + 1, so k = 2 governs the third-order button, order[1].
    for (int k = 1; k <= 3; ++k)
      kit::WDialogFieldState(f.order[static_cast<std::size_t>(k - 1)], e.allowed_orders(k) ? ENABLED : DISABLED);
    // Models 1 and 7 show third order, the only one order_for gives them.
    if (e.imodel == 0) kit::WDialogPutRadioButton(f.order[0]);
    else if (e.imodel == 1 || e.imodel == 7) kit::WDialogPutRadioButton(f.order[1]);
  }

  if (datamode == DATAMODE_PV) {
    // The page shows what P-V data allow; the slot itself is left as it is.
    kit::WDialogPutOption(f.thermal, 1);
    kit::WDialogPutOption(f.cross, 1);
    kit::WDialogPutReal(f.tref, dat_tref);
    set_state({f.thermal, f.cross, f.tref}, DISABLED);
  } else {
    kit::WDialogFieldState(f.thermal, ENABLED);
    if (e.itherm == 0) {
      kit::WDialogPutOption(f.cross, 1);
      kit::WDialogPutReal(f.tref, dat_tref);
      set_state({f.cross, f.tref}, DISABLED);
    } else {
      kit::WDialogFieldState(f.tref, ENABLED);
      // A cross term needs a compression model as well as a thermal model below THERMAL_HP.
      kit::WDialogFieldState(f.cross, e.itherm < THERMAL_HP && e.imodel != 0 ? ENABLED : DISABLED);
    }
  }

  // Empties the cells left from the former model; wd_eos_values must run afterwards to fill them
  // again.
  kit::WDialogClearField(f.compression_grid);
  if (no_model(e)) {
    kit::WDialogFieldState(f.compression_grid, DISABLED);
    kit::WDialogClearField(f.thermal_grid);
    kit::WDialogFieldState(f.thermal_grid, DISABLED);
    return;
  }
  compression_grid_state(tab, e);

  kit::WDialogClearField(f.thermal_grid);
  if (e.itherm == 0) {
    kit::WDialogFieldState(f.thermal_grid, DISABLED);
    return;
  }
  thermal_grid_state(tab, e);
}

void wd_eos_values(const fit_tab_desc& tab, int n, const EOS_TYPE& e) {
  const ids::eos_page_ids& f = tab.eos;
  kit::WDialogPutCheckBox(f.active, tab_state(tab.kind).iactive_eos(n) != 0 ? 1 : 0);
  // Passing true makes a slot whose group is still 0 show the last entry, where put_group_menu
  // picked the first.
  kit::WDialogPutOption(f.group, group_entry(tab, n, true));

  // Menu entries count from 1 and models from 0: model 2 shows entry 3, and read_compression_model
  // takes 1 off again. The thermal and cross menus work the same way.
  kit::WDialogPutOption(f.model, e.imodel + 1);
  // Orders 2 to 4 fall on buttons 0 to 2. Any other order, such as the 0 of a slot without a
  // model, leaves the button wd_eos_state chose.
  if (e.iorder >= 2 && e.iorder <= 4) kit::WDialogPutRadioButton(f.order[static_cast<std::size_t>(e.iorder - 2)]);
  kit::WDialogPutReal(f.tref, e.tref);
  kit::WDialogPutOption(f.thermal, e.itherm + 1);
  kit::WDialogPutOption(f.cross, e.icross + 1);
  // Parameter 14 serves as a switch held in a float; read_q_compromise stores 1 or 0, and the
  // threshold tells them apart.
  if (e.itherm >= THERMAL_HP) kit::WDialogPutCheckBox(f.q_compromise, e.params(14) > 0.1f ? 1 : 0);

  if (!no_model(e)) {
    const int grid = f.compression_grid;
    for (int i = 1; i <= tab.compression_rows; ++i) {
      if (e.iuse(i) == 0) continue;
      kit::WGridPutCellReal(grid, VALUE_COLUMN, i, e.params(i));
      kit::WGridPutCellCheckBox(grid, REFINE_COLUMN, i, e.iref(i) != 0 ? 1 : 0);
    }
  }

  const int grid = f.thermal_grid;
  const thermal_rows rows = thermal_rows_of(e);
  for (int r = 1; r <= rows.n; ++r) {
    const int s = rows(r).slot;
    // Shown in print units: a stored 2.0e-5 with a factor of 1.0e5 appears as 2.0.
    // read_thermal_grid forms the same product to recognise a cell nobody changed, so both
    // expressions must stay alike, or untouched values would be taken as new and could restart the
    // cross term.
    kit::WGridPutCellReal(grid, VALUE_COLUMN, r, e.params(s) * e.factor(s));
    kit::WGridPutCellCheckBox(grid, REFINE_COLUMN, r, e.iref(s) != 0 ? 1 : 0);
  }
}

void state_buttons(const fit_tab_desc& tab, const EOS_TYPE& e) {
  // Parameter 1 is the reference volume or length. Without a value above 0.5 there, a slot can be
  // neither saved nor exported, even when its models are chosen.
  const int state = !no_model(e) && e.params(1) > 0.5f ? ENABLED : DISABLED;
  kit::WDialogFieldState(tab.eos.save, state);
  kit::WDialogFieldState(tab.eos.export_eos, state);
}

}  // namespace kalvor7
