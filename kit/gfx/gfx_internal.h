// The drawing state of each window and the recording steps that the
// graphics operations share. Private to kit/gfx.
#ifndef KIT_GFX_GFX_INTERNAL_H
#define KIT_GFX_GFX_INTERNAL_H

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "display_list.h"
#include "gfx.h"

namespace kit::gfx::internal {

// A limit pair: lo maps to the low end of its area, hi to the high end.
struct limits {
  double lo = 0.0, hi = 1.0;
  // Zero width and limits that are not finite map nothing.
  bool usable() const;
  double span() const { return hi - lo; }
};

struct text_state {
  int font = 101;
  int style = 0;
  double width = 0.0133333;   // graphics units; used when ratio_mode is 1
  double height = 0.0333333;  // graphics units
  int ratio_mode = 1;         // option 3: 1 the width given, 2 the font's own
};

// A scale as the program asked for it (IPgXScale, IPgYScaleLeft), with the
// settings in force then, kept so that the axes can be laid out anew when
// the frame gives way to their texts.
struct scale_request {
  unsigned asked = 0;  // the order of the plot's requests (their items go in that order)
  bool inward = false, outward = false, numbers = false;
  int tick_mode = 0;  // 0 ticks on the plot area's edge, 1 at tick_at (plot units)
  double tick_at = 0.0;
  double tick_length = 1.0;
  double scale_pos = 0.5;
  int decimals = -1;
  text_state text;
  int colour = 0;
};

// An axis title as the program asked for it. X titles: where 'L', 'C' or
// 'R'; Y titles: where 'T', 'C' or 'B' and how 'V' (upright letters), 'R'
// (reading down) or '9' (reading up).
struct title_request {
  unsigned asked = 0;
  std::string text_value;
  char where = 'C', how = ' ';
  double label_pos = 0.7;
  text_state text;
  int colour = 0;
};

// One axis of the presentation graphics: its area in graphics units and
// its plot units.
struct axis {
  limits area;        // graphics units, as drawn: the frame after it gave way to the axes' texts
  limits asked;       // graphics units, as the program set it (IPgArea)
  limits units;       // plot units
  int tick_mode = 0;  // 0 ticks on the plot area's edge, 1 at tick_at (plot units)
  double tick_at = 0.0;
  double tick_length = 1.0;
  double scale_pos = 0.5;
  double label_pos = 0.7;
  // What the current plot asked for on this axis; laid out together.
  std::optional<scale_request> scale;
  std::optional<title_request> title;
};

struct set_style {
  int symbol = 0;    // line style (line plots), marker type (scatter plots)
  int fill = 1;      // histograms: 0 hollow bars
  int line = 0;
  int colour = 0;    // lines, bar fills
  int colour2 = 0;   // markers, bar outlines
  int pitch = 1;     // line width 1-3
};

enum class plot_clip { none, plot_area, graphics_area };

struct window_gfx {
  int handle = 0;
  display_list list;
  rect area = whole_pane;  // IGrArea, window space
  axis x, y;
  int colour = 0;
  text_state text;
  plot_clip clip = plot_clip::none;
  int plot_type = 6;
  int plot_sets = 1;
  int plot_values = 0;
  int plot_options = 0;
  std::vector<set_style> styles{set_style{}};
  bool outline = true;
  bool has_missing = false;
  double missing = 0.0;
  int decimals = -1;
  double title_pos = 0.5;
  // The plot being drawn: items drawn in its frame carry this number
  // (item::plot), so that they move with the frame when it gives way to the
  // axes' texts. A new plot (a cleared pane or area, a new area) takes the
  // next number.
  unsigned plot = 1;
  unsigned requests = 0;  // scales and titles the plot has asked for
  bool framing = false;  // items recorded now belong to the plot's frame
  int pixels_high = 0;   // the pane's height in pixels (0 unknown)
  int sized_high = 0;    // the height its texts are sized at (core::sized_pane_height; 0 none)
};

// Items recorded while one lives are drawn in the current plot's frame:
// series, the border, key entries and the plot title.
class framed_drawing {
 public:
  explicit framed_drawing(window_gfx& g) : g_(g) { g.framing = true; }
  ~framed_drawing() { g_.framing = false; }
  framed_drawing(const framed_drawing&) = delete;
  framed_drawing& operator=(const framed_drawing&) = delete;

