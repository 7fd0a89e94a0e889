// Drawing a display list with cairo.
#include "render.h"

#include <algorithm>
#include <cmath>

#include "font_metrics.h"

namespace kit::gfx {
namespace {

constexpr double pi = 3.14159265358979323846;

// Maps window space, with y running up from 0 to 1, to surface units with y running down. On an
// 800 x 600 surface (0.25, 0.25) becomes (200, 450). Lengths go through size and depend on the
// height alone, so they do not stretch with the width.
struct device {
  double width = 1.0, height = 1.0;
  rect box;  // where device coordinates are kept: the surface and a margin

  point at(const point& p) const { return {p.x * width, (1.0 - p.y) * height}; }
  double size(double fraction) const { return fraction * height; }
};

// The low byte is red and the third byte blue, so 0x0000ff is pure red.
void set_rgb(cairo_t* cr, int rgb) {
  cairo_set_source_rgb(cr, (rgb & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, ((rgb >> 16) & 0xff) / 255.0);
}

// Zero, negative, infinite and NaN values all give the fallback.
double sane(double v, double fallback) { return std::isfinite(v) && v > 0.0 ? v : fallback; }

void set_stroke(cairo_t* cr, const device& d, const item& it) {
  const double w = sane(it.width, pitch_width);
  cairo_set_line_width(cr, stroke_width(w, d.height));
  // Dash lengths grow with the line width but do not shrink below those of pitch 1. At height 680
  // a dotted line of pitch 1 has dots of 0.003 * 680 = 2.04 units; at twice the width they are
  // 4.08.
  const double scale = d.size(std::max(1.0, w / pitch_width));
  static constexpr double dotted[] = {0.003, 0.004};
  static constexpr double dashed[] = {0.012, 0.006};
  static constexpr double dot_dash[] = {0.012, 0.005, 0.003, 0.005};
  double pattern[4];
  int n = 0;
  const double* from = nullptr;
  switch (it.style) {
    case dash::solid: break;
    case dash::dotted: from = dotted, n = 2; break;
    case dash::dashed: from = dashed, n = 2; break;
    case dash::dot_dash: from = dot_dash, n = 4; break;
  }
  for (int i = 0; i < n; ++i) pattern[i] = from[i] * scale;
  // Set for solid lines too, with a count of 0, because the context keeps the dash pattern of the
  // item before.
  cairo_set_dash(cr, n > 0 ? pattern : nullptr, n, 0.0);
}

// Keeps one output point per input point, including those that are not finite, so that the gaps in
// a polyline reach clip_polyline.
std::vector<point> to_device(const device& d, const std::vector<point>& pts) {
  std::vector<point> out;
  out.reserve(pts.size());
  for (const point& p : pts) out.push_back(d.at(p));
  return out;
}

void draw_line(cairo_t* cr, const device& d, const item& it) {
  // Each run becomes a subpath of its own, and one stroke at the end draws them all, so a gap or a
  // clipped stretch is not bridged.
  for (const auto& run : clip_polyline(to_device(d, it.points), d.box)) {
    cairo_move_to(cr, run.front().x, run.front().y);
    for (std::size_t i = 1; i < run.size(); ++i) cairo_line_to(cr, run[i].x, run[i].y);
  }
  set_rgb(cr, it.rgb);
  set_stroke(cr, d, it);
  cairo_stroke(cr);
}

void draw_segments(cairo_t* cr, const device& d, const item& it) {
  // Points are taken two by two, and an odd one at the end is ignored.
  for (std::size_t i = 0; i + 1 < it.points.size(); i += 2) {
    point a = d.at(it.points[i]), b = d.at(it.points[i + 1]);
    if (!clip_segment(a, b, d.box)) continue;
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
  }
  set_rgb(cr, it.rgb);
  set_stroke(cr, d, it);
  cairo_stroke(cr);
}

void draw_fill(cairo_t* cr, const device& d, const item& it) {
  const std::vector<point> poly = clip_polygon(to_device(d, it.points), d.box);
  if (poly.empty()) return;
  cairo_move_to(cr, poly.front().x, poly.front().y);
  for (std::size_t i = 1; i < poly.size(); ++i) cairo_line_to(cr, poly[i].x, poly[i].y);
  cairo_close_path(cr);
  set_rgb(cr, it.rgb);
  if (it.outline < 0) {
    cairo_fill(cr);
    return;
  }
  // The path is preserved because the outline strokes the same polygon; a plain fill would clear
  // it.
  cairo_fill_preserve(cr);
  set_rgb(cr, it.outline);
  // The outline takes the item's width but is solid whatever its style, hence the changed copy.
  item solid = it;
  solid.style = dash::solid;
  set_stroke(cr, d, solid);
  cairo_stroke(cr);
}

void marker_path(cairo_t* cr, marker_shape shape, const point& c, double r) {
  if (shape == marker_shape::circle) {
    // Without a new subpath, cairo_arc would draw a line from the current point, joining each
    // circle to the one before.
    cairo_new_sub_path(cr);
    cairo_arc(cr, c.x, c.y, r, 0.0, 2.0 * pi);
    return;
  }
  const marker_outline outline = marker_strokes(shape, c, r);
  for (const std::vector<point>& stroke : outline.strokes) {
    cairo_move_to(cr, stroke.front().x, stroke.front().y);
    for (std::size_t i = 1; i < stroke.size(); ++i) cairo_line_to(cr, stroke[i].x, stroke[i].y);
    if (outline.closed) cairo_close_path(cr);
  }
}

// True for surfaces made of pixels, where stamping a mask pays off. Other targets such as
// PostScript and SVG get real strokes, which stay sharp at any scale.
bool raster_target(cairo_t* cr) {
  const cairo_surface_type_t t = cairo_surface_get_type(cairo_get_target(cr));
  return t == CAIRO_SURFACE_TYPE_IMAGE || t == CAIRO_SURFACE_TYPE_XLIB;
}

void draw_markers(cairo_t* cr, const device& d, const item& it) {
  const double r = marker_radius(it.size, d.height);
  const double line_width = stroke_width(it.width, d.height);
  // Shrunk by the radius so that a marker's whole outline, not just its centre, stays inside the
  // box.
  const rect keep{d.box.x1 + r, d.box.y1 + r, d.box.x2 - r, d.box.y2 - r};
  std::vector<point> centres;
  centres.reserve(it.points.size());
  for (const point& p : it.points) {
    const point c = d.at(p);
    if (std::isfinite(c.x) && std::isfinite(c.y) && c.x >= keep.x1 && c.x <= keep.x2 && c.y >= keep.y1 &&
        c.y <= keep.y2)
      centres.push_back(c);
  }
  set_rgb(cr, it.rgb);
  // Markers are not dashed, so a pattern left by an earlier line has to be cleared.
  cairo_set_dash(cr, nullptr, 0, 0.0);
  cairo_set_line_width(cr, line_width);
  // Fewer than 8 markers do not repay making a mask, and a radius above 200 would need a large
  // one, so these are stroked directly.
  if (!raster_target(cr) || centres.size() < 8 || r > 200.0) {
    for (const point& c : centres) marker_path(cr, it.shape, c, r);
    cairo_stroke(cr);
    return;
  }
  // On pixels, one marker is drawn once into a mask and stamped at each
  // centre (to the nearest pixel): stroking hundreds of small outlines one
  // by one is what a busy plot would otherwise spend its time on.
  const int half = int(std::ceil(r + line_width)) + 1;
  // The size is odd so that there is a middle pixel, with its centre at half + 0.5. With r = 6.8
  // and a line width of 1.02, half is 8 + 1 = 9 and the mask is 19 pixels square.
  const int size = 2 * half + 1;
  cairo_surface_t* stamp = cairo_image_surface_create(CAIRO_FORMAT_A8, size, size);
  cairo_t* sc = cairo_create(stamp);
  cairo_set_line_width(sc, line_width);
  // The mask has a context of its own with cairo's default settings, so the round join that render
  // sets must be repeated for both ways of drawing to match.
  cairo_set_line_join(sc, CAIRO_LINE_JOIN_ROUND);
  marker_path(sc, it.shape, {half + 0.5, half + 0.5}, r);
  cairo_stroke(sc);
  cairo_destroy(sc);
  // Pending drawing has to reach the mask's pixels before it is used as a source.
  cairo_surface_flush(stamp);
  // Flooring puts the mask's middle pixel on the pixel that holds the centre: with half = 9 and
  // c.x = 100.7 the mask starts at 91 and its middle lies at 100.5. The colour comes from set_rgb
  // above, as the mask holds coverage only.
  for (const point& c : centres)
    cairo_mask_surface(cr, stamp, std::floor(c.x) - half, std::floor(c.y) - half);
  cairo_surface_destroy(stamp);
}

// squeeze: how much wider the surface is, for its height, than the pane
// the text was laid out for. The text keeps its place and its extent
// across the width: its glyphs narrow or widen along the window's x.
void draw_text(cairo_t* cr, const device& d, const item& it, double squeeze) {
  const text_part& t = it.text;
  if (it.points.empty() || t.value.empty()) return;
  const point a = d.at(it.points.front());
  const double size = d.size(t.height);
  // Text taller than four surface heights is dropped, as is a size that is zero, negative or not
  // finite.
  if (!std::isfinite(size) || size <= 0.0 || size > 4.0 * d.height) return;
  if (!(a.x >= d.box.x1 && a.x <= d.box.x2 && a.y >= d.box.y1 && a.y <= d.box.y2)) return;
  const std::string text = display_text(t.value);
  // Measured before stretch and squeeze. The offsets derived from it are applied inside the scaled
  // system, so alignment still holds after both.
  const double advance = text_advance(t.font, t.style, text) * size;
  double dx = 0.0, dy = 0.0;
  if (t.h == halign::centre) dx = -0.5 * advance;
  if (t.h == halign::right) dx = -advance;
  const double ascent = font_ascent(t.font, t.style) * size, descent = font_descent(t.font, t.style) * size;
  switch (t.v) {
    case valign::baseline: break;
    case valign::top: dy = ascent; break;
    case valign::bottom: dy = -descent; break;
    // Puts the middle of the ascent and descent on the anchor: with 8 and 2, dy is 3 and the text
    // reaches from 5 above to 5 below.
    case valign::middle: dy = 0.5 * (ascent - descent); break;
  }
  cairo_save(cr);
  cairo_translate(cr, a.x, a.y);
  // cairo applies the last transformation to the glyphs first: stretch along the baseline, then
  // the rotation, then squeeze along the window's x. Swapping squeeze and rotation would distort
  // turned text along its own baseline.
  cairo_scale(cr, squeeze, 1.0);
  // The sign is turned because y runs down here, so positive angles read anticlockwise.
  cairo_rotate(cr, -(std::isfinite(t.angle) ? t.angle : 0.0) * pi / 180.0);
  cairo_scale(cr, sane(t.stretch, 1.0), 1.0);
  use_font(cr, t.font, t.style, size);
  set_rgb(cr, it.rgb);
  cairo_move_to(cr, dx, dy);
  cairo_show_text(cr, text.c_str());
  // cairo_show_text leaves a current point, and cairo_restore does not reset the path, so it is
  // cleared here to keep it out of the next item.
  cairo_new_path(cr);
  cairo_restore(cr);
}

void set_clip(cairo_t* cr, const device& d, const rect& c) {
  // cairo_clip can only intersect with the clip in force, so the old one has to be dropped before
  // another is set.
  cairo_reset_clip(cr);
  if (c == whole_pane) return;
  // The rectangle's upper edge y2 becomes the smaller device y, so a is the top left corner and b
  // the bottom right.
  point a = d.at({c.x1, c.y2}), b = d.at({c.x2, c.y1});
  const rect box = d.box;
  const auto keep = [](double v, double lo, double hi) {
    return std::isfinite(v) ? std::min(std::max(v, lo), hi) : lo;
  };
  a = {keep(a.x, box.x1, box.x2), keep(a.y, box.y1, box.y2)};
  b = {keep(b.x, box.x1, box.x2), keep(b.y, box.y1, box.y2)};
  // Reversed corners give a size of 0, an empty clip in which nothing shows.
  cairo_rectangle(cr, a.x, a.y, std::max(0.0, b.x - a.x), std::max(0.0, b.y - a.y));
  cairo_clip(cr);
}

}  // namespace

// At height 680 pitch 1 gives 0.0015 * 680 = 1.02 units; at height 200 it would be 0.3 and is
// raised to 0.5.
double stroke_width(double width, double height) { return std::max(0.5, sane(width, pitch_width) * height); }

double marker_radius(double size, double height) { return 0.5 * sane(size, 0.02) * height; }

// Each shape stays within r of c along both axes, which the mask size and the box test in
// draw_markers rely on. The factors below r keep square and cross from looking larger than the
// circle.
marker_outline marker_strokes(marker_shape shape, const point& c, double r) {
  marker_outline m;
  switch (shape) {
    case marker_shape::circle: break;
    case marker_shape::triangle:
      m.closed = true;
      // An equilateral triangle centred on c with its corners at distance r, 0.866 being the
      // cosine of 30 degrees.
      m.strokes = {{{c.x, c.y - r}, {c.x + 0.866 * r, c.y + 0.5 * r}, {c.x - 0.866 * r, c.y + 0.5 * r}}};
      break;
    case marker_shape::square:
      m.closed = true;
      m.strokes = {{{c.x - 0.8 * r, c.y - 0.8 * r},
                    {c.x + 0.8 * r, c.y - 0.8 * r},
                    {c.x + 0.8 * r, c.y + 0.8 * r},
                    {c.x - 0.8 * r, c.y + 0.8 * r}}};
      break;
    case marker_shape::diamond:
      m.closed = true;
      m.strokes = {{{c.x, c.y - r}, {c.x + r, c.y}, {c.x, c.y + r}, {c.x - r, c.y}}};
      break;
    case marker_shape::cross:
      m.strokes = {{{c.x - 0.75 * r, c.y - 0.75 * r}, {c.x + 0.75 * r, c.y + 0.75 * r}},
                   {{c.x - 0.75 * r, c.y + 0.75 * r}, {c.x + 0.75 * r, c.y - 0.75 * r}}};
      break;
    case marker_shape::plus:
      m.strokes = {{{c.x - r, c.y}, {c.x + r, c.y}}, {{c.x, c.y - r}, {c.x, c.y + r}}};
      break;
  }
  return m;
}

void render(const display_list& list, cairo_t* cr, int width, int height, const render_options& options) {
  if (cr == nullptr || width <= 0 || height <= 0) return;
  device d;
  d.width = width;
  d.height = height;
  // The margin keeps the cut edges of clipped shapes well off the surface: 800 x 600 gives a box
  // from -1600 to 2400 across.
  const double margin = 2.0 * std::max(width, height);
  d.box = {-margin, -margin, width + margin, height + margin};
  cairo_save(cr);
  // The caller's clip is set aside while the list is drawn, and the restore at the end brings it
  // back.
  cairo_reset_clip(cr);
  if (options.paint_background) {
    set_rgb(cr, list.background);
    cairo_rectangle(cr, 0, 0, width, height);
    cairo_fill(cr);
  }
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // Texts were laid out for the pane's aspect; drawn at another they keep
  // their place and extent across the width (the glyphs narrow or widen).
  double squeeze = list.aspect > 0.0 && std::isfinite(list.aspect) ? (double(width) / double(height)) / list.aspect : 1.0;
  // Limits the distortion for extreme surfaces. A 1200 x 600 surface with a list aspect of 1.6
  // gives 2 / 1.6 = 1.25.
  squeeze = std::clamp(squeeze, 0.05, 20.0);
  // Must match the clip actually in force, which the reset above made the whole surface; the loop
  // changes the clip only when an item's differs from this.
  rect clip = whole_pane;
  // Items are drawn in list order, so later ones cover earlier ones.
  for (const item& it : list.items) {
    if (!(it.clip == clip)) {
      clip = it.clip;
      set_clip(cr, d, clip);
    }
    switch (it.kind) {
      case item_kind::line: draw_line(cr, d, it); break;
      case item_kind::segments: draw_segments(cr, d, it); break;
      case item_kind::fill: draw_fill(cr, d, it); break;
      case item_kind::markers: draw_markers(cr, d, it); break;
      case item_kind::text: draw_text(cr, d, it, squeeze); break;
    }
  }
  cairo_restore(cr);
}

}  // namespace kit::gfx
