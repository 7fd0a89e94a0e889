// Presentation graphics: the plot area and units, plots and their set
// styles, and the series (lines through x-y pairs, scatter markers, error
// bars, histogram bars).
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <span>

#include "../base/base.h"
#include "../kit.h"
#include "gfx_internal.h"
#include "render.h"

namespace kit {

using namespace gfx::internal;
using gfx::point;

namespace {

bool finite_all(std::initializer_list<double> values) {
  return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

// Turns a 1-based set number into its entry in styles, or null when the number is outside 1 to
// styles.size(). The pointer goes into a vector that IPgNewPlot1 reassigns, so it must not be kept
// across that call.
set_style* style_of(window_gfx& g, int set) {
  if (set < 1 || set > static_cast<int>(g.styles.size())) return nullptr;
  return &g.styles[static_cast<std::size_t>(set - 1)];
}

// An exact comparison, which works because the marker is stored from a float and the values tested
// are floats widened to double. Nothing counts as missing while has_missing is off.
bool missing(const window_gfx& g, double v) { return g.has_missing && v == g.missing; }

// How many values a series call draws: the plot's count, no more than the
// arrays hold.
std::size_t count_of(const window_gfx& g, std::initializer_list<std::size_t> sizes) {
  // A negative plot_values is raised to 0 before the cast, since it would otherwise become a huge
  // unsigned count.
  std::size_t n = static_cast<std::size_t>(std::max(0, g.plot_values));
  for (std::size_t s : sizes) n = std::min(n, s);
  return n;
}

// The values of set s (1-based) of a series array laid out set after set.
std::span<const float> set_values(std::span<const float> all, int set, std::size_t per_set, std::size_t n) {
  const std::size_t start = static_cast<std::size_t>(set - 1) * per_set;
  // A set that starts past the end of the array gets an empty span; one that starts inside gets
  // what is left. With 10 values per set and 15 in the array, set 2 starts at 10 and gets 5, and
  // set 3 gets none.
  if (start >= all.size()) return {};
  return all.subspan(start, std::min(n, all.size() - start));
}

}  // namespace

void IPgArea(float x1, float y1, float x2, float y2) {
  window_gfx* g = target();
  if (!g) return;
  // Everything is checked before anything is written, so a refused area leaves the current one in
  // place. Zero width or height is refused along with reversed corners.
  if (!finite_all({x1, y1, x2, y2}) || !(x1 < x2) || !(y1 < y2)) {
    base::set_error(ErrArgument);
    return;
  }
  g->x.asked = {x1, x2};
  g->y.asked = {y1, y2};
  new_plot(*g);
}

// Stores the limits unchecked; the series calls test them with units_usable when they draw, and
// draw nothing if that fails.
void IPgUnits(float x1, float y1, float x2, float y2) {
  window_gfx* g = target();
  if (!g) return;
  g->x.units = {x1, x2};
  g->y.units = {y1, y2};
}

void IPgClipRectangle(std::string_view where) {
  window_gfx* g = target();
  if (!g) return;
  const std::string_view w = trimmed_right(where);
  // Only the first character counts, in either case, and a blank argument means 'N'. The cast to
  // unsigned char is needed because toupper is undefined for negative char values.
  const char c = w.empty() ? 'N' : static_cast<char>(std::toupper(static_cast<unsigned char>(w.front())));
  switch (c) {
    case 'P': g->clip = plot_clip::plot_area; break;
    case 'G': g->clip = plot_clip::graphics_area; break;
    case 'N': g->clip = plot_clip::none; break;
    // An unknown letter reports an error and leaves the clipping as it was.
    default: base::set_error(ErrArgument); break;
  }
}

void IPgNewPlot1(int type, int sets, int values, int options, int /*layout*/) {
  window_gfx* g = target();
  if (!g) return;
  // A count of 0 values is accepted and makes the series calls draw no data, while at least one
  // set is required.
  if ((type != PlotHistogram && type != PlotLine && type != PlotScatter) || sets < 1 || values < 0) {
    base::set_error(ErrArgument);
    return;
  }
  g->plot_type = type;
  g->plot_sets = sets;
  g->plot_values = values;
  g->plot_options = options;
  // Gives each set a fresh default style, so IPgStyle has to be called after this and earlier
  // styles are lost. The size must equal plot_sets: the series loops run to plot_sets and
  // dereference style_of without a null test.
  g->styles.assign(static_cast<std::size_t>(sets), set_style{});
}

void IPgStyle(int set, int symbol, int fill, int line, int colour, int colour2, int pitch) {
  window_gfx* g = target();
  if (!g) return;
  set_style* s = style_of(*g, set);
  // A set outside the plot or a colour outside 0 to 0xffffff is refused before the style is
  // touched, whereas a pitch out of range is just clamped, so 7 becomes 3.
  if (!s || colour < 0 || colour > 0xffffff || colour2 < 0 || colour2 > 0xffffff) {
    base::set_error(ErrArgument);
    return;
  }
  *s = {symbol, fill, line, colour, colour2, std::clamp(pitch, 1, 3)};
}

void IPgStyleOutline(int on) {
  if (window_gfx* g = target()) g->outline = on != 0;
}

void IPgMissingData(float value) {
  window_gfx* g = target();
  if (!g) return;
  // The flag is kept apart from the value, so any float can serve as the marker; the overload
  // without arguments clears only the flag.
  g->has_missing = true;
  g->missing = value;
}

void IPgMissingData() {
  if (window_gfx* g = target()) g->has_missing = false;
}

void IPgDecimalPlaces(int decimals) {
  window_gfx* g = target();
  if (!g) return;
  // -1 is let through as the automatic choice, which nice_ticks makes from the step.
  if (decimals < -1 || decimals > 12) {
    base::set_error(ErrArgument);
    return;
  }
  g->decimals = decimals;
}

namespace {

// The window positions of a set's values (sets lie one after another in the
// arrays). A value that is missing or does not map becomes a gap (a point
// that is not finite) when gaps are kept, else it is left out.
std::vector<point> set_points(const window_gfx& g, std::span<const float> x, std::span<const float> y, int set,
                              bool gaps) {
  // per_set is the full plot count even when the arrays are shorter, because it is also the
  // distance between the starts of two sets.
  const std::size_t per_set = static_cast<std::size_t>(std::max(0, g.plot_values));
  const auto xs = set_values(x, set, per_set, per_set), ys = set_values(y, set, per_set, per_set);
  const std::size_t n = count_of(g, {xs.size(), ys.size()});
  std::vector<point> out;
  out.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    point w;
    // Only y is compared with the missing value; an x equal to it is plotted like any other.
    if (!missing(g, ys[i]) && plot_to_window(g, xs[i], ys[i], w)) out.push_back(w);
    else if (gaps) out.push_back({NAN, NAN});
  }
  return out;
}

}  // namespace

void IPgXYPairs(std::span<const float> x, std::span<const float> y) {
  window_gfx* g = target();
  if (!g || !units_usable(*g)) return;
  const framed_drawing framed(*g);
  for (int set = 1; set <= g->plot_sets; ++set) {
    const set_style& s = *style_of(*g, set);
    // For a line plot the style's symbol field holds the line style, and a negative one leaves the
    // set undrawn. Other plot types use line style 0.
    const int line_style = g->plot_type == PlotLine ? s.symbol : 0;
    if (line_style < 0) continue;
    // Gaps are kept here so that the line breaks at a missing value instead of joining its
    // neighbours.
    add_polyline(*g, set_points(*g, x, y, set, true), s.colour, pitch_to_width(s.pitch), dash_of(line_style),
                 series_clip(*g));
  }
}

void IPgScatterPlot(std::span<const float> x, std::span<const float> y) {
  window_gfx* g = target();
  if (!g || !units_usable(*g)) return;
  const framed_drawing framed(*g);
  for (int set = 1; set <= g->plot_sets; ++set) {
    const set_style& s = *style_of(*g, set);
    gfx::marker_shape shape;
    if (!marker_of(s.symbol, shape)) continue;
    // add_markers may append nothing, for instance when no point maps. The size is compared so
    // that the pitch is not written to an earlier, unrelated item at the back of the list.
    const std::size_t before = g->list.items.size();
    add_markers(*g, set_points(*g, x, y, set, false), shape, s.colour2, text_height(*g), series_clip(*g));
    if (g->list.items.size() > before) g->list.items.back().width = pitch_to_width(s.pitch);
  }
}

void IPgErrorBarsXY(std::span<const float> x1, std::span<const float> y1, std::span<const float> x2,
                    std::span<const float> y2) {
  window_gfx* g = target();
  if (!g || !units_usable(*g)) return;
  const framed_drawing framed(*g);
  const std::size_t n = count_of(*g, {x1.size(), y1.size(), x2.size(), y2.size()});
  std::vector<point> pairs;
  pairs.reserve(2 * n);
  for (std::size_t i = 0; i < n; ++i) {
    point a, b;
    // Both ends must map before either is stored. Consecutive points form one segment, so a lone
    // end would shift the pairing of all later bars.
    if (!plot_to_window(*g, x1[i], y1[i], a) || !plot_to_window(*g, x2[i], y2[i], b)) continue;
    pairs.push_back(a);
    pairs.push_back(b);
  }
  add_segments(*g, pairs, g->colour, gfx::pitch_width, series_clip(*g));
}

namespace {

// Bars of set 1 at the given X positions, from 0 (plot option 512) or from
// the lower Y limit, 0.8 of the closest spacing of the positions wide.
void histogram(window_gfx& g, std::span<const double> xs, std::span<const float> ys) {
  if (!units_usable(g)) return;
  const framed_drawing framed(g);
  const set_style& s = g.styles.front();
  const int outline = g.outline ? s.colour2 : -1;
  // With neither fill nor outline there is nothing to draw; -1 stands for no outline.
  if (s.fill == 0 && outline < 0) return;
  const std::size_t n = std::min(xs.size(), ys.size());
  double spacing = 0.0;
  std::vector<double> sorted(xs.begin(), xs.begin() + static_cast<std::ptrdiff_t>(n));
  std::sort(sorted.begin(), sorted.end());
  for (std::size_t i = 1; i < sorted.size(); ++i) {
    const double d = sorted[i] - sorted[i - 1];
    // Equal positions are skipped, as a spacing of 0 would give bars without width. Positions 1, 2
    // and 4 give a spacing of 1, so the bar at 1 runs from 0.6 to 1.4.
    if (d > 0.0 && std::isfinite(d) && (spacing == 0.0 || d < spacing)) spacing = d;
  }
  // A single position, or positions that are all equal, leaves no spacing to measure, so bars are
  // 0.8 units wide.
  if (spacing == 0.0) spacing = 1.0;
  const double half = 0.4 * spacing;
  const double base = (g.plot_options & PlotBarsFromZero) ? 0.0 : g.y.units.lo;
  for (std::size_t i = 0; i < n; ++i) {
    if (missing(g, ys[i]) || !std::isfinite(ys[i])) continue;
    point a, b;
    if (!plot_to_window(g, xs[i] - half, base, a) || !plot_to_window(g, xs[i] + half, ys[i], b)) continue;
    // An outlined bar without fill is painted in the background colour, so it hides whatever was
    // drawn behind it.
    const int fill = s.fill != 0 ? s.colour : g.list.background;
    add_fill(g, {{a.x, a.y}, {b.x, a.y}, {b.x, b.y}, {a.x, b.y}}, fill, outline, series_clip(g));
  }
}

}  // namespace

void IPgHistogram(std::span<const float> y) {
  window_gfx* g = target();
  if (!g) return;
  const std::size_t n = count_of(*g, {y.size()});
  std::vector<double> xs(n);
  // Without x values the bars stand at 1, 2, 3 and so on, which the X units have to cover.
  for (std::size_t i = 0; i < n; ++i) xs[i] = static_cast<double>(i + 1);
  histogram(*g, xs, y.first(n));
}

void IPgHistogram(std::span<const float> x, std::span<const float> y) {
  window_gfx* g = target();
  if (!g) return;
  const std::size_t n = count_of(*g, {x.size(), y.size()});
  std::vector<double> xs(x.begin(), x.begin() + static_cast<std::ptrdiff_t>(n));
  histogram(*g, xs, y.first(n));
}

void IPgUnitsFromGrUnits(float gx, float gy, float& x, float& y) {
  window_gfx* g = target();
  if (!g) return;
  // An axis whose units map nothing answers its lower limit (0 when that
  // is not a number), never a value computed from it.
  const auto convert = [](const axis& a, float from, float& to) {
    if (!a.units.usable() || !std::isfinite(from)) {
      const double lo = std::isnan(a.units.lo) ? 0.0 : a.units.lo;
      to = static_cast<float>(std::clamp(lo, -double(FLT_MAX), double(FLT_MAX)));
      return false;
    }
    // Linear map from the plot area to the units: with an area starting at 0.1 and spanning 0.8,
    // and units from 0 spanning 100, 0.5 gives 0.4 / 0.8 * 100 = 50.
    const double v = a.units.lo + (from - a.area.lo) / a.area.span() * a.units.span();
    // Clamped while still a double, since converting a value beyond the range of float is
    // undefined.
    to = static_cast<float>(std::clamp(v, -double(FLT_MAX), double(FLT_MAX)));
    return true;
  };
  // Both axes are converted before either result is tested, so x and y are both written even when
  // one fails.
  const bool ok_x = convert(g->x, gx, x);
  const bool ok_y = convert(g->y, gy, y);
  if (!ok_x || !ok_y) base::set_error(ErrArgument);
}

}  // namespace kit
