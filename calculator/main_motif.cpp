// vumocalc: the PV and PVT calculator, in real windows.
#include <cstdio>
#include <string>

#include "kit.h"
#include "kit_motif.h"
#include "settings.h"
#include "vumo_procedures.h"

int main(int argc, char** argv) {
  std::string error;
  if (!kit::motif::use(argc, argv, error)) {
    std::fprintf(stderr, "vumocalc: %s\n", error.c_str());
    return 1;
  }
  // A display that goes away takes the windows, not the settings.
  kit::motif::on_display_lost(&vumocalc::save_settings);
  kit::IOsSetArguments(argc, argv);
  return vumocalc::run();
}
