// Golden-file comparison, line splitting and the numbers of a P-T table's
// row for the report tests.
#ifndef KALVOR7_TESTS_EOS_REPORT_GOLDEN_H
#define KALVOR7_TESTS_EOS_REPORT_GOLDEN_H

#include <gtest/gtest.h>

#include <cmath>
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

// The words of a P-T table's row: P, T, then the value and the esd of V,
// V/V0T, K, K', K'', f, NP, dK/dT and alpha, then the optional columns.
inline std::vector<std::string> words_of(const std::string& row) {
  std::istringstream in(row);
  return {std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
}
enum column { c_v = 2, c_vv0 = 4, c_k = 6, c_kp = 8, c_kpp = 10, c_f = 12, c_np = 14, c_dkdt = 16, c_alpha = 18 };
inline constexpr column value_columns[] = {c_v, c_vv0, c_k, c_kp, c_kpp, c_f, c_np, c_dkdt, c_alpha};

// A number of the table against a reference: within rel of it, or half a
// unit of its last printed decimal.
inline ::testing::AssertionResult shown_near(const std::string& word, double expected, double rel) {
  const std::size_t dot = word.find('.');
  const int decimals = dot == std::string::npos ? 0 : static_cast<int>(word.size() - dot - 1);
  const double shown = std::stod(word);
  const double tol = rel * std::fabs(expected) + 0.5 * std::pow(10.0, -decimals);
  if (std::fabs(shown - expected) <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << word << " differs from " << expected << " by more than " << tol;
}

}  // namespace kalvor7_test

#endif
