// Printing: the plot as one PostScript page in a private temporary file,
// handed to the system's print command as its last argument. The command
// runs from an argument vector, never through a shell, so no folder or file
// name can change what runs.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <vector>

#include "../core/backend.h"
#include "../core/commands.h"
#include "../os/os_internal.h"
#include "../os/private_file.h"
#include "hardcopy.h"

namespace kit::hardcopy {
namespace {

constexpr const char* variable = "KALVOR7_PRINT_COMMAND";

std::vector<std::string> words(std::string_view text) {
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < text.size() && text[i] != ' ' && text[i] != '\t') ++i;
    if (i > start) out.emplace_back(text.substr(start, i - start));
  }
  return out;
}

}  // namespace

std::vector<std::string> print_command(std::string& tried) {
  tried = std::string(variable) + ", the X resource Wint*printCommand, lp and lpr in PATH";
  if (const char* v = std::getenv(variable)) {
    std::vector<std::string> command = words(v);
    if (!command.empty()) return command;
  }
  std::vector<std::string> command = words(core::current_backend().resource("printCommand"));
  if (!command.empty()) return command;
  for (const char* program : {"lp", "lpr"}) {
    const std::string found = os::find_program(program);
    if (!found.empty()) return {found};
  }
  return {};
}

bool print_postscript(const gfx::display_list& list, std::string& reason) {
  std::string tried;
  std::vector<std::string> command = print_command(tried);
  if (command.empty()) {
    reason = "no print command was found (tried " + tried + ")";
    return false;
  }
  std::ostringstream page;
  if (!write_postscript(list, false, page, reason)) return false;
  const std::string path = os::write_private_temp_file("kalvor7-print-", ".ps", page.str(), reason);
  if (path.empty()) return false;
  command.push_back(path);
  // The command runs on its own: a spooler that takes its time, or never
  // ends, does not hold the program. A failure is told when it comes; the
  // page's file goes once the command has ended.
  const std::string program = command.front();
  std::string start_error;
  if (!core::start_command(command, path,
                           core::ended_with_status("The plot could not be printed: the print command " + program),
                           start_error)) {
    reason = "the print command " + program + " could not be started: " + start_error;
    return false;
  }
  return true;
}

}  // namespace kit::hardcopy
