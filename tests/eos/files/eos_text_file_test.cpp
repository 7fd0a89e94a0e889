// Whole-file text for the readers: what counts as text, where lines end, and
// every EoS file and data file of tests/data read as before.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "pelk_eos.h"
#include "pelk_string_utilities.h"

using namespace pelk_eos;

TEST(TextFile, LinesEndAtLineFeedsCarriageReturnsOrBoth) {
  struct row {
    const char* name;
    std::string text;
    std::vector<std::string> lines;
  };
  const row rows[] = {
      {"line feeds", "a\nb\n", {"a", "b"}},
      {"no end on the last line", "a\nb", {"a", "b"}},
      {"CR LF", "a\r\nb\r\n", {"a", "b"}},
      {"CR alone", "a\rb\r", {"a", "b"}},
      {"mixed", "a\r\n\rb\n\nc", {"a", "", "b", "", "c"}},
      {"CR then CR LF", "a\r\r\nb", {"a", "", "b"}},
      {"blank lines count", "\n\n", {"", ""}},
      {"empty text", "", {}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(text_lines(r.text), r.lines);
  }
  EXPECT_EQ(text_lines("abcdef\nxy", 4), (std::vector<std::string>{"abcd", "xy"}));
}

TEST(TextFile, NulBytesAndUtf16AreNoText) {
  EXPECT_TRUE(is_text("Title =Quartz\n"));
  EXPECT_TRUE(is_text(""));
  EXPECT_TRUE(is_text("\xEF\xBB\xBFTitle =\xC3\xA9\n"));  // UTF-8, also with its mark
  EXPECT_FALSE(is_text(std::string("Title =Qu\0artz\n", 15)));
  EXPECT_FALSE(is_text("\xFF\xFET"));
  EXPECT_FALSE(is_text("\xFE\xFF"));
  std::string missing = "stale";
  EXPECT_FALSE(read_file_bytes(std::string(KALVOR7_TEST_DATA) + "/no_such_file", missing));
  EXPECT_TRUE(missing.empty());
  EXPECT_FALSE(read_file_bytes(KALVOR7_TEST_DATA, missing));  // a folder
}

TEST(TextFile, FailureTextsNameTheFile) {
  struct row {
    const char* message;
    const char* kind;
    const char* file;
    const char* shown;
  };
  const row rows[] = {
      {"No EoS found in EoS file ", "EoS file", "/u/q.eos", "No EoS found in EoS file /u/q.eos"},
      {"Impossible to read the file ", "data file", " /u/empty.dat ", "Impossible to read the file /u/empty.dat"},
      {"Error reading data at line 5: NaN is not a finite number", "data file", "/u/a b.dat",
       "Error reading data at line 5: NaN is not a finite number (data file /u/a b.dat)"},
      {"Error reading the EoS Model number   ", "EoS file", "q.eos", "Error reading the EoS Model number (EoS file q.eos)"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.message);
    EXPECT_EQ(naming_file(r.message, r.kind, r.file), r.shown);
  }
}

// The readers take a file whole and cut it into lines themselves; every text
// file of tests/data with line feeds alone reads exactly as it did when the
// lines came from the line-by-line routines.
TEST(TextFile, EveryFileOfTheTestDataReadsAsItsLines) {
  namespace fs = std::filesystem;
  namespace su = pelk_string_utilities;
  int eos_files = 0, data_files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(KALVOR7_TEST_DATA)) {
    const fs::path& path = entry.path();
    if (!entry.is_regular_file() || path.parent_path().filename() == "bad") continue;
    const std::string ext = path.extension().string();
    if (ext != ".eos" && ext != ".dat") continue;
    // Files with other line ends or no text (fuzz seeds) are read otherwise
    // on purpose; so are files that stop inside a line (cut short), which a
    // list of lines cannot tell.
    std::string bytes;
    ASSERT_TRUE(read_file_bytes(path.string(), bytes));
    if (!is_text(bytes) || bytes.find('\r') != std::string::npos) continue;
    if (!bytes.empty() && bytes.back() != '\n') continue;
    SCOPED_TRACE(path.string());
    int n = 0;
    su::number_lines(path.string(), n);
    std::vector<std::string> lines;
    if (ext == ".eos") {
      su::reading_lines(path.string(), n, lines, 1024);
      init_err_eos();
      EOS_LIST_TYPE by_lines;
      read_eos_blocks(lines, by_lines);
      const bool err = err_eos;
      const std::string mess = err_eos_mess, warn = warn_eos_mess;
      init_err_eos();
      EOS_LIST_TYPE whole;
      read_multiple_eos_file(path.string(), whole);
      EXPECT_EQ(err_eos, err);
      EXPECT_EQ(err_eos_mess, mess);
      EXPECT_EQ(warn_eos_mess, warn);
      ASSERT_EQ(whole.n, by_lines.n);
      for (int k = 1; k <= whole.n; ++k) EXPECT_EQ(whole.eos(k), by_lines.eos(k));
      ++eos_files;
    } else {
      su::reading_lines(path.string(), n, lines, std::string::npos);
      EOS_DATA_LIST_TYPE by_lines, whole;
      read_eos_datalines(lines, by_lines);
      const bool err = err_eos;
      const std::string mess = err_eos_mess;
      read_eos_datafile(path.string(), whole);
      EXPECT_EQ(err_eos, err);
      EXPECT_EQ(err_eos_mess, mess);
      EXPECT_TRUE(whole == by_lines);
      ++data_files;
    }
  }
  EXPECT_GE(eos_files, 10);
  EXPECT_GE(data_files, 40);
}

TEST(TextFile, ADataFileOfMegabytesReadsAsItsLines) {
  // The reader gives the text it has passed back as it goes; points and a
  // failure at a late line must be as the lines give them all the same.
  namespace fs = std::filesystem;
  const fs::path path = fs::temp_directory_path() / ("k7_megabytes_" + std::to_string(::getpid()) + ".dat");
  std::vector<std::string> lines{"Title=Megabytes", "Format T sigT P sigP V sigV"};
  std::string good;
  for (int i = 0; good.size() < 7u * 1024 * 1024; ++i) {
    const std::string line = std::to_string(300 + i % 900) + "  0.5  " + std::to_string(i % 997) + "." +
                             std::to_string(i % 10) + "  0.01  " + std::to_string(100000 - i % 50000) +
                             ".25  0.02  # point " + std::to_string(i);
    lines.push_back(line);
    good += line + "\n";
  }
  const std::string head = lines[0] + "\n" + lines[1] + "\n";
  struct row {
    const char* name;
    std::string tail;
  };
  const row rows[] = {{"every line good", ""}, {"a late line bad", "310 0.5 1.5 0.01 x 0.02\n"}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    std::vector<std::string> these = lines;
    if (!r.tail.empty()) these.push_back(r.tail.substr(0, r.tail.size() - 1));
    std::ofstream(path, std::ios::binary) << head << good << r.tail;
    EOS_DATA_LIST_TYPE by_lines, whole;
    read_eos_datalines(these, by_lines);
    const bool err = err_eos;
    const std::string mess = err_eos_mess;
    read_eos_datafile(path.string(), whole);
    EXPECT_EQ(err_eos, err);
    EXPECT_EQ(err_eos_mess, mess);
    EXPECT_EQ(err, !r.tail.empty()) << mess;
    EXPECT_GT(whole.n, 100000);
    EXPECT_TRUE(whole == by_lines);
  }
  fs::remove(path);
}
