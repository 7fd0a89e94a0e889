#include "file_replace.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <streambuf>
#include <string_view>
#include <thread>
#include <vector>

#include "os_internal.h"

namespace kit::os {

namespace {

// The longest name a folder entry may have on the systems we run on.
constexpr std::size_t name_max = 255;
// Links followed before a chain counts as a loop, as the system counts them.
constexpr int max_links = 40;
// How long a save waits for another save of the same file to finish.
constexpr int busy_tries = 250;
constexpr std::chrono::milliseconds busy_pause{20};

constexpr std::string_view temp_suffix = ".saving";
constexpr std::string_view read_only_note = " (the file is read-only)";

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

std::string folder_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// The file a path names once its symbolic links are followed: the path
// itself when it is no link or names nothing yet (a new file, also one a
// dangling link leads to). False with the system's error otherwise.
bool follow_links(const std::string& path, std::string& file, int& error) {
  std::string p = path;
  for (int i = 0; i <= max_links; ++i) {
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0) {
      if (errno != ENOENT) {
        error = errno;
        return false;
      }
      file = p;
      return true;
    }
    if (!S_ISLNK(st.st_mode)) {
      file = p;
      return true;
    }
    std::vector<char> buffer(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1);
    ssize_t n = 0;
    while ((n = ::readlink(p.c_str(), buffer.data(), buffer.size())) == static_cast<ssize_t>(buffer.size()))
      buffer.resize(buffer.size() * 2);  // the link changed since lstat
    if (n < 0) {
      error = errno;
      return false;
    }
    const std::string link(buffer.data(), static_cast<std::size_t>(n));
    if (link.empty()) {
      error = ENOENT;
      return false;
    }
    p = link[0] == '/' ? link : folder_of(p) + "/" + link;
  }
  error = ELOOP;
  return false;
}

// FNV-1a: a short, stable stand-in for a name too long to repeat whole.
std::string name_hash(std::string_view name) {
  std::uint64_t h = 14695981039346656037ull;
  for (unsigned char c : name) {
    h ^= c;
    h *= 1099511628211ull;
  }
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
  return text;
}

std::string temp_beside(const std::string& file) {
  const std::size_t slash = file.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
  std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
  if (1 + name.size() + temp_suffix.size() > name_max) {
    const std::string hash = name_hash(name);
    name = name.substr(0, name_max - 1 - temp_suffix.size() - 1 - hash.size()) + "-" + hash;
  }
  return folder + "." + name + std::string(temp_suffix);
}

// Whether the user may write the existing file: what the system allows him
// (mode bits, a read-only file system); for the superuser, whom the mode
// bits do not stop, a file with no write bit at all also counts as one he
// keeps from being changed.
bool may_write(const std::string& file, const struct stat& st, std::string& reason) {
  if (::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) != 0) {
    const int error = errno;
    reason = std::strerror(error);
    if (error == EACCES) reason += read_only_note;
    return false;
  }
  if (::geteuid() == 0 && (st.st_mode & 0222) == 0) {
    reason = std::string(std::strerror(EACCES)) + std::string(read_only_note);
    return false;
  }
  return true;
}

