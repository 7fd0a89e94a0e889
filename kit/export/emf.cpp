// The enhanced metafile writer: a display list walked item by item into
// EMF records (little-endian, every record a multiple of 4 bytes).
//
// Logical units are the pixels of a reference device as large as the
// raster hard copy (96 to the inch, MM_TEXT: y runs down). Every item
// selects objects of its own and deletes them after use, in three handle
// slots: 1 the pen, 2 the brush, 3 the font. A run of items with the same
// clip is drawn between a saved and a restored device context with that
// clip. Stroke widths and markers are the cairo renderer's, texts are
// placed where the recorder laid them out (the reference point on the left
// of the baseline, each character's advance given), so the metafile shows
// what the screen shows.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "export_internal.h"
#include "gfx/font_metrics.h"
#include "gfx/render.h"

namespace kit::hardcopy {
namespace {

using gfx::point;

// Record types.
enum : std::uint32_t {
  emr_header = 1,
  emr_polygon = 3,
  emr_polyline = 4,
  emr_polypolyline = 7,
  emr_polypolygon = 8,
  emr_eof = 14,
  emr_setmapmode = 17,
  emr_setbkmode = 18,
  emr_setpolyfillmode = 19,
  emr_settextalign = 22,
  emr_settextcolor = 24,
  emr_intersectcliprect = 30,
  emr_savedc = 33,
  emr_restoredc = 34,
  emr_selectobject = 37,
  emr_createbrushindirect = 39,
  emr_deleteobject = 40,
  emr_ellipse = 42,
  emr_extcreatefontindirectw = 82,
  emr_exttextoutw = 84,
  emr_extcreatepen = 95,
};

constexpr std::uint32_t stock_null_brush = 0x80000005;
constexpr std::uint32_t stock_null_pen = 0x80000008;
constexpr std::uint32_t stock_default_font = 0x8000000E;
constexpr std::uint32_t slot_pen = 1, slot_brush = 2, slot_font = 3, slot_count = 4;

constexpr std::uint32_t ps_geometric = 0x00010000, ps_endcap_flat = 0x200;
constexpr std::uint32_t ps_solid = 0, ps_dash = 1, ps_dot = 2, ps_dashdot = 3;
constexpr std::uint32_t ps_join_round = 0;
constexpr std::uint32_t bs_solid = 0;
constexpr std::uint32_t signature = 0x464D4520;  // " EMF"
constexpr double pixels_per_mm = 96.0 / 25.4;

struct ipoint {
  std::int32_t x = 0, y = 0;
};

std::int32_t to_int(double v) {
  if (!std::isfinite(v)) return 0;
  return static_cast<std::int32_t>(std::lround(std::clamp(v, -1.0e9, 1.0e9)));
}

// One record being built: its type, then its size once complete.
class record {
 public:
  explicit record(std::uint32_t type) {
    u32(type);
    u32(0);
  }
  record& u8(std::uint8_t v) {
    bytes_.push_back(v);
    return *this;
  }
  record& u16(std::uint16_t v) { return u8(static_cast<std::uint8_t>(v)).u8(static_cast<std::uint8_t>(v >> 8)); }
  record& u32(std::uint32_t v) { return u16(static_cast<std::uint16_t>(v)).u16(static_cast<std::uint16_t>(v >> 16)); }
  record& i32(std::int32_t v) { return u32(static_cast<std::uint32_t>(v)); }
  record& f32(float v) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &v, 4);
    return u32(bits);
  }
  record& pt(const ipoint& p) { return i32(p.x).i32(p.y); }
  record& box(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b) { return i32(l).i32(t).i32(r).i32(b); }
  // Bounds, inclusive, of points.
  record& bounds(const std::vector<ipoint>& pts) {
    if (pts.empty()) return box(0, 0, -1, -1);
    std::int32_t l = pts[0].x, t = pts[0].y, r = l, b = t;
    for (const ipoint& p : pts) {
      l = std::min(l, p.x), r = std::max(r, p.x);
      t = std::min(t, p.y), b = std::max(b, p.y);
    }
    return box(l, t, r, b);
  }
  record& utf16(const std::u16string& s, std::size_t units) {
    for (std::size_t i = 0; i < units; ++i) u16(i < s.size() ? static_cast<std::uint16_t>(s[i]) : 0);
    return *this;
  }
  record& pad() {
    while (bytes_.size() % 4 != 0) bytes_.push_back(0);
    return *this;
  }
  std::size_t size() const { return bytes_.size(); }
  // The record with its size filled in (padded to 4 bytes).
  std::vector<std::uint8_t>& done() {
    pad();
    const auto n = static_cast<std::uint32_t>(bytes_.size());
    for (int i = 0; i < 4; ++i) bytes_[4 + i] = static_cast<std::uint8_t>(n >> (8 * i));
    return bytes_;
  }

