// kalvor_environment_macos [DEBUG]: adds the install folder to the shell
// start-up file and the GUI font resources to ~/.Xresources.
#include <cstdlib>
#include <iostream>

#include "environment_setup.h"

namespace {

std::optional<std::string> variable(const char* name) {
  const char* v = std::getenv(name);
  if (!v) return std::nullopt;
  return std::string(v);
}

}  // namespace

int main(int argc, char** argv) {
  kalvor_environment::setup_input in;
  if (argc > 1) in.first_argument = argv[1];
  in.kalvor7 = variable("KALVOR7");
  in.home = variable("HOME");
  in.path = variable("PATH");
  in.shell = variable("SHELL");
  const int status = kalvor_environment::run_setup(in, std::cout);
  std::cout.flush();
  return status;
}
