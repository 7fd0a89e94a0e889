// Kalvor7-GUI: the fitting program.
#include <cstdio>

#include "kit.h"
#include "kit_headless.h"
#include "shell/vumo_procedures.h"

int main(int argc, char** argv) {
  // No window system in this build: the headless backend, whose user has
  // no steps, so the program stops at its first wait.
  kit::headless::use_by_default(kit::headless::default_user());
  kit::IOsSetArguments(argc, argv);
  try {
    return kalvor7::run();
  } catch (const kit::headless::script_exhausted& e) {
    std::fprintf(stderr, "Kalvor7-GUI: no window system in this build (%s)\n", e.what());
    return 1;
  }
}