 private:
  std::vector<std::uint8_t> bytes_;
};

std::u16string utf16_of(std::string_view utf8) {
  std::u16string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    std::size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    if (i + n > utf8.size()) break;
    std::uint32_t code = n == 1 ? c : n == 2 ? c & 0x1F : n == 3 ? c & 0x0F : c & 0x07;
    for (std::size_t k = 1; k < n; ++k) code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    if (code >= 0x10000) {
      code -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(code));
    }
    i += n;
  }
  return out;
}

// The UTF-8 sequences of a valid UTF-8 text, one per character.
std::vector<std::string_view> characters(std::string_view utf8) {
  std::vector<std::string_view> out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    const std::size_t n = std::min(utf8.size() - i, std::size_t(c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4));
    out.push_back(utf8.substr(i, n));
    i += n;
  }
  return out;
}

const char16_t* face_of(int font) {
  switch (font) {
    case 101: return u"Courier New";
    case 103: return u"Times New Roman";
    default: return u"Arial";
  }
}

std::uint8_t pitch_and_family_of(int font) {
  switch (font) {
    case 101: return 0x31;  // fixed pitch, modern
    case 103: return 0x12;  // variable pitch, roman
    default: return 0x22;   // variable pitch, swiss
  }
}

class writer {
 public:
  explicit writer(const gfx::display_list& list) : list_(list), size_(raster_size(list)) {
    box_ = {-2.0 * size_.width, -2.0 * size_.height, 3.0 * size_.width, 3.0 * size_.height};
  }

  bool write(std::ostream& out, std::string& reason) {
    add(record(emr_setmapmode).u32(1));       // MM_TEXT
    add(record(emr_setbkmode).u32(1));        // TRANSPARENT
    add(record(emr_setpolyfillmode).u32(2));  // WINDING, as cairo fills
    add(record(emr_settextalign).u32(24));    // TA_BASELINE | TA_LEFT
    background();
    const gfx::rect* clip = nullptr;
    for (const gfx::item& it : list_.items) {
      if (clip == nullptr || !(*clip == it.clip)) {
        if (clip != nullptr && !(*clip == gfx::whole_pane)) add(record(emr_restoredc).i32(-1));
        clip = &it.clip;
        if (!(*clip == gfx::whole_pane)) {
          add(record(emr_savedc));
          const point a = device({clip->x1, clip->y2}), b = device({clip->x2, clip->y1});
          add(record(emr_intersectcliprect).box(to_int(a.x), to_int(a.y), to_int(b.x), to_int(b.y)));
        }
      }
      item(it);
    }
    if (clip != nullptr && !(*clip == gfx::whole_pane)) add(record(emr_restoredc).i32(-1));
    add(record(emr_eof).u32(0).u32(16).u32(20));

    const std::vector<std::uint8_t> head = header();
    out.write(reinterpret_cast<const char*>(head.data()), static_cast<std::streamsize>(head.size()));
    out.write(reinterpret_cast<const char*>(body_.data()), static_cast<std::streamsize>(body_.size()));
    out.flush();
    if (!out.good()) {
      reason = "the output could not be written";
      return false;
    }
    return true;
  }

 private:
  point device(const point& p) const { return {p.x * size_.width, (1.0 - p.y) * size_.height}; }
  ipoint at(const point& d) const { return {to_int(d.x), to_int(d.y)}; }
  double h() const { return size_.height; }

  void add(record& r) {
    const std::vector<std::uint8_t>& bytes = r.done();
    body_.insert(body_.end(), bytes.begin(), bytes.end());
    ++records_;
  }
  void add(record&& r) { add(r); }

