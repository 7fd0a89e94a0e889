// OS services: running a program without a shell, folders and files, the
// command line, date and time texts, and the text conversions.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "kit.h"
#include "os/os_internal.h"

namespace {

using namespace kit;

// Checks the system services by their visible effects. Each OsTest case gets a scratch folder
// named after the process id; SetUp makes it and TearDown deletes it. The command tests start a
// helper program that writes its arguments to a file separated by NUL characters, and this
// function splits that file again so that the received list can be compared with the one sent.
// Failures are read back through WInfoError(1) after the call under test. The OsTextTest cases
// need no folder and compare conversion results directly.
std::vector<std::string> read_args(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::string> out;
  std::string item;
  while (std::getline(in, item, '\0')) out.push_back(item);
  return out;
}

class OsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The result is dropped: the read is made so that an error left by an earlier test is not
    // counted against this one.
    WInfoError(1);
    dir_ = std::filesystem::temp_directory_path() / ("kit_os_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    // Saved because FoldersAndFiles changes the working folder of the whole process, which later
    // tests share.
    start_ = std::filesystem::current_path();
  }
  void TearDown() override {
    // Must come before the removal. If the process still stood in the deleted folder, the next
    // SetUp could not ask for its current path.
    std::filesystem::current_path(start_);
    std::filesystem::remove_all(dir_);
  }
  std::filesystem::path dir_, start_;
};

TEST_F(OsTest, CommandPassesEveryArgumentUnchangedAndWaits) {
  const std::string out = (dir_ / "args").string();
  // Blanks, quotes, shell operators and an empty string are all things a shell would split, expand
  // or drop, so an equal list at the end shows that none was involved.
  const std::vector<std::string> argv{
      KIT_ARGV_ECHO, out,
      "with spaces  and \"double\" and 'single' quotes",
      "$HOME ${PATH} $(id) `id` ; rm -rf / && echo | cat > x",
      "",
      "/home/u/data/xtmp.eos",
  };
  const int status = IOsCommand(argv, CommandWait);
  // The program sleeps before it writes: the file is there only because we waited.
  EXPECT_EQ(status, 4);
  // The first two entries are the program and its output file, so the comparison starts at the
  // third.
  EXPECT_EQ(read_args(out), std::vector<std::string>(argv.begin() + 2, argv.end()));
  EXPECT_FALSE(std::filesystem::exists(dir_ / "x"));
  EXPECT_EQ(WInfoError(1), ErrNone);
}

TEST_F(OsTest, CommandThatCannotStartSetsTheError) {
  const std::vector<std::string> argv{(dir_ / "no-such-program").string(), "a"};
  const int status = IOsCommand(argv, CommandWait);
  // Two outcomes are accepted: -1 when the start itself fails, or 127, the customary exit status
  // for a command that was not found. The error code is required only with -1.
  EXPECT_TRUE(status == -1 || status == 127) << status;
  if (status == -1) {
    EXPECT_EQ(WInfoError(1), ErrOs);
  }
  // An empty list names no program, so here -1 is the only accepted answer.
  EXPECT_EQ(IOsCommand(std::vector<std::string>{}, CommandWait), -1);
  EXPECT_EQ(WInfoError(1), ErrOs);
}

TEST_F(OsTest, DetachedCommandReturnsAtOnceAndRunsOnItsOwn) {
  const std::string out = (dir_ / "detached").string();
  const std::vector<std::string> argv{KIT_ARGV_ECHO, out, "x y"};
  // Without the wait flag, 0 reports only that the program was started; its own exit status is not
  // known yet.
  EXPECT_EQ(IOsCommand(argv, 0), 0);
  // Polls up to 100 times at 20 ms, about 2 seconds in all, and stops as soon as the file appears.
  for (int i = 0; i < 100 && !std::filesystem::exists(out); ++i) ::usleep(20000);
  EXPECT_EQ(read_args(out), std::vector<std::string>{"x y"});
}

