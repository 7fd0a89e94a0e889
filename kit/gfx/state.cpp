// Per-window drawing state, the coordinate conversions and the recording
// steps every graphics operation uses.
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "../base/base.h"
#include "../core/backend.h"
#include "../core/windows.h"
#include "../kit.h"
#include "font_metrics.h"
#include "gfx_internal.h"
#include "render.h"

namespace kit::gfx {
namespace internal {
namespace {

// Built on the first call, so code that runs during static initialisation can already use it. A
// std::map keeps its elements in place when others are added, so a reference from state_of stays
// valid until forget or reset removes that window.
std::map<int, window_gfx>& windows() {
  static std::map<int, window_gfx> w;
  return w;
}

// The hard copy being drawn, when one is open. Its handle is none of a
// window's, so that no display hears of it.
constexpr int capture_handle = -1;
// An engaged optional means a hard copy is open; target() tests it before it asks for a window.
std::optional<window_gfx>& capture() {
  static std::optional<window_gfx> c;
  return c;
}

// Recorded geometry stays within this box of window space: what lies
// beyond can never show, and the renderers get coordinates of a sane size.
constexpr rect record_box{-1.0, -1.0, 2.0, 2.0};

bool finite(double v) { return std::isfinite(v); }

}  // namespace

// An inverted pair passes, since only equal limits are refused. The difference is tested too
// because two huge finite limits of opposite sign can overflow to infinity, and to_area divides by
// the span.
bool limits::usable() const {
  return finite(lo) && finite(hi) && lo != hi && finite(hi - lo);
}

// Creates the state on first mention, even when the caller only reads, as drawing_colour does. The
// handle is set on that occasion alone, since changed() needs it to notify the right window.
window_gfx& state_of(int window) {
  auto [it, added] = windows().try_emplace(window);
  if (added) it->second.handle = window;
  return it->second;
}

// Recording starts here: an open capture wins over whichever window is selected. For a window, the
// aspect and pixel sizes are read again on each call, because the pane may have been resized since
// the last drawing. Callers must test for null, which comes with ErrWindow set.
window_gfx* target() {
  if (capture()) return &*capture();
  const int handle = core::drawing_window();
  if (handle < 0) {
    base::set_error(ErrWindow);
    return nullptr;
  }
  window_gfx& g = state_of(handle);
  g.list.aspect = pane_aspect(handle);
  g.pixels_high = pane_pixels_high(handle);
  g.sized_high = core::sized_pane_height(handle);
  return &g;
}

// A pane without a size yet gets 4:3, so that later divisions by the aspect never meet zero.
double pane_aspect(int window) {
  int width = 0, height = 0;
  core::current_backend().graphics_size(window, width, height);
  if (width <= 0 || height <= 0) return 4.0 / 3.0;
  return double(width) / double(height);
}

int pane_pixels_high(int window) {
  int width = 0, height = 0;
  core::current_backend().graphics_size(window, width, height);
  return width > 0 && height > 0 ? height : 0;
}

// Puts the areas back to those asked for and forgets the scales and titles of the previous plot.
// The units are left alone, so they carry over. The raised number is what ties framing items to
// this plot.
void new_plot(window_gfx& g) {
  ++g.plot;
  g.requests = 0;
  g.x.area = g.x.asked;
  g.y.area = g.y.asked;
  g.x.scale.reset();
  g.y.scale.reset();
  g.x.title.reset();
  g.y.title.reset();
}

// Linear, without clamping: with an area from 0.1 to 0.9, gx 0.25 gives 0.3, and gx above 1 lands
// outside the area.
point gr_to_window(const window_gfx& g, double gx, double gy) {
  return {g.area.x1 + gx * (g.area.x2 - g.area.x1), g.area.y1 + gy * (g.area.y2 - g.area.y1)};
}

double gr_height_to_window(const window_gfx& g, double h) { return h * (g.area.y2 - g.area.y1); }
double gr_width_to_window(const window_gfx& g, double w) { return w * (g.area.x2 - g.area.x1); }

bool units_usable(const window_gfx& g) { return g.x.units.usable() && g.y.units.usable(); }

namespace {

// Needs usable units. Units 10 to 20 over an area 0.1 to 0.9 put 15 at 0.5; with the units
// inverted, 20 to 10, the value 18 is a fifth of the way along and lands at 0.26.
double to_area(const axis& a, double v) {
  return a.area.lo + (v - a.units.lo) / a.units.span() * a.area.span();
}

}  // namespace

// The result is tested again because a finite value far outside narrow units can overflow on the
// way. w has a meaning only when this returns true.
bool plot_to_window(const window_gfx& g, double px, double py, point& w) {
  if (!units_usable(g) || !finite(px) || !finite(py)) return false;
  w = gr_to_window(g, to_area(g.x, px), to_area(g.y, py));
  return finite(w.x) && finite(w.y);
}

rect plot_rect(const window_gfx& g) {
  const point a = gr_to_window(g, g.x.area.lo, g.y.area.lo), b = gr_to_window(g, g.x.area.hi, g.y.area.hi);
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

rect graphics_rect(const window_gfx& g) {
  return {std::min(g.area.x1, g.area.x2), std::min(g.area.y1, g.area.y2), std::max(g.area.x1, g.area.x2),
          std::max(g.area.y1, g.area.y2)};
}

rect series_clip(const window_gfx& g) {
  switch (g.clip) {
    case plot_clip::plot_area: return plot_rect(g);
    case plot_clip::graphics_area: return graphics_rect(g);
    case plot_clip::none: break;
  }
  return whole_pane;
}

// A capture is skipped, since its handle belongs to no window the backend knows.
void changed(const window_gfx& g) {
  if (g.handle != capture_handle) core::current_backend().graphics_changed(g.handle);
}

rect stroke_bounds(const window_gfx& g, const item& it) {
  const rect b = bounds_of(it.points);
  // Strokes reach half their width beyond their path; a plain fill does not.
  double grow = it.kind == item_kind::markers ? 0.5 * it.size : 0.5 * it.width;
  if (it.kind == item_kind::fill && it.outline < 0) grow = 0.0;
  const double grow_x = grow / std::max(g.list.aspect, 1e-6);
  return {b.x1 - grow_x, b.y1 - grow, b.x2 + grow_x, b.y2 + grow};
}

// A text arrives with the bounds make_text worked out from its glyphs, so they are kept. The
// backend is told last, when the list already holds the item.
void add_item(window_gfx& g, item it) {
  if (it.kind != item_kind::text) it.bounds = stroke_bounds(g, it);
  it.area = graphics_rect(g);
  if (g.framing) it.plot = g.plot;
  g.list.items.push_back(std::move(it));
  changed(g);
}

// Clipping can cut the path into several runs, and each becomes an item of its own, so no stroke
// joins the pieces across the gap.
void add_polyline(window_gfx& g, const std::vector<point>& path, int rgb, double width, dash style,
                  const rect& clip) {
  for (auto& run : clip_polyline(path, record_box)) {
    item it;
    it.kind = item_kind::line;
    it.rgb = rgb;
    it.width = width;
    it.style = style;
    it.clip = clip;
    it.points = std::move(run);
    add_item(g, std::move(it));
  }
}

// Builds the item without recording it or setting its bounds; add_item does both. The result has
// no points when nothing falls inside the box.
item make_segments(const std::vector<point>& pairs, int rgb, double width, const rect& clip) {
  item it;
  it.kind = item_kind::segments;
  it.rgb = rgb;
  it.width = width;
  it.clip = clip;
  // Written as i + 1 < size because size is unsigned and size - 1 would wrap on an empty list. A
  // last point without a partner is ignored.
  for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
    point a = pairs[i], b = pairs[i + 1];
    if (!clip_segment(a, b, record_box)) continue;
    it.points.push_back(a);
    it.points.push_back(b);
  }
  return it;
}

void add_segments(window_gfx& g, const std::vector<point>& pairs, int rgb, double width, const rect& clip) {
  item it = make_segments(pairs, rgb, width, clip);
  if (!it.points.empty()) add_item(g, std::move(it));
}

void add_fill(window_gfx& g, const std::vector<point>& polygon, int rgb, int outline, const rect& clip) {
  item it;
  it.kind = item_kind::fill;
  it.rgb = rgb;
  it.outline = outline;
  it.clip = clip;
  it.points = clip_polygon(polygon, record_box);
  if (!it.points.empty()) add_item(g, std::move(it));
}

// A marker is kept or dropped whole by its centre, so one that reaches over the edge of the box is
// not cut.
void add_markers(window_gfx& g, const std::vector<point>& centres, marker_shape shape, int rgb, double size,
                 const rect& clip) {
  item it;
  it.kind = item_kind::markers;
  it.rgb = rgb;
  it.shape = shape;
  it.size = size;
  it.clip = clip;
  for (const point& c : centres)
    if (finite(c.x) && finite(c.y) && c.x >= record_box.x1 && c.x <= record_box.x2 && c.y >= record_box.y1 &&
        c.y <= record_box.y2)
      it.points.push_back(c);
  if (!it.points.empty()) add_item(g, std::move(it));
}

double text_height(const window_gfx& g) { return gr_height_to_window(g, g.text.height); }

namespace {

// Horizontal scale of the glyphs that makes the average character as wide
// as the width of the text state asks.
double stretch_of(const window_gfx& g, double height_window) {
  if (g.text.ratio_mode != 1 || !(g.text.width > 0.0) || !(height_window > 0.0)) return 1.0;
  // The digit 0 stands for the average character. With a wanted width of 0.03 and a natural one of
  // 0.02 the glyphs are stretched by 1.5; the clamp keeps extreme requests between 0.1 and 10.
  const double wanted = gr_width_to_window(g, g.text.width) * g.list.aspect;  // pane-height units
  const double natural = text_advance(g.text.font, g.text.style, "0") * height_window;
  if (!(natural > 0.0)) return 1.0;
  return std::clamp(wanted / natural, 0.1, 10.0);
}

}  // namespace

text_box measure_text(const window_gfx& g, std::string_view text, double height_window) {
  const double stretch = stretch_of(g, height_window);
  text_box b;
  // The advance is in pane heights; dividing by the aspect turns it into a fraction of the pane
  // width.
  b.width = text_advance(g.text.font, g.text.style, text) * height_window * stretch / g.list.aspect;
  b.height = (font_ascent(g.text.font, g.text.style) + font_descent(g.text.font, g.text.style)) * height_window;
  return b;
}

// Only builds the item, so its bounds can be known before anything is recorded. A negative rgb
// takes the current drawing colour.
item make_text(const window_gfx& g, const point& anchor, std::string_view text, halign h, valign v, double angle,
               int rgb) {
  item it;
  it.kind = item_kind::text;
  it.rgb = rgb >= 0 ? rgb : g.colour;
  it.points = {anchor};
  text_part& t = it.text;
  t.value = display_text(text);
  t.font = g.text.font == 101 || g.text.font == 103 ? g.text.font : 102;
  t.style = g.text.style >= 0 && g.text.style <= 3 ? g.text.style : 0;
  t.height = text_height(g);
  t.stretch = stretch_of(g, t.height);
  t.angle = angle;
  t.h = h;
  t.v = v;
  // The box in the text's own frame, pane-height units, y up.
  const double advance = text_advance(t.font, t.style, t.value) * t.height * t.stretch;
  const double ascent = font_ascent(t.font, t.style) * t.height, descent = font_descent(t.font, t.style) * t.height;
  double x0 = 0.0;
  if (h == halign::centre) x0 = -0.5 * advance;
  if (h == halign::right) x0 = -advance;
  double base = 0.0;
  if (v == valign::top) base = -ascent;
  if (v == valign::bottom) base = descent;
  // With an ascent of 0.8 and a descent of 0.2 the baseline goes to -0.3, so the line box runs
  // from -0.5 to 0.5 about the anchor.
  if (v == valign::middle) base = -0.5 * (ascent - descent);
  // The line box and the ink (accents above the ascent, italic overhangs).
  const ink_box ink = text_ink(t.font, t.style, t.value);
  const double scale_x = t.height * t.stretch;
  const double bx1 = std::min(x0, x0 + ink.x1 * scale_x), bx2 = std::max(x0 + advance, x0 + ink.x2 * scale_x);
  const double by1 = base + std::min(-descent, ink.y1 * t.height), by2 = base + std::max(ascent, ink.y2 * t.height);
  const double rad = angle * 3.14159265358979323846 / 180.0;
  const double c = std::cos(rad), s = std::sin(rad);
  // The corners are turned in pane-height units, where both axes have the same scale, and only
  // then is x divided by the aspect. Dividing first would skew rotated texts on a pane that is not
  // square.
  std::vector<point> corners;
  for (double lx : {bx1, bx2})
    for (double ly : {by1, by2})
      corners.push_back({anchor.x + (lx * c - ly * s) / g.list.aspect, anchor.y + lx * s + ly * c});
  it.bounds = bounds_of(corners);
  it.area = graphics_rect(g);
  return it;
}

bool recorded(const item& text) {
  const point& a = text.points.front();
  return finite(a.x) && finite(a.y) && a.x >= record_box.x1 && a.x <= record_box.x2 && a.y >= record_box.y1 &&
         a.y <= record_box.y2 && !text.text.value.empty() && text.text.height > 0.0;
}

// The bounds are copied before the item is moved away, and are returned even when recorded() turns
// the text down.
rect add_text(window_gfx& g, const point& anchor, std::string_view text, halign h, valign v, double angle,
              int rgb) {
  item it = make_text(g, anchor, text, h, v, angle, rgb);
  const rect bounds = it.bounds;
  if (g.framing) it.plot = g.plot;
  if (recorded(it)) {
    g.list.items.push_back(std::move(it));
    changed(g);
  }
  return bounds;
}

gfx::dash dash_of(int line_style) {
  switch (line_style) {
    case 1: return dash::dotted;
    case 2: return dash::dashed;
    case 3: return dash::dot_dash;
    default: return dash::solid;
  }
}

double pitch_to_width(int pitch) { return std::clamp(pitch, 1, 3) * pitch_width; }

// False means draw no marker, and shape is then left as it was. Numbers without a case of their
// own, such as 0 or 14, give a circle.
bool marker_of(int symbol, marker_shape& shape) {
  switch (symbol) {
    case -1: return false;
    case 1: shape = marker_shape::plus; break;
    case 2: shape = marker_shape::cross; break;
    case 3: shape = marker_shape::square; break;
    case 4: shape = marker_shape::triangle; break;
    case 5: shape = marker_shape::diamond; break;
    default: shape = marker_shape::circle; break;
  }
  return true;
}

std::string_view trimmed_right(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.remove_suffix(1);
  return s;
}

}  // namespace internal

using namespace internal;

// Looks the window up without creating state for it; an unknown window gets a shared empty list.
// An open capture is not visible here.
const display_list& list_of(int window) {
  static const display_list empty;
  auto it = windows().find(window);
  return it == windows().end() ? empty : it->second.list;
}

// The inverse of gr_to_window; it divides by the sides of the drawing area, so neither may be
// zero.
void window_to_graphics(int window, double wx, double wy, float& gx, float& gy) {
  const window_gfx& g = state_of(window);
  const double w = g.area.x2 - g.area.x1, h = g.area.y2 - g.area.y1;
  gx = static_cast<float>((wx - g.area.x1) / w);
  gy = static_cast<float>((wy - g.area.y1) / h);
}

void graphics_to_window(int window, double gx, double gy, double& wx, double& wy) {
  const point p = gr_to_window(state_of(window), gx, gy);
  wx = p.x;
  wy = p.y;
}

// Stops at graphics units, where plot_to_window goes on to the window. On false gx and gy keep
// their values.
bool plot_to_graphics(int window, double px, double py, double& gx, double& gy) {
  const window_gfx& g = state_of(window);
  if (!units_usable(g) || !std::isfinite(px) || !std::isfinite(py)) return false;
  gx = to_area(g.x, px);
  gy = to_area(g.y, py);
  return true;
}

int drawing_colour(int window) { return state_of(window).colour; }

// Works on a copy, so the window's own list and state stay as they are while target() hands out
// the capture. The sizes are read afresh, as the copied ones date from the last drawing. A capture
// already open is replaced.
void begin_capture(int window) {
  window_gfx copy = state_of(window);
  copy.handle = capture_handle;
  copy.list.items.clear();
  copy.list.aspect = pane_aspect(window);
  copy.pixels_high = pane_pixels_high(window);
  copy.sized_high = core::sized_pane_height(window);
  capture() = std::move(copy);
}

// The list is moved out before the reset destroys its owner. From then on target() returns to the
// selected window.
display_list end_capture() {
  if (!capture()) return {};
  display_list out = std::move(capture()->list);
  capture().reset();
  return out;
}

void reset() {
  windows().clear();
  capture().reset();
}

// An open capture survives this, since it holds its own copy of the window's state.
void forget(int window) { windows().erase(window); }

namespace {

// Registered here, beside the state they clear: whatever links the drawing
// state gets them.
[[maybe_unused]] const bool resets = base::on_reset(&reset) && base::on_window_closed(&forget);

}  // namespace

}  // namespace kit::gfx
