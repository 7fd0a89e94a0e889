// A text (the input of a fuzz target) cut into lines at each line feed.
#ifndef KALVOR7_TESTS_FUZZ_LINES_H
#define KALVOR7_TESTS_FUZZ_LINES_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kalvor7_fuzz {

inline std::vector<std::string> lines_of(std::string_view input) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start <= input.size()) {
    const std::size_t nl = input.find('\n', start);
    const std::size_t end = nl == std::string_view::npos ? input.size() : nl;
    lines.emplace_back(input.substr(start, end - start));
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  return lines;
}

inline std::vector<std::string> lines_of(const uint8_t* data, size_t size) {
  return lines_of(std::string_view(reinterpret_cast<const char*>(data), size));
}

}  // namespace kalvor7_fuzz

#endif
