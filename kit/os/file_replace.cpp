#include "file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <streambuf>
#include <vector>

#include "os_internal.h"

namespace kit::os {

namespace {

// A stream buffer on the temporary file's descriptor; a failed write makes
// the stream fail, which the caller sees.
class fd_buffer : public std::streambuf {
 public:
  explicit fd_buffer(int fd) : fd_(fd) { setp(buffer_, buffer_ + sizeof buffer_); }
  bool failed() const { return failed_; }
  int error() const { return error_; }

 protected:
  int_type overflow(int_type c) override {
    if (sync() != 0) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(c);
      pbump(1);
    }
    return traits_type::not_eof(c);
  }
  int sync() override {
    const std::size_t n = static_cast<std::size_t>(pptr() - pbase());
    if (n > 0 && !failed_ && !write_all(fd_, pbase(), n)) {
      failed_ = true;
      error_ = errno;
    }
    setp(buffer_, buffer_ + sizeof buffer_);
    return failed_ ? -1 : 0;
  }

 private:
  int fd_;
  bool failed_ = false;
  int error_ = 0;
  char buffer_[8192];
};

mode_t mode_for(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) return st.st_mode & 07777;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

bool write_all(int fd, const char* data, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(fd, data + done, size - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

bool replace_file(const std::string& path, const std::function<bool(std::ostream&)>& write, std::string& reason) {
  const auto fail = [&reason](int error) {
    reason = std::strerror(error);
    return false;
  };
  if (path.empty()) return fail(ENOENT);
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return fail(EISDIR);

  std::string pattern = path + ".XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = ::mkstemp(name.data());
  if (fd < 0) return fail(errno);
  const std::string temp(name.data());

  // The first failure is the one the user is told.
  int error = 0;
  bool wrote = true;
  {
    fd_buffer buffer(fd);
    std::ostream out(&buffer);
    wrote = write(out);
    out.flush();
    if (buffer.failed()) error = buffer.error();
    else if (wrote && !out.good()) error = EIO;
  }
  if (::fchmod(fd, mode_for(path)) != 0 && error == 0) error = errno;
  if (::fsync(fd) != 0 && error == 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (wrote && error == 0 && std::rename(temp.c_str(), path.c_str()) != 0) error = errno;
  if (wrote && error == 0) return true;
  ::unlink(temp.c_str());
  if (error != 0) return fail(error);
  if (reason.empty()) reason = "the contents could not be written";
  return false;
}

bool replace_file(const std::string& path, const std::function<bool(std::ostream&)>& write) {
  std::string reason;
  return replace_file(path, write, reason);
}

bool replace_file(const std::string& path, const std::string& contents) {
  return replace_file(path, [&contents](std::ostream& out) {
    out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
    return true;
  });
}

}  // namespace kit::os
