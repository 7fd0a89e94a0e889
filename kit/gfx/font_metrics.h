// Font metrics of the kit's graphics fonts, shared by the recorder (which
// lays texts out) and every renderer (which draws them), so that what is
// measured is what is drawn. Fonts come from fontconfig (the URW base-35
// faces: Nimbus Mono PS, Nimbus Sans, Nimbus Roman) through cairo; no
// display is needed.
//
// Metrics are linear in the size: glyph outlines are neither hinted nor
// their advances rounded, at any size.
#ifndef KIT_GFX_FONT_METRICS_H
#define KIT_GFX_FONT_METRICS_H

#include <cairo.h>

#include <string_view>

namespace kit::gfx {

// 101 Courier, 102 Helvetica, 103 Times; any other number Helvetica.
// Style 0 normal, 1 bold, 2 italic, 3 bold italic; others normal.
const char* family_of(int font);
bool bold_of(int style);
bool italic_of(int style);

// Sets the face, the size and the font options that match the metrics.
void use_font(cairo_t* cr, int font, int style, double size);

// Per unit of font size: the advance of a UTF-8 text, and the font's
// ascent and descent (both positive).
double text_advance(int font, int style, std::string_view utf8);
// Per unit of font size, from the start of the baseline, y up: the box the
// glyphs' ink covers (all zero for an empty or blank text).
struct ink_box {
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
};
ink_box text_ink(int font, int style, std::string_view utf8);
double font_ascent(int font, int style);
double font_descent(int font, int style);

}  // namespace kit::gfx

#endif
