// Loading a data file into the data set and the values derived from it: the
// data mode, the reference pressure and temperature, whether every point has
// a cell, the first data group, the display order and the d-spacing table.
#include "data/data_loading.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "eos_datafile.h"
#include "eos_text_file.h"
#include "kit.h"
#include "pelk_io_messages.h"
#include "state/procedure_tables.h"
#include "pelk_string_utilities.h"
#include "data/vumo_dialog_data.h"
#include "state/vumo_ids.h"
#include "state/vumo_parameters.h"
#include "shell/vumo_init.h"

namespace kalvor7 {

namespace {

// Column flags of the data set (icol).
using pelk_eos::DATA_COL_A, pelk_eos::DATA_COL_B, pelk_eos::DATA_COL_C, pelk_eos::DATA_COL_P, pelk_eos::DATA_COL_T,
    pelk_eos::DATA_COL_V;

bool has_column(int flag) { return dat.icol(flag) != 0; }

// A value times 1000 cut toward zero to a whole number, held inside the
// integer range: a huge value is clamped instead of overflowing.
long long thousandths(float value) {
  const float k = std::trunc(value * 1000.0f);
  constexpr float top = 9.0e18f;
  if (!(k == k)) return 0;  // NaN
  if (k >= top) return static_cast<long long>(top);
  if (k <= -top) return -static_cast<long long>(top);
  return static_cast<long long>(k);
}

// The distinct values of the points in use, as the lists keep them. With
// none, or every k zero, one entry of `none`. Later entries must be above
// the one before, and above 0 when `positive_after_first`.
int distinct_values(float (*value)(const pelk_eos::EOS_DATA_TYPE&), bool positive_after_first, float none,
                    array_of<float, 1, N_VALUES>& list) {
  list.fill(0.0f);
  std::vector<long long> ks;
  ks.reserve(static_cast<std::size_t>(std::max(dat.n, 0)));
  bool all_zero = true;
  for (int i = 1; i <= dat.n; ++i) {
    const pelk_eos::EOS_DATA_TYPE& p = dat.eosd(i);
    if (p.iuse == 0) continue;
    const long long k = thousandths(value(p));
    if (k != 0) all_zero = false;
    ks.push_back(k);
  }
  if (all_zero) {
    list.fill(none);
    return 1;
  }
  std::sort(ks.begin(), ks.end());
  int n = 1;
  list(1) = static_cast<float>(ks.front()) * 0.001f;
  long long before = ks.front();
  for (std::size_t j = 1; j < ks.size() && n < N_VALUES; ++j) {
    const long long k = ks[j];
    if (k > before && (!positive_after_first || k > 0)) list(++n) = static_cast<float>(k) * 0.001f;
    before = k;
  }
  return n;
}

bool valid_cell(const pelk_eos::EOS_DATA_TYPE& p) {
  for (int j = 1; j <= 3; ++j)
    if (!(p.cell(j) >= 0.5f)) return false;
  for (int j = 4; j <= 6; ++j)
    if (!(p.cell(j) >= 45.0f)) return false;
  return true;
}

void set_data_mode() {
  const bool t = has_column(DATA_COL_T);
  const bool p = has_column(DATA_COL_P);
  if (t && !p) {
    datamode = DATAMODE_TV;
    dat_pref = 0.0f;
    return;
  }
  if (p && !t) {
    datamode = DATAMODE_PV;
    dat_tref = 298.0f;
    return;
  }
  distrib_temperature();
  distrib_pressure();
  if (npress == 1) {
    datamode = DATAMODE_TV;
    dat_pref = vpress(1);
  } else if (ntemps > 1) {
    datamode = DATAMODE_PTV;
    dat_pref = vpress(1);
    dat_tref = vtemp(1);
  } else {
    datamode = DATAMODE_PV;
    dat_tref = vtemp(1);
  }
}

}  // namespace

void distrib_temperature() {
  ntemps = distinct_values([](const pelk_eos::EOS_DATA_TYPE& p) { return p.t; }, true, 298.0f, vtemp);
}

void distrib_pressure() {
  npress = distinct_values([](const pelk_eos::EOS_DATA_TYPE& p) { return p.p; }, false, 0.0f, vpress);
}

bool read_datafile(std::string_view path, pelk_eos::EOS_DATA_LIST_TYPE& into) {
  into = pelk_eos::EOS_DATA_LIST_TYPE{};
  pelk_eos::read_eos_datafile(path, into);
  if (!pelk_eos::err_eos) {
    // The set is taken; what the reader doubted (a point whose cell gives
    // no volume ...) is told with the file's name, before a fit meets it.
    if (pelk_eos::warn_eos)
      pelk_io_messages::warning_message(pelk_eos::naming_file(pelk_eos::warn_eos_mess, "data file", path));
    return true;
  }
  exit_code = EXIT_DATAFILE_ERROR;
  // No half-read set stays behind to be taken.
  into = pelk_eos::EOS_DATA_LIST_TYPE{};
  pelk_io_messages::error_message(pelk_eos::datafile_failure_text(path));
  return false;
}

void take_datafile(std::string_view path, pelk_eos::EOS_DATA_LIST_TYPE&& data) {
  filedat = std::string(path);
  dat = std::move(data);
  int flags = 0;
  for (int k = 1; k <= 22; ++k) flags += dat.icol(k);
  ncdat = flags - 2;

  initialize_main_variables();
  set_data_mode();

  cell_defined = dat.n > 0;
  for (int i = 1; i <= dat.n && cell_defined; ++i) cell_defined = valid_cell(dat.eosd(i));

  grp_active(1) = 1;
  const int kind_columns[4] = {DATA_COL_V, DATA_COL_A, DATA_COL_B, DATA_COL_C};
  for (int k = 1; k <= 4; ++k)
    if (has_column(kind_columns[k - 1]) || cell_defined) dat_grp(k, 1) = 1;
  if (cell_defined) dat_grp(5, 1) = 1;
  n_grp = 1;
  for (auto& m : m_grp) m.clear();
  m_grp(1) = "1";

  nsort = pelk::array1<int>(std::max(dat.n, 0));
  for (int i = 1; i <= dat.n; ++i) nsort(i) = i;

  vec_t_d.allocate(dat.n, 2, 3);
}

void load_datafile(std::optional<std::string_view> filename) {
  exit_code = 0;
  std::string name;
  if (filename) name = std::string(*filename);
  else kit::selecting_file("Data files|*.dat|", name, "load", "Load Data file for Kalvor7-GUI Program");
  if (pelk_string_utilities::trim(name).empty()) return;
  name = pelk_string_utilities::file_name_to_read(name);
  pelk_eos::EOS_DATA_LIST_TYPE scratch;
  if (read_datafile(name, scratch)) take_datafile(name, std::move(scratch));
}

// ---- Page set-up for a loaded data set --------------------------------------------------

namespace {

struct system_pages {
  const char* system;
  const char* titles[3];
  int states[3];  // pages 118, 120, 123
};
constexpr system_pages SYSTEM_PAGES[] = {
    {"TRIC", {"Axis 1", "Axis 2", "Axis 3"}, {1, 1, 1}}, {"MONO", {"Axis 1", "b", "Axis 3"}, {1, 1, 1}},
    {"ORTH", {"a", "b", "c"}, {1, 1, 1}},                {"TETR", {"a", "b", "c"}, {1, 0, 1}},
    {"TRIG", {"a", "b", "c"}, {1, 0, 0}},                {"RHOM", {"a", "b", "c"}, {1, 0, 0}},
    {"HEXA", {"a", "b", "c"}, {1, 0, 1}},                {"CUBI", {"a", "b", "c"}, {1, 0, 0}},
};
constexpr int AXIS_PAGES[3] = {ids::PAGE_A, ids::PAGE_B, ids::PAGE_C};

}  // namespace

void show_data_dialog() {
  if (dat.n < 1) {
    initial_dialogs_conditions();
    return;
  }
  kit::WDialogSelect(ids::DLG_MAIN_PANEL);
  kit::WDialogFieldState(ids::TAB_MAIN, 1);
  kit::WDialogTabState(ids::TAB_MAIN, ids::PAGE_DATA, 1);
  write_data_dialog();

  bool volumes = has_column(DATA_COL_V);
  for (int i = 1; i <= dat.n && !volumes; ++i) volumes = dat.eosd(i).v > 0.1f;
  kit::WDialogSelect(ids::DLG_MAIN_PANEL);
  kit::WDialogTabState(ids::TAB_MAIN, ids::PAGE_VOLUME, volumes ? 1 : 0);
  fit_tab(1).write_tab_page();

  const std::string sys = pelk_string_utilities::u_case(pelk_string_utilities::ltrim(dat.system)).substr(0, 4);
  const system_pages* known = nullptr;
  for (const system_pages& s : SYSTEM_PAGES)
    if (sys == s.system) known = &s;
  kit::WDialogSelect(ids::DLG_MAIN_PANEL);
  if (known) {
    for (int j = 0; j < 3; ++j) {
      kit::WDialogTabCaption(ids::TAB_MAIN, AXIS_PAGES[j], known->titles[j]);
      kit::WDialogTabState(ids::TAB_MAIN, AXIS_PAGES[j], known->states[j]);
    }
    fit_tab(2).write_tab_page();
  } else {
    for (int page : {ids::PAGE_A, ids::PAGE_B, ids::PAGE_C, ids::PAGE_D}) kit::WDialogTabState(ids::TAB_MAIN, page, 0);
    const int columns[3] = {DATA_COL_A, DATA_COL_B, DATA_COL_C};
    const char* titles[3] = {"a", "b", "c"};
    for (int j = 0; j < 3; ++j) {
      if (!has_column(columns[j])) continue;
      kit::WDialogSelect(ids::DLG_MAIN_PANEL);
      kit::WDialogTabCaption(ids::TAB_MAIN, AXIS_PAGES[j], titles[j]);
      kit::WDialogTabState(ids::TAB_MAIN, AXIS_PAGES[j], 1);
      if (j == 0) fit_tab(2).write_tab_page();
    }
  }
  kit::WDialogSelect(ids::DLG_MAIN_PANEL);
  if (cell_defined) kit::WDialogTabState(ids::TAB_MAIN, ids::PAGE_D, 1);
  kit::WDialogTabState(ids::TAB_MAIN, ids::PAGE_NORM, 1);
  kit::WDialogSetTab(ids::TAB_MAIN, ids::PAGE_DATA);
}

}  // namespace kalvor7