bool same_file(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Whether `path` still names the file open on `fd`.
bool still_at(const std::string& path, int fd) {
  struct stat here {}, open {};
  return ::lstat(path.c_str(), &here) == 0 && ::fstat(fd, &open) == 0 && same_file(here, open);
}

// Clears the way for a new temporary file: one an earlier save left behind
// (killed half way) is removed, whatever it is (a planted symbolic link is
// removed, never followed); one that a save running now holds locked is
// waited for. False with the reason when it stays in the way.
bool clear_stale_temp(const std::string& temp, std::string& reason) {
  for (int attempt = 0;; ++attempt) {
    const int old = ::open(temp.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (old < 0) {
      if (errno != ENOENT) ::unlink(temp.c_str());
      return true;
    }
    const bool busy = ::flock(old, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    if (!busy && still_at(temp, old)) ::unlink(temp.c_str());
    ::close(old);
    if (!busy) return true;
    if (attempt >= busy_tries) {
      reason = "another save of this file is still under way (" + temp + ")";
      return false;
    }
    std::this_thread::sleep_for(busy_pause);
  }
}

mode_t new_file_mode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// The replaced file's owner, group and permissions on the new one. A group
// that cannot be kept gets no more than everyone else may.
void keep_attributes(int fd, const struct stat& old) {
  mode_t mode = old.st_mode & 07777;
  if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
    if (::fchown(fd, old.st_uid, old.st_gid) != 0 && ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0)
      mode = (mode & ~static_cast<mode_t>(S_IRWXG)) | ((mode & S_IRWXO) << 3);
  }
  ::fchmod(fd, mode);
}

// Makes the folder's new entry durable. A file system that cannot sync a
// folder (EINVAL) has nothing more to do.
int sync_folder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  int error = 0;
  if (::fsync(fd) != 0 && errno != EINVAL) error = errno;
  ::close(fd);
  return error;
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

std::string temp_path_for(const std::string& target) {
  std::string file;
  int error = 0;
  return temp_beside(follow_links(target, file, error) ? file : target);
}

bool replace_file(const std::string& path, const std::function<bool(std::ostream&)>& write, std::string& reason) {
  const auto fail = [&reason](int error) {
    reason = std::strerror(error);
    return false;
  };
  reason.clear();
  if (path.empty()) return fail(ENOENT);
  std::string file;
  int error = 0;
  if (!follow_links(path, file, error)) return fail(error);
  struct stat old {};
  const bool exists = ::stat(file.c_str(), &old) == 0;
  if (!exists && errno != ENOENT) return fail(errno);
  if (exists) {
    if (S_ISDIR(old.st_mode)) return fail(EISDIR);
    if (!S_ISREG(old.st_mode)) {
      reason = "it is not a plain file";
      return false;
    }
    if (!may_write(file, old, reason)) return false;
  }

  const std::string temp = temp_beside(file);
  if (!clear_stale_temp(temp, reason)) return false;
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0600);
  if (fd < 0) return fail(errno);
  ::flock(fd, LOCK_EX | LOCK_NB);

  // The first failure is the one the user is told.
  bool wrote = true;
  {
    fd_buffer buffer(fd);
    std::ostream out(&buffer);
    wrote = write(out);
    out.flush();
    if (buffer.failed()) error = buffer.error();
    else if (wrote && !out.good()) error = EIO;
  }
  if (exists) keep_attributes(fd, old);
  else if (::fchmod(fd, new_file_mode()) != 0 && error == 0) error = errno;
  if (error == 0 && wrote && ::fsync(fd) != 0) error = errno;
  // Another save of the same file may have taken the name in the moment
  // before the lock: then the file there is not ours to rename.
  bool taken = false;
  if (error == 0 && wrote && !still_at(temp, fd)) taken = true;
  if (error == 0 && wrote && !taken && std::rename(temp.c_str(), file.c_str()) != 0) error = errno;
  if (error == 0 && wrote && !taken) {
    ::close(fd);  // the lock is held up to here, so no one takes the file for stale
    if (const int e = sync_folder(folder_of(file)); e != 0) {
      reason = std::string("the file was written, but its folder could not be synced: ") + std::strerror(e);
      return false;
    }
    return true;
  }
  if (still_at(temp, fd)) ::unlink(temp.c_str());
  ::close(fd);
  if (error != 0) return fail(error);
  if (taken) reason = "another save of this file took its temporary file (" + temp + ")";
  else if (reason.empty()) reason = "the contents could not be written";
  return false;
}

bool replace_file(const std::string& path, const std::string& contents, std::string& reason) {
  return replace_file(
      path,
      [&contents](std::ostream& out) {
        out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
        return true;
      },
      reason);
}

}  // namespace kit::os
