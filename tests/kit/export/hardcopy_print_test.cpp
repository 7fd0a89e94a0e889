// Printing: the page goes to the print command in a private temporary file,
// whatever the temporary folder is called; a command that fails, cannot
// start, or is not there is told in a box.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>

#include "core/commands.h"
#include "hardcopy_fixture.h"

namespace {

using namespace kit_test;

class PrintTest : public HardcopyTest {
 protected:
  void SetUp() override {
    HardcopyTest::SetUp();
    // The environment is shared by the whole process, so the variables the tests change are saved
    // first. The values are copied, because a later setenv may invalidate the pointer getenv gave.
    for (const char* name : {"KALVOR7_PRINT_COMMAND", "TMPDIR", "PATH"}) {
      const char* v = std::getenv(name);
      saved_[name] = v ? std::optional<std::string>(v) : std::nullopt;
    }
    // Made after the base set-up, which empties and recreates the test's folder. With a folder of
    // its own, a leftover temporary file can be seen simply by the folder not being empty.
    temp = dir / "tmp";
    fs::create_directories(temp);
    ::setenv("TMPDIR", temp.c_str(), 1);
  }
  void TearDown() override {
    // A variable that was not set is unset again; setting it to an empty string would not be the
    // same thing.
    for (const auto& [name, value] : saved_) {
      if (value) ::setenv(name.c_str(), value->c_str(), 1);
      else ::unsetenv(name.c_str());
    }
    HardcopyTest::TearDown();
  }

  // The macro is a string literal joined to the blank at compile time. The destination goes in
  // unquoted.
  static std::string copy_to(const fs::path& dest) { return KIT_PRINT_COPY " " + dest.string(); }

  // As the fitting program prints: the driver, option 5, a hard copy
  // without a name, the redraw, the end. The print command runs on its
  // own; the test then waits for it as no program does.
  void print_sample(int driver) {
    kit::IGrHardCopySelect(1, driver);
    kit::IGrHardCopyOptions(5, 1);
    kit::IGrHardCopy("");
    kitdemo::draw_sample_plot(pane);
    kit::IGrHardCopy("S");
    // Read before waiting, so it holds what the printing call itself reported; a command that
    // fails while running shows up only in the box.
    error_after_print = kit::WInfoError(1);
    kit::core::finish_commands();
  }
  int error_after_print = kit::ErrNone;

  // The page that arrived: PostScript of one page that ghostscript reads
  // and finds ink on.
  void expect_page(const fs::path& printed) {
    const std::string ps = slurp(printed);
    EXPECT_EQ(ps.rfind("%!PS-Adobe-3.0\n", 0), 0u);
    std::size_t pages = 0;
    // The leading newline ties the match to the start of a line, and the colon keeps the
    // "%%Pages:" comment from counting as a page.
    for (std::size_t at = ps.find("\n%%Page:"); at != std::string::npos; at = ps.find("\n%%Page:", at + 1)) ++pages;
    EXPECT_EQ(pages, 1u);
    const ran bbox = run("gs -dSAFER -q -dNOPAUSE -dBATCH -sDEVICE=bbox " + quoted(printed));
    EXPECT_EQ(bbox.status, 0) << bbox.output;
    EXPECT_NE(bbox.output.find("%%BoundingBox:"), std::string::npos) << bbox.output;
    // Ghostscript reports a box of zeros for a page without marks, so a readable but blank page
    // fails here.
    EXPECT_EQ(bbox.output.find("%%BoundingBox: 0 0 0 0"), std::string::npos) << "an empty page";
  }

  bool temp_is_empty(const fs::path& folder) const { return fs::is_empty(folder); }

  // The count is checked without stopping the test, as a function returning a value cannot use a
  // fatal assertion. With no box, an empty request is returned, so the caller's checks fail
  // instead of reading past the end.
  const kit::core::message_box_request& only_box() const {
    static const kit::core::message_box_request none;
    EXPECT_EQ(user.boxes().size(), 1u);
    return user.boxes().empty() ? none : user.boxes()[0].request;
  }

  fs::path temp;

 private:
  // No value means that the variable was not set, as distinct from set but empty.
  std::map<std::string, std::optional<std::string>> saved_;
};

TEST_F(PrintTest, ThePageReachesTheCommandInAPrivateFileWhateverTheTemporaryFolderIsCalled) {
  // Each of these characters would be split or expanded if the path reached a shell unquoted.
  const fs::path odd = dir / "a b 'q' \"d\" $HOME `x`";
  fs::create_directories(odd);
  struct row {
    const char* name;
    int driver;
    fs::path temp;
  };
  const row rows[] = {
      {"PostScript driver", 2, temp},
      {"printer driver", 10, temp},
      {"a temporary folder of blanks, quotes and $", 2, odd},
  };
  int n = 0;
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    // A new file for each row, so a page printed by an earlier row cannot pass for this one.
    const fs::path printed = dir / ("printed" + std::to_string(++n) + ".ps");
    ::setenv("TMPDIR", r.temp.c_str(), 1);
    ::setenv("KALVOR7_PRINT_COMMAND", copy_to(printed).c_str(), 1);
    print_sample(r.driver);
    EXPECT_EQ(error_after_print, kit::ErrNone);
    for (const auto& b : user.boxes()) ADD_FAILURE() << b.request.text;
    expect_page(printed);
    EXPECT_TRUE(temp_is_empty(r.temp)) << "the temporary file is removed";
  }
}

