// The display list's text dump, the clipping geometry the recorder and the
// renderers share, and texts made safe for drawing.
#include "display_list.h"

#include <algorithm>
#include <cmath>

#include "pelk_string_utilities.h"

namespace kit::gfx {
namespace {

// Prints display lists as text, cuts lines and polygons to boxes, and turns byte strings into
// drawable UTF-8. dump() writes the header and hands each item to dump_item(), which joins pieces
// from num(), pt(), clip_text() and points_text(). Segments and polylines share clip_range() and
// along(), while polygons pass through clip_edge() for one box side after another. The clipping
// entry points test for finite coordinates first, because comparisons with NaN are false and would
// slip past the range tests. display_text() walks its input with utf8_length(). Nothing is kept
// between calls.
bool finite(const point& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// Four decimals, with a point whatever the locale; a value that rounds to
// zero is written without a sign.
std::string num(double v) {
  // The sign is tested on the rounded digits, not on v: -0.00004 becomes "-0.0000" and loses its
  // sign, -0.00006 stays "-0.0001".
  const std::string s = pelk_string_utilities::c_digits(v, std::chars_format::fixed, 4);
  return s == "-0.0000" ? "0.0000" : s;
}

// Appended piece by piece: a literal + std::string temporary trips a false
// overlap warning of GCC 12.
std::string pt(const point& p) {
  std::string out(1, '(');
  out += num(p.x);
  out += ',';
  out += num(p.y);
  out += ')';
  return out;
}

// Starts with a blank so that it can be appended as it is. The comparison is exact, so a clip
// ending at 0.99999 is still printed, as 1.0000.
std::string clip_text(const rect& c) {
  if (c == whole_pane) return {};
  return " clip " + num(c.x1) + " " + num(c.y1) + " " + num(c.x2) + " " + num(c.y2);
}

std::string points_text(const std::vector<point>& pts) {
  std::string out = " points ";
  out += std::to_string(pts.size());
  out += ':';
  for (const point& p : pts) {
    out += ' ';
    out += pt(p);
  }
  return out;
}

const char* name_of(halign h) {
  switch (h) {
    case halign::left: return "left";
    case halign::centre: return "centre";
    case halign::right: return "right";
  }
  // Reached only by a value that is none of the enumerators, such as a cast integer.
  return "left";
}

const char* name_of(valign v) {
  switch (v) {
    case valign::baseline: return "baseline";
    case valign::middle: return "middle";
    case valign::top: return "top";
    case valign::bottom: return "bottom";
  }
  return "baseline";
}

// Liang-Barsky: the part t0..t1 of a + t (b - a) inside the box.
bool clip_range(const point& a, const point& b, const rect& box, double& t0, double& t1) {
  // Both are overwritten even when the result is false, so callers may use them only after true.
  t0 = 0.0;
  t1 = 1.0;
  const double dx = b.x - a.x, dy = b.y - a.y;
  // Each side is written as p t <= q, in the order left, right, bottom, top.
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x - box.x1, box.x2 - a.x, a.y - box.y1, box.y2 - a.y};
  for (int i = 0; i < 4; ++i) {
    // Parallel to this side: a division would be by zero, and the whole line is either beyond it
    // or not. Lying exactly on the side counts as inside.
    if (p[i] == 0.0) {
      if (q[i] < 0.0) return false;
      continue;
    }
    const double r = q[i] / p[i];
    // A negative p means the line enters across this side at r, a positive one that it leaves
    // there. From (-1, 0.5) to (3, 0.5) in the unit box, the left side gives -1 / -4 = 0.25 and
    // the right 2 / 4 = 0.5, so x runs from 0 to 1.
    if (p[i] < 0.0) {
      if (r > t1) return false;
      t0 = std::max(t0, r);
    } else {
      if (r < t0) return false;
      t1 = std::min(t1, r);
    }
  }
  return t0 <= t1;
}

point along(const point& a, const point& b, double t) {
  // The ends are returned as they are, since a.x + (b.x - a.x) may round to something other than
  // b.x.
  if (t == 0.0) return a;
  if (t == 1.0) return b;
  return {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
}

// Sutherland-Hodgman, one edge: keep the side where inside(p) holds.
template <class Inside, class Cross>
std::vector<point> clip_edge(const std::vector<point>& in, Inside inside_edge, Cross cross) {
  std::vector<point> out;
  if (in.empty()) return out;
  // Beginning with the last vertex covers the closing edge of the polygon.
  point prev = in.back();
  bool prev_in = inside_edge(prev);
  for (const point& cur : in) {
    const bool cur_in = inside_edge(cur);
    // The crossing goes in before cur, which keeps the vertices in order. cross is called only for
    // ends on different sides, so its divisor is not zero.
    if (cur_in != prev_in) out.push_back(cross(prev, cur));
    if (cur_in) out.push_back(cur);
    prev = cur;
    prev_in = cur_in;
  }
  return out;
}

// Length of the UTF-8 sequence starting at s[i] when it is valid, else 0.
std::size_t utf8_length(std::string_view s, std::size_t i, unsigned& code) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned c = byte(i);
  std::size_t n = 0;
  unsigned min = 0;
  if (c < 0x80) {
    code = c;
    return 1;
  } else if (c >= 0xC2 && c <= 0xDF) {
    // 0xC0 and 0xC1 are left out because they could only start overlong forms of codes below 0x80.
    n = 2;
    code = c & 0x1F;
    min = 0x80;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    code = c & 0x0F;
    min = 0x800;
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    code = c & 0x07;
    min = 0x10000;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text is refused before any byte beyond it is read.
  if (i + n > s.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    const unsigned d = byte(i + k);
    if ((d & 0xC0) != 0x80) return 0;
    // Six bits per continuation byte: C3 85 gives (3 << 6) | 5 = 197. After a failure code may
    // hold a partial value.
    code = (code << 6) | (d & 0x3F);
  }
  // Refuses overlong forms (E0 80 80 decodes to 0, below 0x800), surrogates and codes beyond
  // Unicode.
  if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return n;
}

}  // namespace

const char* name_of(item_kind k) {
  switch (k) {
    case item_kind::line: return "line";
    case item_kind::segments: return "segments";
    case item_kind::fill: return "fill";
    case item_kind::markers: return "markers";
    case item_kind::text: return "text";
  }
  return "line";
}

const char* name_of(dash d) {
  switch (d) {
    case dash::solid: return "solid";
    case dash::dotted: return "dotted";
    case dash::dashed: return "dashed";
    case dash::dot_dash: return "dot_dash";
  }
  return "solid";
}

const char* name_of(marker_shape s) {
  switch (s) {
    case marker_shape::circle: return "circle";
    case marker_shape::triangle: return "triangle";
    case marker_shape::square: return "square";
    case marker_shape::cross: return "cross";
    case marker_shape::plus: return "plus";
    case marker_shape::diamond: return "diamond";
  }
  return "circle";
}

// Bounds are printed for texts alone; area, plot and decoration are not printed for any kind, so
// changes to them do not show in a dump.
std::string dump_item(const item& it) {
  std::string out = name_of(it.kind);
  out += " rgb " + std::to_string(it.rgb);
  switch (it.kind) {
    case item_kind::line:
    case item_kind::segments:
      out += " width " + num(it.width) + " dash " + name_of(it.style) + clip_text(it.clip) +
             points_text(it.points);
      break;
    case item_kind::fill:
      out += " outline " + std::to_string(it.outline) + " width " + num(it.width) + clip_text(it.clip) +
             points_text(it.points);
      break;
    case item_kind::markers:
      out += std::string(" shape ") + name_of(it.shape) + " size " + num(it.size) + " width " + num(it.width) +
             clip_text(it.clip) + points_text(it.points);
      break;
    case item_kind::text: {
      const text_part& t = it.text;
      out += " font " + std::to_string(t.font) + " style " + std::to_string(t.style) + " height " +
             num(t.height) + " stretch " + num(t.stretch) + " angle " + num(t.angle) + " align " +
             name_of(t.h) + " " + name_of(t.v) + clip_text(it.clip) + " at " +
             pt(it.points.empty() ? point{} : it.points.front()) + " bounds " + pt({it.bounds.x1, it.bounds.y1}) +
             "-" + pt({it.bounds.x2, it.bounds.y2}) + ": \"" + t.value + "\"";
      break;
    }
  }
  return out;
}

std::string dump(const display_list& list) {
  std::string out = "list aspect " + num(list.aspect) + " background " + std::to_string(list.background) +
                    " items " + std::to_string(list.items.size()) + "\n";
  for (const item& it : list.items) out += dump_item(it) + "\n";
  return out;
}

bool clip_segment(point& a, point& b, const rect& box) {
  if (!finite(a) || !finite(b)) return false;
  double t0 = 0.0, t1 = 1.0;
  if (!clip_range(a, b, box, t0, t1)) return false;
  // Both ends are computed before either is stored, as each needs the original a and b.
  const point na = along(a, b, t0), nb = along(a, b, t1);
  a = na;
  b = nb;
  return true;
}

std::vector<std::vector<point>> clip_polyline(const std::vector<point>& path, const rect& box) {
  std::vector<std::vector<point>> runs;
  std::vector<point> run;
  bool open_end = false;  // the run ends at an unclipped point that the next segment starts from
  const auto close_run = [&] {
    // A run is empty or has at least two points here; the test keeps repeated closing from adding
    // empty runs.
    if (run.size() >= 2) runs.push_back(std::move(run));
    run.clear();
    open_end = false;
  };
  for (std::size_t i = 1; i < path.size(); ++i) {
    const point& a = path[i - 1];
    const point& b = path[i];
    double t0 = 0.0, t1 = 1.0;
    if (!finite(a) || !finite(b) || !clip_range(a, b, box, t0, t1)) {
      close_run();
      continue;
    }
    // The segment joins the run only if neither it nor the one before was cut at the shared point.
    // In the unit box, (0.5, 0.5), (2, 0.5), (0.5, 0.5) gives two runs, each with an end at x = 1.
    if (!(open_end && t0 == 0.0)) {
      close_run();
      run.push_back(along(a, b, t0));
    }
    run.push_back(along(a, b, t1));
    // The exact comparison works because clip_range() starts t1 at 1.0 and only ever lowers it.
    open_end = t1 == 1.0;
    if (!open_end) close_run();
  }
  close_run();
  return runs;
}

std::vector<point> clip_polygon(const std::vector<point>& polygon, const rect& box) {
  for (const point& p : polygon)
    if (!finite(p)) return {};
  // The crossing takes x itself rather than an interpolated value, so rounding cannot put it off
  // the edge.
  const auto cross_x = [](double x) {
    return [x](const point& a, const point& b) {
      const double t = (x - a.x) / (b.x - a.x);
      return point{x, a.y + t * (b.y - a.y)};
    };
  };
  const auto cross_y = [](double y) {
    return [y](const point& a, const point& b) {
      const double t = (y - a.y) / (b.y - a.y);
      return point{a.x + t * (b.x - a.x), y};
    };
  };
  std::vector<point> out = polygon;
  // Each pass works on the result of the one before. A concave polygon that falls into several
  // parts stays one outline, its parts joined along the box edge.
  out = clip_edge(out, [&](const point& p) { return p.x >= box.x1; }, cross_x(box.x1));
  out = clip_edge(out, [&](const point& p) { return p.x <= box.x2; }, cross_x(box.x2));
  out = clip_edge(out, [&](const point& p) { return p.y >= box.y1; }, cross_y(box.y1));
  out = clip_edge(out, [&](const point& p) { return p.y <= box.y2; }, cross_y(box.y2));
  if (out.size() < 3) out.clear();
  return out;
}

rect bounds_of(const std::vector<point>& points) {
  if (points.empty()) return {0.0, 0.0, 0.0, 0.0};
  // Starts from the first point, since a default rect spans 0..1 and would never shrink to smaller
  // extents.
  rect r{points.front().x, points.front().y, points.front().x, points.front().y};
  for (const point& p : points) {
    r.x1 = std::min(r.x1, p.x);
    r.y1 = std::min(r.y1, p.y);
    r.x2 = std::max(r.x2, p.x);
    r.y2 = std::max(r.y2, p.y);
  }
  return r;
}

// Shared edges count as inside, and there is no tolerance; a caller that wants one widens outer
// first.
bool inside(const rect& inner, const rect& outer) {
  return inner.x1 >= outer.x1 && inner.x2 <= outer.x2 && inner.y1 >= outer.y1 && inner.y2 <= outer.y2;
}

std::string display_text(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + 8);
  std::size_t i = 0;
  while (i < bytes.size()) {
    unsigned code = 0;
    const std::size_t n = utf8_length(bytes, i, code);
    if (n == 0) code = static_cast<unsigned char>(bytes[i]);  // the byte as ISO 8859-1
    // 0x80 to 0x9F are controls both as lone bytes and as valid two-byte sequences; either way one
    // blank comes out.
    const bool control = code < 0x20 || code == 0x7F || (code >= 0x80 && code <= 0x9F);
    if (control) {
      out.push_back(' ');
    } else if (n > 0) {
      out.append(bytes.substr(i, n));
    } else {
      // Codes here lie in 0xA0..0xFF, so two bytes are enough: 197 becomes C3 85.
      out.push_back(static_cast<char>(0xC0 | (code >> 6)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
    // An invalid byte uses up only itself, so a valid sequence right after it is still recognised.
    i += n > 0 ? n : 1;
  }
  return out;
}

}  // namespace kit::gfx
