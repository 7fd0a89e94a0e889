// The fit tabs (Volume, a, b, c, UVW/hkl) written once. Each tab is a
// descriptor: its plot kind, the slots of edat its three EoS pages hold, the
// ids of its pages and fields, what it measures at a data point, its
// estimation's cost and seeds, and the few ways in which the Volume tab's
// pages differ from the axial ones. Every operation takes the descriptor
// first and works on that tab's pages and state; a tab's own module only
// names its descriptor.
//
//   const fit_tab_desc& v = fit_tab_descriptor(1);
//   wd_eos(v, ids::PAGE_EOS_V1);              // the EoS1 page of the Volume tab
//   rd_eos_values(v, 1, edat(v.slot(1)));     // and read back into its slot
//
// EoS page n (1-3) of a tab holds slot n + slot_offset of edat; eos_grp is
// indexed by that slot, the tab's iactive_eos and mode_eos by n. The tab's
// variables come from tab_state(kind). Operations act on the dialog the kit
// has selected unless they say which they select; one that selects another
// dialog leaves it selected.
#ifndef KALVOR7_FIT_TAB_H
#define KALVOR7_FIT_TAB_H

#include <array>
#include <string_view>
#include <vector>

#include "eos_anneal.h"
#include "eos_kfit.h"
#include "state/fixed_text.h"
#include "pelk_eos.h"
#include "state/vumo_ids.h"

namespace kalvor7 {

// What an axis of a fit tab's plot shows, as its caption's key names it.
// "measured" is the tab's own quantity (the volume, a cell length, a
// spacing), "ratio" that quantity over the group's reference value, the
// moduli K, K', K'' (or M, M', M'' of a linear EoS).
enum class axis_quantity {
  none, pressure, temperature, strain, measured, ratio, number,
  modulus, modulus_p, modulus_pp, norm_pressure, p_residual, measured_residual, alpha, cp, cv,
};

// The captions of the two axis menus for one kind of data set, and the Y
// entry chosen when none is.
struct axis_menu {
  int nx;
  std::array<std::string_view, 6> x;
  int ny;
  std::array<std::string_view, 15> y;
  int y_default;
};

template <std::size_t N>
using array_of_captions = std::array<fixed_text<15>, N>;

// The refusals of the tab page's axis checks whose wording differs from tab
// to tab: for want of the data of an axis (pressure, temperature, strain,
// the tab's own quantity and its ratio; on Y pressure, normalised pressure
// and the tab's quantity).
struct axis_check_texts {
  std::string_view x_pressure, x_temperature, x_strain, x_measured;
  std::string_view y_pressure, y_norm_pressure, y_measured;
};

struct fit_tab_desc {
  int kind;         // plot kind 1-5
  int slot_offset;  // slot of edat = EoS page number + slot_offset

  // Ids (vumo_ids.h): the tab's row of the page table and its fields by role.
  const ids::page_row& pages;
  const ids::fit_main_ids& main;
  const ids::eos_page_ids& eos;
  const ids::vcv_page_ids& vcv;

  // The measured quantity of point i (1-based) of dat and its standard
  // deviation: the volume, a cell length or a spacing.
  float (*quantity)(int point);
  float (*quantity_esd)(int point);
  // The reference value (V0, a0 ...) of data group g, 1-5.
  float (*group_reference)(int group);
  float (*group_reference_esd)(int group);
  // The data set's column flag (icol) of the quantity: pelk_eos::DATA_COL_V,
  // DATA_COL_A ..., 0 for a quantity no column holds (d).
  int quantity_column;

  // The plot: axis menus by data mode (P-V, T-V, P-T-V and undetermined),
  // the keys of the tab's own captions, their titles, the text of a
  // refusal for want of the tab's quantity, and the texts of the tab page's
  // refusals.
  std::array<axis_menu, 3> axis_menus;
  std::string_view measured_key, ratio_key, residual_key;
  std::array<std::string_view, 3> modulus_keys;
  std::string_view measured_title, ratio_title, residual_title;
  std::array<std::string_view, 3> modulus_titles;
  std::string_view no_quantity_message;
  axis_check_texts check_texts;
  bool heat_capacities;  // Cp and Cv may be plotted

  // Estimation: the cost of a trial EoS and the generator's seeds.
  sa_cost_function* cost;
  int seed1, seed2;

  // How the tab's EoS pages differ.
  int compression_rows;      // rows of the compression grid: 5 with the APL row, 4
  int thermal_entries;       // entries of the thermal-model menu: 9, or 6 without the thermal-pressure models
  bool q_compromise;         // the q-compromise box is read into params(14)
  bool apl_default;          // a model change to APL gives params(5) <= 0.1 the value 1
  bool molar_units_for_mgd;  // Mie-Gruneisen-Debye forces GPa and cm^3/mol, with the unit warning
  bool linear_refusals;      // models a linear EoS cannot take are refused with a box
  bool fit_copy_set_use;     // the fit's copy goes through set_eos_use; else iuse 18, 19 off (itherm not 7)
  bool volume_reset;         // Open and Close reset the cross-term menus and the plot boxes (clearopt_dialog);
                             // else they keep the cross-term entries and redraw the Plot frame (clear_dialog)
  bool series_need_eos;      // a series stops without a current EoS page; else its EoS quantities are 0

