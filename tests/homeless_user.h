// Runs a piece of a test as a user the password database does not know, with
// HOME unset: a program then has no home folder at all. Only the superuser
// can become another user, so elsewhere the caller skips.
#ifndef KALVOR7_TESTS_HOMELESS_USER_H
#define KALVOR7_TESTS_HOMELESS_USER_H

#include <grp.h>
#include <pwd.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace kalvor7_test {

struct homeless_run {
  int status = -1;    // the body's result; -1 when the child did not exit
  std::string notes;  // what the body wrote to say what went wrong
};

// A user id above the usual ranges that no entry of the password database
// holds.
inline uid_t unknown_uid() {
  uid_t uid = 54321;
  while (::getpwuid(uid) != nullptr) ++uid;
  return uid;
}

// nullopt when the test may not switch users. `folder` (with all below it)
// is given to the user first, so the body may work there; the body returns
// 0 when all was as expected and writes what was not into its notes.
inline std::optional<homeless_run> run_without_home(const std::filesystem::path& folder,
                                                    const std::function<int(std::string& notes)>& body) {
  if (::geteuid() != 0) return std::nullopt;
  const uid_t uid = unknown_uid();
  std::error_code ec;
  for (const auto& e : std::filesystem::recursive_directory_iterator(folder, ec))
    if (::lchown(e.path().c_str(), uid, uid) != 0) return std::nullopt;
  if (::lchown(folder.c_str(), uid, uid) != 0) return std::nullopt;
  int pipe_fds[2];
  if (::pipe(pipe_fds) != 0) return std::nullopt;
  const pid_t child = ::fork();
  if (child < 0) return std::nullopt;
  if (child == 0) {
    ::close(pipe_fds[0]);
    if (::setgroups(0, nullptr) != 0 || ::setgid(uid) != 0 || ::setuid(uid) != 0) ::_exit(125);
    ::unsetenv("HOME");
    std::string notes;
    const int status = body(notes);
    if (!notes.empty() && ::write(pipe_fds[1], notes.data(), notes.size()) < 0) ::_exit(124);
    ::_exit(status);
  }
  ::close(pipe_fds[1]);
  homeless_run r;
  char buffer[4096];
  for (ssize_t n; (n = ::read(pipe_fds[0], buffer, sizeof buffer)) > 0;) r.notes.append(buffer, static_cast<std::size_t>(n));
  ::close(pipe_fds[0]);
  int ws = 0;
  if (::waitpid(child, &ws, 0) == child && WIFEXITED(ws)) r.status = WEXITSTATUS(ws);
  return r;
}

}  // namespace kalvor7_test

#endif
