// The "Data" page: the grid of points in the display order, the use flags,
// the sort order, the group assignment, and the listing of the data set.
#include "data/vumo_dialog_data.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "math_sort.h"
#include "pelk_io_messages.h"
#include "pelk_string_utilities.h"
#include "state/vumo_ids.h"
#include "state/vumo_parameters.h"

namespace kalvor7 {

namespace {

using pelk_string_utilities::trim;

// Flags 1 to 22 index dat.icol and colname: 1 is the use flag, 2 and 3 carry no values, 4 to 21
// are the numbers column_value returns, and 22 is the group.
constexpr int N_FLAGS = 22;
constexpr int FLAG_GROUP = 22;
// Lower bounds of the grid, so that a small data set, or none, still shows a table of 6 columns
// and 10 rows.
constexpr int MIN_COLUMNS = 6;
constexpr int MIN_ROWS = 10;
constexpr int ENABLED = 1, DISABLED = 0, NO_DATA = 2;

// The value of column flag k (4-21) of a point.
float column_value(const pelk_eos::EOS_DATA_TYPE& p, int k) {
  switch (k) {
    case 4: return p.t;
    case 5: return p.sigt;
    case 6: return p.p;
    case 7: return p.sigp;
    case 8: return p.v;
    case 9: return p.sigv;
    default: break;
  }
  // From 10 on, value and sigma alternate: k = 13 gives j = 3 / 2 + 1 = 2 and is odd, so it is the
  // sigma of b; k = 20 gives j = 6, the last angle.
  const int j = (k - 10) / 2 + 1;  // cell component 1-6
  return (k % 2 == 0) ? p.cell(j) : p.sigcell(j);
}

// Width and decimals of the column of flag k (4-21), in the grid and the listing.
struct layout {
  int width, decimals;
};
layout column_layout(int k) {
  switch (k) {
    case 4: return {8, 3};
    case 5: return {8, 4};
    case 6: return {10, 4};
    case 7: return {10, 5};
    case 8: return {10, 3};
    case 9: return {10, 4};
    default: break;
  }
  // Flags 10 to 15 are the cell lengths and their sigmas, 16 to 21 the angles and theirs.
  if (k <= 15) return k % 2 == 0 ? layout{8, 4} : layout{8, 5};
  return {8, 3};
}

std::string format_of(int k) {
  const layout l = column_layout(k);
  return "(F" + std::to_string(l.width) + "." + std::to_string(l.decimals) + ")";
}

bool flag_set(int k) { return dat.icol(k) != 0; }

// The column flag shown in each grid column from 3 on (0: none).
std::vector<int> shown_flags() {
  std::vector<int> flags;
  // Entry i belongs to grid column i + 3, which write_data_dialog and write_data_grid both rely
  // on. Flags 1 and 22 are left out because use and group have the fixed columns 1 and 2.
  for (int k = 2; k <= 21; ++k)
    if (show_data_all || flag_set(k)) flags.push_back(k);
  return flags;
}

// Case and trailing blanks do not count, leading blanks do. The casts are needed because toupper
// is undefined for negative char values.
bool equal_names(std::string_view a, std::string_view b) {
  const std::string x = pelk_string_utilities::rtrim(a), y = pelk_string_utilities::rtrim(b);
  if (x.size() != y.size()) return false;
  for (std::size_t i = 0; i < x.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(x[i])) != std::toupper(static_cast<unsigned char>(y[i]))) return false;
  return true;
}

// A whole number above 0 made of digits only; 0 otherwise. Huge values are
// held at a bound that lies above any row count.
long long positive_whole(std::string_view text) {
  const std::string t = trim(text);
  if (t.empty()) return 0;
  long long v = 0;
  for (char c : t) {
    if (c < '0' || c > '9') return 0;
    // Holding v at the bound after each digit keeps the next v * 10 from overflowing, however long
    // the text is.
    v = std::min<long long>(v * 10 + (c - '0'), 1'000'000'000'000LL);
  }
  return v;
}

// nsort maps a display row to a point number; here row i shows point i.
void identity_order() {
  nsort = pelk::array1<int>(std::max(dat.n, 0));
  for (int i = 1; i <= dat.n; ++i) nsort(i) = i;
}

// The display order of the sort named by the sort field and the chosen
// direction button.
void sort_as_chosen() {
  int j = 0;
  std::string name;
  kit::WDialogGetMenu(ids::DATA_SORT_FIELD, j, name);
  int position = 1;
  kit::WDialogGetRadioButton(ids::DATA_ASCENDING, position);
  // Button positions 1 and 2 become isort 0 (ascending) and 1 (descending), the coding
  // sorting_data expects.
  isort = position - 1;
  sorting_data(trim(name), isort);
}

// The order has to be rebuilt first, since write_data_grid merely follows nsort.
void resort() {
  sort_as_chosen();
  write_data_grid();
}

// Counts the ticks as the grid shows them, not the iuse flags; the vector is sized to hold one
// entry per point.
void count_selected() {
  std::vector<int> ticks(static_cast<std::size_t>(std::max(dat.n, 0)), 0);
  kit::WGridGetCheckBox(ids::DATA_GRID, 1, ticks, dat.n);
  int used = 0;
  for (int t : ticks) used += t != 0 ? 1 : 0;
  kit::WDialogPutInteger(ids::DATA_SELECTED, used);
}

constexpr int PAGE_CONTROLS[] = {ids::DATA_GRID,       ids::DATA_SHOW_ALL, ids::DATA_SORT_FIELD, ids::DATA_ASCENDING,
                                 ids::DATA_DESCENDING, ids::DATA_SELECTION, ids::DATA_GROUP,     ids::DATA_SET_GROUP};

// The page without points: a blank grid of the minimum size with its controls disabled.
// write_data_dialog enables them again once there are points.
void write_empty_page() {
  kit::WDialogPutInteger(ids::DATA_POINTS, 0);
  kit::WDialogPutInteger(ids::DATA_SELECTED, 0);
  kit::WGridRows(ids::DATA_GRID, 0);
  kit::WGridColumns(ids::DATA_GRID, MIN_COLUMNS);
  kit::WGridRows(ids::DATA_GRID, MIN_ROWS);
  kit::WGridColumnKind(ids::DATA_GRID, 1, kit::cell_kind::check_box);
  kit::WGridColumnKind(ids::DATA_GRID, 2, kit::cell_kind::integer);
  for (int c = 1; c <= MIN_COLUMNS; ++c) {
    if (c > 2) kit::WGridColumnKind(ids::DATA_GRID, c, kit::cell_kind::real);
    kit::WGridLabelColumn(ids::DATA_GRID, c, " ");
    kit::WGridStateColumn(ids::DATA_GRID, c, ENABLED);
  }
  for (int r = 1; r <= MIN_ROWS; ++r) kit::WGridLabelRow(ids::DATA_GRID, r, std::to_string(r));
  for (int f : PAGE_CONTROLS) kit::WDialogFieldState(f, DISABLED);
}

}  // namespace

