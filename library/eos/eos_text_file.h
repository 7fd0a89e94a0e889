// The bytes of a text file as the readers of the EoS and data files take
// them: read whole, tested for being text, and cut into lines.
#ifndef PELK_EOS_TEXT_FILE_H
#define PELK_EOS_TEXT_FILE_H

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace pelk_eos {

// The whole content of the file (name without trailing blanks). False when it
// is missing, no regular file, or cannot be read; `bytes` is then empty.
[[nodiscard]] bool read_file_bytes(std::string_view filename, std::string& bytes);

// False for bytes no text editor writes as a text file of ours: a NUL byte
// (UTF-16 and UTF-32 text holds one for every ASCII character) or a UTF-16
// byte-order mark at the start.
[[nodiscard]] bool is_text(std::string_view bytes);

// The lines of a text: a line ends at a line feed, a carriage return and line
// feed, or a carriage return alone (files saved with old Mac line ends); a
// last line without an end counts, an empty text has no lines. Each line is
// cut to `width` characters.
std::vector<std::string> text_lines(std::string_view bytes, std::size_t width = std::string::npos);
// The same lines as views into `bytes`.
std::vector<std::string_view> text_line_views(std::string_view bytes, std::size_t width = std::string::npos);

// A reader's failure text as a user is to be shown it, naming the file: a
// text that ends in "file " (the readers' "No EoS found in EoS file ",
// "Impossible to read the file ") takes the name at its end; any other is
// followed by " (", the kind of file, a blank, the name and ")".
std::string naming_file(std::string_view message, std::string_view kind, std::string_view filename);

}  // namespace pelk_eos

#endif
