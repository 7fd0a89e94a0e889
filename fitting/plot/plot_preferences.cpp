/*
 * Puts the look of the plot kinds back to fixed defaults in the shared preference records.
 * preferences_default goes through the kinds, fills the three text blocks through set_block, then
 * the scales, the styles and the key entries from small tables, and at the end switches the keys
 * off. It changes records and one kit text option but draws nothing, so a caller that wants to see
 * the result must redraw.
 */
#include "kit.h"
#include "state/vumo_parameters.h"
#include "plot/plot_preferences.h"

namespace kalvor7 {

namespace {

constexpr int TEXT_OPTION_CHARACTER_RATIO = 3;
constexpr int CHARACTER_RATIO_OF_FONT = 2;

// Holds references into a preference record, so set_block, though it takes the block by value,
// writes straight into the record.
struct text_block {
  fixed_text<80>& text;
  fixed_text<2>& pos;
  int &colour, &font, &style, &size;
};

void set_block(text_block b, const char* pos, int colour, int font, int style, int size) {
  b.text.clear();
  b.pos = pos;
  b.colour = colour;
  b.font = font;
  b.style = style;
  b.size = size;
}

// Colours and marker shapes of the three EoS curves and five data groups.
constexpr int eos_colours[3] = {COLOUR_BLACK, COLOUR_BLUE, COLOUR_RED};
constexpr int eos_lines[3] = {LINE_SOLID, LINE_DOTTED, LINE_DASHED};
constexpr int group_colours[5] = {COLOUR_BLACK, COLOUR_RED, COLOUR_GREEN, COLOUR_MAGENTA, COLOUR_YELLOW};
// Groups 4 and 5 share the cross and are told apart by their colours, magenta and yellow.
constexpr int group_markers[5] = {MARKER_CIRCLE, MARKER_TRIANGLE, MARKER_SQUARE, MARKER_CROSS, MARKER_CROSS};

// The key's rows, 0.82 down to 0.75 as single-precision constants.
constexpr float key_rows[8] = {0.82f, 0.81f, 0.80f, 0.79f, 0.78f, 0.77f, 0.76f, 0.75f};

}  // namespace

void text_widths_of_font() { kit::WGrTextOptions(TEXT_OPTION_CHARACTER_RATIO, CHARACTER_RATIO_OF_FONT); }

void preferences_default() {
  // The option belongs to the graphics pane: at start-up, before the pane
  // exists, init_main_graph sets it.
  if (nwin(2) > 0) {
    // The text option acts on the selected window, so the pane is selected first. It stays
    // selected on return, and a dialog that called this must select itself again.
    kit::WindowSelect(nwin(2));
    text_widths_of_font();
  }
  for (int k = 1; k <= N_PLOT_KINDS; ++k) {
    PLOT_PREF_TYPE& g = genpref(k);
    set_block({g.title_text, g.title_pos, g.title_colour, g.title_font, g.title_style, g.title_size}, "C ",
              COLOUR_RED, FONT_TIMES, TEXT_BOLD_ITALIC, 7);
    set_block({g.xlabel_text, g.xlabel_pos, g.xlabel_colour, g.xlabel_font, g.xlabel_style, g.xlabel_size}, "C ",
              COLOUR_BLUE, FONT_TIMES, TEXT_BOLD, 5);
    set_block({g.ylabel_text, g.ylabel_pos, g.ylabel_colour, g.ylabel_font, g.ylabel_style, g.ylabel_size}, "C9",
              COLOUR_BLUE, FONT_TIMES, TEXT_BOLD, 5);

    // Scales; their user limits stay the user's.
    g.xscale_colour = g.yscale_colour = COLOUR_BLACK;
    g.xscale_decimals = g.yscale_decimals = -1;
    g.xscale_font = g.yscale_font = FONT_COURIER;
    g.xscale_style = g.yscale_style = TEXT_BOLD;
    g.xscale_size = g.yscale_size = 5;

    // The values are given by position and must keep the order of STYLE_TYPE's fields: line
    // switch, colour, style and pitch, then marker switch, colour, type and size. The curves start
    // with lines on and markers off, the groups the other way round.
    for (int j = 1; j <= 3; ++j)
      g.eos_style(j) = {1, eos_colours[j - 1], eos_lines[j - 1], 1, 0, eos_colours[j - 1], MARKER_CROSS, 3};
    for (int gr = 1; gr <= N_GROUPS; ++gr)
      g.group_style(gr) = {0, group_colours[gr - 1], LINE_SOLID, 1, 1, group_colours[gr - 1],
                           group_markers[gr - 1], 3};

    for (int e = 1; e <= 8; ++e) {
      KEY_PREF_TYPE& key = keypref(e, k);
      key.key_x = 0.83f;
      // Entries count from 1 and the table from 0: entry 3 takes key_rows[2], which is 0.80.
      key.key_y = key_rows[e - 1];
      key.key_text.clear();
      key.key_size = 4;
    }
  }
  iactive_key.fill(0);
}

}  // namespace kalvor7