// Rebuilds the page from dat, nsort and the sort and show settings: counts, grid layout, cells,
// then the sort and group controls. It does not sort, so nsort must already hold the wanted order.
void write_data_dialog() {
  kit::WDialogSelect(ids::PAGE_DATA);
  const int n = dat.n;
  if (n < 1) {
    write_empty_page();
    return;
  }
  int used = 0;
  // The sum is a count as long as iuse is 0 or 1, the values e_fc_data stores.
  for (int i = 1; i <= n; ++i) used += dat.eosd(i).iuse;
  kit::WDialogPutInteger(ids::DATA_POINTS, n);
  kit::WDialogPutInteger(ids::DATA_SELECTED, used);
  kit::WDialogFieldState(ids::DATA_GRID, ENABLED);
  kit::WDialogFieldState(ids::DATA_SHOW_ALL, ENABLED);

  const std::vector<int> flags = shown_flags();
  // Use, group and the 20 flags from 2 to 21 make the 22 columns of the full view.
  const int columns = show_data_all ? N_FLAGS : std::max(ncdat + 2, MIN_COLUMNS);
  kit::WDialogPutString(ids::DATA_SHOW_ALL, show_data_all ? "Show Input" : "Show All");
  const int rows = std::max(n, MIN_ROWS);
  // Fresh cells: no state or text of an earlier data set stays.
  kit::WGridRows(ids::DATA_GRID, 0);
  kit::WGridColumns(ids::DATA_GRID, columns);
  kit::WGridRows(ids::DATA_GRID, rows);
  kit::WGridColumnKind(ids::DATA_GRID, 1, kit::cell_kind::check_box);
  kit::WGridColumnKind(ids::DATA_GRID, 2, kit::cell_kind::integer);
  kit::WGridLabelColumn(ids::DATA_GRID, 1, "A");
  kit::WGridLabelColumn(ids::DATA_GRID, 2, "G");
  kit::WGridStateColumn(ids::DATA_GRID, 1, ENABLED);
  kit::WGridStateColumn(ids::DATA_GRID, 2, ENABLED);
  for (int c = 3; c <= columns; ++c) {
    kit::WGridColumnKind(ids::DATA_GRID, c, kit::cell_kind::real);
    const std::size_t i = static_cast<std::size_t>(c - 3);
    // Columns past the last flag, present only to fill the grid, get k = 0 and with it a blank
    // label and no data.
    const int k = i < flags.size() ? flags[i] : 0;
    kit::WGridLabelColumn(ids::DATA_GRID, c, k != 0 ? colname(k).str() : std::string(" "));
    // In the full view a column that the data set does not carry is shown but marked as without
    // data.
    kit::WGridStateColumn(ids::DATA_GRID, c, k != 0 && flag_set(k) ? ENABLED : NO_DATA);
  }
  for (int r = 1; r <= rows; ++r) {
    kit::WGridLabelRow(ids::DATA_GRID, r, r <= n ? std::to_string(r) : std::string(" "));
    if (r > n)
      for (int c = 1; c <= columns; ++c) kit::WGridStateCell(ids::DATA_GRID, c, r, NO_DATA);
  }
  write_data_grid();

  // Sort controls.
  kit::WDialogFieldState(ids::DATA_SORT_FIELD, ENABLED);
  // jsort is 0 while nothing is sorted, but the menu needs a position, and 1 is "None". The 0 is
  // put back below when sort_data is false.
  if (jsort < 1) jsort = 1;
  const int direction_state = jsort >= 2 ? ENABLED : DISABLED;
  kit::WDialogFieldState(ids::DATA_ASCENDING, direction_state);
  kit::WDialogFieldState(ids::DATA_DESCENDING, direction_state);
  std::vector<std::string> names{"None"};
  // Absent flags are skipped, so a menu position is not a flag number; this is why sorting_data is
  // given the name and looks the flag up.
  for (int k = 2; k <= N_FLAGS; ++k)
    if (show_data_all || flag_set(k) || k == FLAG_GROUP) names.push_back(colname(k).str());
  ncorder = static_cast<int>(names.size());
  corder = pelk::array1<fixed_text<20>>(ncorder);
  for (int i = 1; i <= ncorder; ++i) corder(i) = names[static_cast<std::size_t>(i - 1)];
  // The list may have become shorter since jsort was chosen, so the position is held inside it.
  jsort = std::min(jsort, ncorder);
  kit::WDialogPutMenu(ids::DATA_SORT_FIELD, names, ncorder, jsort);
  if (sort_data) {
    kit::WDialogFieldState(ids::DATA_SORT_FIELD, ENABLED);
    kit::WDialogPutOption(ids::DATA_SORT_FIELD, jsort);
    kit::WDialogFieldState(ids::DATA_ASCENDING, ENABLED);
    kit::WDialogFieldState(ids::DATA_DESCENDING, ENABLED);
    if (isort != 0 && isort != 1) isort = 0;
    kit::WDialogPutRadioButton(isort == 1 ? ids::DATA_DESCENDING : ids::DATA_ASCENDING);
  } else {
    jsort = 0;
  }

  kit::WDialogFieldState(ids::DATA_SELECTION, ENABLED);
  kit::WDialogFieldState(ids::DATA_GROUP, ENABLED);
  kit::WDialogFieldState(ids::DATA_SET_GROUP, ENABLED);
  kit::WDialogClearField(ids::DATA_SELECTION);
  kit::WDialogPutOption(ids::DATA_GROUP, 0);
}

