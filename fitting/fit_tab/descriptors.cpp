// The descriptors of the fit tabs.
#include <array>

#include "fit_tab.h"
#include "vumo_parameters.h"

namespace kalvor7 {

namespace {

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
    .quantity_column = 8,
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
};

// The a tab: slots 4-6, linear EoS of the cell length a of each point.
const fit_tab_desc a_tab{
    .kind = 2,
    .slot_offset = 3,
    .pages = ids::fit_tab_row(2),
    .main = ids::FIT_MAIN[1],
    .eos = ids::FIT_EOS[1],
    .vcv = ids::FIT_VCV[1],
    .quantity = [](int i) { return dat.eosd(i).cell(1); },
    .quantity_esd = [](int i) { return dat.eosd(i).sigcell(1); },
    .group_reference = [](int g) { return v0g(2, g); },
    .group_reference_esd = [](int g) { return sv0g(2, g); },
    .quantity_column = 10,
    .axis_menus = {{
        {5, {"Pressure", "Strain", "a", "a/ao", "Num. Data"},
         9, {"M", "Mp", "Mpp", "Pressure", "Norm. Press", "P(obs-calc)", "a", "a/ao", "Alpha"}, 7},
        {5, {"Temperature", "Strain", "a", "a/ao", "Num. Data"},
         8, {"M", "Mp", "Mpp", "Norm. Press", "a", "a/ao", "Alpha", "a(obs-calc)"}, 5},
        {6, {"Pressure", "Temperature", "Strain", "a", "a/ao", "Num. Data"},
         10, {"M", "Mp", "Mpp", "Pressure", "Norm. Press", "P(obs-calc)", "a", "a/ao", "Alpha", "a(obs-calc)"}, 7},
    }},
    .measured_key = "A",
    .ratio_key = "A/A",
    .residual_key = "A(O",
    .modulus_keys = {"M", "MP", "MPP"},
    .measured_title = "a (\u00C5)",
    .ratio_title = "a/ao",
    .residual_title = "a(obs-calc)",
    .modulus_titles = {"M", "Mp", "Mpp"},
    .no_quantity_message = "Data for a is not available!",
    .heat_capacities = false,
    .cost = cost_a,
    .seed1 = 6245,
    .seed2 = 3527,
    .compression_rows = 4,
    .thermal_entries = 6,
    .q_compromise = false,
    .apl_default = false,
    .molar_units_for_mgd = false,
    .linear_refusals = true,
    .fit_copy_set_use = false,
    .volume_reset = false,
    .series_need_eos = true,
};

// By plot kind 1-5; the axial tabs join as they are built.
const std::array<const fit_tab_desc*, ids::FIT_TABS> descriptors{&volume_tab, &a_tab, nullptr, nullptr, nullptr};

}  // namespace

const fit_tab_desc* fit_tab_descriptor(int kind) {
  if (kind < 1 || kind > ids::FIT_TABS) return nullptr;
  return descriptors[static_cast<std::size_t>(kind - 1)];
}

}  // namespace kalvor7
