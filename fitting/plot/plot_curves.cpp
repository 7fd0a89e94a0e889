// EoS curves: one quantity against another along an EoS, and the curves
// of the active EoS of the kind on show.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "fit_tab/axis_key.h"
#include "fit_tab/strain_reference.h"
#include "pelk_string_utilities.h"
#include "plot/vumo_plot.h"

namespace kalvor7 {

namespace {

using pelk_eos::EOS_TYPE;

constexpr float TINY_V0 = 1.1920929e-07f;   // a reference value this small is taken as 1
constexpr float ZERO_V0 = 1.0e-5f;          // no strain against a reference this small
constexpr float FAILED = std::numeric_limits<float>::quiet_NaN();

// The X quantity.
enum class x_axis { pressure, temperature, strain, volume, length, ratio, none };

x_axis x_axis_of(const std::string& key) {
  if (key == "PRE") return x_axis::pressure;
  if (key == "TEM") return x_axis::temperature;
  if (key == "STR") return x_axis::strain;
  if (key == "VOL") return x_axis::volume;
  if (key == "A" || key == "B" || key == "C" || key == "D") return x_axis::length;
  if (key == "A/A" || key == "B/B" || key == "C/C" || key == "D/D" || key == "V/V") return x_axis::ratio;
  return x_axis::none;
}

// The Y quantity.
enum class y_axis { modulus, modulus_p, modulus_pp, pressure, normalised, volume, length, ratio, alpha, cp, cv,
                    zero };

y_axis y_axis_of(const std::string& key) {
  if (key == "K" || key == "M") return y_axis::modulus;
  if (key == "KP" || key == "MP") return y_axis::modulus_p;
  if (key == "KPP" || key == "MPP") return y_axis::modulus_pp;
  if (key == "PRE") return y_axis::pressure;
  if (key == "NOR") return y_axis::normalised;
  if (key == "VOL") return y_axis::volume;
  if (key == "A" || key == "B" || key == "C" || key == "D") return y_axis::length;
  if (key == "A/A" || key == "B/B" || key == "C/C" || key == "D/D" || key == "V/V") return y_axis::ratio;
  if (key == "ALP") return y_axis::alpha;
  if (key == "CP") return y_axis::cp;
  if (key == "CV") return y_axis::cv;
  return y_axis::zero;  // residuals ("P(O", "V(O" ...) and anything else
}

// F of an EoS along its strain at temperature t, f = 0 and negative
// strains included.
// - Where the compression model alone gives the isotherm at t (no thermal
//   pressure, no transition), F is the model's own form in the strain
//   (normpressure_eos), exact at every strain.
// - Otherwise F is the pressure over its strain factor, P / (3f (1 + 2f)^2.5)
//   and its Vinet and natural-strain twins. Near f = 0 that quotient loses
//   its digits (P and f come from single-precision volumes; 0/0 at f = 0),
//   so for |f| < BAND it is the parabola through F at -BAND, at f = 0 (the
//   EoS's K at V(0, t), the limit of the quotient) and at +BAND.
class strain_normalised {
 public:
  strain_normalised(const EOS_TYPE& eos, float t)
      : eos_(eos), t_(t), own_form_(eos.itran == 0 && !eos.pthermaleos) {}

  // F at strain f; pressure() gives the EoS's pressure there, asked for
  // only where the quotient needs it.
  template <class P>
  float at(float f, P&& pressure) const {
    if (own_form_) return pelk_eos::normpressure_eos(f, t_, eos_);
    if (std::fabs(f) >= BAND) return quotient(f, pressure());
    if (!band_known_) know_band();
    if (!band_failure_.empty()) {
      pelk_eos::set_err_eos(band_failure_);
      return 0.0f;
    }
    return f0_ + f * (fp_ - fm_) / (2.0f * BAND) + f * f * (fp_ + fm_ - 2.0f * f0_) / (2.0f * BAND * BAND);
  }

 private:
  // Below this |f| the quotient keeps fewer than about five digits.
  static constexpr float BAND = 5.0e-3f;

  float quotient(float f, float p) const { return p / pelk_eos::pressure_f(1.0f, f, eos_); }
  float quotient_at(float f) const {
    const float v = pelk_eos::get_volume_s(f, t_, eos_);
    return quotient(f, pelk_eos::get_pressure(v, t_, eos_));
  }
  void know_band() const {
    const bool before = pelk_eos::err_eos;
    const std::string before_text = pelk_eos::err_eos_mess;
    pelk_eos::init_err_eos();
    fm_ = quotient_at(-BAND);
    fp_ = quotient_at(BAND);
    f0_ = pelk_eos::normpressure_eos(0.0f, t_, eos_);
    if (pelk_eos::err_eos || !std::isfinite(fm_ + fp_ + f0_))
      band_failure_ = pelk_eos::err_eos ? pelk_eos::err_eos_mess : "No normalised pressure near zero strain";
    pelk_eos::init_err_eos();
    if (before) pelk_eos::set_err_eos(before_text);
    band_known_ = true;
  }

