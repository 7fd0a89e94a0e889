// Font faces and metrics, cached per (font, style) for the run.
#include "font_metrics.h"

#include <map>
#include <string>
#include <utility>

namespace kit::gfx {
namespace {

// Measured at this size and divided by it: the outlines' units are fine
// enough that the metrics keep their precision.
constexpr double measure_size = 1000.0;

// One cached font: face is what use_font() draws with, scaled is what the texts are measured with.
// The initial ascent and descent stay in force when cairo yields no usable extents.
struct face_entry {
  cairo_font_face_t* face = nullptr;
  cairo_scaled_font_t* scaled = nullptr;  // at measure_size
  double ascent = 0.8, descent = 0.2;
};

// Built on the first call and shared by measuring and drawing; if the two used different hinting,
// drawn texts would no longer match their measured widths. Callers must not destroy it.
cairo_font_options_t* options() {
  static cairo_font_options_t* o = [] {
    cairo_font_options_t* f = cairo_font_options_create();
    cairo_font_options_set_hint_style(f, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(f, CAIRO_HINT_METRICS_OFF);
    return f;
  }();
  return o;
}

// The cache lives as long as the process; faces stay valid for every
// renderer that holds them.
face_entry& entry(int font, int style) {
  // Map entries do not move when others are added, so references returned earlier stay valid.
  static auto* cache = new std::map<std::pair<int, int>, face_entry>;
  // Unknown numbers are folded before the lookup: font 7 with style 9 shares the entry of (102,
  // 0).
  const std::pair<int, int> key{font == 101 || font == 103 ? font : 102, style >= 0 && style <= 3 ? style : 0};
  auto it = cache->find(key);
  if (it != cache->end()) return it->second;
  face_entry e;
  e.face = cairo_toy_font_face_create(family_of(key.first),
                                      italic_of(key.second) ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                                      bold_of(key.second) ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_matrix_t size, identity;
  cairo_matrix_init_scale(&size, measure_size, measure_size);
  cairo_matrix_init_identity(&identity);
  // The identity matrix makes one user unit one device unit, so extents come back at measure_size.
  e.scaled = cairo_scaled_font_create(e.face, &size, &identity, options());
  cairo_font_extents_t fe;
  cairo_scaled_font_extents(e.scaled, &fe);
  if (cairo_scaled_font_status(e.scaled) == CAIRO_STATUS_SUCCESS && fe.ascent > 0.0) {
    e.ascent = fe.ascent / measure_size;
    e.descent = fe.descent / measure_size;
  }
  return cache->emplace(key, e).first->second;
}

}  // namespace

const char* family_of(int font) {
  switch (font) {
    case 101: return "Nimbus Mono PS";
    case 103: return "Nimbus Roman";
    default: return "Nimbus Sans";
  }
}

bool bold_of(int style) { return style == 1 || style == 3; }
bool italic_of(int style) { return style == 2 || style == 3; }

// size is in the user units of cr, and the settings stay on cr until they are replaced.
void use_font(cairo_t* cr, int font, int style, double size) {
  cairo_set_font_face(cr, entry(font, style).face);
  cairo_set_font_size(cr, size);
  cairo_set_font_options(cr, options());
}

double text_advance(int font, int style, std::string_view utf8) {
  if (utf8.empty()) return 0.0;
  // cairo wants a terminated string, which a string_view does not promise.
  const std::string text(utf8);
  cairo_text_extents_t te;
  cairo_scaled_font_text_extents(entry(font, style).scaled, text.c_str(), &te);
  // An advance of 2500 at size 1000 gives 2.5, so a text drawn at size 0.03 is 0.075 wide.
  return te.x_advance / measure_size;
}

ink_box text_ink(int font, int style, std::string_view utf8) {
  ink_box b;
  if (utf8.empty()) return b;
  const std::string text(utf8);
  cairo_text_extents_t te;
  cairo_scaled_font_text_extents(entry(font, style).scaled, text.c_str(), &te);
  // Blanks have an advance but no ink, so the box stays all zero.
  if (te.width <= 0.0 || te.height <= 0.0) return b;
  b.x1 = te.x_bearing / measure_size;
  b.x2 = (te.x_bearing + te.width) / measure_size;
  // cairo's y grows downwards, hence the signs: a y_bearing of -700 with height 900 gives y2 = 0.7
  // and y1 = -0.2.
  b.y2 = -te.y_bearing / measure_size;
  b.y1 = -(te.y_bearing + te.height) / measure_size;
  return b;
}

double font_ascent(int font, int style) { return entry(font, style).ascent; }
double font_descent(int font, int style) { return entry(font, style).descent; }

}  // namespace kit::gfx
