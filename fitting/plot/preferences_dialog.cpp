/*
 * Runs the preferences dialog and moves values between its grids and the shared records behind
 * genpref, keypref and iactive_key. The write_ functions fill a page from the records, the read_
 * functions store it back, and the e_fc_ handlers put cells right after a change, before the page
 * is read. dialog_plot_preferences holds the event loop and the kind the pages show; a page must
 * be read under its old kind before another kind is written to it. Edits reach the records as
 * fields change, so leaving the dialog undoes nothing, while "Apply" and the defaults button also
 * redraw the plot.
 */
#include "plot/preferences_dialog.h"

#include <array>
#include <cmath>
#include <span>
#include <string>
#include <utility>

#include "fit_tab/number_cells.h"
#include "kit.h"
#include "pelk_io_messages.h"
#include "pelk_string_utilities.h"
#include "state/procedure_tables.h"
#include "state/vumo_ids.h"
#include "state/vumo_parameters.h"
#include "plot/vumo_plot.h"

namespace kalvor7 {

// True once both limit cells of the scale could be read after an edit. read_gpref_leg asks it
// before complaining about unreadable limits, so that ticking the box with the cells still empty
// brings no error box.
bool give_xlimits = false;
bool give_ylimits = false;

// ---- Codes and menu options ---------------------------------------------------

namespace pref_codes {
namespace {

// One field kind's (record value, menu option) pairs; anything else takes
// the fallback option, and an option outside the pairs the fallback value.
struct code_map {
  std::span<const std::pair<int, int>> pairs;
  int fallback_option;
  int fallback_value;

