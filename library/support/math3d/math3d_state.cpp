// The 3-D mathematics module's tolerance and error pair.
#include "math3d_state.h"

namespace pelk_math_3d {

void set_eps(float v) { eps = v; }
void set_eps_default() { eps = eps_default; }

void init_err_math3d() {
  err_math3d = false;
  err_math3d_mess.clear();
}

}  // namespace pelk_math_3d