  void select(std::uint32_t object) { add(record(emr_selectobject).u32(object)); }
  void remove(std::uint32_t slot) { add(record(emr_deleteobject).u32(slot)); }

  // Geometric pens with flat ends and round joins, as cairo strokes. Dashes
  // are the standard styles, which every reader draws (the dash lengths
  // then are the reader's).
  void pen(int rgb, double width, gfx::dash style) {
    const auto w = static_cast<std::uint32_t>(std::max(1, to_int(gfx::stroke_width(width, h()))));
    std::uint32_t pattern = ps_solid;
    switch (style) {
      case gfx::dash::solid: break;
      case gfx::dash::dotted: pattern = ps_dot; break;
      case gfx::dash::dashed: pattern = ps_dash; break;
      case gfx::dash::dot_dash: pattern = ps_dashdot; break;
    }
    record r(emr_extcreatepen);
    r.u32(slot_pen).u32(0).u32(0).u32(0).u32(0);  // no pattern bitmap
    r.u32(ps_geometric | ps_endcap_flat | ps_join_round | pattern);
    r.u32(w).u32(bs_solid).u32(static_cast<std::uint32_t>(rgb)).u32(0);
    // No style entries; the one slot that readers take the record to hold.
    r.u32(0).u32(0);
    add(r);
    select(slot_pen);
  }

  void brush(int rgb) {
    add(record(emr_createbrushindirect).u32(slot_brush).u32(bs_solid).u32(static_cast<std::uint32_t>(rgb)).u32(0));
    select(slot_brush);
  }

  void release_pen() {
    select(stock_null_pen);
    remove(slot_pen);
  }
  void release_brush() {
    select(stock_null_brush);
    remove(slot_brush);
  }

  void poly(std::uint32_t type, const std::vector<ipoint>& pts) {
    record r(type);
    r.bounds(pts).u32(static_cast<std::uint32_t>(pts.size()));
    for (const ipoint& p : pts) r.pt(p);
    add(r);
  }

  // Several polylines or polygons in one record.
  void polypoly(std::uint32_t type, const std::vector<std::vector<ipoint>>& parts) {
    if (parts.empty()) return;
    std::vector<ipoint> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    record r(type);
    r.bounds(all).u32(static_cast<std::uint32_t>(parts.size())).u32(static_cast<std::uint32_t>(all.size()));
    for (const auto& p : parts) r.u32(static_cast<std::uint32_t>(p.size()));
    for (const ipoint& p : all) r.pt(p);
    add(r);
  }

  void background() {
    brush(list_.background);
    select(stock_null_pen);
    poly(emr_polygon, {{0, 0}, {size_.width, 0}, {size_.width, size_.height}, {0, size_.height}});
    release_brush();
  }

  void item(const gfx::item& it) {
    switch (it.kind) {
      case gfx::item_kind::line: line(it); break;
      case gfx::item_kind::segments: segments(it); break;
      case gfx::item_kind::fill: fill(it); break;
      case gfx::item_kind::markers: markers(it); break;
      case gfx::item_kind::text: text(it); break;
    }
  }

  std::vector<point> to_device(const std::vector<point>& pts) const {
    std::vector<point> out;
    out.reserve(pts.size());
    for (const point& p : pts) out.push_back(device(p));
    return out;
  }

  std::vector<ipoint> rounded(const std::vector<point>& pts) const {
    std::vector<ipoint> out;
    out.reserve(pts.size());
    for (const point& p : pts) out.push_back(at(p));
    return out;
  }

  void line(const gfx::item& it) {
    const auto runs = gfx::clip_polyline(to_device(it.points), box_);
    if (runs.empty()) return;
    pen(it.rgb, it.width, it.style);
    for (const auto& run : runs) poly(emr_polyline, rounded(run));
    release_pen();
  }

  void segments(const gfx::item& it) {
    std::vector<std::vector<ipoint>> parts;
    for (std::size_t i = 0; i + 1 < it.points.size(); i += 2) {
      point a = device(it.points[i]), b = device(it.points[i + 1]);
      if (gfx::clip_segment(a, b, box_)) parts.push_back({at(a), at(b)});
    }
    if (parts.empty()) return;
    pen(it.rgb, it.width, it.style);
    polypoly(emr_polypolyline, parts);
    release_pen();
  }

