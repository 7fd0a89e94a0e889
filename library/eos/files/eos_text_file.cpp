// Whole-file reading and failure texts for the file readers.
#include "eos_text_file.h"

namespace pelk_eos {

namespace su = pelk_string_utilities;

text_file_result read_file_bytes(std::string_view filename, std::string& bytes, std::size_t max_line) {
  return su::read_text_file(su::file_name_to_read(filename), bytes, {max_line, std::string_view::npos});
}

text_file_result read_file_bytes(std::string_view filename, text_room& room, std::size_t max_line) {
  return su::read_text_file(su::file_name_to_read(filename), room, {max_line, std::string_view::npos});
}

bool read_file_bytes(std::string_view filename, std::string& bytes) {
  const text_file_result r =
      su::read_text_file(su::file_name_to_read(filename), bytes, {std::string_view::npos, std::string_view::npos, false});
  return r.status == text_file_status::read;
}

std::string text_failure(const text_file_result& r, std::size_t max_line) {
  switch (r.status) {
    case text_file_status::no_memory: return "Not enough memory to read the file ";
    case text_file_status::not_text: return "No text file: it holds a NUL byte or UTF-16 characters";
    case text_file_status::line_too_long:
      return "Line " + std::to_string(r.line) + " is longer than " + std::to_string(max_line) + " characters";
    default: return {};
  }
}

std::string naming_file(std::string_view message, std::string_view kind, std::string_view filename) {
  // The name the file was read by; a blank at its end would vanish from a
  // box, which drops trailing blanks, and would name the other file.
  const std::string name = su::shown_file_name(su::file_name_to_read(filename));
  if (message.ends_with("file ")) return std::string(message) + name;
  return su::rtrim(message) + " (" + std::string(kind) + " " + name + ")";
}

}  // namespace pelk_eos
