// Presentation graphics around the series: the frame, tick marks and
// numbers, axis titles, the plot title and key entries.
//
// Layout (all in the current text state and colour):
// - X numbers are centred under their ticks, the scale position in text
//   heights below the axis; Y numbers end the scale position in widths of
//   the digit 0 left of the axis.
// - The X title's top is the label position in text heights below the X
//   numbers; the Y title ends the label position in text heights left of
//   the Y numbers (the axis when no scale was drawn).
// - The title's bottom is the title position in text heights above the
//   plot area.
// - A title that would reach past an edge of the pane (large text on a
//   narrow pane) is moved in to touch that edge, so that it shows.
#include <algorithm>
#include <cctype>
#include <cmath>

#include "../base/base.h"
#include "../kit.h"
#include "font_metrics.h"
#include "gfx_internal.h"
#include "nice_ticks.h"
#include "render.h"

namespace kit {

using namespace gfx::internal;
using gfx::halign;
using gfx::point;
using gfx::rect;
using gfx::valign;

namespace {

struct scale_options {
  bool inward = false, outward = false, numbers = false;
};

scale_options parse_scale(std::string_view options) {
  scale_options o;
  for (char c : options) {
    switch (std::toupper(static_cast<unsigned char>(c))) {
      case 'I': o.inward = true; break;
      case 'O': o.outward = true; break;
      case 'N': o.numbers = true; break;
      case ' ': break;
      default: base::set_error(ErrArgument); break;
    }
  }
  return o;
}

char upper(std::string_view s, std::size_t i) {
  return i < s.size() ? static_cast<char>(std::toupper(static_cast<unsigned char>(s[i]))) : ' ';
}

// Where "L", "C" or "R" puts a text along the plot area's width; false for
// a blank position (nothing is drawn) and for an unknown one (ErrArgument).
bool across_plot(const rect& p, std::string_view pos, double& x, halign& h) {
  switch (upper(pos, 0)) {
    case 'L': x = p.x1, h = halign::left; return true;
    case 'C': x = 0.5 * (p.x1 + p.x2), h = halign::centre; return true;
    case 'R': x = p.x2, h = halign::right; return true;
    case ' ': return false;
    default: base::set_error(ErrArgument); return false;
  }
}

// The window position of an axis line: the plot area's edge, or a plot
// value kept within the area.
double axis_line(const window_gfx& g, const axis& a, bool along_x, double low_edge, double high_edge) {
  if (a.tick_mode != 1) return low_edge;
  point w;
  const bool ok = along_x ? plot_to_window(g, g.x.units.lo, a.tick_at, w) : plot_to_window(g, a.tick_at, g.y.units.lo, w);
  if (!ok) return low_edge;
  return std::clamp(along_x ? w.y : w.x, low_edge, high_edge);
}

double to_window(const axis& a, double v, double area_lo_window, double area_hi_window) {
  return area_lo_window + (v - a.units.lo) / a.units.span() * (area_hi_window - area_lo_window);
}

}  // namespace

void IPgBorder() {
  window_gfx* g = target();
  if (!g) return;
  const rect p = plot_rect(*g);
  add_polyline(*g, {{p.x1, p.y1}, {p.x2, p.y1}, {p.x2, p.y2}, {p.x1, p.y2}, {p.x1, p.y1}}, g->colour,
               gfx::pitch_width, gfx::dash::solid, gfx::whole_pane);
}

namespace {

void set_tick_pos(axis window_gfx::*which, int mode, float at) {
  window_gfx* g = target();
  if (!g) return;
  if (mode != 0 && mode != 1) return base::set_error(ErrArgument);
  (g->*which).tick_mode = mode;
  (g->*which).tick_at = at;
}

}  // namespace

void IPgXTickPos2(int mode, float y) { set_tick_pos(&window_gfx::x, mode, y); }
void IPgYTickPos2(int mode, float x) { set_tick_pos(&window_gfx::y, mode, x); }

namespace {

// Stores a finite setting of the selected window; ErrArgument otherwise.
template <class Store>
void set_finite(float value, Store store, bool non_negative = false) {
  window_gfx* g = target();
  if (!g) return;
  if (!std::isfinite(value) || (non_negative && value < 0.0f)) return base::set_error(ErrArgument);
  store(*g, value);
}

}  // namespace

void IPgXTickLength(float length) {
  set_finite(length, [](window_gfx& g, float v) { g.x.tick_length = v; }, true);
}
void IPgYTickLength(float length) {
  set_finite(length, [](window_gfx& g, float v) { g.y.tick_length = v; }, true);
}
void IPgXScalePos(float pos) {
  set_finite(pos, [](window_gfx& g, float v) { g.x.scale_pos = v; });
}
void IPgYScalePos(float pos) {
  set_finite(pos, [](window_gfx& g, float v) { g.y.scale_pos = v; });
}
void IPgXLabelPos(float pos) {
  set_finite(pos, [](window_gfx& g, float v) { g.x.label_pos = v; });
}
void IPgYLabelPos(float pos) {
  set_finite(pos, [](window_gfx& g, float v) { g.y.label_pos = v; });
}
void IPgTitlePos(float pos) {
  set_finite(pos, [](window_gfx& g, float v) { g.title_pos = v; });
}

namespace {

// The scale's ticks; when their numbers would touch along an axis of
// `length` (window units), fewer of them, down to two.
gfx::ticks ticks_that_fit(const window_gfx& g, const axis& a, bool horizontal, bool numbers, double length) {
  gfx::ticks t = gfx::nice_ticks(a.units.lo, a.units.hi, g.decimals);
  if (!numbers) return t;
  const double h = text_height(g), span = std::fabs(a.units.hi - a.units.lo);
  const double gap = horizontal ? measure_text(g, "0", h).width : 0.25 * h;
  const auto fits = [&](const gfx::ticks& c) {
    double widest = 0.0;
    for (double v : c.values) widest = std::max(widest, horizontal ? measure_text(g, gfx::tick_label(v, c), h).width : h);
    return c.step / span * length >= widest + gap;
  };
  while (t.values.size() > 2 && !fits(t)) {
    gfx::ticks fewer = gfx::nice_ticks(a.units.lo, a.units.hi, g.decimals, static_cast<int>(t.values.size()) - 1);
    if (fewer.values.size() < 2 || fewer.values.size() >= t.values.size()) break;
    t = std::move(fewer);
  }
  return t;
}

// The X scale (horizontal) or the left Y scale: axis line, ticks, numbers.
// "Along" runs with the axis, "across" away from it.
void draw_scale(window_gfx& g, bool horizontal, std::string_view options) {
  const scale_options o = parse_scale(options);
  const rect p = plot_rect(g);
  axis& a = horizontal ? g.x : g.y;
  const auto at = [horizontal](double along, double across) {
    return horizontal ? point{along, across} : point{across, along};
  };
  const double low = horizontal ? p.y1 : p.x1, high = horizontal ? p.y2 : p.x2;
  const double line = axis_line(g, a, horizontal, low, high);
  const double length = a.tick_length * standard_tick / (horizontal ? 1.0 : g.list.aspect);
  const double inward = line < high ? length : -length;  // towards the plot's inside
  a.numbers_known = true;
  a.numbers_edge = line - (o.outward ? std::fabs(inward) : 0.0);
  if (!a.units.usable()) return;
  const point from = horizontal ? gr_to_window(g, a.area.lo, 0.0) : gr_to_window(g, 0.0, a.area.lo);
  const point to = horizontal ? gr_to_window(g, a.area.hi, 0.0) : gr_to_window(g, 0.0, a.area.hi);
  const double along_lo = horizontal ? from.x : from.y, along_hi = horizontal ? to.x : to.y;
  const gfx::ticks t = ticks_that_fit(g, a, horizontal, o.numbers, std::fabs(along_hi - along_lo));
  std::vector<point> lines{at(horizontal ? p.x1 : p.y1, line), at(horizontal ? p.x2 : p.y2, line)};
  std::vector<double> places;
  for (double v : t.values) {
    const double w = to_window(a, v, along_lo, along_hi);
    places.push_back(w);
    if (o.inward) lines.insert(lines.end(), {at(w, line), at(w, line + inward)});
    if (o.outward) lines.insert(lines.end(), {at(w, line), at(w, line - inward)});
  }
  add_segments(g, lines, g.colour, gfx::pitch_width, gfx::whole_pane);
  if (!o.numbers) return;
  // X numbers hang the scale position in text heights below the axis; Y
  // numbers end that many widths of the digit 0 left of it.
  const double gap = horizontal ? text_height(g)
                                : gfx::text_advance(g.text.font, g.text.style, "0") * text_height(g) / g.list.aspect;
  const double across = a.numbers_edge - a.scale_pos * gap;
  double edge = across;
  for (std::size_t i = 0; i < places.size(); ++i) {
    const rect r = add_text(g, at(places[i], across), gfx::tick_label(t.values[i], t),
                            horizontal ? halign::centre : halign::right, horizontal ? valign::top : valign::middle);
    edge = std::min(edge, horizontal ? r.y1 : r.x1);
  }
  a.numbers_edge = edge;
}

// How far a text's extent must move to lie within the pane; 0 where it
// already does or could not (wider than the pane).
point move_into_pane(const rect& r) {
  const auto along = [](double lo, double hi) {
    if (hi - lo > 1.0) return 0.0;
    if (lo < 0.0) return -lo;
    if (hi > 1.0) return 1.0 - hi;
    return 0.0;
  };
  return {along(r.x1, r.x2), along(r.y1, r.y2)};
}

// A title's text at its place, or moved in to show whole in the pane.
void add_title(window_gfx& g, point at, std::string_view text, halign h, valign v, double angle = 0.0) {
  const std::size_t before = g.list.items.size();
  const point d = move_into_pane(add_text(g, at, text, h, v, angle));
  if (d.x == 0.0 && d.y == 0.0) return;
  if (g.list.items.size() > before) g.list.items.pop_back();
  add_text(g, {at.x + d.x, at.y + d.y}, text, h, v, angle);
}

}  // namespace

void IPgXScale(std::string_view options) {
  if (window_gfx* g = target()) draw_scale(*g, true, options);
}

void IPgYScaleLeft(std::string_view options) {
  if (window_gfx* g = target()) draw_scale(*g, false, options);
}

void IPgXLabel(std::string_view text, std::string_view pos) {
  window_gfx* g = target();
  if (!g) return;
  const rect p = plot_rect(*g);
  double x = 0.0;
  halign h = halign::centre;
  if (!across_plot(p, pos, x, h)) return;
  const double edge = g->x.numbers_known ? g->x.numbers_edge : p.y1;
  add_title(*g, {x, edge - g->x.label_pos * text_height(*g)}, trimmed_right(text), h, valign::top);
}

void IPgYLabelLeft(std::string_view text, std::string_view pos) {
  window_gfx* g = target();
  if (!g) return;
  const rect p = plot_rect(*g);
  const char where = upper(pos, 0), how = upper(pos, 1);
  if (where == ' ') return;
  if ((where != 'T' && where != 'C' && where != 'B') || (how != 'V' && how != 'R' && how != '9'))
    return base::set_error(ErrArgument);
  const std::string_view label = trimmed_right(text);
  const double h = text_height(*g);
  const double edge = (g->y.numbers_known ? g->y.numbers_edge : p.x1) - g->y.label_pos * h / g->list.aspect;
  const double mid = 0.5 * (p.y1 + p.y2);
  if (how == 'V') {
    // Upright letters one under the other, centred on a column.
    const std::string shown = gfx::display_text(label);
    std::vector<std::string> letters;
    for (std::size_t i = 0; i < shown.size();) {
      std::size_t n = 1;
      while (i + n < shown.size() && (static_cast<unsigned char>(shown[i + n]) & 0xC0) == 0x80) ++n;
      letters.push_back(shown.substr(i, n));
      i += n;
    }
    double widest = 0.0;
    for (const std::string& l : letters) widest = std::max(widest, measure_text(*g, l, h).width);
    const double step = measure_text(*g, "0", h).height;
    const double total = step * static_cast<double>(letters.size());
    double top = where == 'T' ? p.y2 : where == 'B' ? p.y1 + total : mid + 0.5 * total;
    const double column = edge - 0.5 * widest + move_into_pane({edge - widest, 0.0, edge, 0.0}).x;
    for (const std::string& l : letters) {
      add_text(*g, {column, top}, l, halign::centre, valign::top);
      top -= step;
    }
    return;
  }
  // Reading up (9): the text's foot faces the axis; reading down (R): its head.
  const bool up = how == '9';
  halign along = halign::centre;
  double y = mid;
  if (where == 'T') y = p.y2, along = up ? halign::right : halign::left;
  if (where == 'B') y = p.y1, along = up ? halign::left : halign::right;
  add_title(*g, {edge, y}, label, along, up ? valign::bottom : valign::top, up ? 90.0 : -90.0);
}

void IPgTitle(std::string_view text, std::string_view pos) {
  window_gfx* g = target();
  if (!g) return;
  const rect p = plot_rect(*g);
  double x = 0.0;
  halign h = halign::centre;
  if (!across_plot(p, pos, x, h)) return;
  add_title(*g, {x, p.y2 + g->title_pos * text_height(*g)}, trimmed_right(text), h, valign::bottom);
}

void IPgKeySingle(int set, float x, float y, std::string_view text) {
  window_gfx* g = target();
  if (!g) return;
  if (set < 1 || set > static_cast<int>(g->styles.size()) || !std::isfinite(x) || !std::isfinite(y))
    return base::set_error(ErrArgument);
  const set_style& s = g->styles[static_cast<std::size_t>(set - 1)];
  const point at = gr_to_window(*g, g->x.area.lo + x * g->x.area.span(), g->y.area.lo + y * g->y.area.span());
  const double h = text_height(*g);
  const double gap = 0.5 * h / g->list.aspect, length = 2.5 * h / g->list.aspect;
  const double x2 = at.x - gap, x1 = x2 - length;
  int colour = s.colour;
  switch (g->plot_type) {
    case PlotScatter: {
      colour = s.colour2;
      gfx::marker_shape shape = gfx::marker_shape::circle;
      if (!marker_of(s.symbol, shape)) break;
      add_markers(*g, {{0.5 * (x1 + x2), at.y}}, shape, colour, h, gfx::whole_pane);
      break;
    }
    case PlotHistogram: {
      const int outline = g->outline ? s.colour2 : -1;
      const double half = 0.35 * h;
      if (s.fill != 0 || outline >= 0)
        add_fill(*g, {{x1, at.y - half}, {x2, at.y - half}, {x2, at.y + half}, {x1, at.y + half}},
                 s.fill != 0 ? s.colour : g->list.background, outline, gfx::whole_pane);
      break;
    }
    default: {
      if (s.symbol < 0) break;
      add_polyline(*g, {{x1, at.y}, {x2, at.y}}, colour, pitch_to_width(s.pitch), dash_of(s.symbol),
                   gfx::whole_pane);
      break;
    }
  }
  add_text(*g, at, trimmed_right(text), halign::left, valign::middle, 0.0, colour);
}

}  // namespace kit
