// Kalvor7-GUI: the fitting program, in real windows.
#include <cstdio>
#include <string>

#include "kit.h"
#include "kit_motif.h"
#include "shell/settings.h"
#include "shell/vumo_procedures.h"

int main(int argc, char** argv) {
  std::string error;
  if (!kit::motif::use(argc, argv, error)) {
    std::fprintf(stderr, "Kalvor7-GUI: %s\n", error.c_str());
    return 1;
  }
  // A display that goes away takes the windows, not the settings.
  kit::motif::on_display_lost(&kalvor7::save_settings);
  kit::IOsSetArguments(argc, argv);
  return kalvor7::run();
}
