/*
 * Creates a temporary file under a fresh name, writes the contents and returns its path, or an
 * empty path with the reason. After a failure the later steps still close the descriptor and
 * remove the file, while the first errno is the one reported.
 */
#include "private_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "os_internal.h"
#include "pelk_string_utilities.h"

namespace kit::os {

std::string write_private_temp_file(std::string_view stem, std::string_view suffix, std::string_view contents,
                                    std::string& reason) {
  reason.clear();
  std::string pattern = temp_dir() + "/";
  pattern += stem;
  pattern += "XXXXXX";
  pattern += suffix;
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  // mkstemps fills in the X's in place, hence the writable copy; the suffix length, 4 for ".txt",
  // tells it where they end.
  const int fd = ::mkstemps(name.data(), static_cast<int>(suffix.size()));
  if (fd < 0) {
    reason = "no temporary file could be made in " + temp_dir() + ": " + std::strerror(errno);
    return {};
  }
  const std::string path(name.data());
  int error = 0;
  if (::fchmod(fd, 0600) != 0) error = errno;
  if (error == 0 && !write_all(fd, contents.data(), contents.size())) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error != 0) {
    ::unlink(path.c_str());
    reason = "the temporary file " + pelk_string_utilities::shown_file_name(path) + " could not be written: " + std::strerror(error);
    return {};
  }
  return path;
}

}  // namespace kit::os
