// Graphics state and drawing of the selected window: colour, the drawing
// area, clearing, text.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "../base/base.h"
#include "../kit.h"
#include "gfx_internal.h"

namespace kit {

using namespace gfx::internal;
using gfx::halign;
using gfx::valign;

namespace {

bool finite_all(std::initializer_list<double> values) {
  return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

struct named_colour {
  const char* name;
  int rgb;
};

constexpr named_colour basic_colours[] = {
    {"black", 0x000000},   {"white", 0xffffff},   {"red", 0x0000ff},  {"green", 0x00ff00},
    {"blue", 0xff0000},    {"yellow", 0x00ffff},  {"cyan", 0xffff00}, {"magenta", 0xff00ff},
    {"grey", 0x808080},    {"gray", 0x808080},
};

}  // namespace

void IGrColourModel(int model) {
  if (model != 24) base::set_error(ErrArgument);
}

void IGrColourN(int rgb) {
  window_gfx* g = target();
  if (!g) return;
  if (rgb < 0 || rgb > 0xffffff) {
    base::set_error(ErrArgument);
    return;
  }
  g->colour = rgb;
}

void IGrColour(std::string_view name) {
  window_gfx* g = target();
  if (!g) return;
  std::string key;
  for (char c : trimmed_right(name))
    if (c != ' ') key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const named_colour& c : basic_colours)
    if (key == c.name) {
      g->colour = c.rgb;
      return;
    }
  base::set_error(ErrArgument);
}

void IGrArea(float x1, float y1, float x2, float y2) {
  window_gfx* g = target();
  if (!g) return;
  if (!finite_all({x1, y1, x2, y2}) || !(x1 < x2) || !(y1 < y2)) {
    base::set_error(ErrArgument);
    return;
  }
  g->area = {x1, y1, x2, y2};
  new_plot(*g);
}

void IGrAreaClear() {
  window_gfx* g = target();
  if (!g) return;
  // An item lies in the area when it was drawn in it (or in a part of it),
  // when its clip lies in it, or the points it is drawn through do (a text:
  // its anchor); its stroke and a text's extent may reach beyond, as the
  // numbers at a plot's right edge do, and a text anchored beyond the area
  // goes with the drawing it belongs to.
  const gfx::rect area = graphics_rect(*g);
  const double e = 1e-9;
  const gfx::rect loose{area.x1 - e, area.y1 - e, area.x2 + e, area.y2 + e};
  const auto in_area = [&](const gfx::item& it) {
    if (gfx::inside(it.area, loose) || gfx::inside(it.clip, loose)) return true;
    return std::all_of(it.points.begin(), it.points.end(), [&](const gfx::point& p) {
      return p.x >= loose.x1 && p.x <= loose.x2 && p.y >= loose.y1 && p.y <= loose.y2;
    });
  };
  auto& items = g->list.items;
  items.erase(std::remove_if(items.begin(), items.end(), in_area), items.end());
  add_fill(*g, {{area.x1, area.y1}, {area.x2, area.y1}, {area.x2, area.y2}, {area.x1, area.y2}}, g->list.background,
           -1, gfx::whole_pane);
  new_plot(*g);
}

void WindowClear() {
  window_gfx* g = target();
  if (!g) return;
  g->list.items.clear();
  new_plot(*g);
  changed(*g);
}

void WGrTextFont(int font, int style, float width, float height) {
  window_gfx* g = target();
  if (!g) return;
  if (!finite_all({width, height}) || width < 0.0f || height < 0.0f) {
    base::set_error(ErrArgument);
    return;
  }
  g->text.font = font;
  g->text.style = style >= 0 && style <= 3 ? style : 0;
  g->text.width = width;
  if (height > 0.0f) g->text.height = height;
}

void WGrTextHeight(float height) {
  window_gfx* g = target();
  if (!g) return;
  if (!std::isfinite(height) || !(height > 0.0f)) {
    base::set_error(ErrArgument);
    return;
  }
  g->text.height = height;
}

void WGrTextOptions(int option, int value) {
  window_gfx* g = target();
  if (!g) return;
  if (option != 3 || (value != 1 && value != 2)) {
    base::set_error(ErrArgument);
    return;
  }
  g->text.ratio_mode = value;
}

void WGrTextString(float x, float y, std::string_view text, int justify) {
  window_gfx* g = target();
  if (!g) return;
  halign h = halign::left;
  if (justify == TextCentre) h = halign::centre;
  else if (justify == TextRight) h = halign::right;
  else if (justify != TextLeft) base::set_error(ErrArgument);
  if (!finite_all({x, y})) return;
  add_text(*g, gr_to_window(*g, x, y), trimmed_right(text), h, valign::baseline);
}

}  // namespace kit
