// The plot series of a fit tab: for every ticked data group, one point per
// used datum of the group, the chosen X quantity against the chosen Y
// quantity with their esds, for the plot engine to draw.
#include <cmath>
#include <limits>
#include <string>
#include <unordered_map>
#include <vector>

#include "fit_tab/fit_tab_internal.h"
#include "fit_tab/strain_reference.h"
#include "pelk_numeric.h"
#include "plot/plot_refusals.h"

namespace kalvor7 {

using namespace fit_tab_internal;

namespace {

constexpr std::string_view incompatible_data = "Incompatible axis plot for actual Data!";
constexpr std::string_view no_model = "You need to define an EoS Model before!";
constexpr std::string_view incompatible_model = "Incompatible axis plot for actual Data with EoS Model selected!";
constexpr std::string_view no_strain_eos = "Selected EoS model incompatible for f-F plots";

// Data at |P| up to this are left out of a normalised-pressure plot.
constexpr float ZERO_PRESSURE = 0.001f;

struct value_esd {
  float v = 0.0f, s = 0.0f;
};

// What a draw of the tab's series shows, as one text: its refusals depend
// on nothing else.
std::string choice_of(const fit_tab_desc& tab) {
  const fit_tab_state st = tab_state(tab.kind);
  std::string c = std::to_string(tab.kind) + '|' + std::to_string(datamode) + '|' + std::to_string(dat.n) + '|' +
                  std::to_string(st.neos) + '|' + filedat + '|' + c_axis_x.str() + '|' + c_axis_y.str();
  for (int n = 1; n <= 3; ++n) {
    c += '|' + std::to_string(st.iactive_eos(n));
    if (tab.slot(n) <= edat.eos.size()) c += ':' + std::to_string(edat.eos(tab.slot(n)).imodel);
  }
  return c;
}

// Strain and normalised pressure need an active slot, and every active slot
// must have a model with finite strain.
bool strain_models_active(const fit_tab_desc& tab) {
  if (!any_active(tab)) {
    refuse_plot(no_model);
    return false;
  }
  const fit_tab_state st = tab_state(tab.kind);
  for (int n = 1; n <= 3; ++n)
    if (st.iactive_eos(n) != 0 && !strain_model(edat.eos(tab.slot(n)).imodel)) {
      refuse_plot(incompatible_model);
      return false;
    }
  return true;
}

// The axis pair suits the data and the active EoS.
bool axis_pair_accepted(const fit_tab_desc& tab, axis_quantity x, axis_quantity y) {
  if ((x == axis_quantity::pressure && datamode == DATAMODE_TV) ||
      (x == axis_quantity::temperature && datamode == DATAMODE_PV)) {
    refuse_plot(incompatible_data);
    return false;
  }
  if (x == axis_quantity::strain && !strain_models_active(tab)) return false;
  if ((y == axis_quantity::pressure && datamode == DATAMODE_TV) ||
      (y == axis_quantity::alpha && datamode == DATAMODE_PV)) {
    refuse_plot(incompatible_data);
    return false;
  }
  if (y == axis_quantity::norm_pressure && !strain_models_active(tab)) return false;
  return true;
}

// The quantity's value over the group's reference value, with both esds.
value_esd ratio(float q, float sq, float q0, float sq0) {
  const float r = q / q0;
  const float a = sq / std::abs(q), b = sq0 / std::abs(q0);
  return {r, r * std::sqrt(a * a + b * b)};
}

// xx, sx, yy, sy as N x 5 zeros.
void size_series(int n) {
  for (alloc_reals2* a : {&xx, &sx, &yy, &sy}) *a = alloc_reals2(n, N_GROUPS, 0.0f);
}

bool finite(value_esd a) { return std::isfinite(a.v) && std::isfinite(a.s); }

// The reference value a datum is strained against, with its esd. For P-T-V
// data it depends on the datum's temperature, and on where the group's
// value came from:
// - estimated from the data (define_v0): the EoS's own volume (length) at
//   zero pressure and the datum's temperature, the reference its curve at
//   that temperature uses, without an esd of its own. The group's value is
//   no reference here: it is a straight line through points of every
//   temperature, which need not pass through V0 at any of them.
// - typed by the user: that value, taken to belong to the EoS's reference
//   temperature, carried to the datum's by the EoS, q0 V0(T) / V0(Tref),
//   with its esd carried alike.
// Data of the other modes take the group's value and esd as they are. NaN
// when the EoS gives no positive volume where it is needed, so that the
// datum is left out rather than drawn against the wrong reference.
class strain_reference_of_data {
 public:
  strain_reference_of_data(const pelk_eos::EOS_TYPE* e, float q0, float sq0, bool typed)
      : e_(e), q0_(q0), sq0_(sq0), typed_(typed) {}

