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
    .quantity = [](int i) { return dat.eosd(i).v; },
    .quantity_esd = [](int i) { return dat.eosd(i).sigv; },
    .group_reference = [](int g) { return v0g(1, g); },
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
