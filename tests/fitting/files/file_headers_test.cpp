// The framed headers of the fitting program's files, byte for byte against
// blocks built from their tables, and the clock read once per block.
#include <sstream>
#include <string>

#include "files/file_headers.h"
#include "fitting/fit_fixture.h"

namespace fit_test {
namespace {

using namespace kalvor7;

constexpr kit::os::clock_reading third_of_february{2021, 2, 3, 23, 59, 7};

TEST(FileHeaders, WideAndNarrowBlocksAsTabled) {
  const fs::path data = fs::path(KALVOR7_TEST_DATA) / "fitting";
  EXPECT_EQ(header_eos_text(third_of_february), read_text(data / "header_eos.golden"));
  EXPECT_EQ(header_prog_text(third_of_february), read_text(data / "header_prog.golden"));
}

TEST(FileHeaders, FieldsAreZeroPaddedDayFirst) {
  const struct {
    kit::os::clock_reading when;
    const char* date_line;
  } rows[] = {
      {{2021, 2, 3, 0, 0, 0}, "Date: 03/02/2021"},
      {{1999, 12, 31, 23, 59, 59}, "Date: 31/12/1999"},
      {{2024, 1, 1, 0, 0, 1}, "Date: 01/01/2024"},
  };
  for (const auto& r : rows) {
    const std::string eos = header_eos_text(r.when);
    const std::string date_line = split_lines(eos)[7];
    EXPECT_EQ(date_line.substr(11, 16), r.date_line);
    char time[16];
    std::snprintf(time, sizeof time, "Time: %02d:%02d:%02d", r.when.hour, r.when.minute, r.when.second);
    EXPECT_EQ(date_line.substr(11 + 49, 14), time);
    EXPECT_EQ(split_lines(header_prog_text(r.when))[4].substr(8, 16), r.date_line);
  }
}

TEST(FileHeaders, EveryLineButTheLastIsAComment) {
  for (const std::string& text : {header_eos_text(third_of_february), header_prog_text(third_of_february)}) {
    const std::vector<std::string> lines = split_lines(text);
    ASSERT_GE(lines.size(), 7u);
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) EXPECT_EQ(lines[i].substr(0, 2), " !");
    EXPECT_EQ(lines.back(), " ");
  }
}

TEST(FileHeaders, WrittenBlocksCarryTheClockOfTheirCall) {
  // The block written now is the block of the moment it read, one reading
  // for the date and the time: compare with the readings around it.
  std::ostringstream wide, narrow;
  const kit::os::clock_reading before = kit::os::read_clock();
  write_header_eos(wide);
  write_header_prog(narrow);
  const kit::os::clock_reading after = kit::os::read_clock();
  const bool wide_ok = wide.str() == header_eos_text(before) || wide.str() == header_eos_text(after);
  const bool narrow_ok = narrow.str() == header_prog_text(before) || narrow.str() == header_prog_text(after);
  if (before.second == after.second) {
    EXPECT_EQ(wide.str(), header_eos_text(before));
    EXPECT_EQ(narrow.str(), header_prog_text(before));
  }
  EXPECT_TRUE(wide_ok);
  EXPECT_TRUE(narrow_ok);
}

}  // namespace
}  // namespace fit_test
