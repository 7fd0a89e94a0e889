// The plot engine: the graph of the plot kind on show (i_plot) drawn into
// the graphics pane through the kit's presentation graphics, from the plot
// state of vumo_parameters.h; the idle screen; the axes and their ranges;
// data points, scatter and histogram drawing; and the EoS curves tabulated
// over the X extent.
//
// The engine computes no series itself: each plot kind's tab hands its data
// and axis titles over through the per-kind table below, filled by the tabs'
// modules. A redraw of kinds 1-5 runs
//
//   series (data switch on) -> define_xaxis_limits -> calc_eos_ctab (curve
//   switch on) -> define_yaxis_limits -> clear the plot area -> plot range
//   -> plotting_datapoints -> plotting_eos -> isotherms -> legends
//   -> plot_axis -> plot_title
//
// and kind 6 runs its own series, curve, drawing and legend entries in the
// same places. Every drawing routine leaves the default text state behind.
//
// Readers of the series (extents, drawing, export) take column g of
// xx, yy, sx, sy only when all four hold it, and only series_count(k, g)
// rows: min(npoints(k, g), the rows held). Values that are not finite stay
// out of the extents and of the drawing. A curve point where the EoS engine
// failed holds a quiet NaN in ye: the line breaks there and the point is in
// no extent.
//
// One module in topic files: each section below names the file that holds
// it (plot_engine.cpp, plot_axes.cpp, plot_points.cpp, plot_curves.cpp);
// the steps they share privately are in plot_internal.h.
#ifndef KALVOR7_VUMO_PLOT_H
#define KALVOR7_VUMO_PLOT_H

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

#include "pelk_eos.h"
#include "state/vumo_parameters.h"
#include "state/vumo_types.h"

