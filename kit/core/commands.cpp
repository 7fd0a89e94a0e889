// Watched commands: started by the help viewer and the print command, looked
// at each time the program waits, told in the error box when they fail.
#include "commands.h"

#include <vector>

#include "../base/base.h"
#include "../kit.h"
#include "../os/watched_command.h"
#include "backend.h"
#include "model.h"

namespace kit::core {
namespace {

struct watched {
  os::watched_command command;
  failure_text failure;
};

std::vector<watched>& commands() {
  static std::vector<watched> list;
  return list;
}

// A new run forgets the commands of the last: they run on, unwatched.
void forget_commands() { commands().clear(); }
const bool registered = base::on_reset(&forget_commands);

// How often the loop looks again while a command is watched.
constexpr int look_again_ms = 100;

void show_failure(const std::string& text) {
  // What the program drew last shows behind the box.
  current_backend().flush();
  // The box is the kit's, not an answer the program asked for.
  const int answer = state().last_answer;
  WMessageBox(ButtonOK, IconStop, 1, text, "Error Message");
  state().last_answer = answer;
}

// Takes the commands whose end is known off the list, then shows the
// failures among them (a box may run the loop, which may look again).
void look(bool wait) {
  std::vector<std::string> failures;
  auto& list = commands();
  for (auto it = list.begin(); it != list.end();) {
    const os::command_end end = it->command.check(wait);
    if (end.state == os::command_state::watching) {
      ++it;
      continue;
    }
    if (end.state == os::command_state::failed && it->failure)
      failures.push_back(it->failure(end.status, end.first_error_line));
    it = list.erase(it);
  }
  for (const std::string& text : failures) show_failure(text);
}

}  // namespace

std::string command_text(std::span<const std::string> argv) {
  std::string joined;
  for (const std::string& a : argv) {
    if (!joined.empty()) joined += ' ';
    joined += a;
  }
  return "the command \"" + joined + "\"";
}

failure_text ended_with_status(std::string what) {
  return [what = std::move(what)](int status, const std::string& first_line) {
    std::string text = what + " ended with exit status " + std::to_string(status);
    if (!first_line.empty()) text += ": " + first_line;
    return text;
  };
}

bool start_command(std::span<const std::string> argv, const std::string& remove_after, failure_text failure,
                   std::string& start_error, std::chrono::milliseconds watch) {
  (void)registered;
  watched w;
  if (!w.command.start(argv, watch, remove_after, start_error)) return false;
  w.failure = std::move(failure);
  commands().push_back(std::move(w));
  current_backend().wake_in(look_again_ms);
  return true;
}

void check_commands() {
  if (commands().empty()) return;
  look(false);
  if (!commands().empty()) current_backend().wake_in(look_again_ms);
}

void finish_commands() { look(true); }

bool commands_watched() { return !commands().empty(); }

}  // namespace kit::core
