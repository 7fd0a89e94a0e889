// Use flags, implied parameter values, unit predicates and display factors.
#include <cmath>
#include <string>

#include "eos_names.h"
#include "eos_setup_internal.h"
#include "eos_thermal.h"
#include "pelk_string_utilities.h"

namespace pelk_eos {

namespace {

using pelk_string_utilities::trim;
using pelk_string_utilities::u_case;

bool contains(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

// Orders come from files; anything outside 2-4 is treated as the default 3
// so that no slot outside the compression block is touched.
int effective_order(const EOS_TYPE& eos) { return eos.iorder >= 2 && eos.iorder <= 4 ? eos.iorder : 3; }

// A range with first > last writes nothing; refinable_to_order relies on this at order 4, where
// its second range is 5..4.
void set_range(eos_int_vector& iuse, int first, int last, int flag) {
  for (int i = first; i <= last; ++i) iuse(i) = flag;
}

void set_orders(EOS_TYPE& eos, bool o2, bool o3, bool o4) {
  eos.allowed_orders(1) = o2;
  eos.allowed_orders(2) = o3;
  eos.allowed_orders(3) = o4;
}

// Fills the flags of the compression slots and the orders the model accepts. Flag 1 is the one
// that leaves a refinement switch alone in set_eos_use; slots above the order get 3, and
// set_eos_implied_values computes values for them in the models that define any. At order 3 that
// is 1, 1, 1, 3.
void compression_use(EOS_TYPE& eos) {
  const int order = effective_order(eos);
  auto refinable_to_order = [&] {
    set_range(eos.iuse, 1, order, 1);
    set_range(eos.iuse, order + 1, 4, 3);
  };
  switch (eos.imodel) {
    case -1:
      set_orders(eos, true, true, true);
      break;
    case 0:
      eos.iuse(1) = 1;
      set_orders(eos, false, false, false);
      break;
    case 1:
    case 7:
      set_range(eos.iuse, 1, 3, 1);
      set_orders(eos, false, true, false);
      break;
    case 2:
    case 4:
    case 5:
      refinable_to_order();
      set_orders(eos, true, true, true);
      break;
    case 3:
      refinable_to_order();
      set_orders(eos, true, true, false);
      break;
    case 6:
      refinable_to_order();
      eos.iuse(5) = 2;
      set_orders(eos, true, true, true);
      break;
    default:
      break;
  }
}

// Besides the flags it settles pthermaleos and osc_allowed for the thermal models it handles,
// which set_eos_use reads afterwards to decide on cross terms and oscillators.
void thermal_use(EOS_TYPE& eos) {
  auto& iuse = eos.iuse;
  auto flags = [&](bool fixed, bool pthermal, bool osc) {
    eos.tref_fixed = fixed;
    eos.pthermaleos = pthermal;
    eos.osc_allowed = osc;
  };
  switch (eos.itherm) {
    case 1:
    case 3:
    case 4:
    case 5:
      set_range(iuse, 10, 11, 1);
      set_range(iuse, 18, 19, 2);
      if (eos.itherm == 4 && eos.imodel == 0) iuse(3) = 2;
      flags(eos.itherm == 5, false, false);
      break;
    case 2:
      set_range(iuse, 10, 12, 1);
      set_range(iuse, 18, 19, 2);
      flags(false, false, false);
      break;
    case 6:
      if (eos.imodel == 0) set_range(iuse, 2, 4, 2);
      set_range(iuse, 8, 9, 0);
      set_range(iuse, 10, 11, 1);
      iuse(13) = 2;
      iuse(14) = 0;
      // Slot 18 follows from the other parameters only when both scales are recognised, the same
      // test set_eos_implied_values makes before it writes the value; with other scales it is
      // flagged 2.
      iuse(18) = pscalemgd(eos) && vscalemgd(eos) ? 3 : 2;
      iuse(19) = 0;
      flags(false, true, false);
      break;
    case 7:
    case 8:
      if (eos.imodel == 0) set_range(iuse, 2, 4, 2);
      set_range(iuse, 8, 9, 0);
      iuse(11) = 1;
      iuse(13) = 2;
      iuse(14) = 0;
      iuse(18) = 1;
      if (eos.params(14) > 0.5f) {  // q-compromise: q is not a parameter
        eos.params(19) = 0.0f;
        iuse(19) = 0;
      } else {
        iuse(19) = 1;
      }
      flags(false, true, true);
      break;
    default:
      break;
  }
}

// Einstein heat capacity of natom atoms at x = theta/T, in J/mol/K, written
// with exp(-x) so that large x gives 0 instead of inf/inf.
float einstein_cv(float natom, float x) {
  // At x = 1 the factor is 0.368 / 0.632^2, about 0.92 of the limit three_r * natom that is
  // approached as T grows. x = 0 gives 0/0, a NaN.
  const float e = std::exp(-x);
  const float d = 1.0f - e;
  return three_r * natom * e * x * x / (d * d);
}

}  // namespace

// Models 1 and up need at least order 2, while others may keep 0 or 1: order 1 becomes 3 for
// imodel 2 but stays 1 for imodel 0.
int accepted_order(int imodel, int iorder) {
  const int lowest = imodel >= 1 ? 2 : 0;
  return iorder >= lowest && iorder <= 4 ? iorder : 3;
}

// Rebuilds the use flags from the model numbers, so it must run again after a change of model,
// order or scale. It also edits the record itself: cross terms are zeroed under a thermal pressure
// model, and refinement switches are cleared for slots not flagged 1.
void set_eos_use(EOS_TYPE& eos) {
  // Slots 50 to 59 are not derived from the models; their flags are saved before the reset and put
  // back near the end.
  const eos_int_vector entry = eos.iuse;
  eos.iuse.fill(0);
  eos.allowed_orders.fill(true);

  compression_use(eos);
  thermal_use(eos);

  auto& iuse = eos.iuse;
  switch (eos.itran) {
    case 1:
    case 2:
      iuse(20) = 2;
      iuse(21) = 1;
      set_range(iuse, 24, 27, 1);
      break;
    case 3:
      set_range(iuse, 20, 23, 2);
      set_range(iuse, 24, 27, 1);
      break;
    default:
      break;
  }

  if (eos.ishear == 1) set_range(iuse, 30, 34, 2);

  // This has to follow thermal_use, which sets pthermaleos. A thermal pressure model takes no
  // cross terms, so the choice and both parameter values are removed along with their flags.
  if (eos.pthermaleos) {
    eos.icross = 0;
    set_range(iuse, 8, 9, 0);
    eos.params(8) = 0.0f;
    eos.params(9) = 0.0f;
  } else if (eos.icross == 1) {
    iuse(8) = 1;
  } else if (eos.icross == 2) {
    iuse(8) = 1;
    iuse(9) = 2;
  }

  // Oscillator parameters have no effect unless the thermal model defines a
  // characteristic temperature; counting them otherwise would hand the fit
  // parameters without derivatives.
  if (eos.osc_allowed) {
    for (int k = 1; k <= 2; ++k) {
      if (eos.iosc(k) <= 0) continue;
      const int s = k == 1 ? 40 : 45;
      set_range(iuse, s, s + 2, 1);
      // The last slot of each oscillator block is a switch: above 0.5 it takes the slot before it
      // out of use, as params(14) does for params(19).
      iuse(s + 3) = eos.params(s + 4) > 0.5f ? 0 : 1;
      iuse(s + 4) = 0;
    }
  }

  for (int i = 50; i <= 59; ++i) iuse(i) = entry(i);
  // Runs last, once all flags are final, so that no slot without flag 1 stays switched on for
  // refinement.
  for (int i = 1; i <= n_eos_params; ++i)
    if (iuse(i) != 1) eos.iref(i) = 0;
}

// Computes without touching a record; has_kp and has_kpp tell the caller which results are
// meaningful. K' is implied at order 2 only, K'' at orders 2 and 3, and at order 4 nothing is.
setup_internal::implied_moduli setup_internal::implied_kp_kpp(int imodel, int iorder, bool linear, float v0,
                                                              float k0, float kp, float z) {
  if (linear) {
    v0 = v0 * v0 * v0;
    k0 = k0 / 3.0f;
    kp = kp / 3.0f;
  }
  const int order = iorder >= 2 && iorder <= 4 ? iorder : 3;
  const bool low_order = order == 2 || order == 3;
  bool set_kp = false;
  bool set_kpp = false;
  float kpp = 0.0f;

  // Overwrites the local kp, so it must be called before the K'' expression, which then uses the
  // implied K' rather than the stored one. For imodel 2 at order 2 with K0 = 100, K' becomes 4 and
  // K'' = -(35/9)/100, about -0.039.
  auto order2_kp = [&](float value) {
    if (order == 2) {
      kp = value;
      set_kp = true;
    }
  };
  auto implied_kpp = [&](float numerator) {
    // A zero K0 would divide by zero, so K'' is then left as not implied and the stored value
    // stays.
    if (low_order && std::fabs(k0) > 0.0f) {
      kpp = -numerator / k0;
      set_kpp = true;
    }
  };

  switch (imodel) {
    case 1:
      if (low_order) {
        kpp = 0.0f;
        set_kpp = true;
      }
      break;
    case 2:
      order2_kp(4.0f);
      implied_kpp((kp - 3.0f) * (kp - 4.0f) + 35.0f / 9.0f);
      break;
    case 3:
      order2_kp(1.0f);
      implied_kpp((kp / 2.0f) * (kp / 2.0f) + kp / 2.0f - 19.0f / 36.0f);
      break;
    case 4:
      order2_kp(2.0f);
      implied_kpp(1.0f + (kp - 2.0f) + (kp - 2.0f) * (kp - 2.0f));
      break;
    case 5:
      order2_kp(4.0f);
      implied_kpp(kp);
      break;
    case 6: {
      // The logarithm needs a positive K0, Z and V0; otherwise nothing is implied.
      if (k0 > 0.0f && z > 0.0f && v0 > 0.0f) {
        const float c0 = -std::log(3.0f * k0 / (2337.0f * std::pow(z / v0, 5.0f / 3.0f)));
        order2_kp(3.0f + 2.0f * c0 / 3.0f);
        if (low_order) {
          // At order 2 the K' just implied makes b zero, since 1.5 * (2 * c0 / 3) equals c0, and
          // the b terms drop out of K''.
          const float b = 1.5f * (kp - 3.0f) - c0;
          kpp = -(c0 * (c0 + 12.0f) + 2.0f * b * (c0 + 9.0f) + 4.0f * b * b + 20.0f) / (9.0f * k0);
          set_kpp = true;
        }
      }
      break;
    }
    case 7:
      order2_kp(4.0f);
      break;
    default:
      break;
  }

  // Undoes the division by 3 made on entry, so a linear EoS gets its derivatives back as linear
  // moduli.
  const float scale = linear ? 3.0f : 1.0f;
  implied_moduli r;
  r.has_kp = set_kp;
  r.has_kpp = set_kpp;
  if (set_kp) r.kp = scale * kp;
  if (set_kpp) r.kpp = scale * kpp;
  return r;
}

void set_eos_implied_values(EOS_TYPE& eos) {
  const setup_internal::implied_moduli im = setup_internal::implied_kp_kpp(
      eos.imodel, eos.iorder, eos.linear, eos.params(1), eos.params(2), eos.params(3), eos.params(5));
  if (im.has_kp) eos.params(3) = im.kp;
  if (im.has_kpp) eos.params(4) = im.kpp;

  // A positive tref is needed because it divides the characteristic temperature in params(11).
  if (eos.itherm == 6 && pscalemgd(eos) && vscalemgd(eos) && eos.tref > 0.0f) {
    const float cv0 = einstein_cv(eos.params(13), eos.params(11) / eos.tref);
    // Skips the division when the heat capacity vanishes, as it does for no atoms or a very large
    // theta/T. A NaN fails the comparison too, so params(18) then keeps its value.
    if (std::fabs(cv0) > pelk::tiny)
      eos.params(18) = eos.params(1) * eos.params(10) * eos.params(2) / cv0 / epthermal_factor(eos);
  }
}

// Matches by substring in any case, so "GPa" and "kbar" pass while "MPa" does not; an empty name
// fails.
bool pscalemgd(const EOS_TYPE& eos) {
  const std::string p = u_case(trim(eos.pscale_name));
  if (p.empty()) return false;
  return contains(p, "GPA") || contains(p, "KBAR");
}

bool vscalemgd(const EOS_TYPE& eos) {
  // The three parts may stand in any order and with other characters between them: "cm3/mol" and
  // "cm^3/mol" both pass, "A3" does not.
  const std::string v = u_case(trim(eos.vscale_name));
  if (v.empty()) return false;
  return contains(v, "CM") && contains(v, "3") && contains(v, "MOL");
}

bool linear_eos_allowed_eos(const EOS_TYPE& eos) {
  return linear_eos_allowed_i(eos.imodel, eos.itherm);
}

// An argument that is absent imposes no restriction, so either model can be tested alone.
bool linear_eos_allowed_i(std::optional<int> imodel, std::optional<int> itherm) {
  if (imodel && *imodel == 6) return false;
  if (itherm && *itherm >= 6 && *itherm <= 8) return false;
  return true;
}

bool thermal_pressure_eos(int itherm) { return itherm >= 6 && itherm <= 10; }

// Tells on which side of the boundary (P, T) lies. For itran 3 with params(21..23) = 800, 20, 0,
// the boundary at P = 5 is 900, so T = 850 gives true while params(20) is not negative.
bool transition_phase(float p, float t, const EOS_TYPE& eos) {
  bool flag = false;
  switch (eos.itran) {
    case 1:
      flag = p < eos.params(21);
      break;
    case 2:
      flag = t < eos.params(21);
      break;
    case 3:
      flag = t < eos.params(21) + eos.params(22) * p + eos.params(23) * p * p;
      break;
    default:
      return false;
  }
  // A negative params(20) swaps the sides. Because the comparisons are strict, a point exactly on
  // the boundary gives false before the swap and true after it.
  if (eos.params(20) < 0.0f) flag = !flag;
  return flag;
}

// One multiplier per parameter slot, 1 unless the thermal or transition model calls for scaling:
// 2.5e-5 in slot 10 times 1.0e5 reads 2.5. Slot 11 is scaled only for itherm 1 to 3.
eos_real_vector print_factors(int itherm, int itran) {
  eos_real_vector factor;
  factor.fill(1.0f);
  switch (itherm) {
    case -1:
      factor(10) = 1.0e5f;
      break;
    case 1:
    case 2:
      factor(10) = 1.0e5f;
      factor(11) = 1.0e8f;
      break;
    case 3:
      factor(10) = 1.0e5f;
      factor(11) = 1.0e4f;
      break;
    case 4:
    case 5:
    case 6:
      factor(10) = 1.0e5f;
      break;
    default:
      break;
  }
  if (itran >= 1 && itran <= 3) {
    factor(24) = 1000.0f;
    factor(26) = 1000.0f;
  }
  return factor;
}

// Depends on itherm and itran alone, so it has to be called again when either changes.
void set_eos_factors(EOS_TYPE& eos) {
  eos.factor = print_factors(eos.itherm, eos.itran);
  eos.alphafactor = 1.0e5f;
}

}  // namespace pelk_eos
