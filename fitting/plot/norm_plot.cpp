/*
 * Divides measured values and EoS volumes by their reference values and draws the ratios.
 * e_data_plot fills the series through preparing_plot_e and sets the X and Y extent; e_eos_plot
 * spreads its curves over that X extent and widens the Y extent, so it cannot run first. The
 * curves stay in a static table between tabulating and drawing, because xe, ye and npe hold the
 * three curves of one quantity at a time. plotting_normeos therefore reloads these arrays for each
 * quantity before it calls plotting_eos.
 */
#include "plot/norm_plot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <span>

#include "eos_pressure.h"
#include "plot/plot_internal.h"
#include "state/vumo_parameters.h"
#include "plot/vumo_plot.h"

namespace kalvor7 {

namespace {

constexpr int QUANTITIES = 7;
constexpr int CURVE_POINTS = N_CURVE_POINTS;
constexpr float NO_VALUE = std::numeric_limits<float>::quiet_NaN();

bool drawn(int q) { return norm_plot(q) != 0; }

// The tab whose styles, keys and EoS a quantity takes: V, a, b, c their
// own, every d slot the d tab's.
int tab_of(int q) { return std::min(q, 5); }

// The slot of EoS l (1-3) of quantity q, and whether it holds an EoS.
int slot_of(int q, int l) { return q <= 4 ? 3 * (q - 1) + l : 12 + l; }
bool slot_active(int q, int l) { return tab_state(tab_of(q)).iactive_eos(l) != 0; }

bool d_direction(int k) { return uvw(1, k) != 0 || uvw(2, k) != 0 || uvw(3, k) != 0; }

// Curves of every quantity, as tabulated for this redraw.
struct curve_table {
  std::array<std::array<float, CURVE_POINTS>, QUANTITIES * 3> y{};
  // y is not cleared between redraws; only the curves marked here hold current values.
  std::array<bool, QUANTITIES * 3> on{};
  std::array<float, CURVE_POINTS> x{};
};
curve_table& curves() {
  static curve_table t;
  return t;
}
std::size_t curve_index(int q, int l) { return static_cast<std::size_t>((q - 1) * 3 + (l - 1)); }

void no_data_x_extent() {
  if (i_axis_ex == 1) {
    xmin = 0.0f;
    xmax = 10.0f;
  } else if (i_axis_ex == 2) {
    xmin = 200.0f;
    xmax = 500.0f;
  } else {
    // Low above high marks an empty extent, which range_rule turns into 0 to 1.
    xmin = 1.0e20f;
    xmax = -1.0e20f;
  }
}

// A point's measured value and esd for quantity q, and the group's
// reference and its esd.
struct measured {
  float x = 0, sigma = 0;
};
measured value_of(int q, int i) {
  const auto& d = dat.eosd(i);
  switch (q) {
    case 1: return {d.v, d.sigv};
    case 2: case 3: case 4: return {d.cell(q - 1), d.sigcell(q - 1)};
    default: {
      const int k = q - 4;
      // A missing or too small vec_t_d gives zeros, which preparing_plot_e takes as no value.
      if (!vec_t_d.allocated() || i > vec_t_d.n1 || vec_t_d.n3 < k) return {};
      return {vec_t_d(i, 1, k), vec_t_d(i, 2, k)};
    }
  }
}
measured reference_of(int q, int g) {
  if (q <= 4) return {v0g(q, g), sv0g(q, g)};
  return {d0_vec(q - 4, g), sd0_vec(q - 4, g)};
}

// The storage runs over points first, then groups, then quantities: with 10 points and 5 groups,
// group 3 of quantity 2 starts at (5 + 2) * 10 = 70. The span is a view and must not be kept
// across the next allocate.
std::span<const float> column(const alloc_reals3& a, int g, int q, int n) {
  if (n <= 0 || a.n1 < n) return {};
  return {&a.v[static_cast<std::size_t>(((q - 1) * a.n2 + (g - 1)) * a.n1)], static_cast<std::size_t>(n)};
}

}  // namespace

void preparing_plot_e(int q) {
  const int n = dat.n;
  if (n < 1) return;
  // These arrays hold the lower and upper ends, value minus and plus esd; the midpoint and
  // half-width are taken from them further down. Without an X axis both X ends stay 0.
  xdat1 = xdat2 = ydat1 = ydat2 = alloc_reals(n, 0.0f);
  for (int i = 1; i <= n; ++i) {
    const auto& d = dat.eosd(i);
    if (i_axis_ex == 1) {
      xdat1(i) = d.p - d.sigp;
      xdat2(i) = d.p + d.sigp;
    } else if (i_axis_ex == 2) {
      xdat1(i) = d.t - d.sigt;
      xdat2(i) = d.t + d.sigt;
    }
  }
  for (int g = 1; g <= N_GROUPS; ++g) {
    n_p(q, g) = 0;
    if (norm_grp(q, g) == 0) continue;
    if (q > 4 && !d_direction(q - 4)) continue;
    const measured ref = reference_of(q, g);
    std::vector<bool> usable(static_cast<std::size_t>(n) + 1, false);
    for (int i = 1; i <= n; ++i) {
      ydat1(i) = ydat2(i) = 0.0f;
      const measured m = value_of(q, i);
      if (m.x == 0.0f || ref.x == 0.0f) continue;
      const float r = m.x / ref.x;
      // A value of 98 with esd 0.98 over a reference of 100 with esd 1 gives r = 0.98 and two
      // relative esds of 0.01, so s = 0.98 * 0.01414 = 0.0139.
      const float s = r * std::sqrt((m.sigma / std::fabs(m.x)) * (m.sigma / std::fabs(m.x)) +
                                    (ref.sigma / std::fabs(ref.x)) * (ref.sigma / std::fabs(ref.x)));
      if (!std::isfinite(r) || !std::isfinite(s)) continue;
      ydat1(i) = r - s;
      ydat2(i) = r + s;
      usable[static_cast<std::size_t>(i)] = true;
    }
    int k = 0;
    for (int i = 1; i <= n; ++i) {
      const auto& d = dat.eosd(i);
      if (d.iuse == 0 || d.igrp(1) != g || !usable[static_cast<std::size_t>(i)]) continue;
      // k closes the gaps left by skipped points, so rows 1 to n_p(q, g) are contiguous, as
      // column() and the extent loop expect.
      ++k;
      xxp(k, g, q) = (xdat1(i) + xdat2(i)) * 0.5f;
      sxp(k, g, q) = 0.0f;
      yyp(k, g, q) = (ydat1(i) + ydat2(i)) * 0.5f;
      syp(k, g, q) = (ydat2(i) - ydat1(i)) * 0.5f;
    }
    n_p(q, g) = k;
  }
}

void e_data_plot() {
  if (i_plot != N_PLOT_KINDS) return;
  // Reversed limits let the first value set both; without points they stay so, and e_eos_plot can
  // still set Y from the curves.
  ymin = 10000.0f;
  ymax = -10000.0f;
  n_p.fill(0);
  const int n = dat.n;
  if (n < 1) {
    no_data_x_extent();
    return;
  }
  xmin = 1.0e20f;
  xmax = -1.0e20f;
  for (alloc_reals3* a : {&xxp, &sxp, &yyp, &syp}) a->allocate(n, N_GROUPS, QUANTITIES);
  xx = sx = yy = sy = alloc_reals2(n, N_GROUPS);
  for (int q = 1; q <= QUANTITIES; ++q)
    if (drawn(q)) preparing_plot_e(q);
  bool any = false;
  for (int q = 1; q <= QUANTITIES; ++q) {
    if (!drawn(q)) continue;
    for (int g = 1; g <= N_GROUPS; ++g) {
      if (norm_grp(q, g) == 0) continue;
      for (int i = 1; i <= n_p(q, g); ++i) {
        const float x = xxp(i, g, q), y = yyp(i, g, q);
        if (!std::isfinite(x) || !std::isfinite(y)) continue;
        // The extent takes the points alone, without the margin for esds that column_extent adds
        // for the other plots.
        xmin = std::min(xmin, x);
        xmax = std::max(xmax, x);
        ymin = std::min(ymin, y);
        ymax = std::max(ymax, y);
        any = true;
      }
    }
  }
  // Nothing selected: the curves still get an X range.
  if (!any) no_data_x_extent();
}

void e_eos_plot() {
  curve_table& c = curves();
  c.on.fill(false);
  npe.fill(0);
  for (int i = 1; i <= CURVE_POINTS; ++i) {
    // With an extent of 0 to 10 and 100 points the step is 10 / 99, so point 1 lies at 0 and point
    // 100 at 10.
    const float x = xmin + static_cast<float>(i - 1) * (xmax - xmin) / static_cast<float>(CURVE_POINTS - 1);
    c.x[static_cast<std::size_t>(i - 1)] = x;
    for (int l = 1; l <= 3; ++l) xe(i, l) = x;
  }
  if (i_axis_ex != 1 && i_axis_ex != 2) return;
  for (int q = 1; q <= QUANTITIES; ++q) {
    if (!drawn(q)) continue;
    for (int l = 1; l <= 3; ++l) {
      // Curves of slots without an EoS are not drawn, whatever the box.
      if (norm_eos(q, l) == 0 || !slot_active(q, l)) continue;
      // V, a, b and c own three slots each and the d quantities share 13 to 15: q = 2 with l = 3
      // gives 6, and q = 5, 6 or 7 with l = 2 gives 14.
      const pelk_eos::EOS_TYPE& e = edat.eos(slot_of(q, l));
      auto& y = c.y[curve_index(q, l)];
      c.on[curve_index(q, l)] = true;
      for (int i = 0; i < CURVE_POINTS; ++i) {
        // Clears the error of the point before, so that one failed volume leaves a single gap,
        // stored as NaN and kept out of the Y extent.
        pelk_eos::init_err_eos();
        const float v = i_axis_ex == 1 ? pelk_eos::get_volume(c.x[static_cast<std::size_t>(i)], e.tref, e)
                                       : pelk_eos::get_volume(e.pref, c.x[static_cast<std::size_t>(i)], e);
        const float r = v / e.params(1);
        y[static_cast<std::size_t>(i)] = pelk_eos::err_eos || !std::isfinite(r) ? NO_VALUE : r;
        if (std::isfinite(y[static_cast<std::size_t>(i)])) {
          ymin = std::min(ymin, y[static_cast<std::size_t>(i)]);
          ymax = std::max(ymax, y[static_cast<std::size_t>(i)]);
        }
        ye(i + 1, l) = y[static_cast<std::size_t>(i)];
      }
      npe(l) = CURVE_POINTS;
    }
  }
  pelk_eos::init_err_eos();
}

void preparing_legends_e() {
  g_label_x = i_axis_ex == 1 ? "Pressure" : i_axis_ex == 2 ? "Temperature" : "";
  static constexpr const char* single[] = {"V/Vo", "a/ao", "b/bo", "c/co", "t[uvw]/to", "t[uvw]/to", "t[uvw]/to"};
  int sum = 0, first = 0;
  for (int q = 1; q <= QUANTITIES; ++q) {
    // With V and b chosen sum is 2 and the common title is used; with b alone first is 3 and
    // single[2] gives "b/bo".
    sum += norm_plot(q);
    if (first == 0 && norm_plot(q) == 1) first = q;
  }
  if (sum > 1) g_label_y = "Norm. Parameters";
  else if (first != 0) g_label_y = single[first - 1];
  else g_label_y = "";
}

void plotting_normval() {
  if (i_plot != N_PLOT_KINDS || dat.n < 1) return;
  for (int q = 1; q <= QUANTITIES; ++q) {
    if (!drawn(q)) continue;
    const int k = tab_of(q);
    // The groups chosen on this page, in the quantity's own tab's styles.
    for (int g = 1; g <= N_GROUPS; ++g) {
      if (norm_grp(q, g) == 0) continue;
      const STYLE_TYPE& s = genpref(k).group_style(g);
      const int n = n_p(q, g);
      // The drawing calls take the size of the span, not n, so a column that does not fit draws
      // nothing.
      const auto x = column(xxp, g, q, n), y = column(yyp, g, q, n);
      if (s.marker_on != 0) {
        plot_scatter(static_cast<int>(x.size()), x, y, s, column(sxp, g, q, n), column(syp, g, q, n));
        plot_internal::key_entry(g, k);
      }
      if (s.line_on != 0) {
        plot_internal::plot_line(static_cast<int>(x.size()), x, y, s);
        plot_internal::key_entry(g, k);
      }
    }
  }
  reset_graphic_text();
}

void plotting_normeos() {
  const curve_table& c = curves();
  for (int q = 1; q <= QUANTITIES; ++q) {
    if (!drawn(q)) continue;
    // Drops the curves of the quantity before, so that none carries over into this one's
    // plotting_eos call.
    npe.fill(0);
    bool any = false;
    for (int l = 1; l <= 3; ++l) {
      if (!c.on[curve_index(q, l)]) continue;
      for (int i = 1; i <= CURVE_POINTS; ++i) {
        xe(i, l) = c.x[static_cast<std::size_t>(i - 1)];
        ye(i, l) = c.y[curve_index(q, l)][static_cast<std::size_t>(i - 1)];
      }
      npe(l) = CURVE_POINTS;
      any = true;
    }
    if (any) plotting_eos(tab_of(q));
  }
}

}  // namespace kalvor7