 private:
  window_gfx& g_;
};

// Starts a new plot: the frame the program asked for, no scale or title
// asked for yet.
void new_plot(window_gfx& g);

// The selected window's state, its list's aspect brought up to date;
// ErrWindow and nullptr when no window is selected. While a hard copy is
// being drawn (begin_capture), the hard copy's state whatever is selected.
window_gfx* target();
window_gfx& state_of(int window);

// Aspect (width / height) of the window's pane now, from the backend.
double pane_aspect(int window);
// Its height in pixels now, from the backend (0 unknown).
int pane_pixels_high(int window);

// ---- conversions (double precision) ----
point gr_to_window(const window_gfx& g, double gx, double gy);
double gr_height_to_window(const window_gfx& g, double h);
double gr_width_to_window(const window_gfx& g, double w);
bool units_usable(const window_gfx& g);
// Plot units to window space; false when the units map nothing.
bool plot_to_window(const window_gfx& g, double px, double py, point& w);
// The presentation-graphics area, window space (normalised).
rect plot_rect(const window_gfx& g);
rect graphics_rect(const window_gfx& g);
// The clip the series are drawn with.
rect series_clip(const window_gfx& g);

// ---- recording ----
// The extent of what a stroke or fill item draws: its points, grown by half
// its stroke (markers: half their size).
rect stroke_bounds(const window_gfx& g, const item& it);
// A segments item through the pairs, cut to the recorded space (no points
// when nothing is left); not added.
item make_segments(const std::vector<point>& pairs, int rgb, double width, const rect& clip);

// Adds an item: geometry is cut to window space [-1, 2]; nothing is added
// when nothing of it is left. Texts keep the bounds the text step gave them.
void add_item(window_gfx& g, item it);
void add_polyline(window_gfx& g, const std::vector<point>& path, int rgb, double width, dash style,
                  const rect& clip);
void add_segments(window_gfx& g, const std::vector<point>& pairs, int rgb, double width, const rect& clip);
void add_fill(window_gfx& g, const std::vector<point>& polygon, int rgb, int outline, const rect& clip);
void add_markers(window_gfx& g, const std::vector<point>& centres, marker_shape shape, int rgb, double size,
                 const rect& clip);

// A text at an anchor in window space with the current text state and
// colour; its bounds come from the font metrics at the pane's aspect.
struct text_box {
  double width = 0.0;   // window x
  double height = 0.0;  // window y, ascent + descent
};
text_box measure_text(const window_gfx& g, std::string_view text, double height_window);
// Returns the text's bounds (also when nothing was added: an empty text,
// an anchor off the recorded space).
rect add_text(window_gfx& g, const point& anchor, std::string_view text, halign h, valign v, double angle = 0.0,
              int rgb = -1);
// The text item add_text would add, not added; recorded() tells whether
// add_text keeps it.
item make_text(const window_gfx& g, const point& anchor, std::string_view text, halign h, valign v,
               double angle = 0.0, int rgb = -1);
bool recorded(const item& text);
// Text height of the current text state, window space.
double text_height(const window_gfx& g);

// Texts as programs pass them: trailing blanks go.
std::string_view trimmed_right(std::string_view s);

void changed(const window_gfx& g);

// Set styles: line styles -1 none, 0 solid, 1 dotted, 2 dashed, 3 dot-dash
// (others solid); pitch 1-3 as the line width; marker types -1 none, 1 plus,
// 2 cross, 3 square, 4 triangle, 5 diamond, 14 and any other a circle
// (false for none).
gfx::dash dash_of(int line_style);
double pitch_to_width(int pitch);
bool marker_of(int symbol, gfx::marker_shape& shape);

constexpr double standard_tick = 0.015;  // tick length 1.0, fraction of the pane height

}  // namespace kit::gfx::internal

#endif
