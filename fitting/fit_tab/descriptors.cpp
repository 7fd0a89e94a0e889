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
};

// By plot kind 1-5; the axial tabs join as they are built.
const std::array<const fit_tab_desc*, ids::FIT_TABS> descriptors{&volume_tab, nullptr, nullptr, nullptr, nullptr};

}  // namespace

const fit_tab_desc* fit_tab_descriptor(int kind) {
  if (kind < 1 || kind > ids::FIT_TABS) return nullptr;
  return descriptors[static_cast<std::size_t>(kind - 1)];
}

}  // namespace kalvor7
