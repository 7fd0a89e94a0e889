// Building an EoS record and the per-block resets to model defaults.
#include "eos_init.h"

#include <cassert>
#include <cstring>
#include <string>

#include "eos_names.h"
#include "pelk_string_utilities.h"

namespace pelk_eos {

namespace {

// Any index outside lo..hi becomes 0, not the nearest bound: clamped(9, -1, 8) and clamped(-2, -1,
// 8) both give 0.
int clamped(int index, int lo, int hi) { return index < lo || index > hi ? 0 : index; }

// Zeroes the covariances of slots first..last with the slots lo..hi, both
// ways. The matrix is stored column by column, so each part is a run of
// whole stretches of columns; they are cleared as such (0.0f is all bits
// zero), since every new record of a file passes here several times.
void clear_vcv(EOS_TYPE& eos, int first, int last, int lo = 1, int hi = n_eos_params) {
  // An empty range must leave here: its negative count would turn into a huge size in memset.
  if (first > last || lo > hi) return;
  if constexpr (pelk::bounds_checked) assert(first >= 1 && last <= n_eos_params && lo >= 1 && hi <= n_eos_params);
  float* const m = eos.vcv.v.data();
  const auto column = [m](int j) { return m + static_cast<std::size_t>(j - 1) * n_eos_params; };
  const auto clear = [](float* from, int count) { std::memset(from, 0, static_cast<std::size_t>(count) * sizeof(float)); };
  // For slots 8..9 against all slots, this loop clears two floats at offset 7 of every column, and
  // the next one clears columns 8 and 9 whole. Together they keep the matrix symmetric.
  for (int j = lo; j <= hi; ++j) clear(column(j) + (first - 1), last - first + 1);  // vcv(first..last, j)
  for (int i = first; i <= last; ++i) clear(column(i) + (lo - 1), hi - lo + 1);     // vcv(lo..hi, i)
}

void set_factors(EOS_TYPE& eos, int first, int last, float f) {
  for (int i = first; i <= last; ++i) eos.factor(i) = f;
}

// The steps of the thermal reset without the final name and use refresh;
// init_eos_thermal and init_eos_type share them.
void thermal_defaults(EOS_TYPE& eos) {
  // The flags set below steer later resets: cross_defaults reads pthermaleos, init_eos_thermal
  // reads osc_allowed, and osc_defaults copies tref.
  eos.itherm = clamped(eos.itherm, -1, 8);
  eos.alphafactor = 1.0e5f;
  auto& p = eos.params;
  switch (eos.itherm) {
    case -1:
      eos.factor(10) = 1.0e5f;
      eos.pthermaleos = false;
      eos.osc_allowed = false;
      break;
    case 0:
      set_factors(eos, 10, 19, 1.0f);
      eos.tref = 298.0f;
      // Slots 18 and 19 are left out because they get their values after the switch, whatever the
      // model.
      for (int i = 10; i <= 17; ++i) p(i) = 0.0f;
      clear_vcv(eos, 10, 19, 1, 19);
      eos.pthermaleos = false;
      eos.osc_allowed = false;
      break;
    case 1:
    case 2:
      eos.factor(10) = 1.0e5f;
      eos.factor(11) = 1.0e8f;
      if (eos.itherm == 2) eos.factor(12) = 1.0f;
      eos.tref = 298.0f;
      eos.pthermaleos = false;
      eos.osc_allowed = false;
      break;
    case 3:
      eos.factor(10) = 1.0e5f;
      eos.factor(11) = 1.0e4f;
      eos.tref = 298.0f;
      eos.pthermaleos = false;
      eos.osc_allowed = false;
      break;
    case 4:
    case 5:
    case 6:
      eos.factor(10) = 1.0e5f;
      eos.factor(11) = 1.0f;
      // Model 5 alone is tied to a reference temperature of 0. Models 4 and 6 use 298 and release
      // tref_fixed, which an earlier model 5 would have left set.
      eos.tref = eos.itherm == 5 ? 0.0f : 298.0f;
      eos.tref_fixed = eos.itherm == 5;
      p(11) = 298.0f;
      if (eos.itherm == 6) {
        p(13) = 1.0f;
        p(14) = 1.0f;
      }
      eos.pthermaleos = eos.itherm == 6;
      eos.osc_allowed = false;
      break;
    case 7:
    case 8:
      set_factors(eos, 10, 14, 1.0f);
      eos.tref = 298.0f;
      eos.tref_fixed = false;
      p(11) = 298.0f;
      p(13) = 1.0f;
      p(14) = 0.0f;
      eos.pthermaleos = true;
      eos.osc_allowed = true;
      break;
    default:
      break;
  }
  p(18) = 1.0f;
  p(19) = 0.0f;
}

void cross_defaults(EOS_TYPE& eos) {
  eos.icross = clamped(eos.icross, 0, 2);
  // Thermal pressure overrides even a valid index: icross 2 with itherm 6, 7 or 8 ends as 0. The
  // thermal flags must therefore be current before this runs.
  if (eos.pthermaleos) eos.icross = 0;
  eos.params(8) = 0.0f;
  eos.params(9) = 0.0f;
  clear_vcv(eos, 8, 9);
  set_factors(eos, 8, 9, 1.0f);
}

void transition_defaults(EOS_TYPE& eos) {
  eos.itran = clamped(eos.itran, 0, 3);
  auto& p = eos.params;
  // Set before the branch so that model 0 gets unit factors too; the special factors at the end
  // then overwrite some of these.
  set_factors(eos, 20, 29, 1.0f);
  if (eos.itran == 0) {
    for (int i = 20; i <= 29; ++i) p(i) = 0.0f;
    clear_vcv(eos, 20, 29);
    return;
  }
  p(20) = 1.0f;
  // Slot 21 is the transition pressure for model 1. For model 3 the transition temperature is
  // p(21) + p(22) P + p(23) P^2, so the defaults give 800 at P = 0 and 810 at P = 10.
  p(21) = eos.itran == 1 ? 5.0f : 800.0f;
  p(22) = eos.itran == 1 ? 0.0f : (eos.itran == 2 ? 100.0f : 1.0f);
  p(23) = 0.0f;
  // Slots 24 and 26 are the strain amplitudes on the two sides of the transition, 25 and 27 their
  // exponents. Zero amplitudes mean that a newly chosen model adds no strain until they are
  // changed.
  p(24) = 0.0f;
  p(25) = 0.5f;
  p(26) = 0.0f;
  p(27) = 0.5f;
  eos.factor(24) = 1000.0f;
  eos.factor(26) = 1000.0f;
  if (eos.itran == 3) eos.factor(23) = 1.0e5f;
}

void shear_defaults(EOS_TYPE& eos) {
  eos.ishear = clamped(eos.ishear, 0, 1);
  set_factors(eos, 30, 34, 1.0f);
  if (eos.ishear == 0) {
    eos.params(30) = pelk::huge;  // infinitely stiff
    clear_vcv(eos, 30, 34);
  } else {
    eos.params(30) = 100.0f;
    for (int i = 31; i <= 34; ++i) eos.params(i) = 0.0f;
  }
}

void osc_defaults(EOS_TYPE& eos, int k) {
  eos.iosc(k) = clamped(eos.iosc(k), 0, 2);
  const int s = k == 1 ? 40 : 45;
  auto& p = eos.params;
  p(s) = 0.0f;
  // Takes over the record's current reference temperature, so tref must be set first; after
  // thermal model 5 this slot starts at 0.
  p(s + 1) = eos.tref;
  p(s + 2) = 1.0f;
  p(s + 3) = 0.0f;
  p(s + 4) = 0.0f;
  clear_vcv(eos, s, s + 4);
  set_factors(eos, s, s + 4, 1.0f);
}

void groupscale_defaults(EOS_TYPE& eos) {
  for (int i = 50; i <= 59; ++i) eos.params(i) = 1.0f;
  set_factors(eos, 50, 59, 1.0f);
  clear_vcv(eos, 50, 59);
  eos.parname(50).clear();
  eos.comment(50) = "Not used";
  for (int i = 1; i <= 9; ++i) {
    // Adding i to '0' yields one character, which holds only for 1..9; i = 3 names slot 53 "Sca
    // 3".
    const std::string digit(1, static_cast<char>('0' + i));
    eos.parname(50 + i) = "Sca " + digit;
    eos.comment(50 + i) = "Scale factor for data group " + digit;
  }
  for (int i = 50; i <= 59; ++i) eos.iuse(i) = 0;
}

void angle_defaults(EOS_TYPE& eos) {
  eos.iangle = clamped(eos.iangle, 0, 1);
  eos.angpoly.v.fill(0.0f);
  for (int k = 1; k <= 3; ++k) eos.angpoly(k, 0, 1) = 90.0f;
}

}  // namespace

void init_eos_type(EOS_TYPE& eos, std::optional<std::string_view> linear_kind, std::optional<int> thermal_model,
                   std::optional<int> transition_model, std::optional<int> shear_model,
                   std::optional<int> cross_model) {
  // Everything the caller had stored in eos is lost here, model indices included.
  eos = EOS_TYPE{};  // type defaults; frees any table values

  // substr from position 0 accepts text shorter than three characters, even empty; it just fails
  // to match.
  if (linear_kind && pelk_string_utilities::u_case(linear_kind->substr(0, 3)) == "LIN") eos.linear = true;

  eos.imodel = 0;
  eos.iorder = 3;
  eos.iangle = 0;
  set_eos_names(eos);

  eos.iuse.fill(0);
  for (int i = 1; i <= 4; ++i) eos.iuse(i) = 1;
  eos.params(1) = 1.0f;
  eos.params(2) = 10.0f;
  eos.params(3) = 4.0f;
  eos.params(5) = 1.0f;
  eos.stoich = 1.0f;

  // The thermal model goes first because the cross terms depend on pthermaleos and the oscillators
  // on tref. An index of 9 is reset as model 0, while -2 skips the block.
  if (thermal_model && *thermal_model >= -1) {
    eos.itherm = *thermal_model > 8 ? 0 : *thermal_model;
    init_eos_thermal(eos);
  }
  if (transition_model && *transition_model >= 0) {
    eos.itran = *transition_model > 3 ? 0 : *transition_model;
    init_eos_transition(eos);
  }
  if (cross_model && *cross_model >= 0) {
    eos.icross = *cross_model > 2 || eos.pthermaleos ? 0 : *cross_model;
    init_eos_cross(eos);
  }
  // Unlike the blocks above, the shear reset runs even without an argument, so slot 30 gets its
  // infinitely stiff value instead of the type default.
  eos.ishear = shear_model && (*shear_model == 0 || *shear_model == 1) ? *shear_model : 0;
  init_eos_shear(eos);
  init_eos_osc(eos, 3);
  groupscale_defaults(eos);
  angle_defaults(eos);
}

void init_eos_thermal(EOS_TYPE& eos) {
  thermal_defaults(eos);
  init_eos_cross(eos);
  // Models 7 and 8 allow oscillators, so a switch to them keeps the oscillator parameters already
  // in the record.
  if (!eos.osc_allowed) init_eos_osc(eos, 3);
  set_thermal_names(eos);
  // The nested resets have refreshed the use flags already; this last call sees the record in its
  // final state.
  set_eos_use(eos);
}

void init_eos_transition(EOS_TYPE& eos) {
  transition_defaults(eos);
  set_transition_names(eos);
  set_eos_use(eos);
}

void init_eos_cross(EOS_TYPE& eos) {
  cross_defaults(eos);
  set_cross_names(eos);
  set_eos_use(eos);
}

void init_eos_shear(EOS_TYPE& eos) {
  shear_defaults(eos);
  set_shear_names(eos);
  set_eos_use(eos);
}

void init_eos_osc(EOS_TYPE& eos, int which) {
  if (which == 1 || which == 3) osc_defaults(eos, 1);
  if (which == 2 || which == 3) osc_defaults(eos, 2);
  set_osc_names(eos);
  set_eos_use(eos);
}

// Needs no refresh of names or use flags, since groupscale_defaults writes both for its slots
// itself.
void init_eos_groupscales(EOS_TYPE& eos) { groupscale_defaults(eos); }

void init_eos_angles(EOS_TYPE& eos) { angle_defaults(eos); }

}  // namespace pelk_eos
