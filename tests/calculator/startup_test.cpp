// Start-up of the calculator: the command line, the main window, the first
// page shown, the link button and the close request.
#include <cmath>
#include <string>
#include <vector>

#include "calc_fixture.h"
#include "vumo_ids.h"

namespace calc_test {
namespace {

namespace id = vumocalc::ids;

// The script is queued first and played during run_program(): the lambda reads the tab and the
// date while the dialog still exists, and the close request ends the run. The captured variables
// hold their values only after that.
TEST_F(CalcTest, FreshStartOpensTheWindowWithBothEoSAtTheirDefaults) {
  capture_window();
  int page = 0;
  std::string date;
  user.run([&] {
    kit::WDialogSelect(id::dlg_main);
    kit::WDialogGetTab(id::main_tabs, page);
    kit::WDialogGetString(id::main_date, date);
  });
  user.close_window(0);
  ASSERT_TRUE(run_program());
  EXPECT_EQ(status_, 0);
  EXPECT_EQ(window_.title, "Kalvor7 PV/PVT Calculator");
  EXPECT_EQ(window_.flags, 35);
  EXPECT_EQ(window_.dialog, id::dlg_main);
  EXPECT_EQ(window_.x, -1);
  EXPECT_EQ(window_.y, -1);
  EXPECT_EQ(status_text_, "Ready");
  EXPECT_EQ(page, id::dlg_pv);
  EXPECT_EQ(date, "June-2021");
  // Both EoS are globals of the program, so they can still be checked after the run has ended.
  for (const pelk_eos::EOS_TYPE* e : {&vumocalc::eos1, &vumocalc::eos2}) {
    EXPECT_EQ(e->imodel, 0);
    EXPECT_EQ(e->iorder, 0);
    EXPECT_EQ(e->itherm, 0);
    EXPECT_EQ(e->params(1), 1.0f);
  }
  EXPECT_TRUE(user.boxes().empty());
  // Closing wrote the settings file.
  EXPECT_TRUE(fs::exists(settings_path()));
}

struct position_case {
  const char* name;
  std::vector<std::string> args;
  int x, y;
};

// It is both or neither: "12" with "x" gives -1, -1 and not 12, -1. Zero counts as a position, a
// negative number does not, and blanks around a number are dropped.
TEST_F(CalcTest, TwoIntegersPlaceTheWindowOnlyWhenBothAreUsable) {
  const position_case cases[] = {
      {"both", {"12", "40"}, 12, 40},
      {"zero is a position", {"0", "0"}, 0, 0},
      {"second not a number", {"12", "x"}, -1, -1},
      {"first not a number", {"x", "40"}, -1, -1},
      {"negative", {"-5", "40"}, -1, -1},
      {"blanks around", {" 7 ", "9"}, 7, 9},
  };
  for (const position_case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case has its own user, so the boxes checked at its end come from that case alone.
    kit::headless::user u;
    kit::headless::use(u);
    kit::core::window_state seen;
    // The state is copied inside the script, while the window is open, and compared after the run.
    u.run([&] { seen = *kit::core::find_window(0); }).close_window(0);
    std::vector<const char*> argv{"vumocalc"};
    // These pointers borrow the strings of c.args, which outlive the run.
    for (const std::string& a : c.args) argv.push_back(a.c_str());
    kit::IOsSetArguments(static_cast<int>(argv.size()), argv.data());
    ASSERT_EQ(vumocalc::run(), 0);
    EXPECT_EQ(seen.x, c.x);
    EXPECT_EQ(seen.y, c.y);
    EXPECT_TRUE(u.boxes().empty());
  }
}

TEST_F(CalcTest, ThreeArgumentsAreToldOnceTheWindowIsUp) {
  user.close_window(0);
  ASSERT_TRUE(run_program({"a", "b", "c"}));
  ASSERT_EQ(user.boxes().size(), 1u);
  EXPECT_EQ(user.boxes()[0].request.text, "No compatible line arguments!");
  EXPECT_EQ(user.boxes()[0].request.title, "Information Message");
  EXPECT_EQ(status_, 0);
}

// Blanks are not taken for a file name: no message appears and the PV page keeps model 0.
TEST_F(CalcTest, ABlankSingleArgumentIsIgnored) {
  user.close_window(0);
  ASSERT_TRUE(run_program({"   "}));
  EXPECT_TRUE(user.boxes().empty());
  EXPECT_EQ(vumocalc::eos1.imodel, 0);
}

TEST_F(CalcTest, TheLinkButtonOpensThePageThroughTheHelpViewer) {
  user.click(id::dlg_main, id::main_link).close_window(0);
  ASSERT_TRUE(run_program());
  ASSERT_EQ(user.help().size(), 1u);
  EXPECT_EQ(user.help()[0].file, std::string(vumocalc::web_page));
  EXPECT_EQ(user.help()[0].topic, 0);
}

TEST_F(CalcTest, PageSwitchesAndUnhandledFieldsChangeNothing) {
  user.tab(id::dlg_main, id::main_tabs, id::dlg_pvt)
      .tab(id::dlg_main, id::main_tabs, id::dlg_pv)
      .type(id::dlg_main, id::main_file, "typed")
      .close_window(0);
  ASSERT_TRUE(run_program());
  // An empty list of refused actions shows that the script was accepted; without this check,
  // unchanged models would prove little.
  EXPECT_TRUE(user.refused().empty());
  EXPECT_EQ(vumocalc::eos1.imodel, 0);
  EXPECT_EQ(vumocalc::eos2.imodel, 0);
}

// The status bar holds one line: a box's text of several lines stands in
// it with its lines apart by a blank, not as a bar grown over the window.
TEST_F(CalcTest, TheStatusBarShowsATextOfSeveralLinesOnOne) {
  struct line_case {
    const char* text;
    const char* shown;
  };
  // A "\r\n" pair becomes one blank, not two, and a break at the end leaves nothing behind, while
  // a text of a single blank stays as it is.
  constexpr line_case cases[] = {
      {"The EoS file was not loaded.\nNatom = 0 is not allowed.\n(EoS file a.eos)",
       "The EoS file was not loaded. Natom = 0 is not allowed. (EoS file a.eos)"},
      {"first\r\nsecond", "first second"},
      {"ends with a break\n", "ends with a break"},
      {"one line", "one line"},
      {" ", " "},
  };
  std::vector<std::string> shown;
  user.run([&] {
    for (const line_case& c : cases) {
      vumocalc::write_statusbar(c.text);
      shown.push_back(status_bar());
    }
  });
  user.close_window(0);
  ASSERT_TRUE(run_program());
  // The loop below indexes cases by the size of shown, so the sizes must agree; a script that
  // never ran fails here too.
  ASSERT_EQ(shown.size(), std::size(cases));
  for (std::size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i], cases[i].shown) << cases[i].text;
}

TEST_F(CalcTest, SigmaDivMatchesTheQuotientRule) {
  struct row {
    float a, sa, b, sb;
  };
  // First row: the quotient is 5, the relative errors are 0.01 and 0.025, so sigma is 5 *
  // sqrt(0.000725), about 0.1346. No row has a = 0, because the reference formula divides by a.
  const row rows[] = {{10.0f, 0.1f, 2.0f, 0.05f}, {-3.0f, 0.2f, 7.5f, 0.3f}, {1.0e-3f, 1.0e-5f, 4.0e4f, 10.0f}};
  for (const row& r : rows) {
    const double q = double(r.a) / r.b;
    const double expect = std::fabs(q) * std::sqrt(std::pow(double(r.sa) / r.a, 2) + std::pow(double(r.sb) / r.b, 2));
    // The tolerance scales with the result: the third row expects about 2.5e-10, which a fixed
    // tolerance such as 1e-7 would let any tiny value pass.
    EXPECT_NEAR(vumocalc::sigma_div(r.a, r.sa, r.b, r.sb), expect, 1e-5 * expect);
  }
  // a = 0: the limit sa/|b|, not a NaN.
  EXPECT_NEAR(vumocalc::sigma_div(0.0f, 0.3f, -2.0f, 0.1f), 0.15f, 1e-7f);
}

}  // namespace
}  // namespace calc_test
