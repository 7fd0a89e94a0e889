// Blank handling shared by the text routines. A blank is the space character
// only: the texts these routines take are blank-padded records, and a tab is
// data to them.
#ifndef PELK_STRING_INTERNAL_H
#define PELK_STRING_INTERNAL_H

#include <string>
#include <string_view>

namespace pelk_string_utilities::internal {

inline std::string_view skip_blanks(std::string_view s) {
  const std::size_t i = s.find_first_not_of(' ');
  return i == std::string_view::npos ? std::string_view() : s.substr(i);
}

inline std::string_view drop_trailing_blanks(std::string_view s) {
  const std::size_t i = s.find_last_not_of(' ');
  return i == std::string_view::npos ? std::string_view() : s.substr(0, i + 1);
}

inline bool all_blank(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

// Cuts the first blank-delimited word off `rest` (which is then the text after
// the word, left-adjusted) and returns it; empty when nothing is left.
inline std::string_view next_word(std::string_view& rest) {
  rest = skip_blanks(rest);
  const std::size_t i = rest.find(' ');
  const std::string_view word = rest.substr(0, i);
  rest = i == std::string_view::npos ? std::string_view() : skip_blanks(rest.substr(i));
  return word;
}

// The text with every blank removed.
inline std::string without_blanks(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (char c : s)
    if (c != ' ') out += c;
  return out;
}

// Free-form reading of the first item of a text, as a list-directed read
// takes it: leading blanks skipped, the item ends at a blank, a comma or a
// slash. An empty item (a text that is blank or starts with a separator)
// does not read. Reals: an optional sign, digits with at most one point, an
// optional exponent (E or D, either case, with an optional sign), the float
// nearest to the decimal; beyond the float range it does not read, below it
// it reads as 0. Integers: an optional sign and digits within 32 bits. On
// failure the value is left alone.
std::string_view first_item(std::string_view text);
[[nodiscard]] bool read_free_real(std::string_view text, float& value);
[[nodiscard]] bool read_free_int(std::string_view text, int& value);

}  // namespace pelk_string_utilities::internal

#endif
