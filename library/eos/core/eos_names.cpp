// Names and unit-bearing descriptions of the parameters, model by model.
#include "eos_names.h"

#include <string>
#include <string_view>

#include "pelk_string_utilities.h"

namespace pelk_eos {

namespace {

using pelk_string_utilities::trim;

constexpr std::size_t name_width = 5;
// Composed descriptions are cut here without notice: "Reference pressure volume: units are " takes
// 37 characters, which leaves 13 for the name of the volume unit.
constexpr std::size_t comment_width = 50;

// Overwrites both texts of the slot. Some callers join the description within the argument itself,
// so the view is valid only until this call returns and must not be kept.
void name_slot(EOS_TYPE& eos, int slot, std::string_view name, std::string_view description) {
  eos.parname(slot).assign(name.substr(0, name_width));
  eos.comment(slot).assign(description.substr(0, comment_width));
}

void blank_slots(EOS_TYPE& eos, int first, int last) {
  for (int i = first; i <= last; ++i) name_slot(eos, i, "", "");
}

// An index outside lo..hi becomes 0, not the nearer bound: clamped(9, -1, 7) gives 0, while -1
// stays -1.
int clamped(int index, int lo, int hi) { return index < lo || index > hi ? 0 : index; }

// The record's own unit name wins; one that is empty after trimming falls back to wording chosen
// by the linear flag.
std::string volume_units(const EOS_TYPE& eos) {
  const std::string v = trim(eos.vscale_name);
  if (!v.empty()) return "units are " + v;
  return eos.linear ? "units as length data" : "units as volume data";
}

std::string pressure_units(const EOS_TYPE& eos) {
  const std::string p = trim(eos.pscale_name);
  return p.empty() ? "same units as pressure data" : "units are " + p;
}

std::string inverse_pressure_units(const EOS_TYPE& eos) {
  const std::string p = trim(eos.pscale_name);
  return p.empty() ? "inverse pressure units" : "units are inverse " + p;
}

// Reached from set_eos_names and set_thermal_names, so slot 1 is named even for a record without a
// compression model, where set_eos_names returns early.
void name_slot1(EOS_TYPE& eos) {
  if (eos.linear)
    name_slot(eos, 1, "L0", "Reference pressure length: " + volume_units(eos));
  else
    name_slot(eos, 1, "V0", "Reference pressure volume: " + volume_units(eos));
}

void name_slot3(EOS_TYPE& eos) {
  if (eos.linear)
    name_slot(eos, 3, "Mp", "dM/dP: dimensionless");
  else
    name_slot(eos, 3, "Kp", "dK/dP: dimensionless");
}

// Thermal-pressure models share their last two thermal slots.
void name_natom_qcomp(EOS_TYPE& eos) {
  name_slot(eos, 13, "Natom", "Number of atoms per formula unit");
  name_slot(eos, 14, "qcomp", "Switch for q-compromise model, +1 for compromise");
}

}  // namespace

void set_eos_names(EOS_TYPE& eos) {
  eos.imodel = clamped(eos.imodel, -1, 7);
  // The lookup follows the clamp, so pmodel_names is asked for -1 to 7 and nothing else.
  eos.model = pmodel_names(eos.imodel);
  // For models 0 and -1 the parameter names, direction and unit texts keep what they held.
  if (eos.imodel < 1) return;

  name_slot1(eos);
  if (eos.linear) {
    name_slot(eos, 2, "M0", "Linear modulus: " + pressure_units(eos));
    name_slot3(eos);
    name_slot(eos, 4, "Mpp", "d2M/dP2: " + inverse_pressure_units(eos));
  } else {
    name_slot(eos, 2, "K0", "Bulk modulus: " + pressure_units(eos));
    name_slot3(eos);
    // Slot 4 is named whatever iorder is, since at lower orders it holds the implied value.
    name_slot(eos, 4, "Kpp", "d2K/dP2: " + inverse_pressure_units(eos));
    eos.direction.clear();
  }
  // Model 6 is the APL form, whose Fermi-gas pressure term needs an electron count.
  if (eos.imodel == 6) name_slot(eos, 5, "Z", "N(electrons) in V0");
  // The helpers above trim their own copies, so their texts do not depend on this step coming
  // first.
  eos.pscale_name = trim(eos.pscale_name);
  eos.vscale_name = trim(eos.vscale_name);
}

void set_thermal_names(EOS_TYPE& eos) {
  eos.itherm = clamped(eos.itherm, -1, 8);
  eos.tmodel = tmodel_names(eos.itherm);
  name_slot1(eos);

  switch (eos.itherm) {
    case 0:
      blank_slots(eos, 10, 19);
      break;
    case 1:
    case 2:
      name_slot(eos, 10, "alph0", "Constant of thermal expansion x10^5 K^-1");
      name_slot(eos, 11, "alph1", "Linear term thermal expansion x10^8 K^-2");
      if (eos.itherm == 2) name_slot(eos, 12, "alph2", "1/T^2 term thermal expansion, K");
      break;
    case 3:
      name_slot(eos, 10, "alph0", "Constant of thermal expansion x10^5 K^-1");
      name_slot(eos, 11, "alph1", "Sqrt term of thermal expansion x10^4 K^-1/2");
      break;
    case 4:
      name_slot(eos, 10, "alph0", "Constant of thermal expansion at Tref x10^5 K^-1");
      name_slot(eos, 11, "Th_E", "Einstein temperature in K");
      // The Kroll model needs K' as well, and set_eos_names leaves slot 3 alone when there is no
      // compression model.
      name_slot3(eos);
      break;
    case 5:
      name_slot(eos, 10, "p1", "Approx 3x highT thermal expansion x10^5 K^-1");
      name_slot(eos, 11, "T_sat", "Saturation temperature in K");
      break;
    case 6:
      name_slot(eos, 10, "alph0", "Constant of thermal expansion at Tref x10^5 K^-1");
      name_slot(eos, 11, "Th_E", "Einstein temperature in K");
      name_natom_qcomp(eos);
      break;
    case 7:
      name_slot(eos, 11, "ThMGD", "Debye temperature in K");
      name_natom_qcomp(eos);
      break;
    case 8:
      name_slot(eos, 11, "Th_E", "Einstein temperature in K");
      name_natom_qcomp(eos);
      break;
    // After the clamp only -1 arrives here; slots 10 to 17 are left as they were.
    default:
      break;
  }
  // Written after the switch for every thermal model, so slots 18 and 19 carry names even when
  // case 0 has just blanked 10 to 19.
  name_slot(eos, 18, "Gamm0", "Gruneisen parameter at Tref,Pref");
  name_slot(eos, 19, "q", "Gruneisen power law in V/V0");
}

void set_transition_names(EOS_TYPE& eos) {
  eos.itran = clamped(eos.itran, 0, 3);
  eos.tranmodel = tranmodel_names(eos.itran);
  if (eos.itran == 0) {
    blank_slots(eos, 20, 29);
    return;
  }
  if (eos.itran == 1) {
    name_slot(eos, 20, "High", "Indicator = +1 if high P phase is high sym phase");
    name_slot(eos, 21, "Ptr", "Transition pressure");
  } else {
    name_slot(eos, 20, "High", "Indicator = +1 if high T phase is high sym phase");
    // For model 3 this is the intercept Ttr0 of the transition line. With Ttr0 = 800, u = 10 and v
    // = 1, the transition at P = 2 lies at 800 + 20 + 4 = 824 K.
    name_slot(eos, 21, "Ttr", eos.itran == 2 ? "Transition temperature" : "Transition temperature at P=0");
  }
  if (eos.itran == 3) {
    name_slot(eos, 22, "Ttr-P", "Ttr=Ttr0 + uP + vP^2: P coeff");
    name_slot(eos, 23, "TtrP2", "Ttr=Ttr0 + uP + vP^2: P^2 coeff");
  } else {
    // Models 1 and 2 have no curved boundary, so coefficient names left by an earlier model 3 are
    // removed.
    blank_slots(eos, 22, 23);
  }
  name_slot(eos, 24, "aL", "Scaling parameter, low phase x10^3");
  name_slot(eos, 25, "betaL", "Power law term, low phase");
  name_slot(eos, 26, "aH", "Scaling parameter, high phase x10^3");
  name_slot(eos, 27, "betaH", "Power law term, high phase");
}

void set_shear_names(EOS_TYPE& eos) {
  eos.ishear = clamped(eos.ishear, 0, 1);
  eos.smodel = shearmodel_names(eos.ishear);
  if (eos.ishear == 0) {
    blank_slots(eos, 30, 34);
    return;
  }
  name_slot(eos, 30, "G0", "Shear modulus at Pref, Tref, in pressure units");
  name_slot(eos, 31, "dG/dP", "Pressure derivative of shear modulus: no units");
  // The full symbol d2G/dP2 would not fit in five characters; the description tells the order of
  // the derivative.
  name_slot(eos, 32, "d2G/", "2nd Pressure derivative of shear modulus: P^-1");
  name_slot(eos, 33, "d3G/", "3rd Pressure derivative of shear modulus: P^-2");
  name_slot(eos, 34, "dG/dT", "Temperature derivative of shear modulus");
}

void set_cross_names(EOS_TYPE& eos) {
  eos.icross = clamped(eos.icross, 0, 2);
  eos.cmodel = crossmodel_names(eos.icross);
  switch (eos.icross) {
    case 0:
      eos.parname(8).clear();
      eos.parname(9).clear();
      break;
    // The braces are required: without them the jump to the default label would pass the
    // initialisation of the two strings, which C++ forbids.
    case 1: {
      const std::string p = trim(eos.pscale_name);
      // With the pressure unit GPa, slot 8 of a volume EoS reads "dK/dT units are GPa/K".
      const std::string units = p.empty() ? "units are P units/K" : "units are " + p + "/K";
      if (eos.linear)
        name_slot(eos, 8, "dM/dT", "dM/dT " + units);
      else
        name_slot(eos, 8, "dK/dT", "dK/dT " + units);
      break;
    }
    default:
      name_slot(eos, 8, "delta", "Anderson delta_T, without units");
      name_slot(eos, 9, "delPr", "delta_prime for Kprime power law, without units");
      break;
  }
}

void set_osc_names(EOS_TYPE& eos) {
  for (int k = 1; k <= 2; ++k) {
    eos.iosc(k) = clamped(eos.iosc(k), 0, 2);
    eos.oscmodel(k) = oscmodel_names(eos.iosc(k));
    // Five slots per oscillator: 40 to 44 for the first, 45 to 49 for the second.
    const int s = k == 1 ? 40 : 45;
    if (eos.iosc(k) == 0) {
      blank_slots(eos, s, s + 4);
      // Must go on rather than return, because the second oscillator can be in use while the first
      // is off.
      continue;
    }
    name_slot(eos, s, "mfrac", "Fraction of modes with this oscillator");
    if (eos.iosc(k) == 1)
      name_slot(eos, s + 1, "ThD", "Debye Temperature in K");
    else
      name_slot(eos, s + 1, "Th_E", "Einstein Temperature in K");
    name_slot(eos, s + 2, "gamma", "Gruenesien mode gamma for this oscillator");
    name_slot(eos, s + 3, "q", "Gruneisen power law in V/V0  for this oscillator");
    name_slot(eos, s + 4, "qcomp", "Switch for q-compromise model, +1 for compromise");
  }
}

}  // namespace pelk_eos
