// The plot engine's frame: the graphics pane's set-up, the idle screen, the
// redraw of a plot kind in its order, the title, the EoS curves, the key
// entries and the default text state.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "fit_tab/fit_tab.h"
#include "kit.h"
#include "plot/plot_internal.h"
#include "pelk_string_utilities.h"
#include "plot/vumo_plot.h"
#include "state/procedure_tables.h"

#include "state/vumo_ids.h"
#include "plot/norm_plot.h"
#include "plot/vumo_isothermals.h"
#include "plot/plot_preferences.h"

namespace kalvor7 {

namespace {

pelk::fixed_array<plot_kind_procedures, 1, N_PLOT_KINDS>& live_plot_kinds() {
  static pelk::fixed_array<plot_kind_procedures, 1, N_PLOT_KINDS> kinds = [] {
    pelk::fixed_array<plot_kind_procedures, 1, N_PLOT_KINDS> t;
    for (int k = 1; k <= N_PLOT_KINDS; ++k) t(k) = builtin_plot_kind(k);
    return t;
  }();
  return kinds;
}

void call(const std::function<void()>& f) {
  if (f) f();
}

long& redraws() {
  static long n = 0;
  return n;
}

// KALVOR7_TRACE_PLOT=1 prints a line on stderr for each redraw, so that a
// test of the real window can tell a repaint from a redraw.
void trace_redraw() {
  static const bool on = [] {
    const char* v = std::getenv("KALVOR7_TRACE_PLOT");
    return v != nullptr && std::string_view(v) == "1";
  }();
  if (on) std::fprintf(stderr, "plotting_graph %ld\n", redraws());
}

constexpr int HEADER_COLOUR = COLOUR_BLUE;

}  // namespace

plot_kind_procedures builtin_plot_kind(int kind) {
  plot_kind_procedures p;
  // A fit tab built on the fit-tab core gives its series and axis titles.
  if (const fit_tab_desc* d = kind <= 5 ? fit_tab_descriptor(kind) : nullptr) {
    p.series = [d] { data_plot(*d); };
    p.legends = [d] { preparing_legends(*d); };
  }
  if (kind >= 1 && kind <= ids::FIT_TABS) p.isotherms = plotting_isothermals;
  if (kind == N_PLOT_KINDS) {
    p.series = e_data_plot;
    p.curves = e_eos_plot;
    p.draw_series = plotting_normval;
    p.draw_curves = plotting_normeos;
    p.legends = preparing_legends_e;
  }
  return p;
}

plot_kind_procedures& plot_kind(int kind) { return live_plot_kinds()(kind); }

void restore_builtin_plot_kinds() {
  for (int k = 1; k <= N_PLOT_KINDS; ++k) plot_kind(k) = builtin_plot_kind(k);
}

long plot_redraw_count() { return redraws(); }

void redraw_plot() {
  if (i_plot == PLOT_NONE) plot_side().plot_header();
  else if (i_plot <= ids::FIT_TABS && tab_state(i_plot).neos > 3) plot_side().plotting_confidence();
  else plot_side().plotting_graph();
}

bool data_switch(int kind) { return kind >= 1 && kind <= 5 && tab_state(kind).plot_data == 1; }
bool curve_switch(int kind) { return kind >= 1 && kind <= 5 && tab_state(kind).plot_eos == 1; }

void reset_graphic_text() {
  kit::WGrTextFont(DEFAULT_TEXT_FONT, TEXT_NORMAL, DEFAULT_TEXT_WIDTH, DEFAULT_TEXT_HEIGHT);
  kit::IGrColourN(COLOUR_BLACK);
}

void init_main_graph() {
  kit::WindowSelect(nwin(2));
  kit::IGrArea(0.05f, 0.05f, 0.95f, 0.95f);
  kit::IPgArea(0.2f, 0.15f, 1.0f, 0.85f);
  kit::IPgClipRectangle("P");
  text_widths_of_font();
}

void plot_header() {
  kit::WindowSelect(nwin(2));
  kit::WindowClear();
  // The header's characters take the widths given, so both lines fit across
  // the pane whatever its shape (the fonts' own widths overflow a narrow
  // pane).
  kit::WGrTextOptions(3, 1);
  kit::WGrTextFont(FONT_TIMES, TEXT_BOLD_ITALIC, 0.04f, 0.1f);
  kit::IGrColourN(HEADER_COLOUR);
  kit::WGrTextString(0.5f, 0.6f, "Kalvor7-GUI Program", kit::TextCentre);
  kit::WGrTextFont(FONT_TIMES, TEXT_ITALIC, 0.018f, 0.05f);
  kit::IGrColourN(HEADER_COLOUR);
  kit::WGrTextString(0.5f, 0.5f, "A graphical tool for fitting EoS parameters", kit::TextCentre);
  text_widths_of_font();
  reset_graphic_text();
}

void units_from_graphics(float gx, float gy, float& x, float& y) { kit::IPgUnitsFromGrUnits(gx, gy, x, y); }

void plotting_graph() {
  const int k = i_plot;
  if (k < 1 || k > N_PLOT_KINDS || !plot_active(k)) return;
  ++redraws();
  trace_redraw();
  const plot_kind_procedures& proc = plot_kind(k);
  const bool fit_kind = k <= 5;
  // A fit tab with neither its data nor its curves switched on (a new data
  // set clears both) has nothing to draw: the idle screen, not a frame over
  // the range of what was drawn before.
  if (fit_kind && !data_switch(k) && !curve_switch(k)) {
    plot_header();
    return;
  }

  if (fit_kind) {
    // A tab that refuses the axis pair fills nothing: no stale points then,
    // and no histogram mode left from an earlier pair.
    for (int g = 1; g <= N_GROUPS; ++g) npoints(k, g) = 0;
    histog = ffplotp0 = false;
    if (data_switch(k)) call(proc.series);
    define_xaxis_limits();
    if (curve_switch(k)) {
      const std::array<float, 2> r = curve_x_range();
      calc_eos_ctab(r[0], r[1]);
    }
    define_yaxis_limits();
  } else {
    call(proc.series);
    call(proc.curves);
  }

  kit::WindowSelect(nwin(2));
  kit::IGrAreaClear();
  set_plot_range(k);
  // The axes take the range even when no series is drawn to set it: a plot
  // with nothing in it shows its own empty frame, not the units of the plot
  // before with the axes crossing inside it.
  kit::IPgUnits(g_lim_x(1), g_lim_y(1), g_lim_x(2), g_lim_y(2));

  if (fit_kind) {
    if (data_switch(k)) plotting_datapoints();
    if (curves_drawn(k)) {
      plotting_eos();
      call(proc.isotherms);
    }
  } else {
    call(proc.draw_series);
    call(proc.draw_curves);
  }
  call(proc.legends);

  plot_axis(k);
  plot_title(k);
  reset_graphic_text();
}

void plot_title(std::optional<int> kind) {
  const int k = kind.value_or(i_plot);
  if (k < 1 || k > N_PLOT_KINDS) return;
  const PLOT_PREF_TYPE& r = genpref(k);
  kit::WindowSelect(nwin(2));
  kit::WGrTextFont(r.title_font, r.title_style, 0.0f, static_cast<float>(r.title_size) * TITLE_HEIGHT_PER_SIZE);
  kit::IGrColourN(r.title_colour);
  kit::IPgTitlePos(0.5f);
  const fixed_text<80> text =
      pelk_string_utilities::trim(g_title.blank() ? r.title_text.str() : g_title.str());
  kit::IPgTitle(text.str(), r.title_pos.str());
  reset_graphic_text();
}

namespace plot_internal {

int drawing_kind(std::optional<int> kind) {
  const int k = kind.value_or(i_plot);
  return (i_plot == N_PLOT_KINDS && k > N_PLOT_KINDS) ? N_PLOT_KINDS : k;
}

void key_entry(int e, int k) {
  if (k < 1 || k > N_PLOT_KINDS || iactive_key(k) != 1) return;
  const KEY_PREF_TYPE& key = keypref(e, k);
  if (key.key_text.blank()) return;
  kit::WGrTextHeight(static_cast<float>(key.key_size) * KEY_HEIGHT_PER_SIZE);
  kit::IPgKeySingle(1, key.key_x, key.key_y, pelk_string_utilities::trim(key.key_text.str()));
}

void plot_line(int n, std::span<const float> x, std::span<const float> y, const STYLE_TYPE& s) {
  if (n <= 0) return;
  const std::size_t m = std::min({static_cast<std::size_t>(n), x.size(), y.size()});
  if (m == 0) return;
  kit::IPgNewPlot1(kit::PlotLine, 1, static_cast<int>(m), 0, 1);
  kit::IPgUnits(g_lim_x(1), g_lim_y(1), g_lim_x(2), g_lim_y(2));
  kit::IPgStyle(1, s.line_style, 0, 0, s.line_colour, 0, s.line_pitch);
  kit::IPgXYPairs(x.first(m), y.first(m));
}

}  // namespace plot_internal

void plotting_eos(std::optional<int> kind) {
  const int k = plot_internal::drawing_kind(kind);
  if (k < 1 || k > N_PLOT_KINDS) return;
  for (int j = 1; j <= 3; ++j) {
    const int n = std::min(npe(j), N_CURVE_POINTS);
    if (npe(j) == 0) continue;
    const STYLE_TYPE& s = genpref(k).eos_style(j);
    const std::span<const float> x(&xe(1, j), N_CURVE_POINTS), y(&ye(1, j), N_CURVE_POINTS);
    if (s.marker_on == 1) {
      plot_scatter(n, x, y, s);
      plot_internal::key_entry(j + 5, k);
    }
    if (s.line_on == 1) {
      plot_internal::plot_line(n, x, y, s);
      plot_internal::key_entry(j + 5, k);
    }
  }
  reset_graphic_text();
}

void plot_legend(int set, float x, float y, std::string_view text, int mode, const STYLE_TYPE& style) {
  const std::string t = pelk_string_utilities::trim(text);
  if (t.empty()) return;
  if (mode == 1) kit::IPgStyle(set, style.line_style, 0, 0, style.line_colour, 0, style.line_pitch);
  else kit::IPgStyle(set, style.marker_type, 3, 0, 0, style.marker_colour, 1);
  kit::WGrTextHeight(0.028333306f);
  kit::IPgKeySingle(set, x, y, t);
  reset_graphic_text();
}

}  // namespace kalvor7
