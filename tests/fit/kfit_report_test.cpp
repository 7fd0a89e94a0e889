// The cycle report: the lines of one cycle for a record set up by hand, the
// chi-squared line at each of its sizes, numbers that F10.5 cannot hold, and
// the same lines in the log buffer and an open log window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eos_kfit.h"
#include "kfit_fixtures.h"
#include "fit_tab/log_window.h"
#include "kit.h"
#include "pelk_eos.h"
#include "state/vumo_parameters.h"

namespace {

using pelk_eos::EOS_TYPE;

class ReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kalvor7::connect_fit_report();
    kalvor7::iwlog = -1;
    kalvor7::nlogline = 0;
  }
  void TearDown() override {
    kalvor7::iwlog = -1;
    kalvor7::nlogline = 0;
  }
  std::vector<std::string> buffer() const {
    std::vector<std::string> lines;
    for (int i = 1; i <= kalvor7::nlogline; ++i) lines.push_back(kalvor7::wloglines(i).str());
    return lines;
  }
};

// Field builders for the expected lines: (TR1,A5,TR3,I1,TR1) and each
// number's (TR5, w10, TR2).
std::string start(const char* name, char ref) {
  std::string s = std::string(" ") + name;
  s.resize(6, ' ');
  return s + "   " + ref + " ";
}
std::string number(const char* ten) { return std::string("     ") + ten + "  "; }

// BM3 with Berman and dK/dT in GPa and A^3: V0, K0 and alpha0 refined, K'
// refinable but not refined, K'' implied, the two Berman slots 18-19 fixed.
EOS_TYPE report_eos() {
  EOS_TYPE e = kalvor7_test::fit_record(2, 1, 1);
  e.params(1) = 40.12345f;
  e.params(2) = 160.5f;
  e.params(3) = 4.25f;
  e.params(8) = -0.021f;
  e.params(10) = 2.8e-5f;
  pelk_eos::set_eos_implied_values(e);
  for (int j : {1, 2, 10}) e.iref(j) = 1;
  e.iuse(8) = 0;  // no line for an unused slot
  e.lastshift(1) = -0.0125f;
  e.esd(1) = 0.0025f;
  e.lastshift(2) = 1.5f;
  e.esd(2) = 0.75f;
  e.lastshift(10) = 1.0e-7f;
  e.esd(10) = 4.0e-7f;
  e.wchi2 = 1.23f;
  e.delpmax = -0.37f;
  return e;
}

TEST_F(ReportTest, OneCycleLineByLine) {
  const EOS_TYPE e = report_eos();
  kalvor7::wrt_ls_cycle(7, e);
  const std::vector<std::string> expected = {
      "\r\n",
      " RESULTS FROM CYCLE  7",
      " PARA REF          NEW            SHIFT            E.S.D.       SHIFT/ERROR",
      // An esd below 1e-4 of the value gives no shift/error.
      start("V0", '1') + number("  40.12345") + number("  -0.01250") + number("   0.00250") + "         0.00",
      start("K0", '1') + number(" 160.50000") + number("   1.50000") + number("   0.75000") + "         2.00",
      start("Kp", '0') + "     " + "   4.25000" + "  [NOT REFINED]",
      // K'' = -((3 - K')(4 - K') + 35/9) / K0
      start("Kpp", '0') + "     " + "  -0.02618" + "  [IMPLIED VALUE]",
      // The factor 1E5 of alpha0 multiplies value, shift and esd alike.
      start("alph0", '1') + number("   2.80000") + number("   0.01000") + number("   0.04000") + "         0.25",
      start("alph1", '0') + "     " + "   0.00000" + "  [NOT REFINED]",
      start("Gamm0", '0') + "     " + "   1.00000" + "  [FIXED VALUE]",
      start("q", '0') + "     " + "   0.00000" + "  [FIXED VALUE]",
      "  REFERENCE TEMPERATURE = 298.00",
      " W-CHI^2 =   1.23 (AND ESD'S RESCALED BY W-CHI^2)",
      " MAXIMUM DELTA-PRESSURE =  -0.37",
  };
  EXPECT_EQ(buffer(), expected);
}

