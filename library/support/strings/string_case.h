// Case conversion and trimming of texts (part of pelk_string_utilities,
// included by its header).
#ifndef PELK_STRING_CASE_H
#define PELK_STRING_CASE_H

#include <string>
#include <string_view>

namespace pelk_string_utilities {

// One ASCII letter in the other case; every other byte as it is.
constexpr char upper_ascii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
constexpr char lower_ascii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// ASCII a-z to A-Z; every other byte stays as it was.
std::string u_case(std::string_view text);
// ASCII A-Z to a-z; every other byte stays as it was.
std::string l_case(std::string_view text);

// The text without trailing blanks (spaces, tabs, NULs) / leading blanks.
std::string rtrim(std::string_view text);
std::string ltrim(std::string_view text);
// Left-adjusted and trimmed.
std::string trim(std::string_view text);

// Keyword tests that copy nothing (ASCII letters in any case; every other
// byte as it stands): the position of the first `key` in `text` at or after
// `from` (npos when none), and whether `text` begins with `key`.
std::size_t find_no_case(std::string_view text, std::string_view key, std::size_t from = 0);
bool starts_with_no_case(std::string_view text, std::string_view key);

}  // namespace pelk_string_utilities

#endif
