/*
 * Draws confidence ellipses for the ticked EoS of the tab on show, in the plane of two of their
 * parameters, each with a centre cross. Both entry points look up the parameters, test each EoS,
 * give it a box and an outline, and pass the set to one drawing step. They differ in the outline's
 * source: calc_conlev in one, the inverted 2 x 2 covariance block in the other. Records sit at e -
 * 1 while EoS count from 1. Each draw rewrites the shared level and plot limits, and the limits
 * must be set before any line is drawn.
 */
#include "plot/plot_confidence.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "kit.h"
#include "math_lu.h"
#include "pelk_io_messages.h"
#include "pelk_string_utilities.h"
#include "plot/plot_internal.h"
#include "plot/plot_refusals.h"
#include "state/vumo_ids.h"
#include "state/vumo_parameters.h"
#include "plot/vumo_plot.h"

namespace kalvor7 {

namespace {

using pelk_eos::EOS_TYPE;

constexpr int CHOSEN = 3;           // EoS of a tab
constexpr int CONLEV_POINTS = 200;  // positions calc_conlev may return

// What one chosen EoS contributes: its parameters, its box and its outline.
struct ellipse {
  // Chosen without drawn is a valid state: the EoS keeps its centre bars but has no ellipse and no
  // say in the range.
  bool chosen = false;
  int jx = 0, jy = 0;
  bool drawn = false;  // its box counts for the range
  float xl = 0, xu = 0, yl = 0, yu = 0;
  outline shape;
};

// Rejects NaN, infinity, zero and negative values, so the square roots taken after it are real and
// non-zero.
bool usable_variance(float v) { return std::isfinite(v) && v > 0.0f; }

// The sigma of a parameter for its centre bar: 0 without a variance.
float bar_sigma(const EOS_TYPE& eos, int j) {
  const float v = eos.vcv(j, j);
  return usable_variance(v) ? std::sqrt(v) : 0.0f;
}

std::string eos_text(const char* axis, int e, const char* rest) {
  return std::string("The parameter selected for ") + axis + "-axis in EoS" + std::to_string(e) + rest;
}

// Steps shared by both plots: the chosen EoS and their parameters. False
// (after the error box) when an axis names no parameter of a chosen EoS.
bool find_parameters(int k, std::array<ellipse, CHOSEN>& all) {
  for (int e = 1; e <= CHOSEN; ++e) {
    ellipse& el = all[static_cast<std::size_t>(e - 1)];
    if (eos_conf(e) == 0) continue;
    el.chosen = true;
    // EoS are stored three to a tab: tab 2, e = 3 is number 6. A failure leaves later records
    // unfilled, so callers must stop on false.
    if (!vcv_axis_parameters(edat.eos(3 * (k - 1) + e), el.jx, el.jy)) {
      pelk_io_messages::error_message("Problems with axis in V-CV Plots");
      return false;
    }
  }
  return true;
}

// The refinable test and the variance test of one chosen EoS, with their
// boxes; true when its ellipse can be drawn.
bool ellipse_possible(const EOS_TYPE& eos, int e, const ellipse& el) {
  // Both refine flags are tested before either variance, so an unrefined parameter is reported as
  // such and not as lacking a fit. Only the first failure is reported.
  for (const auto& [axis, j] : {std::pair{"X", el.jx}, std::pair{"Y", el.jy}}) {
    if (eos.iref(j) == 0) {
      refuse_plot(eos_text(axis, e, " is not refinable"));
      return false;
    }
  }
  for (const auto& [axis, j] : {std::pair{"X", el.jx}, std::pair{"Y", el.jy}}) {
    if (!usable_variance(eos.vcv(j, j))) {
      refuse_plot(eos_text(axis, e, " has no variance: fit the EoS first"));
      return false;
    }
  }
  return true;
}

// What a confidence plot of kind k shows, as one text for its refusals: the
// parameters on the axes and, for each chosen EoS, their refine flags and
// whether they have a variance.
std::string choice_of(int k, const std::array<ellipse, CHOSEN>& all) {
  // With only EoS 1 chosen, both flags 1 and a variance on X alone, the text ends "|1:1v:1-|2|3".
  // A changed flag or variance therefore makes a new choice.
  std::string c = "V-CV|" + std::to_string(k);
  for (int i : {i_axis_cx, i_axis_cy})
    c += '|' + (i >= 1 && i <= std::min(nlab, pelk_eos::n_eos_params) ? vclab(i).str() : std::string());
  for (int e = 1; e <= CHOSEN; ++e) {
    const ellipse& el = all[static_cast<std::size_t>(e - 1)];
    c += '|' + std::to_string(e);
    if (!el.chosen) continue;
    const EOS_TYPE& eos = edat.eos(3 * (k - 1) + e);
    for (int j : {el.jx, el.jy})
      c += ':' + std::to_string(eos.iref(j)) + (usable_variance(eos.vcv(j, j)) ? "v" : "-");
  }
  return c;
}

void set_box(ellipse& el, const EOS_TYPE& eos, float w, float& lo_x, float& hi_x, float& lo_y, float& hi_y) {
  const float x0 = eos.params(el.jx), y0 = eos.params(el.jy);
  const float sx = std::sqrt(eos.vcv(el.jx, el.jx)), sy = std::sqrt(eos.vcv(el.jy, el.jy));
  lo_x = x0 - w * sx;
  hi_x = x0 + w * sx;
  lo_y = y0 - w * sy;
  hi_y = y0 + w * sy;
  el.xl = lo_x - sx;
  el.xu = hi_x + sx;
  el.yl = lo_y - sy;
  el.yu = hi_y + sy;
  el.drawn = true;
}

// Range, clearing, outlines, centre bars and axes of either plot.
void draw_ellipses(int k, const std::array<ellipse, CHOSEN>& all) {
  PLOT_PREF_TYPE& pref = genpref(k);
  pref.xscale_user_limits = false;
  pref.yscale_user_limits = false;
  bool any = false;
  float x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  // The first box replaces the zeros instead of being merged with them, which would stretch the
  // range to the origin.
  for (const ellipse& el : all) {
    if (!el.chosen || !el.drawn) continue;
    x1 = any ? std::min(x1, el.xl) : el.xl;
    x2 = any ? std::max(x2, el.xu) : el.xu;
    y1 = any ? std::min(y1, el.yl) : el.yl;
    y2 = any ? std::max(y2, el.yu) : el.yu;
    any = true;
  }
  g_lim_x(1) = x1;
  g_lim_x(2) = x2;
  g_lim_y(1) = y1;
  g_lim_y(2) = y2;

  kit::WindowSelect(nwin(2));
  kit::IGrAreaClear();
  for (int e = 1; e <= CHOSEN; ++e) {
    const ellipse& el = all[static_cast<std::size_t>(e - 1)];
    // Drawn is not tested here: a refused EoS has an empty shape, which plot_line ignores, and
    // still gets its bars.
    if (!el.chosen) continue;
    const STYLE_TYPE& style = pref.eos_style(e);
    plot_line(static_cast<int>(el.shape.x.size()), el.shape.x, el.shape.y, style);
    const EOS_TYPE& eos = edat.eos(3 * (k - 1) + e);
    const float x0 = eos.params(el.jx), y0 = eos.params(el.jy);
    const float sx = bar_sigma(eos, el.jx), sy = bar_sigma(eos, el.jy);
    // The units are set again for the bars because plot_line returns before setting them when the
    // outline is empty.
    kit::IPgNewPlot1(kit::PlotLine, 1, 1, 0, 1);
    kit::IPgUnits(g_lim_x(1), g_lim_y(1), g_lim_x(2), g_lim_y(2));
    kit::IGrColourN(style.line_colour);
    const float vx[] = {x0}, vy1[] = {y0 - sy}, vy2[] = {y0 + sy};
    kit::IPgErrorBarsXY(vx, vy1, vx, vy2);
    const float hx1[] = {x0 - sx}, hx2[] = {x0 + sx}, hy[] = {y0};
    kit::IPgErrorBarsXY(hx1, hy, hx2, hy);
  }
  kit::IPgNewPlot1(kit::PlotLine, 1, 1, 0, 1);
  kit::IPgUnits(g_lim_x(1), g_lim_y(1), g_lim_x(2), g_lim_y(2));
  plot_axis(k);
}

bool confidence_kind(int k) { return k >= 1 && k <= ids::FIT_TABS && plot_active(k); }

}  // namespace

// Parameters count from 1, so 0 means not found. On false one of the two may still hold a valid
// index.
bool vcv_axis_parameters(const EOS_TYPE& eos, int& jx, int& jy) {
  jx = jy = 0;
  if (i_axis_cx < 1 || i_axis_cx > nlab || i_axis_cy < 1 || i_axis_cy > nlab) return false;
  const auto index = [&eos](const fixed_text<5>& name) {
    for (int j = 1; j <= pelk_eos::n_eos_params; ++j)
      if (fixed_text<5>(eos.parname(j)) == name) return j;
    return 0;
  };
  jx = index(vclab(i_axis_cx));
  jy = index(vclab(i_axis_cy));
  return jx != 0 && jy != 0;
}

// Row 1 of xyy holds X, row 2 the upper half, row 3 the lower. The way back starts at n - 1, so n
// = 3 gives 3 + 2 + 1 = 6 points.
outline confidence_outline(const EOS_TYPE& eos, int jx, int jy, int level) {
  pelk::matrix1<float> xyy(3, CONLEV_POINTS);
  int n = 0;
  pelk_eos::calc_conlev(eos, jx, jy, level, xyy, n);
  outline o;
  // Must come before the closing step, as front() on an empty vector is undefined.
  if (n < 1) return o;
  for (int i = 1; i <= n; ++i) {
    o.x.push_back(xyy(1, i));
    o.y.push_back(xyy(2, i));
  }
  for (int i = n - 1; i >= 1; --i) {
    o.x.push_back(xyy(1, i));
    o.y.push_back(xyy(3, i));
  }
  o.x.push_back(o.x.front());
  o.y.push_back(o.y.front());
  return o;
}

void plot_line(int n, std::span<const float> x, std::span<const float> y, const STYLE_TYPE& style) {
  plot_internal::plot_line(n, x, y, style);
}

void plotting_confidence() {
  const int k = i_plot;
  if (!confidence_kind(k)) return;
  std::array<ellipse, CHOSEN> all;
  if (!find_parameters(k, all)) return;
  // Needs the parameter indices, so it follows find_parameters. It must stay a named object, alive
  // while the loop below calls refuse_plot.
  const refusal_draw draw(choice_of(k, all));
  // The box and the ellipse take one level.
  level_conf = std::clamp(level_conf, 1, 6);
  const float w = 0.925f * static_cast<float>(level_conf);
  for (int e = 1; e <= CHOSEN; ++e) {
    ellipse& el = all[static_cast<std::size_t>(e - 1)];
    if (!el.chosen) continue;
    const EOS_TYPE& eos = edat.eos(3 * (k - 1) + e);
    if (!ellipse_possible(eos, e, el)) continue;
    // xmin to ymax end up with the box of the last EoS drawn; the plot range comes from the
    // records instead.
    set_box(el, eos, w, xmin, xmax, ymin, ymax);
    el.shape = confidence_outline(eos, el.jx, el.jy, level_conf);
  }
  draw_ellipses(k, all);
}

void plotting_confidence_b() {
  const int k = i_plot;
  if (!confidence_kind(k)) return;
  std::array<ellipse, CHOSEN> all;
  if (!find_parameters(k, all)) return;
  const refusal_draw draw(choice_of(k, all));
  level_conf = std::clamp(level_conf, 1, 6);
  const float w = 1.85f * static_cast<float>(level_conf);
  const double delta = pelk_eos::delchi(level_conf);
  for (int e = 1; e <= CHOSEN; ++e) {
    ellipse& el = all[static_cast<std::size_t>(e - 1)];
    if (!el.chosen) continue;
    const EOS_TYPE& eos = edat.eos(3 * (k - 1) + e);
    if (!ellipse_possible(eos, e, el)) continue;
    pelk::matrix1<float> block(2, 2), inverse(2, 2);
    block(1, 1) = eos.vcv(el.jx, el.jx);
    block(1, 2) = eos.vcv(el.jx, el.jy);
    block(2, 1) = eos.vcv(el.jy, el.jx);
    block(2, 2) = eos.vcv(el.jy, el.jy);
    bool singular = false;
    pelk_math_general::invert_matrix_sp(block, inverse, singular);
    // The same parameter on both axes gives four equal entries, a zero determinant and so no
    // inverse.
    if (singular) {
      using pelk_string_utilities::fortran_f;
      pelk_io_messages::error_message("The matrix V-CV is singular:\n" + fortran_f(block(1, 1), 15, 2) +
                                      fortran_f(block(1, 2), 15, 2) + "\n" + fortran_f(block(2, 1), 15, 2) +
                                      fortran_f(block(2, 2), 15, 2));
      // Leaving before set_box keeps this EoS out of the range.
      continue;
    }
    float lo_x = 0, hi_x = 0, lo_y = 0, hi_y = 0;
    set_box(el, eos, w, lo_x, hi_x, lo_y, hi_y);
    // a dx^2 + 2 b dx dy + c dy^2 = delta, sampled across its width.
    const double a = inverse(1, 1), b = 0.5 * (inverse(1, 2) + inverse(2, 1)), c = inverse(2, 2);
    // The ellipse reaches furthest at sqrt(delta * variance): delta 4 and variance 0.25 give a
    // half width of 1.
    const double half_x = std::sqrt(delta * block(1, 1)), half_y = std::sqrt(delta * block(2, 2));
    // Here the shared limits are offsets from the centre, not parameter values as in
    // plotting_confidence.
    xmin = static_cast<float>(-half_x);
    xmax = static_cast<float>(half_x);
    ymin = static_cast<float>(-half_y);
    ymax = static_cast<float>(half_y);
    const double x0 = eos.params(el.jx), y0 = eos.params(el.jy);
    std::vector<float> xs, upper, lower;
    constexpr int SAMPLES = 100;
    for (int i = 0; i < SAMPLES; ++i) {
      const double dx = -half_x + 2.0 * half_x * i / (SAMPLES - 1);
      // Quarter discriminant of the equation solved for dy. With a = 4, b = 0, c = 0.25 and delta
      // = 4, dx = 0 gives 1, so dy is +-4.
      const double disc = b * b * dx * dx - c * (a * dx * dx - delta);
      // At both ends the exact value is 0 and rounding can push it below; such a position is
      // dropped, so fewer than 100 may remain.
      if (disc < 0.0 || c == 0.0) continue;
      const double root = std::sqrt(disc);
      xs.push_back(static_cast<float>(x0 + dx));
      upper.push_back(static_cast<float>(y0 + (-b * dx + root) / c));
      lower.push_back(static_cast<float>(y0 + (-b * dx - root) / c));
    }
    if (xs.empty()) continue;
    el.shape.x = xs;
    el.shape.y = upper;
    // The index is tested before it is lowered, so the unsigned count runs from the last sample to
    // 0 without wrapping. All 100 samples give 201 points once closed.
    for (std::size_t i = xs.size(); i-- > 0;) {
      el.shape.x.push_back(xs[i]);
      el.shape.y.push_back(lower[i]);
    }
    el.shape.x.push_back(el.shape.x.front());
    el.shape.y.push_back(el.shape.y.front());
  }
  draw_ellipses(k, all);
}

}  // namespace kalvor7