// Fills cells only. The columns must have been laid out by write_data_dialog under the same
// show_data_all, or the values would land under the wrong labels. Row r shows point nsort(r).
void write_data_grid() {
  const std::vector<int> flags = shown_flags();
  const int n = std::min(dat.n, nsort.size());
  for (int r = 1; r <= n; ++r) {
    const pelk_eos::EOS_DATA_TYPE& p = dat.eosd(nsort(r));
    kit::WGridPutCellCheckBox(ids::DATA_GRID, 1, r, p.iuse != 0 ? 1 : 0);
    kit::WGridPutCellInteger(ids::DATA_GRID, 2, r, p.igrp(1));
    for (std::size_t i = 0; i < flags.size(); ++i) {
      const int k = flags[i];
      if (k < 4) continue;  // "X" and "Sigma(X)" hold no values
      kit::WGridPutCellReal(ids::DATA_GRID, static_cast<int>(i) + 3, r, column_value(p, k), format_of(k));
    }
  }
}

void e_fc_data() {
  kit::WDialogSelect(ids::PAGE_DATA);
  switch (mensaje.value1) {
    case ids::DATA_GRID: {
      if (mensaje.cell1 != mensaje.cell2) return;
      int column = 0, row = 0;
      kit::WGridPos(mensaje.cell1, column, row);
      // Rows beyond the points are mere filling. Edits in the group column are not taken here;
      // read_group_data collects them later.
      if (column != 1 || row < 1 || row > std::min(dat.n, nsort.size())) return;
      int tick = 0;
      kit::WGridGetCellCheckBox(ids::DATA_GRID, 1, row, tick);
      // Has to be stored before the resort, which rewrites the ticks from iuse.
      dat.eosd(nsort(row)).iuse = tick != 0 ? 1 : 0;
      count_selected();
      if (sort_data) resort();
      return;
    }
    case ids::DATA_SORT_FIELD: {
      int j = 0;
      kit::WDialogGetMenu(ids::DATA_SORT_FIELD, j);
      if (j == 1) {
        kit::WDialogFieldState(ids::DATA_ASCENDING, DISABLED);
        kit::WDialogFieldState(ids::DATA_DESCENDING, DISABLED);
        // "None" returns to the order of dat; use flags and groups stay as they are.
        identity_order();
        jsort = 0;
        sort_data = false;
        write_data_grid();
      } else if (j > 1) {
        jsort = j;
        kit::WDialogFieldState(ids::DATA_ASCENDING, ENABLED);
        kit::WDialogFieldState(ids::DATA_DESCENDING, ENABLED);
        sort_data = true;
        resort();
      }
      return;
    }
    case ids::DATA_ASCENDING:
    case ids::DATA_DESCENDING:
      sort_data = true;
      resort();
      return;
    default: return;
  }
}

