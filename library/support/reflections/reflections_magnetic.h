// The magnetic reflection list (part of pelk_reflections_utilities, included by
// its header).
#ifndef PELK_REFLECTIONS_MAGNETIC_H
#define PELK_REFLECTIONS_MAGNETIC_H

#include "pelk_reflections_utilities.h"

namespace pelk_reflections_utilities {

// Unique reflections of a magnetic group up to smax, ascending in
// sin(theta)/lambda, each marked nuclear only (0), magnetic only (1) or both
// (2); target holds exactly n_found entries.
void hkl_gen_shub(const CELL_METRIC_TYPE& cell, const MAGNETIC_GROUP_TYPE& g, float smax, int& n_found,
                  pelk::array1<HKL_ENTRY_TYPE>& target);

}  // namespace pelk_reflections_utilities

#endif