// The command's failure comes after IGrHardCopy has returned: it is told in
// the box when the program next waits (here: when the test waits).
TEST_F(PrintTest, ACommandThatFailsGivesItsStatusAndTheFirstLineOfItsErrors) {
  ::setenv("KALVOR7_PRINT_COMMAND", (std::string(KIT_PRINT_COPY) + " --exit 3").c_str(), 1);
  print_sample(2);
  const auto& box = only_box();
  EXPECT_EQ(box.title, "Error Message");
  EXPECT_EQ(box.icon, kit::IconStop);
  EXPECT_NE(box.text.find(KIT_PRINT_COPY), std::string::npos) << box.text;
  EXPECT_NE(box.text.find("exit status 3"), std::string::npos) << box.text;
  EXPECT_NE(box.text.find("the printer refused the job"), std::string::npos) << box.text;
  // Only the first line of the command's errors may appear in the box.
  EXPECT_EQ(box.text.find("a second line"), std::string::npos) << box.text;
  EXPECT_TRUE(temp_is_empty(temp));
}

// The empty PATH keeps an lp or lpr installed on the machine from being found. This failure is
// known before any command runs, so the error is already set when the printing call returns.
TEST_F(PrintTest, NoPrintCommandIsToldWithTheCommandsTried) {
  ::unsetenv("KALVOR7_PRINT_COMMAND");
  ::setenv("PATH", "", 1);
  print_sample(2);
  EXPECT_EQ(error_after_print, kit::ErrOs);
  const auto& box = only_box();
  EXPECT_EQ(box.icon, kit::IconStop);
  for (const char* named : {"no print command", "KALVOR7_PRINT_COMMAND", "Wint*printCommand", "lp", "lpr"})
    EXPECT_NE(box.text.find(named), std::string::npos) << box.text;
  EXPECT_TRUE(temp_is_empty(temp));
}

TEST_F(PrintTest, ACommandThatCannotStartIsTold) {
  // The test's folder was emptied in set-up, so nothing of this name can exist there.
  const fs::path missing = dir / "no-such-printer";
  ::setenv("KALVOR7_PRINT_COMMAND", missing.c_str(), 1);
  print_sample(10);
  EXPECT_EQ(error_after_print, kit::ErrOs);
  const auto& box = only_box();
  EXPECT_NE(box.text.find(missing.string()), std::string::npos) << box.text;
  EXPECT_NE(box.text.find("could not be started: No such file or directory"), std::string::npos) << box.text;
  EXPECT_TRUE(temp_is_empty(temp));
}

TEST_F(PrintTest, TheXResourceGivesTheCommandWhenTheEnvironmentDoesNot) {
  const fs::path by_resource = dir / "by_resource.ps", by_variable = dir / "by_variable.ps";
  ::unsetenv("KALVOR7_PRINT_COMMAND");
  user.resource("printCommand", copy_to(by_resource));
  print_sample(2);
  expect_page(by_resource);
  // Removed so that, if the file is back after the second print, the resource was used although
  // the variable was set; the variable must win.
  fs::remove(by_resource);
  ::setenv("KALVOR7_PRINT_COMMAND", copy_to(by_variable).c_str(), 1);
  print_sample(2);
  expect_page(by_variable);
  EXPECT_FALSE(fs::exists(by_resource));
  EXPECT_TRUE(user.boxes().empty());
}

TEST_F(PrintTest, ThePrinterDriverWithANameWritesThePageThereAndPrintsNothing) {
  ::setenv("KALVOR7_PRINT_COMMAND", (std::string(KIT_PRINT_COPY) + " --exit 3").c_str(), 1);
  kit::IGrHardCopySelect(1, 10);
  // expect_page then rejects an EPS first line, which shows that the option did not carry over to
  // the printer driver.
  kit::IGrHardCopyOptions(22, 1);  // EPS, which a page to print is not
  kit::IGrHardCopy((dir / "page.prn").string());
  kitdemo::draw_sample_plot(pane);
  kit::IGrHardCopy("S");
  EXPECT_TRUE(user.boxes().empty());
  expect_page(dir / "page.prn");
}

TEST_F(PrintTest, AnEmptyNameWithAFileDriverIsRefused) {
  const fs::path printed = dir / "printed.ps";
  ::setenv("KALVOR7_PRINT_COMMAND", copy_to(printed).c_str(), 1);
  // These are the bitmap, metafile and SVG drivers of the formats test; with the PostScript
  // driver, an empty name means printing.
  for (int driver : {6, 11, 3}) {
    SCOPED_TRACE(driver);
    kit::IGrHardCopySelect(1, driver);
    kit::IGrHardCopy("");
    kitdemo::draw_sample_plot(pane);
    kit::IGrHardCopy("S");
    EXPECT_EQ(kit::WInfoError(1), kit::ErrArgument);
    EXPECT_FALSE(fs::exists(printed));
    // A refused hard copy must leave nothing open, or the next round would start inside it.
    EXPECT_FALSE(kit::hardcopy::is_open());
  }
  // The boxes add up over the loop, one for each refused driver.
  ASSERT_EQ(user.boxes().size(), 3u);
  EXPECT_NE(user.boxes()[0].request.text.find("no file name"), std::string::npos);
}

}  // namespace