  const EOS_TYPE& eos_;
  float t_;
  bool own_form_;
  mutable bool band_known_ = false;
  mutable float fm_ = 0.0f, f0_ = 0.0f, fp_ = 0.0f;
  mutable std::string band_failure_;
};

// One curve's evaluation: the EoS, its reference value, the reference of
// its strain, the curve's temperature and whether the ratio keys are the
// volume's ("V/V").
struct curve {
  const EOS_TYPE& eos;
  float v0, v0_f, t;
  bool x_volume_ratio, y_volume_ratio;
  strain_normalised ff;

  float volume(float p, float temp) const { return pelk_eos::get_volume(p, temp, eos); }
  float pressure(float v, float temp) const { return pelk_eos::get_pressure(v, temp, eos); }

  // The volume (length) and temperature a point of X stands for.
  void state_at(x_axis col, float x, float& v, float& temp) const {
    temp = t;
    switch (col) {
      case x_axis::pressure: v = volume(x, t); break;
      case x_axis::temperature:
        temp = x;
        v = volume(eos.pref, x);
        break;
      case x_axis::strain: v = pelk_eos::get_volume_s(x, t, eos); break;
      case x_axis::volume:
      case x_axis::length: v = x; break;
      case x_axis::ratio: v = v0 * x; break;
      case x_axis::none: v = 0.0f; break;
    }
  }

  // Whether X names a state of the EoS: a strain with a volume (none at a
  // Birch-Murnaghan f at or below -0.5, a Vinet one at or above 1, or for a
  // model without a strain), a positive volume, length or ratio. A formula
  // that would give a number there anyway (F of a model's own form in the
  // strain) gives no point of the curve. Pressure and temperature name a
  // state through the EoS's own volume, which the rows evaluate.
  bool names_a_state(x_axis col, float x) const {
    float v = 0.0f;
    switch (col) {
      case x_axis::strain: v = pelk_eos::get_volume_s(x, t, eos); break;
      case x_axis::volume:
      case x_axis::length: v = x; break;
      case x_axis::ratio: v = v0 * x; break;
      default: return true;
    }
    return std::isfinite(v) && v > 0.0f;
  }

  // F at volume v, with the strain of v against the volume at P = 0 of the
  // curve's temperature; pressure() gives the pressure at v.
  template <class P>
  float normalised(float v, P&& pressure_at_v) const {
    if (std::fabs(v0_f) <= ZERO_V0) {
      pelk_eos::set_err_eos("V0 is zero - No strain can be calculated!");
      return 0.0f;
    }
    return ff.at(pelk_eos::strain(v / v0_f, eos), pressure_at_v);
  }