  // A value missing from the pairs is shown as the fallback option: with the line styles, 1 gives
  // option 3, while 9 gives option 1.
  int option(int value) const {
    for (const auto& [v, o] : pairs)
      if (v == value) return o;
    return fallback_option;
  }
  // The way back from the menu: line style option 3 gives 1, and an option outside the pairs gives
  // the fallback value, here -1.
  int value(int option) const {
    for (const auto& [v, o] : pairs)
      if (o == option) return v;
    return fallback_value;
  }
};

constexpr std::pair<int, int> FONTS[] = {{101, 1}, {102, 2}, {103, 3}};
constexpr std::pair<int, int> TEXT_STYLES[] = {{0, 1}, {1, 2}, {2, 3}, {3, 4}};
constexpr std::pair<int, int> LINE_STYLES[] = {{-1, 1}, {0, 2}, {1, 3}, {2, 4}, {3, 5}};
// The menu order is not the order of the codes, so no arithmetic can replace the pairs: code 14 is
// option 2 and code 2 is option 5.
constexpr std::pair<int, int> MARKER_TYPES[] = {{-1, 1}, {14, 2}, {4, 3}, {3, 4}, {2, 5}};

constexpr code_map FONT_MAP{FONTS, 1, 101};
constexpr code_map TEXT_STYLE_MAP{TEXT_STYLES, 1, 0};
constexpr code_map LINE_STYLE_MAP{LINE_STYLES, 1, -1};
constexpr code_map MARKER_TYPE_MAP{MARKER_TYPES, 1, -1};

// Title and X title: "- None -", "Left", "Centre", "Right".
constexpr std::array<const char*, 4> TITLE_POSITIONS{"  ", "L ", "C ", "R "};
// Y title: options 6-14, top, centre, bottom, each upright or rotated.
constexpr std::array<const char*, 9> Y_POSITIONS{"TV", "TR", "T9", "CV", "CR", "C9", "BV", "BR", "B9"};
// Subtracted from a Y title option to index Y_POSITIONS, so option 6 is the first entry, "TV".
constexpr int FIRST_Y_OPTION = 6;

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

// Skips leading blanks and ignores case, and looks at the first letter only: " l" gives option 2.
// A blank or unknown code gives 1, the entry for no title.
int title_position_option(std::string_view code) {
  const std::string c = pelk_string_utilities::ltrim(code);
  const char first = c.empty() ? ' ' : upper(c[0]);
  for (int o = 2; o <= 4; ++o)
    if (TITLE_POSITIONS[static_cast<std::size_t>(o - 1)][0] == first) return o;
  return 1;
}

std::string title_position_code(int option) {
  return option >= 2 && option <= 4 ? TITLE_POSITIONS[static_cast<std::size_t>(option - 1)] : "  ";
}

// The first letter picks a block of three options and the second the place in it: "C9" is 9 + 2 =
// 11. A second letter other than R or 9 counts as upright, so "T" alone gives 6. Unlike the title
// version, this one neither trims nor changes case, so "c9" gives 1.
int y_position_option(std::string_view code) {
  const char first = code.empty() ? ' ' : code[0];
  const char second = code.size() < 2 ? ' ' : code[1];
  int base = 0;
  switch (first) {
    case 'T': base = 6; break;
    case 'C': base = 9; break;
    case 'B': base = 12; break;
    default: return 1;
  }
  return base + (second == 'R' ? 1 : second == '9' ? 2 : 0);
}

// Reverses y_position_option: option 11 is index 5, "C9". Options below 6 or above 14 give two
// blanks.
std::string y_position_code(int option) {
  const int i = option - FIRST_Y_OPTION;
  return i >= 0 && i < static_cast<int>(Y_POSITIONS.size()) ? Y_POSITIONS[static_cast<std::size_t>(i)] : "  ";
}

int font_option(int font) { return FONT_MAP.option(font); }
int font_code(int option) { return FONT_MAP.value(option); }
int text_style_option(int style) { return TEXT_STYLE_MAP.option(style); }
int text_style_code(int option) { return TEXT_STYLE_MAP.value(option); }
int line_style_option(int style) { return LINE_STYLE_MAP.option(style); }
int line_style_code(int option) { return LINE_STYLE_MAP.value(option); }
int marker_type_option(int type) { return MARKER_TYPE_MAP.option(type); }
// An option outside the five menu entries keeps the marker the record already has, instead of
// falling back to no marker.
int marker_type_code(int option, int kept) {
  return option >= 1 && option <= 5 ? MARKER_TYPE_MAP.value(option) : kept;
}

}  // namespace pref_codes

namespace {

using namespace pref_codes;

constexpr int DLG = ids::DLG_PREFERENCES;
constexpr int LEGENDS = ids::PREF_LEGENDS;  // grid: Title, X-Axis, Y-Axis
constexpr int SCALES = ids::PREF_SCALES;    // grid: Scale X, Scale Y
constexpr int GROUPS = ids::PREF_DATA_STYLES;
constexpr int CURVES = ids::PREF_EOS_STYLES;
constexpr int KEY = ids::PREF_KEY;
constexpr int ENABLED = 1, READ_ONLY = 2, DISABLED = 0;
// Given to WGridColourCell in place of a colour: for the first of its two colours when the swatch
// is painted, and for both when a line or marker is off and its swatch stays blank.
constexpr int NO_COLOUR = -1;

// Columns of the legend grid, of the scale grid and of both style grids.
enum { LEG_TEXT = 1, LEG_COLOUR, LEG_CHOOSE, LEG_POSITION, LEG_FONT, LEG_STYLE, LEG_SIZE };
// The numbers must match the grid's columns. SC_UNUSED holds the place of column 7, so that the
// limits box is column 8 and the limits are 9 and 10.
enum { SC_COLOUR = 1, SC_CHOOSE, SC_DECIMALS, SC_FONT, SC_STYLE, SC_SIZE, SC_UNUSED, SC_LIMITS, SC_MIN, SC_MAX };
// cells_state switches whole runs of columns, from ST_LINE_COLOUR to ST_PITCH and from
// ST_MARKER_COLOUR to ST_MARKER_SIZE, so the columns of each run must stay next to each other.
enum { ST_LINE = 1, ST_LINE_COLOUR, ST_LINE_CHOOSE, ST_LINE_STYLE, ST_PITCH,
       ST_MARKER, ST_MARKER_COLOUR, ST_MARKER_CHOOSE, ST_MARKER_TYPE, ST_MARKER_SIZE };
enum { KEY_TEXT = 1, KEY_X, KEY_Y, KEY_SIZE };

// One text block of the legend grid: the record's fields of its row.
struct text_block {
  fixed_text<80>& text;
  fixed_text<2>& pos;
  int& colour;
  int& font;
  int& style;
  int& size;
};

// Rows 1 and 2 are the title and the X title; any other row is taken as the Y title. The block
// holds references, so writing to its fields changes the record p, even through a const block.
text_block legend_row(PLOT_PREF_TYPE& p, int row) {
  switch (row) {
    case 1: return {p.title_text, p.title_pos, p.title_colour, p.title_font, p.title_style, p.title_size};
    case 2: return {p.xlabel_text, p.xlabel_pos, p.xlabel_colour, p.xlabel_font, p.xlabel_style, p.xlabel_size};
    default: return {p.ylabel_text, p.ylabel_pos, p.ylabel_colour, p.ylabel_font, p.ylabel_style, p.ylabel_size};
  }
}

struct scale_block {
  int& colour;
  int& decimals;
  int& font;
  int& style;
  int& size;
  bool& user_limits;
  float& min;
  float& max;
  // Refers to give_xlimits or give_ylimits, which belong to the axis and not to the record: the
  // same flag serves every plot kind.
  bool& give;
  const char* axis;  // "X" or "Y"
};

scale_block scale_row(PLOT_PREF_TYPE& p, int row) {
  if (row == 1)
    return {p.xscale_colour, p.xscale_decimals, p.xscale_font, p.xscale_style, p.xscale_size,
            p.xscale_user_limits, p.xscale_min, p.xscale_max, give_xlimits, "X"};
  return {p.yscale_colour, p.yscale_decimals, p.yscale_font, p.yscale_style, p.yscale_size,
          p.yscale_user_limits, p.yscale_min, p.yscale_max, give_ylimits, "Y"};
}

// Rows count from 1, and any grid other than GROUPS is taken as the curves. Callers keep the row
// within style_rows(grid).
STYLE_TYPE& style_row(PLOT_PREF_TYPE& p, int grid, int row) {
  return grid == GROUPS ? p.group_style(row) : p.eos_style(row);
}
int style_rows(int grid) { return grid == GROUPS ? N_GROUPS : 3; }

// A size below 1 has no menu entry and is shown as option 1; there is no upper bound here.
int text_size_option(int size) { return size < 1 ? 1 : size; }

bool fit_kind(int kind) { return kind >= 1 && kind <= ids::FIT_TABS; }

// Both ends of the column run are included. The row comes before the columns here, while the kit
// call takes the column first.
void cells_state(int grid, int row, int first, int last, int state) {
  for (int c = first; c <= last; ++c) kit::WGridStateCell(grid, c, row, state);
}

// Writes a user limit so that it reads back: F8.4 where that holds it.
void put_limit(int column, int row, float value) {
  // A Fortran field that is too narrow comes out as asterisks, and that is the test: 123.4567
  // fills the eight places exactly, while 1234.5 would need nine and is written with G15.7.
  const bool fits = pelk_string_utilities::fortran_f(value, 8, 4).find('*') == std::string::npos;
  kit::WGridPutCellReal(SCALES, column, row, value, fits ? "(F8.4)" : "(G15.7)");
}

// Changes the grid alone. The record's own switch and limits are reset by the off step in
// read_gpref_leg.
void limits_off_in_grid(int row) {
  kit::WGridPutCellCheckBox(SCALES, SC_LIMITS, row, 0);
  for (int c : {SC_MIN, SC_MAX}) {
    kit::WGridPutCellString(SCALES, c, row, "");
    kit::WGridStateCell(SCALES, c, row, READ_ONLY);
  }
}

// The colour chooser on `colour`, from the "..." box at (column, row): the
// swatch painted, the box unticked, the colour stored. Cancelled: kept.
void pick_colour(int grid, int choose_column, int swatch_column, int row, int& colour) {
  int rgb = colour;
  kit::WSelectColour(rgb);
  kit::WGridColourCell(grid, swatch_column, row, NO_COLOUR, rgb);
  // The box works as a button. Left ticked, the next click would untick it, and the callers open
  // the chooser only for a ticked box.
  kit::WGridPutCellCheckBox(grid, choose_column, row, 0);
  colour = rgb;
}

bool cell_ticked(int grid, int column, int row) {
  int on = 0;
  kit::WGridGetCellCheckBox(grid, column, row, on);
  return on != 0;
}

int cell_option(int grid, int column, int row) {
  int option = 0;
  kit::WGridGetCellMenu(grid, column, row, option);
  return option;
}

// The message's grid cell, when both packed cells name the same one.
bool message_cell(int& column, int& row) {
  int c2 = 0, r2 = 0;
  kit::WGridPos(mensaje.cell1, column, row);
  kit::WGridPos(mensaje.cell2, c2, r2);
  // Two different cells mean that the focus moved rather than that one cell changed; a row below 1
  // is no grid row.
  return column == c2 && row == r2 && row >= 1;
}

// Rows 1 to 5 are the data groups and 6 to 8 the EoS curves: row 7 asks for curve 2 of the kind's
// tab. The groups' switches are shared by the kinds, the curves' belong to the tab.
bool key_row_in_use(int kind, int row) {
  if (row <= N_GROUPS) return grp_active(row) != 0;
  return fit_kind(kind) && tab_state(kind).iactive_eos(row - N_GROUPS) != 0;
}

// The place in PREF_KINDS plus one is the kind; 0 means that the field is not one of the radio
// buttons.
int radio_kind(int field) {
  for (std::size_t i = 0; i < ids::PREF_KINDS.size(); ++i)
    if (ids::PREF_KINDS[i] == field) return static_cast<int>(i) + 1;
  return 0;
}

// The "Data / EoS" page is for the fit kinds only.
void show_pages_for(int kind) {
  kit::WDialogSelect(DLG);
  if (kind == N_PLOT_KINDS) {
    kit::WDialogTabState(ids::TAB_PREFERENCES, ids::PAGE_PREF_STYLES, DISABLED);
    // The styles page may be the one on show when it is disabled, so the legends page is brought
    // to the front.
    kit::WDialogSetTab(ids::TAB_PREFERENCES, ids::PAGE_PREF_LEGENDS);
  } else {
    kit::WDialogTabState(ids::TAB_PREFERENCES, ids::PAGE_PREF_STYLES, ENABLED);
  }
}

void write_pages(int kind) {
  write_gpref_leg(kind);
  write_gpref_data(kind);
}

// Safe order for a change of kind is to call this with the old kind before write_pages fills the
// grids with the new one. The styles part does nothing for a kind outside the fit tabs.
void read_pages(int kind) {
  read_gpref_leg(kind);
  read_gpref_data(kind);
}

}  // namespace

// ---- Page "Legends / Axis" ------------------------------------------------------

void write_gpref_leg(int kind) {
  kit::WDialogSelect(ids::PAGE_PREF_LEGENDS);
  if (kind < 1 || kind > N_PLOT_KINDS) {
    kit::WDialogFieldState(LEGENDS, DISABLED);
    kit::WDialogFieldState(SCALES, DISABLED);
    return;
  }
  kit::WDialogFieldState(LEGENDS, ENABLED);
  kit::WDialogFieldState(SCALES, ENABLED);
  PLOT_PREF_TYPE& p = genpref(kind);
  // Blank titles show the automatic ones of the plot on show, which are
  // this kind's only when it is the one plotted.
  if (kind == i_plot) {
    // The automatic text goes into the record and not just into the cell, so from here on it is
    // the kind's own title.
    if (p.title_text.blank()) p.title_text = pelk_string_utilities::trim(g_title);
    if (p.xlabel_text.blank()) p.xlabel_text = pelk_string_utilities::trim(g_label_x);
    if (p.ylabel_text.blank()) p.ylabel_text = pelk_string_utilities::trim(g_label_y);
  }
  for (int r = 1; r <= 3; ++r) {
    const text_block b = legend_row(p, r);
    kit::WGridPutCellString(LEGENDS, LEG_TEXT, r, pelk_string_utilities::rtrim(b.text));
    kit::WGridColourCell(LEGENDS, LEG_COLOUR, r, NO_COLOUR, b.colour);
    // Row 3 is the Y title, whose codes have their own options, 6 to 14; the same choice is made
    // when the cell is read back.
    kit::WGridPutCellOption(LEGENDS, LEG_POSITION, r, r == 3 ? y_position_option(b.pos) : title_position_option(b.pos));
    kit::WGridPutCellOption(LEGENDS, LEG_FONT, r, font_option(b.font));
    kit::WGridPutCellOption(LEGENDS, LEG_STYLE, r, text_style_option(b.style));
    kit::WGridPutCellOption(LEGENDS, LEG_SIZE, r, text_size_option(b.size));
  }
  for (int r = 1; r <= 2; ++r) {
    const scale_block s = scale_row(p, r);
    kit::WGridColourCell(SCALES, SC_COLOUR, r, NO_COLOUR, s.colour);
    kit::WGridPutCellInteger(SCALES, SC_DECIMALS, r, s.decimals);
    kit::WGridPutCellOption(SCALES, SC_FONT, r, font_option(s.font));
    kit::WGridPutCellOption(SCALES, SC_STYLE, r, text_style_option(s.style));
    kit::WGridPutCellOption(SCALES, SC_SIZE, r, text_size_option(s.size));
    // With the limits off, the cells are emptied and made read-only, so the zeros kept in the
    // record are not shown as limits.
    if (s.user_limits) {
      kit::WGridPutCellCheckBox(SCALES, SC_LIMITS, r, 1);
      cells_state(SCALES, r, SC_MIN, SC_MAX, ENABLED);
      put_limit(SC_MIN, r, s.min);
      put_limit(SC_MAX, r, s.max);
    } else {
      limits_off_in_grid(r);
    }
  }
}

// Stores texts, positions, fonts, sizes and limits, but no colours: pick_colour has already put a
// chosen colour into the record, and the swatch cells are never read.
void read_gpref_leg(int kind) {
  if (kind < 1 || kind > N_PLOT_KINDS) return;
  kit::WDialogSelect(ids::PAGE_PREF_LEGENDS);
  PLOT_PREF_TYPE& p = genpref(kind);
  for (int r = 1; r <= 3; ++r) {
    const text_block b = legend_row(p, r);
    std::string text;
    kit::WGridGetCellString(LEGENDS, LEG_TEXT, r, text);
    b.text = text;
    const int position = cell_option(LEGENDS, LEG_POSITION, r);
    b.pos = r == 3 ? y_position_code(position) : title_position_code(position);
    b.font = font_code(cell_option(LEGENDS, LEG_FONT, r));
    b.style = text_style_code(cell_option(LEGENDS, LEG_STYLE, r));
    b.size = cell_option(LEGENDS, LEG_SIZE, r);
  }
  for (int r = 1; r <= 2; ++r) {
    const scale_block s = scale_row(p, r);
    (void)read_integer_cell(SCALES, SC_DECIMALS, r, s.decimals, "Decimals", r == 1 ? "Scale X" : "Scale Y");
    s.font = font_code(cell_option(SCALES, SC_FONT, r));
    s.style = text_style_code(cell_option(SCALES, SC_STYLE, r));
    s.size = cell_option(SCALES, SC_SIZE, r);
    // Resets the record only. The grid keeps its tick and its cells unless limits_off_in_grid is
    // called as well.
    const auto off = [&s] {
      s.user_limits = false;
      s.min = 0.0f;
      s.max = 0.0f;
    };
    if (!cell_ticked(SCALES, SC_LIMITS, r)) {
      off();
      continue;
    }
    // Asking for the error also clears it, so the check after the two reads reports on those reads
    // and not on an older failure.
    kit::WInfoError(1);
    s.user_limits = true;
    kit::WGridGetCellReal(SCALES, SC_MIN, r, s.min);
    kit::WGridGetCellReal(SCALES, SC_MAX, r, s.max);
    if (kit::WInfoError(1) != 0) {
      // Limits that cannot be read are switched off in the record, with a message only if they
      // were readable at the last edit. The box stays ticked and the cells open, so a user who has
      // filled one of them can go on to the other.
      if (s.give) pelk_io_messages::error_message(std::string("No user limits was defined for Scale") + s.axis + "!");
      off();
    } else if (!(std::isfinite(s.min) && std::isfinite(s.max) && s.min < s.max)) {
      // A range without width would draw nothing: refused and switched off.
      pelk_io_messages::error_message(std::string("Scale") + s.axis + ": Min must be below Max!");
      // Covers limits that are equal, reversed or not finite: 5 and 5 are refused just as 7 and 2
      // are. Here the grid is switched off too, so the next read finds the box unticked and does
      // not repeat the message.
      off();
      s.give = false;
      // Selected again after the message box, because the grid calls below work on the selected
      // page.
      kit::WDialogSelect(ids::PAGE_PREF_LEGENDS);
      limits_off_in_grid(r);
    }
  }
}

void e_fc_pref_leg(int kind) {
  // Acts on a change within one field; two different fields in the message mean that the focus
  // went from one to the other.
  if (mensaje.value1 != mensaje.value2) return;
  int c = 0, r = 0;
  if (!message_cell(c, r)) return;
  kit::WDialogSelect(ids::PAGE_PREF_LEGENDS);
  const bool editable = kind >= 1 && kind <= N_PLOT_KINDS;
  if (mensaje.value1 == LEGENDS && r <= 3) {
    // The tick test matters because pick_colour unticks the box itself: a change to unticked must
    // not open the chooser.
    if (c == LEG_CHOOSE && editable && cell_ticked(LEGENDS, LEG_CHOOSE, r)) {
      pick_colour(LEGENDS, LEG_CHOOSE, LEG_COLOUR, r, legend_row(genpref(kind), r).colour);
    } else if (c == LEG_POSITION) {
      // Titles take None, Left, Centre or Right; the Y title only the nine
      // top, centre and bottom entries.
      const int option = cell_option(LEGENDS, LEG_POSITION, r);
      // All three rows share one menu, so an entry that does not suit the row is replaced by the
      // nearest that does: 9 becomes 4, right, for a title, and 1 becomes 6, top upright, for the
      // Y title.
      if (r <= 2 && option > 4) kit::WGridPutCellOption(LEGENDS, LEG_POSITION, r, 4);
      if (r == 3 && option < 6) kit::WGridPutCellOption(LEGENDS, LEG_POSITION, r, 6);
    }
  } else if (mensaje.value1 == SCALES && r <= 2) {
    if (c == SC_CHOOSE && editable && cell_ticked(SCALES, SC_CHOOSE, r)) {
      pick_colour(SCALES, SC_CHOOSE, SC_COLOUR, r, scale_row(genpref(kind), r).colour);
    } else if (c == SC_LIMITS) {
      // Opens the limit cells without filling them. The read that follows finds them unreadable at
      // first and leaves the record's limits off until both hold numbers.
      if (cell_ticked(SCALES, SC_LIMITS, r)) cells_state(SCALES, r, SC_MIN, SC_MAX, ENABLED);
      else limits_off_in_grid(r);
    } else if ((c == SC_MIN || c == SC_MAX) && editable) {
      kit::WInfoError(1);
      float min = 0.0f, max = 0.0f;
      kit::WGridGetCellReal(SCALES, SC_MIN, r, min);
      kit::WGridGetCellReal(SCALES, SC_MAX, r, max);
      // Reads both cells whichever one changed, so the flag turns true only when the pair is
      // complete.
      scale_row(genpref(kind), r).give = kit::WInfoError(1) == 0;
    }
  }
}

// ---- Page "Data / EoS" ----------------------------------------------------------

void write_keydef(int kind) {
  if (!fit_kind(kind)) return;
  kit::WDialogSelect(ids::PAGE_PREF_STYLES);
  for (int row = 1; row <= 8; ++row) {
    if (!key_row_in_use(kind, row)) {
      // Rows of groups or curves not in use are locked but not rewritten; read_keydef skips the
      // same rows, so their stored entries stay as they are.
      cells_state(KEY, row, KEY_TEXT, KEY_SIZE, READ_ONLY);
      continue;
    }
    const KEY_PREF_TYPE& k = keypref(row, kind);
    cells_state(KEY, row, KEY_TEXT, KEY_SIZE, ENABLED);
    kit::WGridPutCellString(KEY, KEY_TEXT, row, pelk_string_utilities::rtrim(k.key_text));
    kit::WGridPutCellReal(KEY, KEY_X, row, k.key_x, "(F5.3)");
    kit::WGridPutCellReal(KEY, KEY_Y, row, k.key_y, "(F5.3)");
    kit::WGridPutCellOption(KEY, KEY_SIZE, row, k.key_size);
  }
}

void read_keydef(int kind) {
  if (!fit_kind(kind)) return;
  kit::WDialogSelect(ids::PAGE_PREF_STYLES);
  for (int row = 1; row <= 8; ++row) {
    // Must use the same test as write_keydef: the cells of a row not in use were not filled from
    // the record, and reading them would overwrite its key entry.
    if (!key_row_in_use(kind, row)) continue;
    KEY_PREF_TYPE& k = keypref(row, kind);
    std::string text;
    kit::WGridGetCellString(KEY, KEY_TEXT, row, text);
    k.key_text = text;
    // Names the row in messages about a bad number: row 2 is "Group 2" and row 7 is "EoS 2".
    const std::string where =
        row <= N_GROUPS ? "Group " + std::to_string(row) : "EoS " + std::to_string(row - N_GROUPS);
    (void)read_real_cell(KEY, KEY_X, row, k.key_x, "X-Pos", where);
    (void)read_real_cell(KEY, KEY_Y, row, k.key_y, "Y-Pos", where);
    k.key_size = cell_option(KEY, KEY_SIZE, row);
  }
}

void write_gpref_data(int kind) {
  // A kind above the fit tabs has no styles, and show_pages_for disables this page for it; a kind
  // below 1 blanks the key and disables the fields instead.
  if (kind > ids::FIT_TABS) return;
  kit::WDialogSelect(ids::PAGE_PREF_STYLES);
  if (kind < 1) {
    kit::WDialogFieldState(GROUPS, DISABLED);
    kit::WDialogFieldState(CURVES, DISABLED);
    kit::WDialogClearField(ids::PREF_KEY_ACTIVE);
    kit::WDialogFieldState(ids::PREF_KEY_ACTIVE, DISABLED);
    kit::WDialogClearField(KEY);
    kit::WDialogFieldState(KEY, DISABLED);
    return;
  }
  PLOT_PREF_TYPE& p = genpref(kind);
  for (int grid : {GROUPS, CURVES}) {
    kit::WDialogFieldState(grid, ENABLED);
    for (int r = 1; r <= style_rows(grid); ++r) {
      const STYLE_TYPE& s = style_row(p, grid, r);
      // An item that is off is shown with a blank swatch, the first menu option and read-only
      // cells, while the record keeps its colour and style.
      const bool line = s.line_on == 1, marker = s.marker_on == 1;
      kit::WGridPutCellCheckBox(grid, ST_LINE, r, s.line_on);
      kit::WGridColourCell(grid, ST_LINE_COLOUR, r, NO_COLOUR, line ? s.line_colour : NO_COLOUR);
      kit::WGridPutCellOption(grid, ST_LINE_STYLE, r, line ? line_style_option(s.line_style) : 1);
      kit::WGridPutCellOption(grid, ST_PITCH, r, s.line_pitch);
      cells_state(grid, r, ST_LINE_COLOUR, ST_PITCH, line ? ENABLED : READ_ONLY);
      kit::WGridPutCellCheckBox(grid, ST_MARKER, r, s.marker_on);
      kit::WGridColourCell(grid, ST_MARKER_COLOUR, r, NO_COLOUR, marker ? s.marker_colour : NO_COLOUR);
      kit::WGridPutCellOption(grid, ST_MARKER_TYPE, r, marker ? marker_type_option(s.marker_type) : 1);
      kit::WGridPutCellOption(grid, ST_MARKER_SIZE, r, s.marker_size);
      cells_state(grid, r, ST_MARKER_COLOUR, ST_MARKER_SIZE, marker ? ENABLED : READ_ONLY);
    }
  }
  kit::WDialogFieldState(ids::PREF_KEY_ACTIVE, ENABLED);
  kit::WDialogPutCheckBox(ids::PREF_KEY_ACTIVE, iactive_key(kind));
  if (iactive_key(kind) == 1) {
    kit::WDialogFieldState(KEY, ENABLED);
    // Fills the key rows after the grid is enabled, as each row then sets its own cells to open or
    // read-only.
    write_keydef(kind);
  } else {
    kit::WDialogClearField(KEY);
    kit::WDialogFieldState(KEY, DISABLED);
  }
}

void read_gpref_data(int kind) {
  if (!fit_kind(kind)) return;
  kit::WDialogSelect(ids::PAGE_PREF_STYLES);
  PLOT_PREF_TYPE& p = genpref(kind);
  for (int grid : {GROUPS, CURVES}) {
    for (int r = 1; r <= style_rows(grid); ++r) {
      STYLE_TYPE& s = style_row(p, grid, r);
      kit::WGridGetCellCheckBox(grid, ST_LINE, r, s.line_on);
      // While the line is off the style cell shows option 1 as a filler, which would be read as
      // -1, so style and pitch are taken only from a ticked row. The marker below follows the same
      // rule.
      if (s.line_on == 1) {
        s.line_style = line_style_code(cell_option(grid, ST_LINE_STYLE, r));
        s.line_pitch = cell_option(grid, ST_PITCH, r);
      }
      kit::WGridGetCellCheckBox(grid, ST_MARKER, r, s.marker_on);
      if (s.marker_on == 1) {
        s.marker_type = marker_type_code(cell_option(grid, ST_MARKER_TYPE, r), s.marker_type);
        s.marker_size = cell_option(grid, ST_MARKER_SIZE, r);
      }
    }
  }
  // Stored straight into iactive_key. The key rows are read only when the key is on, since
  // write_gpref_data clears the grid when it is off.
  kit::WDialogGetCheckBox(ids::PREF_KEY_ACTIVE, iactive_key(kind));
  if (iactive_key(kind) == 1) read_keydef(kind);
}

void e_fc_pref_data(int kind) {
  if (mensaje.value1 != mensaje.value2 || !fit_kind(kind)) return;
  kit::WDialogSelect(ids::PAGE_PREF_STYLES);
  const int field = mensaje.value1;
  if (field == ids::PREF_KEY_ACTIVE) {
    kit::WDialogGetCheckBox(ids::PREF_KEY_ACTIVE, iactive_key(kind));
    if (iactive_key(kind) != 0) {
      kit::WDialogFieldState(KEY, ENABLED);
      // The rows must be filled here, because the event loop reads the page right after this
      // handler: cells cleared while the key was off would otherwise replace the stored key
      // entries.
      write_keydef(kind);
    } else {
      kit::WDialogFieldState(KEY, DISABLED);
    }
    return;
  }
  if (field != GROUPS && field != CURVES) return;
  int c = 0, r = 0;
  // The row is checked against the grid's own count before style_row uses it: five groups, but
  // three curves.
  if (!message_cell(c, r) || r > style_rows(field)) return;
  STYLE_TYPE& s = style_row(genpref(kind), field, r);
  switch (c) {
    case ST_LINE:
      // Only opens or locks the cells; the switch itself reaches the record through
      // read_gpref_data, which the event loop calls next.
      cells_state(field, r, ST_LINE_COLOUR, ST_PITCH, cell_ticked(field, ST_LINE, r) ? ENABLED : READ_ONLY);
      break;
    case ST_MARKER:
      cells_state(field, r, ST_MARKER_COLOUR, ST_MARKER_SIZE, cell_ticked(field, ST_MARKER, r) ? ENABLED : READ_ONLY);
      break;
    case ST_LINE_CHOOSE:
      // The chosen colour goes directly into the record through the reference s, since the page
      // read does not fetch colours.
      if (cell_ticked(field, c, r)) pick_colour(field, ST_LINE_CHOOSE, ST_LINE_COLOUR, r, s.line_colour);
      break;
    case ST_MARKER_CHOOSE:
      if (cell_ticked(field, c, r)) pick_colour(field, ST_MARKER_CHOOSE, ST_MARKER_COLOUR, r, s.marker_colour);
      break;
    default: break;
  }
}

// ---- The dialog -------------------------------------------------------------------

void e_fc_pref_general(int& kind) {
  const int chosen = radio_kind(mensaje.value1);
  if (chosen == 0) return;
  if (mensaje.value1 == mensaje.value2) {
    // kind is the event loop's own variable, so later reads go to the new record. The old kind's
    // cells were stored when the focus left its radio, in the other branch.
    kind = chosen;
    show_pages_for(kind);
    write_pages(kind);
  } else {
    // The focus left a radio: the pages hold the kind they show.
    read_pages(kind);
  }
}

void dialog_plot_preferences(int kind) {
  // A kind outside the range, such as 0 with no plot on show, opens the dialog on kind 1.
  if (kind < 1 || kind > N_PLOT_KINDS) kind = 1;
  // The caller's message is its own: the dialog's loop takes the next ones.
  const int caller_event = evento;
  // The loop overwrites the shared evento and mensaje, so both are kept here and put back at the
  // end for the caller, which may still be handling its own event.
  const kit::message caller_message = mensaje;

  // Clears any older error, so the test after the load speaks of the load alone. On failure the
  // function returns before the shared message has been changed.
  kit::WInfoError(1);
  kit::WDialogLoad(DLG);
  if (kit::WInfoError(1) != 0) return;  // no dialog to wait on
  kit::WDialogPutRadioButton(ids::PREF_KINDS[static_cast<std::size_t>(kind - 1)]);
  write_pages(kind);
  show_pages_for(kind);
  kit::WDialogSelect(DLG);
  kit::WDialogShow(-1, -1, 0, kit::SemiModeless);
  kit::WMessageEnable(EV_FIELD_CHANGED, 1);  // as the main loop has them
  kit::WMessageEnable(EV_TAB_CHANGED, 1);

  for (bool running = true; running;) {
    kit::WMessage(evento, mensaje);
    switch (evento) {
      case EV_PUSH_BUTTON:
        if (mensaje.win != DLG) break;
        // Both buttons show their effect on the plot behind the dialog.
        if (mensaje.value1 == ids::PREF_DEFAULTS) {
          plot_side().preferences_default();
          // The defaults were written to the records, so the pages must be filled again: the next
          // read would otherwise put the old cell values back.
          write_pages(kind);
          redraw_plot();
          // Setting the defaults and redrawing may leave another window selected, so the dialog is
          // selected again before the loop goes on.
          kit::WDialogSelect(DLG);
        } else if (mensaje.value1 == ids::PREF_APPLY) {
          kit::WDialogSelect(DLG);
          int position = 0;
          // Gives the position within the radio group, counted from 1, which is the kind itself; a
          // position out of range leaves kind unchanged.
          kit::WDialogGetRadioButton(ids::PREF_KINDS[0], position);
          if (position >= 1 && position <= N_PLOT_KINDS) kind = position;
          // Stores the pages before the redraw, which takes its look from the records and not from
          // the grids.
          read_pages(kind);
          redraw_plot();
          kit::WDialogSelect(DLG);
        } else if (mensaje.value1 == ids::PREF_EXIT) {
          running = false;
        }
        break;
      case EV_CLOSE_REQUEST:
        // The close box leaves as "Exit" does.
        if (mensaje.win == DLG) running = false;
        break;
      case EV_FIELD_CHANGED:
        if (mensaje.win == DLG) {
          e_fc_pref_general(kind);
        } else if (mensaje.win == ids::PAGE_PREF_LEGENDS) {
          // The handler runs before the read: it corrects a position that does not suit the row,
          // empties limits switched off and sets the give flag, and the read then stores the
          // corrected cells.
          e_fc_pref_leg(kind);
          read_gpref_leg(kind);
        } else if (mensaje.win == ids::PAGE_PREF_STYLES) {
          e_fc_pref_data(kind);
          // Comes after the handler for the same reason: ticking the key fills its rows first, and
          // this read then finds them filled.
          read_gpref_data(kind);
        }
        break;
      case EV_TAB_CHANGED:
        // value1 is the page left and value2 the page opened. The old page is stored before the
        // new one is filled from the records.
        if (mensaje.value1 == ids::PAGE_PREF_LEGENDS) read_gpref_leg(kind);
        else if (mensaje.value1 == ids::PAGE_PREF_STYLES) read_gpref_data(kind);
        if (mensaje.value2 == ids::PAGE_PREF_LEGENDS) write_gpref_leg(kind);
        else if (mensaje.value2 == ids::PAGE_PREF_STYLES) write_gpref_data(kind);
        break;
      default: break;  // the main window waits until the dialog is done
    }
  }

  kit::WDialogSelect(DLG);
  kit::WDialogUnload(DLG);
  // Makes the graphics pane the selected window again, so that drawing after the dialog goes
  // there.
  kit::WindowSelect(nwin(2));
  evento = caller_event;
  mensaje = caller_message;
}

}  // namespace kalvor7
