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

#include "anneal/eos_anneal.h"
#include "pelk_eos.h"
#include "vumo_ids.h"

namespace kalvor7 {

struct fit_tab_desc {
  int kind;         // plot kind 1-5
  int slot_offset;  // slot of edat = EoS page number + slot_offset

  // Ids (vumo_ids.h): the tab's row of the page table and its fields by role.
  const ids::page_row& pages;
  const ids::fit_main_ids& main;
  const ids::eos_page_ids& eos;

  // The measured quantity of point i (1-based) of dat and its standard
  // deviation: the volume, a cell length or a spacing.
  float (*quantity)(int point);
  float (*quantity_esd)(int point);
  // The reference value (V0, a0 ...) of data group g, 1-5.
  float (*group_reference)(int group);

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

  int slot(int n) const { return n + slot_offset; }
};

// The descriptor of fit tab `kind` (1-5); nullptr for a tab not built.
const fit_tab_desc* fit_tab_descriptor(int kind);

// ---- EoS pages --------------------------------------------------------------

// Field-change handler of the tab's three EoS pages: selects the dialog of
// the message (mensaje.win), takes the field from mensaje.value2, sets replot
// false and acts on the field; Estimate and Fit run to their end here.
void e_fc_eos(const fit_tab_desc& tab);

// Reads the selected EoS page n (1-3) into e, the slot's record, and into
// eos_grp of the slot. A cell or field that does not hold a number leaves
// the value it would have set (and, for a refinable compression row, its
// refine flag) as it was.
void rd_eos_values(const fit_tab_desc& tab, int n, pelk_eos::EOS_TYPE& e);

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

// ---- Fit and estimation -----------------------------------------------------

// The least-squares fit of the slot of the tab's current page (neos):
// reads the page, refines a copy against the used points of the slot's
// group, and offers the result. Without data points it does nothing.
// A refinement that failed (its set-up refused, a sigma, a singular normal
// matrix, an evaluation that failed) shows its text in an error box and
// leaves the slot as read; any other outcome is written to the open log
// window and asks "Update the parameters?", quoting the outcome when the log
// window is closed; Yes makes the slot the refined copy.
void calc_lsq_eos(const fit_tab_desc& tab);

// The estimation of the slot of the tab's current page by simulated
// annealing of a third-order Murnaghan copy: parameters whose refine box is
// ticked are held. On status 0 or 1 the 59 parameter values go into the
// slot; on 2 or 3 the slot keeps what the page read. Returns the annealer's
// status, or ESTIMATE_NOT_RUN without data points or a page (nothing read).
inline constexpr int ESTIMATE_NOT_RUN = -1;
int calc_estimation_eos(const fit_tab_desc& tab);

}  // namespace kalvor7

#endif