  value_esd at(float t) {
    if (!e_ || datamode != DATAMODE_PTV) return {q0_, sq0_};
    if (typed_ && t == e_->tref) return {q0_, sq0_};
    if (!std::isfinite(t)) return nan_pair();
    if (const auto known = by_t_.find(t); known != by_t_.end()) return known->second;
    value_esd r = typed_ ? carried(t) : own(t);
    by_t_.emplace(t, r);
    return r;
  }

 private:
  static value_esd nan_pair() {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    return {nan, nan};
  }
  // Whether f succeeds without raising the EoS error, as the curves ask of
  // their reference: a volume the EoS gives with the error raised (V0(T)
  // past its model's range) is no reference. A flag set before stays set.
  template <class F>
  static bool evaluated(F&& f) {
    const bool before = pelk_eos::err_eos;
    pelk_eos::err_eos = false;
    const bool ok = f() && !pelk_eos::err_eos;
    pelk_eos::err_eos = pelk_eos::err_eos || before;
    return ok;
  }
  value_esd own(float t) const {
    float v0 = 0.0f;
    return evaluated([&] { return strain_reference(*e_, t, v0); }) ? value_esd{v0, 0.0f} : nan_pair();
  }
  value_esd carried(float t) {
    if (!ref_known_) {
      ref_good_ = evaluated([&] {
        v0_ref_ = pelk_eos::get_volume(0.0f, e_->tref, *e_);
        return true;
      });
      ref_known_ = true;
    }
    float v0_t = 0.0f;
    const bool good = evaluated([&] {
      v0_t = pelk_eos::get_volume(0.0f, t, *e_);
      return true;
    });
    const float c = v0_t / v0_ref_;
    if (!(ref_good_ && good && v0_ref_ > 0.0f && v0_t > 0.0f && std::isfinite(c))) return nan_pair();
    return {q0_ * c, sq0_ * c};
  }

