// Pieces the fit-tab operations share: the kit's state and colour codes, the
// rows of the thermal grid by model, the data set's points, and the page of
// a dialog.
#ifndef KALVOR7_FIT_TAB_INTERNAL_H
#define KALVOR7_FIT_TAB_INTERNAL_H

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "fit_tab/fit_tab.h"
#include "state/vumo_parameters.h"

namespace kalvor7::fit_tab_internal {

// Field states and grid-cell states of the kit.
inline constexpr int DISABLED = 0;
inline constexpr int ENABLED = 1;
inline constexpr int READ_ONLY = 2;
inline constexpr int HIDDEN = 3;

// Cell colours (red + 256 green + 65536 blue): refinable values blue, fixed
// ones red; -1 the kit's own colour.
inline constexpr int REFINABLE_COLOUR = 16711680;
inline constexpr int FIXED_COLOUR = 255;
inline constexpr int DEFAULT_COLOUR = -1;

// Columns of the parameter grids.
inline constexpr int VALUE_COLUMN = 1;
inline constexpr int REFINE_COLUMN = 2;

// The thermal grid shows at least this many rows.
inline constexpr int MIN_THERMAL_ROWS = 4;

// Models by index.
inline constexpr int MODEL_APL = 6;
inline constexpr int THERMAL_SALJE = 5;
inline constexpr int THERMAL_HP = 6;
inline constexpr int THERMAL_MGD = 7;

// The smallest normal float: a variance-covariance element above it in
// magnitude means the slot has been refined.
inline constexpr float SMALLEST_NORMAL = 1.1754944e-38f;

// One row of the thermal grid: the parameter slot it shows, and whether its
// refine box is live (R) or the value is fixed (F).
struct thermal_row {
  int slot = 0;
  bool refinable = false;
};
struct thermal_rows {
  int n = 0;
  std::array<thermal_row, 6> row{};
  const thermal_row& operator()(int i) const { return row[static_cast<std::size_t>(i - 1)]; }
};

// The thermal grid's rows for the record's thermal model and cross term:
//   1, 3, 4, 5  10 R, 11 R, then the cross terms
//   2           10 R, 11 R, 12 R, then the cross terms
//   6           10 R, 11 R, 13 F
//   7, 8        11 R, 13 F, 18 R, and 19 R when it is used
// cross terms: icross 1 8 R; icross 2 8 R, 9 F. Other models: no rows.
inline thermal_rows thermal_rows_of(const pelk_eos::EOS_TYPE& e) {
  thermal_rows t;
  auto add = [&t](int slot, bool refinable) { t.row[static_cast<std::size_t>(t.n++)] = {slot, refinable}; };
  bool cross = false;
  switch (e.itherm) {
    case 1:
    case 3:
    case 4:
    case 5:
      add(10, true);
      add(11, true);
      cross = true;
      break;
    case 2:
      add(10, true);
      add(11, true);
      add(12, true);
      cross = true;
      break;
    case 6:
      add(10, true);
      add(11, true);
      add(13, false);
      break;
    case 7:
    case 8:
      add(11, true);
      add(13, false);
      add(18, true);
      if (e.iuse(19) > 0) add(19, true);
      break;
    default: break;
  }
  if (cross && e.icross >= 1) add(8, true);
  if (cross && e.icross == 2) add(9, false);
  return t;
}

// The points of dat a loop may read: never more than are stored.
inline int data_points() { return std::min(dat.n, dat.eosd.size()); }

// Some point of the data set, used or not, has a sigma above 0.
template <class Sigma>
bool any_sigma(Sigma sigma) {
  for (int i = 1; i <= data_points(); ++i)
    if (sigma(i) > 0.0f) return true;
  return false;
}
inline bool any_sigp() { return any_sigma([](int i) { return dat.eosd(i).sigp; }); }
inline bool any_sigt() { return any_sigma([](int i) { return dat.eosd(i).sigt; }); }
inline bool any_sig_quantity(const fit_tab_desc& tab) { return any_sigma(tab.quantity_esd); }

// Point i has the tab's quantity: always, except on a tab whose quantity can
// be missing (missing_quantity_text), where a 0 is none.
inline bool has_quantity(const fit_tab_desc& tab, int i) {
  return tab.missing_quantity_text.empty() || tab.quantity(i) != 0.0f;
}
// The warning that `count` points were left out for want of the quantity;
// nothing for 0.
void warn_missing_quantity(const fit_tab_desc& tab, int count);

// EoS page number 1-3 of a dialog of the tab, 0 when it is none of them.
inline int eos_page_number(const fit_tab_desc& tab, int dialog) {
  for (int n = 1; n <= 3; ++n)
    if (tab.pages.eos_pages[static_cast<std::size_t>(n - 1)] == dialog) return n;
  return 0;
}
inline int eos_page_id(const fit_tab_desc& tab, int n) { return tab.pages.eos_pages[static_cast<std::size_t>(n - 1)]; }

// Any element of the variance-covariance matrix shows a refinement.
inline bool has_vcv(const pelk_eos::EOS_TYPE& e) {
  for (float v : e.vcv.v)
    if (std::abs(v) > SMALLEST_NORMAL) return true;
  return false;
}

// The group a group-menu text stands for: -1 for "All", else the number
// written in it; `otherwise` when it holds none.
int group_of_entry(std::string_view text, int otherwise);

// A check box or grid refine box as the kit reports it.
bool ticked(int field);
bool cell_ticked(int grid, int row);
// Some refine box of the page's two grids is ticked.
bool any_refine_box(const fit_tab_desc& tab);
// Every refine box of the page's two grids unticked.
void clear_refine_boxes(const fit_tab_desc& tab);

// The tab's current EoS: the slot of the EoS page shown (neos 1-3); nullptr
// while the tab shows no EoS page (none yet, or the V-CV page).
const pelk_eos::EOS_TYPE* current_eos(const fit_tab_desc& tab);
// Some slot of the tab is active.
bool any_active(const fit_tab_desc& tab);
// Compression models with finite strain and normalised pressure:
// Birch-Murnaghan, Vinet, natural strain.
inline bool strain_model(int imodel) { return imodel >= 2 && imodel <= 4; }

// Steps of the axis-menu builder that the tab page's reset shares: both
// lists for datamode into the menus, a position of 0 taking its default.
void put_axis_menus(const fit_tab_desc& tab);
// The data set holds column `flag` of icol (4 T, 6 P, 8 V, 10 a ...); 0,
// a tab without a column of its own, never.
inline bool has_column(int flag) { return flag >= 1 && dat.icol(flag) != 0; }

}  // namespace kalvor7::fit_tab_internal

#endif