  // What only some tabs do around their plot (nullptr: nothing).
  // Run before the series are built: the reference values they use are
  // refreshed.
  void (*before_series)() = nullptr;
  // True while the tab cannot plot because its current page lacks a
  // direction: the plot boxes and axis menus then refuse.
  bool (*direction_missing)() = nullptr;

  // What only some tabs do around Fit and Estimate (empty, false, nullptr:
  // nothing).
  // Not empty: a point whose quantity is 0 has none (a data set may give
  // the volume or a cell length for some points only; on the UVW/hkl tab a
  // point whose cell is not valid has no spacing). Fit and Estimate leave it
  // out and say so once in a warning: the count, then this text; the plot
  // series leave it out too.
  std::string_view missing_quantity_text = {};
  // The reference value of group g was typed by the user (v0g_typed); a
  // tab without the function never has a typed one.
  bool (*group_reference_typed)(int group) = nullptr;
  // The estimate reads the page with its refine boxes unticked, so that no
  // parameter is held (the c tab).
  bool estimate_without_holds = false;
  // False: the estimate stops at once, nothing read (the UVW/hkl tab
  // without a direction text).
  bool (*estimate_ready)() = nullptr;
  // Run after the estimate has read the page and before it takes the
  // group's reference value (the UVW/hkl tab: d0 of its pages).
  void (*define_reference)() = nullptr;
  // Around the annealing: the cost's table of observed values, made once
  // for the whole run.
  void (*cost_prepare)() = nullptr;
  void (*cost_release)() = nullptr;

