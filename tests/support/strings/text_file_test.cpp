// Whole-file reading: counting, the END-line stop, blank and long lines,
// reading past the end of the file and the missing-file text.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "pelk_string_utilities.h"

using namespace pelk_string_utilities;
namespace fs = std::filesystem;

namespace {

class TextFile : public ::testing::Test {
 protected:
  fs::path dir;
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("k7_textfile_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
    init_err_string();
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string write(const std::string& name, const std::string& body) {
    const fs::path p = dir / name;
    std::ofstream(p, std::ios::binary) << body;
    return p.string();
  }
};

}  // namespace

TEST_F(TextFile, CountsLines) {
  struct row {
    const char* name;
    std::string body;
    std::optional<std::string_view> key;
    int n;
  };
  const std::string longline(400, 'x');
  const row rows[] = {
      {"blank lines count", "a\n\nb\n", std::nullopt, 3},
      {"no final newline", "a\nb", std::nullopt, 2},
      {"long line counts once", longline + "\nz\n", std::nullopt, 2},
      {"END stops before the matching line", "A\n  end of data\nB\n", "END", 1},
      {"blank key matches the first line", "A\nB\n", "   ", 0},
      {"empty file", "", std::nullopt, 0},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    int n = -1;
    number_lines(write("f.txt", r.body), n, r.key);
    EXPECT_EQ(n, r.n);
    EXPECT_FALSE(err_string);
  }
  int n = -1;
  number_lines((dir / "missing.dat").string(), n);
  EXPECT_EQ(n, 0);
  EXPECT_FALSE(err_string);
}

TEST_F(TextFile, ReadsCutsAndStopsAtEnd) {
  const std::string name = write("r.txt", "first\r\n" + std::string(300, 'y') + "\nshort\n");
  std::vector<std::string> lines;
  auto r = reading_lines(name, 5, lines, 255);
  EXPECT_FALSE(err_string);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], "first");
  EXPECT_EQ(lines[1], std::string(255, 'y'));
  EXPECT_EQ(lines[2], "short");
  EXPECT_EQ(lines[3], "");
  EXPECT_EQ(lines[4], "");
  EXPECT_EQ(r.lines_read, 3);
  EXPECT_EQ(r.lines_cut, 1);
}

TEST_F(TextFile, MissingFileText) {
  std::vector<std::string> lines{"keep"};
  reading_lines("data.dat", 1, lines);
  EXPECT_TRUE(err_string);
  EXPECT_EQ(err_string_mess, "The filedata.dat does not exist ");
  EXPECT_EQ(lines, std::vector<std::string>{"keep"});
}
