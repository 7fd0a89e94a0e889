// kalvor_environment_macos [DEBUG | --help]: adds the install folder to the
// shell start-up file and the GUI font resources to ~/.Xresources.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "environment_setup.h"

namespace {

std::optional<std::string> variable(const char* name) {
  const char* v = std::getenv(name);
  if (!v) return std::nullopt;
  return std::string(v);
}

// The folder that holds this program, as the system tells it.
std::optional<std::string> program_folder() {
  std::error_code ec;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec || !program.has_parent_path()) return std::nullopt;
  return program.parent_path().string();
}

}  // namespace

int main(int argc, char** argv) {
  kalvor_environment::setup_input in;
  if (argc > 1) in.first_argument = argv[1];
  in.kalvor7 = variable("KALVOR7");
  in.home = variable("HOME");
  in.path = variable("PATH");
  in.shell = variable("SHELL");
  in.program_folder = program_folder();
  const int status = kalvor_environment::run_setup(in, std::cout);
  std::cout.flush();
  return status;
}
