// Start values of a tab's slot by simulated annealing: the compression part
// is always estimated as a third-order Murnaghan EoS, the thermal and
// cross-term parts in the slot's own models, within bounds that hold what
// real crystals show. A parameter whose refine box is ticked is held.
#include <algorithm>
#include <cmath>
#include <span>

#include "eos_anneal.h"
#include "fit_tab/fit_tab.h"
#include "fit_tab/fit_tab_internal.h"
#include "kit.h"
#include "state/vumo_parameters.h"

namespace kalvor7 {

namespace {

using namespace fit_tab_internal;
using pelk_eos::EOS_TYPE;

constexpr int FINAL_VALUES = 4;  // temperatures the annealer's end test compares

struct bounds {
  float lower = 0.0f, upper = 0.0f, start = 0.0f;
};

// A characteristic temperature as typed, or 300 K when none was.
float value_or_300(float v) { return std::fabs(v) < 0.1f ? 300.0f : v; }

// The changes the thermal models make to the copy before its bounds are set.
void adjust_for_thermal_model(EOS_TYPE& w) {
  const bool compression = w.imodel > 0;
  auto clamp_into = [](float& v, float lo, float hi, float replacement) {
    if (v < lo || v > hi) v = replacement;
  };
  switch (w.itherm) {
    case 4:  // Kroll
      if (!compression) clamp_into(w.params(3), 0.0f, 10.0f, 4.0f);
      break;
    case THERMAL_HP:
      if (!compression) {
        clamp_into(w.params(2), 0.0f, 50.0f, 50.0f);
        clamp_into(w.params(3), 0.0f, 10.0f, 4.0f);
      }
      w.params(14) = 1.0f;
      w.params(13) = std::max(1.0f, w.params(13));
      break;
    case 7:
    case 8:
      w.params(14) = 1.0f;
      w.params(13) = std::max(1.0f, w.params(13));
      break;
    default: break;
  }
}

// V0 (or L0): within 0.75 of the smallest and 1.25 of the largest value of
// all points that have one, used or not; from the largest, or from the
// slot's group's reference value, which holds it when the data reach zero
// pressure. A reference value that is not positive counts as none.
bounds reference_bounds(const fit_tab_desc& tab, int group) {
  const int npts = data_points();
  bool first = true;
  float lo = 0.0f, hi = 0.0f, pmin = 0.0f;
  for (int i = 1; i <= npts; ++i) {
    if (!has_quantity(tab, i)) continue;
    const float x = tab.quantity(i), p = dat.eosd(i).p;
    lo = first ? x : std::min(lo, x);
    hi = first ? x : std::max(hi, x);
    pmin = first ? p : std::min(pmin, p);
    first = false;
  }
  bounds b{0.75f * lo, 1.25f * hi, hi};
  if (group < 1) return b;
  const float ref = tab.group_reference(group);
  if (!(ref > 0.0f)) return b;
  b.start = ref;
  if (pmin < 0.01f) b.lower = b.upper = ref;
  return b;
}

// The points the cost takes (used, of the group; every group below 1):
// with the tab's quantity and without it.
struct taking_part {
  int with = 0, without = 0;
};
taking_part points_taking_part(const fit_tab_desc& tab, int group) {
  taking_part n;
  for (int i = 1; i <= data_points(); ++i) {
    const pelk_eos::EOS_DATA_TYPE& pt = dat.eosd(i);
    if (pt.iuse == 0 || (group >= 1 && pt.igrp(1) != group)) continue;
    ++(has_quantity(tab, i) ? n.with : n.without);
  }
  return n;
}

// The cost's table of observed values for the life of the object.
class cost_tables {
 public:
  explicit cost_tables(const fit_tab_desc& tab) : tab_(tab) {
    if (tab_.cost_prepare) tab_.cost_prepare();
  }
  ~cost_tables() {
    if (tab_.cost_release) tab_.cost_release();
  }
  cost_tables(const cost_tables&) = delete;
  cost_tables& operator=(const cost_tables&) = delete;

