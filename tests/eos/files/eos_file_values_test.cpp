// What an EoS file gives back of the record written to it: the parameters
// that the 8-column fields cannot hold are found before the file is written,
// each with the value a load of the file shows.
#include <gtest/gtest.h>

#include <limits>
#include <sstream>
#include <string>

#include "float_compare.h"
#include "pelk_eos.h"

namespace {

using namespace pelk_eos;
using kalvor7_test::near_rel;

// BM4 with a Berman thermal model: V0, K0, Kp, Kpp and alpha0, alpha1
// refinable, all values ordinary (each fits its field).
EOS_TYPE bm4_berman() {
  EOS_TYPE e;
  init_eos_type(e);
  e.imodel = 2;
  e.iorder = 4;
  e.pscale_name = "GPa";
  e.vscale_name = "A^3";
  set_eos_names(e);
  e.itherm = 1;
  init_eos_thermal(e);
  e.params(1) = 112.98f;
  e.params(2) = 171.3f;
  e.params(3) = 4.42f;
  e.params(4) = -0.0213f;
  e.params(10) = 2.82e-5f;
  e.params(11) = 1.1e-8f;
  set_eos_use(e);
  set_eos_implied_values(e);
  return e;
}

TEST(EosFileValues, ValuesThatFitComeBackUnnamed) {
  EXPECT_TRUE(eos_file_changes(bm4_berman()).changes.empty());
  EXPECT_EQ(eos_file_changes_text(bm4_berman()), "");

  // Every value of the field's widest and narrowest forms.
  EOS_TYPE e = bm4_berman();
  // -0.01234 comes back as -0.0123, within 1 % of itself.
  for (const float v : {9999999.0f, -9999999.0f, 1234567.0f, 0.123456f, -0.0123f, -0.01234f, 0.0f, 1.0e-3f}) {
    SCOPED_TRACE(v);
    e.params(2) = v;
    EXPECT_TRUE(eos_file_changes(e).changes.empty());
  }
}

// Each row puts one value into one slot of the record; the file must give
// back `back` (what the written field means: "Inf" is the largest float over
// the slot's print factor, whatever the sign) and the slot must be named.
TEST(EosFileValues, ValuesTheFieldsCannotHoldAreNamedWithWhatComesBack) {
  struct row {
    const char* name;
    int slot;
    float value;
    double back;
    bool inf;
  };
  const row rows[] = {
      {"large K0", 2, 2.5e7f, pelk::huge, true},
      {"large negative Kp: the sign is lost", 3, -3.0e7f, pelk::huge, true},
      {"small Kpp written as 0", 4, -2.62e-6f, 0.0, false},
      {"small Kpp keeps one digit", 4, -2.62e-5f, -3.0e-5, false},
      {"negative million keeps one digit", 2, -1234567.0f, -1.0e6, false},
      {"alpha0 beyond its field after the factor 1E5", 10, 1000.0f, pelk::huge / 1.0e5, true},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    EOS_TYPE e = bm4_berman();
    e.params(r.slot) = r.value;
    const eos_file_readback got = eos_file_changes(e);
    EXPECT_EQ(got.failure, "");
    ASSERT_EQ(got.changes.size(), 1u);
    EXPECT_EQ(got.changes[0].slot, r.slot);
    EXPECT_EQ(got.changes[0].value, r.value);
    EXPECT_TRUE(near_rel(got.changes[0].read_back, r.back, 1.0e-6, 1.0e-12));
    EXPECT_EQ(got.changes[0].written_inf, r.inf);

    // The check's values are those a load of the file shows.
    std::ostringstream file;
    write_eos_file(e, file);
    init_err_eos();
    EOS_LIST_TYPE list;
    read_eos_text(file.str(), list);
    ASSERT_EQ(list.n, 1);
    EXPECT_EQ(list.eos(1).params(r.slot), got.changes[0].read_back);
  }
}

// BM3 with a Berman thermal model and a linear dK/dT, as a fit leaves it:
// V0, K0, Kp, alpha0, alpha1 and dK/dT refined, each with its variance.
EOS_TYPE fitted_bm3_berman_dkdt() {
  EOS_TYPE e = bm4_berman();
  e.iorder = 3;
  e.icross = 1;
  init_eos_cross(e);
  e.params(8) = -0.0211097f;
  set_eos_use(e);
  set_eos_implied_values(e);
  const struct {
    int slot;
    float esd;
  } refined[] = {{1, 0.011f}, {2, 0.42f}, {3, 0.031f}, {8, 4.0e-4f}, {10, 1.1e-7f}, {11, 2.0e-10f}};
  for (const auto& r : refined) {
    e.vcv(r.slot, r.slot) = r.esd * r.esd;
    e.esd(r.slot) = r.esd;
    e.iref(r.slot) = 1;
  }
  return e;
}

// Which values the warning names: each row sets one value (and the
// variance of its slot, where given) on a fitted EoS that otherwise saves
// without a warning; `named` says whether the file's rounding of it must be
// told. A value with a variance may move by a tenth of its esd, one without
// by 1 % of itself; "Inf", another sign and a 0 for a value that is not 0
// are always told.
TEST(EosFileValues, NamedExactlyWhenTheFileDoesNotGiveTheValueBack) {
  const float inf = std::numeric_limits<float>::infinity();
  struct row {
    const char* name;
    int slot;
    float value;
    float esd;  // 0: no variance
    bool named;
  };
  const row rows[] = {
      // -0.0211097 is written -0.0211: 9.7E-6 away, 0.02 of an esd of 4E-4.
      {"refined dK/dT rounded within its esd", 8, -0.0211097f, 4.0e-4f, false},
      {"refined dK/dT rounded by ten of its esds", 8, -0.0211097f, 1.0e-6f, true},
      {"dK/dT without a variance, within 1 %", 8, -0.0211097f, 0.0f, false},
      {"K' of minus infinity", 3, -inf, 0.0f, true},
      {"K0 of plus infinity", 2, inf, 0.0f, true},
      {"K0 not a number", 2, std::numeric_limits<float>::quiet_NaN(), 0.0f, true},
      {"K0 written as Inf, with a variance", 2, 2.5e7f, 1.0e8f, true},
      {"K0 of the largest float, written as Inf", 2, pelk::huge, 0.0f, true},
      {"large negative K': Inf comes back positive", 3, -3.0e7f, 0.0f, true},
      {"small Kp written as 0, with a wide variance", 3, -2.62e-6f, 1.0f, true},
      {"small positive alpha1 written as 0", 11, 2.0e-15f, 0.0f, true},
      {"large negative V0 kept to one figure", 1, -1234567.0f, 0.0f, true},
      {"the same within a tenth of a wide esd", 1, -1234567.0f, 3.0e6f, false},
      {"K0 rounded in its seventh figure, without a variance", 2, 171.34567f, 0.0f, false},
      {"K0 rounded by more than a tenth of a small esd", 2, 171.34567f, 1.0e-4f, true},
  };
  // The same rule for a volume and a linear (axial) EoS.
  for (const bool linear : {false, true}) {
    SCOPED_TRACE(linear ? "linear" : "volume");
    EOS_TYPE fitted = fitted_bm3_berman_dkdt();
    if (linear) {
      fitted.linear = true;
      set_eos_names(fitted);
      set_eos_use(fitted);
    }
    ASSERT_TRUE(eos_file_changes(fitted).changes.empty());
    for (const row& r : rows) {
      SCOPED_TRACE(r.name);
      EOS_TYPE e = fitted;
      e.params(r.slot) = r.value;
      e.vcv(r.slot, r.slot) = r.esd * r.esd;
      const eos_file_readback got = eos_file_changes(e);
      EXPECT_EQ(got.failure, "");
      if (!r.named) {
        EXPECT_TRUE(got.changes.empty());
        continue;
      }
      ASSERT_EQ(got.changes.size(), 1u);
      EXPECT_EQ(got.changes[0].slot, r.slot);
    }
  }
}

// A fixed K'' is kept with its decimals; a small one that a fourth-order EoS
// writes as 0 is named.
TEST(EosFileValues, FixedKppIsNamedOnlyWhenWrittenAsZero) {
  EOS_TYPE e = bm4_berman();
  ASSERT_EQ(e.iuse(4), 1);
  e.params(4) = -0.0213f;
  EXPECT_TRUE(eos_file_changes(e).changes.empty());
  e.params(4) = -2.62e-6f;
  const eos_file_readback got = eos_file_changes(e);
  ASSERT_EQ(got.changes.size(), 1u);
  EXPECT_EQ(got.changes[0].slot, 4);
  EXPECT_EQ(got.changes[0].read_back, 0.0f);
}

// An angle polynomial's coefficients go through the same check, without a
// factor, and are named by their angle and term.
TEST(EosFileValues, AngleCoefficientsTheFileCannotHoldAreNamed) {
  EOS_TYPE e;
  init_eos_type(e);
  e.iangle = 1;
  init_eos_angles(e);
  for (int a = 1; a <= 3; ++a) e.angpoly(a, 0, 1) = 90.0f;
  e.angpoly(2, 0, 1) = 101.5f;
  e.angpoly(2, 1, 1) = -0.0125f;  // beta's P coefficient, written with its figures
  EXPECT_TRUE(eos_file_changes(e).changes.empty());

  e.angpoly(2, 1, 2) = 1.234e-6f;  // beta's P^2 coefficient: file slot 13
  const eos_file_readback got = eos_file_changes(e);
  EXPECT_EQ(got.failure, "");
  ASSERT_EQ(got.changes.size(), 1u);
  EXPECT_EQ(got.changes[0].slot, 13);
  EXPECT_EQ(got.changes[0].value, 1.234e-6f);
  EXPECT_EQ(got.changes[0].read_back, 0.0f);
  EXPECT_EQ(eos_file_changes_text(e),
            "These values do not fit the fields of the EoS file; it will give them back changed:\n"
            "  beta P^2 coefficient = 0.123400E-05: the file gives back 0.00000\n"
            "OK writes the file all the same; Cancel writes nothing.");
}

TEST(EosFileValues, OneWarningNamesEveryChangedValue) {
  EOS_TYPE e = bm4_berman();
  e.params(2) = 2.5e7f;
  e.params(3) = -3.0e7f;
  e.params(4) = -2.62e-6f;
  e.params(30) = 5.0e7f;  // not in use: no name, nothing a load shows
  EXPECT_EQ(eos_file_changes_text(e),
            "These values do not fit the fields of the EoS file; it will give them back changed:\n"
            "  K0 = 0.250000E+08, written as Inf: the file gives back 0.340282E+39\n"
            "  Kp = -0.300000E+08, written as Inf: the file gives back 0.340282E+39\n"
            "  Kpp = -0.262000E-05: the file gives back 0.00000\n"
            "OK writes the file all the same; Cancel writes nothing.");
}

// A fitted value that the field rounds by a few tenths of its esd: six
// figures would show the same number twice (11.2500), so the warning shows
// the figures that differ, and how far the value moves in esds. V0 =
// 11.25003 goes into its 8 columns as 11.2500; its esd is such that this is
// 0.3 of it.
TEST(EosFileValues, AMoveWithinTheFiguresIsShownWithFiguresThatDifferAndInEsds) {
  EOS_TYPE e = bm4_berman();
  e.params(1) = 11.25003f;
  const double move = static_cast<double>(11.25003f) - 11.25;
  const double esd = move / 0.3;
  e.vcv(1, 1) = static_cast<float>(esd * esd);
  const eos_file_readback got = eos_file_changes(e);
  ASSERT_EQ(got.changes.size(), 1u);
  EXPECT_EQ(got.changes[0].read_back, 11.25f);
  EXPECT_EQ(eos_file_changes_text(e),
            "These values do not fit the fields of the EoS file; it will give them back changed:\n"
            "  V0 = 11.25003: the file gives back 11.25, 0.3 esd away\n"
            "OK writes the file all the same; Cancel writes nothing.");

  // Values that six figures tell apart keep them; the move follows.
  e.params(1) = 112.98f;
  e.params(4) = -2.62e-6f;  // Kpp, written as 0
  e.vcv(1, 1) = 0.0f;
  e.vcv(4, 4) = 1.0e-6f;
  const std::string text = eos_file_changes_text(e);
  EXPECT_NE(text.find("\n  Kpp = -0.262000E-05: the file gives back 0.00000, 0.26E-02 esd away\n"), std::string::npos)
      << text;
}

// Values as the pages show them: times the print factor.
TEST(EosFileValues, WarningShowsValuesTimesTheirPrintFactor) {
  EOS_TYPE e = bm4_berman();
  e.params(10) = 1000.0f;
  const std::string text = eos_file_changes_text(e);
  EXPECT_NE(text.find("= 0.100000E+09, written as Inf: the file gives back 0.340282E+39"), std::string::npos) << text;
}

// Implied values are derived again on reading, and unused slots are no part
// of the EoS: neither is named, whatever the field makes of them.
TEST(EosFileValues, ImpliedAndUnusedSlotsAreNotNamed) {
  EOS_TYPE e = bm4_berman();
  e.iorder = 3;  // Kpp implied from K0 and Kp
  set_eos_use(e);
  e.params(2) = 2.5e7f;
  set_eos_implied_values(e);
  e.params(40) = 2.5e7f;
  const eos_file_readback got = eos_file_changes(e);
  ASSERT_EQ(got.changes.size(), 1u);
  EXPECT_EQ(got.changes[0].slot, 2);
}

TEST(EosFileValues, TheCallersFlagsStayAsTheyWere) {
  init_err_eos();
  set_err_eos("an earlier failure");
  set_warn_eos("an earlier warning");
  EOS_TYPE e = bm4_berman();
  e.params(2) = 2.5e7f;
  EXPECT_EQ(eos_file_changes(e).changes.size(), 1u);
  EXPECT_TRUE(err_eos);
  EXPECT_EQ(err_eos_mess, "an earlier failure");
  EXPECT_TRUE(warn_eos);
  EXPECT_EQ(warn_eos_mess, "an earlier warning");

  init_err_eos();
  (void)eos_file_changes(e);
  EXPECT_FALSE(err_eos);
  EXPECT_FALSE(warn_eos);
}

// A record the reader refuses (an angle polynomial beside a model) is said
// to be so instead of a list of values.
TEST(EosFileValues, ABlockThatWouldNotReadBackIsSaidSo) {
  EOS_TYPE e = bm4_berman();
  e.iangle = 1;
  const eos_file_readback got = eos_file_changes(e);
  EXPECT_EQ(got.failure, "EoS file contains both angle and eos models: not allowed");
  EXPECT_TRUE(got.changes.empty());
  EXPECT_EQ(eos_file_changes_text(e),
            "The EoS file would not read back: EoS file contains both angle and eos models: not allowed\n"
            "OK writes the file all the same; Cancel writes nothing.");
}

}  // namespace
