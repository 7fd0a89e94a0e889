// The bytes of a text file as the readers of the EoS and data files take
// them: a plain file read whole in one pass, tested for being text, and
// walked line by line (pelk_string_utilities' text files).
#ifndef PELK_EOS_TEXT_FILE_H
#define PELK_EOS_TEXT_FILE_H

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "pelk_string_utilities.h"

namespace pelk_eos {

using pelk_string_utilities::is_text;
using pelk_string_utilities::line_cursor;
using pelk_string_utilities::text_file_result;
using pelk_string_utilities::text_file_status;
using pelk_string_utilities::text_line_views;
using pelk_string_utilities::text_lines;
using pelk_string_utilities::text_room;

// The whole content of the file, named as file_name_to_read says (the exact
// name when it exists, else trimmed), with read_text_file's tests and
// limits. `bytes` is empty unless the status is `read`.
text_file_result read_file_bytes(std::string_view filename, std::string& bytes, std::size_t max_line);
// The same into a room of its own, for a reader that gives back what it has
// read as it goes.
text_file_result read_file_bytes(std::string_view filename, text_room& room, std::size_t max_line);
// The bytes whatever they are (also no text); false when the file was not
// read.
[[nodiscard]] bool read_file_bytes(std::string_view filename, std::string& bytes);

// The failure texts the two readers share, for the statuses that are no
// failure of reading (a file not read at all keeps each reader's own text):
// "Not enough memory to read the file ", "No text file: it holds a NUL byte
// or UTF-16 characters", "Line N is longer than W characters".
std::string text_failure(const text_file_result& r, std::size_t max_line);

// A reader's failure text as a user is to be shown it, naming the file: a
// text that ends in "file " (the readers' "No EoS found in EoS file ",
// "Impossible to read the file ") takes the name at its end; any other is
// followed by " (", the kind of file, a blank, the name and ")". The name is
// the one the readers open (file_name_to_read), as shown_file_name of
// pelk_string_utilities shows it: a blank at either end shows.
std::string naming_file(std::string_view message, std::string_view kind, std::string_view filename);

}  // namespace pelk_eos

#endif
