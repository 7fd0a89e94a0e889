// Whole-file reading (part of pelk_string_utilities, included by its header).
#ifndef PELK_TEXT_FILE_H
#define PELK_TEXT_FILE_H

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelk_string_utilities {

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
