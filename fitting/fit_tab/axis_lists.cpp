// The axis menus of a fit tab's page, the quantity each caption names, and
// the axis titles of its plot.
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fit_tab/axis_key.h"
#include "fit_tab/fit_tab_internal.h"
#include "kit.h"

namespace kalvor7 {

using namespace fit_tab_internal;

namespace {

// The menus of datamode: P-V, T-V, and P-T-V for the rest (undetermined).
const axis_menu& menu_of(const fit_tab_desc& tab) {
  // The row order is that of axis_menus in each descriptor: P-V, T-V, P-T-V.
  const std::size_t row = datamode == DATAMODE_PV ? 0 : datamode == DATAMODE_TV ? 1 : 2;
  return tab.axis_menus[row];
}

// The volume title of a tab whose Mie-Gruneisen-Debye EoS is in the molar
// units the model fixes.
constexpr std::string_view molar_volume_title = "Volume (cm^3/mol)";

std::vector<std::string> texts(std::span<const fixed_text<15>> list) {
  std::vector<std::string> t;
  for (const auto& s : list) t.push_back(s.str());
  return t;
}

}  // namespace

// Points at the live slot of the page shown, not at a copy: page 2 of a tab with slot_offset 6
// gives slot 8. The result is nullptr while neos is outside 1 to 3, so callers test it before use.
const pelk_eos::EOS_TYPE* fit_tab_internal::current_eos(const fit_tab_desc& tab) {
  const int n = tab_state(tab.kind).neos;
  if (n < 1 || n > 3) return nullptr;
  return &edat.eos(tab.slot(n));
}

bool fit_tab_internal::any_active(const fit_tab_desc& tab) {
  const fit_tab_state st = tab_state(tab.kind);
  return st.iactive_eos(1) != 0 || st.iactive_eos(2) != 0 || st.iactive_eos(3) != 0;
}

// One record per tab, kept between calls and shared by reference. The index is kind - 1 with no
// range check, so kind must lie in 1 to ids::FIT_TABS.
axis_lists& axis_lists_of(const fit_tab_desc& tab) {
  static std::array<axis_lists, ids::FIT_TABS> lists;
  return lists[static_cast<std::size_t>(tab.kind - 1)];
}

// The first match wins, and keys are compared whole, so on the a tab "Alpha" (ALP) is not taken
// for the length "a" (A).
axis_quantity axis_quantity_of(const fit_tab_desc& tab, std::string_view caption) {
  const std::string key = axis_key(caption);
  // The second test catches a ratio caption spelled differently from the menu's: "Volume / Vo"
  // gives the key VOL, and only its slash tells it from the plain volume.
  if (key == tab.ratio_key || (key == tab.measured_key && axis_ratio(caption))) return axis_quantity::ratio;
  if (key == tab.measured_key) return axis_quantity::measured;
  if (key == tab.residual_key) return axis_quantity::measured_residual;
  if (key == tab.modulus_keys[0]) return axis_quantity::modulus;
  if (key == tab.modulus_keys[1]) return axis_quantity::modulus_p;
  if (key == tab.modulus_keys[2]) return axis_quantity::modulus_pp;
  if (key == "PRE") return axis_quantity::pressure;
  if (key == "TEM") return axis_quantity::temperature;
  if (key == "STR") return axis_quantity::strain;
  if (key == "NUM") return axis_quantity::number;
  if (key == "NOR") return axis_quantity::norm_pressure;
  if (key == "P(O") return axis_quantity::p_residual;
  if (key == "ALP") return axis_quantity::alpha;
  // On a tab without heat capacities these captions fall through to none.
  if (tab.heat_capacities && key == "CP") return axis_quantity::cp;
  if (tab.heat_capacities && key == "CV") return axis_quantity::cv;
  return axis_quantity::none;
}

// Works on the dialog already selected, which must be the tab's main page. Positions are corrected
// before each menu is drawn, so the kit receives one that lies within the list.
void fit_tab_internal::put_axis_menus(const fit_tab_desc& tab) {
  const axis_menu& m = menu_of(tab);
  axis_lists& l = axis_lists_of(tab);
  // Clearing first removes leftovers of a longer list: going from 12 y entries to 9 would
  // otherwise keep entries 10 to 12.
  l.lab_x_p.fill("");
  l.lab_y_p.fill("");
  for (int k = 0; k < m.nx; ++k) l.lab_x_p[static_cast<std::size_t>(k)] = m.x[static_cast<std::size_t>(k)];
  for (int k = 0; k < m.ny; ++k) l.lab_y_p[static_cast<std::size_t>(k)] = m.y[static_cast<std::size_t>(k)];
  l.nlab_x_p = m.nx;
  l.nlab_y_p = m.ny;
  // The positions are shared by the fit tabs: one beyond this tab's list
  // (chosen on a longer one) takes the default, with its caption.
  if (i_axis_x < 0 || i_axis_x > l.nlab_x_p) {
    i_axis_x = 1;
    c_axis_x = l.lab_x_p[0];
  }
  if (i_axis_x == 0) i_axis_x = 1;
  kit::WDialogPutMenu(tab.main.x_axis, texts(l.lab_x_p), l.nlab_x_p, i_axis_x);
  // Example: y position 12, valid on the Volume tab for P-T-V data, exceeds the 10 entries of the
  // a tab, so it becomes y_default 7 and the caption becomes "a". Positions count from 1, hence
  // the - 1 in the index.
  if (i_axis_y < 0 || i_axis_y > l.nlab_y_p) {
    i_axis_y = m.y_default;
    c_axis_y = l.lab_y_p[static_cast<std::size_t>(m.y_default - 1)];
  }
  if (i_axis_y == 0) i_axis_y = m.y_default;
  kit::WDialogPutMenu(tab.main.y_axis, texts(l.lab_y_p), l.nlab_y_p, i_axis_y);
}

void preparing_legends(const fit_tab_desc& tab) {
  const pelk_eos::EOS_TYPE* e = current_eos(tab);
  // Without a current EoS this is false, which blanks the strain and normalized pressure titles.
  const bool strain = e && strain_model(e->imodel);
  // A volume in the unit the current EoS's thermal model fixes, in the
  // tab's own otherwise.
  const std::string_view measured =
      tab.molar_units_for_mgd && e && e->itherm == THERMAL_MGD ? molar_volume_title : tab.measured_title;

  // Gives an empty title for a quantity that the axis does not offer: "Temperature" is titled on x
  // but blank on y, and the moduli the other way round.
  auto title = [&](axis_quantity q, bool y_axis) -> std::string_view {
    switch (q) {
      case axis_quantity::pressure: return "Pressure";
      case axis_quantity::temperature: return y_axis ? "" : "Temperature";
      case axis_quantity::strain: return !y_axis && strain ? "Strain (f)" : "";
      case axis_quantity::measured: return measured;
      case axis_quantity::ratio: return tab.ratio_title;
      case axis_quantity::number: return y_axis ? "" : "Num. Data";
      case axis_quantity::modulus: return y_axis ? tab.modulus_titles[0] : "";
      case axis_quantity::modulus_p: return y_axis ? tab.modulus_titles[1] : "";
      case axis_quantity::modulus_pp: return y_axis ? tab.modulus_titles[2] : "";
      case axis_quantity::norm_pressure: return y_axis && strain ? "Normalized Pressure (F)" : "";
      case axis_quantity::p_residual: return y_axis ? "P(obs-calc)" : "";
      case axis_quantity::measured_residual: return y_axis ? tab.residual_title : "";
      case axis_quantity::alpha: return y_axis ? "Alpha" : "";
      case axis_quantity::cp: return y_axis ? "Heat capacity Cp" : "";
      case axis_quantity::cv: return y_axis ? "Heat capacity Cv" : "";
      case axis_quantity::none: return "";
    }
    return "";
  };
  // The titles follow the stored captions, not the menu positions, so a caption replaced by
  // put_axis_menus shows here only if that ran first.
  g_label_x = title(axis_quantity_of(tab, c_axis_x), false);
  g_label_y = title(axis_quantity_of(tab, c_axis_y), true);
}

}  // namespace kalvor7
