// Unit checks, parameter repairs and validity of an EoS at a state: the
// texts the user sees, the values repaired, and every way physical_check
// can stop.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "pelk_eos.h"
#include "pelk_string_utilities.h"
#include "pressure_fixtures.h"

namespace {

using kalvor7_test::compression_cases;
using kalvor7_test::make_compression_eos;
using kalvor7_test::make_thermal_eos;
using pelk_eos::EOS_TYPE;

// Drives the unit checks, the parameter repairs and the two validity checks with small EoS
// records, and reads the outcome from the shared flags err_eos and warn_eos and their texts. Unit
// checks and repairs are called repeatedly without a reset, so they must not carry over an earlier
// result. The validity tests call init_err_eos before a state that should pass follows one that
// failed. physical_check is the outer check: it puts its own prefix before the reason that
// pveos_check gives for the compressional part.
class ChecksTest : public kalvor7_test::EosFlagsTest {};

EOS_TYPE bm3() {
  EOS_TYPE e = make_compression_eos(compression_cases[2]);
  pelk_eos::set_eos_use(e);
  return e;
}

// A third-order Murnaghan record with the moduli chosen by the caller, so that its pressure limit
// -K0/K' comes out as a round number.
EOS_TYPE murnaghan(float k0, float kp) {
  EOS_TYPE e = make_compression_eos({"Murnaghan", 1, 3, k0, kp, 0.0f});
  pelk_eos::set_eos_use(e);
  return e;
}

// ---- Units ------------------------------------------------------------------

TEST_F(ChecksTest, UnitsThatDoNotSuitTheModels) {
  struct row {
    const char* name;
    int imodel, itherm;
    bool linear;
    const char *pscale, *vscale;
    const char* expected;  // nullptr: no warning
  };
  const row rows[] = {
      {"APL in kbar and A^3", 6, 0, false, "kbar", "A^3", nullptr},
      {"APL in cm3/mol", 6, 0, false, "GPa", "cm3/mol", "APL EoS must have a Vscale and V0 in A^3"},
      {"APL without units", 6, 0, false, "", "",
       "APL EoS must have a Pscale (and K0) in GPa and a Vscale and V0 in A^3"},
      {"linear APL without units", 6, 0, true, "", "",
       "APL EoS must have a Pscale (and M0) in GPa and a Vscale and L0 in A"},
      {"MGD without units", 0, 7, false, "", "",
       "EoS must have a Pscale in kbar or GPa and a Vscale in cm3/mol set to get correct results. "},
      {"MGD in GPa and A^3", 0, 7, false, "GPa", "A^3",
       "EoS must have a Vscale in cm3/mol set to get correct results. "},
      {"APL Einstein, blank pressure", 6, 8, false, "", "A^3",
       "EoS must have a Pscale in kbar or GPa and a Vscale in cm3/mol set to get correct results. "},
      {"APL MGD in GPa and cm3/mol", 6, 7, false, "GPa", "cm3/mol",
       "APL EoS must have a Vscale and V0 in A^3 set to get correct results. "},
      {"MGD in kbar and CM^3/MOL", 0, 7, false, "kbar", "CM^3/MOL", nullptr},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    EOS_TYPE e;
    pelk_eos::init_eos_type(e, r.linear ? "linear" : "");
    e.imodel = r.imodel;
    e.itherm = r.itherm;
    e.pscale_name = r.pscale;
    e.vscale_name = r.vscale;
    // An error is planted before the call: check_scales has to clear it and report its own
    // findings as warnings only. Unsuitable units therefore never show up in err_eos in these
    // rows.
    pelk_eos::set_err_eos("earlier error");
    pelk_eos::check_scales(e);
    EXPECT_FALSE(pelk_eos::err_eos);
    EXPECT_TRUE(pelk_eos::err_eos_mess.empty());
    EXPECT_EQ(pelk_eos::warn_eos, r.expected != nullptr);
    EXPECT_EQ(pelk_eos::warn_eos_mess, r.expected ? r.expected : "");
  }
}

TEST_F(ChecksTest, UnitsOfDataAgainstTheEos) {
  EOS_TYPE e = bm3();
  e.pscale_name = " GPa";
  e.vscale_name = "A^3";
  pelk_eos::EOS_DATA_LIST_TYPE dat;
  // These units differ from those of the EoS only in case and in blanks at the ends, which must
  // not count as a difference.
  dat.pscale_name = "gpa";
  dat.vscale_name = "a^3 ";
  pelk_eos::check_scales(e, dat);
  EXPECT_FALSE(pelk_eos::warn_eos) << pelk_eos::warn_eos_mess;

  dat.pscale_name = "kbar";
  dat.vscale_name = "cm3/mol";
  pelk_eos::check_scales(e, dat);
  EXPECT_TRUE(pelk_eos::warn_eos);
  EXPECT_EQ(pelk_eos::warn_eos_mess, " Pscales of data and EoS are different. And Vscales of data and EoS are different");

  // A linear EoS compares its length unit with the data's.
  EOS_TYPE l = make_compression_eos(compression_cases[2], true);
  l.pscale_name = "GPa";
  l.vscale_name = "A";
  // A blank pressure unit in the data is not compared, so no Pscale text appears although the EoS
  // has GPa. What remains is nm against A, and the message says Vscales even for lengths.
  dat.pscale_name = "";
  dat.lscale_name = "nm";
  pelk_eos::check_scales(l, dat);
  EXPECT_EQ(pelk_eos::warn_eos_mess, " Vscales of data and EoS are different");
}

// ---- Parameter repairs ------------------------------------------------------

TEST_F(ChecksTest, RepairRulesAndTheirJoinedTexts) {
  // Each row builds its own record, because eosparams_check changes it in place, and check then
  // looks at the repaired values. A null err_text means that no error may be set, while an empty
  // one asks for an error of whatever text.
  struct row {
    const char* name;
    std::function<EOS_TYPE()> make;
    const char* err_text;  // nullptr: no error
    std::function<void(const EOS_TYPE&)> check;
  };
  // Mode fractions are limited in order: 0.7 is kept and 0.6 becomes 1 - 0.7 = 0.3, whereas 1.2 is
  // cut to 1 and leaves 0 for the second. The phase boundary turns where its slope 2 + 2(-0.5)P is
  // zero, at P = 2. Scale factors of groups 52 and 53 are both reset but reported once, and 54
  // keeps its 0 because its iuse is 0. Some repairs are silent, such as qcomp going from 1.5 to 1,
  // and Natom 0.5 is reported without being changed.
  const row rows[] = {
      {"V0 and K0",
       [] {
         EOS_TYPE e = bm3();
         e.params(1) = 0.0f;
         e.params(2) = -5.0f;
         return e;
       },
       " V0 was < 0. Not allowed! Reset to 1.00 And K0 was < 0. Not allowed! Reset to 10.0",
       [](const EOS_TYPE& e) {
         EXPECT_EQ(e.params(1), 1.0f);
         EXPECT_EQ(e.params(2), 10.0f);
       }},
      {"linear a0; M0 not repaired",
       [] {
         EOS_TYPE e = make_compression_eos(compression_cases[2], true);
         e.params(1) = -2.0f;
         e.params(2) = -5.0f;
         return e;
       },
       " a0 was < 0. Not allowed! Reset to 1.00",
       [](const EOS_TYPE& e) {
         EXPECT_EQ(e.params(1), 1.0f);
         EXPECT_EQ(e.params(2), -5.0f);
       }},
      {"V0 with angle polynomials",
       [] {
         EOS_TYPE e = bm3();
         e.params(1) = 0.0f;
         e.iangle = 1;
         return e;
       },
       nullptr, [](const EOS_TYPE& e) { EXPECT_EQ(e.params(1), 0.0f); }},
      {"Z of APL after V0",
       [] {
         EOS_TYPE e = make_compression_eos(compression_cases[13]);
         e.params(1) = 0.0f;
         e.params(5) = 0.0f;
         e.pscale_name = "GPa";
         e.vscale_name = "A^3";
         return e;
       },
       " V0 was < 0. Not allowed! Reset to 1.00 Z was < 0. Not allowed! Reset to 1.0",
       [](const EOS_TYPE& e) { EXPECT_EQ(e.params(5), 1.0f); }},
      {"Tref 0 passes",
       [] {
         EOS_TYPE e = bm3();
         e.tref = 0.0f;
         return e;
       },
       nullptr, [](const EOS_TYPE& e) { EXPECT_EQ(e.tref, 0.0f); }},
      {"Tref below 0",
       [] {
         EOS_TYPE e = bm3();
         e.tref = -1.0f;
         return e;
       },
       " Tref was < 0. Not allowed! Reset to 0 K", [](const EOS_TYPE& e) { EXPECT_EQ(e.tref, 0.0f); }},
      {"Kroll temperature to Tref",
       [] {
         EOS_TYPE e = make_thermal_eos(compression_cases[2], 4);
         e.params(11) = 0.0f;
         return e;
       },
       "", [](const EOS_TYPE& e) { EXPECT_EQ(e.params(11), 298.0f); }},
      {"characteristic temperature floor when Tref is 0",
       [] {
         EOS_TYPE e = make_thermal_eos(compression_cases[2], 4);
         e.params(11) = -3.0f;
         e.tref = -1.0f;
         return e;
       },
       " Tref was < 0. Not allowed! Reset to 0 K And ", [](const EOS_TYPE& e) { EXPECT_EQ(e.params(11), 0.1f); }},
      {"Natom of MGD",
       [] {
         EOS_TYPE e = make_thermal_eos(compression_cases[2], 7);
         e.params(13) = 0.5f;
         return e;
       },
       "Natom < 1.0 not valid: reset it!", [](const EOS_TYPE& e) { EXPECT_EQ(e.params(13), 0.5f); }},
      {"qcomp clamped silently",
       [] {
         EOS_TYPE e = make_thermal_eos(compression_cases[2], 8);
         e.params(14) = 1.5f;
         return e;
       },
       nullptr, [](const EOS_TYPE& e) { EXPECT_EQ(e.params(14), 1.0f); }},
      {"mode fractions 0.7 and 0.6",
       [] {
         EOS_TYPE e = make_thermal_eos(compression_cases[2], 7);
         e.iosc(1) = 1;
         e.iosc(2) = 1;
         pelk_eos::init_eos_osc(e, 3);
         e.params(40) = 0.7f;
         e.params(45) = 0.6f;
         return e;
       },
       "Mode fractions of extra oscillators reset to sum to 1",
       [](const EOS_TYPE& e) {
         EXPECT_EQ(e.params(40), 0.7f);
         EXPECT_FLOAT_EQ(e.params(45), 0.3f);
       }},
      {"mode fractions 1.2 and 0.1",
       [] {
         EOS_TYPE e = make_thermal_eos(compression_cases[2], 7);
         e.iosc(1) = 1;
         e.iosc(2) = 1;
         pelk_eos::init_eos_osc(e, 3);
         e.params(40) = 1.2f;
         e.params(45) = 0.1f;
         return e;
       },
       "Mode fractions of extra oscillators reset to sum to 1",
       [](const EOS_TYPE& e) {
         EXPECT_EQ(e.params(40), 1.0f);
         EXPECT_EQ(e.params(45), 0.0f);
       }},
      {"group scales once, unused ones kept",
       [] {
         EOS_TYPE e = bm3();
         e.params(1) = 0.0f;
         e.iuse(52) = 1;
         e.params(52) = 0.0f;
         e.iuse(53) = 2;
         e.params(53) = -1.0f;
         e.iuse(54) = 0;
         e.params(54) = 0.0f;
         return e;
       },
       " V0 was < 0. Not allowed! Reset to 1.00 and Data scale factor =< 0., reset to 1.0",
       [](const EOS_TYPE& e) {
         EXPECT_EQ(e.params(52), 1.0f);
         EXPECT_EQ(e.params(53), 1.0f);
         EXPECT_EQ(e.params(54), 0.0f);
       }},
      {"phase boundary inflection",
       [] {
         EOS_TYPE e = bm3();
         e.pscale_name = "GPa";
         e.itran = 3;
         pelk_eos::init_eos_transition(e);
         e.params(22) = 2.0f;
         e.params(23) = -0.5f;
         return e;
       },
       "Phase boundary inflects at P ~  2.0 GPa", nullptr},
      {"linear HP thermal pressure",
       [] {
         EOS_TYPE e = make_thermal_eos(compression_cases[2], 6, true);
         return e;
       },
       " *****WARNING: Linear EoS only has valid parameters if the material is cubic", nullptr},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    EOS_TYPE e = r.make();
    // Nothing resets the flags between rows. A row without an error that comes after a row with
    // one passes only if the old error has been cleared by the time this call returns.
    pelk_eos::eosparams_check(e);
    EXPECT_EQ(pelk_eos::err_eos, r.err_text != nullptr) << pelk_eos::err_eos_mess;
    if (r.err_text) {
      // Rows whose text holds a parameter description check its start only.
      const std::string expected = r.err_text;
      // Comparing only as many characters as the row gives lets the parameter description that
      // follows the Tref text go unchecked. It also means that extra text at the end of any
      // message would not be noticed here.
      EXPECT_EQ(pelk_eos::err_eos_mess.substr(0, expected.size()), expected);
    }
    if (r.check) r.check(e);
  }
}

TEST_F(ChecksTest, TemperatureAndOscillatorTextsUseTheParameterNames) {
  EOS_TYPE e = make_thermal_eos(compression_cases[2], 7);
  e.iosc(1) = 2;
  pelk_eos::init_eos_osc(e, 1);
  e.params(11) = 0.0f;
  // 0.05 is positive, yet it lies below the 0.1 K floor and is reset like a zero, with the same
  // wording.
  e.params(41) = 0.05f;
  e.tref = 0.0f;
  pelk_eos::eosparams_check(e);
  const std::string tname = pelk_string_utilities::trim(e.comment(11));
  const std::string oname = pelk_string_utilities::trim(e.parname(41));
  // With an empty name the expected text would still match a message that had lost its name, so
  // both names must exist first.
  ASSERT_FALSE(tname.empty());
  ASSERT_FALSE(oname.empty());
  EXPECT_EQ(pelk_eos::err_eos_mess, tname + " was =< 0. Not allowed! Reset to Tref And " + oname +
                                        "for 2nd oscillator was =< 0. Not allowed! Reset to Tref");
  // Tref is 0: both reset to the 0.1 K floor, not to 0.
  EXPECT_EQ(e.params(11), 0.1f);
  EXPECT_EQ(e.params(41), 0.1f);
}

TEST_F(ChecksTest, AtomCountOfHpThermalPressureIsAWarningAfterTheUnitWarnings) {
  EOS_TYPE e = make_thermal_eos(compression_cases[2], 6);
  e.params(13) = 0.0f;
  pelk_eos::eosparams_check(e);
  EXPECT_FALSE(pelk_eos::err_eos);
  EXPECT_TRUE(pelk_eos::warn_eos);
  EXPECT_EQ(pelk_eos::warn_eos_mess, "Natom =0 so PVT  correct, but not heat capacities or calculated alpha");

  // With a unit warning first, the atom text is joined to it.
  EOS_TYPE a = make_compression_eos(compression_cases[13]);  // APL without units
  a.itherm = 6;
  pelk_eos::init_eos_thermal(a);
  a.params(11) = 400.0f;
  // With the atom count at 0 the pressures stay usable and only heat capacities and alpha suffer,
  // which is why this is reported through warn_eos and not err_eos.
  a.params(13) = 0.0f;
  pelk_eos::eosparams_check(a);
  EXPECT_EQ(pelk_eos::warn_eos_mess,
            "APL EoS must have a Pscale (and K0) in GPa and a Vscale and V0 in A^3 And Natom =0 so PVT  correct, "
            "but not heat capacities or calculated alpha");
}

// ---- Validity of the compressional part --------------------------------------

TEST_F(ChecksTest, MurnaghanIsValidDownToMinusK0OverKp) {
  const EOS_TYPE e = murnaghan(100.0f, 4.0f);
  struct row {
    float p;
    bool fails;
  };
  // For Murnaghan K = K0 + K'P, which reaches zero at P = -100/4 = -25. That limit itself already
  // fails, while -24 passes with K = 4. The text is the one shared with the other models, so it
  // speaks of K0/2 although K = 50 is passed much earlier, at P = -12.5.
  for (const row r : {row{-30.0f, true}, row{-25.0f, true}, row{-24.0f, false}, row{-1.0f, false}}) {
    SCOPED_TRACE(r.p);
    pelk_eos::init_err_eos();
    pelk_eos::pveos_check(e, r.p, 0.0f, 298.0f, false);
    EXPECT_EQ(pelk_eos::err_eos, r.fails);
    EXPECT_EQ(pelk_eos::err_eos_mess, r.fails ? "K < K0/2" : "");
  }
  // Given a volume: only expanded volumes are tested, against the pressure.
  pelk_eos::pveos_check(e, -26.0f, 41.0f, 298.0f, true);
  EXPECT_TRUE(pelk_eos::err_eos);
  pelk_eos::init_err_eos();
  pelk_eos::pveos_check(e, -26.0f, 39.0f, 298.0f, true);
  EXPECT_FALSE(pelk_eos::err_eos);
}

TEST_F(ChecksTest, BirchMurnaghanFailsBelowThePressureOfHalfTheModulus) {
  const EOS_TYPE e = bm3();
  // Volume at which K = K0/2, by bisection on k_cal, and its pressure.
  float lo = e.params(1), hi = 2.0f * e.params(1);
  // The modulus falls from K0 at V0 as the volume grows, so lo stays on the side where K is above
  // K0/2 and hi on the other. Sixty halvings go well past float resolution, which leaves the two
  // ends practically equal and lets either stand for the limit below.
  for (int i = 0; i < 60; ++i) {
    const float mid = 0.5f * (lo + hi);
    (pelk_eos::k_cal(mid, 298.0f, e) > 0.5f * e.params(2) ? lo : hi) = mid;
  }
  const float ph = pelk_eos::get_pressure(0.5f * (lo + hi), 298.0f, e);
  // The factors 0.97 and 1.03 lie inside and outside the limit only when the pressure is negative;
  // for a positive one they would swap roles.
  ASSERT_LT(ph, 0.0f);
  pelk_eos::pveos_check(e, ph * 0.97f, 0.0f, 298.0f, false);
  EXPECT_FALSE(pelk_eos::err_eos) << pelk_eos::err_eos_mess;
  pelk_eos::pveos_check(e, ph * 1.03f, 0.0f, 298.0f, false);
  EXPECT_TRUE(pelk_eos::err_eos);
  EXPECT_EQ(pelk_eos::err_eos_mess, "K < K0/2");
  // The same limit seen from a volume.
  pelk_eos::init_err_eos();
  pelk_eos::pveos_check(e, 0.0f, hi * 1.01f, 298.0f, true);
  EXPECT_TRUE(pelk_eos::err_eos);
  pelk_eos::init_err_eos();
  pelk_eos::pveos_check(e, 0.0f, lo * 0.99f, 298.0f, true);
  EXPECT_FALSE(pelk_eos::err_eos);
}

TEST_F(ChecksTest, KumarBeyondItsVolumeFailsWithAText) {
  EOS_TYPE e = make_compression_eos(compression_cases[15]);  // Kumar K0 130, K' 4.1
  pelk_eos::set_eos_use(e);
  // The lowest pressure is -K0/(K' + 1), about -25.5 here. The calls below go 5 percent beyond it,
  // where no volume exists, and must still end in a readable message.
  const float pmin = -130.0f / 5.1f;
  pelk_eos::pveos_check(e, pmin * 1.05f, 0.0f, 298.0f, false);
  EXPECT_TRUE(pelk_eos::err_eos);
  EXPECT_EQ(pelk_eos::err_eos_mess, "K < K0/2");
  pelk_eos::init_err_eos();
  pelk_eos::physical_check(e, pmin * 1.05f);
  EXPECT_EQ(pelk_eos::err_eos_mess, "Compressional EoS not valid at this PV: K < K0/2");
  pelk_eos::init_err_eos();
  pelk_eos::pveos_check(e, -1.0f, 0.0f, 298.0f, false);
  EXPECT_FALSE(pelk_eos::err_eos);
}

TEST_F(ChecksTest, NegativeModulusAtTemperature) {
  EOS_TYPE e = make_thermal_eos(compression_cases[2], 1);
  e.icross = 1;
  pelk_eos::init_eos_cross(e);
  e.params(8) = -0.5f;  // K0(T) = 160 - 0.5 (T - 298) < 0 above 618 K
  // At 700 K the modulus at zero pressure is 160 - 0.5 * 402 = -41. The test is made at P = 0, so
  // the positive pressure given here does not rescue the state.
  pelk_eos::pveos_check(e, 1.0f, 0.0f, 700.0f, false);
  EXPECT_TRUE(pelk_eos::err_eos);
  EXPECT_EQ(pelk_eos::err_eos_mess, "K is negative at P=0 and this T");
}

// ---- physical_check ---------------------------------------------------------

EOS_TYPE fei(float a0, float a1, float a2) {
  EOS_TYPE e = make_thermal_eos(compression_cases[2], 2);
  e.params(10) = a0;
  e.params(11) = a1;
  e.params(12) = a2;
  pelk_eos::set_eos_use(e);
  return e;
}

TEST_F(ChecksTest, PhysicalCheckPaths) {
  // An invalid K0 shows whether the parameters were examined at all. With no state given, or only
  // T on a P-V-T EoS, the call passes in spite of it; only T on a P-V EoS does report it.
  EOS_TYPE bad_k0 = bm3();
  bad_k0.params(2) = -5.0f;
  EOS_TYPE bad_k0_pvt = make_thermal_eos(compression_cases[2], 1);
  bad_k0_pvt.params(2) = -5.0f;
  EOS_TYPE hp = make_thermal_eos(compression_cases[2], 3);
  hp.params(10) = 3.0e-5f;
  hp.params(11) = -1.0e-4f;  // Tlim = ((10 a0 + a1)/a0)^2 = 44.4 K
  EOS_TYPE kroll = make_thermal_eos(compression_cases[2], 4);
  kroll.params(10) = 2.0e-3f;  // V0(T) beyond the Kroll limit at 2000 K
  // The boundary slope 40 - 2P vanishes at P = 20. A state at P = 21 counts as near enough to be
  // refused, one at P = 5 does not.
  EOS_TYPE landau = bm3();
  landau.pscale_name = "GPa";
  landau.itran = 3;
  pelk_eos::init_eos_transition(landau);
  landau.params(21) = 2000.0f;
  landau.params(22) = 40.0f;
  landau.params(23) = -1.0f;  // inflection at P = 20

  using opt = std::optional<float>;
  // An empty brace in p, t or v means that the quantity is not given, which is different from
  // giving 0.
  struct row {
    const char* name;
    EOS_TYPE eos;
    opt p, t, v;
    const char* text;  // nullptr: passes
  };
  const row rows[] = {
      {"nothing given", bad_k0, {}, {}, {}, nullptr},
      {"only T on a P-V-T EoS", bad_k0_pvt, {}, 300.0f, {}, nullptr},
      {"only T on a P-V EoS checks at P = 0", bad_k0, {}, 300.0f, {}, " K0 was < 0. Not allowed! Reset to 10.0"},
      {"negative volume alone", bm3(), {}, {}, -1.0f, "Volume is negative"},
      {"negative temperature", bm3(), 1.0f, -1.0f, {}, "T is less than zero K"},
      {"Fei below its limit, alpha2 > 0", fei(2.5e-5f, 1.0e-8f, 0.5f), 1.0f, 300.0f, {},
       "Fei equation yields non-physical behaviour below T = 464.2K"},
      {"Fei below its limit, alpha2 < 0", fei(2.5e-5f, 1.0e-8f, -0.5f), 1.0f, 100.0f, {},
       "Fei equation yields non-physical behaviour below T = 141.4K"},
      {"Fei above its limit", fei(2.5e-5f, 1.0e-8f, -0.5f), 1.0f, 150.0f, {}, nullptr},
      {"Fei without alpha1", fei(2.5e-5f, 0.0f, 0.5f), 1.0f, 300.0f, {}, nullptr},
      {"HP1998 below its limit", hp, 1.0f, 20.0f, {}, "HP1998 equation yields non-physical behaviour below T = 44.4K"},
      {"compressional part", murnaghan(100.0f, 4.0f), -30.0f, {}, {},
       "Compressional EoS not valid at this PV: K < K0/2"},
      {"volume not computable", kroll, 5.0f, 2000.0f, {}, "Volume cannot be calculated at P,T = 5.0    2000.0"},
      {"boundary inflection", landau, 21.0f, 298.0f, {},
       "P in region of boundary inflection P: PVT calculations may be inaccurate or wrong"},
      {"away from the inflection", landau, 5.0f, 298.0f, {}, nullptr},
      {"valid state", bm3(), 5.0f, 300.0f, {}, nullptr},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    pelk_eos::init_err_eos();
    // The repair text may claim a reset, as for K0 = -5 reset to 10, but the record passed in must
    // still hold -5 afterwards. The comparison covers the whole record.
    const EOS_TYPE before = r.eos;
    pelk_eos::physical_check(r.eos, r.p, r.t, r.v);
    EXPECT_EQ(pelk_eos::err_eos, r.text != nullptr) << pelk_eos::err_eos_mess;
    EXPECT_EQ(pelk_eos::err_eos_mess, r.text ? r.text : "");
    EXPECT_EQ(r.eos, before);  // repairs stay on the copy
  }
}

TEST_F(ChecksTest, ThermalPressureEosBeyondItsCompressionalPart) {
  EOS_TYPE e = make_thermal_eos(compression_cases[2], 6);  // BM3 + HP thermal pressure
  pelk_eos::set_eos_use(e);
  EOS_TYPE e0 = e;
  // The thermal model and its flag are both switched off in the copy, so that get_volume_k finds
  // the volume where the compressional part alone has K = K0/2 at Tref.
  e0.itherm = 0;
  e0.pthermaleos = false;
  const float vlim = pelk_eos::get_volume_k(e.params(2) / 2.0f, e.tref, e0);
  ASSERT_GT(vlim, e.params(1));
  // The volume is given without a pressure, 1 percent above the limit. For a thermal-pressure EoS
  // the compressional part is judged at Tref, not at the 300 K of the state.
  pelk_eos::physical_check(e, std::nullopt, 300.0f, vlim * 1.01f);
  EXPECT_EQ(pelk_eos::err_eos_mess,
            "Thermal pressure EoS not valid at this V and T: the V is too big so the compressional part of the EoS at "
            "Tref is not valid");
  pelk_eos::init_err_eos();
  pelk_eos::physical_check(e, std::nullopt, 300.0f, 0.98f * e.params(1));
  EXPECT_FALSE(pelk_eos::err_eos) << pelk_eos::err_eos_mess;
  // The same EoS is also checked from pressure and temperature, where the volume has to be worked
  // out instead of being given.
  pelk_eos::physical_check(e, 2.0f, 300.0f);
  EXPECT_FALSE(pelk_eos::err_eos) << pelk_eos::err_eos_mess;
}

}  // namespace
