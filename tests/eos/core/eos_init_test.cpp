// Building an EoS record and the per-model resets: the defaults of a fresh
// record, linear kinds, each thermal model's reset and the oscillator resets.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "float_compare.h"
#include "pelk_eos.h"

using namespace pelk_eos;

namespace {

// Clears the library's global error and warning flags before each test and checks them again
// afterwards. Every test on this fixture therefore also asserts that its initialiser calls,
// including those given out-of-range model numbers, raised neither flag. A test that sets a flag
// on purpose has to clear it or stay off this fixture.
class EosInit : public ::testing::Test {
 protected:
  void SetUp() override { init_err_eos(); }
  void TearDown() override {
    // No initialiser reports.
    EXPECT_FALSE(err_eos);
    EXPECT_FALSE(warn_eos);
  }
};

}  // namespace

TEST_F(EosInit, DefaultsOfAFreshRecord) {
  EOS_TYPE eos;
  init_eos_type(eos);
  EXPECT_EQ(eos.model, "None");
  EXPECT_EQ(eos.smodel, "None");
  EXPECT_EQ(eos.oscmodel(1), "None");
  EXPECT_EQ(eos.oscmodel(2), "None");
  // Blank differs from "None" here. With no model number passed, the thermal, transition and cross
  // names stay empty, whereas a number that ends up as model 0 gives the name "None", as the reset
  // tests below show.
  EXPECT_EQ(eos.tmodel, "");
  EXPECT_EQ(eos.tranmodel, "");
  EXPECT_EQ(eos.cmodel, "");
  EXPECT_FALSE(eos.linear);
  EXPECT_EQ(eos.imodel, 0);
  EXPECT_EQ(eos.iorder, 3);
  EXPECT_EQ(eos.itherm, 0);
  EXPECT_EQ(eos.ishear, 0);
  EXPECT_EQ(eos.tref, 298.0f);
  EXPECT_EQ(eos.pref, 0.0f);
  EXPECT_EQ(eos.stoich, 1.0f);
  EXPECT_EQ(eos.alphafactor, 1.0e5f);
  EXPECT_FALSE(eos.tref_fixed || eos.pthermaleos || eos.osc_allowed);

  struct slot_value {
    int slot;
    float value;
  };
  // Slots 41 and 46 match the default tref of 298. Slot 18 is 0 only because no thermal reset has
  // run; after one it holds 1.
  const slot_value values[] = {{1, 1.0f},    {2, 10.0f},   {3, 4.0f},    {4, 0.0f},    {5, 1.0f},
                               {18, 0.0f},   {30, pelk::huge}, {40, 0.0f}, {41, 298.0f}, {42, 1.0f},
                               {46, 298.0f}, {47, 1.0f},   {50, 1.0f},   {59, 1.0f},   {21, 0.0f}};
  for (const auto& v : values) {
    SCOPED_TRACE(v.slot);
    EXPECT_EQ(eos.params(v.slot), v.value);
  }
  // Slots count from 1 up to and including n_eos_params. Only slot 1 starts out in use.
  for (int i = 1; i <= n_eos_params; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(eos.iuse(i), i == 1 ? 1 : 0);
    EXPECT_EQ(eos.factor(i), 1.0f);
    EXPECT_EQ(eos.esd(i), 0.0f);
    EXPECT_EQ(eos.iref(i), 0);
  }
  for (int k = 1; k <= 3; ++k) EXPECT_FALSE(eos.allowed_orders(k));
  EXPECT_EQ(eos.parname(1), "");
  EXPECT_EQ(eos.parname(50), "");
  EXPECT_EQ(eos.comment(50), "Not used");
  // The scale factors start at slot 51, so i = 1 checks slot 51 for "Sca 1" and i = 9 checks slot
  // 59 for "Sca 9". Slot 50 lies just before them and is unnamed.
  for (int i = 1; i <= 9; ++i) {
    EXPECT_EQ(eos.parname(50 + i), "Sca " + std::to_string(i));
    EXPECT_EQ(eos.comment(50 + i), std::string("Scale factor for data group ").append(std::to_string(i)));
  }
  for (int k = 1; k <= 3; ++k) {
    EXPECT_EQ(eos.angpoly(k, 0, 1), 90.0f);
    EXPECT_EQ(eos.angpoly(k, 1, 1), 0.0f);
    EXPECT_EQ(eos.angpoly(k, 0, 2), 0.0f);
  }
  EXPECT_FALSE(eos.table.ptv.allocated());
  EXPECT_EQ(eos.table.pmax, 1.0e6f);
  EXPECT_EQ(eos.table.tmax, 1.0e6f);
}

