// Text routines: case conversion, whole-file reading, word and number parsing
// and number formatting. Locale-free on purpose: keywords, unit texts and
// numbers in files must read the same on every machine.
#ifndef PELK_STRING_UTILITIES_H
#define PELK_STRING_UTILITIES_H

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelk_string_utilities {

// Error pair of the module: set by a failing routine, cleared by the routines
// that say so and by init_err_string.
inline bool err_string = false;
inline std::string err_string_mess;  // at most 150 characters
void init_err_string();

// ---- Case conversion -------------------------------------------------------

// ASCII a-z to A-Z; every other byte stays as it was.
std::string u_case(std::string_view text);
// ASCII A-Z to a-z; every other byte stays as it was.
std::string l_case(std::string_view text);

// The text without trailing blanks (spaces, tabs, NULs) / leading blanks.
std::string rtrim(std::string_view text);
std::string ltrim(std::string_view text);
// Left-adjusted and trimmed.
std::string trim(std::string_view text);

// ---- Whole-file reading ----------------------------------------------------

// Number of lines of the file; with input_string, the lines before the first
// one whose left-adjusted start equals it (case-insensitive). 0 when the file
// is missing, empty or unreadable; no flag is set.
void number_lines(std::string_view filename, int& n,
                  std::optional<std::string_view> input_string = std::nullopt);

struct reading_result {
  int lines_read = 0;  // lines taken from the file
  int lines_cut = 0;   // lines longer than the element width, cut to it
};

// Fills filevar[0..nlines-1] with the first nlines lines of the file, each cut
// to `width` characters (a trailing carriage return is dropped). The array is
// resized to nlines; lines past the end of the file are left empty. On a
// missing file err_string is set to "The file<name> does not exist " and the
// array is left untouched.
reading_result reading_lines(std::string_view filename, int nlines,
                             std::vector<std::string>& filevar, std::size_t width = 255);

}  // namespace pelk_string_utilities

#endif
