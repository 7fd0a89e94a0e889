// Pieces of the P-T table writer that its tests reach directly.
#ifndef PELK_EOS_REPORT_INTERNAL_H
#define PELK_EOS_REPORT_INTERNAL_H

#include <string>
#include <vector>

#include "eos_types.h"

namespace pelk_eos::report_internal {

// Most values one axis of a P-T table takes.
inline constexpr int max_axis_values = 100000;

// The values of one axis of the grid, from min in steps of |step| up to
// max + 0.99 |step| (so a range that is not a whole number of steps still
// reaches its maximum), at least min itself. A step of magnitude not above
// the smallest normal float gives min alone. `cut` tells that the axis was
// ended early: the step no longer moves a 4-byte value, or max_axis_values
// were reached.
struct axis_values {
  std::vector<float> values;
  bool cut = false;
};
axis_values grid_axis(float min, float max, float step);

// The engine's error and warning state at one moment, to be put back after
// a call that clears or sets it.
struct engine_flags {
  bool err = false, warn = false;
  std::string err_mess, warn_mess;
  static engine_flags now() { return {err_eos, warn_eos, err_eos_mess, warn_eos_mess}; }
  void restore() const {
    err_eos = err;
    warn_eos = warn;
    err_eos_mess = err_mess;
    warn_eos_mess = warn_mess;
  }
  // Puts back an error that was set; a later error of its own is replaced.
  void restore_error_if_set() const {
    if (!err) return;
    err_eos = true;
    err_eos_mess = err_mess;
  }
};

}  // namespace pelk_eos::report_internal

#endif