TEST_F(ReportTest, ChiSquaredLineBySize) {
  struct row {
    float wchi2;
    const char* line;
  };
  const row rows[] = {
      {0.5f, " W-CHI^2 =   0.50 (ESD'S NOT RESCALED)"},
      {1.0f, " W-CHI^2 =   1.00 (ESD'S NOT RESCALED)"},
      {1.23f, " W-CHI^2 =   1.23 (AND ESD'S RESCALED BY W-CHI^2)"},
      {999.0f, " W-CHI^2 = 999.00 (AND ESD'S RESCALED BY W-CHI^2)"},
      {12345.6f, " W-CHI^2 =  12346 (AND ESD'S RESCALED BY W-CHI^2)"},
      {2.0e6f, " W-CHI^2 > 10^6 (AND ESD'S RESCALED BY W-CHI^2)"},
  };
  EOS_TYPE e = report_eos();
  e.itherm = 0;  // and no reference-temperature line
  for (const row& r : rows) {
    SCOPED_TRACE(r.line);
    kalvor7::nlogline = 0;
    e.wchi2 = r.wchi2;
    kalvor7::wrt_ls_cycle(1, e);
    const std::vector<std::string> lines = buffer();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], r.line);
    EXPECT_EQ(lines[lines.size() - 3].rfind(" q ", 0), 0u);
  }
}

TEST_F(ReportTest, NumbersThatF10Point5CannotHoldTakeTheRformatForm) {
  struct row {
    const char* name;
    float value, shift, esd;
    std::string numbers;  // the three number fields of the V0 line
  };
  // rformat(x, 10): as many decimals as leave a spare column; 12345.6 has
  // five digits before the point, so three decimals.
  const row rows[] = {
      {"value 12345.6", 12345.6f, 0.5f, 1.2f, number(" 12345.600") + number(" 0.5000000") + number(" 1.2000000")},
      {"value -1234.5", -1234.5f, 0.5f, 1.2f, number(" -1234.500") + number(" 0.5000000") + number(" 1.2000000")},
      {"shift 2e4", 100.0f, 2.0e4f, 1.2f, number(" 100.00000") + number(" 20000.000") + number(" 1.2000000")},
      {"esd above 9999", 100.0f, 0.5f, 9999.5f, number(" 100.00000") + number(" 0.5000000") + number(" 9999.5000")},
      {"all within F10.5", 9999.0f, -999.0f, 0.5f, number("9999.00000") + number("-999.00000") + number("   0.50000")},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    kalvor7::nlogline = 0;
    EOS_TYPE e = report_eos();
    e.params(1) = r.value;
    e.lastshift(1) = r.shift;
    e.esd(1) = r.esd;
    kalvor7::wrt_ls_cycle(1, e);
    const std::string line = kalvor7::wloglines(4).str();
    EXPECT_EQ(line.substr(0, 11 + 3 * 17), start("V0", '1') + r.numbers);
    EXPECT_EQ(line.find('*'), std::string::npos);
  }
}

TEST_F(ReportTest, AValueNotRefinedThatF10Point5CannotHoldTakesTheRformatForm) {
  EOS_TYPE e = report_eos();
  e.params(3) = 12345.6f;  // K', refinable, not refined
  kalvor7::wrt_ls_cycle(1, e);
  EXPECT_EQ(kalvor7::wloglines(6).str(), start("Kp", '0') + "     " + " 12345.600" + "  [NOT REFINED]");
}

TEST_F(ReportTest, LinesGoToTheOpenWindowAsWell) {
  kit::WInitialise();
  kit::window_options root;
  kit::WindowOpen(root);
  kit::window_options child;
  child.title = "Fitting Information Window";
  kit::WindowOpenChild(kalvor7::iwlog, child);
  kit::WEditFile("");
  kalvor7::wrt_ls_cycle(2, report_eos());
  // The editor's lines end in a line feed; the opening blank line is kept
  // as "\r\n" in the buffer and shows as a line feed.
  const std::vector<std::string> lines = buffer();
  ASSERT_FALSE(lines.empty());
  ASSERT_EQ(lines[0], "\r\n");
  std::string shown = "\n\n";
  for (std::size_t i = 1; i < lines.size(); ++i) shown += lines[i] + "\n";
  EXPECT_EQ(kit::WEditGetText(kalvor7::iwlog), shown);
  EXPECT_EQ(kit::WEditGetText(kalvor7::iwlog).find('\r'), std::string::npos);
  kit::WindowClose();
}

}  // namespace