  const pelk_eos::EOS_TYPE* e_;
  float q0_, sq0_;
  bool typed_;
  bool ref_known_ = false, ref_good_ = false;
  float v0_ref_ = 0.0f;
  std::unordered_map<float, value_esd> by_t_;  // the data have few temperatures
};

}  // namespace

void data_plot(const fit_tab_desc& tab) {
  const int n = data_points();
  if (i_plot != tab.kind || n < 1) return;
  const refusal_draw draw(choice_of(tab));
  if (!axis_pair_accepted(tab, axis_quantity_of(tab, c_axis_x), axis_quantity_of(tab, c_axis_y))) {
    // Nothing of an earlier draw is shown under the new titles.
    for (int g = 1; g <= N_GROUPS; ++g) npoints(tab.kind, g) = 0;
    return;
  }
  size_series(n);
  if (tab.before_series) tab.before_series();
  for (int g = 1; g <= N_GROUPS; ++g)
    if (dat_grp(tab.kind, g) != 0) preparing_plot(tab, g);
}

void preparing_plot(const fit_tab_desc& tab, int group) {
  const int n = data_points();
  if (n < 1 || group < 1 || group > N_GROUPS) return;
  npoints(tab.kind, group) = 0;
  const pelk_eos::EOS_TYPE* e = current_eos(tab);
  if (!e && tab.series_need_eos) return;
  xdat1.resize(n);
  xdat2.resize(n);
  ydat1.resize(n);
  ydat2.resize(n);
  // The series routine may be called on its own: the columns exist.
  bool sized = true;
  for (const alloc_reals2* a : {&xx, &sx, &yy, &sy})
    sized = sized && a->rows() == xx.rows() && a->rows() >= n && a->cols() >= N_GROUPS;
  if (!sized) size_series(n);

  for (int i = 1; i <= xx.rows(); ++i) xx(i, group) = sx(i, group) = yy(i, group) = sy(i, group) = 0.0f;

  const float q0 = tab.group_reference(group), sq0 = tab.group_reference_esd(group);
  const axis_quantity xq = axis_quantity_of(tab, c_axis_x);
  const axis_quantity yq = axis_quantity_of(tab, c_axis_y);

  // F, sigma F, f and sigma f of datum i, against its reference.
  struct strain_values {
    float ff = 0.0f, sff = 0.0f, f = 0.0f, sf = 0.0f;
  };
  const bool typed = tab.group_reference_typed && tab.group_reference_typed(group);
  strain_reference_of_data reference(e, q0, sq0, typed);
  auto strains = [&](int i) {
    const pelk_eos::EOS_DATA_TYPE& d = dat.eosd(i);
    strain_values s;
    const value_esd r = reference.at(d.t);
    if (!std::isfinite(r.v)) {
      s.ff = s.f = r.v;
      return s;
    }
    pelk_eos::ffcal_dat_esd(tab.quantity(i), tab.quantity_esd(i), r.v, r.s, d.p, d.sigp, *e, s.ff, s.sff, s.f, s.sf);
    return s;
  };
  const bool strain_eos = e && strain_model(e->imodel);

  // X quantities.
  std::vector<value_esd> x(static_cast<std::size_t>(n) + 1);
  if (xq == axis_quantity::strain && !strain_eos) {
    refuse_plot(no_strain_eos);
    return;
  }
  for (int i = 1; i <= n; ++i) {
    const pelk_eos::EOS_DATA_TYPE& d = dat.eosd(i);
    value_esd& v = x[static_cast<std::size_t>(i)];
    switch (xq) {
      case axis_quantity::pressure: v = {d.p, d.sigp}; break;
      case axis_quantity::temperature: v = {d.t, d.sigt}; break;
      case axis_quantity::strain: {
        const strain_values s = strains(i);
        v = {s.f, s.sf};
        break;
      }
      case axis_quantity::measured: v = {tab.quantity(i), tab.quantity_esd(i)}; break;
      case axis_quantity::ratio: v = ratio(tab.quantity(i), tab.quantity_esd(i), q0, sq0); break;
      case axis_quantity::number: v = {static_cast<float>(i), 0.0f}; break;
      default: break;
    }
    xdat1(i) = v.v - v.s;
    xdat2(i) = v.v + v.s;
  }

  ffplotp0 = false;
  histog = false;

  // Y quantities.
  std::vector<value_esd> y(static_cast<std::size_t>(n) + 1);
  if (yq == axis_quantity::norm_pressure && !strain_eos) {
    refuse_plot(no_strain_eos);
    return;
  }
  for (int i = 1; i <= n; ++i) {
    const pelk_eos::EOS_DATA_TYPE& d = dat.eosd(i);
    const float q = tab.quantity(i), sq = tab.quantity_esd(i);
    value_esd& v = y[static_cast<std::size_t>(i)];
    switch (yq) {
      case axis_quantity::modulus:
        if (e) v.v = pelk_eos::k_cal(q, e->tref, *e);
        break;
      case axis_quantity::modulus_p:
        if (e) v.v = pelk_eos::kp_cal(q, e->tref, *e);
        break;
      case axis_quantity::modulus_pp:
        if (e) v.v = pelk_eos::kpp_cal(q, e->tref, *e);
        break;
      case axis_quantity::alpha:
        if (e) v.v = pelk_eos::alpha_cal(d.p, d.t, *e);
        break;
      case axis_quantity::cp:
        if (e) v.v = pelk_eos::get_cp(d.p, d.t, *e);
        break;
      case axis_quantity::cv:
        if (e) v.v = pelk_eos::get_cv(d.p, d.t, *e);
        break;
      case axis_quantity::pressure: v = {d.p, d.sigp}; break;
      case axis_quantity::norm_pressure: {
        // F is P over a factor of the strain: at f = 0 and below it is no
        // value of the datum (the engine gives 0), and the datum is left out.
        const strain_values s = strains(i);
        if (s.f > pelk::tiny) v = {s.ff, s.sff};
        else v.v = std::numeric_limits<float>::quiet_NaN();
        break;
      }
      case axis_quantity::p_residual:
        // A residual of the fit: P-T-V data at the datum's own temperature.
        if (e) v = {d.p - pelk_eos::get_pressure(q, datamode == DATAMODE_PTV ? d.t : e->tref, *e), d.sigp};
        break;
      case axis_quantity::measured_residual:
        if (e) {
          float calc = q;  // an undetermined data mode gives 0
          if (datamode == DATAMODE_PV) calc = pelk_eos::get_volume(d.p, e->tref, *e);
          else if (datamode == DATAMODE_TV) calc = pelk_eos::get_volume(e->pref, d.t, *e);
          else if (datamode == DATAMODE_PTV) calc = pelk_eos::get_volume(d.p, d.t, *e);
          v = {q - calc, sq};
        }
        break;
      case axis_quantity::measured: v = {q, sq}; break;
      case axis_quantity::ratio: v = ratio(q, sq, q0, sq0); break;
      default: break;
    }
    ydat1(i) = v.v - v.s;
    ydat2(i) = v.v + v.s;
  }
  if (yq == axis_quantity::norm_pressure) ffplotp0 = true;
  if ((yq == axis_quantity::p_residual || yq == axis_quantity::measured_residual) && xq == axis_quantity::number)
    histog = true;

  // The used points of the group, in data-set order.
  int k = 0;
  for (int i = 1; i <= n; ++i) {
    const pelk_eos::EOS_DATA_TYPE& d = dat.eosd(i);
    if (d.iuse == 0 || d.igrp(1) != group || !has_quantity(tab, i)) continue;
    if (ffplotp0 && std::abs(d.p) <= ZERO_PRESSURE) continue;
    const value_esd& xv = x[static_cast<std::size_t>(i)];
    const value_esd& yv = y[static_cast<std::size_t>(i)];
    if (!finite(xv) || !finite(yv)) continue;
    ++k;
    xx(k, group) = xv.v;
    sx(k, group) = xv.s;
    yy(k, group) = yv.v;
    sy(k, group) = yv.s;
  }
  npoints(tab.kind, group) = k;
}

}  // namespace kalvor7
