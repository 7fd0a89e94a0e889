// Commands that run on their own, watched for their first seconds.
//
// Three processes: the caller forks a first child that starts the watcher
// in a session of its own and exits at once (the caller reaps it, so the
// watcher is never the caller's child and never its zombie); the watcher
// starts the command, tells the caller whether the exec worked, then looks
// at the command until it ends or the watch is over and tells that too,
// through a pipe the caller reads whenever it likes. Between fork and exec
// only async-signal-safe calls are made: the programs have worker threads.
#include "watched_command.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#include "os_internal.h"

namespace kit::os {
namespace {

// What the watcher writes into the report pipe, one record each.
enum report_kind : int { report_started = 1, report_ended = 2, report_running = 3 };
struct report {
  int kind = 0;
  int value = 0;  // started: errno of the exec (0 it ran); ended: exit status
};

void send(int fd, int kind, int value) {
  const report r{kind, value};
  ssize_t n = 0;
  do {
    n = ::write(fd, &r, sizeof r);
  } while (n < 0 && errno == EINTR);
}

bool receive(int fd, report& r) {
  ssize_t n = 0;
  do {
    n = ::read(fd, &r, sizeof r);
  } while (n < 0 && errno == EINTR);
  return n == static_cast<ssize_t>(sizeof r);
}

long long now_ms() {
  timespec t{};
  ::clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long long>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

int wait_child(pid_t pid, int options, int& status) {
  pid_t r = 0;
  do {
    r = ::waitpid(pid, &status, options);
  } while (r < 0 && errno == EINTR);
  return r;
}

// Closes every descriptor from `from` to `to` (both included).
void close_between(int from, int to) {
  if (from > to) return;
  if (::close_range(static_cast<unsigned>(from), static_cast<unsigned>(to), 0) == 0) return;
  for (int fd = from; fd <= to && fd < 4096; ++fd) ::close(fd);
}

// Keeps descriptors 0-2 and the two given: the watcher and the command
// must not hold the caller's display connection or files open after it.
void close_others(int a, int b) {
  if (a > b) std::swap(a, b);
  int next = 3;
  for (int keep : {a, b}) {
    if (keep < next) continue;
    close_between(next, keep - 1);
    next = keep + 1;
  }
  close_between(next, 1 << 30);
}

// The watcher's life, in the process forked for it.
[[noreturn]] void run_watcher(char* const* args, int errors, int report_fd, long long watch_ms, const char* remove_after) {
  close_others(errors, report_fd);
  // A caller that stopped listening must not end the watcher before it has
  // removed the file it was given.
  ::signal(SIGPIPE, SIG_IGN);
  const auto remove = [remove_after] {
    if (remove_after != nullptr) ::unlink(remove_after);
  };
  int exec_report[2];
  if (::pipe2(exec_report, O_CLOEXEC) != 0) {
    send(report_fd, report_started, errno);
    ::_exit(1);
  }
  const pid_t command = ::fork();
  if (command == 0) {
    // The command starts with the default of SIGPIPE, not the watcher's.
    ::signal(SIGPIPE, SIG_DFL);
    if (errors >= 0) {
      if (errors == 2) ::fcntl(2, F_SETFD, 0);
      else ::dup2(errors, 2);
    }
    ::execvp(args[0], args);
    const int e = errno;
    (void)!::write(exec_report[1], &e, sizeof e);
    ::_exit(127);
  }
  ::close(exec_report[1]);
  if (command < 0) {
    send(report_fd, report_started, errno);
    ::_exit(1);
  }
  int exec_error = 0;
  ssize_t got = 0;
  do {
    got = ::read(exec_report[0], &exec_error, sizeof exec_error);
  } while (got < 0 && errno == EINTR);
  if (got == static_cast<ssize_t>(sizeof exec_error)) {
    int status = 0;
    wait_child(command, 0, status);
    send(report_fd, report_started, exec_error != 0 ? exec_error : ENOEXEC);
    ::_exit(0);
  }
  send(report_fd, report_started, 0);
  const long long until = now_ms() + watch_ms;
  int status = 0;
  for (;;) {
    const pid_t r = wait_child(command, WNOHANG, status);
    if (r == command) {
      // The file goes first: whoever reads the report finds it gone.
      remove();
      send(report_fd, report_ended, exit_status(status));
      ::_exit(0);
    }
    if (r < 0 || now_ms() >= until) break;
    const timespec pause{0, 20 * 1000 * 1000};
    ::nanosleep(&pause, nullptr);
  }
  send(report_fd, report_running, 0);
  ::close(report_fd);
  if (remove_after != nullptr) {
    wait_child(command, 0, status);
    remove();
  }
  ::_exit(0);
}

}  // namespace

watched_command::watched_command(watched_command&& other) noexcept
    : report_(std::exchange(other.report_, -1)),
      errors_(std::exchange(other.errors_, -1)),
      watch_(other.watch_),
      end_(std::move(other.end_)) {}

watched_command& watched_command::operator=(watched_command&& other) noexcept {
  if (this != &other) {
    close_all();
    report_ = std::exchange(other.report_, -1);
    errors_ = std::exchange(other.errors_, -1);
    watch_ = other.watch_;
    end_ = std::move(other.end_);
  }
  return *this;
}

watched_command::~watched_command() { close_all(); }

void watched_command::close_all() {
  if (report_ >= 0) ::close(report_);
  if (errors_ >= 0) ::close(errors_);
  report_ = errors_ = -1;
}

bool watched_command::start(std::span<const std::string> argv, std::chrono::milliseconds watch,
                            const std::string& remove_after, std::string& start_error) {
  close_all();
  end_ = {};
  watch_ = watch;
  start_error.clear();
  const auto failed = [&](int code) {
    start_error = std::strerror(code);
    close_all();
    if (!remove_after.empty()) ::unlink(remove_after.c_str());
    end_.state = command_state::left_running;
    return false;
  };
  if (argv.empty() || argv[0].empty()) return failed(ENOENT);
  // Everything the children use is made before the fork.
  std::vector<char*> args = c_argv(argv);
  const char* remove = remove_after.empty() ? nullptr : remove_after.c_str();
  const long long watch_ms = watch.count();
  errors_ = unlinked_temp_file();
  int pipe_fds[2];
  if (::pipe2(pipe_fds, O_CLOEXEC) != 0) return failed(errno);
  report_ = pipe_fds[0];
  const pid_t first = ::fork();
  if (first < 0) {
    const int e = errno;
    ::close(pipe_fds[1]);
    return failed(e);
  }
  if (first == 0) {
    ::close(pipe_fds[0]);
    ::setsid();
    const pid_t watcher = ::fork();
    if (watcher == 0) run_watcher(args.data(), errors_, pipe_fds[1], watch_ms, remove);
    ::_exit(watcher < 0 ? 1 : 0);
  }
  ::close(pipe_fds[1]);
  wait_for(first);
  report r;
  if (!receive(report_, r) || r.kind != report_started) return failed(EAGAIN);
  if (r.value != 0) return failed(r.value);
  return true;
}

command_end watched_command::check(bool wait) {
  if (end_.state != command_state::watching || report_ < 0) return end_;
  pollfd p{report_, POLLIN, 0};
  // The watcher reports by the end of the watch; the margin covers a busy
  // machine.
  const int timeout = wait ? static_cast<int>(watch_.count()) + 5000 : 0;
  int ready = 0;
  do {
    ready = ::poll(&p, 1, timeout);
  } while (ready < 0 && errno == EINTR);
  if (ready == 0 && !wait) return end_;
  report r;
  if (ready > 0 && receive(report_, r) && r.kind == report_ended) {
    end_.status = r.value;
    end_.state = r.value == 0 ? command_state::succeeded : command_state::failed;
    if (r.value != 0 && errors_ >= 0) end_.first_error_line = first_error_line(errors_);
  } else {
    end_.state = command_state::left_running;
  }
  close_all();
  return end_;
}

}  // namespace kit::os
