// Random keyword files through the keyword readers, with keywords taken
// from the input and ranges that start before and run past the array.
// Arrays are small: lines with more numbers must be cut, never overrun.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_lines.h"
#include "pelk_string_utilities.h"

using namespace pelk_string_utilities;

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> lines = kalvor7_fuzz::lines_of(data, size);
  const int n = static_cast<int>(lines.size());
  // Keywords: the first word of each of the first lines, and a few fixed ones.
  std::vector<std::string> keys = {"cell", "title", "", " ", "cell "};
  for (std::size_t i = 0; i < lines.size() && i < 4; ++i) {
    std::string rest = lines[i];
    keys.push_back(cutst(rest).substr(0, 12));
  }
  const std::array<int, 4> starts = {-2, 0, 1, n / 2 + 1};
  for (const std::string& key : keys)
    for (int start : starts) {
      const int last = n + 3 - start % 3;
      std::array<float, 3> v{};
      std::array<int, 3> iv{};
      std::array<float, 3> e{};
      int count = -1;

      int first = start;
      std::string text;
      read_key_strval(lines, first, last, key, text, v, iv, count, '#');
      check(count >= 0 && count <= 4);
      check(first == start || (first >= 1 && first <= n));

      first = start;
      std::string key_text;
      read_key_value(lines, first, last, key, v, iv, count, std::nullopt, &key_text);
      check(count >= 0 && count <= 4);
      check(first == start || (first >= std::max(start, 1) && first <= n));

      first = start;
      read_key_valuestd(lines, first, last, key, v, e, count, '!');
      check(count >= 0 && count <= 4);
      check(first == start || (first >= std::max(start, 1) && first <= n));
    }
  return 0;
}
