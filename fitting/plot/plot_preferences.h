// The plot preferences: the codes the records of vumo_types.h use for
// colours, fonts, text styles, line styles and markers, and the default look
// of every plot kind.
//
//   preferences_default();                      // start-up, "Set Default Values"
//   genpref(1).eos_style(2).line_style == LINE_DOTTED;
#ifndef KALVOR7_PLOT_PREFERENCES_H
#define KALVOR7_PLOT_PREFERENCES_H

namespace kalvor7 {

// Colours: red + 256 green + 65536 blue, each 0-255 (the kit runs in its
// 24-bit colour model and takes them as they are).
inline constexpr int COLOUR_BLACK = 0;
inline constexpr int COLOUR_RED = 255;
inline constexpr int COLOUR_GREEN = 65280;
inline constexpr int COLOUR_BLUE = 16711680;
inline constexpr int COLOUR_MAGENTA = 16711935;
inline constexpr int COLOUR_YELLOW = 65535;

// Fonts.
inline constexpr int FONT_COURIER = 101;
inline constexpr int FONT_HELVETICA = 102;
inline constexpr int FONT_TIMES = 103;

// Text styles.
inline constexpr int TEXT_NORMAL = 0;
inline constexpr int TEXT_BOLD = 1;
inline constexpr int TEXT_ITALIC = 2;
inline constexpr int TEXT_BOLD_ITALIC = 3;

// Line styles (STYLE_TYPE::line_style).
inline constexpr int LINE_NONE = -1;
inline constexpr int LINE_SOLID = 0;
inline constexpr int LINE_DOTTED = 1;
inline constexpr int LINE_DASHED = 2;
inline constexpr int LINE_DOT_DASH = 3;

// Markers (STYLE_TYPE::marker_type).
inline constexpr int MARKER_NONE = -1;
inline constexpr int MARKER_CROSS = 2;
inline constexpr int MARKER_SQUARE = 3;
inline constexpr int MARKER_TRIANGLE = 4;
inline constexpr int MARKER_CIRCLE = 14;

// Text sizes run 1-8; the plot engine turns them into kit text heights.
inline constexpr int TEXT_SIZE_MIN = 1;
inline constexpr int TEXT_SIZE_MAX = 8;

// The default look of all six plot kinds: red bold-italic Times titles of
// size 7 centred, blue bold Times axis titles of size 5 ("C " under X,
// "C9" beside Y), black bold Courier scales of size 5 with automatic
// decimals, EoS curves as lines (black solid, blue dotted, red dashed),
// data groups as markers of size 3 (black circles, red triangles, green
// squares, magenta and yellow crosses), and key entries at x 0.83,
// y 0.82 down to 0.75, blank, size 4, with no key shown. Also sets the
// kit's text option 3 to the fonts' own widths. The texts of the records
// become blank; the user limits of every kind (flags and ranges) and the
// isotherm styles are left as they are. Selects the graphics pane when it
// exists.
void preferences_default();

// The kit's text option 3 on the selected window: characters as wide as the
// font makes them.
void text_widths_of_font();

}  // namespace kalvor7

#endif
