#include "vumo_parameters.h"

#include <cmath>
#include <string>

namespace vumocalc {

void initialize_main_variables() {
  iposx = -1;
  iposy = -1;
  exit_code = 0;
  evento = 0;
  mensaje = kit::message{};
  pending_reports.clear();
  kit::IOsDirName(start_folder);

  pelk_eos::init_eos_type(eos1);
  eos1.imodel = 0;
  eos1.iorder = 0;
  pelk_eos::init_eos_type(eos2);
  eos2.imodel = 0;
  eos2.iorder = 0;
  pelk_eos::init_eos_thermal(eos2);
}

void write_statusbar(std::string_view text) {
  // The bar holds one line: the lines of a box's text follow one another.
  std::string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool rule = text[i] == '\n' || text[i] == '\r';
    if (!rule) line += text[i];
    else if (i + 1 < text.size() && text[i + 1] != '\n' && text[i + 1] != '\r') line += ' ';
  }
  kit::WindowOutStatusBar(1, line);
}

float sigma_div(float a, float sa, float b, float sb) {
  // The same quantity written without dividing by a, so that a = 0 gives
  // sa/|b| instead of 0 x infinity.
  const float q = a / b;
  const float ta = sa / b;
  const float tb = q * sb / b;
  return std::sqrt(ta * ta + tb * tb);
}

}  // namespace vumocalc