TEST_F(OsTest, DetachedCommandThatCannotStartSaysWhy) {
  struct row {
    const char* name;
    std::vector<std::string> argv;
    std::string reason;
  };
  const row rows[] = {
      {"no such program", {(dir_ / "no-such-program").string(), "a"}, std::strerror(ENOENT)},
      {"not found in PATH", {"kalvor7-no-such-program-anywhere"}, std::strerror(ENOENT)},
      {"a file that is no program", {(dir_ / "plain.txt").string()}, std::strerror(EACCES)},
  };
  // The file must exist before the loop runs. It is created without execute permission, so
  // starting it gives EACCES; if it were absent the reason would be ENOENT.
  std::ofstream(dir_ / "plain.txt") << "text";
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(IOsCommand(r.argv, 0), -1);
    EXPECT_EQ(WInfoError(1), ErrOs);
    std::string reason;
    // IOsCommand reports only a code, so the same arguments go through the lower-level spawn to
    // compare the reason text.
    EXPECT_EQ(kit::os::spawn(r.argv, false, &reason), -1);
    EXPECT_EQ(reason, r.reason);
  }
}

TEST_F(OsTest, FoldersAndFiles) {
  // Two levels are missing and one name holds a blank, so IOsDirMake has to create the parent
  // folder as well.
  const std::string deep = (dir_ / "a b" / "c").string();
  EXPECT_FALSE(IOsDirExists(deep));
  IOsDirMake(deep);
  EXPECT_EQ(WInfoError(1), ErrNone);
  // Trailing blanks in a folder name are ignored.
  EXPECT_TRUE(IOsDirExists(deep + "  "));
  IOsDirChange(deep);
  std::string here;
  IOsDirName(here);
  EXPECT_EQ(here, deep);
  std::ofstream("f.txt") << "x";
  EXPECT_TRUE(IOsFileExists("f.txt"));
  EXPECT_FALSE(IOsFileExists(deep));  // a folder is not a file
  IOsDeleteFile("f.txt");
  EXPECT_EQ(WInfoError(1), ErrNone);
  EXPECT_FALSE(IOsFileExists("f.txt"));
  IOsDeleteFile("f.txt");
  EXPECT_EQ(WInfoError(1), ErrOs);
  // A failed change must leave the process where it was, which the following IOsDirName confirms.
  IOsDirChange((dir_ / "missing").string());
  EXPECT_EQ(WInfoError(1), ErrOs);
  IOsDirName(here);
  EXPECT_EQ(here, deep);
}

TEST_F(OsTest, CommandLineAndVariables) {
  const char* argv[] = {"prog", "12", "a b", "xtmp.eos"};
  IOsSetArguments(4, argv);
  // The program name is not counted: four entries give 3, and argument 2 is "a b".
  EXPECT_EQ(WInfoSystem(2), 3);
  std::string a;
  IOsArgument(2, a);
  EXPECT_EQ(a, "a b");
  // The third parameter limits the length, so "xtmp.eos" is cut to its first 4 characters.
  IOsArgument(3, a, 4);
  EXPECT_EQ(a, "xtmp");
  // A number past the last argument empties the string instead of keeping the "xtmp" from before.
  IOsArgument(4, a);
  EXPECT_EQ(a, "");
  EXPECT_EQ(WInfoSystem(6), '/');
  EXPECT_NE(WInfoSystem(1), 6);
  ::setenv("KIT_TEST_VARIABLE", "/opt/kalvor7", 1);
  std::string v = "old";
  IOsVariable("KIT_TEST_VARIABLE", v);
  EXPECT_EQ(v, "/opt/kalvor7");
  ::unsetenv("KIT_TEST_VARIABLE");
  IOsVariable("KIT_TEST_VARIABLE", v);
  EXPECT_EQ(v, "");
}