namespace kalvor7 {

// ---- Per-kind procedures (plot_engine.cpp) ------------------------------------
//
// What plotting_graph calls for each plot kind. An empty entry is skipped,
// so a kind whose tab has entered nothing draws its curves and axes only.
//
//   kind 1-5  series       volume_data_plot, a_data_plot ... d_data_plot
//             isotherms    plotting_isothermals
//             legends      preparing_legends_v, preparing_legends_a ...
//   kind 6    series       e_data_plot (sets xmin ... ymax itself)
//             curves       e_eos_plot
//             draw_series  plotting_normval
//             draw_curves  plotting_normeos
//             legends      preparing_legends_e
struct plot_kind_procedures {
  std::function<void()> series;       // fills xx, yy, sx, sy, npoints(k, .), histog, ffplotp0
  std::function<void()> curves;       // kind 6: tabulates its curves and sets its extent
  std::function<void()> draw_series;  // kind 6: draws its data
  std::function<void()> draw_curves;  // kind 6: draws its curves
  std::function<void()> isotherms;    // kinds 1-5: draws the isotherms after the EoS curves
  std::function<void()> legends;      // sets g_label_x and g_label_y
};

// The live entries of kind 1-6, and the ones the program builds (what the
// tabs' modules put in; tests may put recorders in the live ones).
plot_kind_procedures& plot_kind(int kind);
plot_kind_procedures builtin_plot_kind(int kind);
void restore_builtin_plot_kinds();

// ---- Text heights ---------------------------------------------------------------

// A preference size s (1-8) as a kit text height: titles s x 0.0083333254,
// scale numbers and axis titles s x 0.25 x 0.0333333, key texts
// s x 0.0049999952; markers take the title's rule.
inline constexpr float TITLE_HEIGHT_PER_SIZE = 0.0083333254f;
inline constexpr float SCALE_HEIGHT_PER_SIZE = 0.25f * 0.0333333f;
inline constexpr float KEY_HEIGHT_PER_SIZE = 0.0049999952f;
// The default text state: font 101, style 0, width 0.0133333, height
// 0.0333333, colour 0.
inline constexpr int DEFAULT_TEXT_FONT = 101;
inline constexpr float DEFAULT_TEXT_WIDTH = 0.0133333f;
inline constexpr float DEFAULT_TEXT_HEIGHT = 0.0333333f;

// ---- Engine (plot_engine.cpp) -------------------------------------------------------

// Once after the main window opens: the graphics pane's drawing area
// (0.05, 0.05)-(0.95, 0.95), its plot area (0.2, 0.15)-(1.0, 0.85) of it, and
// series clipped to the plot area.
void init_main_graph();
// The idle screen: the pane cleared, "Kalvor7-GUI Program" and "A graphical
// tool for fitting EoS parameters" in blue Times, centred on (0.5, 0.6) and
// (0.5, 0.5).
void plot_header();
// The graph of kind i_plot. Nothing at all (the pane keeps what it shows)
// when i_plot is 0 or plot_active(i_plot) is false.
void plotting_graph();
// Number of plotting_graph calls that drew, for traces and tests.
long plot_redraw_count();
// The plot of the kind shown (i_plot) drawn afresh through the plot side's
// table: the idle screen, the confidence plot of a tab on its V-CV page,
// else the graph. Called after a dialog or a load that may have changed what
// the plot shows: the pane is not told of a dialog that did not cover it.
void redraw_plot();
// The title of kind (i_plot when absent): g_title when not blank, else the
// record's title_text, in the record's font, style, size and colour at its
// title_pos.
void plot_title(std::optional<int> kind = std::nullopt);
// The curves xe, ye, npe in the EoS styles and keys of genpref(kind);
// kind i_plot when absent, and 6 for a kind above 6 while i_plot is 6.
void plotting_eos(std::optional<int> kind = std::nullopt);
// Font 101, style 0, width 0.0133333, height 0.0333333, colour 0.
void reset_graphic_text();
// One key entry of set `set` with its own style: mode 1 its line, any other
// its marker; the trimmed text at (x, y) of the plot area. Nothing for a
// blank text.
void plot_legend(int set, float x, float y, std::string_view text, int mode, const STYLE_TYPE& style);
// Plot units of the last plot at a point of the graphics pane (graphics
// units); an axis that maps nothing gives its lower limit.
void units_from_graphics(float gx, float gy, float& x, float& y);

// The data switch and curve switch of kind 1-5 ("Experimental Data", "EoS
// Curves"): only 1 is on.
bool data_switch(int kind);
bool curve_switch(int kind);

// ---- Series (plot_axes.cpp) -----------------------------------------------------------

// Rows of column g that readers take for kind k: min(npoints(k, g), rows of
// xx, yy, sx, sy), 0 when a column is not held or the count is not positive.
int series_count(int kind, int group);
// Column g (1-5) of one of the series, its first n values (n <= rows held).
std::span<const float> series_column(const alloc_reals2& m, int group, int n);

// ---- Axes and limits (plot_axes.cpp) --------------------------------------------------

// X extent xmin, xmax of kind i_plot (1-5): the chosen groups' values
// widened by each group's largest esd; with no group chosen, 0 (200 in
// T-V mode) to the data set's largest P (T), or 25 (600) without points;
// curves only, from the kind's first active EoS: 200-600 for a thermal
// EoS without compression, 0-600 against temperature, else 0-25. An empty
// extent is +3.4028235e38 to -3.4028235e38.
void define_xaxis_limits();
// Y extent ymin, ymax of kind i_plot (1-5): data and curves together; in
// histogram mode the data alone. Empty: +3.4028235e38 to -3.4028235e38.
void define_yaxis_limits();
// The plot range of one axis: the user limits when on, finite and
// min < max; else the extent widened by 5 % of its span at each end, v +-
// 5 % of |v| for a zero-width extent v (+-0.5 at 0), and (0, 1) for an empty
// extent (lo > hi) or one whose span or range is not finite.
std::array<float, 2> range_rule(float lo, float hi, bool user_limits, float user_min, float user_max);
// g_lim_x, g_lim_y of kind k from xmin ... ymax and genpref(k).
void set_plot_range(int kind);
// Frame, scales and axis titles of kind (i_plot when absent), the Y scale in
// its own yscale_colour; a title is the record's text when not blank, else
// g_label_x / g_label_y, cut to 60 characters.
void plot_axis(std::optional<int> kind = std::nullopt);

// ---- Data points (plot_points.cpp) ----------------------------------------------------

// The chosen groups of kind (i_plot when absent; 6 for a kind above 6 while
// i_plot is 6) in their group styles with their keys, or as histograms in
// histogram mode. No data for Y positions 1-3, position 7 in T-V mode and 9
// in P-T-V mode.
void plotting_datapoints(std::optional<int> kind = std::nullopt);
// n markers at (x(i), y(i)) in the marker style of `style`, with error bars
// where sx, sy are given (zero-length ones too). Nothing for n < 1; n past
// the arrays draws what they hold.
void plot_scatter(int n, std::span<const float> x, std::span<const float> y, const STYLE_TYPE& style,
                  std::optional<std::span<const float>> sx = std::nullopt,
                  std::optional<std::span<const float>> sy = std::nullopt);
// n values y as bars at X = x(i), negative ones red, the others blue, 0.8
// of bar_spacing wide when it is positive (the closest spacing of the x
// otherwise). The style is not used. Nothing for n < 1; a bar whose X is
// not finite is left out.
void plot_histogram(int n, std::span<const float> x, std::span<const float> y, const STYLE_TYPE& style,
                    float bar_spacing = 0.0f);
// Decimals of a histogram's value scale over (lo, hi): the larger of
// dec(lo), dec(hi), dec(v) = 1 for |v| > 1, else the smallest m of 2-4 with
// |v| 10^(m-1) > 1, else 4.
int histogram_decimals(float lo, float hi);

// ---- EoS curves (plot_curves.cpp) -----------------------------------------------------

// n points of the Y quantity named by ykey against the X quantity named by
// xkey (axis captions) for eos at temperature t (curves against
// temperature at the EoS's pref, t unused): x evenly from xini to xfin.
// x and y are cleared over their whole length first; n < 2 leaves them
// zero; an axis pair without a formula gives y = 0. A point where the
// engine fails, or whose X names no state of the EoS (a strain without a
// volume, a volume, length or ratio not above 0), gets a quiet NaN, and
// err_eos stays set with the text of the first failure. The zero line of
// the residuals has every point.
void calc_eos_curve(const pelk_eos::EOS_TYPE& eos, float t, std::string_view xkey, std::string_view ykey, float xini,
                    float xfin, int n, std::span<float> x, std::span<float> y);
// xe, ye, npe for kind i_plot: a curve of 100 points over min(xa, xb) to
// max(xa, xb) for each active EoS of the kind's tab, at its tref.
void calc_eos_ctab(float xa, float xb);
// The X range the graph tabulates its EoS curves and isotherms over: the X
// extent xmin to xmax, or for an empty extent the range its axis shows
// without user limits; against temperature none of it below 0 K.
std::array<float, 2> curve_x_range();
// Whether the graph of kind 1-5 draws its EoS curves (and the isotherms with
// them): its curve switch on and no histogram.
bool curves_drawn(int kind);

}  // namespace kalvor7

#endif
