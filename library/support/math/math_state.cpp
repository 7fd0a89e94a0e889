// The general mathematics module's error pair and tolerances.
#include "math_state.h"

namespace pelk_math_general {

void init_err_mathgen() {
  err_mathgen = false;
  err_mathgen_mess.clear();
}

float epss_val() { return epss; }
double ep_ss_val() { return ep_ss; }
void set_epsg_sp(float v) { epss = v; }
void set_epsg_dp(double v) { ep_ss = v; }
void set_epsg_default() { epss = epss_default; }

}  // namespace pelk_math_general
