// Parameter names and unit-bearing descriptions derived from the model indices.
#include <gtest/gtest.h>

#include <string>

#include "pelk_eos.h"

using namespace pelk_eos;

namespace {

// Checks the text that the naming calls write into an EoS record from its model indices, its
// linear flag and its unit strings. init_eos_type prepares the record, a test then changes an
// index or a unit, and the matching set_..._names call rewrites the names and descriptions.
// Changing a field does not refresh the text by itself, so the setter has to come after the
// change. Some setters blank the slots a model does not use while others leave old text in place,
// and the tests pin down which does what.
EOS_TYPE compression_eos(int imodel, bool linear, const std::string& p_unit, const std::string& v_unit) {
  EOS_TYPE eos;
  init_eos_type(eos, linear ? "linear" : "volume");
  eos.imodel = imodel;
  eos.pscale_name = p_unit;
  eos.vscale_name = v_unit;
  // Set for volume records too, so that the tests can see set_eos_names blank it there and keep it
  // for linear ones.
  eos.direction = "[100]";
  set_eos_names(eos);
  return eos;
}

}  // namespace

TEST(EosNames, CompressionSlotsAndUnitTexts) {
  struct names_case {
    const char* name;
    bool linear;
    const char* p_unit;
    const char* v_unit;
    const char* n1;
    const char* c1;
    const char* n2;
    const char* c2;
    const char* c3;
    const char* c4;
    const char* direction;
  };
  // An empty unit string selects a general wording such as "units as volume data"; otherwise the
  // unit itself goes into the text. Linear records swap V0, K0 and Kp for L0, M0 and Mp.
  const names_case cases[] = {
      {"volume, no units", false, "", "", "V0", "Reference pressure volume: units as volume data", "K0",
       "Bulk modulus: same units as pressure data", "dK/dP: dimensionless", "d2K/dP2: inverse pressure units", ""},
      {"volume, GPa and A^3", false, "GPa", "A^3", "V0", "Reference pressure volume: units are A^3", "K0",
       "Bulk modulus: units are GPa", "dK/dP: dimensionless", "d2K/dP2: units are inverse GPa", ""},
      {"units left-adjusted", false, "  kbar  ", " cm3/mol", "V0", "Reference pressure volume: units are cm3/mol",
       "K0", "Bulk modulus: units are kbar", "dK/dP: dimensionless", "d2K/dP2: units are inverse kbar", ""},
      {"linear, no units", true, "", "", "L0", "Reference pressure length: units as length data", "M0",
       "Linear modulus: same units as pressure data", "dM/dP: dimensionless", "d2M/dP2: inverse pressure units",
       "[100]"},
      {"linear, GPa and A", true, "GPa", "A", "L0", "Reference pressure length: units are A", "M0",
       "Linear modulus: units are GPa", "dM/dP: dimensionless", "d2M/dP2: units are inverse GPa", "[100]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const EOS_TYPE eos = compression_eos(2, c.linear, c.p_unit, c.v_unit);
    EXPECT_EQ(eos.model, "Birch-Murnaghan");
    EXPECT_EQ(eos.parname(1), c.n1);
    EXPECT_EQ(eos.comment(1), c.c1);
    EXPECT_EQ(eos.parname(2), c.n2);
    EXPECT_EQ(eos.comment(2), c.c2);
    EXPECT_EQ(eos.parname(3), c.linear ? "Mp" : "Kp");
    EXPECT_EQ(eos.comment(3), c.c3);
    EXPECT_EQ(eos.parname(4), c.linear ? "Mpp" : "Kpp");
    EXPECT_EQ(eos.comment(4), c.c4);
    // This model has four parameters, so slot 5 stays blank here.
    EXPECT_EQ(eos.parname(5), "");
    EXPECT_EQ(eos.direction, c.direction);
    // The trimmed unit is written back to the record. None of the units in the table has an inner
    // blank, so a blank found here would be leftover padding.
    EXPECT_EQ(eos.pscale_name.find(' '), std::string::npos);
    EXPECT_EQ(eos.vscale_name.find(' '), std::string::npos);
  }
}

TEST(EosNames, ModelIndexClampAndNoNames) {
  const struct {
    int imodel;
    int stored;
    // Indices outside the known range, such as 9 and -2, are stored as 0. The value -1 is valid
    // and has a model name, but like 0 it gives no names to the compression slots.
    const char* model;
  } cases[] = {{9, 0, "None"}, {-2, 0, "None"}, {-1, -1, "PTV Table"}, {0, 0, "None"}, {7, 7, "Kumar"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.imodel);
    // The leading blank in the unit shows whether the left-adjusting step ran.
    EOS_TYPE eos = compression_eos(c.imodel, false, " GPa", "");
    EXPECT_EQ(eos.imodel, c.stored);
    EXPECT_EQ(eos.model, c.model);
    if (c.stored < 1) {
      EXPECT_EQ(eos.parname(1), "");
      EXPECT_EQ(eos.comment(2), "");
      EXPECT_EQ(eos.direction, "[100]");     // untouched without a model
      EXPECT_EQ(eos.pscale_name, " GPa");   // not left-adjusted either
    }
  }
}

TEST(EosNames, AplNamesSlotFiveOthersKeepIt) {
  EOS_TYPE eos = compression_eos(6, false, "", "");
  EXPECT_EQ(eos.parname(5), "Z");
  EXPECT_EQ(eos.comment(5), "N(electrons) in V0");
  eos.imodel = 3;
  // The second call on the same record renames the model but does not touch slot 5, so the text
  // from APL survives the switch.
  set_eos_names(eos);
  EXPECT_EQ(eos.model, "Vinet");
  EXPECT_EQ(eos.parname(5), "Z");
}

TEST(EosNames, LongUnitIsCutToTheDescriptionWidth) {
  // The fixed part takes 37 characters and the unit 15, 52 in all, so the last two letters of the
  // unit are lost.
  const EOS_TYPE eos = compression_eos(2, false, "", "cubic angstroms");
  EXPECT_EQ(eos.comment(1).size(), 50u);
  EXPECT_EQ(eos.comment(1), std::string("Reference pressure volume: units are cubic angstroms").substr(0, 50));
}

TEST(EosNames, CrossTermDescriptions) {
  const struct {
    int icross;
    bool linear;
    const char* p_unit;
    const char* n8;
    const char* c8;
    // Without a pressure unit the text falls back to "P units". Slot 9 gets a name only in the row
    // with cross model 2.
    const char* n9;
  } cases[] = {
      {1, false, "GPa", "dK/dT", "dK/dT units are GPa/K", ""},
      {1, false, "", "dK/dT", "dK/dT units are P units/K", ""},
      {1, true, "kbar", "dM/dT", "dM/dT units are kbar/K", ""},
      {2, false, "GPa", "delta", "Anderson delta_T, without units", "delPr"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.c8);
    EOS_TYPE eos;
    init_eos_type(eos, c.linear ? "lin" : "");
    // The unit must be in place before set_cross_names, which builds the description from it at
    // the time of the call.
    eos.pscale_name = c.p_unit;
    eos.icross = c.icross;
    set_cross_names(eos);
    EXPECT_EQ(eos.cmodel, crossmodel_names(c.icross));
    EXPECT_EQ(eos.parname(8), c.n8);
    EXPECT_EQ(eos.comment(8), c.c8);
    EXPECT_EQ(eos.parname(9), c.n9);
  }
  // Model 0 blanks the names but keeps the descriptions.
  EOS_TYPE eos;
  init_eos_type(eos);
  eos.icross = 2;
  // Fills slots 8 and 9 first, so that the later call with model 0 has a name to blank and a
  // description to keep.
  set_cross_names(eos);
  eos.icross = 0;
  set_cross_names(eos);
  EXPECT_EQ(eos.parname(8), "");
  EXPECT_EQ(eos.comment(9), "delta_prime for Kprime power law, without units");
}

TEST(EosNames, ThermalSlots) {
  const struct {
    int itherm;
    const char* n10;
    const char* n11;
    const char* n12;
    const char* n13;
    // Slot 11 changes its meaning with the model: an expansion coefficient for 1 to 3, a
    // temperature for 4 to 8. Its description is therefore checked row by row.
    const char* c11;
  } cases[] = {
      {1, "alph0", "alph1", "", "", "Linear term thermal expansion x10^8 K^-2"},
      {2, "alph0", "alph1", "alph2", "", "Linear term thermal expansion x10^8 K^-2"},
      {3, "alph0", "alph1", "", "", "Sqrt term of thermal expansion x10^4 K^-1/2"},
      {4, "alph0", "Th_E", "", "", "Einstein temperature in K"},
      {5, "p1", "T_sat", "", "", "Saturation temperature in K"},
      {6, "alph0", "Th_E", "", "Natom", "Einstein temperature in K"},
      {7, "", "ThMGD", "", "Natom", "Debye temperature in K"},
      {8, "", "Th_E", "", "Natom", "Einstein temperature in K"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.itherm);
    EOS_TYPE eos;
    // The missing second argument leaves the record a volume EoS, which is why slot 1 must read V0
    // below.
    init_eos_type(eos, std::nullopt, c.itherm);
    EXPECT_EQ(eos.parname(10), c.n10);
    EXPECT_EQ(eos.parname(11), c.n11);
    EXPECT_EQ(eos.comment(11), c.c11);
    EXPECT_EQ(eos.parname(12), c.n12);
    EXPECT_EQ(eos.parname(13), c.n13);
    // Slots 18 and 19 carry the same descriptions for all eight thermal models in the table.
    EXPECT_EQ(eos.comment(18), "Gruneisen parameter at Tref,Pref");
    EXPECT_EQ(eos.comment(19), "Gruneisen power law in V/V0");
    // Slot 1 is always named anew.
    EXPECT_EQ(eos.parname(1), "V0");
    EXPECT_EQ(eos.comment(1), "Reference pressure volume: units as volume data");
  }
  // Kroll also names Kp, which it uses without a compression model.
  EOS_TYPE eos;
  init_eos_type(eos, "linear", 4);
  EXPECT_EQ(eos.parname(3), "Mp");
  EXPECT_EQ(eos.parname(1), "L0");
}

TEST(EosNames, TransitionShearAndOscillatorTexts) {
  EOS_TYPE eos;
  // Selects thermal model 7, transition model 3 and shear model 1 in one call, which also names
  // their slots.
  init_eos_type(eos, std::nullopt, 7, 3, 1);
  EXPECT_EQ(eos.comment(21), "Transition temperature at P=0");
  EXPECT_EQ(eos.parname(22), "Ttr-P");
  EXPECT_EQ(eos.comment(23), "Ttr=Ttr0 + uP + vP^2: P^2 coeff");
  EXPECT_EQ(eos.parname(27), "betaH");
  EXPECT_EQ(eos.parname(32), "d2G/");
  EXPECT_EQ(eos.comment(34), "Temperature derivative of shear modulus");
  // The oscillator is chosen after initialisation, so its slots need their own naming call.
  eos.iosc(1) = 1;
  set_osc_names(eos);
  EXPECT_EQ(eos.comment(42), "Gruenesien mode gamma for this oscillator");
  EXPECT_EQ(eos.comment(43), "Gruneisen power law in V/V0  for this oscillator");
  eos.itran = 1;
  // Going from transition model 3 to 1 must blank slot 22, which held "Ttr-P"; a stale name would
  // suggest a parameter this model does not have.
  set_transition_names(eos);
  EXPECT_EQ(eos.comment(20), "Indicator = +1 if high P phase is high sym phase");
  EXPECT_EQ(eos.parname(21), "Ptr");
  EXPECT_EQ(eos.parname(22), "");
  eos.itran = 0;
  eos.ishear = 0;
  set_transition_names(eos);
  set_shear_names(eos);
  // Slots 20 to 34 take in both the transition and the shear names, so both setters must have
  // cleared their part once the indices are 0.
  for (int i = 20; i <= 34; ++i) EXPECT_EQ(eos.parname(i), "");
}
