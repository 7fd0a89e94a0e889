// Golden-file comparison and line splitting for the report tests.
#ifndef KALVOR7_TESTS_EOS_REPORT_GOLDEN_H
#define KALVOR7_TESTS_EOS_REPORT_GOLDEN_H

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace kalvor7_test {

inline std::string read_file(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Compares a writer's output with tests/data/reports/<name>. A mismatch
// leaves the output in the build folder for a diff.
inline ::testing::AssertionResult matches_golden(const std::string& actual, const std::string& name) {
  const std::filesystem::path golden = std::filesystem::path(KALVOR7_TEST_DATA) / "reports" / name;
  if (std::filesystem::exists(golden) && read_file(golden) == actual) return ::testing::AssertionSuccess();
  const std::filesystem::path dir = std::filesystem::path(KALVOR7_BUILD_DIR) / "report_actual";
  std::filesystem::create_directories(dir);
  std::ofstream(dir / name, std::ios::binary) << actual;
  return ::testing::AssertionFailure() << name << " differs from its golden file; output kept in " << (dir / name);
}

inline std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

inline bool has_line(const std::vector<std::string>& lines, const std::string& wanted) {
  for (const std::string& l : lines) {
    if (l == wanted) return true;
  }
  return false;
}

}  // namespace kalvor7_test

#endif
