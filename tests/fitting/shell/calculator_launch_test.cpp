// "Calculator for EoS" with a stand-in calculator in the install folder that
// records its arguments and a copy of the file it was given: the EoS of the
// page shown in a private temporary file, one absolute argument whatever
// the folder names hold, the file gone afterwards, nothing written in the
// current folder.
#include <filesystem>
#include <set>

#include "fitting/files/eos_files_fixture.h"
#include "shell/calculator_launch.h"
#include "shell/vumo_procedures.h"

namespace fit_test {
namespace {

using namespace kalvor7;
namespace id = kalvor7::ids;

// Bare file names of one folder level, subfolders included but not entered. A set, because
// directory_iterator gives no fixed order and the tests compare whole listings.
std::set<std::string> listing(const fs::path& folder) {
  std::set<std::string> names;
  for (const fs::directory_entry& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
  return names;
}

// Each NUL closes one piece, so "a\0b c\0" gives {"a", "b c"}, and two NULs in a row give an empty
// piece. Text after the last NUL is dropped.
std::vector<std::string> nul_separated(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (text[i] == '\0') {
      out.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  return out;
}

class CalculatorLaunchTest : public EosFileTest {
 protected:
  // The base SetUp comes first because the paths here are built on root_. Both folders must exist
  // before the variables name them: a started calculator inherits the variables.
  void SetUp() override {
    EosFileTest::SetUp();
    tmp_ = root_ / "tmp";
    record_ = root_ / "record";
    fs::create_directories(tmp_);
    fs::create_directories(record_);
    tmp_env_.emplace("TMPDIR", tmp_.string());
    record_env_.emplace("KALVOR7_FAKE_CALCULATOR_RECORD", record_.string());
    install_calculator(install_);
    load_settings();
    kit::WDialogSelect(id::DLG_MAIN_PANEL);
    for (const ids::page_row& r : ids::PAGE_TABLE) kit::WDialogTabState(id::TAB_MAIN, r.page, 1);
  }
  void TearDown() override {
    record_env_.reset();
    tmp_env_.reset();
    EosFileTest::TearDown();
  }

  static void install_calculator(const fs::path& folder) {
    fs::copy_file(KALVOR7_FAKE_CALCULATOR, folder / "vumocalc", fs::copy_options::overwrite_existing);
    fs::permissions(folder / "vumocalc", fs::perms::owner_all);
  }

  // The main panel on a tab page and its inner page.
  static void show(int tab_page, int inner_page = 0) {
    kit::WDialogSelect(id::DLG_MAIN_PANEL);
    kit::WDialogSetTab(id::TAB_MAIN, tab_page);
    // An inner page of 0 means the outer tab is enough. Otherwise the table row gives the dialog
    // to select and its inner tab control; a tab page without a row is left at its outer tab.
    if (const ids::page_row* r = ids::page_row_of(tab_page); r && inner_page != 0) {
      kit::WDialogSelect(r->page);
      kit::WDialogSetTab(r->inner_tabs, inner_page);
    }
  }

  // The record is not cleared between calls, so once true this stays true for the rest of the
  // test.
  bool launched() const { return fs::exists(record_ / "arguments"); }
  std::vector<std::string> arguments() const { return nul_separated(read_text(record_ / "arguments")); }

  fs::path tmp_, record_;
  // Optional, since the values depend on root_, known only in SetUp, and TearDown must end them
  // before the base class's teardown.
  std::optional<scoped_env> tmp_env_, record_env_;
};

TEST_F(CalculatorLaunchTest, TheShownEosGoesAsOneAbsoluteArgumentAndIsRemovedAfter) {
  edat.eos(11) = eos_of(2, 0, "c axis, EoS2");
  iactive_eosc(2) = 1;
  show(id::PAGE_C, id::PAGE_EOS_C2);
  const std::set<std::string> before = listing(start_);
  em_calculator();

  ASSERT_TRUE(launched());
  const std::vector<std::string> args = arguments();
  ASSERT_EQ(args.size(), 1u);
  const fs::path file(args[0]);
  EXPECT_TRUE(file.is_absolute());
  EXPECT_EQ(file.parent_path(), tmp_);
  EXPECT_EQ(file.extension(), ".eos");
  EXPECT_FALSE(fs::exists(file));
  EXPECT_EQ(edat.eos(11).savedate, FIXED_SAVE_DATE);
  EXPECT_EQ(read_text(record_ / "eos"), header_eos_text(FIXED_CLOCK) + eos_text(edat.eos(11)));
  // A literal check beside the comparison above, whose expected text comes from the program's own
  // writers.
  EXPECT_NE(read_text(record_ / "eos").find("Title =c axis, EoS2"), std::string::npos);
  EXPECT_TRUE(listing(tmp_).empty());
  EXPECT_EQ(listing(start_), before);
  EXPECT_EQ(var_workdir, cwd() + "/");
  EXPECT_TRUE(user.boxes().empty());
}

TEST_F(CalculatorLaunchTest, NothingRunsWithoutAnActiveEosShown) {
  // Every slot is filled and all c flags are set, so an empty slot cannot explain a refusal. In
  // the first three rows the page decides; in the last, the b axis flag, which is not set here.
  for (int s = 1; s <= N_SLOTS; ++s) edat.eos(s) = eos_of(2, 0, "slot");
  iactive_eosc.fill(1);
  iactive_eosv(1) = 1;
  const struct {
    const char* name;
    int tab, inner;
  } cases[] = {
      {"V-CV page", id::PAGE_C, id::PAGE_VCV_C},
      {"Norm. Param", id::PAGE_NORM, 0},
      {"Data", id::PAGE_DATA, 0},
      {"inactive slot", id::PAGE_B, id::PAGE_EOS_B1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    show(c.tab, c.inner);
    em_calculator();
    EXPECT_FALSE(launched());
  }
  EXPECT_TRUE(listing(tmp_).empty());
  EXPECT_TRUE(user.boxes().empty());
}

TEST_F(CalculatorLaunchTest, AMissingCalculatorIsToldAndNothingIsWritten) {
  edat.eos(1) = eos_of(2, 0, "volume");
  iactive_eosv(1) = 1;
  show(id::PAGE_VOLUME, id::PAGE_EOS_V1);
  fs::remove(install_ / "vumocalc");
  // The folder of the running program (this test's) is tried after KALVOR7's.
  const std::string own = fs::read_symlink("/proc/self/exe").parent_path().string() + "/";
  // A calculator beside the test binary would be found as the second place and started, and the
  // check for the box would mean nothing.
  ASSERT_FALSE(fs::exists(own + "vumocalc"));
  em_calculator();
  ASSERT_EQ(box_texts().size(), 1u);
  EXPECT_EQ(box_texts()[0],
            "Sorry, but I cannot found the Vumocal program in " + (install_ / "").string() + " nor in " + own);
  // Without KALVOR7 only the program's own folder; never the current one.
  install_calculator(start_);
  var_kalvor.clear();
  em_calculator();
  // Boxes add up over the test, so the second call's text is at index 1.
  ASSERT_EQ(box_texts().size(), 2u);
  EXPECT_EQ(box_texts()[1], "Sorry, but I cannot found the Vumocal program in " + own);
  EXPECT_FALSE(launched());
  EXPECT_TRUE(listing(tmp_).empty());
  fs::remove(start_ / "vumocalc");
}

// Needs no fixture: the places are worked out from strings alone, which lets the Windows row run
// on any platform.
TEST(CalculatorPlaces, InstallFolderFirstThenTheProgramsOwnEachOnce) {
  struct row {
    const char* name;
    const char* install;
    const char* own;
    bool windows;
    std::vector<std::string> places;
    const char* told;  // the text when none holds the program
  };
  const row rows[] = {
      {"both", "/opt/k7/", "/usr/local/k7/", false, {"/opt/k7/vumocalc", "/usr/local/k7/vumocalc"},
       "Sorry, but I cannot found the Vumocal program in /opt/k7/ nor in /usr/local/k7/"},
      {"KALVOR7 unset", "", "/usr/local/k7/", false, {"/usr/local/k7/vumocalc"},
       "Sorry, but I cannot found the Vumocal program in /usr/local/k7/"},
      {"the same folder", "/usr/local/k7/", "/usr/local/k7/", false, {"/usr/local/k7/vumocalc"},
       "Sorry, but I cannot found the Vumocal program in /usr/local/k7/"},
      {"Windows", "C:\\K7\\", "", true, {"C:\\K7\\vumocalc.exe"},
       "Sorry, but I cannot found the Vumocal program in C:\\K7\\"},
      {"nowhere to look", "", "", false, {},
       "Sorry, but I cannot found the Vumocal program in any folder: KALVOR7 is not set and the program's own "
       "folder is unknown"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    const std::vector<std::string> places = kalvor7::calculator_places(r.install, r.own, r.windows);
    EXPECT_EQ(places, r.places);
    // The message is made from the places alone: "/opt/k7/vumocalc" is told as "/opt/k7/", and an
    // empty list gets a sentence of its own.
    EXPECT_EQ(kalvor7::calculator_missing_text(places), r.told);
  }
}

TEST_F(CalculatorLaunchTest, FolderNamesNeverChangeWhatRuns) {
  const fs::path odd = root_ / "my \"install\" $HOME `id` 'x'";
  fs::create_directories(odd);
  install_calculator(odd);
  var_kalvor = (odd / "").string();
  edat.eos(1) = eos_of(2, 0, "volume");
  iactive_eosv(1) = 1;
  show(id::PAGE_VOLUME, id::PAGE_EOS_V1);
  em_calculator();
  ASSERT_TRUE(launched());
  EXPECT_EQ(arguments().size(), 1u);
  EXPECT_TRUE(user.boxes().empty());
  EXPECT_TRUE(listing(tmp_).empty());
}

TEST_F(CalculatorLaunchTest, AProgramThatCannotStartIsTold) {
  write_text(install_ / "vumocalc", "not a program\n");
  // The file is there but has no execute bit, so the search finds it and the start fails. That is
  // why the box names the program and not the folders searched.
  fs::permissions(install_ / "vumocalc", fs::perms::owner_read | fs::perms::owner_write);
  edat.eos(1) = eos_of(2, 0, "volume");
  iactive_eosv(1) = 1;
  show(id::PAGE_VOLUME, id::PAGE_EOS_V1);
  em_calculator();
  ASSERT_EQ(box_texts().size(), 1u);
  EXPECT_EQ(box_texts()[0], "The calculator " + (install_ / "vumocalc").string() + " could not be started");
  // The temporary file must go on this path too, although no calculator ever ran to read it.
  EXPECT_TRUE(listing(tmp_).empty());
}

}  // namespace
}  // namespace fit_test
