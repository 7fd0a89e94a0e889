// Blank handling shared by the text routines. A blank is the space character
// only: the texts these routines take are blank-padded records, and a tab is
// data to them.
#ifndef PELK_STRING_INTERNAL_H
#define PELK_STRING_INTERNAL_H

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

}  // namespace pelk_string_utilities::internal

#endif
