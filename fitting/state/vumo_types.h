// Records that the fitting program's shared state holds for the annealing
// estimate and the plots: the simulated-annealing settings, the style of one
// curve or data group, the preferences of one plot kind and one entry of a
// plot's key.
//
// The fields stand in the order the settings file and the preferences
// dialog walk them. A default-constructed record holds zeros, blanks and
// false; the built-in values come from whoever sets them (the annealing
// settings below, the default plot preferences of the plot engine).
#ifndef KALVOR7_VUMO_TYPES_H
#define KALVOR7_VUMO_TYPES_H

#include "eos_anneal.h"
#include "state/fixed_text.h"
#include "pelk_numeric.h"

namespace kalvor7 {

// Simulated-annealing settings (SA_COND_TYPE, the annealer's record). The
// shell only stores them and keeps them in the settings file; every estimate
// sets its own values before use.
// The built-in annealing settings, restored by every reset of the state.
inline constexpr SA_COND_TYPE sa_cond_builtin{5.0f, 0.85f, 0.01f, 600000, 30, 50};

// Drawing style of one EoS curve, data group or isotherm.
//   colours: red + 256 green + 65536 blue (0 black, 255 red, 65280 green,
//            16711680 blue, 16711935 magenta, 65535 yellow);
//   line_style: -1 none, 0 solid, 1 dotted, 2 dashed, 3 dot-dash;
//   marker_type: -1 none, 14 circle, 4 triangle, 3 square, 2 cross.
struct STYLE_TYPE {
  int line_on = 0;        // 0 no line, 1 a line through the points
  int line_colour = 0;
  int line_style = 0;
  int line_pitch = 0;     // line width 1-3
  int marker_on = 0;      // 0 no markers, 1 a marker at each point
  int marker_colour = 0;
  int marker_type = 0;
  int marker_size = 0;    // 1-8

  friend bool operator==(const STYLE_TYPE&, const STYLE_TYPE&) = default;
};

// Preferences of one plot kind (1 Volume, 2 a, 3 b, 4 c, 5 d, 6 normalised).
//   text blocks: font 101 Courier, 102 Helvetica, 103 Times Roman; style 0
//   normal, 1 bold, 2 italic, 3 bold italic; size 1-8;
//   title_pos, xlabel_pos: "L ", "C ", "R ", blank for none;
//   ylabel_pos: T, C or B (top, centre, bottom of the axis) then V, R or 9
//   (upright, rotated one way, rotated the other way), blank for none;
//   xscale_decimals, yscale_decimals: -1 chooses automatically.
// The settings file keeps the positions, colours, fonts, styles and sizes of
// the text blocks and scales and, for kinds 1-5, the EoS and group styles;
// never the texts, the user limits or the key.
struct PLOT_PREF_TYPE {
  fixed_text<80> title_text;  // blank: no title
  fixed_text<2> title_pos;
  int title_colour = 0;
  int title_font = 0;
  int title_style = 0;
  int title_size = 0;

  fixed_text<80> xlabel_text;  // not blank: replaces the automatic X title
  fixed_text<2> xlabel_pos;
  int xlabel_colour = 0;
  int xlabel_font = 0;
  int xlabel_style = 0;
  int xlabel_size = 0;

  fixed_text<80> ylabel_text;  // not blank: replaces the automatic Y title
  fixed_text<2> ylabel_pos;
  int ylabel_colour = 0;
  int ylabel_font = 0;
  int ylabel_style = 0;
  int ylabel_size = 0;

  int xscale_colour = 0;
  int xscale_decimals = 0;
  int xscale_font = 0;
  int xscale_style = 0;
  int xscale_size = 0;
  bool xscale_user_limits = false;  // the X range is the user's, below
  float xscale_min = 0.0f;
  float xscale_max = 0.0f;

  int yscale_colour = 0;
  int yscale_decimals = 0;
  int yscale_font = 0;
  int yscale_style = 0;
  int yscale_size = 0;
  bool yscale_user_limits = false;
  float yscale_min = 0.0f;
  float yscale_max = 0.0f;

  pelk::fixed_array<STYLE_TYPE, 1, 3> eos_style{};    // EoS curves 1-3
  pelk::fixed_array<STYLE_TYPE, 1, 5> group_style{};  // data groups 1-5 (isotherms 1-5 in isopref)

  friend bool operator==(const PLOT_PREF_TYPE&, const PLOT_PREF_TYPE&) = default;
};

// One entry of a plot's key.
struct KEY_PREF_TYPE {
  float key_x = 0.0f;        // where the entry's text sits in the plot, 0-1 across
  float key_y = 0.0f;        // and 0-1 up
  fixed_text<40> key_text;   // blank: the entry is not drawn
  int key_size = 0;          // 1-8

  friend bool operator==(const KEY_PREF_TYPE&, const KEY_PREF_TYPE&) = default;
};

}  // namespace kalvor7

#endif
