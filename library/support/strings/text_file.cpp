#include <fstream>
#include <system_error>
#include <filesystem>

#include "pelk_string_utilities.h"

namespace pelk_string_utilities {
namespace {

// Files are opened by name with trailing blanks dropped, as the callers pass
// fixed-width names.
std::string file_name(std::string_view filename) { return rtrim(filename); }

bool is_regular_readable(const std::string& name) {
  std::error_code ec;
  return std::filesystem::is_regular_file(name, ec);
}

void drop_cr(std::string& line) {
  if (!line.empty() && line.back() == '\r') line.pop_back();
}

}  // namespace

void number_lines(std::string_view filename, int& n, std::optional<std::string_view> input_string) {
  n = 0;
  const std::string name = file_name(filename);
  if (!is_regular_readable(name)) return;
  std::ifstream in(name, std::ios::binary);
  if (!in) return;

  std::string key;
  if (input_string) key = u_case(rtrim(*input_string));
  std::string line;
  while (std::getline(in, line)) {
    if (input_string) {
      // Only the first 256 characters of a record take part.
      std::string head = u_case(ltrim(line.substr(0, 256)));
      if (head.compare(0, key.size(), key) == 0 && head.size() >= key.size()) break;
    }
    ++n;
  }
}

reading_result reading_lines(std::string_view filename, int nlines, std::vector<std::string>& filevar,
                             std::size_t width) {
  reading_result r;
  init_err_string();
  const std::string name = file_name(filename);
  if (!is_regular_readable(name)) {
    err_string = true;
    err_string_mess = "The file" + name + " does not exist ";
    return r;
  }
  std::ifstream in(name, std::ios::binary);
  if (!in) {
    err_string = true;
    err_string_mess = "The file" + name + " cannot be read ";
    return r;
  }
  filevar.assign(static_cast<std::size_t>(nlines > 0 ? nlines : 0), std::string());
  std::string line;
  for (int i = 0; i < nlines; ++i) {
    if (!std::getline(in, line)) break;  // end of file: the rest stays blank
    drop_cr(line);
    if (line.size() > width) {
      line.resize(width);
      ++r.lines_cut;
    }
    filevar[static_cast<std::size_t>(i)] = line;
    ++r.lines_read;
  }
  return r;
}

}  // namespace pelk_string_utilities
