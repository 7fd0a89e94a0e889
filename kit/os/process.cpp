// Running programs from an argument vector: never through a shell, so that no
// text in an argument (spaces, quotes, "$", backquotes) can change what runs.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "../core/model.h"
#include "os_internal.h"

extern char** environ;

namespace kit::os {
namespace {

std::vector<char*> c_argv(std::span<const std::string> argv) {
  std::vector<char*> out;
  out.reserve(argv.size() + 1);
  for (const std::string& a : argv) out.push_back(const_cast<char*>(a.c_str()));
  out.push_back(nullptr);
  return out;
}

int wait_for(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

}  // namespace

int spawn(std::span<const std::string> argv, bool wait) {
  if (argv.empty() || argv[0].empty()) return -1;
  std::vector<char*> args = c_argv(argv);
  if (wait) {
    pid_t pid = 0;
    if (::posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return -1;
    return wait_for(pid);
  }
  // Detached: an intermediate child starts the program in a session of its
  // own and exits at once, so the program is never left as our zombie.
  const pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) {
    ::setsid();
    const pid_t grandchild = ::fork();
    if (grandchild == 0) {
      ::execvp(args[0], args.data());
      ::_exit(127);
    }
    ::_exit(grandchild < 0 ? 1 : 0);
  }
  return wait_for(child) == 0 ? 0 : -1;
}

}  // namespace kit::os

namespace kit {

int IOsCommand(std::span<const std::string> argv, int flags) {
  const int status = os::spawn(argv, (flags & CommandWait) != 0);
  if (status < 0) core::set_error(ErrOs);
  return status;
}

}  // namespace kit
