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

using engine_flags = pelk_eos::engine_flags;

}  // namespace pelk_eos::report_internal

#endif
