// The V-CV page's plot: for each EoS chosen there, the confidence ellipse of
// the two refined parameters on the axes at the level chosen, from the
// EoS's variance-covariance matrix, with the refined values as a centre with
// +-1 sigma bars, and the axes. No title, no key.
#ifndef KALVOR7_PLOT_CONFIDENCE_H
#define KALVOR7_PLOT_CONFIDENCE_H

#include <span>
#include <vector>

#include "pelk_eos.h"
#include "state/vumo_types.h"

namespace kalvor7 {

// The plot of kind i_plot (1-5) when plot_active: the ellipses of the EoS
// ticked in eos_conf, parameters vclab(i_axis_cx) on X and vclab(i_axis_cy)
// on Y, level_conf (clamped to 1-6 and stored back). Parameter names that
// are not the EoS's, or list positions outside 1..nlab: an error box and
// nothing drawn. A parameter not refined, or without a variance: an
// information box (once for the choice, not at its redraws) and no ellipse
// for that EoS, its centre bars still drawn.
// The kind's user limits are cleared; the range is that of the ellipses'
// boxes. The series arrays of the last graph are left as they are.
void plotting_confidence();

// The same plot with each ellipse sampled across its width from the
// inverted 2 x 2 block (100 positions), and boxes of 1.85 x level sigma. A
// singular block gets an error box with the block.
void plotting_confidence_b();

// One polyline of n points in the line style of `style`, whatever its
// line_on, in the units of the plot range; nothing for n <= 0.
void plot_line(int n, std::span<const float> x, std::span<const float> y, const STYLE_TYPE& style);

// The parameters of eos on the V-CV page's axes: the first whose
// 5-character name is vclab(i_axis_cx), and likewise for Y. False when a
// list position lies outside 1..nlab or a name is not among the EoS's.
bool vcv_axis_parameters(const pelk_eos::EOS_TYPE& eos, int& jx, int& jy);

// The closed outline of the confidence ellipse of params(jx), params(jy) at
// level 1-6, from calc_conlev: its upper half left to right, the lower
// half back, the first point again. Empty when calc_conlev finds none.
struct outline {
  std::vector<float> x, y;
};
outline confidence_outline(const pelk_eos::EOS_TYPE& eos, int jx, int jy, int level);

}  // namespace kalvor7

#endif
