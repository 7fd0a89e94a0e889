// The cairo renderer of display lists: draws a list onto any cairo surface
// (the screen's pixmap, an image, PostScript, SVG) so that window space
// fills width x height user units of the context, y running down as cairo
// has it. Line widths, marker sizes and text heights scale with the height;
// texts use the shared font metrics (font_metrics.h), so they land where
// the recorder laid them out. On a surface of another aspect than the
// list's, texts keep their place and extent across the width (their glyphs
// narrow or widen), so a layout never runs into itself.
//
// Every coordinate is clipped in double precision before it reaches cairo
// (whose fixed-point coordinates wrap some 8e6 units out), points that are
// not finite are left out, and texts are made valid UTF-8 first: a list
// built by hand cannot put the context into an error state.
#ifndef KIT_GFX_RENDER_H
#define KIT_GFX_RENDER_H

#include <cairo.h>

#include <vector>

#include "display_list.h"

namespace kit::gfx {

struct render_options {
  bool paint_background = true;  // fill the whole surface with the list's background first
};

void render(const display_list& list, cairo_t* cr, int width, int height, const render_options& options = {});

// Line width of pitch 1, fraction of the pane height (about one pixel on a
// pane 680 pixels high).
inline constexpr double pitch_width = 0.0015;

// ---- what the renderer draws, for writers that draw a list themselves ----
// (the metafile writer), so that every output has the same strokes and marks.

// Width of a stroke on a surface `height` units high: never below half a
// unit, pitch 1 when the item's width is not a sane number.
double stroke_width(double width, double height);
// Radius of an item's markers in the surface's units.
double marker_radius(double size, double height);
// The outline of a marker of radius r about c (surface units, y down): its
// strokes, closed polygons when `closed`, open lines otherwise. A circle has
// none: it is drawn as a circle of radius r.
struct marker_outline {
  std::vector<std::vector<point>> strokes;
  bool closed = false;
};
marker_outline marker_strokes(marker_shape shape, const point& c, double r);

}  // namespace kit::gfx

#endif
