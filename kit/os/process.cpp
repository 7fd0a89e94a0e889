// Running programs from an argument vector: never through a shell, so that no
// text in an argument (spaces, quotes, "$", backquotes) can change what runs.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "../base/base.h"
#include "../kit.h"
#include "os_internal.h"

extern char** environ;

namespace kit::os {

std::vector<char*> c_argv(std::span<const std::string> argv) {
  std::vector<char*> out;
  out.reserve(argv.size() + 1);
  for (const std::string& a : argv) out.push_back(const_cast<char*>(a.c_str()));
  out.push_back(nullptr);
  return out;
}

int exit_status(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

int wait_for(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return exit_status(status);
}

std::string first_error_line(int fd) {
  char buffer[1024];
  const ssize_t n = ::pread(fd, buffer, sizeof buffer, 0);
  if (n <= 0) return {};
  const std::string_view text(buffer, static_cast<std::size_t>(n));
  return trimmed(text.substr(0, text.find('\n')));
}

int unlinked_temp_file() {
  std::string pattern = temp_dir() + "/kalvor7-errors-XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd >= 0) ::unlink(name.data());
  return fd;
}

int spawn(std::span<const std::string> argv, bool wait, std::string* start_error) {
  const auto failed = [start_error](int code) {
    if (start_error != nullptr) *start_error = std::strerror(code);
    return -1;
  };
  if (argv.empty() || argv[0].empty()) return failed(ENOENT);
  std::vector<char*> args = c_argv(argv);
  if (wait) {
    // The program starts with the default of SIGPIPE, whatever ours is.
    posix_spawnattr_t attributes;
    sigset_t defaults;
    ::posix_spawnattr_init(&attributes);
    ::sigemptyset(&defaults);
    ::sigaddset(&defaults, SIGPIPE);
    ::posix_spawnattr_setsigdefault(&attributes, &defaults);
    ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    pid_t pid = 0;
    const int e = ::posix_spawnp(&pid, args[0], nullptr, &attributes, args.data(), environ);
    ::posix_spawnattr_destroy(&attributes);
    if (e != 0) return failed(e);
    return wait_for(pid);
  }
  // Detached: an intermediate child starts the program in a session of its
  // own and exits at once, so the program is never left as our zombie. A
  // pipe closed by the exec tells whether the program started: a failed
  // exec writes its errno into it before the grandchild ends.
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) return failed(errno);
  const pid_t child = ::fork();
  if (child < 0) {
    const int e = errno;
    ::close(report[0]);
    ::close(report[1]);
    return failed(e);
  }
  if (child == 0) {
    ::close(report[0]);
    ::setsid();
    const pid_t grandchild = ::fork();
    if (grandchild == 0) {
      ::signal(SIGPIPE, SIG_DFL);
      ::execvp(args[0], args.data());
      const int e = errno;
      (void)!::write(report[1], &e, sizeof e);
      ::_exit(127);
    }
    ::_exit(grandchild < 0 ? 1 : 0);
  }
  ::close(report[1]);
  const int intermediate = wait_for(child);
  int exec_error = 0;
  ssize_t got = 0;
  do {
    got = ::read(report[0], &exec_error, sizeof exec_error);
  } while (got < 0 && errno == EINTR);
  ::close(report[0]);
  if (got == static_cast<ssize_t>(sizeof exec_error)) return failed(exec_error);
  if (intermediate != 0) return failed(EAGAIN);  // the second fork failed
  return 0;
}

std::string find_program(std::string_view name) {
  if (name.empty()) return {};
  const char* path = std::getenv("PATH");
  std::string_view rest = path ? path : "";
  while (!rest.empty()) {
    const std::size_t colon = rest.find(':');
    const std::string_view folder = rest.substr(0, colon);
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    if (folder.empty()) continue;
    std::string candidate(folder);
    candidate += '/';
    candidate += name;
    struct stat st {};
    if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(candidate.c_str(), X_OK) == 0)
      return candidate;
  }
  return {};
}

std::string temp_dir() {
  const char* dir = std::getenv("TMPDIR");
  struct stat st {};
  if (dir != nullptr && *dir != '\0' && ::stat(dir, &st) == 0 && S_ISDIR(st.st_mode)) return dir;
  return "/tmp";
}

}  // namespace kit::os

namespace kit {

int IOsCommand(std::span<const std::string> argv, int flags) {
  const int status = os::spawn(argv, (flags & CommandWait) != 0);
  if (status < 0) base::set_error(ErrOs);
  return status;
}

}  // namespace kit