  void fill(const gfx::item& it) {
    const std::vector<point> polygon = gfx::clip_polygon(to_device(it.points), box_);
    const std::vector<ipoint> corners = rounded(polygon);
    // A polygon with no area draws nothing on screen; a reader might still
    // stroke its edge.
    double twice_area = 0.0;
    for (std::size_t i = 0; i < corners.size(); ++i) {
      const ipoint& a = corners[i];
      const ipoint& b = corners[(i + 1) % corners.size()];
      twice_area += double(a.x) * b.y - double(b.x) * a.y;
    }
    if (corners.size() < 3 || std::fabs(twice_area) < 1.0) return;
    brush(it.rgb);
    if (it.outline >= 0) pen(it.outline, it.width, gfx::dash::solid);
    else select(stock_null_pen);
    poly(emr_polygon, corners);
    if (it.outline >= 0) release_pen();
    release_brush();
  }

  void markers(const gfx::item& it) {
    const double r = gfx::marker_radius(it.size, h());
    std::vector<point> centres;
    for (const point& p : it.points) {
      const point c = device(p);
      if (std::isfinite(c.x) && std::isfinite(c.y) && c.x >= box_.x1 && c.x <= box_.x2 && c.y >= box_.y1 &&
          c.y <= box_.y2)
        centres.push_back(c);
    }
    if (centres.empty()) return;
    pen(it.rgb, it.width, gfx::dash::solid);
    select(stock_null_brush);
    if (it.shape == gfx::marker_shape::circle) {
      for (const point& c : centres)
        add(record(emr_ellipse).box(to_int(c.x - r), to_int(c.y - r), to_int(c.x + r), to_int(c.y + r)));
    } else {
      std::vector<std::vector<ipoint>> parts;
      bool closed = false;
      for (const point& c : centres) {
        const gfx::marker_outline m = gfx::marker_strokes(it.shape, c, r);
        closed = m.closed;
        for (const auto& stroke : m.strokes) parts.push_back(rounded(stroke));
      }
      polypoly(closed ? emr_polypolygon : emr_polypolyline, parts);
    }
    release_pen();
  }