  float y_at(y_axis row, x_axis col, float x) const {
    float v = 0.0f, temp = t;
    switch (row) {
      case y_axis::modulus:
      case y_axis::modulus_p:
      case y_axis::modulus_pp:
        state_at(col, x, v, temp);
        if (row == y_axis::modulus) return pelk_eos::k_cal(v, temp, eos);
        if (row == y_axis::modulus_p) return pelk_eos::kp_cal(v, temp, eos);
        return pelk_eos::kpp_cal(v, temp, eos);
      case y_axis::pressure:
        if (col == x_axis::pressure) return x;
        state_at(col, x, v, temp);
        return pressure(v, temp);
      case y_axis::normalised:
        if (col == x_axis::temperature) return 0.0f;
        if (col == x_axis::pressure) return normalised(volume(x, t), [x] { return x; });
        if (col == x_axis::strain) return ff.at(x, [&] { return pressure(pelk_eos::get_volume_s(x, t, eos), t); });
        state_at(col, x, v, temp);
        return normalised(v, [&] { return pressure(v, t); });
      case y_axis::volume:
        if (col == x_axis::length) return 0.0f;
        if (col == x_axis::ratio && !x_volume_ratio) return 0.0f;
        state_at(col, x, v, temp);
        return v;
      case y_axis::length:
        if (col == x_axis::volume) return 0.0f;
        state_at(col, x, v, temp);
        return v;
      case y_axis::ratio:
        if (col == x_axis::ratio) return x;
        // A volume ratio against the volume is X/V0; the length ratios have
        // no volume to stand on there.
        if (col == x_axis::volume && !y_volume_ratio) return 0.0f;
        state_at(col, x, v, temp);
        return v / v0;
      case y_axis::alpha:
        switch (col) {
          case x_axis::pressure: return pelk_eos::alpha_cal(x, t, eos);
          case x_axis::temperature: return pelk_eos::alpha_cal(eos.pref, x, eos);
          default:
            state_at(col, x, v, temp);
            return pelk_eos::alpha_cal(pressure(v, t), t, eos);
        }
      case y_axis::cp: return col == x_axis::temperature ? pelk_eos::get_cp(eos.pref, x, eos) : 0.0f;
      case y_axis::cv: return col == x_axis::temperature ? pelk_eos::get_cv(eos.pref, x, eos) : 0.0f;
      case y_axis::zero: return 0.0f;
    }
    return 0.0f;
  }
};

}  // namespace

void calc_eos_curve(const EOS_TYPE& eos, float t, std::string_view xkey, std::string_view ykey, float xini,
                    float xfin, int n, std::span<float> x, std::span<float> y) {
  pelk_eos::init_err_eos();
  std::fill(x.begin(), x.end(), 0.0f);
  std::fill(y.begin(), y.end(), 0.0f);
  if (n < 2) return;
  const int m = static_cast<int>(std::min({static_cast<std::size_t>(n), x.size(), y.size()}));

  float v0 = eos.params(1);
  if (std::fabs(v0) <= TINY_V0) v0 = 1.0f;
  const std::string xk = axis_key(xkey), yk = axis_key(ykey);
  const x_axis col = x_axis_of(xk);
  const y_axis row = y_axis_of(yk);

  const float dx = (xfin - xini) / static_cast<float>(n - 1);
  for (int i = 0; i < m; ++i) x[static_cast<std::size_t>(i)] = xini + static_cast<float>(i) * dx;
  if (col == x_axis::none) return;

  std::string first_failure;
  bool failed = false;
  // F is measured against the EoS's volume at P = 0 and t, where its strain
  // (get_volume_s) stands; at tref, and without a thermal model, that is V0.
  float v0_f = v0;
  if (row == y_axis::normalised && strain_reference_moves(eos, t)) {
    if (!strain_reference(eos, t, v0_f) || pelk_eos::err_eos) {
      first_failure = pelk_eos::err_eos ? pelk_eos::err_eos_mess : "No volume at zero pressure for the curve";
      std::fill(y.begin(), y.begin() + m, FAILED);
      pelk_eos::init_err_eos();
      pelk_eos::set_err_eos(first_failure);
      return;
    }
  }
  const curve c{eos, v0, v0_f, t, xk == "V/V", yk == "V/V", strain_normalised(eos, t)};
  for (int i = 0; i < m; ++i) {
    const std::size_t at = static_cast<std::size_t>(i);
    pelk_eos::init_err_eos();
    const bool state = row == y_axis::zero || c.names_a_state(col, x[at]);
    if (!state) {
      pelk_eos::set_err_eos("The EoS has no volume at " + std::string(xkey) + " " +
                            pelk_string_utilities::trim(pelk_string_utilities::fortran_g(x[at], 15, 5)));
    }
    const float value = state ? c.y_at(row, col, x[at]) : FAILED;
    if (pelk_eos::err_eos) {
      if (!failed) first_failure = pelk_eos::err_eos_mess;
      failed = true;
      y[at] = FAILED;
    } else {
      y[at] = value;
    }
  }
  pelk_eos::init_err_eos();
  if (failed) pelk_eos::set_err_eos(first_failure);
}

std::array<float, 2> curve_x_range() {
  std::array<float, 2> r{xmin, xmax};
  // An empty X extent has no span to tabulate over: the curves take the
  // range the axis will show.
  if (!(xmin <= xmax) || !std::isfinite(xmax - xmin)) r = range_rule(xmin, xmax, false, 0.0f, 0.0f);
  // No temperature below 0 K names a state of the EoS.
  if (x_axis_of(axis_key(c_axis_x.str())) == x_axis::temperature) {
    r[0] = std::max(r[0], 0.0f);
    r[1] = std::max(r[1], r[0]);
  }
  return r;
}

bool curves_drawn(int kind) { return curve_switch(kind) && !histog; }

void calc_eos_ctab(float xa, float xb) {
  xe.fill(0.0f);
  ye.fill(0.0f);
  npe.fill(0);
  const int k = i_plot;
  if (k < 1 || k > 5) return;
  const float lo = std::min(xa, xb), hi = std::max(xa, xb);
  const fit_tab_state tab = tab_state(k);
  const int base = 3 * (k - 1);
  const std::string xkey = pelk_string_utilities::trim(c_axis_x.str());
  const std::string ykey = pelk_string_utilities::trim(c_axis_y.str());
  for (int j = 1; j <= 3; ++j) {
    if (tab.iactive_eos(j) == 0 || base + j > edat.eos.size()) continue;
    const EOS_TYPE& e = edat.eos(base + j);
    npe(j) = N_CURVE_POINTS;
    calc_eos_curve(e, e.tref, xkey, ykey, lo, hi, N_CURVE_POINTS, std::span<float>(&xe(1, j), N_CURVE_POINTS),
                   std::span<float>(&ye(1, j), N_CURVE_POINTS));
  }
}

}  // namespace kalvor7
