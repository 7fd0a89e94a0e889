// kitdemo: the kit's demonstration program, in real windows.
#include <cstdio>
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
  return kitdemo::run();
}
