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
// - Numbers and axis titles stay whole within the pane and apart: numbers
//   that would reach past an edge (large text on a small pane) are drawn
//   smaller until they fit, and an axis title short of room beyond its
//   numbers is drawn smaller together with them, gaps and all, until it
//   fits clear of every number. Only where nothing would fit at any size
//   (a plot area at the pane's very edge) does a title keep its size and
//   move in to touch the edge.
// - The plot title, with nothing but the pane's edge to heed, moves in to
//   touch the edge it would pass.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "../base/base.h"
#include "../kit.h"
#include "font_metrics.h"
#include "gfx_internal.h"
#include "nice_ticks.h"
#include "render.h"

namespace kit {

using namespace gfx::internal;
using gfx::halign;
using gfx::item;
using gfx::item_kind;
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

constexpr double slack = 1e-9;

bool within_pane(const rect& r) {
  return r.x1 >= -slack && r.y1 >= -slack && r.x2 <= 1.0 + slack && r.y2 <= 1.0 + slack;
}

bool overlap(const rect& a, const rect& b) {
  return a.x1 < b.x2 - slack && b.x1 < a.x2 - slack && a.y1 < b.y2 - slack && b.y1 < a.y2 - slack;
}

// The extent of texts; for none, a point in the pane's middle (which any
// pane holds).
rect extent_of(const std::vector<item>& items) {
  rect r{1.0, 1.0, 0.0, 0.0};
  bool any = false;
  for (const item& it : items) {
    r = any ? rect{std::min(r.x1, it.bounds.x1), std::min(r.y1, it.bounds.y1), std::max(r.x2, it.bounds.x2),
                   std::max(r.y2, it.bounds.y2)}
            : it.bounds;
    any = true;
  }
  return any ? r : rect{0.5, 0.5, 0.5, 0.5};
}

// The largest factor of the text size, down to a 64th, at which `fits`
// holds; 1 when it holds at full size, and 1 too when it holds at no size
// (nothing smaller would help then).
double largest_fitting(const std::function<bool(double)>& fits) {
  constexpr double smallest = 1.0 / 64.0;
  if (fits(1.0) || !fits(smallest)) return 1.0;
  double lo = smallest, hi = 1.0;
  for (int i = 0; i < 24; ++i) {
    const double mid = 0.5 * (lo + hi);
    (fits(mid) ? lo : hi) = mid;
  }
  return lo;
}

// The text state of a layout, at a factor of its size, for as long as the
// layout takes; the window's own comes back after.
class scaled_text {
 public:
  scaled_text(window_gfx& g, const text_state& text, int colour, double factor)
      : g_(g), text_(g.text), colour_(g.colour) {
    g.text = text;
    g.text.height *= factor;
    g.text.width *= factor;
    g.colour = colour;
  }
  ~scaled_text() {
    g_.text = text_;
    g_.colour = colour_;
  }
  scaled_text(const scaled_text&) = delete;
  scaled_text& operator=(const scaled_text&) = delete;

