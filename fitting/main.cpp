// Kalvor7-GUI: the fitting program.
#include <cstdio>

#include "backend/headless/headless.h"
#include "kit.h"
#include "vumo_procedures.h"

int main(int argc, char** argv) {
  kit::IOsSetArguments(argc, argv);
  try {
    return kalvor7::run();
  } catch (const kit::headless::script_exhausted& e) {
    std::fprintf(stderr, "Kalvor7-GUI: no window system in this build (%s)\n", e.what());
    return 1;
  }
}
