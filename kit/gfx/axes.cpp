// Presentation graphics around the series: the frame, tick marks and
// numbers, axis titles, the plot title and key entries.
//
// Layout (each text in the text state and colour in force when it was
// asked for):
// - X numbers are centred under their ticks, the scale position in text
//   heights below the axis; Y numbers end the scale position in widths of
//   the digit 0 left of the axis.
// - The X title's top is the label position in text heights below the X
//   numbers; the Y title ends the label position in text heights left of
//   the Y numbers (the axis when no scale was drawn).
// - The title's bottom is the title position in text heights above the
//   plot area.
// - Numbers and axis titles have the size in pixels that the size asked
//   for gives on a pane of the height the program sized its texts at
//   (pane_options::sized_height), on every pane: a taller one draws them no
//   larger, a lower one no smaller; so does the air around them, so that
//   the margins they need stay the same and a pane that grows gives all it
//   grows by to the plot. A pane opened without that height draws them at
//   the size asked for on it. They keep their size
//   and stay whole within the pane and apart: first the frame gives way
//   (each margin grows to what the texts beyond that edge need, the frame
//   keeping at least half the width and height asked for), and everything
//   drawn in the frame moves with it. Only where that is not enough are the
//   numbers and titles of both axes drawn smaller, all by one factor, so
//   that texts asked at one size stay at one size, and none below a
//   legible size (a cap height of legible_cap_pixels on the screen) unless
//   nothing fits even at that size (panes smaller than the programs'
//   windows allow). A text whose size is below the legible one is drawn at
//   the legible size.
// - Only where nothing would fit at any size (a plot area at the pane's
//   very edge) does a title keep its size and move in to touch the edge.
// - The plot title, with nothing but the pane's edge to heed, moves in to
//   touch the edge it would pass.
// Each scale and axis title is kept with the plot as it was asked for, and
// each lays all of the plot's axes out anew.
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
double axis_line(const window_gfx& g, const scale_request& s, bool along_x, double low_edge, double high_edge) {
  if (s.tick_mode != 1) return low_edge;
  point w;
  const bool ok = along_x ? plot_to_window(g, g.x.units.lo, s.tick_at, w) : plot_to_window(g, s.tick_at, g.y.units.lo, w);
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
  const framed_drawing framed(*g);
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

// The extent of items; for none, a point in the pane's middle (which any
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

// The plot's frame at a window rectangle.
void set_frame(window_gfx& g, const rect& f) {
  const double w = g.area.x2 - g.area.x1, h = g.area.y2 - g.area.y1;
  g.x.area = {(f.x1 - g.area.x1) / w, (f.x2 - g.area.x1) / w};
  g.y.area = {(f.y1 - g.area.y1) / h, (f.y2 - g.area.y1) / h};
}

// The frame at a window rectangle for as long as a trial layout takes.
class frame_at {
 public:
  frame_at(window_gfx& g, const rect& f) : g_(g), x_(g.x.area), y_(g.y.area) { set_frame(g, f); }
  ~frame_at() {
    g_.x.area = x_;
    g_.y.area = y_;
  }
  frame_at(const frame_at&) = delete;
  frame_at& operator=(const frame_at&) = delete;

 private:
  window_gfx& g_;
  limits x_, y_;
};

rect asked_frame(const window_gfx& g) {
  const point a = gr_to_window(g, g.x.asked.lo, g.y.asked.lo), b = gr_to_window(g, g.x.asked.hi, g.y.asked.hi);
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// The scale's ticks in the current text state; when their numbers would
// touch along an axis of `length` (window units), fewer of them, down to two.
gfx::ticks ticks_that_fit(const window_gfx& g, const axis& a, const scale_request& s, bool horizontal,
                          double length) {
  gfx::ticks t = gfx::nice_ticks(a.units.lo, a.units.hi, s.decimals);
  if (!s.numbers) return t;
  const double h = text_height(g), span = std::fabs(a.units.hi - a.units.lo);
  const double gap = horizontal ? measure_text(g, "0", h).width : 0.25 * h;
  const auto fits = [&](const gfx::ticks& c) {
    double widest = 0.0;
    for (double v : c.values) widest = std::max(widest, horizontal ? measure_text(g, gfx::tick_label(v, c), h).width : h);
    return c.step / span * length >= widest + gap;
  };
  while (t.values.size() > 2 && !fits(t)) {
    gfx::ticks fewer = gfx::nice_ticks(a.units.lo, a.units.hi, s.decimals, static_cast<int>(t.values.size()) - 1);
    if (fewer.values.size() < 2 || fewer.values.size() >= t.values.size()) break;
    t = std::move(fewer);
  }
  return t;
}

// What one axis adds around the frame.
struct side_layout {
  std::vector<item> marks;    // the axis line and the ticks
  std::vector<item> numbers;  // in the order of their ticks
  double air = 0.0;           // the least room between two numbers, along the axis
  std::vector<item> title;
};

// The texts of a title beyond `edge` (window space, across its axis), in
// its text state at `factor` of its size.
std::vector<item> title_items(window_gfx& g, bool horizontal, const title_request& t, double edge, double factor) {
  scaled_text scaled(g, t.text, t.colour, factor);
  const rect p = plot_rect(g);
  const double h = text_height(g);
  if (horizontal) {
    double x = 0.0;
    halign along = halign::centre;
    across_plot(p, std::string(1, t.where), x, along);
    return {make_text(g, {x, edge - t.label_pos * h}, t.text_value, along, valign::top)};
  }
  const double mid = 0.5 * (p.y1 + p.y2);
  const double beyond = edge - t.label_pos * h / g.list.aspect;
  if (t.how == 'V') {
    // Upright letters one under the other, centred on a column.
    const std::string shown = gfx::display_text(t.text_value);
    std::vector<std::string> letters;
    for (std::size_t i = 0; i < shown.size();) {
      std::size_t n = 1;
      while (i + n < shown.size() && (static_cast<unsigned char>(shown[i + n]) & 0xC0) == 0x80) ++n;
      letters.push_back(shown.substr(i, n));
      i += n;
    }
    double widest = 0.0;
    for (const std::string& l : letters) widest = std::max(widest, measure_text(g, l, h).width);
    const double step = measure_text(g, "0", h).height;
    const double total = step * static_cast<double>(letters.size());
    double top = t.where == 'T' ? p.y2 : t.where == 'B' ? p.y1 + total : mid + 0.5 * total;
    std::vector<item> out;
    for (const std::string& l : letters) {
      out.push_back(make_text(g, {beyond - 0.5 * widest, top}, l, halign::centre, valign::top));
      top -= step;
    }
    return out;
  }
  // Reading up (9): the text's foot faces the axis; reading down (R): its head.
  const bool up = t.how == '9';
  halign along = halign::centre;
  double y = mid;
  if (t.where == 'T') y = p.y2, along = up ? halign::right : halign::left;
  if (t.where == 'B') y = p.y1, along = up ? halign::left : halign::right;
  return {make_text(g, {beyond, y}, t.text_value, along, up ? valign::bottom : valign::top, up ? 90.0 : -90.0)};
}

// The factors of the axes' texts' sizes: of the numbers and of the title of
// each axis.
struct text_factors {
  double x_numbers = 1.0, x_title = 1.0, y_numbers = 1.0, y_title = 1.0;
};

// One axis's line, ticks, numbers and title at the current frame, its
// numbers and title at those factors of their sizes.
side_layout lay_out_side(window_gfx& g, bool horizontal, double numbers_factor, double title_factor) {
  const axis& a = horizontal ? g.x : g.y;
  side_layout out;
  const rect p = plot_rect(g);
  const double low = horizontal ? p.y1 : p.x1, high = horizontal ? p.y2 : p.x2;
  double edge = low;  // where the title goes beyond
  if (a.scale) {
    const scale_request& s = *a.scale;
    const auto at = [horizontal](double along, double across) {
      return horizontal ? point{along, across} : point{across, along};
    };
    const double line = axis_line(g, s, horizontal, low, high);
    const double length = s.tick_length * standard_tick / (horizontal ? 1.0 : g.list.aspect);
    const double inward = line < high ? length : -length;  // towards the plot's inside
    edge = line - (s.outward ? std::fabs(inward) : 0.0);
    if (a.units.usable()) {
      scaled_text scaled(g, s.text, s.colour, numbers_factor);
      const point from = horizontal ? gr_to_window(g, a.area.lo, 0.0) : gr_to_window(g, 0.0, a.area.lo);
      const point to = horizontal ? gr_to_window(g, a.area.hi, 0.0) : gr_to_window(g, 0.0, a.area.hi);
      const double along_lo = horizontal ? from.x : from.y, along_hi = horizontal ? to.x : to.y;
      const gfx::ticks t = ticks_that_fit(g, a, s, horizontal, std::fabs(along_hi - along_lo));
      std::vector<point> lines{at(horizontal ? p.x1 : p.y1, line), at(horizontal ? p.x2 : p.y2, line)};
      std::vector<double> places;
      for (double v : t.values) {
        const double w = to_window(a, v, along_lo, along_hi);
        places.push_back(w);
        if (s.inward) lines.insert(lines.end(), {at(w, line), at(w, line + inward)});
        if (s.outward) lines.insert(lines.end(), {at(w, line), at(w, line - inward)});
      }
      item marks = make_segments(lines, s.colour, gfx::pitch_width, gfx::whole_pane);
      if (!marks.points.empty()) {
        marks.bounds = stroke_bounds(g, marks);
        out.marks.push_back(std::move(marks));
      }
      if (s.numbers) {
        const double h = text_height(g);
        const double digit = gfx::text_advance(g.text.font, g.text.style, "0") * h / g.list.aspect;
        const double across = edge - s.scale_pos * (horizontal ? h : digit);
        for (std::size_t i = 0; i < places.size(); ++i) {
          const std::string label = gfx::tick_label(t.values[i], t);
          item it = horizontal ? make_text(g, {places[i], across}, label, halign::centre, valign::top)
                               : make_text(g, {across, places[i]}, label, halign::right, valign::middle);
          if (!recorded(it)) continue;
          edge = std::min(edge, horizontal ? it.bounds.y1 : it.bounds.x1);
          out.numbers.push_back(std::move(it));
        }
        // A little air between neighbours: half a digit across, a tenth of
        // their height up the pane.
        out.air = horizontal ? 0.5 * measure_text(g, "0", h).width : 0.1 * h;
      }
    }
  }
  if (a.title) out.title = title_items(g, horizontal, *a.title, edge, title_factor);
  return out;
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

// Items moved by d, their anchors and boxes alike.
void move_items(std::vector<item>& items, point d) {
  for (item& it : items) {
    for (point& p : it.points) p = {p.x + d.x, p.y + d.y};
    it.bounds = {it.bounds.x1 + d.x, it.bounds.y1 + d.y, it.bounds.x2 + d.x, it.bounds.y2 + d.y};
  }
}

struct axes_layout {
  side_layout x, y;
};

axes_layout lay_out_axes(window_gfx& g, const rect& frame, const text_factors& f) {
  frame_at at(g, frame);
  axes_layout l{lay_out_side(g, true, f.x_numbers, f.x_title), lay_out_side(g, false, f.y_numbers, f.y_title)};
  // A Y number at the frame's corner reaches down beside the first X
  // numbers: their row and the X title move down clear of it.
  double drop = 0.0;
  for (const item& x : l.x.numbers)
    for (const item& y : l.y.numbers)
      if (overlap(x.bounds, y.bounds)) drop = std::max(drop, x.bounds.y2 - y.bounds.y1 + 0.1 * y.text.height);
  if (drop > 0.0) {
    move_items(l.x.numbers, {0.0, -drop});
    move_items(l.x.title, {0.0, -drop});
  }
  return l;
}

// Whether the texts lie within the pane, each clear of every other and the
// numbers of a scale a little apart.
bool texts_fit(const axes_layout& l) {
  std::vector<const item*> texts;
  for (const side_layout* s : {&l.x, &l.y}) {
    for (const item& it : s->numbers) texts.push_back(&it);
    for (const item& it : s->title) texts.push_back(&it);
  }
  for (const item* t : texts)
    if (!within_pane(t->bounds)) return false;
  for (std::size_t i = 0; i < texts.size(); ++i)
    for (std::size_t j = i + 1; j < texts.size(); ++j)
      if (overlap(texts[i]->bounds, texts[j]->bounds)) return false;
  for (const bool horizontal : {true, false}) {
    const side_layout& s = horizontal ? l.x : l.y;
    for (std::size_t i = 0; i + 1 < s.numbers.size(); ++i) {
      const rect& a = s.numbers[i].bounds;
      const rect& b = s.numbers[i + 1].bounds;
      const double apart = horizontal ? std::max(b.x1 - a.x2, a.x1 - b.x2) : std::max(b.y1 - a.y2, a.y1 - b.y2);
      if (apart < s.air) return false;
    }
  }
  return true;
}

// Keeps [lo, hi] at least `least` long within [lowest, highest], giving
// back what the low side took first.
void keep_length(double& lo, double& hi, double lowest, double least) {
  if (hi - lo >= least) return;
  lo = std::max(lowest, hi - least);
  hi = lo + least;
}

// What turns a height on the pane at the height its texts are sized at into
// one on this pane (1 when either height is not known).
double sized_pane_factor(const window_gfx& g) {
  return g.pixels_high > 0 && g.sized_high > 0 ? double(g.sized_high) / g.pixels_high : 1.0;
}

// The frame for texts at these factors: each edge of the frame asked for
// moves in as far as the texts beyond it reach past the pane (with a little
// air), the frame keeping half the width and height asked for. Titles widen
// only the margin they stand in.
rect grown_frame(window_gfx& g, const text_factors& factors) {
  const rect asked = asked_frame(g);
  const double air_y = 0.01 * sized_pane_factor(g), air_x = air_y / g.list.aspect;
  rect f = asked;
  for (int round = 0; round < 6; ++round) {
    const axes_layout l = lay_out_axes(g, f, factors);
    std::vector<item> across_x, across_y;  // what bears on the left and right edges, and on the bottom and top
    for (const side_layout* s : {&l.x, &l.y})
      for (const std::vector<item>* v : {&s->marks, &s->numbers})
        for (const item& it : *v) across_x.push_back(it), across_y.push_back(it);
    across_y.insert(across_y.end(), l.x.title.begin(), l.x.title.end());
    across_x.insert(across_x.end(), l.y.title.begin(), l.y.title.end());
    const rect ex = across_x.empty() ? f : extent_of(across_x), ey = across_y.empty() ? f : extent_of(across_y);
    // Edges only move in from round to round: a frame that fewer ticks
    // would fit does not swing back to one that needs more.
    rect n{std::max(f.x1, air_x + (f.x1 - ex.x1)), std::max(f.y1, air_y + (f.y1 - ey.y1)),
           std::min(f.x2, 1.0 - air_x - (ex.x2 - f.x2)), std::min(f.y2, 1.0 - air_y - (ey.y2 - f.y2))};
    keep_length(n.x1, n.x2, asked.x1, 0.5 * (asked.x2 - asked.x1));
    keep_length(n.y1, n.y2, asked.y1, 0.5 * (asked.y2 - asked.y1));
    const bool same = std::fabs(n.x1 - f.x1) < slack && std::fabs(n.x2 - f.x2) < slack &&
                      std::fabs(n.y1 - f.y1) < slack && std::fabs(n.y2 - f.y2) < slack;
    f = n;
    if (same) break;
  }
  return f;
}

// The cap height, in pixels, below which a text is hard to read.
constexpr double legible_cap_pixels = 9.0;

// The factor of a text's size at which it has the legible cap height (0
// when the pane's pixels are not known).
double legible_factor(const window_gfx& g, const text_state& t) {
  if (g.pixels_high <= 0) return 0.0;
  const int font = t.font == 101 || t.font == 103 ? t.font : 102;
  const double cap = gfx::text_ink(font, t.style, "H").y2;
  const double pixels = gr_height_to_window(g, t.height) * g.pixels_high;
  return cap > 0.0 && pixels > 0.0 ? legible_cap_pixels / (cap * pixels) : 0.0;
}

// The texts' sizes of a plot: each text at `size` of the size it has on the
// sized pane, and never below its legible size times `legible`. One size
// for every text, so that numbers asked at one size are drawn at one size
// on both axes, and titles likewise.
class axis_text_sizes {
 public:
  explicit axis_text_sizes(const window_gfx& g)
      : pane_(sized_pane_factor(g)) {
    const auto of = [&g](const axis& a, bool numbers) {
      if (numbers) return a.scale && a.scale->numbers ? legible_factor(g, a.scale->text) : 0.0;
      return a.title ? legible_factor(g, a.title->text) : 0.0;
    };
    legible_ = {of(g.x, true), of(g.x, false), of(g.y, true), of(g.y, false)};
  }
  text_factors at(double size, double legible = 1.0) const {
    const auto one = [&](double floor) { return std::max(size * pane_, legible * floor); };
    return {one(legible_.x_numbers), one(legible_.x_title), one(legible_.y_numbers), one(legible_.y_title)};
  }
  // Whether the legible sizes are known (the pane's pixels are).
  bool legible_known() const { return legible_.x_numbers + legible_.x_title + legible_.y_numbers + legible_.y_title > 0.0; }

 private:
  double pane_;
  text_factors legible_;
};

// The largest factor in [lo, hi] at which `fits` holds (fits is taken to
// hold below a factor where it holds); lo when it holds nowhere.
double largest_fitting(double lo, double hi, const std::function<bool(double)>& fits) {
  if (fits(hi)) return hi;
  if (!fits(lo)) return lo;
  for (int i = 0; i < 12; ++i) {
    const double mid = 0.5 * (lo + hi);
    (fits(mid) ? lo : hi) = mid;
  }
  return lo;
}

// What was drawn in the plot's frame, carried from frame `from` to `to`:
// lines, fills and marker centres stretch with it, texts keep their size and
// move with their anchor, clips to the frame become the new frame.
void carry_frame_items(window_gfx& g, const rect& from, const rect& to) {
  const double sx = (to.x2 - to.x1) / (from.x2 - from.x1), sy = (to.y2 - to.y1) / (from.y2 - from.y1);
  const auto map = [&](point p) { return point{to.x1 + (p.x - from.x1) * sx, to.y1 + (p.y - from.y1) * sy}; };
  const auto same = [](const rect& a, const rect& b) {
    return std::fabs(a.x1 - b.x1) < slack && std::fabs(a.y1 - b.y1) < slack && std::fabs(a.x2 - b.x2) < slack &&
           std::fabs(a.y2 - b.y2) < slack;
  };
  for (item& it : g.list.items) {
    if (it.plot != g.plot || it.decoration) continue;
    if (same(it.clip, from)) it.clip = to;
    if (it.kind == item_kind::text) {
      const point a = it.points.front(), b = map(a);
      std::vector<item> one{std::move(it)};
      move_items(one, {b.x - a.x, b.y - a.y});
      it = std::move(one.front());
      continue;
    }
    for (point& p : it.points)
      if (std::isfinite(p.x) && std::isfinite(p.y)) p = map(p);
    it.bounds = stroke_bounds(g, it);
  }
}

// Lays out every scale and title the plot has asked for: the frame gives
// way, then the texts get smaller where they must; the plot's earlier axis
// items go, what was drawn in the frame moves with it.
void lay_out_plot(window_gfx& g) {
  const axis_text_sizes sizes(g);
  const auto fits = [&](const text_factors& f) { return texts_fit(lay_out_axes(g, grown_frame(g, f), f)); };
  // Every text at its size, else all smaller by one size down to their
  // legible sizes (without the pane's pixels, down to a 64th).
  const double smallest = sizes.legible_known() ? 0.0 : 1.0 / 64.0;
  text_factors f = sizes.at(largest_fitting(smallest, 1.0, [&](double s) { return fits(sizes.at(s)); }));
  if (sizes.legible_known() && !fits(f)) {
    // Nothing fits at the legible sizes (a pane smaller than any window
    // allows): below them together, down to a 64th; their legible sizes
    // when nothing fits at all.
    const double m = largest_fitting(1.0 / 64.0, 1.0, [&](double l) { return fits(sizes.at(0.0, l)); });
    if (m > 1.0 / 64.0 || fits(sizes.at(0.0, m))) f = sizes.at(0.0, m);
  }
  const rect frame = grown_frame(g, f);
  axes_layout l = lay_out_axes(g, frame, f);
  // Titles that fit at no size move in to touch the pane's edge.
  for (std::vector<item>* title : {&l.x.title, &l.y.title})
    if (!within_pane(extent_of(*title))) move_items(*title, move_into_pane(extent_of(*title)));

  // The new items take the place of the old, scales and titles in the order
  // they were asked for.
  auto& items = g.list.items;
  const auto old = std::find_if(items.begin(), items.end(), [&](const item& it) { return it.decoration && it.plot == g.plot; });
  std::size_t at = static_cast<std::size_t>(old - items.begin());
  std::erase_if(items, [&](const item& it) { return it.decoration && it.plot == g.plot; });
  at = std::min(at, items.size());
  carry_frame_items(g, plot_rect(g), frame);
  set_frame(g, frame);
  struct group {
    unsigned asked;
    std::vector<const std::vector<item>*> parts;
  };
  std::vector<group> groups;
  if (g.x.scale) groups.push_back({g.x.scale->asked, {&l.x.marks, &l.x.numbers}});
  if (g.y.scale) groups.push_back({g.y.scale->asked, {&l.y.marks, &l.y.numbers}});
  if (g.x.title) groups.push_back({g.x.title->asked, {&l.x.title}});
  if (g.y.title) groups.push_back({g.y.title->asked, {&l.y.title}});
  std::sort(groups.begin(), groups.end(), [](const group& a, const group& b) { return a.asked < b.asked; });
  std::vector<item> laid;
  for (const group& gr : groups)
    for (const std::vector<item>* v : gr.parts)
      for (item it : *v) {
        if (it.kind == item_kind::text && !recorded(it)) continue;
        it.plot = g.plot;
        it.decoration = true;
        it.area = graphics_rect(g);
        laid.push_back(std::move(it));
      }
  items.insert(items.begin() + static_cast<std::ptrdiff_t>(at), std::make_move_iterator(laid.begin()),
               std::make_move_iterator(laid.end()));
  changed(g);
}

void list_texts(window_gfx& g, std::vector<item> texts) {
  for (item& it : texts)
    if (recorded(it)) {
      if (g.framing) it.plot = g.plot;
      g.list.items.push_back(std::move(it));
    }
  changed(g);
}

// A title's text at its place, or moved in to show whole in the pane.
void add_title(window_gfx& g, point at, std::string_view text, halign h, valign v, double angle = 0.0) {
  std::vector<item> title{make_text(g, at, text, h, v, angle)};
  move_items(title, move_into_pane(title.front().bounds));
  list_texts(g, std::move(title));
}

// A scale asked for: kept with the plot, and the plot's axes laid out.
void ask_scale(window_gfx& g, bool horizontal, std::string_view options) {
  const scale_options o = parse_scale(options);
  axis& a = horizontal ? g.x : g.y;
  scale_request s;
  s.asked = ++g.requests;
  s.inward = o.inward;
  s.outward = o.outward;
  s.numbers = o.numbers;
  s.tick_mode = a.tick_mode;
  s.tick_at = a.tick_at;
  s.tick_length = a.tick_length;
  s.scale_pos = a.scale_pos;
  s.decimals = g.decimals;
  s.text = g.text;
  s.colour = g.colour;
  a.scale = s;
  lay_out_plot(g);
}

void ask_title(window_gfx& g, bool horizontal, std::string_view text, char where, char how) {
  axis& a = horizontal ? g.x : g.y;
  title_request t;
  t.asked = ++g.requests;
  t.text_value = std::string(trimmed_right(text));
  t.where = where;
  t.how = how;
  t.label_pos = a.label_pos;
  t.text = g.text;
  t.colour = g.colour;
  a.title = t;
  lay_out_plot(g);
}

}  // namespace

void IPgXScale(std::string_view options) {
  if (window_gfx* g = target()) ask_scale(*g, true, options);
}

void IPgYScaleLeft(std::string_view options) {
  if (window_gfx* g = target()) ask_scale(*g, false, options);
}

void IPgXLabel(std::string_view text, std::string_view pos) {
  window_gfx* g = target();
  if (!g) return;
  double x = 0.0;
  halign h = halign::centre;
  if (!across_plot(plot_rect(*g), pos, x, h)) return;
  ask_title(*g, true, text, upper(pos, 0), ' ');
}

void IPgYLabelLeft(std::string_view text, std::string_view pos) {
  window_gfx* g = target();
  if (!g) return;
  const char where = upper(pos, 0), how = upper(pos, 1);
  if (where == ' ') return;
  if ((where != 'T' && where != 'C' && where != 'B') || (how != 'V' && how != 'R' && how != '9'))
    return base::set_error(ErrArgument);
  ask_title(*g, false, text, where, how);
}

void IPgTitle(std::string_view text, std::string_view pos) {
  window_gfx* g = target();
  if (!g) return;
  const rect p = plot_rect(*g);
  double x = 0.0;
  halign h = halign::centre;
  if (!across_plot(p, pos, x, h)) return;
  const framed_drawing framed(*g);
  add_title(*g, {x, p.y2 + g->title_pos * text_height(*g)}, trimmed_right(text), h, valign::bottom);
}

void IPgKeySingle(int set, float x, float y, std::string_view text) {
  window_gfx* g = target();
  if (!g) return;
  if (set < 1 || set > static_cast<int>(g->styles.size()) || !std::isfinite(x) || !std::isfinite(y))
    return base::set_error(ErrArgument);
  const set_style& s = g->styles[static_cast<std::size_t>(set - 1)];
  const framed_drawing framed(*g);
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
