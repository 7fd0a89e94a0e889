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
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "eos_types.h"
#include "pelk_numeric.h"

namespace pelk_eos::eval_internal {

// Arguments of an evaluation are the same when their bits are.
inline bool same_bits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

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

class search_memo;

// The unit factors of one call, read from the texts at their first use: the
// records a call evaluates (perturbed copies, parts of the model) all carry
// the texts of the record it was given. A call that evaluates many states of
// one record (a P-T table) also hands its search memo to every evaluation
// through it.
class unit_source {
 public:
  explicit unit_source(const EOS_TYPE& e, search_memo* memo = nullptr) : eos_(&e), memo_(memo) {}
  unit_source(const unit_source&) = delete;
  unit_source& operator=(const unit_source&) = delete;
  const unit_factors& get() const {
    if (!u_) u_ = units_of(*eos_);
    return *u_;
  }
  search_memo* memo() const { return memo_; }

 private:
  const EOS_TYPE* eos_;
  search_memo* memo_;
  mutable std::optional<unit_factors> u_;
};

// pthermal with the unit factors of the call.
float thermal_pressure(float v, float t, const EOS_TYPE& e, const unit_source& units,
                       std::optional<int> iosc = std::nullopt);

// An evaluation that isolates the error flag, kept for its last arguments
// (a, b): asked again for them it gives the same answer and raises again
// what it raised (err_eos set with its text), as evaluating it again would.
class last_answer {
 public:
  template <class F>
  float get(float a, float b, F&& f) {
    if (has_ && same_bits(a_, a) && same_bits(b_, b)) {
      if (raised_) {
        err_eos = true;
        err_eos_mess = text_;
      }
      return value_;
    }
    const bool before = err_eos;
    err_eos = false;
    value_ = f();
    raised_ = err_eos;
    if (raised_) text_ = err_eos_mess;
    err_eos = raised_ || before;
    has_ = true;
    a_ = a;
    b_ = b;
    return value_;
  }

 private:
  bool has_ = false, raised_ = false;
  float a_ = 0.0f, b_ = 0.0f, value_ = 0.0f;
  std::string text_;
};

// The compression moduli at T in volume terms (divided by 3 for a linear
// EoS) and the APL electron count; a1 and a2 are the coefficients of f and
// f^2 in the strain polynomial of the Birch-Murnaghan and natural-strain
// pressures (0 for the other models), which depend on the moduli alone.
struct compression_moduli {
  float k, kp, kpp, z;
  float a1 = 0.0f, a2 = 0.0f;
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
  // The thermal pressure of the evaluation's last pressure, at (V, T): a
  // modulus takes it again for the centre of its stiffness difference.
  last_answer* pressure_thermal;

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

// What one call evaluates of one record: its model view, the unit factors,
// the states at the temperatures met so far (a few are kept), and the
// answers of the routines it has evaluated already, with what they raised,
// so that the same evaluation asked for again in the call is made once.
// The record must not change while the evaluation is in use.
class evaluation {
 public:
  evaluation(const EOS_TYPE& e, const model_view& mv, const unit_source& units) : eos_(&e), mv_(mv), units_(&units) {}
  evaluation(const evaluation&) = delete;
  evaluation& operator=(const evaluation&) = delete;

  const EOS_TYPE& eos() const { return *eos_; }
  const model_view& model() const { return mv_; }
  const unit_source& units() const { return *units_; }

  // The state at t. The reference holds until a temperature not yet met is
  // asked for (it may take the slot): a caller that evaluates other
  // temperatures while it uses the state keeps a copy.
  const record_at_t& at(float t) {
    for (std::size_t i = 0; i < n_states_; ++i) {
      if (same_bits(states_[i].t, t)) return states_[i];
    }
    const std::size_t slot = n_states_ < states_.size() ? n_states_++ : next_state_++ % states_.size();
    states_[slot] = at_temperature(*eos_, mv_, *units_, t);
    states_[slot].pressure_thermal = &pressure_thermal_;
    return states_[slot];
  }

  // The routines whose answers are kept: each isolates the error flag, so
  // its answer and what it raises depend on its arguments alone.
  enum class kept { volume, bulk_modulus, expansion };

