#include "state/vumo_parameters.h"

#include <cassert>

#include "state/vumo_ids.h"

namespace kalvor7 {

void initialize_main_variables() {
  // 1-2: plot and confidence-ellipse choices.
  cell_defined = false;
  i_plot = PLOT_NONE;
  g_title.clear();
  g_label_x.clear();
  g_label_y.clear();
  level_conf = 1;
  eos_conf.fill(0);
  uvw.fill(0);
  i_axis_x = i_axis_y = i_axis_cx = i_axis_cy = 0;
  g_lim_x.fill(0.0f);
  g_lim_y.fill(0.0f);
  refused_plot_choice.clear();
  refused_plot_texts.clear();

  // 3: every fit tab back to no EoS and nothing plotted.
  for (int k = 1; k <= ids::FIT_TABS; ++k) {
    fit_tab_state t = tab_state(k);
    t.plot_data = 0;
    t.plot_eos = 0;
    t.neos = 0;
    t.iactive_eos.fill(0);
    t.mode_eos.fill(0);
  }

  // 4-5: the d slots.
  for (auto& c : c_uvw) c.clear();
  uvw_dir.fill(true);
  vec_t_d.deallocate();

  // 6-7: normalised plot, reference d0 and the isotherms.
  norm_grp.fill(0);
  norm_eos.fill(0);
  norm_plot.fill(0);
  d0_vec.fill(0.0f);
  sd0_vec.fill(0.0f);
  isoth_t.fill(300.0f);
  isoth_e.fill(1);
  for (PLOT_PREF_TYPE& p : isopref)
    for (STYLE_TYPE& s : p.group_style) s.line_on = 0;

  // 8: annealing settings.
  sa_cond = sa_cond_builtin;

  // 9: fresh slots, volume EoS for the Volume tab and linear EoS without a
  // thermal model for the axial and d-spacing tabs.
  pelk_eos::allocate_eos_list(N_SLOTS, edat);
  for (int i = 1; i <= edat.n; ++i) {
    if (i <= 3) pelk_eos::init_eos_type(edat.eos(i));
    else pelk_eos::init_eos_type(edat.eos(i), "linear", 0);
  }

  // 10-11: data-set derived values and groups.
  dat_pref = 0.0f;
  npoints.fill(0);
  datamode = DATAMODE_UNKNOWN;
  dat_tref = 298.0f;
  grp_active.fill(0);
  dat_grp.fill(0);
  eos_grp.fill(0);
  np_grp.fill(0);
  v0g.fill(0.0f);
  sv0g.fill(0.0f);
  v0g_typed.fill(0);
  ntemps = 0;
  vtemp.fill(0.0f);
  npress = 0;
  vpress.fill(0.0f);

  // 12: the log buffer, with the log window marked closed.
  nlogline = 0;
  iwlog = iposx_log = iposy_log = -1;
  for (auto& line : wloglines) line.clear();
}

fit_tab_state tab_state(int kind) {
  switch (kind) {
    case 1: return {iactive_eosv, mode_eos_v, neos_vol, plot_data_v, plot_eos_v};
    case 2: return {iactive_eosa, mode_eos_a, neos_a, plot_data_a, plot_eos_a};
    case 3: return {iactive_eosb, mode_eos_b, neos_b, plot_data_b, plot_eos_b};
    case 4: return {iactive_eosc, mode_eos_c, neos_c, plot_data_c, plot_eos_c};
    default:
      assert(kind == 5);
      return {iactive_eosd, mode_eos_d, neos_d, plot_data_d, plot_eos_d};
  }
}

}  // namespace kalvor7
