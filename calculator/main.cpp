// vumocalc: the PV and PVT calculator.
#include <cstdio>

#include "backend/headless/headless.h"
#include "kit.h"
#include "vumo_procedures.h"

int main(int argc, char** argv) {
  kit::IOsSetArguments(argc, argv);
  // script_exhausted becomes a line on stderr and exit code 1; an exception of another type is not
  // caught here.
  try {
    return vumocalc::run();
  } catch (const kit::headless::script_exhausted& e) {
    std::fprintf(stderr, "vumocalc: no window system in this build (%s)\n", e.what());
    return 1;
  }
}