// Sorts point numbers by the named column and leaves the data themselves in place; only nsort
// changes. When there is nothing to sort by, the earlier order stays.
void sorting_data(std::string_view name, int direction) {
  const int n = dat.n;
  if (n < 1) return;
  int column = 0;
  for (int k = 2; k <= N_FLAGS && column == 0; ++k)
    if (equal_names(colname(k).str(), name)) column = k;
  // "X", "Sigma(X)" and unknown names have no values to sort by.
  if (column < 4) return;
  pelk::array1<int> order(n);
  if (column == FLAG_GROUP) {
    pelk::array1<int> keys(n);
    for (int i = 1; i <= n; ++i) keys(i) = dat.eosd(i).igrp(1);
    pelk_math_general::sort_i(keys, n, order);
  } else {
    pelk::array1<float> keys(n);
    for (int i = 1; i <= n; ++i) keys(i) = column_value(dat.eosd(i), column);
    pelk_math_general::sort_r(keys, n, order);
  }
  nsort = pelk::array1<int>(n);
  // Descending is the ascending order read backwards: with n = 3 and order 2, 3, 1, nsort becomes
  // 1, 3, 2. Points with equal keys are reversed as well.
  for (int i = 1; i <= n; ++i) nsort(direction == 1 ? n + 1 - i : i) = order(i);
}

