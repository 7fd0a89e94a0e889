// kitdemo: the kit's demonstration program.
#include <cstdio>

#include "backend/headless/headless.h"
#include "kitdemo.h"

int main(int argc, char** argv) {
  kit::IOsSetArguments(argc, argv);
  try {
    return kitdemo::run();
  } catch (const kit::headless::script_exhausted& e) {
    // No display backend is built in: the headless user has nothing to do.
    std::fprintf(stderr, "kitdemo: %s\n", e.what());
    return 1;
  }
}
