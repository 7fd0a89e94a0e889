// kitdemo: the kit's demonstration program, in real windows.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "backend/motif/motif.h"
#include "kitdemo.h"

int main(int argc, char** argv) {
  std::string error;
  if (!kit::motif::use(argc, argv, error)) {
    std::fprintf(stderr, "kitdemo: %s\n", error.c_str());
    return 1;
  }
  kit::IOsSetArguments(argc, argv);
  kitdemo::trace_echoes(true);
  // --popup X Y: the modeless dialog shows at start, at (X, Y).
  if (argc == 4 && std::string(argv[1]) == "--popup")
    kitdemo::start_popup() = {std::atoi(argv[2]), std::atoi(argv[3])};
  return kitdemo::run();
}
