// Field constructors and the row-and-group layout of dialog_builder.
#include <algorithm>

#include "kit_res.h"

namespace kit::res {
namespace {

// The builder lays fields out from a cursor: x_ and y_ mark the next free place, and left_ and
// width_ the band of the innermost open group. add() moves x_ right, finish_row() moves y_ down,
// and group() and end_group() narrow and restore the band. These distances share the fields'
// dialog units, and end_group() relies on row_gap having been added after each finished row.
constexpr int margin = 6;       // around the dialog's contents
constexpr int gap = 4;          // between fields of a row
constexpr int row_gap = 3;      // between rows
constexpr int group_title = 10; // the caption line of a group box
constexpr int group_pad = 5;    // inside a group box

// Leaves width at 0, which add() reads as a request for the default; a height of 0 is likewise
// filled in later.
field_def make(int id, field_kind kind, std::string_view text, int height) {
  field_def f;
  f.id = id;
  f.kind = kind;
  f.text = std::string(text);
  f.height = height;
  return f;
}

// Sets the group-start flag where a radio group starts or any other field
// stands: a radio button after a non-radio field, or after a call that
// splits two runs.
void mark_group_start(const dialog_def& d, field_def& f, bool split) {
  // Looks at the last field stored, so it must run before the new one is appended. Label, radio,
  // radio flags the label and the first radio button only. Closing a group box stores no field, so
  // a radio run continues across it unless start_radio_group() is called.
  const bool radio = f.kind == field_kind::radio_button;
  const bool after_radio = !d.fields.empty() && d.fields.back().kind == field_kind::radio_button;
  if (!radio || !after_radio || split) f.flags |= flag::group_start;
}

// Widths for fields that ask for none; a full-row kind answers 0.
int default_width(const field_def& f) {
  switch (f.kind) {
    // Estimates 5 units per byte of text plus padding: "Name" gives 5 * 4 + 4 = 24, and a shorter
    // text is held at 20.
    case field_kind::label: return std::max(20, 5 * static_cast<int>(f.text.size()) + 4);
    case field_kind::picture: return 32;
    case field_kind::text: return 120;
    case field_kind::integer: return 40;
    case field_kind::real: return f.format.present() ? 5 * f.format.width + 8 : 50;
    case field_kind::push_button:
      return f.button == button_variant::icon ? 16
                                              : std::max(50, 5 * static_cast<int>(f.text.size()) + 12);
    case field_kind::check_box:
    case field_kind::radio_button:
      return f.check == check_variant::toggle ? std::max(40, 5 * static_cast<int>(f.text.size()) + 12)
                                              : 5 * static_cast<int>(f.text.size()) + 16;
    case field_kind::drop_down: {
      // Starting at 4 keeps an empty or very short list usable, at 5 * 4 + 20 = 40 units.
      std::size_t longest = 4;
      for (const std::string& o : f.options) longest = std::max(longest, o.size());
      return 5 * static_cast<int>(longest) + 20;
    }
    case field_kind::group_box:
    case field_kind::tab_control:
    case field_kind::grid: return 0;
  }
  return 40;
}

}  // namespace

field_def label(int id, std::string_view text, align a) {
  field_def f = make(id, field_kind::label, text, 10);
  f.alignment = a;
  f.flags &= ~flag::tab_stop;
  return f;
}
field_def group_box(int id, std::string_view text) {
  // The height stays 0 until end_group() knows how far the rows inside reach.
  field_def f = make(id, field_kind::group_box, text, 0);
  f.flags &= ~flag::tab_stop;
  return f;
}
field_def picture(int id, int width, int height) {
  field_def f = make(id, field_kind::picture, {}, height);
  f.width = width;
  f.flags &= ~flag::tab_stop;
  return f;
}
field_def text_field(int id, std::string_view text) { return make(id, field_kind::text, text, 12); }
field_def integer_field(int id, std::string_view text) { return make(id, field_kind::integer, text, 12); }
field_def real_field(int id, std::string_view text, int width, int decimals) {
  field_def f = make(id, field_kind::real, text, 12);
  f.format = {width, decimals};
  return f;
}
field_def push_button(int id, std::string_view text) { return make(id, field_kind::push_button, text, 14); }
field_def check_box(int id, std::string_view text) { return make(id, field_kind::check_box, text, 12); }
field_def radio_button(int id, std::string_view text) { return make(id, field_kind::radio_button, text, 12); }
field_def drop_down(int id, std::initializer_list<std::string_view> options, int first) {
  field_def f = make(id, field_kind::drop_down, {}, 12);
  for (std::string_view o : options) f.options.emplace_back(o);
  f.first_option = first;
  return f;
}
field_def tab_control(int id, std::initializer_list<tab_page> pages, int first_page) {
  field_def f = make(id, field_kind::tab_control, {}, 0);
  f.tabs.pages = pages;
  f.tabs.first_page = first_page;
  return f;
}
field_def grid_field(int id, int columns, int rows, int template_dialog, int label_width,
                     std::initializer_list<std::string_view> row_labels) {
  field_def f = make(id, field_kind::grid, {}, 0);
  f.grid.columns = columns;
  f.grid.rows = rows;
  f.grid.template_dialog = template_dialog;
  f.grid.label_width = label_width;
  for (std::string_view l : row_labels) f.grid.row_labels.emplace_back(l);
  return f;
}

// A dialog 200 wide gets a band from 6 to 194, so width_ is 188.
dialog_builder::dialog_builder(int id, int width, int height, dialog_style style, std::string_view caption)
    : left_(margin), width_(width - 2 * margin) {
  def_.id = id;
  def_.width = width;
  def_.height = height;
  def_.style = style;
  def_.caption = std::string(caption);
  y_ = margin;
  x_ = left_;
}

dialog_builder& dialog_builder::font(int n) { def_.font = n; return *this; }
dialog_builder& dialog_builder::stretch(int field) { def_.stretch_field = field; return *this; }
dialog_builder& dialog_builder::resize(unsigned flags) { def_.resize = flags; return *this; }

void dialog_builder::finish_row() {
  // An empty row has height 0 and moves nothing, so repeated calls add no blank space. A row whose
  // tallest field is 14 moves y_ by 17.
  if (row_height_ > 0) y_ += row_height_ + row_gap;
  row_height_ = 0;
  x_ = left_;
}

dialog_builder& dialog_builder::row() {
  finish_row();
  return *this;
}

dialog_builder& dialog_builder::start_radio_group() {
  // Holds for one field: the next add() uses it up, whatever kind that field is.
  new_radio_group_ = true;
  return *this;
}

dialog_builder& dialog_builder::add(field_def f) {
  mark_group_start(def_, f, new_radio_group_);
  new_radio_group_ = false;

  if (f.width <= 0) f.width = default_width(f);
  // What is left of the band after the fields and gaps already placed: with left_ 6, width_ 188
  // and x_ 34 it is 160. Rows never wrap by themselves; a wider field is cut to the room. After a
  // field that fills the band the room is -4, and the next one still gets 8 units beyond the edge,
  // so call row() first.
  const int room = left_ + width_ - x_;
  if (f.width <= 0 || f.width > room) f.width = std::max(room, 8);
  if (f.height <= 0) f.height = 14;
  f.x = x_;
  f.y = y_;
  x_ += f.width + gap;
  row_height_ = std::max(row_height_, f.height);
  def_.fields.push_back(std::move(f));
  return *this;
}

dialog_builder& dialog_builder::group(int id, std::string_view text) {
  // Ends the current row first, so that the box starts below it and not beside its fields.
  finish_row();
  field_def g = group_box(id, text);
  g.flags |= flag::group_start;
  g.x = left_;
  g.y = y_;
  g.width = width_;
  def_.fields.push_back(std::move(g));
  // Keeps an index, since later additions can reallocate the field vector, together with the outer
  // band that end_group() restores.
  groups_.push_back({def_.fields.size() - 1, left_, width_, y_});
  left_ += group_pad;
  width_ -= 2 * group_pad;
  y_ += group_title;
  x_ = left_;
  return *this;
}

dialog_builder& dialog_builder::end_group() {
  if (groups_.empty()) return *this;
  finish_row();
  const open_group g = groups_.back();
  groups_.pop_back();
  field_def& box = def_.fields[g.index];
  // The last row left a row_gap below it, which is taken off before the padding is added. With top
  // 6 and one row of height 12, y_ is 16 + 12 + 3 = 31 and the height 31 - 6 + 5 - 3 = 27; the
  // next row then starts at 36.
  box.height = y_ - g.top + group_pad - row_gap;
  left_ = g.left;
  width_ = g.width;
  y_ = g.top + box.height + row_gap;
  x_ = left_;
  return *this;
}

// Closes open groups from the innermost outwards, so each outer box includes the final height of
// those inside. The result is a copy, and the dialog keeps the height it was given even if the
// rows need more.
dialog_def dialog_builder::build() {
  while (!groups_.empty()) end_group();
  finish_row();
  return def_;
}

placed_dialog::placed_dialog(int id, int width, int height, dialog_style style, std::string_view caption) {
  def_.id = id;
  def_.width = width;
  def_.height = height;
  def_.style = style;
  def_.caption = std::string(caption);
}

placed_dialog& placed_dialog::font(int n) { def_.font = n; return *this; }
placed_dialog& placed_dialog::stretch(int field) { def_.stretch_field = field; return *this; }

placed_dialog& placed_dialog::start_radio_group() {
  new_radio_group_ = true;
  return *this;
}

// Takes the width as given, even 0, with no default or clipping. A height of 0 keeps the one from
// the field's constructor, and 12 serves kinds that have none, such as grids.
placed_dialog& placed_dialog::add(field_def f, int x, int y, int width, int height) {
  mark_group_start(def_, f, new_radio_group_);
  new_radio_group_ = false;
  f.x = x;
  f.y = y;
  f.width = width;
  if (height > 0) f.height = height;
  if (f.height <= 0) f.height = 12;
  def_.fields.push_back(std::move(f));
  return *this;
}

dialog_def grid_template(int id, std::initializer_list<field_def> columns) {
  dialog_def d;
  d.id = id;
  d.width = 1000;
  d.height = 16;
  d.style = dialog_style::grid_template;
  int x = 0;
  // Iterates by value because the elements of an initializer_list are const, and each column is
  // changed and then moved.
  for (field_def c : columns) {
    c.x = x;
    c.y = 0;
    if (c.height <= 0) c.height = 16;
    // Columns touch: widths 40, 60 and 30 start at 0, 40 and 100. No default width is applied, so
    // a column without one takes no space and the next starts at the same x.
    x += c.width;
    d.fields.push_back(std::move(c));
  }
  return d;
}

}  // namespace kit::res
