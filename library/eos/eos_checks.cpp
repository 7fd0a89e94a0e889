// Unit checks, parameter repairs and validity of an EoS at a state.
#include "eos_checks.h"

#include <cmath>
#include <string>
#include <string_view>

#include "eos_moduli.h"
#include "eos_names.h"
#include "eos_pressure.h"
#include "eos_thermal.h"
#include "pelk_string_utilities.h"

namespace pelk_eos {

namespace su = pelk_string_utilities;

namespace {

// Judges whether an equation-of-state record and a requested state can be used, and reports the
// outcome through the shared error and warning flags with their texts. Unit checks end in a
// warning; parameter checks mostly repair the record in place and raise an error that names the
// repair. The state check works on a copy: it runs the parameter checks first and stops on any
// error they raise, then tests the compressional part, the volume, the bulk modulus and the
// closeness to a phase-boundary inflection. Each stage relies on the earlier ones having passed,
// so their order matters.
constexpr std::size_t mess_len = 256;

// Keeps a message within mess_len characters; the text beyond that is dropped without notice.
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

// Builds one sentence in a local text from all the unit complaints and publishes it once at the
// end as a warning. A null dat skips the comparison with the data.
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
  // These two thermal models need both a known pressure unit and a molar volume unit, so either
  // one missing gives a warning.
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
    // Units are compared only when both sides name one; a blank unit on either side is no
    // mismatch.
    if (!blank(eos.pscale_name) && !blank(dat->pscale_name) &&
        unit_key(eos.pscale_name) != unit_key(dat->pscale_name)) {
      warn = true;
      if (!blank(mess)) append(mess, " And");
      append(mess, " Pscales of data and EoS are different.");
    }
    // A linear EoS describes a length, so its scale is compared with the length unit of the data.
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

// Repairs eos in place, so the caller's record changes. Tref is repaired before the characteristic
// temperatures because they are reset to it. Findings are joined into one error text, and a raised
// error does not stop the later repairs.
void eosparams_check(EOS_TYPE& eos) {
  init_err_eos();
  check_scales(eos);
  auto& par = eos.params;

  // The test also catches zero and values below tiny, not just negative ones. An angle record is
  // exempt.
  if (par(1) < pelk::tiny && eos.iangle == 0) {
    par(1) = 1.0f;
    const std::string_view text =
        eos.linear ? " a0 was < 0. Not allowed! Reset to 1.00" : " V0 was < 0. Not allowed! Reset to 1.00";
    report_err(text, text);
  }
  if (!eos.linear && eos.imodel >= 1 && par(2) < pelk::tiny) {
    par(2) = 10.0f;
    report_err(" K0 was < 0. Not allowed! Reset to 10.0", " And K0 was < 0. Not allowed! Reset to 10.0");
  }
  if (eos.imodel == 6 && par(5) < pelk::tiny) {
    par(5) = 1.0f;
    report_err(" Z was < 0. Not allowed! Reset to 1.0", " Z was < 0. Not allowed! Reset to 1.0");
  }
  if (eos.tref < -pelk::tiny) {
    eos.tref = 0.0f;
    report_err(" Tref was < 0. Not allowed! Reset to 0 K", " And Tref was < 0. Not allowed! Reset to 0 K");
  }
  // Characteristic temperatures are reset to Tref, but never below 0.1 K,
  // where the thermal functions have no meaning.
  auto reset_to_tref = [&](int j) { par(j) = eos.tref < 0.1f ? 0.1f : eos.tref; };
  const int it = eos.itherm;
  if ((it == 4 || it == 6 || it == 7 || it == 8) && par(11) < 0.1f) {
    reset_to_tref(11);
    const std::string text = su::trim(eos.comment(11)) + " was =< 0. Not allowed! Reset to Tref";
    report_err(text, " And " + text);
  }
  // Natom is only reported here and keeps its value, since no default can be derived from the
  // record.
  if ((it == 7 || it == 8) && par(13) < 1.0f) {
    report_err("Natom < 1.0 not valid: reset it!", " And Natom < 1.0 not valid: reset it!");
  }
  if (it == 6 && par(13) < 1.0f) {
    const std::string_view text = "Natom =0 so PVT  correct, but not heat capacities or calculated alpha";
    report(warn_eos, warn_eos_mess, text, " And " + std::string(text));
  }
  // Unlike the other repairs, this clamp to 0..1 leaves no message.
  if (it == 7 || it == 8) {
    if (par(14) < 0.0f) par(14) = 0.0f;
    if (par(14) > 1.0f) par(14) = 1.0f;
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
  // The first extra fraction takes precedence: 0.7 and 0.5 become 0.7 and 0.3, while 1.2 and 0.5
  // become 1 and 0.
  if (eos.iosc(1) >= 1 && par(40) + par(45) > 1.0f) {
    if (par(40) > 1.0f) {
      par(40) = 1.0f;
      par(45) = 0.0f;
    } else {
      par(45) = 1.0f - par(40);
    }
    report_err("Mode fractions of extra oscillators reset to sum to 1",
               " And mode fractions of extra oscillators reset to sum to 1");
  }
  bool scale_reset = false;
  // Only scale factors in use are repaired, and one message covers however many were reset.
  for (int i = 51; i <= 59; ++i) {
    if (eos.iuse(i) >= 1 && par(i) < pelk::tiny) {
      par(i) = 1.0f;
      scale_reset = true;
    }
  }
  if (scale_reset) {
    const std::string_view text = "Data scale factor =< 0., reset to 1.0";
    report_err(text, " and " + std::string(text));
  }
  // The boundary slope par(22) + 2 par(23) P vanishes at pinf: 10 and -1 give P = 5, which is
  // reported. The limit of 10 applies in the record's own pressure unit, without conversion.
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

// Tests whether the compressional part still holds at the state, chiefly that expansion has not
// taken K below half of its zero-pressure value. Compressed states pass the expansion tests: V at
// or below V0(T), or P at or above zero.
void pveos_check(const EOS_TYPE& eos, float p, float v, float t, bool use_v) {
  // Only failures found here count; an error the caller had is kept.
  const bool err_before = err_eos;
  const std::string mess_before = err_eos_mess;
  err_eos = false;

  EOS_TYPE ee = eos;
  // The transition is switched off so that its softening of K is not mistaken for a failure of the
  // compression model.
  ee.itran = 0;
  float k0t = ee.params(2), kpt = ee.params(3);
  if (eos.pthermaleos) {
    t = eos.tref;
    ee.pthermaleos = false;
    ee.itherm = 0;
  } else {
    k0t = get_k0_t(t, ee);
    kpt = get_kp0_t(t, ee);
  }
  if (k0t < 0.0f) {
    set_err_eos("K is negative at P=0 and this T");
    return;
  }
  // Kumar works in volume terms: linear moduli divided by 3.
  const float lin = ee.linear ? 3.0f : 1.0f;
  bool failed = false;
  if (use_v) {
    const float v0t = get_v0_t(t, ee);
    if (v > v0t) {
      if (ee.imodel == 1) {
        // K' = 0 is P = K0 ln(V0/V): every volume exists.
        failed = std::fabs(kpt) > pelk::tiny && p < -k0t / kpt;
      } else if (ee.imodel >= 2 && ee.imodel <= 6) {
        // Both moduli are in the record's terms, linear or volume, so the ratio needs no factor of
        // 3.
        failed = k_cal(v, t, ee) < k0t / 2.0f;
      } else if (ee.imodel == 7) {
        // K/K0 of this model, from the volume ratio r. With K' = 4, r = 1.1 gives 0.67 and passes,
        // while r = 1.2 gives 0.44 and fails.
        const float r = ee.linear ? std::pow(v / v0t, 3.0f) : v / v0t;
        failed = r * std::exp((kpt / lin + 1.0f) * (1.0f - r)) < 0.5f;
      }
    }
  } else if (p < 0.0f) {
    if (ee.imodel == 1) {
      // K = K0 + K'P reaches zero at P = -K0/K': with 160 and 4 the limit is -40. The factor of 3
      // of a linear EoS cancels in the ratio.
      failed = std::fabs(kpt) > pelk::tiny && p + k0t / kpt < pelk::tiny;
    } else if (ee.imodel == 7) {
      const float kw = k0t / lin, kpw = kpt / lin;
      // Beyond J = 0 the Kumar volume does not exist: a failure like the
      // modulus test, not an error without a text.
      const float j = kw > pelk::tiny ? 1.0f + p * (kpw + 1.0f) / kw : 0.0f;
      failed = j < pelk::tiny || j * (1.0f - std::log(j) / (kpw + 1.0f)) < 0.5f;
    } else if (ee.imodel >= 2 && ee.imodel <= 6) {
      // Avoids solving for the volume at p: a pressure below the one found at the half-modulus
      // volume means the state is expanded beyond it.
      const float vh = get_volume_k(k0t / 2.0f, ee.tref, ee);
      failed = get_pressure(vh, t, ee) > p;
    }
  }
  // An error raised by a helper along the way also ends up under this text.
  if (failed || err_eos) {
    set_err_eos("K < K0/2");
  } else if (err_before) {
    err_eos = true;
    err_eos_mess = mess_before;
  }
}

// Works from whichever of P, T and V are given, with P defaulting to 0 and T to Tref, and leaves
// at the first failure.
void physical_check(const EOS_TYPE& eos, std::optional<float> p, std::optional<float> t, std::optional<float> v) {
  const float tt = t ? *t : eos.tref;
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
  // With both a compression and a thermal model, one variable does not fix a state, so nothing is
  // judged.
  if (eos.imodel >= 1 && eos.itherm >= 1 && given < 2) return;
  if (tt < 0.0f) {
    set_err_eos("T is less than zero K");
    return;
  }
  // The repairs go to this copy, so the caller's record stays as it was; a repair that raises an
  // error still makes the check fail.
  EOS_TYPE e = eos;
  eosparams_check(e);
  if (err_eos) return;

  if (e.pthermaleos) {
    if (e.params(3) > 0.0f) {
      EOS_TYPE e0 = e;
      e0.itherm = 0;
      e0.pthermaleos = false;
      // Largest volume accepted for the isothermal part at Tref: the one where K has dropped to
      // half of K0.
      const float vlim = get_volume_k(e.params(2) / 2.0f, e.tref, e0);
      if (use_v) {
        if (vv > vlim) {
          set_err_eos(
              "Thermal pressure EoS not valid at this V and T: the V is too big so the compressional part of the "
              "EoS at Tref is not valid");
          return;
        }
        if (k_cal(vv, tt, e) < pelk::tiny) {
          set_err_eos("Thermal pressure EoS not valid at this V and T: the K is negative (maybe because of q large?)");
          return;
        }
      } else {
        const float v1 = get_volume(pp, tt, e);
        if (k_cal(v1, tt, e, pp) < pelk::tiny) {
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
      // For an expansivity a0 + a1 T + a2/T^2, a positive a2 puts the minimum at T^3 = 2 a2/a1:
      // 500 and 0.001 give 100 K. A negative a2 uses T^2 = -a2/a0 instead.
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
        // With a1 = 0 the ratio is 10, so the limit is 100 K whatever a0 is.
        const float r = (10.0f * a0 + a1) / a0;
        const float tlim = r * r;
        if (tlim > tt) {
          set_err_eos("HP1998 equation yields non-physical behaviour below T = " + tlim_text(tlim));
          return;
        }
      }
    }
    pveos_check(e, pp, vv, tt, use_v);
    if (err_eos) {
      // err_eos was clear before pveos_check, so the error is its own; its text is read into the
      // new message before being replaced.
      set_err_eos("Compressional EoS not valid at this PV: " + su::trim(err_eos_mess));
      return;
    }
  }

  // For thermal models 7 and 8 without a given V, vv stays 0, which also skips the modulus test
  // below.
  if (e.itherm != 7 && e.itherm != 8 && !v) {
    vv = get_volume(pp, tt, e);
    if (err_eos) {
      set_err_eos("Volume cannot be calculated at P,T = " + pt_text(pp, tt));
      return;
    }
    if (vv < pelk::tiny) {
      set_err_eos("Volume calculated as zero or negative at P,T = " + pt_text(pp, tt));
      return;
    }
  }
  if (!e.linear && vv > pelk::tiny && e.imodel != 0 && k_cal(vv, tt, e, pp) < pelk::tiny) {
    set_err_eos("Bulk modulus calculated as zero or negative at P,T = " + pt_text(pp, tt));
    return;
  }
  if (e.itran >= 1 && std::fabs(e.params(23)) > pelk::tiny) {
    // Pressures within 10% of the inflection are refused: at pb = 50, P = 46 differs by 8% and
    // raises the error. The test on pb avoids dividing by zero.
    const float pb = std::fabs(0.5f * e.params(22) / e.params(23));
    if (pb > pelk::tiny && std::fabs(pp / pb - 1.0f) < 0.1f) {
      set_err_eos("P in region of boundary inflection P: PVT calculations may be inaccurate or wrong");
    }
  }
}

}  // namespace pelk_eos
