// Whole-file reading and line splitting for the file readers.
#include "eos_text_file.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "pelk_string_utilities.h"

namespace pelk_eos {

bool read_file_bytes(std::string_view filename, std::string& bytes) {
  bytes.clear();
  const std::string name = pelk_string_utilities::rtrim(filename);
  std::error_code ec;
  if (name.empty() || !std::filesystem::is_regular_file(name, ec)) return false;
  std::ifstream in(name, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) {
    bytes.clear();
    return false;
  }
  return true;
}

bool is_text(std::string_view bytes) {
  if (bytes.find('\0') != std::string_view::npos) return false;
  return !(bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF"));
}

std::vector<std::string_view> text_line_views(std::string_view bytes, std::size_t width) {
  std::vector<std::string_view> lines;
  // Line feeds are found with memchr and a line is searched for a carriage
  // return only up to its line feed: readers of whole files must not walk
  // the text character by character more than once.
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t lf = std::min(bytes.find('\n', start), bytes.size());
    std::size_t end = lf;
    const std::size_t cr = bytes.substr(start, lf - start).find('\r');
    if (cr != std::string_view::npos) end = start + cr;
    lines.push_back(bytes.substr(start, std::min(end - start, width)));
    start = end + 1;
    if (end < bytes.size() && bytes[end] == '\r' && start < bytes.size() && bytes[start] == '\n') ++start;
  }
  return lines;
}

std::vector<std::string> text_lines(std::string_view bytes, std::size_t width) {
  const std::vector<std::string_view> views = text_line_views(bytes, width);
  return {views.begin(), views.end()};
}

std::string naming_file(std::string_view message, std::string_view kind, std::string_view filename) {
  const std::string name = pelk_string_utilities::trim(filename);
  if (message.ends_with("file ")) return std::string(message) + name;
  return pelk_string_utilities::rtrim(message) + " (" + std::string(kind) + " " + name + ")";
}

}  // namespace pelk_eos