TEST_F(EosInit, InitialisingAUsedRecordDiscardsEverything) {
  EOS_TYPE fresh;
  init_eos_type(fresh);
  EOS_TYPE eos;
  // After the kind, the positional arguments are the thermal, transition, shear and cross models.
  // Each is nonzero, so the second initialisation has settings from all of these groups to undo.
  init_eos_type(eos, "linear", 7, 3, 1, 1);
  eos.title = "garnet";
  eos.doc(3) = "a note";
  eos.vcv(2, 3) = 5.0f;
  eos.table.np = 5;
  eos.table.ptv.allocate(5, 3, 3);
  eos.iuse(52) = 1;
  init_eos_type(eos);
  // Compares through the record's own equality operator, so a field is covered here only as far as
  // that operator looks at it.
  EXPECT_EQ(eos, fresh);
}

// The cases fit a match on the first three letters that ignores case: "LIN" and "Linear EoS" pass,
// "li" is too short, and " lin" fails because the leading blank is not skipped. An absent kind
// gives the same result as an empty one.
TEST_F(EosInit, LinearKinds) {
  const struct {
    std::optional<std::string_view> kind;
    bool linear;
  } cases[] = {{"linear", true}, {"LIN", true},    {"Linear EoS", true}, {"lInEaR", true},
               {"volume", false}, {" lin", false}, {"li", false},        {"", false},
               {std::nullopt, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.kind.value_or("<absent>")));
    EOS_TYPE eos;
    init_eos_type(eos, c.kind);
    EXPECT_EQ(eos.linear, c.linear);
  }
}

