// Compiled UI tables: the vocabulary of every dialog, field, tab control, grid,
// toolbar, string, image and font that a program defines.
//
// A program describes its resources as constant data (a resource_set, usually
// built once with dialog_builder) and installs it before it opens a window.
// The kit reads the tables by identifier and never changes them: loading a
// dialog copies the definition into live state, so loading it again starts
// from the table once more.
//
// Lookups answer -1 (or a null pointer) for an identifier the tables do not
// hold, and the neutral value for an attribute a field does not have: no
// range (stored as low 1, high -1), no length limit (0), not ticked, default
// colours (-1) and font (0), no format (width 0), no options, no pages, no
// grid.
#ifndef KIT_RES_KIT_RES_H
#define KIT_RES_KIT_RES_H

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace kit::res {

enum class field_kind {
  label, group_box, picture, text, integer, real, push_button, check_box,
  radio_button, drop_down, tab_control, grid
};

enum class dialog_style {
  child,          // a page: no frame, no caption
  popup_close,    // caption bar with close box
  popup,          // caption bar, no close box
  grid_template   // never shown; its fields are the columns of a grid
};

enum class align { left, centre, right };
enum class button_variant { plain, icon };
enum class check_variant { plain, text_left, toggle };
enum class image_kind { bitmap, icon, cursor };

// Style flags of a field.
namespace flag {
inline constexpr unsigned visible = 1;      // without it the field starts hidden
inline constexpr unsigned disabled = 2;     // starts greyed, takes no input
inline constexpr unsigned group_start = 4;  // starts a radio group (and ends the one before)
inline constexpr unsigned tab_stop = 8;
}  // namespace flag

// Fixed-point layout of a real field or grid column; width 0 = no format.
struct display_format {
  int width = 0;
  int decimals = 0;
  bool present() const { return width > 0; }
};

// Allowed values of an integer or real field; low > high means no range.
struct value_range {
  double low = 1.0;
  double high = -1.0;
  bool present() const { return low <= high; }
};

struct tab_page {
  int dialog = 0;
  std::string caption;
};

struct tab_layout {
  int first_page = 0;  // dialog id of the page shown at first (0: the first page)
  std::vector<tab_page> pages;
  bool wrap = false;     // tabs may wrap onto several rows
  bool buttons = false;  // tabs drawn as buttons
};

struct grid_layout {
  int columns = 0;
  int rows = 0;
  int template_dialog = 0;
  int label_width = 0;  // 0 = no row-label column
  std::vector<std::string> row_labels;
};

// One field. The chaining setters keep the tables readable; they only fill
// the plain members below.
struct field_def {
  int id = 0;
  field_kind kind = field_kind::label;
  int x = 0, y = 0, width = 0, height = 0;  // dialog units
  unsigned flags = flag::visible | flag::tab_stop;
  bool spinner = false;
  std::string text;  // caption, initial content, or a grid column's header

  align alignment = align::left;
  button_variant button = button_variant::plain;
  bool default_button = false;  // the button that Enter activates (a plain or an icon button)
  check_variant check = check_variant::plain;

  // Attributes; each has its neutral value when absent.
  bool ticked = false;
  int max_length = 0;
  value_range range;
  char shortcut = 0;
  int foreground = -1, background = -1;  // 24-bit RGB, red in the low byte
  int font = 0;                          // 0 = the kit's default
  display_format format;
  std::vector<std::string> options;
  int first_option = 0;  // 0-based; -1 shows none
  tab_layout tabs;
  grid_layout grid;

  field_def& hidden() { flags &= ~flag::visible; return *this; }
  field_def& disabled() { flags |= flag::disabled; return *this; }
  field_def& group_start() { flags |= flag::group_start; return *this; }
  field_def& selected() { ticked = true; return *this; }
  field_def& limits(double low, double high) { range = {low, high}; return *this; }
  field_def& fixed(int w, int d) { format = {w, d}; return *this; }
  field_def& max_len(int n) { max_length = n; return *this; }
  field_def& left() { alignment = align::left; return *this; }
  field_def& centre() { alignment = align::centre; return *this; }
  field_def& right() { alignment = align::right; return *this; }
  field_def& with_spinner() { spinner = true; return *this; }
  field_def& size(int w, int h = 0) { width = w; if (h > 0) height = h; return *this; }
  field_def& colours(int fg, int bg = -1) { foreground = fg; background = bg; return *this; }
  field_def& in_font(int n) { font = n; return *this; }
  field_def& key(char c) { shortcut = c; return *this; }
  field_def& as_default() { default_button = true; return *this; }
  field_def& as_icon() { button = button_variant::icon; return *this; }
  field_def& as_toggle() { check = check_variant::toggle; return *this; }
  field_def& text_on_left() { check = check_variant::text_left; return *this; }
  field_def& wrapping() { tabs.wrap = true; return *this; }
  field_def& tab_buttons() { tabs.buttons = true; return *this; }
};

// Field constructors, one per kind.
field_def label(int id, std::string_view text, align a = align::left);
field_def group_box(int id, std::string_view text);
field_def picture(int id, int width, int height);
field_def text_field(int id, std::string_view text = {});
field_def integer_field(int id, std::string_view text = "0");
field_def real_field(int id, std::string_view text, int width = 0, int decimals = 0);
field_def push_button(int id, std::string_view text);
field_def check_box(int id, std::string_view text);
field_def radio_button(int id, std::string_view text);
field_def drop_down(int id, std::initializer_list<std::string_view> options, int first = 0);
field_def tab_control(int id, std::initializer_list<tab_page> pages, int first_page = 0);
field_def grid_field(int id, int columns, int rows, int template_dialog, int label_width = 0,
                     std::initializer_list<std::string_view> row_labels = {});

struct dialog_def {
  int id = 0;
  int width = 0, height = 0;  // dialog units
  dialog_style style = dialog_style::child;
  int font = 0;
  int stretch_field = 0;  // field that grows with the dialog (0 none)
  unsigned resize = 0;    // resize flags
  std::string caption;
  std::vector<field_def> fields;  // tab order and drawing order
};

struct toolbar_def {
  int id = 0;
  int button_width = 0, button_height = 0;  // pixels
  std::vector<int> commands;                // 0 = separator
};

struct string_def {
  int id = 0;
  std::string text;
};

// Pixels are 4 bytes each (0xAARRGGBB), row by row from the top left.
struct image_def {
  int id = 0;
  image_kind kind = image_kind::icon;
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
};

struct font_def {
  int style = 0;  // 0 regular, 1 bold
  int size = 0;   // points
};

struct resource_set {
  std::vector<dialog_def> dialogs;
  std::vector<toolbar_def> toolbars;
  std::vector<string_def> strings;
  std::vector<image_def> images;
  std::vector<font_def> fonts;  // numbered from 1
};

// The tables in use. The set must outlive every use of the kit; the
// programs keep theirs in a function-local static.
void install(const resource_set* set);
const resource_set* installed();

// ---- Lookups ---------------------------------------------------------------

const dialog_def* find_dialog(int id);
// Position of the dialog in the tables, -1 when unknown.
int dialog_index(int id);
// Number of fields of a dialog, -1 when unknown.
int dialog_field_count(int id);
const field_def* find_field(int dialog, int field);
// Position of a field in its dialog's tab order, -1 when unknown.
int field_index(int dialog, int field);

bool field_ticked(int dialog, int field);
int field_max_length(int dialog, int field);
value_range field_range(int dialog, int field);
char field_shortcut(int dialog, int field);
int field_foreground(int dialog, int field);
int field_background(int dialog, int field);
int field_font(int dialog, int field);
display_format field_format(int dialog, int field);
const std::vector<std::string>& field_options(int dialog, int field);
int field_first_option(int dialog, int field);  // -1 also when there is no list
const tab_layout& field_tabs(int dialog, int field);
const grid_layout& field_grid(int dialog, int field);

const toolbar_def* find_toolbar(int id);
const string_def* find_string(int id);
// The string's text, or an empty text when the id is unknown.
std::string string_text(int id);
// The variant of (id, kind) whose size is nearest to the wanted one.
const image_def* find_image(int id, image_kind kind, int width, int height);
int font_count();
const font_def* find_font(int number);

// ---- Builder ---------------------------------------------------------------

// Places fields in rows, inside group boxes, so that no table has to give
// coordinates. A row starts at the left edge of the innermost open group; the
// fields of a row sit side by side with the widths they ask for (a default per
// kind when they ask for none; tab controls, grids and group boxes without a
// width take the rest of the row). A group box spans the width of the group
// it sits in and grows to hold its rows.
//
// Radio groups: the builder sets the group-start flag on every field that is
// not a radio button and on a radio button that follows a non-radio field, so
// a run of consecutive radio buttons is one group. Call start_radio_group()
// to split two runs that touch.
class dialog_builder {
 public:
  dialog_builder(int id, int width, int height, dialog_style style, std::string_view caption = {});

  dialog_builder& font(int n);
  dialog_builder& stretch(int field);
  dialog_builder& resize(unsigned flags);

  dialog_builder& row();
  dialog_builder& add(field_def f);
  dialog_builder& group(int id, std::string_view text);
  dialog_builder& end_group();
  dialog_builder& start_radio_group();

  dialog_def build();

 private:
  struct open_group {
    std::size_t index;
    int left, width, top;
  };
  void finish_row();

  dialog_def def_;
  std::vector<open_group> groups_;
  int left_, width_;
  int y_ = 0, x_ = 0, row_height_ = 0;
  bool new_radio_group_ = false;
};

// A dialog filled field by field at positions the table gives (dialog
// units), in tab order. The radio groups follow the same rule as in
// dialog_builder: consecutive radio buttons form one group, every other field
// ends one, and start_radio_group() splits two runs that touch.
class placed_dialog {
 public:
  placed_dialog(int id, int width, int height, dialog_style style = dialog_style::child,
                std::string_view caption = {});

  placed_dialog& font(int n);
  placed_dialog& stretch(int field);
  placed_dialog& add(field_def f, int x, int y, int width, int height = 0);
  placed_dialog& start_radio_group();

  dialog_def build() const { return def_; }

 private:
  dialog_def def_;
  bool new_radio_group_ = false;
};

// A grid template: one field per column, in order, the field's width being
// the column's width and its text the header.
dialog_def grid_template(int id, std::initializer_list<field_def> columns);

}  // namespace kit::res

#endif
