// Vector hard copies through cairo: PostScript (an A4 page, or EPS) and
// SVG. The list is drawn by the same renderer as the screen, at the
// raster's size in its own units, scaled onto the page.
//
// cairo keeps an error of its output (the stream failing, a font it could
// not embed) in the surface's status: the writers check it once the surface
// is finished, and only then say the file was written.
#include <cairo-ps.h>
#include <cairo-svg.h>

#include <algorithm>

#include "export_internal.h"
#include "gfx/render.h"

namespace kit::hardcopy {
namespace {

using internal::cairo_reason;
using internal::write_to_stream;

bool overlaps(const gfx::rect& a, const gfx::rect& b) {
  return a.x1 < b.x2 && b.x1 < a.x2 && a.y1 < b.y2 && b.y1 < a.y2;
}

// An EPS has no page: what is white on white paints nothing, and its
// bounding box holds only what shows. So the background is not painted, and
// a plain fill in the background colour is left out while nothing drawn
// before it lies beneath it (it only cleared the empty background, as a
// cleared drawing area does).
gfx::display_list visible_part(const gfx::display_list& list) {
  gfx::display_list out;
  out.aspect = list.aspect;
  out.background = list.background;
  for (const gfx::item& it : list.items) {
    const bool clears = it.kind == gfx::item_kind::fill && it.outline < 0 && it.rgb == list.background;
    if (clears && std::none_of(out.items.begin(), out.items.end(),
                               [&](const gfx::item& below) { return overlaps(below.bounds, it.bounds); }))
      continue;
    out.items.push_back(it);
  }
  return out;
}

// Draws the list into the rectangle (x, y, w, h) of the surface's units.
void draw(const gfx::display_list& list, cairo_surface_t* surface, double x, double y, double w,
          bool paint_background) {
  const pixel_size size = raster_size(list);
  cairo_t* cr = cairo_create(surface);
  cairo_translate(cr, x, y);
  cairo_scale(cr, w / size.width, w / size.width);
  gfx::render_options options;
  options.paint_background = paint_background;
  gfx::render(list, cr, size.width, size.height, options);
  cairo_destroy(cr);
}

// Finishes the surface and tells whether everything reached the stream.
bool finish(cairo_surface_t* surface, std::ostream& out, std::string& reason) {
  cairo_surface_finish(surface);
  const cairo_status_t status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  out.flush();
  if (status != CAIRO_STATUS_SUCCESS) {
    reason = status == CAIRO_STATUS_WRITE_ERROR ? "the output could not be written" : cairo_reason(status);
    return false;
  }
  if (!out.good()) {
    reason = "the output could not be written";
    return false;
  }
  return true;
}

bool created(cairo_surface_t* surface, std::string& reason) {
  const cairo_status_t status = cairo_surface_status(surface);
  if (status == CAIRO_STATUS_SUCCESS) return true;
  reason = cairo_reason(status);
  cairo_surface_destroy(surface);
  return false;
}

}  // namespace

page_layout postscript_page(double aspect) {
  constexpr double a4_short = 595.0, a4_long = 842.0, margin = 36.0;
  page_layout page;
  const pixel_size size = raster_size(gfx::display_list{{}, aspect, 0xffffff});
  const double a = double(size.width) / double(size.height);
  page.width = a > 1.0 ? a4_long : a4_short;
  page.height = a > 1.0 ? a4_short : a4_long;
  const double room_w = page.width - 2.0 * margin, room_h = page.height - 2.0 * margin;
  const double w = std::min(room_w, room_h * a), h = w / a;
  const double x = 0.5 * (page.width - w), y = 0.5 * (page.height - h);
  page.plot = {x, y, x + w, y + h};
  return page;
}

bool write_postscript(const gfx::display_list& list, bool eps, std::ostream& out, std::string& reason) {
  const page_layout page = postscript_page(list.aspect);
  const double w = page.plot.x2 - page.plot.x1, h = page.plot.y2 - page.plot.y1;
  cairo_surface_t* surface =
      cairo_ps_surface_create_for_stream(write_to_stream, &out, eps ? w : page.width, eps ? h : page.height);
  if (!created(surface, reason)) return false;
  cairo_ps_surface_dsc_comment(surface, "%%Title: Kalvor7 plot");
  if (eps) {
    cairo_ps_surface_set_eps(surface, 1);
    const gfx::display_list shown = visible_part(list);
    // A picture with nothing on it still has its frame: the background.
    draw(shown, surface, 0.0, 0.0, w, shown.items.empty());
  } else {
    // cairo's y runs down the page; the layout's from its bottom.
    draw(list, surface, page.plot.x1, page.height - page.plot.y2, w, true);
  }
  return finish(surface, out, reason);
}

bool write_svg(const gfx::display_list& list, std::ostream& out, std::string& reason) {
  const pixel_size size = raster_size(list);
  cairo_surface_t* surface = cairo_svg_surface_create_for_stream(write_to_stream, &out, size.width, size.height);
  if (!created(surface, reason)) return false;
  cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_PX);
  draw(list, surface, 0.0, 0.0, size.width, true);
  return finish(surface, out, reason);
}

}  // namespace kit::hardcopy
