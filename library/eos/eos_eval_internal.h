// The state an evaluation of a record works from: which parts of the model
// are in force, the unit factors read from its unit texts, and everything
// that depends on the temperature alone (V0, K0, K'0 and K''0 at T, the
// compression moduli, the Tait coefficients). A public routine forms them
// once for its call and hands them to the inner evaluations, which would
// otherwise derive them again at every pressure of a search or a difference.
// Nothing here outlives the call that made it; nothing is kept in a record.
// Not for callers outside the engine.
#ifndef PELK_EOS_EVAL_INTERNAL_H
#define PELK_EOS_EVAL_INTERNAL_H

#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <string_view>

#include "eos_types.h"
#include "pelk_numeric.h"

namespace pelk_eos::eval_internal {

// The parts of a record's model that an evaluation uses. The validity
// checks evaluate the compressional part alone: without the transition
// (itran 0) and, for a thermal-pressure EoS, without the thermal model
// (itherm 0, pthermaleos false). Every other field comes from the record.
struct model_view {
  int itherm = 0;
  int itran = 0;
  bool pthermaleos = false;

  static model_view of(const EOS_TYPE& e) { return {e.itherm, e.itran, e.pthermaleos}; }
  model_view without_transition() const { return {itherm, 0, pthermaleos}; }
  model_view without_thermal() const { return {0, itran, false}; }
};

// The error of a thermal model without V0 at T (Kroll beyond its range).
inline constexpr std::string_view kroll_range_error = "T exceeds valid limit for Kroll expansion in get_V0_T";

// Factors the models take from the unit texts.
struct unit_factors {
  float pthermal;  // J/mol per volume unit into the pressure unit (epthermal_factor)
  float pascal;    // Pa per pressure unit for GPa and kbar, else 1
  bool molar;      // the volume unit is molar (vscalemgd)
};
unit_factors units_of(const EOS_TYPE& e);

// The unit factors of one call, read from the texts at their first use: the
// records a call evaluates (perturbed copies, parts of the model) all carry
// the texts of the record it was given.
class unit_source {
 public:
  explicit unit_source(const EOS_TYPE& e) : eos_(&e) {}
  unit_source(const unit_source&) = delete;
  unit_source& operator=(const unit_source&) = delete;
  const unit_factors& get() const {
    if (!u_) u_ = units_of(*eos_);
    return *u_;
  }

 private:
  const EOS_TYPE* eos_;
  mutable std::optional<unit_factors> u_;
};

// pthermal with the unit factors of the call.
float thermal_pressure(float v, float t, const EOS_TYPE& e, const unit_source& units,
                       std::optional<int> iosc = std::nullopt);

// The compression moduli at T in volume terms (divided by 3 for a linear
// EoS) and the APL electron count.
struct compression_moduli {
  float k, kp, kpp, z;
};

// A record at one temperature.
struct record_at_t {
  const EOS_TYPE* eos;
  model_view model;
  const unit_source* units;
  float t;
  // get_v0_t: V0 (L0) at T, and whether the thermal model has no V0 there
  // (Kroll beyond its range). The error is raised by each evaluation where
  // it asks for V0(T), as get_v0_t would raise it there.
  float v0;
  bool v0_failed;
  // get_k0_t, get_kp0_t and get_kpp0_t: the cross-term moduli as the record
  // holds them, and K'' implied by them for the expansion models.
  float k0, kp0, kpp0;
  compression_moduli m;  // of the pressure formulas
  pelk::fixed_array<float, 1, 3> tait;  // get_tait at T: zero unless Tait

  const EOS_TYPE& e() const { return *eos; }
  // Thermal models 1-5 carry their reference values to T.
  bool expansion() const { return model.itherm >= 1 && model.itherm <= 5; }
  // Where an evaluation asks for V0(T): raises its error, if it has one.
  void raise_v0_error() const {
    if (v0_failed) set_err_eos(kroll_range_error);
  }
};

// Everything of record e at T under the model view mv (eos_thermal_v0k).
record_at_t at_temperature(const EOS_TYPE& e, const model_view& mv, const unit_source& units, float t);

// One call's evaluations of one record: its model view, the unit factors,
// and the states at the temperatures met so far (a few are kept).
class evaluation {
 public:
  evaluation(const EOS_TYPE& e, const model_view& mv, const unit_source& units) : eos_(&e), mv_(mv), units_(&units) {}
  evaluation(const evaluation&) = delete;
  evaluation& operator=(const evaluation&) = delete;

  const EOS_TYPE& eos() const { return *eos_; }
  const model_view& model() const { return mv_; }
  const unit_source& units() const { return *units_; }

  // A copy: a later temperature may take the slot.
  record_at_t at(float t) {
    for (std::size_t i = 0; i < n_; ++i) {
      if (same_bits(states_[i].t, t)) return states_[i];
    }
    const std::size_t slot = n_ < states_.size() ? n_++ : next_++ % states_.size();
    states_[slot] = at_temperature(*eos_, mv_, *units_, t);
    return states_[slot];
  }

 private:
  static bool same_bits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

  const EOS_TYPE* eos_;
  model_view mv_;
  const unit_source* units_;
  std::array<record_at_t, 8> states_;
  std::size_t n_ = 0, next_ = 0;
};

// A record evaluated with its own model and unit texts: what a public
// routine sets up for its call.
class own_evaluation {
 public:
  explicit own_evaluation(const EOS_TYPE& e) : units_(e), ev_(e, model_view::of(e), units_) {}
  evaluation& operator*() { return ev_; }
  evaluation* operator->() { return &ev_; }

 private:
  unit_source units_;
  evaluation ev_;
};

// ---- Evaluation routines of one call ------------------------------------------
// The public routines get_pressure, get_volume, k_cal, kp_cal, kpp_cal,
// dkdt_cal, alpha_cal, get_cv, get_cp, get_grun_th and physical_check for
// the record, model view and units of ev, with the flags and texts those
// routines leave. volume_k_of is the marching search of get_volume_k for a
// modulus target with its tolerance.
float pressure_of(evaluation& ev, float v, float t);
float volume_of(evaluation& ev, float p, float t);
float k_of(evaluation& ev, float v, float t, std::optional<float> p);
float kp_of(evaluation& ev, float v, float t, std::optional<float> p);
float kpp_of(evaluation& ev, float v, float t);
float dkdt_of(evaluation& ev, float p, float t, std::optional<float> deltat);
float volume_k_of(evaluation& ev, float target, float t, float rel_tol);
float alpha_of(evaluation& ev, float p, float t, std::optional<float> deltat);
float cv_of(evaluation& ev, float p, float t, std::optional<int> iosc);
float cp_of(evaluation& ev, float p, float t);
float grun_th_of(evaluation& ev, float p, float t);
void physical_check_of(evaluation& ev, std::optional<float> p, std::optional<float> t, std::optional<float> v);

}  // namespace pelk_eos::eval_internal

#endif
