// Sets of characters looked up in a table (part of pelk_string_utilities,
// included by its header). A scan for the first of a few characters, or the
// first character that is none of them, looks each byte of the text up once;
// string_view's find_first_of and find_first_not_of search the set for every
// byte instead, which the readers of large files feel.
//
//   constexpr char_set separators(" \t,");
//   find_in("1.5,2", separators)      // 3
//   find_not_in("  \t1", separators)  // 3
#ifndef PELK_STRING_CHARS_H
#define PELK_STRING_CHARS_H

#include <array>
#include <cstddef>
#include <string_view>

namespace pelk_string_utilities {

// The members are the bytes of the text it is made from; the table of 256
// entries, one a byte value, is built at compile time from that text.
class char_set {
 public:
  constexpr explicit char_set(std::string_view members) {
    for (const char c : members) in_[static_cast<unsigned char>(c)] = true;
  }
  [[nodiscard]] constexpr bool contains(char c) const { return in_[static_cast<unsigned char>(c)]; }

 private:
  std::array<bool, 256> in_{};
};

// The position of the first byte at or after `from` that is in the set (find_in)
// or is not (find_not_in); npos when there is none.
[[nodiscard]] constexpr std::size_t find_in(std::string_view text, const char_set& set, std::size_t from = 0) {
  for (std::size_t i = from; i < text.size(); ++i)
    if (set.contains(text[i])) return i;
  return std::string_view::npos;
}

[[nodiscard]] constexpr std::size_t find_not_in(std::string_view text, const char_set& set, std::size_t from = 0) {
  for (std::size_t i = from; i < text.size(); ++i)
    if (!set.contains(text[i])) return i;
  return std::string_view::npos;
}

}  // namespace pelk_string_utilities

#endif
