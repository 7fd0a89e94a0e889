// Unit checks, parameter repairs and validity of an EoS at a state.
#include "eos_checks.h"

#include <cmath>
#include <string>
#include <string_view>

#include "eos_eval_internal.h"
#include "eos_moduli.h"
#include "eos_names.h"
#include "eos_pressure.h"
#include "eos_thermal.h"
#include "pelk_string_utilities.h"

namespace pelk_eos {

namespace ei = eval_internal;
namespace su = pelk_string_utilities;

namespace {

constexpr std::size_t mess_len = 256;

void cut(std::string& s) {
  if (s.size() > mess_len) s.resize(mess_len);
}

// The trimmed message followed by text.
void append(std::string& mess, std::string_view text) {
  mess = su::rtrim(mess);
  mess.append(text);
  cut(mess);
}

bool blank(std::string_view s) { return su::trim(s).empty(); }

// Unit texts compared without leading blanks, case or trailing blanks.
std::string unit_key(std::string_view s) { return su::u_case(su::trim(s)); }

void check_scales_impl(const EOS_TYPE& eos, const EOS_DATA_LIST_TYPE* dat) {
  init_err_eos();
  std::string mess;
  bool warn = false;
  if (eos.imodel == 6) {
    if (blank(eos.pscale_name)) {
      warn = true;
      mess = eos.linear ? "APL EoS must have a Pscale (and M0) in GPa" : "APL EoS must have a Pscale (and K0) in GPa";
    }
    if (blank(eos.vscale_name) || su::u_case(eos.vscale_name).find('A') == std::string::npos) {
      warn = true;
      if (!blank(mess)) {
        append(mess, eos.linear ? " and a Vscale and L0 in A" : " and a Vscale and V0 in A^3");
      } else {
        mess = eos.linear ? "APL EoS must have a Vscale and L0 in A" : "APL EoS must have a Vscale and V0 in A^3";
      }
    }
  }
  if (eos.itherm == 7 || eos.itherm == 8) {
    if (!pscalemgd(eos)) {
      warn = true;
      mess = "EoS must have a Pscale in kbar or GPa";
    }
    if (!vscalemgd(eos)) {
      warn = true;
      if (!blank(mess)) {
        append(mess, " and a Vscale in cm3/mol");
      } else {
        mess = "EoS must have a Vscale in cm3/mol";
      }
    }
    if (!blank(mess)) append(mess, " set to get correct results. ");
  }
  if (dat) {
    if (!blank(eos.pscale_name) && !blank(dat->pscale_name) &&
        unit_key(eos.pscale_name) != unit_key(dat->pscale_name)) {
      warn = true;
      if (!blank(mess)) append(mess, " And");
      append(mess, " Pscales of data and EoS are different.");
    }
    const std::string& dunit = eos.linear ? dat->lscale_name : dat->vscale_name;
    if (!blank(eos.vscale_name) && !blank(dunit) && unit_key(eos.vscale_name) != unit_key(dunit)) {
      warn = true;
      if (!blank(mess)) append(mess, " And");
      append(mess, " Vscales of data and EoS are different");
    }
  }
  if (warn) {
    warn_eos = true;
    cut(mess);
    warn_eos_mess = mess;
  }
}

// A repair or doubt reported in one of the two messages: the first text when
// the message is blank, else the joined one after the trimmed message.
void report(bool& flag, std::string& mess, std::string_view first, std::string_view joined) {
  flag = true;
  if (blank(mess)) {
    mess = std::string(first);
    cut(mess);
  } else {
    append(mess, joined);
  }
}
void report_err(std::string_view first, std::string_view joined) { report(err_eos, err_eos_mess, first, joined); }

// The state written as P and T in 10 columns with 1 decimal each, the pair
// left-adjusted.
std::string pt_text(float p, float t) { return su::ltrim(su::fortran_f(p, 10, 1) + su::fortran_f(t, 10, 1)); }

// A temperature limit in 5 columns with 1 decimal, left-adjusted, then "K".
std::string tlim_text(float tlim) { return su::ltrim(su::fortran_f(tlim, 5, 1)) + "K"; }

}  // namespace

void check_scales(const EOS_TYPE& eos) { check_scales_impl(eos, nullptr); }
void check_scales(const EOS_TYPE& eos, const EOS_DATA_LIST_TYPE& dat) { check_scales_impl(eos, &dat); }

namespace {

// The checks of eosparams_check on eos, each repair written to *fix when
// given (eosparams_check passes eos itself). No check reads a value that an
// earlier one repairs, so checking without repairing raises the same flags
// and texts.
void params_check(const EOS_TYPE& eos, EOS_TYPE* fix) {
  init_err_eos();
  check_scales(eos);
  const auto& par = eos.params;
  auto repair = [fix](int i, float value) {
    if (fix) fix->params(i) = value;
  };

  if (par(1) < pelk::tiny && eos.iangle == 0) {
    repair(1, 1.0f);
    const std::string_view text =
        eos.linear ? " a0 was < 0. Not allowed! Reset to 1.00" : " V0 was < 0. Not allowed! Reset to 1.00";
    report_err(text, text);
  }
  if (!eos.linear && eos.imodel >= 1 && par(2) < pelk::tiny) {
    repair(2, 10.0f);
    report_err(" K0 was < 0. Not allowed! Reset to 10.0", " And K0 was < 0. Not allowed! Reset to 10.0");
  }
  if (eos.imodel == 6 && par(5) < pelk::tiny) {
    repair(5, 1.0f);
    report_err(" Z was < 0. Not allowed! Reset to 1.0", " Z was < 0. Not allowed! Reset to 1.0");
  }
  if (eos.tref < -pelk::tiny) {
    if (fix) fix->tref = 0.0f;
    report_err(" Tref was < 0. Not allowed! Reset to 0 K", " And Tref was < 0. Not allowed! Reset to 0 K");
  }
  // Characteristic temperatures are reset to Tref, but never below 0.1 K,
  // where the thermal functions have no meaning.
  auto reset_to_tref = [&](int j) { repair(j, eos.tref < 0.1f ? 0.1f : eos.tref); };
  const int it = eos.itherm;
  if ((it == 4 || it == 6 || it == 7 || it == 8) && par(11) < 0.1f) {
    reset_to_tref(11);
    const std::string text = su::trim(eos.comment(11)) + " was =< 0. Not allowed! Reset to Tref";
    report_err(text, " And " + text);
  }
  if ((it == 7 || it == 8) && par(13) < 1.0f) {
    report_err("Natom < 1.0 not valid: reset it!", " And Natom < 1.0 not valid: reset it!");
  }
  if (it == 6 && par(13) < 1.0f) {
    const std::string_view text = "Natom =0 so PVT  correct, but not heat capacities or calculated alpha";
    report(warn_eos, warn_eos_mess, text, " And " + std::string(text));
  }
  if (it == 7 || it == 8) {
    if (par(14) < 0.0f) repair(14, 0.0f);
    if (par(14) > 1.0f) repair(14, 1.0f);
  }
  if (eos.iosc(1) >= 1 && par(41) < 0.1f) {
    reset_to_tref(41);
    const std::string text = su::trim(eos.parname(41)) + "for 2nd oscillator was =< 0. Not allowed! Reset to Tref";
    report_err(text, " And " + text);
  }
  if (eos.iosc(2) >= 1 && par(46) < 0.1f) {
    reset_to_tref(46);
    const std::string text = su::trim(eos.parname(46)) + "for 3rd oscillator was =< 0. Not allowed! Reset to Tref";
    report_err(text, " And " + text);
  }
  if (eos.iosc(1) >= 1 && par(40) + par(45) > 1.0f) {
    if (par(40) > 1.0f) {
      repair(40, 1.0f);
      repair(45, 0.0f);
    } else {
      repair(45, 1.0f - par(40));
    }
    report_err("Mode fractions of extra oscillators reset to sum to 1",
               " And mode fractions of extra oscillators reset to sum to 1");
  }
  bool scale_reset = false;
  for (int i = 51; i <= 59; ++i) {
    if (eos.iuse(i) >= 1 && par(i) < pelk::tiny) {
      repair(i, 1.0f);
      scale_reset = true;
    }
  }
  if (scale_reset) {
    const std::string_view text = "Data scale factor =< 0., reset to 1.0";
    report_err(text, " and " + std::string(text));
  }
  if (eos.itran >= 2 && std::fabs(par(23)) > pelk::tiny) {
    const float pinf = -0.5f * par(22) / par(23);
    if (std::fabs(pinf) < 10.0f) {
      const std::string text =
          "Phase boundary inflects at P ~ " + su::fortran_f(pinf, 4, 1) + " " + su::trim(eos.pscale_name);
      report_err(text, " And " + text);
    }
  }
  if (eos.linear && (it == 6 || it == 7 || it == 8)) {
    const std::string text = " *****WARNING: Linear EoS only has valid parameters if the material is cubic";
    report_err(text, " And " + text);
  }
}

// pveos_check within the units of a call: the record's compressional part,
// its transition left out and, for a thermal-pressure EoS, its thermal model.
void pveos_check_of(const EOS_TYPE& eos, const ei::unit_source& units, float p, float v, float t, bool use_v) {
  // Only failures found here count; an error the caller had is kept.
  const bool err_before = err_eos;
  const std::string mess_before = err_eos_mess;
  err_eos = false;

  ei::model_view mv = ei::model_view::of(eos).without_transition();
  float k0t = eos.params(2), kpt = eos.params(3);
  if (eos.pthermaleos) {
    t = eos.tref;
    mv = mv.without_thermal();
  }
  ei::evaluation ee(eos, mv, units);
  const ei::record_at_t at = ee.at(t);  // a copy: the search below may meet other temperatures
  if (!eos.pthermaleos) {
    // K0(T) and K'0(T) ask for V0(T) under the Hellfrich-Conn cross term.
    k0t = at.k0;
    kpt = at.kp0;
    if (eos.icross == 2) at.raise_v0_error();
  }
  if (k0t < 0.0f) {
    set_err_eos("K is negative at P=0 and this T");
    return;
  }
  // Kumar works in volume terms: linear moduli divided by 3.
  const float lin = eos.linear ? 3.0f : 1.0f;
  bool failed = false;
  if (use_v) {
    const float v0t = at.v0;
    at.raise_v0_error();
    if (v > v0t) {
      if (eos.imodel == 1) {
        // K' = 0 is P = K0 ln(V0/V): every volume exists.
        failed = std::fabs(kpt) > pelk::tiny && p < -k0t / kpt;
      } else if (eos.imodel >= 2 && eos.imodel <= 6) {
        failed = ei::k_of(ee, v, t, std::nullopt) < k0t / 2.0f;
      } else if (eos.imodel == 7) {
        const float r = eos.linear ? std::pow(v / v0t, 3.0f) : v / v0t;
        failed = r * std::exp((kpt / lin + 1.0f) * (1.0f - r)) < 0.5f;
      }
    }
  } else if (p < 0.0f) {
    if (eos.imodel == 1) {
      failed = std::fabs(kpt) > pelk::tiny && p + k0t / kpt < pelk::tiny;
    } else if (eos.imodel == 7) {
      const float kw = k0t / lin, kpw = kpt / lin;
      // Beyond J = 0 the Kumar volume does not exist: a failure like the
      // modulus test, not an error without a text.
      const float j = kw > pelk::tiny ? 1.0f + p * (kpw + 1.0f) / kw : 0.0f;
      failed = j < pelk::tiny || j * (1.0f - std::log(j) / (kpw + 1.0f)) < 0.5f;
    } else if (eos.imodel >= 2 && eos.imodel <= 6) {
      const float vh = ei::volume_k_of(ee, k0t / 2.0f, eos.tref, 0.001f);
      failed = ei::pressure_of(ee, vh, t) > p;
    }
  }
  if (failed || err_eos) {
    set_err_eos("K < K0/2");
  } else if (err_before) {
    err_eos = true;
    err_eos_mess = mess_before;
  }
}

}  // namespace

void eosparams_check(EOS_TYPE& eos) { params_check(eos, &eos); }

void pveos_check(const EOS_TYPE& eos, float p, float v, float t, bool use_v) {
  const ei::unit_source units(eos);
  pveos_check_of(eos, units, p, v, t, use_v);
}

void physical_check(const EOS_TYPE& eos, std::optional<float> p, std::optional<float> t, std::optional<float> v) {
  ei::own_evaluation ev(eos);
  ei::physical_check_of(*ev, p, t, v);
}

void ei::physical_check_of(evaluation& ev, std::optional<float> p, std::optional<float> t, std::optional<float> v) {
  const EOS_TYPE& e = ev.eos();
  const float tt = t ? *t : e.tref;
  const float pp = p ? *p : 0.0f;
  float vv = 0.0f;
  bool use_v = false;
  if (v) {
    if (*v < 0.0f) {
      set_err_eos("Volume is negative");
      return;
    }
    vv = *v;
    use_v = true;
  }
  const int given = (p ? 1 : 0) + (t ? 1 : 0) + (v ? 1 : 0);
  if (given == 0) return;
  if (e.imodel >= 1 && e.itherm >= 1 && given < 2) return;
  if (tt < 0.0f) {
    set_err_eos("T is less than zero K");
    return;
  }
  // The record is checked as eosparams_check would repair it: any repair
  // but the silent clamp of the q-compromise flag fails the check, and that
  // flag is only ever read as above or below 0.5, so the checks below see
  // the record as the repaired copy would.
  params_check(e, nullptr);
  if (err_eos) return;

  if (e.pthermaleos) {
    if (e.params(3) > 0.0f) {
      // The compressional part at Tref: the record without its thermal model.
      evaluation e0(e, ev.model().without_thermal(), ev.units());
      const float vlim = volume_k_of(e0, e.params(2) / 2.0f, e.tref, 0.001f);
      if (use_v) {
        if (vv > vlim) {
          set_err_eos(
              "Thermal pressure EoS not valid at this V and T: the V is too big so the compressional part of the "
              "EoS at Tref is not valid");
          return;
        }
        if (k_of(ev, vv, tt, std::nullopt) < pelk::tiny) {
          set_err_eos("Thermal pressure EoS not valid at this V and T: the K is negative (maybe because of q large?)");
          return;
        }
      } else {
        const float v1 = volume_of(ev, pp, tt);
        if (k_of(ev, v1, tt, pp) < pelk::tiny) {
          set_err_eos("Thermal pressure EoS not valid at this P and T: the K is negative (maybe because of q large?)");
          return;
        }
        if (v1 > vlim) {
          set_err_eos(
              "Thermal pressure EoS not valid at this P and T: the V is too big so the compressional part of the "
              "EoS at Tref is not valid");
          return;
        }
      }
    }
  } else {
    // Low-temperature limits of the polynomial expansion models; without
    // the coefficient that sets the limit there is none.
    if (e.itherm == 2) {
      const float a0 = e.params(10), a1 = e.params(11), a2 = e.params(12);
      float tlim = 0.0f;
      if (a2 > pelk::tiny) {
        if (std::fabs(a1) > pelk::tiny) tlim = std::pow(2.0f * a2 / a1, 1.0f / 3.0f);
      } else if (a2 < pelk::tiny && std::fabs(a0) > pelk::tiny) {
        tlim = std::sqrt(-a2 / a0);
      }
      if (tlim > tt) {
        set_err_eos("Fei equation yields non-physical behaviour below T = " + tlim_text(tlim));
        return;
      }
    } else if (e.itherm == 3) {
      const float a0 = e.params(10), a1 = e.params(11);
      if (std::fabs(a0) > pelk::tiny) {
        const float r = (10.0f * a0 + a1) / a0;
        const float tlim = r * r;
        if (tlim > tt) {
          set_err_eos("HP1998 equation yields non-physical behaviour below T = " + tlim_text(tlim));
          return;
        }
      }
    }
    pveos_check_of(e, ev.units(), pp, vv, tt, use_v);
    if (err_eos) {
      set_err_eos("Compressional EoS not valid at this PV: " + su::trim(err_eos_mess));
      return;
    }
  }

  if (e.itherm != 7 && e.itherm != 8 && !v) {
    vv = volume_of(ev, pp, tt);
    if (err_eos) {
      set_err_eos("Volume cannot be calculated at P,T = " + pt_text(pp, tt));
      return;
    }
    if (vv < pelk::tiny) {
      set_err_eos("Volume calculated as zero or negative at P,T = " + pt_text(pp, tt));
      return;
    }
  }
  if (!e.linear && vv > pelk::tiny && e.imodel != 0 && k_of(ev, vv, tt, pp) < pelk::tiny) {
    set_err_eos("Bulk modulus calculated as zero or negative at P,T = " + pt_text(pp, tt));
    return;
  }
  if (e.itran >= 1 && std::fabs(e.params(23)) > pelk::tiny) {
    const float pb = std::fabs(0.5f * e.params(22) / e.params(23));
    if (pb > pelk::tiny && std::fabs(pp / pb - 1.0f) < 0.1f) {
      set_err_eos("P in region of boundary inflection P: PVT calculations may be inaccurate or wrong");
    }
  }
}

}  // namespace pelk_eos