 private:
  const fit_tab_desc& tab_;
};

// What the tab's costs read: the data set's points, the page, the group of
// its slot and the page's direction or plane (the UVW/hkl tab's).
sa_cost_rows cost_rows(int page, int group) {
  sa_cost_rows rows;
  rows.points = std::span<const pelk_eos::EOS_DATA_TYPE>(dat.eosd.v).first(static_cast<std::size_t>(data_points()));
  rows.page = page;
  rows.group = group;
  for (int k = 1; k <= 3; ++k) rows.indices(k) = uvw(k, page);
  rows.direction = uvw_dir(page);
  return rows;
}

bounds bounds_of(const fit_tab_desc& tab, const EOS_TYPE& w, int slot, int group) {
  const float kp = w.params(3);
  switch (slot) {
    case 1: return reference_bounds(tab, group);
    case 2: return {0.0f, 1000.0f, 50.0f};
    case 3: return {0.0f, 100.0f, 1.0f};
    case 8:
      if (w.icross == 2) return {kp - 2.0f, kp + 2.0f, kp + 1.0f};
      return {-1.0f, 1.0f, 0.0f};
    case 9: return {0.0f, kp + 1.0f, std::fabs(w.params(9)) < 0.1f ? 1.0f : w.params(9)};
    case 10: return {0.0f, w.itherm == THERMAL_SALJE ? 1.0e-4f : 5.0e-5f, 0.0f};
    case 11:
      switch (w.itherm) {
        case 1:
        case 2:
        case 3: return {0.0f, 5.0e-5f, 0.0f};
        case 4: return {50.0f, 1000.0f, value_or_300(w.params(11))};
        default: return {0.0f, 1000.0f, value_or_300(w.params(11))};
      }
    case 12: return {0.0f, 5.0e-5f, 0.0f};
    case 18: return {0.0f, 10.0f, 1.0f};
    default: return {w.params(slot), w.params(slot), w.params(slot)};
  }
}

}  // namespace

int calc_estimation_eos(const fit_tab_desc& tab) {
  const int n = tab_state(tab.kind).neos;
  if (n < 1 || n > 3 || tab.slot(n) > edat.n || data_points() < 1) return ESTIMATE_NOT_RUN;
  if (tab.estimate_ready && !tab.estimate_ready()) return ESTIMATE_NOT_RUN;
  kit::WDialogSelect(mensaje.win);
  EOS_TYPE& slot = edat.eos(tab.slot(n));
  rd_eos_values(tab, n, slot);
  const taking_part taken = points_taking_part(tab, eos_grp(tab.slot(n)));
  warn_missing_quantity(tab, taken.without);
  // Nothing to estimate from: every point that would count lacks the quantity.
  if (taken.without > 0 && taken.with == 0) return ESTIMATE_NOT_RUN;
  if (tab.define_reference) tab.define_reference();

  EOS_TYPE w = slot;
  if (w.imodel > 0) {
    w.imodel = 1;
    w.iorder = 3;
  }
  sa_vector X{}, LB{}, UB{}, C{}, VM{}, XOPT{};
  C.fill(2.0f);
  VM.fill(1.0f);

  adjust_for_thermal_model(w);
  const sa_layout lay = sa_vector_layout(w);
  const int group = eos_grp(tab.slot(n));
  for (int i = 1; i <= lay.n; ++i) {
    const int s = lay.slot(i);
    const bounds b = w.iref(s) == 1 ? bounds{w.params(s), w.params(s), w.params(s)} : bounds_of(tab, w, s, group);
    LB(i) = b.lower;
    UB(i) = b.upper;
    X(i) = b.start;
  }
  pelk_eos::set_eos_use(w);
  pelk_eos::set_eos_implied_values(w);

  sa_default_conditions(sa_cond);
  if (w.itherm > 0) sa_therm_conditions(sa_cond);
  const sa_cost_rows_scope rows(cost_rows(n, group));
  const cost_tables observed(tab);
  float temperature = sa_cond.T_ini;
  float fopt = 0.0f;
  int n_accepted = 0, n_evaluations = 0, n_out = 0, status = 0;
  sa(*tab.cost, lay.n, X, w, false, sa_cond.T_red, sa_cond.Eps, sa_cond.Cycles, sa_cond.ThermCyc, FINAL_VALUES,
     sa_cond.MaxEval, LB, UB, C, tab.seed1, tab.seed2, temperature, VM, XOPT, fopt, n_accepted, n_evaluations, n_out,
     status);
  if (status != SA_NORMAL_END && status != SA_EVALUATION_LIMIT) return status;

  sa_vector_to_eos(XOPT, w);
  slot.params = w.params;
  pelk_eos::set_eos_use(slot);
  pelk_eos::set_eos_implied_values(slot);
  return status;
}

}  // namespace kalvor7
