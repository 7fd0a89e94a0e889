// kitdemo: the kit's demonstration program, in real windows.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "kit_motif.h"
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
  // --export NAME: the plot's Export writes NAME without asking.
  for (int i = 1; i < argc; ++i) {
    const std::string option(argv[i]);
    if (option == "--popup" && i + 2 < argc) {
      kitdemo::start_popup() = {std::atoi(argv[i + 1]), std::atoi(argv[i + 2])};
      i += 2;
    } else if (option == "--export" && i + 1 < argc) {
      kitdemo::export_name() = argv[++i];
    }
  }
  return kitdemo::run();
}
