// Random texts through the text utilities: consecutive lines are taken as
// text and substring, name and separator. Results must stay within their
// stated sizes, positions within the text, replacements exact.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_lines.h"
#include "pelk_string_utilities.h"

using namespace pelk_string_utilities;

namespace {

// Length up to the last non-blank, so "ab  " gives 2 and an all-blank or empty text gives 0. Only
// spaces count as blanks here; a tab is kept.
std::size_t trimmed(const std::string& s) {
  const std::size_t i = s.find_last_not_of(' ');
  return i == std::string::npos ? 0 : i + 1;
}

void check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> lines = kalvor7_fuzz::lines_of(data, size);
  init_err_string();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& text = lines[i];
    // The index wraps, so the last line takes the first as its substring and a lone line is paired
    // with itself. lines_of returns at least one line even for empty input, so the modulus is
    // never zero.
    const std::string& sub = lines[(i + 1) % lines.size()];

    check(pack_string(text).size() == trimmed(text));
    check(strip_string(text, sub).size() == trimmed(text));
    const int n = string_count(text, sub);
    check(n >= 0 && static_cast<std::size_t>(n) <= trimmed(text));

    std::array<int, 4> pos{};
    int count = -1;
    get_substring_positions(text, sub, pos, count);
    // The count may be one more than the four slots, so the loops below stop at min(count, 4) to
    // stay inside pos.
    check(count >= 0 && count <= 5);
    for (int k = 1; k < std::min(count, 4); ++k) check(pos[k] > pos[k - 1]);
    for (int k = 0; k < std::min(count, 4); ++k) check(pos[k] >= 1 && static_cast<std::size_t>(pos[k]) <= trimmed(text));

    std::string base, dir, ext;
    get_basename(text, sub, base);
    get_dirname(text, dir);
    get_extension(text, ext, (i & 1) != 0);
    check(base.size() <= text.size() && dir.size() <= text.size() && ext.size() <= text.size());
    check(text.find(base) != std::string::npos && text.find(dir) != std::string::npos);

    std::string low = text, up = text;
    lcase(low);
    ucase(up);
    check(low.size() == text.size() && up.size() == text.size() && l_case(up) == l_case(text));

    // One pass from the left: each non-overlapping occurrence of the whole
    // substring replaced once.
    const std::string rep = lines[(i + 2) % lines.size()].substr(0, 16);
    std::string replaced = text, warning;
    sstring_replace(replaced, sub, rep, warning);
    // An empty substring would never advance the counting loop, so it is kept out and must leave
    // the text unchanged.
    if (!sub.empty()) {
      std::size_t occurrences = 0;
      for (std::size_t p = text.find(sub); p != std::string::npos; p = text.find(sub, p + sub.size())) ++occurrences;
      // Removed lengths are added on the left to avoid unsigned subtraction: "aaa" with "aa"
      // replaced by "b" gives "ba", and 2 + 2 == 3 + 1.
      check(replaced.size() + occurrences * sub.size() == text.size() + occurrences * rep.size());
    } else {
      check(replaced == text);
    }
    check(warning.empty());

    // Capped at the number of lines, so the count passed never exceeds the list.
    const int c = std::min<int>(static_cast<int>(lines.size()), static_cast<int>(text.size() % 7));
    (void)equal_sets_text(lines, c, lines, c, text.size() % 3, sub.size() % 3);
  }
  int unit = 0;
  get_logunit(unit);
  check(unit >= 7 && unit <= 499);
  return 0;
}
