// Drawing steps the plot engine's files share.
#ifndef KALVOR7_PLOT_INTERNAL_H
#define KALVOR7_PLOT_INTERNAL_H

#include <optional>
#include <span>

#include "state/vumo_types.h"

namespace kalvor7::plot_internal {

// The kind a drawing routine works for: the one given, i_plot when absent,
// and the normalised kind for one above it while the normalised kind is on
// show.
int drawing_kind(std::optional<int> kind);

// Key entry `entry` of kind k (1-5 the data groups, 6-8 the EoS curves) for
// set 1 of the current plot: only when the kind's key is on and the entry's
// text is not blank.
void key_entry(int entry, int kind);

// A line plot of the first n pairs in the line style of s over the plot
// range; nothing for n <= 0.
void plot_line(int n, std::span<const float> x, std::span<const float> y, const STYLE_TYPE& s);

}  // namespace kalvor7::plot_internal

#endif