TEST_F(EosInit, ThermalModelResets) {
  // One row per thermal model. The p fields are expected values of the parameter slots with those
  // numbers, f10 and f11 are the factors of slots 10 and 11, and name is only the trace label.
  struct thermal_case {
    const char* name;
    int model;
    int itherm;
    const char* tmodel;
    float tref;
    bool tref_fixed, pthermal, osc;
    float p11, p13, p14, p18;
    float f10, f11;
    const char* name10;
    const char* name11;
  };
  // Model -2 runs no thermal reset, so slot 18 keeps its fresh 0; model 9 runs one as model 0, so
  // slot 18 becomes 1. Model -1 is a valid choice and is kept. For Salje, tref is 0 while slot 11
  // holds 298, and so slots 41 and 46 are expected to be 0 as well.
  const thermal_case cases[] = {
      {"-2 counts as absent", -2, 0, "", 298, false, false, false, 0, 0, 0, 0, 1, 1, "", ""},
      {"9 becomes None", 9, 0, "None", 298, false, false, false, 0, 0, 0, 1, 1, 1, "", ""},
      {"PTV table", -1, -1, "PTV Table", 298, false, false, false, 0, 0, 0, 1, 1e5f, 1, "", ""},
      {"Berman", 1, 1, "Berman 1988", 298, false, false, false, 0, 0, 0, 1, 1e5f, 1e8f, "alph0", "alph1"},
      {"Fei", 2, 2, "Fei 1995", 298, false, false, false, 0, 0, 0, 1, 1e5f, 1e8f, "alph0", "alph1"},
      {"HP1998", 3, 3, "Modified HP1998", 298, false, false, false, 0, 0, 0, 1, 1e5f, 1e4f, "alph0", "alph1"},
      {"Kroll", 4, 4, "Kroll", 298, false, false, false, 298, 0, 0, 1, 1e5f, 1, "alph0", "Th_E"},
      {"Salje", 5, 5, "Salje low-T", 0, true, false, false, 298, 0, 0, 1, 1e5f, 1, "p1", "T_sat"},
      {"HP thermal pressure", 6, 6, "HP Thermal Pressure", 298, false, true, false, 298, 1, 1, 1, 1e5f, 1,
       "alph0", "Th_E"},
      {"MGD", 7, 7, "Mie-Gruneisen-Debye", 298, false, true, true, 298, 1, 0, 1, 1, 1, "", "ThMGD"},
      {"Einstein", 8, 8, "Einstein Oscillator", 298, false, true, true, 298, 1, 0, 1, 1, 1, "", "Th_E"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EOS_TYPE eos;
    init_eos_type(eos, std::nullopt, c.model);
    EXPECT_EQ(eos.itherm, c.itherm);
    EXPECT_EQ(eos.tmodel, c.tmodel);
    EXPECT_EQ(eos.tref, c.tref);
    EXPECT_EQ(eos.tref_fixed, c.tref_fixed);
    EXPECT_EQ(eos.pthermaleos, c.pthermal);
    EXPECT_EQ(eos.osc_allowed, c.osc);
    EXPECT_EQ(eos.params(11), c.p11);
    EXPECT_EQ(eos.params(13), c.p13);
    EXPECT_EQ(eos.params(14), c.p14);
    EXPECT_EQ(eos.params(18), c.p18);
    EXPECT_EQ(eos.params(19), 0.0f);
    EXPECT_EQ(eos.factor(10), c.f10);
    EXPECT_EQ(eos.factor(11), c.f11);
    EXPECT_EQ(eos.parname(10), c.name10);
    EXPECT_EQ(eos.parname(11), c.name11);
    // The oscillator resets copy Tref into the characteristic temperatures.
    EXPECT_EQ(eos.params(41), c.tref);
    EXPECT_EQ(eos.params(46), c.tref);
    // The thermal reset runs the cross reset, which names the cross model.
    EXPECT_EQ(eos.cmodel, c.model == -2 ? "" : "None");
    if (c.model != -2) {
      EXPECT_EQ(eos.parname(18), "Gamm0");
      EXPECT_EQ(eos.parname(19), "q");
    }
  }
}

// init_eos_thermal takes its model from eos.itherm, so a caller switches model by setting that
// field and then calling the reset. Going from 5 to 1 keeps the values and covariances already
// entered; going to 0 clears them.
TEST_F(EosInit, ThermalResetKeepsParametersUnlessModelZero) {
  EOS_TYPE eos;
  init_eos_type(eos, std::nullopt, 5);
  eos.params(10) = 3.0e-5f;
  eos.params(12) = 7.0f;
  eos.vcv(10, 2) = eos.vcv(2, 10) = 0.5f;
  eos.vcv(10, 30) = 0.25f;
  eos.itherm = 1;
  init_eos_thermal(eos);
  // Leaving Salje frees Tref again.
  EXPECT_EQ(eos.tref, 298.0f);
  EXPECT_FALSE(eos.tref_fixed);
  EXPECT_EQ(eos.params(10), 3.0e-5f);
  EXPECT_EQ(eos.vcv(10, 2), 0.5f);

  eos.itherm = 0;
  init_eos_thermal(eos);
  EXPECT_EQ(eos.params(10), 0.0f);
  EXPECT_EQ(eos.params(12), 0.0f);
  EXPECT_EQ(eos.vcv(10, 2), 0.0f);
  EXPECT_EQ(eos.vcv(2, 10), 0.0f);
  EXPECT_EQ(eos.vcv(10, 30), 0.25f);  // outside the cleared rows and columns 1-19
  EXPECT_EQ(eos.tmodel, "None");
  EXPECT_EQ(eos.parname(10), "");
  EXPECT_EQ(eos.parname(18), "Gamm0");
}

// With thermal model 6 a requested cross model of 1 or 2 is forced back to 0 and slots 8 and 9 go
// out of use. The same request with thermal model 1 is kept, which shows that the thermal model
// decides.
TEST_F(EosInit, ThermalPressureModelsHaveNoCrossTerm) {
  for (int cross : {1, 2}) {
    SCOPED_TRACE(cross);
    EOS_TYPE eos;
    init_eos_type(eos, std::nullopt, 6, std::nullopt, std::nullopt, cross);
    EXPECT_EQ(eos.icross, 0);
    EXPECT_EQ(eos.cmodel, "None");
    EXPECT_EQ(eos.iuse(8), 0);
    EXPECT_EQ(eos.iuse(9), 0);
  }
  EOS_TYPE eos;
  init_eos_type(eos, std::nullopt, 1, std::nullopt, std::nullopt, 2);
  EXPECT_EQ(eos.icross, 2);
  EXPECT_EQ(eos.cmodel, "Hellfrich-Conn");
  EXPECT_EQ(eos.iuse(8), 1);
  // The use codes differ between the two slots, 1 for slot 8 and 2 for slot 9, so testing for
  // nonzero would not be enough.
  EXPECT_EQ(eos.iuse(9), 2);
}

// Out-of-range numbers behave differently at each end. 3 runs the reset as model 0 and gets the
// name "None", while -1 counts as absent and leaves the name blank.
TEST_F(EosInit, CrossModelClampAndReset) {
  const struct {
    int given;
    int icross;
    const char* cmodel;
  } cases[] = {{0, 0, "None"}, {1, 1, "Linear dK/dT"}, {3, 0, "None"}, {-1, 0, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.given);
    EOS_TYPE eos;
    init_eos_type(eos, std::nullopt, std::nullopt, std::nullopt, std::nullopt, c.given);
    EXPECT_EQ(eos.icross, c.icross);
    EXPECT_EQ(eos.cmodel, c.cmodel);
  }
  EOS_TYPE eos;
  init_eos_type(eos, std::nullopt, 1, std::nullopt, std::nullopt, 1);
  eos.params(8) = -0.02f;
  eos.vcv(8, 1) = eos.vcv(1, 8) = 1.0f;
  // Unlike the thermal reset, this one clears slot 8 and both halves of its covariance even though
  // icross is still 1.
  init_eos_cross(eos);
  EXPECT_EQ(eos.params(8), 0.0f);
  EXPECT_EQ(eos.vcv(1, 8), 0.0f);
  EXPECT_EQ(eos.vcv(8, 1), 0.0f);
}

TEST_F(EosInit, OscillatorResets) {
  // A thermal model that allows oscillators leaves both blocks untouched.
  EOS_TYPE eos;
  init_eos_type(eos, std::nullopt, 7);
  eos.iosc(1) = 1;
  eos.iosc(2) = 2;
  init_eos_osc(eos, 0);  // names and use only
  EXPECT_EQ(eos.oscmodel(1), "Debye");
  EXPECT_EQ(eos.oscmodel(2), "Einstein");
  EXPECT_EQ(eos.parname(41), "ThD");
  EXPECT_EQ(eos.parname(46), "Th_E");
  EXPECT_EQ(eos.comment(46), "Einstein Temperature in K");
  for (int i = 40; i <= 42; ++i) EXPECT_EQ(eos.iuse(i), 1);
  EXPECT_EQ(eos.iuse(43), 1);
  EXPECT_EQ(eos.iuse(44), 0);
  // 0.3 differs from every default the oscillator reset writes (0, tref or 1), so any slot that
  // gets reset will show.
  for (int i = 40; i <= 49; ++i) eos.params(i) = 0.3f;
  eos.vcv(40, 40) = 1.0f;
  eos.vcv(45, 45) = 1.0f;
  eos.itherm = 8;
  init_eos_thermal(eos);
  EXPECT_EQ(eos.params(40), 0.3f);
  EXPECT_EQ(eos.params(45), 0.3f);
  // qcomp 0.3 is not above 0.5: q stays a parameter.
  EXPECT_EQ(eos.iuse(48), 1);

  // Resetting one oscillator leaves the other.
  eos.tref = 300.0f;
  // Tref was moved to 300 so that slot 46 can show it is copied from the record and is not a fixed
  // 298. The second argument picks the oscillator, here the block of slots 45 to 49.
  init_eos_osc(eos, 2);
  EXPECT_EQ(eos.params(40), 0.3f);
  EXPECT_EQ(eos.vcv(40, 40), 1.0f);
  const float expect[] = {0.0f, 300.0f, 1.0f, 0.0f, 0.0f};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(eos.params(45 + i), expect[i]);
  EXPECT_EQ(eos.vcv(45, 45), 0.0f);

  // Another thermal model resets the values but keeps the choice of model;
  // the oscillators then carry no used parameters.
  eos.itherm = 1;
  // Slot 41 comes out as 298, not 300, so the thermal reset has to restore tref before the
  // oscillator reset copies it.
  init_eos_thermal(eos);
  EXPECT_EQ(eos.iosc(1), 1);
  EXPECT_EQ(eos.params(40), 0.0f);
  EXPECT_EQ(eos.params(41), 298.0f);
  for (int i = 40; i <= 49; ++i) EXPECT_EQ(eos.iuse(i), 0);

  // An index out of range is clamped to none.
  eos.iosc(2) = 5;
  init_eos_osc(eos, 2);
  EXPECT_EQ(eos.iosc(2), 0);
  EXPECT_EQ(eos.parname(45), "");
}

// The name field serves as both trace label and expected tranmodel. Model 4 is out of range and
// becomes 0, named "None". Only model 3 gives slot 23 a factor of 1e5.
TEST_F(EosInit, TransitionResets) {
  struct transition_case {
    int model;
    int itran;
    const char* name;
    float p21, p22, p23;
    float f23;
    const char* name21;
  };
  const transition_case cases[] = {
      {1, 1, "Landau P only", 5, 0, 0, 1, "Ptr"},
      {2, 2, "Landau T only", 800, 100, 0, 1, "Ttr"},
      {3, 3, "Landau PVT", 800, 1, 0, 1e5f, "Ttr"},
      {4, 0, "None", 0, 0, 0, 1, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EOS_TYPE eos;
    init_eos_type(eos, std::nullopt, 1, c.model);
    EXPECT_EQ(eos.itran, c.itran);
    EXPECT_EQ(eos.tranmodel, c.name);
    EXPECT_EQ(eos.params(21), c.p21);
    EXPECT_EQ(eos.params(22), c.p22);
    EXPECT_EQ(eos.params(23), c.p23);
    EXPECT_EQ(eos.factor(23), c.f23);
    EXPECT_EQ(eos.parname(21), c.name21);
    // These starting values are common to models 1 to 3, so they are checked once here and not
    // repeated in the table.
    if (c.itran > 0) {
      EXPECT_EQ(eos.params(20), 1.0f);
      EXPECT_EQ(eos.params(25), 0.5f);
      EXPECT_EQ(eos.params(27), 0.5f);
      EXPECT_EQ(eos.factor(24), 1000.0f);
      EXPECT_EQ(eos.factor(26), 1000.0f);
    }
  }
  // Model 2 carries a value in slot 22 that it does not use.
  EOS_TYPE eos;
  init_eos_type(eos, std::nullopt, 1, 2);
  EXPECT_EQ(eos.iuse(22), 0);
  EXPECT_EQ(eos.parname(22), "");
}

// Both -1 and 2 end as model 0 named "None"; no blank name appears, because a fresh record already
// carries "None" for shear. Slot 30 is then huge, and it drops to 100 only for the polynomial
// model, which also gives slots 30 to 34 use code 2.
TEST_F(EosInit, ShearResets) {
  const struct {
    int given;
    int ishear;
    const char* smodel;
    float g0;
  } cases[] = {{-1, 0, "None", pelk::huge}, {2, 0, "None", pelk::huge}, {1, 1, "Polynomial", 100.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.given);
    EOS_TYPE eos;
    init_eos_type(eos, std::nullopt, std::nullopt, std::nullopt, c.given);
    EXPECT_EQ(eos.ishear, c.ishear);
    EXPECT_EQ(eos.smodel, c.smodel);
    EXPECT_EQ(eos.params(30), c.g0);
    for (int i = 30; i <= 34; ++i) EXPECT_EQ(eos.iuse(i), c.ishear == 1 ? 2 : 0);
  }
}

// Each reset is called directly on a changed record. The scale reset must restore the value to 1,
// not 0, and also drop the use flag and covariance; the angle reset must bring back the 90 at
// order 0.
TEST_F(EosInit, GroupScalesAndAngles) {
  EOS_TYPE eos;
  init_eos_type(eos);
  eos.params(52) = 1.1f;
  eos.iuse(52) = 1;
  eos.vcv(52, 1) = 2.0f;
  eos.iangle = 7;
  eos.angpoly(2, 1, 3) = 0.1f;
  init_eos_groupscales(eos);
  init_eos_angles(eos);
  EXPECT_EQ(eos.params(52), 1.0f);
  EXPECT_EQ(eos.iuse(52), 0);
  EXPECT_EQ(eos.vcv(52, 1), 0.0f);
  EXPECT_EQ(eos.iangle, 0);
  EXPECT_EQ(eos.angpoly(2, 1, 3), 0.0f);
  EXPECT_EQ(eos.angpoly(2, 0, 1), 90.0f);
}

TEST(EosErrors, InitClearsBothPairs) {
  set_err_eos("failed");
  // The stored message is cut to 256 characters, so 300 go in and 256 remain.
  set_warn_eos(std::string(300, 'w'));
  EXPECT_TRUE(err_eos);
  EXPECT_EQ(warn_eos_mess.size(), 256u);
  init_err_eos();
  EXPECT_FALSE(err_eos);
  EXPECT_FALSE(warn_eos);
  EXPECT_TRUE(err_eos_mess.empty());
  EXPECT_TRUE(warn_eos_mess.empty());
}
