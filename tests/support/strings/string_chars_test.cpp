// Sets of characters: the scans agree with string_view's own for every set
// and start, bytes above 127 and NUL included.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "pelk_string_utilities.h"

using namespace pelk_string_utilities;

TEST(StringChars, ScansFindWhatStringViewFinds) {
  using namespace std::string_literals;
  struct row {
    std::string members, text;
  };
  const row rows[] = {
      {" \t,", "  1.5,\t2 ,3"},
      {"#!", "1 2 3 ! note # more"},
      {" \t", ""},
      {"", "anything"},
      {"\xE9\xFF", "caf\xE9 \xFF end"},
      {"\0"s, "a\0b"s},
      {"abc", "cabbage"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.text);
    const char_set set(r.members);
    const std::string_view text(r.text), members(r.members);
    for (std::size_t from = 0; from <= text.size() + 1; ++from) {
      EXPECT_EQ(find_in(text, set, from), text.find_first_of(members, from)) << from;
      EXPECT_EQ(find_not_in(text, set, from), text.find_first_not_of(members, from)) << from;
    }
  }
  // Built at compile time.
  constexpr char_set digits("0123456789");
  static_assert(find_in("ab7c", digits) == 2 && find_not_in("12x", digits) == 2);
  static_assert(find_in("abc", digits) == std::string_view::npos);
}
