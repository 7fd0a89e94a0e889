// The descriptors of the fit tabs.
#include <array>

#include "fit_tab/fit_tab.h"
#include "eos_anneal.h"
#include "eos_datafile.h"
#include "state/procedure_tables.h"
#include "state/vumo_parameters.h"

namespace kalvor7 {

namespace {

// The tab page's refusals of the Volume and a tabs: one text for the
// tab's quantity on every axis.
constexpr axis_check_texts quantity_texts(std::string_view no_data) {
  return {.x_pressure = "Data for Pressure is not available!",
          .x_temperature = "Data for Temperature is not available!",
          .x_strain = no_data,
          .x_measured = no_data,
          .y_pressure = "Data for Pressure is not available!",
          .y_norm_pressure = "Data for calculate Normalized Pressure not available!",
          .y_measured = no_data};
}

// Those of the b, c and UVW/hkl tabs.
constexpr axis_check_texts axial_texts(std::string_view x_strain, std::string_view x_measured,
                                       std::string_view y_pressure, std::string_view y_measured) {
  return {.x_pressure = "Pressure not available!",
          .x_temperature = "Temperature not available!",
          .x_strain = x_strain,
          .x_measured = x_measured,
          .y_pressure = y_pressure,
          .y_norm_pressure = "Normalized Pressure not available!",
          .y_measured = y_measured};
}

// The Volume tab: slots 1-3, the cell volume of each point.
const fit_tab_desc volume_tab{
    .kind = 1,
    .slot_offset = 0,
    .pages = ids::fit_tab_row(1),
    .main = ids::FIT_MAIN[0],
    .eos = ids::FIT_EOS[0],
    .vcv = ids::FIT_VCV[0],
    .quantity = [](int i) { return dat.eosd(i).v; },
    .quantity_esd = [](int i) { return dat.eosd(i).sigv; },
    .group_reference = [](int g) { return v0g(1, g); },
    .group_reference_esd = [](int g) { return sv0g(1, g); },
    .quantity_column = pelk_eos::DATA_COL_V,
    .axis_menus = {{
        {5, {"Pressure", "Strain", "Volume", "Volume/Vo", "Num. Data"},
         9, {"K", "Kp", "Kpp", "Pressure", "Norm. Press", "P(obs-calc)", "Volume", "Volume/Vo", "Alpha"}, 7},
        {5, {"Temperature", "Strain", "Volume", "Volume/Vo", "Num. Data"},
         8, {"K", "Kp", "Kpp", "Norm. Press", "Volume", "Volume/Vo", "Alpha", "V(obs-calc)"}, 5},
        {6, {"Pressure", "Temperature", "Strain", "Volume", "Volume/Vo", "Num. Data"},
         12, {"K", "Kp", "Kpp", "Pressure", "Norm. Press", "P(obs-calc)", "Volume", "Volume/Vo", "Alpha",
              "V(obs-calc)", "Cp", "Cv"}, 7},
    }},
    .measured_key = "VOL",
    .ratio_key = "V/V",
    .residual_key = "V(O",
    .modulus_keys = {"K", "KP", "KPP"},
    .measured_title = "Volume (\u00C5\u00B3)",
    .ratio_title = "V/Vo",
    .residual_title = "V(obs-calc)",
    .modulus_titles = {"K", "Kp", "Kpp"},
    .no_quantity_message = "Data for volume is not available!",
    .check_texts = quantity_texts("Data for volume is not available!"),
    .heat_capacities = true,
    .cost = cost_volume,
    .seed1 = 1245,
    .seed2 = 3021,
    .compression_rows = 5,
    .thermal_entries = 9,
    .q_compromise = true,
    .apl_default = true,
    .molar_units_for_mgd = true,
    .linear_refusals = false,
    .fit_copy_set_use = true,
    .volume_reset = true,
    .series_need_eos = false,
    .before_series = nullptr,
    .direction_missing = nullptr,
    .missing_quantity_text = " data point(s) without a volume left out.",
    .group_reference_typed = [](int g) { return v0g_typed(1, g) != 0; },
};

// The axis menus of a linear tab whose length is `l`, its ratio `r` and its
// residual `o`: the same entries at the same places for every letter.
constexpr std::array<axis_menu, 3> length_menus(std::string_view l, std::string_view r, std::string_view o) {
  return {{
      {5, {"Pressure", "Strain", l, r, "Num. Data"},
       9, {"M", "Mp", "Mpp", "Pressure", "Norm. Press", "P(obs-calc)", l, r, "Alpha"}, 7},
      {5, {"Temperature", "Strain", l, r, "Num. Data"}, 8, {"M", "Mp", "Mpp", "Norm. Press", l, r, "Alpha", o}, 5},
      {6, {"Pressure", "Temperature", "Strain", l, r, "Num. Data"},
       10, {"M", "Mp", "Mpp", "Pressure", "Norm. Press", "P(obs-calc)", l, r, "Alpha", o}, 7},
  }};
}

// What the linear tabs share: the letter's captions, keys and titles are
// filled in by each.
constexpr fit_tab_desc linear_tab(int kind, float (*quantity)(int), float (*quantity_esd)(int),
                                  float (*group_reference)(int), float (*group_reference_esd)(int),
                                  bool (*group_reference_typed)(int), int quantity_column,
                                  std::array<axis_menu, 3> menus) {
  return {
      .kind = kind,
      .slot_offset = 3 * (kind - 1),
      .pages = ids::fit_tab_row(kind),
      .main = ids::FIT_MAIN[static_cast<std::size_t>(kind - 1)],
      .eos = ids::FIT_EOS[static_cast<std::size_t>(kind - 1)],
      .vcv = ids::FIT_VCV[static_cast<std::size_t>(kind - 1)],
      .quantity = quantity,
      .quantity_esd = quantity_esd,
      .group_reference = group_reference,
      .group_reference_esd = group_reference_esd,
      .quantity_column = quantity_column,
      .axis_menus = menus,
      // The letter's keys, titles, refusal texts, cost and seeds: length_tab.
      .measured_key = {},
      .ratio_key = {},
      .residual_key = {},
      .modulus_keys = {"M", "MP", "MPP"},
      .measured_title = {},
      .ratio_title = {},
      .residual_title = {},
      .modulus_titles = {"M", "Mp", "Mpp"},
      .no_quantity_message = {},
      .check_texts = {},
      .heat_capacities = false,
      .cost = nullptr,
      .seed1 = 0,
      .seed2 = 0,
      .compression_rows = 4,
      .thermal_entries = 6,
      .q_compromise = false,
      .apl_default = false,
      .molar_units_for_mgd = false,
      .linear_refusals = true,
      .fit_copy_set_use = false,
      .volume_reset = false,
      .series_need_eos = true,
      .before_series = nullptr,
      .direction_missing = nullptr,
      .missing_quantity_text = {},
      .group_reference_typed = group_reference_typed,
  };
}

// A tab of a cell length: its letter's captions, keys, titles and seeds.
constexpr fit_tab_desc length_tab(fit_tab_desc t, std::string_view key, std::string_view ratio_key,
                                  std::string_view residual_key, std::string_view title, std::string_view ratio,
                                  std::string_view residual, std::string_view no_data,
                                  std::string_view missing, sa_cost_function* cost, int seed1, int seed2) {
  t.measured_key = key;
  t.ratio_key = ratio_key;
  t.residual_key = residual_key;
  t.measured_title = title;
  t.ratio_title = ratio;
  t.residual_title = residual;
  t.no_quantity_message = no_data;
  t.missing_quantity_text = missing;
  t.check_texts = quantity_texts(no_data);
  t.cost = cost;
  t.seed1 = seed1;
  t.seed2 = seed2;
  return t;
}

// The a tab: slots 4-6, linear EoS of the cell length a of each point.
constexpr fit_tab_desc a_tab = length_tab(
    linear_tab(2, [](int i) { return dat.eosd(i).cell(1); }, [](int i) { return dat.eosd(i).sigcell(1); },
               [](int g) { return v0g(2, g); }, [](int g) { return sv0g(2, g); },
               [](int g) { return v0g_typed(2, g) != 0; }, pelk_eos::DATA_COL_A,
               length_menus("a", "a/ao", "a(obs-calc)")),
    "A", "A/A", "A(O", "a (\u00C5)", "a/ao", "a(obs-calc)", "Data for a is not available!",
    " data point(s) without a cell length a left out.", cost_a, 6245, 3527);

// The b tab: slots 7-9, the cell length b.
constexpr fit_tab_desc b_tab = [] {
  fit_tab_desc t = length_tab(
      linear_tab(3, [](int i) { return dat.eosd(i).cell(2); }, [](int i) { return dat.eosd(i).sigcell(2); },
                 [](int g) { return v0g(3, g); }, [](int g) { return sv0g(3, g); },
                 [](int g) { return v0g_typed(3, g) != 0; }, pelk_eos::DATA_COL_B,
                 length_menus("b", "b/bo", "b(obs-calc)")),
      "B", "B/B", "B(O", "b (\u00C5)", "b/bo", "b(obs-calc)", "Data for b is not available!",
      " data point(s) without a cell length b left out.", cost_b, 4863, 6104);
  t.check_texts = axial_texts("b or EoS Model not available!", "b not available!",
                              "Data for Pressure is not available!", "Data for b is not available!");
  return t;
}();

// The c tab: slots 10-12, the cell length c; its estimate holds nothing.
constexpr fit_tab_desc c_tab = [] {
  fit_tab_desc t = length_tab(
      linear_tab(4, [](int i) { return dat.eosd(i).cell(3); }, [](int i) { return dat.eosd(i).sigcell(3); },
                 [](int g) { return v0g(4, g); }, [](int g) { return sv0g(4, g); },
                 [](int g) { return v0g_typed(4, g) != 0; }, pelk_eos::DATA_COL_C,
                 length_menus("c", "c/co", "c(obs-calc)")),
      "C", "C/C", "C(O", "c (\u00C5)", "c/co", "c(obs-calc)", "Data for c is not available!",
      " data point(s) without a cell length c left out.", cost_c, 8265, 2507);
  t.estimate_without_holds = true;
  t.check_texts = axial_texts("c or EoS Model not available!", "c not available!",
                              "Data for Pressure is not available!", "Data for c is not available!");
  return t;
}();

// The UVW/hkl tab: slots 13-15, the spacing of the direction or plane of the
// page shown (vec_t_d of neos_d) and its d0; its data are the cells, so it
// has no column of its own.
bool d_page() { return neos_d >= 1 && neos_d <= 3; }
float page_spacing(int i, int k) {
  if (!d_page() || !vec_t_d.allocated() || i < 1 || i > vec_t_d.n1) return 0.0f;
  return vec_t_d(i, k, neos_d);
}
// No direction or plane on the page shown (all three indices 0).
bool no_direction() {
  if (!d_page()) return true;
  return uvw(1, neos_d) == 0 && uvw(2, neos_d) == 0 && uvw(3, neos_d) == 0;
}
// Its data are the cells alone (no V or a column stands for them); a point
// whose cell is not valid has no spacing. Its estimate needs a direction
// text, takes d0 of the groups as the data mode gives it (against T for T-V
// data, else against P), and computes the observed spacings once for the
// annealing. Its series first refresh the reference spacings: at 298 K for
// T-V data, at pressure 0 for P-V and P-T-V data, not at all for data of no
// known kind; it plots nothing while its page names no direction.
constexpr fit_tab_desc d_tab = [] {
  fit_tab_desc t = length_tab(
      linear_tab(5, [](int i) { return page_spacing(i, 1); }, [](int i) { return page_spacing(i, 2); },
                 [](int g) { return d_page() ? d0_vec(neos_d, g) : 0.0f; },
                 [](int g) { return d_page() ? sd0_vec(neos_d, g) : 0.0f; }, nullptr, 0,
                 length_menus("d", "d/do", "d(obs-calc)")),
      "D", "D/D", "D(O", "d (\u00C5)", "d/do", "d(obs-calc)", "Data for d is not available!",
      " data point(s) without a d-spacing (their cell is not valid) left out.", cost_d, 2793, 8016);
  t.estimate_ready = [] { return d_page() && !c_uvw(neos_d).blank(); };
  t.define_reference = [] {
    if (const auto& define = data_side().define_d0_uvw) define(datamode == DATAMODE_TV ? 'T' : 'P');
  };
  t.cost_prepare = cost_d_prepare;
  t.cost_release = cost_d_release;
  t.check_texts = axial_texts("d or EoS Model not available!", "d not available!", "Pressure not available!",
                              "Cell parameters were not defined!");
  t.before_series = [] {
    const auto& define = data_side().define_d0_uvw;
    if (!define) return;
    if (datamode == DATAMODE_TV) define('T');
    else if (datamode == DATAMODE_PV || datamode == DATAMODE_PTV) define('P');
  };
  t.direction_missing = no_direction;
  return t;
}();

// By plot kind 1-5.
const std::array<const fit_tab_desc*, ids::FIT_TABS> descriptors{&volume_tab, &a_tab, &b_tab, &c_tab, &d_tab};

}  // namespace

const fit_tab_desc* fit_tab_descriptor(int kind) {
  if (kind < 1 || kind > ids::FIT_TABS) return nullptr;
  return descriptors[static_cast<std::size_t>(kind - 1)];
}

}  // namespace kalvor7
