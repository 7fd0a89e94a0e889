/*
 * Edits and draws the isotherms of one plot kind, with the settings kept in isoth_t, isoth_e and
 * the group styles of isopref rather than in the dialog. Opening the dialog or changing page sets
 * kind_shown and then fills the grid from those settings; a ticked box sends the grid back through
 * rd_isothermals, which switches on only the rows it accepts. Drawing works from i_plot instead of
 * kind_shown and needs no dialog: it tabulates each isotherm switched on and hands the points to
 * plot_line.
 */
#include "plot/vumo_isothermals.h"

#include <algorithm>
#include <array>
#include <string>

#include "fit_tab/axis_key.h"
#include "fit_tab/number_cells.h"
#include "kit.h"
#include "pelk_io_messages.h"
#include "pelk_string_utilities.h"
#include "plot/plot_confidence.h"
#include "state/vumo_ids.h"
#include "state/vumo_parameters.h"
#include "plot/vumo_plot.h"

namespace kalvor7 {

namespace {

constexpr int ROWS = 5;
enum column { COL_DRAWN = 1, COL_TEMPERATURE, COL_EOS, COL_COLOUR, COL_CHOOSE, COL_STYLE, COL_PITCH };

// Style menu: option 1 "----", options 2-5 line styles 0-3.
constexpr int STYLE_NONE_OPTION = 1;
// A style outside 0-3 shows as "----". Style 2 becomes option 4, and rd_isothermals subtracts the
// same 2 to get back to 2, so the two must change together.
constexpr int style_option(int line_style) { return line_style >= 0 && line_style <= 3 ? line_style + 2 : 1; }

constexpr std::array<int, ROWS> DEFAULT_COLOURS{0, 255, 65280, 16711935, 65535};

// Doubles as the open flag: 0 means closed, and because fit_kind(0) is false the grid routines
// then return at once.
int kind_shown = 0;  // the kind whose rows the open dialog holds

bool fit_kind(int k) { return k >= 1 && k <= ids::FIT_TABS; }

// Returns a reference into isopref, so an assignment through it changes the stored setting
// directly.
STYLE_TYPE& isotherm_style(int j, int k) { return isopref(k).group_style(j); }

bool any_isotherm_on(int k) {
  for (int j = 1; j <= ROWS; ++j)
    if (isotherm_style(j, k).line_on != 0) return true;
  return false;
}

// Replaces each style whole, so whatever is not set here, the on switch included, takes
// STYLE_TYPE's own initial value.
void default_styles(int k) {
  for (int j = 1; j <= ROWS; ++j) {
    STYLE_TYPE s;
    s.line_colour = DEFAULT_COLOURS[static_cast<std::size_t>(j - 1)];
    s.line_pitch = 1;
    isotherm_style(j, k) = s;
  }
}

}  // namespace

int isothermals_kind_shown() { return kind_shown; }

void pref_isothermals_default() {
  kit::WGrTextOptions(3, 2);
  for (int k = 1; k <= ids::FIT_TABS; ++k) default_styles(k);
}

void show_dialog_isothermals() {
  const int k = i_plot;
  if (k == PLOT_NONE) return;
  if (!fit_kind(k)) {
    pelk_io_messages::info_message("This option is not available for Normalization plots!");
    return;
  }
  // Only this kind's styles go back to the defaults: isotherms switched on
  // on the other tabs stay as they are.
  if (!any_isotherm_on(k)) {
    kit::WGrTextOptions(3, 2);
    default_styles(k);
  }
  // Taken before kind_shown is overwritten below; a dialog already open is refilled without being
  // loaded or shown a second time.
  const bool open = kind_shown != 0;
  if (!open) kit::WDialogLoad(ids::DLG_ISOTHERMS);
  kit::WDialogSelect(ids::DLG_ISOTHERMS);
  // Must precede wd_isothermals, which takes the kind to show from here.
  kind_shown = k;
  wd_isothermals();
  if (!open) kit::WDialogShow(-1, -1, 0, kit::Modeless);
}

void close_dialog_isothermals() {
  kit::WDialogSelect(ids::DLG_ISOTHERMS);
  kit::WDialogUnload(ids::DLG_ISOTHERMS);
  kit::WInfoError(1);  // closing a dialog that is not loaded changes nothing
  kind_shown = 0;
}

void isothermals_follow_page(int page) {
  if (kind_shown == 0) return;
  const ids::page_row* row = ids::page_row_of(page);
  // A page without a row in the table leaves the dialog as it is.
  if (row == nullptr) return;
  if (!fit_kind(row->kind)) {
    close_dialog_isothermals();
  } else if (row->kind != kind_shown) {
    kit::WDialogSelect(ids::DLG_ISOTHERMS);
    kind_shown = row->kind;
    wd_isothermals();
  }
}

void wd_isothermals() {
  const int k = kind_shown;
  if (!fit_kind(k)) return;
  const int grid = ids::ISO_GRID;
  for (int r = 1; r <= ROWS; ++r) {
    const STYLE_TYPE& s = isotherm_style(r, k);
    kit::WGridPutCellCheckBox(grid, COL_DRAWN, r, s.line_on);
    kit::WGridPutCellReal(grid, COL_TEMPERATURE, r, isoth_t(r, k));
    kit::WGridPutCellOption(grid, COL_EOS, r, isoth_e(r, k));
    kit::WGridColourCell(grid, COL_COLOUR, r, -1, s.line_colour);
    kit::WGridPutCellCheckBox(grid, COL_CHOOSE, r, 0);
    kit::WGridPutCellOption(grid, COL_STYLE, r, style_option(s.line_style));
    kit::WGridPutCellOption(grid, COL_PITCH, r, s.line_pitch);
  }
}

void rd_isothermals() {
  const int k = kind_shown;
  if (!fit_kind(k)) return;
  kit::WDialogSelect(ids::DLG_ISOTHERMS);
  const auto& active = tab_state(k).iactive_eos;
  const int grid = ids::ISO_GRID;
  for (int r = 1; r <= ROWS; ++r) {
    STYLE_TYPE& s = isotherm_style(r, k);
    // Off until the row passes every check, so each continue below leaves the isotherm undrawn
    // with its earlier temperature, EoS and line style still stored.
    s.line_on = 0;
    // Clears any earlier error, so that read_error below speaks for this row's cells alone.
    kit::WInfoError(1);
    int drawn = 0, eos = 0, style = 0, pitch = 0;
    float t = 0.0f;
    kit::WGridGetCellCheckBox(grid, COL_DRAWN, r, drawn);
    kit::WGridGetCellReal(grid, COL_TEMPERATURE, r, t);
    kit::WGridGetCellMenu(grid, COL_EOS, r, eos);
    kit::WGridGetCellMenu(grid, COL_STYLE, r, style);
    kit::WGridGetCellMenu(grid, COL_PITCH, r, pitch);
    const int read_error = kit::WInfoError(1);
    // An unticked row is skipped before the checks, so unfinished entries in it raise no box.
    if (drawn == 0) continue;
    // The range test comes first, so active is indexed with 1-3 only.
    if (eos < 1 || eos > 3 || active(eos) == 0) {
      pelk_io_messages::error_message("Please, the EoS selection is not available!!");
      continue;
    }
    // Options 2-5 pass; option 3, for instance, is stored as line style 1.
    if (style <= STYLE_NONE_OPTION || style > 5 || read_error != 0) {
      pelk_io_messages::error_message("Please, select the Temperature and choices for Isothermal " +
                                      pelk_string_utilities::fortran_i(r, 2) + "!!");
      continue;
    }
    s.line_on = 1;
    isoth_t(r, k) = t;
    isoth_e(r, k) = eos;
    s.line_style = style - 2;
    s.line_pitch = pitch;
  }
}

const pelk_eos::EOS_TYPE& isotherm_eos(int j, int k) {
  // A stored choice outside 1-3 falls back to the nearest slot, 0 to the first and 7 to the third,
  // keeping the index within the tab's three EoS.
  const int e = std::clamp(isoth_e(j, k), 1, 3);
  return edat.eos(ids::fit_tab_row(k).slots[static_cast<std::size_t>(e - 1)]);
}

bool isotherms_drawn(int k) { return fit_kind(k) && curves_drawn(k) && axis_key(c_axis_x.str()) != "NUM"; }

bool isotherm_on(int j, int k) { return fit_kind(k) && j >= 1 && j <= ROWS && isotherm_style(j, k).line_on != 0; }

void tabulate_isotherm(int j, int k, std::span<float> x, std::span<float> y) {
  const std::array<float, 2> r = curve_x_range();
  calc_eos_curve(isotherm_eos(j, k), isoth_t(j, k), pelk_string_utilities::trim(c_axis_x),
                 pelk_string_utilities::trim(c_axis_y), r[0], r[1], ISOTHERM_POINTS, x, y);
}

void plotting_isothermals() {
  const int k = i_plot;
  if (!isotherms_drawn(k)) return;
  // One pair of buffers serves all the isotherms; each is drawn before the next overwrites it.
  std::array<float, ISOTHERM_POINTS> x{}, y{};
  for (int j = 1; j <= ROWS; ++j) {
    if (!isotherm_on(j, k)) continue;
    tabulate_isotherm(j, k, x, y);
    plot_line(ISOTHERM_POINTS, x, y, isotherm_style(j, k));
  }
}

void e_fc_isothermals() {
  const int grid = ids::ISO_GRID;
  int c1 = 0, r1 = 0, c2 = 0, r2 = 0;
  kit::WGridPos(mensaje.cell1, c1, r1);
  kit::WGridPos(mensaje.cell2, c2, r2);
  // A temperature cell confirmed or left with a text that is no number is
  // told, and shows the temperature held, before anything else.
  bool refused = false;
  if (mensaje.value1 == grid && c1 == COL_TEMPERATURE && r1 >= 1 && r1 <= ROWS && fit_kind(kind_shown)) {
    kit::WDialogSelect(ids::DLG_ISOTHERMS);
    // The number read is not stored here: isoth_t changes only when rd_isothermals accepts the row
    // with "P" ticked.
    float t = isoth_t(r1, kind_shown);
    refused = read_real_cell(grid, COL_TEMPERATURE, r1, t, "Temp. (K)", "isotherm " + std::to_string(r1)) ==
              cell_reading::not_a_number;
  }
  if (mensaje.value1 != mensaje.value2) return;
  // Only a message that names the same cell twice counts as a change. Moving from row 2 to row 3
  // ends here, after the temperature check above has already run.
  if (c1 != c2 || r1 != r2 || r1 < 1 || r1 > ROWS) return;
  kit::WDialogSelect(ids::DLG_ISOTHERMS);
  switch (c1) {
    case COL_DRAWN: rd_isothermals(); break;
    case COL_TEMPERATURE:
      // A temperature edited is drawn only once its "P" box is ticked again.
      if (!refused) kit::WGridPutCellCheckBox(grid, COL_DRAWN, r1, 0);
      break;
    // The check box serves as a push button: it is cleared again after the chooser, and a message
    // that finds it unticked does nothing. The colour goes straight into the style because
    // rd_isothermals does not read the colour column.
    case COL_CHOOSE: {
      int ticked = 0;
      kit::WGridGetCellCheckBox(grid, COL_CHOOSE, r1, ticked);
      if (ticked == 0 || !fit_kind(kind_shown)) break;
      STYLE_TYPE& s = isotherm_style(r1, kind_shown);
      int rgb = s.line_colour;
      kit::WSelectColour(rgb);
      kit::WGridColourCell(grid, COL_COLOUR, r1, -1, rgb);
      kit::WGridPutCellCheckBox(grid, COL_CHOOSE, r1, 0);
      s.line_colour = rgb;
      break;
    }
    default: break;
  }
}

}  // namespace kalvor7
