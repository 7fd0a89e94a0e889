// Reading the tail of a user's file and appending to it in place. Appending
// through the open file (never writing a copy and renaming it) is what keeps
// the file's other bytes, its owner and permissions, and any symbolic link
// that leads to it.
#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "environment_setup.h"

namespace kalvor_environment {
namespace {

std::string errno_text(int e) { return std::strerror(e); }

// O_NONBLOCK keeps a FIFO or device from stalling the open; it is dropped
// again once the file is known to be a plain one.
int open_plain(const std::string& name, int flags, std::string& problem) {
  const int fd = ::open(name.c_str(), flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666);
  if (fd < 0) {
    problem = errno_text(errno);
    return -1;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    problem = "not a plain file";
    ::close(fd);
    return -1;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

bool write_all(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t w = ::write(fd, text.data(), text.size());
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (w == 0) {
      errno = EIO;
      return false;
    }
    text.remove_prefix(static_cast<std::size_t>(w));
  }
  return true;
}

}  // namespace

file_probe probe_file(const std::string& name) {
  file_probe p;
  const int fd = open_plain(name, O_RDONLY, p.problem);
  if (fd < 0) return p;
  struct stat st {};
  ::fstat(fd, &st);
  p.size = static_cast<std::uintmax_t>(st.st_size);
  p.readable = true;
  if (p.size > 0) {
    char last = 0;
    errno = 0;
    if (::pread(fd, &last, 1, st.st_size - 1) != 1) {
      p.readable = false;
      p.problem = errno_text(errno ? errno : EIO);
    }
    p.ends_with_newline = last == '\n';
  }
  ::close(fd);
  return p;
}

bool append_to_file(const std::string& name, std::string_view text, bool create_new,
                    std::string& problem) {
  problem.clear();
  const int flags = O_WRONLY | O_APPEND | (create_new ? O_CREAT | O_EXCL : 0);
  const int fd = open_plain(name, flags, problem);
  if (fd < 0) {
    std::error_code ec;
    if (create_new && std::filesystem::is_symlink(name, ec))
      problem = "a symbolic link to a missing file";
    return false;
  }
  struct stat st {};
  ::fstat(fd, &st);
  const off_t old_size = st.st_size;
  if (!write_all(fd, text)) {
    problem = errno_text(errno);
    // Leave the file as it was found rather than with half a block.
    if (::ftruncate(fd, old_size) != 0) problem += "; the part written could not be removed";
    ::close(fd);
    if (create_new) ::unlink(name.c_str());
    return false;
  }
  if (::close(fd) != 0) {
    problem = errno_text(errno);
    return false;
  }
  return true;
}

}  // namespace kalvor_environment