// The selection names display rows, not point numbers, as single rows or ranges between commas.
// With 10 points "5-3,8,x" marks rows 3, 4, 5 and 8: the ends of a range may come in either order,
// and an item that does not parse is passed over silently.
void define_group(std::string_view selection, int group) {
  const int n = std::min(dat.n, nsort.size());
  if (n < 1 || trim(selection).empty() || group < 1 || group > N_GROUPS) return;
  std::vector<bool> marked(static_cast<std::size_t>(n) + 1, false);
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = selection.find(',', start);
    const std::string_view item =
        selection.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    const std::size_t dash = item.find('-');
    long long from = 0, to = 0;
    if (dash != std::string_view::npos) {
      const long long a = positive_whole(item.substr(0, dash)), b = positive_whole(item.substr(dash + 1));
      // A range with an end missing, such as "3-", or with a second dash has a part that reads as
      // 0, so the item marks nothing.
      if (a > 0 && b > 0) {
        from = std::min(a, b);
        to = std::min<long long>(std::max(a, b), n);
      }
    } else {
      from = to = positive_whole(item);
    }
    // Starting at 1 drops items that gave 0, and the test against n keeps a single number beyond
    // the last row from indexing past marked.
    for (long long r = std::max(from, 1LL); r <= to && r <= n; ++r) marked[static_cast<std::size_t>(r)] = true;
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  // fill sets each entry of igrp, not just the first one, which the grid shows.
  for (int r = 1; r <= n; ++r)
    if (marked[static_cast<std::size_t>(r)]) dat.eosd(nsort(r)).igrp.fill(group);
}

// Takes the group column of the grid into igrp(1), then rebuilds grp_active and the menu texts
// from it. Row r is read as point nsort(r), so the grid must still show the order nsort holds. A
// row with a bad number is reported; its point keeps its group and does not make that group
// active.
void read_group_data() {
  kit::WDialogSelect(ids::PAGE_DATA);
  grp_active.fill(0);
  const int n = std::min(dat.n, nsort.size());
  for (int r = 1; r <= n; ++r) {
    int g = 0;
    kit::WInfoError(1);
    kit::WGridGetCellInteger(ids::DATA_GRID, 2, r, g);
    if (kit::WInfoError(1) != kit::ErrNone || g < 1 || g > N_GROUPS) {
      pelk_io_messages::info_message("Error Group number in row " + std::to_string(r));
      continue;
    }
    dat.eosd(nsort(r)).igrp(1) = g;
    grp_active(g) = 1;
  }
  int active = 0;
  for (int g = 1; g <= N_GROUPS; ++g) active += grp_active(g);
  // define_v0 passes over a quantity whose dat_grp(k, 1) is 0; with a single group its four
  // quantities are switched on here.
  if (active == 1)
    for (int k = 1; k <= 5; ++k) dat_grp(k, 1) = 1;
  n_grp = 0;
  for (auto& m : m_grp) m.clear();
  // Groups 1 and 3 active give the texts "1", "3" and "All" with n_grp = 3, so a position in m_grp
  // is not a group number.
  for (int g = 1; g <= N_GROUPS; ++g)
    if (grp_active(g) != 0) m_grp(++n_grp) = std::to_string(g);
  if (active > 1) m_grp(++n_grp) = "All";
}

