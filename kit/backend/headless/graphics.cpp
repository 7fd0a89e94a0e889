// The headless view of the graphics: the display lists, read for tests,
// and rendered into PNG files.
#include <cairo.h>

#include <algorithm>

#include "../../gfx/gfx.h"
#include "../../gfx/render.h"
#include "headless.h"

namespace kit::headless {

const gfx::display_list& graphics(int window) { return gfx::list_of(window); }

std::string graphics_dump(int window) { return gfx::dump(gfx::list_of(window)); }

// The pointers aim into the window's own display list, so they hold only until that list changes.
std::vector<const gfx::item*> graphics_items(int window, gfx::item_kind kind) {
  std::vector<const gfx::item*> out;
  for (const gfx::item& it : gfx::list_of(window).items)
    if (it.kind == kind) out.push_back(&it);
  return out;
}

// The strings are copies and stay valid after the window is redrawn.
std::vector<std::string> graphics_texts(int window) {
  std::vector<std::string> out;
  for (const gfx::item* it : graphics_items(window, gfx::item_kind::text)) out.push_back(it->text.value);
  return out;
}

// A width or height of zero or less is refused before any cairo object exists. The drawing context
// is released before the surface is written, and the surface only after the write status is taken.
// If cairo could not create the surface, the write reports that error and the result is false.
bool graphics_png(int window, const std::string& path, int width, int height) {
  if (width <= 0 || height <= 0) return false;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(surface);
  gfx::render(gfx::list_of(window), cr, width, height);
  cairo_destroy(cr);
  const bool ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return ok;
}

}  // namespace kit::headless
