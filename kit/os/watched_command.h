// A command that runs on its own (a help viewer, a web browser, a print
// command) and is watched for its first seconds. Whether it could be
// started is known when start() returns; whether it then failed arrives
// later through a pipe, so that no event loop ever waits for it:
//
//   kit::os::watched_command c;
//   if (!c.start(argv, std::chrono::seconds(5), "", reason)) ... reason ...
//   ... later, from the event loop:
//   if (c.check(false).state == kit::os::command_state::failed) ...
//
// The command runs in a session of its own and is never our zombie: a
// small watcher process started with it waits for it and reports. A command
// still running when the watch ends is left alone.
#ifndef KIT_OS_WATCHED_COMMAND_H
#define KIT_OS_WATCHED_COMMAND_H

#include <chrono>
#include <span>
#include <string>

namespace kit::os {

enum class command_state {
  watching,      // nothing known yet
  succeeded,     // ended with status 0 within the watch
  failed,        // ended otherwise within the watch
  left_running,  // still running when the watch ended (or the watcher went)
};

struct command_end {
  command_state state = command_state::watching;
  int status = 0;  // exit status, 128 + the signal that ended it (failed)
  std::string first_error_line;  // of its error output, trimmed (failed)
};

class watched_command {
 public:
  watched_command() = default;
  watched_command(const watched_command&) = delete;
  watched_command& operator=(const watched_command&) = delete;
  watched_command(watched_command&& other) noexcept;
  watched_command& operator=(watched_command&& other) noexcept;
  ~watched_command();  // stops listening; the command runs on

  // Runs argv[0] with the arguments as they are (no shell), its error output
  // going to an unlinked file of ours, and watches it for `watch`.
  // remove_after: a file deleted once the command has ended, however long
  // it runs ("" none). False, with the system's reason and remove_after
  // deleted, when the program could not be started.
  bool start(std::span<const std::string> argv, std::chrono::milliseconds watch, const std::string& remove_after,
             std::string& start_error);

  // What is known of its end. wait: blocks until it is known (at most the
  // watch). Once known the answer stays and the descriptors are closed.
  command_end check(bool wait);

 private:
  void close_all();
  int report_ = -1;  // the watcher's end report arrives here
  int errors_ = -1;  // the command's error output
  std::chrono::milliseconds watch_{0};
  command_end end_;
};

}  // namespace kit::os

#endif