  void text(const gfx::item& it) {
    const gfx::text_part& t = it.text;
    if (it.points.empty() || t.value.empty()) return;
    const point a = device(it.points.front());
    const double size = t.height * h();
    if (!std::isfinite(size) || size <= 0.0 || size > 4.0 * h()) return;
    if (!(a.x >= box_.x1 && a.x <= box_.x2 && a.y >= box_.y1 && a.y <= box_.y2)) return;
    const std::string value = gfx::display_text(t.value);
    const double stretch = std::isfinite(t.stretch) && t.stretch > 0.0 ? t.stretch : 1.0;
    const double angle = std::isfinite(t.angle) ? t.angle : 0.0;

    // The reference point: the left end of the baseline, as the renderer
    // puts it (its offsets in the text's own frame, then turned).
    const double advance = gfx::text_advance(t.font, t.style, value) * size;
    double dx = 0.0, dy = 0.0;
    if (t.h == gfx::halign::centre) dx = -0.5 * advance;
    if (t.h == gfx::halign::right) dx = -advance;
    const double ascent = gfx::font_ascent(t.font, t.style) * size;
    const double descent = gfx::font_descent(t.font, t.style) * size;
    switch (t.v) {
      case gfx::valign::baseline: break;
      case gfx::valign::top: dy = ascent; break;
      case gfx::valign::bottom: dy = -descent; break;
      case gfx::valign::middle: dy = 0.5 * (ascent - descent); break;
    }
    const double rad = angle * 3.14159265358979323846 / 180.0;
    const double c = std::cos(rad), s = std::sin(rad);
    const point ref{a.x + stretch * dx * c + dy * s, a.y - stretch * dx * s + dy * c};

    // The font: its em as high as the text's size; a stretched text gets
    // the average width that stretch gives.
    record f(emr_extcreatefontindirectw);
    f.u32(slot_font);
    f.i32(-std::max(1, to_int(size)));
    const double average = gfx::text_advance(t.font, t.style, "abcdefghijklmnopqrstuvwxyz") / 26.0;
    f.i32(std::fabs(stretch - 1.0) < 1e-3 ? 0 : std::max(1, to_int(average * size * stretch)));
    f.i32(to_int(angle * 10.0)).i32(to_int(angle * 10.0));
    f.i32(gfx::bold_of(t.style) ? 700 : 400);
    f.u8(gfx::italic_of(t.style) ? 1 : 0).u8(0).u8(0).u8(1);  // italic, underline, strike-out, DEFAULT_CHARSET
    f.u8(0).u8(0).u8(0).u8(pitch_and_family_of(t.font));
    f.utf16(face_of(t.font), 32);
    // The rest of a LogFontPanose (full name, style, version ... panose),
    // which readers expect at this record's size.
    f.utf16(u"", 64).utf16(u"", 32);
    for (int i = 0; i < 6; ++i) f.u32(0);
    for (int i = 0; i < 12; ++i) f.u8(0);
    add(f);
    select(slot_font);
    add(record(emr_settextcolor).u32(static_cast<std::uint32_t>(it.rgb)));

    // Each character's advance along the baseline, rounded so that the
    // positions, not the advances, stay true.
    const std::u16string units = utf16_of(value);
    std::vector<std::int32_t> advances;
    double pen_at = 0.0;
    for (std::string_view ch : characters(value)) {
      const double next = pen_at + gfx::text_advance(t.font, t.style, ch) * size * stretch;
      advances.push_back(to_int(next) - to_int(pen_at));
      if (utf16_of(ch).size() == 2) advances.push_back(0);
      pen_at = next;
    }
    advances.resize(units.size(), 0);

    const point b1 = device({it.bounds.x1, it.bounds.y2}), b2 = device({it.bounds.x2, it.bounds.y1});
    constexpr std::uint32_t fixed_part = 76;
    const auto n = static_cast<std::uint32_t>(units.size());
    const std::uint32_t string_bytes = (2 * n + 3) & ~3u;
    record r(emr_exttextoutw);
    r.box(to_int(b1.x), to_int(b1.y), to_int(b2.x), to_int(b2.y));
    r.u32(1).f32(0.0f).f32(0.0f);  // GM_COMPATIBLE
    r.pt(at(ref)).u32(n).u32(fixed_part).u32(0).box(0, 0, -1, -1).u32(fixed_part + string_bytes);
    r.utf16(units, n).pad();
    for (std::int32_t d : advances) r.i32(d);
    add(r);
    select(stock_default_font);
    remove(slot_font);
  }

  std::vector<std::uint8_t> header() const {
    static const std::u16string description(u"Kalvor7\0Plot\0\0", 14);
    constexpr std::uint32_t fixed_part = 108;
    record r(emr_header);
    r.box(0, 0, size_.width - 1, size_.height - 1);
    const double mm_w = size_.width / pixels_per_mm, mm_h = size_.height / pixels_per_mm;
    r.box(0, 0, to_int(mm_w * 100.0) - 1, to_int(mm_h * 100.0) - 1);
    const std::size_t total = fixed_part + ((2 * description.size() + 3) & ~std::size_t(3)) + body_.size();
    r.u32(signature).u32(0x00010000).u32(static_cast<std::uint32_t>(total)).u32(records_ + 1);
    r.u16(static_cast<std::uint16_t>(slot_count)).u16(0);
    r.u32(static_cast<std::uint32_t>(description.size())).u32(fixed_part).u32(0);
    r.i32(size_.width).i32(size_.height).i32(to_int(mm_w)).i32(to_int(mm_h));
    r.u32(0).u32(0).u32(0);                                  // no pixel format, no OpenGL
    r.u32(static_cast<std::uint32_t>(to_int(mm_w * 1000.0)));  // micrometres
    r.u32(static_cast<std::uint32_t>(to_int(mm_h * 1000.0)));
    r.utf16(description, description.size());
    return r.done();
  }

  const gfx::display_list& list_;
  pixel_size size_;
  gfx::rect box_;
  std::vector<std::uint8_t> body_;
  std::uint32_t records_ = 0;
};

}  // namespace

bool write_emf(const gfx::display_list& list, std::ostream& out, std::string& reason) {
  return writer(list).write(out, reason);
}

}  // namespace kit::hardcopy