 private:
  window_gfx& g_;
  text_state text_;
  int colour_;
};

// A scale's numbers at `factor` of their text size: X numbers hang the
// scale position in text heights below the start, Y numbers end that many
// widths of the digit 0 left of it. Only the texts the list can hold.
std::vector<item> number_items(window_gfx& g, const scale_numbers& n, double factor) {
  scaled_text scaled(g, n.text, n.colour, factor);
  const double gap = n.horizontal
                         ? text_height(g)
                         : gfx::text_advance(g.text.font, g.text.style, "0") * text_height(g) / g.list.aspect;
  const double across = n.start - n.offset * gap;
  std::vector<item> out;
  for (std::size_t i = 0; i < n.places.size() && i < n.texts.size(); ++i) {
    item it = n.horizontal ? make_text(g, {n.places[i], across}, n.texts[i], halign::centre, valign::top)
                           : make_text(g, {across, n.places[i]}, n.texts[i], halign::right, valign::middle);
    if (recorded(it)) out.push_back(std::move(it));
  }
  return out;
}

// Whether a scale's numbers at `factor` of their size lie within the pane,
// each clear of the next by a little air: half a digit across, a tenth of
// their height up the pane (where the ticks could not be made fewer).
bool numbers_fit(window_gfx& g, const scale_numbers& n, double factor) {
  const std::vector<item> numbers = number_items(g, n, factor);
  if (!within_pane(extent_of(numbers))) return false;
  double air = 0.0;
  {
    scaled_text scaled(g, n.text, n.colour, factor);
    air = n.horizontal ? 0.5 * measure_text(g, "0", text_height(g)).width : 0.1 * text_height(g);
  }
  for (std::size_t i = 0; i + 1 < numbers.size(); ++i) {
    const rect& a = numbers[i].bounds;
    const rect& b = numbers[i + 1].bounds;
    const double apart = n.horizontal ? std::max(b.x1 - a.x2, a.x1 - b.x2) : std::max(b.y1 - a.y2, a.y1 - b.y2);
    if (apart < air) return false;
  }
  return true;
}

// Where the numbers end away from the axis: labels go beyond.
double far_edge(const axis& a, const std::vector<item>& numbers) {
  double edge = a.numbers.start;
  for (const item& it : numbers) edge = std::min(edge, a.numbers.horizontal ? it.bounds.y1 : it.bounds.x1);
  return edge;
}

// The numbers into the list, after its last item.
void list_numbers(window_gfx& g, axis& a, std::vector<item> numbers) {
  a.numbers_edge = far_edge(a, numbers);
  a.numbers.first = g.list.items.size();
  a.numbers.listed.clear();
  for (item& it : numbers) {
    a.numbers.listed.push_back(it.text.value);
    g.list.items.push_back(std::move(it));
  }
  if (!numbers.empty()) changed(g);
}

// Whether the list still holds an axis's numbers where they were put (a
// clear or another scale since takes them away).
bool numbers_listed(const window_gfx& g, const axis& a) {
  if (!a.numbers_known || a.numbers.listed.empty()) return false;
  const scale_numbers& n = a.numbers;
  if (n.first + n.listed.size() > g.list.items.size()) return false;
  for (std::size_t i = 0; i < n.listed.size(); ++i) {
    const item& it = g.list.items[n.first + i];
    if (it.kind != item_kind::text || it.text.value != n.listed[i]) return false;
  }
  return true;
}

// The listed numbers' boxes of an axis (none when they are gone).
std::vector<rect> listed_number_boxes(const window_gfx& g, const axis& a) {
  std::vector<rect> out;
  if (!numbers_listed(g, a)) return out;
  for (std::size_t i = 0; i < a.numbers.listed.size(); ++i) out.push_back(g.list.items[a.numbers.first + i].bounds);
  return out;
}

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
  a.numbers = {};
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
  scale_numbers& n = a.numbers;
  n.horizontal = horizontal;
  n.places = std::move(places);
  for (double v : t.values) n.texts.push_back(gfx::tick_label(v, t));
  n.start = a.numbers_edge;
  n.offset = a.scale_pos;
  n.text = g.text;
  n.colour = g.colour;
  n.factor = largest_fitting([&](double f) { return numbers_fit(g, n, f); });
  list_numbers(g, a, number_items(g, n, n.factor));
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

// Texts moved by d, their anchors and boxes alike.
void move_items(std::vector<item>& items, point d) {
  for (item& it : items) {
    for (point& p : it.points) p = {p.x + d.x, p.y + d.y};
    it.bounds = {it.bounds.x1 + d.x, it.bounds.y1 + d.y, it.bounds.x2 + d.x, it.bounds.y2 + d.y};
  }
}

void list_texts(window_gfx& g, std::vector<item> texts) {
  for (item& it : texts)
    if (recorded(it)) g.list.items.push_back(std::move(it));
  changed(g);
}

// A title's text at its place, or moved in to show whole in the pane.
void add_title(window_gfx& g, point at, std::string_view text, halign h, valign v, double angle = 0.0) {
  std::vector<item> title{make_text(g, at, text, h, v, angle)};
  move_items(title, move_into_pane(title.front().bounds));
  list_texts(g, std::move(title));
}

// The texts of an axis title in the current text state, beyond numbers
// that end at `edge` (window space, across the axis).
using title_layout = std::function<std::vector<item>(window_gfx& g, double edge)>;

// An axis title beyond the numbers of its axis: where it goes at full size
// when it lies within the pane clear of every number of both axes; else
// it and its axis's numbers are drawn smaller alike, gaps and all, down to
// the size at which they fit. Where nothing fits at any size, the title
// keeps its size and moves in to touch the pane's edge.
void place_axis_title(window_gfx& g, bool horizontal, const title_layout& layout) {
  axis& a = horizontal ? g.x : g.y;
  const axis& other = horizontal ? g.y : g.x;
  const rect p = plot_rect(g);
  const text_state title_text = g.text;
  const int title_colour = g.colour;
  const bool numbers = numbers_listed(g, a);
  const std::vector<rect> obstacles = listed_number_boxes(g, other);
  const auto numbers_at = [&](double f) {
    return numbers ? number_items(g, a.numbers, a.numbers.factor * f) : std::vector<item>{};
  };
  const auto edge_of = [&](const std::vector<item>& shown) {
    if (numbers) return far_edge(a, shown);
    if (a.numbers_known) return a.numbers_edge;
    return horizontal ? p.y1 : p.x1;
  };
  const auto title_at = [&](double f, const std::vector<item>& shown) {
    scaled_text scaled(g, title_text, title_colour, f);
    return layout(g, edge_of(shown));
  };
  const auto fits = [&](double f) {
    const std::vector<item> shown = numbers_at(f);
    for (const item& t : title_at(f, shown)) {
      if (!within_pane(t.bounds)) return false;
      for (const item& n : shown)
        if (overlap(t.bounds, n.bounds)) return false;
      for (const rect& r : obstacles)
        if (overlap(t.bounds, r)) return false;
    }
    return true;
  };
  const double f = largest_fitting(fits);
  if (f == 1.0) {
    std::vector<item> title = title_at(1.0, numbers_at(1.0));
    if (!fits(1.0)) move_items(title, move_into_pane(extent_of(title)));
    list_texts(g, std::move(title));
    return;
  }
  if (numbers) {
    std::vector<item> smaller = numbers_at(f);
    if (smaller.size() == a.numbers.listed.size()) {
      for (std::size_t i = 0; i < smaller.size(); ++i) g.list.items[a.numbers.first + i] = std::move(smaller[i]);
      a.numbers.factor *= f;
      a.numbers_edge = far_edge(a, numbers_at(1.0));
    }
  }
  list_texts(g, title_at(f, numbers_at(1.0)));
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
  const std::string label(trimmed_right(text));
  place_axis_title(*g, true, [&](window_gfx& w, double edge) {
    return std::vector<item>{make_text(w, {x, edge - w.x.label_pos * text_height(w)}, label, h, valign::top)};
  });
}

void IPgYLabelLeft(std::string_view text, std::string_view pos) {
  window_gfx* g = target();
  if (!g) return;
  const rect p = plot_rect(*g);
  const char where = upper(pos, 0), how = upper(pos, 1);
  if (where == ' ') return;
  if ((where != 'T' && where != 'C' && where != 'B') || (how != 'V' && how != 'R' && how != '9'))
    return base::set_error(ErrArgument);
  const std::string label(trimmed_right(text));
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
    place_axis_title(*g, false, [&](window_gfx& w, double numbers_edge) {
      const double h = text_height(w);
      const double edge = numbers_edge - w.y.label_pos * h / w.list.aspect;
      double widest = 0.0;
      for (const std::string& l : letters) widest = std::max(widest, measure_text(w, l, h).width);
      const double step = measure_text(w, "0", h).height;
      const double total = step * static_cast<double>(letters.size());
      double top = where == 'T' ? p.y2 : where == 'B' ? p.y1 + total : mid + 0.5 * total;
      std::vector<item> out;
      for (const std::string& l : letters) {
        out.push_back(make_text(w, {edge - 0.5 * widest, top}, l, halign::centre, valign::top));
        top -= step;
      }
      return out;
    });
    return;
  }
  // Reading up (9): the text's foot faces the axis; reading down (R): its head.
  const bool up = how == '9';
  halign along = halign::centre;
  double y = mid;
  if (where == 'T') y = p.y2, along = up ? halign::right : halign::left;
  if (where == 'B') y = p.y1, along = up ? halign::left : halign::right;
  place_axis_title(*g, false, [&](window_gfx& w, double numbers_edge) {
    const double edge = numbers_edge - w.y.label_pos * text_height(w) / w.list.aspect;
    return std::vector<item>{
        make_text(w, {edge, y}, label, along, up ? valign::bottom : valign::top, up ? 90.0 : -90.0)};
  });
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
