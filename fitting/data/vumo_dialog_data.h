// The "Data" page (119) and the reference values of the data groups.
//
// The page shows the loaded data set in its grid, one point per row in the
// display order nsort; the user switches points on and off, sorts the rows
// by a column and assigns rows to the data groups 1-5. Row numbers typed by
// the user are display rows.
//
// The reference values are V0, a0, b0, c0 of each group (v0g, sv0g), d0 of
// each d slot and group (d0_vec, sd0_vec), and the d-spacing of every point
// in a d slot (vec_t_d); the "Define Vo" (182) and "Define do" (181) dialogs
// let the user type them.
//
// The push buttons of the page and of the fit tabs call:
//   1034 "Show All" / "Show Input"   data_show_all()
//   1108 "Set"                       data_set_group()
//   "Set Vo" ... "Set co"            setting_v0_dialog(1 ... 4)
//   "Set do"                         setting_d0_dialog()
#ifndef KALVOR7_VUMO_DIALOG_DATA_H
#define KALVOR7_VUMO_DIALOG_DATA_H

#include <optional>
#include <ostream>
#include <span>
#include <string_view>

namespace kalvor7 {

// ---- Data page --------------------------------------------------------------------

// Rewrites the whole page from the data set: counts, columns and headers of
// the column mode (show_data_all), the grid, the sort and group controls.
void write_data_dialog();
// Fills the grid's cells, row r with point nsort(r).
void write_data_grid();
// A change of a field of the page (the message in mensaje): a use-flag box
// of the grid, the sort field, a sort direction.
void e_fc_data();
// Sorts the display order by the column whose header is `name` (case and
// trailing blanks ignored); direction 1 descending, anything else
// ascending. A name without values ("X", "Sigma(X)", unknown) keeps the order.
void sorting_data(std::string_view name, int direction);
// Puts the display rows named by `selection` ("1, 3, 6-8") into `group`.
void define_group(std::string_view selection, int group);
// Reads the group column of the grid into the points, the active groups
// and the group menu texts (n_grp, m_grp).
void read_group_data();
// The data set as a text listing, in the display order.
void write_data_log(std::ostream& out);

// "Show All" / "Show Input": flips the column mode and rewrites the page.
void data_show_all();
// "Set": the typed groups of the grid and the selection put into the chosen
// group, the rows re-sorted and rewritten, the groups and V0 rebuilt.
void data_set_group();

// ---- Reference values ---------------------------------------------------------------

// V0, a0, b0, c0 of every group from its points in use: mode "T" the point
// with the lowest |T| below 1000; mode "P" the point at the reference
// pressure (0 when absent) or a weighted straight line through the points.
// A point whose quantity is 0 (not given) takes no part. A value set here
// is no longer one the user typed (v0g_typed). Any other mode does nothing.
void define_v0(char mode, std::optional<float> pressure = std::nullopt);
// The "Define Vo" dialog for quantity 1 V0, 2 a0, 3 b0, 4 c0. After OK a
// group whose cells no longer show what they showed counts as typed
// (v0g_typed).
void setting_v0_dialog(int kind);
// The "Define do" dialog.
void setting_d0_dialog();
// d and its standard deviation of every point in the d slot neos_d.
void calc_vec_d();
// d0 of the three d slots: mode "P" against pressure (reference 0), "T"
// against temperature (reference 298).
void define_d0_uvw(char mode, std::optional<float> reference = std::nullopt);

// The weighted straight line y = a + b x (weights 1/sigma^2). Fewer than two
// distinct abscissae give the weighted mean with slope 0; chi2 (per degree
// of freedom) is 0 with two points or fewer.
struct line_fit {
  float a = 0.0f, b = 0.0f, sigma_a = 0.0f, sigma_b = 0.0f, chi2 = 0.0f;
};
line_fit linearfit(std::span<const float> x, std::span<const float> y, std::span<const float> sigma);

}  // namespace kalvor7

#endif
