// The display list: what a window's graphics show, recorded in
// resolution-independent window space, for the renderers (screen, images,
// hard copy) and for tests that read what a program drew.
//
// Window space: 0..1 across the pane from the left, 0..1 up the pane from
// the bottom; (0, 0) is the bottom-left corner of the pane's bottom-left
// pixel, (1, 1) the top-right corner of its top-right pixel. Sizes that must
// look the same whatever the aspect (line widths, marker sizes, text
// heights) are fractions of the pane's height.
//
// Every coordinate in a list made by the kit is finite and lies within
// [-1, 2] on both axes (geometry beyond is clipped away when it is
// recorded); every text is valid UTF-8. Items are drawn in order, each
// within its own clip rectangle.
//
// The text dump (dump()) is stable: one header line, then one line per item,
// numbers with 4 decimals (window space), colours as the kit's integers
// (red + 256 green + 65536 blue). Formats:
//
//   list aspect <w/h> background <rgb> items <n>
//   line rgb <c> width <w> dash <solid|dotted|dashed|dot_dash>[ clip <x1> <y1> <x2> <y2>] points <n>: (x,y) ...
//   segments rgb <c> width <w> dash <d>[ clip ...] points <n>: (x,y) ...      (pairs: each two points one segment)
//   fill rgb <c> outline <c|-1> width <w>[ clip ...] points <n>: (x,y) ...      (a closed polygon)
//   markers rgb <c> shape <circle|triangle|square|cross|plus|diamond> size <s> width <w>[ clip ...] points <n>: (x,y) ...
//   text rgb <c> font <101|102|103> style <0-3> height <h> stretch <f> angle <deg> align <left|centre|right> <baseline|middle|top|bottom>[ clip ...] at (x,y) bounds (x1,y1)-(x2,y2): "<text>"
//
// A clip is printed only when it is not the whole pane.
#ifndef KIT_GFX_DISPLAY_LIST_H
#define KIT_GFX_DISPLAY_LIST_H

#include <string>
#include <string_view>
#include <vector>

namespace kit::gfx {

struct point {
  double x = 0.0;
  double y = 0.0;
};

// x1 <= x2, y1 <= y2.
struct rect {
  double x1 = 0.0, y1 = 0.0, x2 = 1.0, y2 = 1.0;
  bool operator==(const rect&) const = default;
};

inline constexpr rect whole_pane{0.0, 0.0, 1.0, 1.0};

enum class item_kind { line, segments, fill, markers, text };
enum class dash { solid, dotted, dashed, dot_dash };
// Markers are open outlines (the cross and plus are two strokes).
enum class marker_shape { circle, triangle, square, cross, plus, diamond };
enum class halign { left, centre, right };
// baseline: the anchor is on the baseline; top and bottom: on the font's
// ascent and descent lines; middle: halfway between them.
enum class valign { baseline, middle, top, bottom };

struct text_part {
  std::string value;       // UTF-8
  int font = 102;          // 101 Courier, 102 Helvetica, 103 Times
  int style = 0;           // 0 normal, 1 bold, 2 italic, 3 bold italic
  double height = 0.03;    // the font's size, fraction of the pane height
  double stretch = 1.0;    // horizontal scale of the glyphs (1: the font's own width)
  double angle = 0.0;      // degrees, counter-clockwise (90 reads upwards)
  halign h = halign::left;
  valign v = valign::baseline;
};

struct item {
  item_kind kind = item_kind::line;
  int rgb = 0;                 // stroke colour; fill colour of fills
  std::vector<point> points;   // line: the path; segments: pairs; fill: the polygon;
                               // markers: the centres; text: one point, the anchor
  double width = 0.0015;       // stroke width (lines, segments, outlines, markers)
  dash style = dash::solid;    // lines and segments
  int outline = -1;            // fills: outline colour, -1 none
  marker_shape shape = marker_shape::circle;
  double size = 0.02;          // markers: full height of one marker
  text_part text;              // texts
  rect clip = whole_pane;      // what of the item shows
  rect bounds;                 // the extent of what the item draws (texts by their font metrics)
  rect area = whole_pane;      // the graphics area it was drawn in (clearing that area takes it away)
  // The recorder's bookkeeping, not drawn: the plot whose frame the item was
  // drawn in (0 none), and whether it is one of that plot's axis lines,
  // ticks, numbers or titles, which are laid out anew as the axes come.
  unsigned plot = 0;
  bool decoration = false;
};

struct display_list {
  std::vector<item> items;
  double aspect = 4.0 / 3.0;   // width / height of the pane the texts were laid out for
  int background = 0xffffff;
};

// The text dump described above.
std::string dump(const display_list& list);
std::string dump_item(const item& it);

const char* name_of(item_kind k);
const char* name_of(dash d);
const char* name_of(marker_shape s);

// ---- geometry shared by the recorder and the renderers -----------------------

// The runs of a polyline that lie within the box, cut at its edges; points
// that are not finite break the line.
std::vector<std::vector<point>> clip_polyline(const std::vector<point>& path, const rect& box);
// One segment cut to the box; false when nothing of it lies inside (or an
// end is not finite).
bool clip_segment(point& a, point& b, const rect& box);
// A polygon cut to the box (empty when nothing is inside or a point is not
// finite).
std::vector<point> clip_polygon(const std::vector<point>& polygon, const rect& box);
// The bounding box of points.
rect bounds_of(const std::vector<point>& points);
bool inside(const rect& inner, const rect& outer);

// ---- texts -------------------------------------------------------------------

// The text as valid UTF-8: valid sequences stay, every byte that is not
// part of one stands for its ISO 8859-1 character (a lone 197 is "Å"),
// control characters become blanks.
std::string display_text(std::string_view bytes);

}  // namespace kit::gfx

#endif