// Lists the points in display order, one slot of 15 characters per column the data set carries,
// whatever show_data_all says.
void write_data_log(std::ostream& out) {
  constexpr std::size_t slot = 15;
  std::vector<int> flags;
  for (int k = 1; k <= N_FLAGS; ++k)
    if (flag_set(k)) flags.push_back(k);
  const auto pad = [](std::string& line, std::size_t at) {
    // Only lengthens the line: a text longer than its slot pushes the next one to the right and is
    // not cut.
    if (line.size() < at) line.resize(at, ' ');
  };
  std::string header;
  for (std::size_t i = 0; i < flags.size(); ++i) {
    pad(header, i * slot);
    header += colname(flags[i]).str();
  }
  // Trimmed before its length sets the row of dashes, so the rule ends with the last label.
  header = pelk_string_utilities::rtrim(header);
  out << '\n' << header << '\n' << std::string(header.size(), '-') << '\n';
  const int n = std::min(dat.n, nsort.size());
  for (int r = 1; r <= n; ++r) {
    const pelk_eos::EOS_DATA_TYPE& p = dat.eosd(nsort(r));
    std::string line;
    for (std::size_t i = 0; i < flags.size(); ++i) {
      const int k = flags[i];
      pad(line, i * slot);
      // Flags 2 and 3 match no branch: their slot stays blank, but the later columns keep their
      // places under the header.
      if (k == 1) {
        line += "  " + std::to_string(p.iuse != 0 ? 1 : 0);
      } else if (k == FLAG_GROUP) {
        line += pelk_string_utilities::fortran_i(p.igrp(1), 3);
      } else if (k >= 4) {
        const layout l = column_layout(k);
        line += pelk_string_utilities::fortran_f(column_value(p, k), l.width, l.decimals);
      }
    }
    out << pelk_string_utilities::rtrim(line) << '\n';
  }
}

// Changes the columns shown; nsort is not touched, so the rows keep their order.
void data_show_all() {
  kit::WDialogSelect(ids::PAGE_DATA);
  show_data_all = !show_data_all;
  kit::WDialogPutString(ids::DATA_SHOW_ALL, show_data_all ? "Show Input" : "Show All");
  write_data_dialog();
}

// Regroups in a fixed order: typed groups in, selection applied, rows sorted again, page redrawn.
// The second read_group_data brings grp_active and the menu texts up to date with the new groups,
// and define_v0 comes last because it takes its reference values group by group.
void data_set_group() {
  kit::WDialogSelect(ids::PAGE_DATA);
  std::string text;
  kit::WDialogGetString(ids::DATA_SELECTION, text);
  text = trim(std::string_view(text).substr(0, 80));
  int group = 0;
  kit::WDialogGetMenu(ids::DATA_GROUP, group);
  // The groups typed into the grid are taken before the grid is rewritten.
  read_group_data();
  // Applied before the new sort, because the selection refers to the rows as the user sees them.
  if (!text.empty() && group >= 1) define_group(text, group);
  if (sort_data) {
    kit::WDialogSelect(ids::PAGE_DATA);
    sort_as_chosen();
  }
  write_data_dialog();
  read_group_data();
  // No pressure is passed, so mode P refers to 0.
  define_v0(datamode == DATAMODE_TV ? 'T' : 'P');
}

}  // namespace kalvor7