  // f() for (what, a, b, c), evaluated once: a repeat gives the kept answer
  // and raises again what the first evaluation raised (err_eos set with its
  // text), as evaluating it again would.
  template <class F>
  float once(kept what, float a, float b, float c, F&& f) {
    for (std::size_t i = 0; i < n_kept_; ++i) {
      const answer& r = kept_[i];
      if (r.what == what && same_bits(r.a, a) && same_bits(r.b, b) && same_bits(r.c, c)) {
        if (r.text >= 0) raise(texts_[static_cast<std::size_t>(r.text)]);
        return r.value;
      }
    }
    bool raised = false;
    const float value = run(f, raised);
    if (n_kept_ < kept_.size()) {
      int text = -1;
      if (raised) {
        texts_.push_back(err_eos_mess);
        text = static_cast<int>(texts_.size()) - 1;
      }
      kept_[n_kept_++] = {what, a, b, c, value, text};
    }
    return value;
  }

  // The pressure of the last pressure evaluation when it was at (v, t): a
  // modulus without a given pressure evaluates it first, and K'' asks for it
  // again straight after.
  template <class F>
  float pressure_once(float v, float t, F&& f) {
    return last_pressure_.get(v, t, f);
  }

 private:
  // f with err_eos clear, the caller's flag put back after it as the
  // isolating routines do: `raised` tells whether f raised an error, whose
  // text is then in err_eos_mess.
  template <class F>
  static float run(F& f, bool& raised) {
    const bool before = err_eos;
    err_eos = false;
    const float value = f();
    raised = err_eos;
    err_eos = raised || before;
    return value;
  }
  static void raise(const std::string& text) {
    err_eos = true;
    err_eos_mess = text;
  }

  struct answer {
    kept what;
    float a, b, c;
    float value;
    int text;  // index of the raised text in texts_, -1 when nothing was raised
  };

  const EOS_TYPE* eos_;
  model_view mv_;
  const unit_source* units_;
  std::array<record_at_t, 8> states_;
  std::size_t n_states_ = 0, next_state_ = 0;
  std::array<answer, 32> kept_;
  std::size_t n_kept_ = 0;
  std::vector<std::string> texts_;
  last_answer last_pressure_, pressure_thermal_;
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

// The answers of the marching search for the volume at which K takes a
// value, kept over one call that evaluates many states of one record: a P-T
// table asks for the same searches at every pressure of a temperature, and
// for the searches at Tref at every point. An answer depends on the record's
// parameters, the model view, the target, T and the tolerance, and on the
// flags it meets: one is kept and given again only when it starts with both
// flags clear, so its value and the flags and texts it leaves are those of
// the search itself. Every record evaluated with one memo must be the call's
// record or a copy of it with other parameter values (the esds' perturbed
// records); its other fields take no part in the key.
class search_memo {
 public:
  search_memo() = default;
  search_memo(const search_memo&) = delete;
  search_memo& operator=(const search_memo&) = delete;

  // search() for (ev's record and view, target, t, rel_tol), evaluated once.
  template <class F>
  float volume_at_modulus(const evaluation& ev, float target, float t, float rel_tol, F&& search) {
    if (err_eos || warn_eos) return search();
    const key k = key_of(ev, target, t, rel_tol);
    if (const auto it = kept_.find(k); it != kept_.end()) {
      it->second.replay();
      return it->second.v;
    }
    outcome o = outcome::of(search);
    if (kept_.size() < max_kept) kept_.emplace(k, o);
    return o.v;
  }

 private:
  static constexpr std::size_t max_kept = 200000;
  using key = std::array<std::uint32_t, n_eos_params + 5>;
  struct key_hash {
    std::size_t operator()(const key& k) const;
  };
  static key key_of(const evaluation& ev, float target, float t, float rel_tol);

  // What a search left: its value, both flags, and the texts it wrote
  // (none when the text it met is still there).
  struct outcome {
    float v = 0.0f;
    bool err = false, warn = false;
    std::optional<std::string> err_text, warn_text;

    template <class F>
    static outcome of(F& search) {
      // Texts nobody writes mark the messages, so a text the search writes
      // is seen even when it equals the one it met.
      std::string err_met = std::move(err_eos_mess), warn_met = std::move(warn_eos_mess);
      err_eos_mess = unwritten;
      warn_eos_mess = unwritten;
      outcome o;
      o.v = search();
      o.err = err_eos;
      o.warn = warn_eos;
      if (err_eos_mess == unwritten) {
        err_eos_mess = std::move(err_met);
      } else {
        o.err_text = err_eos_mess;
      }
      if (warn_eos_mess == unwritten) {
        warn_eos_mess = std::move(warn_met);
      } else {
        o.warn_text = warn_eos_mess;
      }
      return o;
    }
    void replay() const {
      err_eos = err;
      warn_eos = warn;
      if (err_text) err_eos_mess = *err_text;
      if (warn_text) warn_eos_mess = *warn_text;
    }
  };
  static constexpr std::string_view unwritten = "\x01\x02 unwritten \x02\x01";

  std::unordered_map<key, outcome, key_hash> kept_;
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