  int slot(int n) const { return n + slot_offset; }
};

// The descriptor of fit tab `kind` (1-5); nullptr for a tab not built.
const fit_tab_desc* fit_tab_descriptor(int kind);

// ---- EoS pages --------------------------------------------------------------

// Field-change handler of the tab's three EoS pages: selects the dialog of
// the message (mensaje.win), takes the field from mensaje.value2, sets replot
// false and acts on the field; Estimate and Fit run to their end here. A
// message whose two values differ (the focus left a field) is acted on only
// when one of the page's grids was left: its cells that do not hold a number
// are answered as a read of the page answers them.
void e_fc_eos(const fit_tab_desc& tab);

// Reads the selected EoS page n (1-3) into e, the slot's record, and into
// eos_grp of the slot. A cell or field that does not hold a number leaves
// the value it would have set (and, for a refinable compression row, its
// refine flag) as it was; an error box names it, and it shows the value
// kept again.
void rd_eos_values(const fit_tab_desc& tab, int n, pelk_eos::EOS_TYPE& e);

// The value cells of one grid of the selected EoS page (the compression or
// the thermal grid) that a read of the page would take and that do not hold
// a number: each is named in an error box and shows e's value again, as
// rd_eos_values does. e is not changed; another field reads nothing.
void answer_unreadable_cells(const fit_tab_desc& tab, const pelk_eos::EOS_TYPE& e, int grid);

// Selects EoS page `page` (a dialog id of the tab) and draws it from its slot.
void wd_eos(const fit_tab_desc& tab, int page);
// Values, menus, radios and boxes of the selected page n from e.
void wd_eos_values(const fit_tab_desc& tab, int n, const pelk_eos::EOS_TYPE& e);
// Grid row labels and row counts, and the q-compromise box's state.
void wd_eos_labels(const fit_tab_desc& tab, const pelk_eos::EOS_TYPE& e);
// Field states, grid-cell states and colours.
void wd_eos_state(const fit_tab_desc& tab, const pelk_eos::EOS_TYPE& e);
// Save and Export EoS: enabled when there is a model and params(1) > 0.5.
void state_buttons(const fit_tab_desc& tab, const pelk_eos::EOS_TYPE& e);

// ---- Tab page: groups, plot choices, log box ----------------------------------

// Refreshes the tab page: the group row, the current EoS page, the V-CV
// page's tab, the log box, the axis menus and the Plot frame; then takes
// the menus' selections into i_axis_x, i_axis_y, c_axis_x, c_axis_y and
// blanks the axis titles.
void write_tab_dialog(const fit_tab_desc& tab);
// Field-change handler of the tab page; refuses axis choices the data or
// the active EoS cannot serve, and sets plot_active(kind).
void e_fc_tab(const fit_tab_desc& tab);
// Rebuilds both axis menus for datamode and unticks the two plot boxes.
void clearopt_plot(const fit_tab_desc& tab);
// States 0 disabled, 1 enabled (the data fields; 1 refreshes the page), and
// 2 hidden (the plot frame, which with 0 or 1 runs wd_plot, and the log box).
void show_fields_data(const fit_tab_desc& tab, int state);
void show_fields_plot(const fit_tab_desc& tab, int state);
void show_fieldfit(const fit_tab_desc& tab, int state);
// Resets the tab page and its three EoS pages, their cross-term menus to
// their first entries, and the axis menus with both plot boxes cleared.
void clearopt_dialog(const fit_tab_desc& tab);
// The reset of Open and Close on a tab without volume_reset: as
// clearopt_dialog, but the cross-term menus keep their entries (a page
// rewrites its menu when its slot is drawn active) and the Plot frame is
// redrawn from the state (wd_plot). clear_dialog_eos is its part for one page.
void clear_dialog(const fit_tab_desc& tab);
void clear_dialog_eos(const fit_tab_desc& tab, int page);
// Pieces of the above: the group boxes ticked from dat_grp (disabled with
// one group); their states (state_groups without a state: by grp_active);
// the boxes cleared; one EoS page reset.
void wd_eos_groups(const fit_tab_desc& tab);
void state_groups(const fit_tab_desc& tab);
void state_groups(const fit_tab_desc& tab, int state);
void clearopt_groups(const fit_tab_desc& tab);
void clearopt_dialog_eos(const fit_tab_desc& tab, int page);
// The group boxes by grp_active, ticked from dat_grp, and the reference
// button enabled (one group too); without points all cleared and disabled.
void wd_data(const fit_tab_desc& tab);

// ---- Plot axes, titles and series ------------------------------------------------

// The tab's axis menus as last built (lives for the run).
struct axis_lists {
  array_of_captions<6> lab_x_p;
  int nlab_x_p = 0;
  array_of_captions<15> lab_y_p;
  int nlab_y_p = 0;
};
axis_lists& axis_lists_of(const fit_tab_desc& tab);

// What a caption (c_axis_x, c_axis_y) of the tab shows.
axis_quantity axis_quantity_of(const fit_tab_desc& tab, std::string_view caption);

// Fills the axis menus for datamode (a position of 0 takes its default, any
// other is kept) and sets the states of the Plot frame's fields.
void wd_plot(const fit_tab_desc& tab);
// g_label_x and g_label_y from c_axis_x, c_axis_y and the current EoS.
void preparing_legends(const fit_tab_desc& tab);
// The plot series of the ticked groups: checks the axis pair (a refusal is
// told in a box and leaves npoints(kind, g) 0 for every group), then sizes
// and clears xx, yy, sx, sy, runs the tab's before_series and fills one
// column per ticked group.
void data_plot(const fit_tab_desc& tab);
// Column g of the series, npoints(kind, g), histog and ffplotp0. A point
// without the tab's quantity, or whose value or esd comes out non-finite,
// is left out.
void preparing_plot(const fit_tab_desc& tab, int group);

// ---- V-CV page ------------------------------------------------------------------

// Fills the page: the EoS boxes, the list of refined parameters (vclab,
// nlab) of the chosen slots and the two parameter menus. An axis not yet
// chosen (0) takes its default: X the first refined parameter of the first
// chosen slot that refines one, Y the first entry of the list other than
// X's; with no such entry it stays 0.
void write_dialog_eosc(const fit_tab_desc& tab);
// Its field changes; sets replot.
void e_fc_eosc(const fit_tab_desc& tab);
// Reads the whole page into eos_conf, i_axis_cx, i_axis_cy, level_conf.
void read_dialog_eosc(const fit_tab_desc& tab);

// ---- Fit and estimation -----------------------------------------------------

// The rows a fit of the tab refines against: every used point of `group`
// (all groups below 1) that has the tab's quantity, in data-set order, each
// row its P, T, quantity and their sigmas, with its position in dat as its
// datum number; `missing` counts the points of the group left out for want
// of the quantity. The lists are sized for every point of dat.
struct fit_rows {
  kfit_table table;
  std::vector<int> kind;
  std::vector<float> weights;
  std::vector<int> datum;
  int n = 0;
  int missing = 0;
};
fit_rows fit_table(const fit_tab_desc& tab, int group);

// The least-squares fit of the slot of the tab's current page (neos):
// reads the page, refines a copy against the used points of the slot's
// group, and offers the result. Without data points it does nothing.
// Every outcome, a failed one too, is written to the open log window and
// asks "Update the parameters?", quoting the outcome when the log window is
// closed, with Yes the default after a refinement that converged and No
// after any other outcome; Yes makes the slot the copy as the refinement
// left it (for a failure inside the cycles the last completed cycle, for a
// refused set-up the copy as read), No keeps the slot as read.
void calc_lsq_eos(const fit_tab_desc& tab);

// The estimation of the slot of the tab's current page by simulated
// annealing of a third-order Murnaghan copy: parameters whose refine box is
// ticked are held. On status 0 or 1 the 59 parameter values go into the
// slot; on 2 or 3 the slot keeps what the page read. Points of the slot's
// group without the tab's quantity are left out, with a warning that counts
// them. Returns the annealer's status, or ESTIMATE_NOT_RUN without data
// points or a page, when the tab's estimate_ready says no (nothing read),
// or when none of the used points of the group has the quantity.
inline constexpr int ESTIMATE_NOT_RUN = -1;
int calc_estimation_eos(const fit_tab_desc& tab);

}  // namespace kalvor7

#endif