TEST(OsTextTest, DatesAndTimes) {
  // The fourth argument selects the layout: 17 gives day, month name and year, 1 gives day, month
  // and year in digits, 3 puts the year first. The last argument is the separator.
  EXPECT_EQ(WDateToString(2026, 12, 5, 17, '-'), "05-Dec-2026");
  EXPECT_EQ(WDateToString(2021, 6, 9, 1, '/'), "09/06/2021");
  EXPECT_EQ(WDateToString(2021, 6, 9, 3, '-'), "2021-06-09");
  EXPECT_EQ(WTimeToString(7, 5, 0), "07:05:00");
  // The times start at -1 because 0 is a valid hour, minute and second, so a value left unset
  // would go unnoticed.
  int y = 0, mo = 0, d = 0, h = -1, mi = -1, s = -1;
  IOsDate(y, mo, d);
  IOsTime(h, mi, s);
  EXPECT_GE(y, 2024);
  EXPECT_TRUE(mo >= 1 && mo <= 12 && d >= 1 && d <= 31);
  // 60 seconds is allowed for a leap second.
  EXPECT_TRUE(h >= 0 && h < 24 && mi >= 0 && mi < 60 && s >= 0 && s <= 60);
}

TEST(OsTextTest, StringToInteger) {
  struct row {
    const char* text;
    bool ok;
    int value;
  };
  constexpr row rows[] = {
      {"12", true, 12},    {" -5 ", true, -5}, {"+40", true, 40},       {"x", false, 0},
      {"12x", false, 0},   {"", false, 0},     {"1.5", false, 0},      {"99999999999", false, 0},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.text);
    WInfoError(1);
    // A value no row expects: finding it afterwards proves that a failed conversion did not write
    // to the variable.
    int v = -777;
    IStringToInteger(r.text, v);
    EXPECT_EQ(WInfoError(1) == ErrNone, r.ok);
    EXPECT_EQ(v, r.ok ? r.value : -777);
  }
}

TEST(OsTextTest, NumbersToText) {
  struct row {
    float value;
    const char* format;
    const char* text;
  };
  // The width is fixed. 123.4 under F5.2 needs the six characters of 123.40, so five stars appear.
  // Under G12.5, 1.5 is printed as 1.5000 followed by four blanks in the place of an exponent.
  const row rows[] = {
      {0.0123f, "(F12.3)", "       0.012"},
      {-1.5f, "(F6.2)", " -1.50"},
      {0.5f, "(F3.2)", ".50"},          // no room for the leading zero
      {123.4f, "(F5.2)", "*****"},
      {1.5e6f, "(E12.5)", " 0.15000E+07"},
      {-0.000125f, "(E11.3)", " -0.125E-03"},
      {1.5f, "(G12.5)", "  1.5000    "},
      {298.0f, "", "298"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.format);
    EXPECT_EQ(IRealToString(r.value, r.format), r.text);
  }
  EXPECT_EQ(IntegerToString(42, "(I5)"), "   42");
  EXPECT_EQ(IntegerToString(123456, "(I5)"), "*****");
  EXPECT_EQ(IntegerToString(-7), "-7");
}

TEST(OsTextTest, NextWordAndNextInteger) {
  std::string line = "  LastD = /home/u";
  std::string word;
  INextString(line, word);
  EXPECT_EQ(word, "LastD");
  // The word is overwritten with blanks, not cut out: two blanks, five for "LastD" and one more
  // make eight before the "=". The next call therefore finds the following word.
  EXPECT_EQ(line, "        = /home/u");
  INextString(line, word);
  EXPECT_EQ(word, "=");
  std::string blank = "   ";
  INextString(blank, word);
  EXPECT_EQ(word, "");

  std::string text = "Group -3 and 7";
  int v = 0;
  WInfoError(1);
  // Words that are not numbers are passed over, and the number found is consumed, so the second
  // call reaches 7.
  INextInteger(text, v);
  EXPECT_EQ(v, -3);
  INextInteger(text, v);
  EXPECT_EQ(v, 7);
  INextInteger(text, v);
  EXPECT_EQ(WInfoError(1), ErrNumber);
  // When no number is left the variable keeps its last value.
  EXPECT_EQ(v, 7);

  std::vector<int> values{5, -1, 3, 3, 0};
  WSortInteger(values);
  EXPECT_EQ(values, (std::vector<int>{-1, 0, 3, 3, 5}));
}

}  // namespace
