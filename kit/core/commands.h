// Commands the kit starts to run on their own: the help viewer (help pages,
// web pages) and the print command. Each is watched for a few seconds; one
// that fails in that time is told in the kit's error box, with its command
// and the first line of its error output, the next time the program waits
// for a message. One still running then is left alone. Nothing here ever
// waits for a command, except finish_commands.
#ifndef KIT_CORE_COMMANDS_H
#define KIT_CORE_COMMANDS_H

#include <chrono>
#include <functional>
#include <span>
#include <string>

namespace kit::core {

// How long a started command is watched.
inline constexpr std::chrono::milliseconds command_watch{5000};

// The box's text for a command that ended with `status` (not 0), given the
// first line of its error output (may be empty).
using failure_text = std::function<std::string(int status, const std::string& first_error_line)>;

// The usual failure text: "<what> ended with exit status <status>", then
// ": <first line>" when the command wrote one.
failure_text ended_with_status(std::string what);

// Starts argv (no shell), watched for `watch`. remove_after: a file deleted
// once the command has ended ("" none). False, with the system's reason,
// when it could not be started; remove_after is then deleted.
bool start_command(std::span<const std::string> argv, const std::string& remove_after, failure_text failure,
                   std::string& start_error, std::chrono::milliseconds watch = command_watch);

// Looks at the watched commands without waiting and shows a box for each
// failure found (the program's last answer, WInfoDialog(4), is kept). While
// any is still watched, the backend is asked to wake the loop again soon.
void check_commands();

// Waits until every watched command has ended or outlived its watch, and
// shows the failures (for tests, which drive no event loop).
void finish_commands();

// Whether any command is still watched.
bool commands_watched();

// The text "the command "<argv joined by blanks>"" that the boxes quote.
std::string command_text(std::span<const std::string> argv);

}  // namespace kit::core

#endif
