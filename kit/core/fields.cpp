// Field reads and writes on the selected dialog, and tab controls. A write
// never sends a message; a read that fails sets the error code and leaves
// the caller's variable alone.
#include <algorithm>
#include <limits>

#include "../os/number_text.h"
#include "backend.h"
#include "model.h"

namespace kit::core {
namespace {

using res::field_kind;

// The kinds whose content is the field's text. Drop-downs, grids, tabs and pictures are refused by
// text_field with ErrField.
bool holds_text(field_kind k) {
  switch (k) {
    case field_kind::label:
    case field_kind::group_box:
    case field_kind::text:
    case field_kind::integer:
    case field_kind::real:
    case field_kind::push_button:
    case field_kind::check_box:
    case field_kind::radio_button: return true;
    default: return false;
  }
}

// The field of the selected dialog; ErrDialog / ErrField and nullptr when
// there is none or it is not of an allowed kind.
template <typename Pred>
field_state* field_of(int id, Pred allowed) {
  dialog_state* d = selected_dialog();
  if (!d) return nullptr;
  field_state* f = d->field(id);
  // An unknown id and a field of the wrong kind give the same error. The pointer returned lies
  // inside the dialog's fields, so it must not be kept once the dialog is unloaded or loaded
  // again.
  if (!f || !allowed(f->kind)) {
    set_error(ErrField);
    return nullptr;
  }
  return f;
}

// Number reads and writes pass through here as well, so a label or a button can hold a number.
field_state* text_field(int id) { return field_of(id, holds_text); }

// Names the selected dialog, which is where field_of found the field.
void changed(int field) { current_backend().field_changed(state().selected, field); }

// All text and number writes to fields end here. The length limit counts bytes and holds for text
// fields only: with a max_length of 4, "abcdef" becomes "abcd", while a number in an integer field
// is never cut. A max_length of 0 means no limit.
void put_text(field_state& f, std::string_view text) {
  f.text = std::string(text);
  if (f.kind == field_kind::text && f.def->max_length > 0 && static_cast<int>(f.text.size()) > f.def->max_length)
    f.text.resize(static_cast<std::size_t>(f.def->max_length));
  // The text now comes from the program, not from the user.
  f.edited = false;
  changed(f.id);
}

// Both ends belong to the range, and a field without a range takes any value.
bool in_range(const res::value_range& r, double v) { return !r.present() || (v >= r.low && v <= r.high); }

// Tells text that is no number (ErrNumber) from a number outside the field's range (ErrRange). v
// may have changed even on failure, so callers pass a local and copy it only on success.
bool read_number(const field_state& f, double& v, bool single) {
  if (!(single ? os::parse_single(f.text, v) : os::parse_real(f.text, v))) {
    set_error(ErrNumber);
    return false;
  }
  if (!in_range(f.def->range, v)) {
    set_error(ErrRange);
    return false;
  }
  return true;
}

field_state* tab_field(int id) {
  return field_of(id, [](field_kind k) { return k == field_kind::tab_control; });
}

// The index found here also serves the captions and states, which run parallel to the pages.
// Returns -1 for a page the tab does not have.
int page_index(const field_state& f, int page) {
  for (std::size_t i = 0; i < f.tab.pages.size(); ++i)
    if (f.tab.pages[i] == page) return static_cast<int>(i);
  return -1;
}

}  // namespace
}  // namespace kit::core

namespace kit {

using namespace core;
using res::field_kind;

void WDialogPutReal(int field, float value, std::string_view format) {
  WDialogPutDouble(field, static_cast<double>(value), format);
}

// The range is not checked on writing: with a range of 0 to 10, 12 is shown, and reading it back
// sets ErrRange.
void WDialogPutDouble(int field, double value, std::string_view format) {
  field_state* f = text_field(field);
  if (!f) return;
  put_text(*f, os::format_real(value, format, f->def->format));
}

void WDialogGetReal(int field, float& value) {
  double v = 0.0;
  field_state* f = text_field(field);
  // The last argument picks the single precision parser, where WDialogGetDouble uses the double
  // one.
  if (!f || !read_number(*f, v, true)) return;
  value = static_cast<float>(v);
}

void WDialogGetDouble(int field, double& value) {
  double v = 0.0;
  field_state* f = text_field(field);
  if (!f || !read_number(*f, v, false)) return;
  value = v;
}

void WDialogPutInteger(int field, int value) {
  field_state* f = text_field(field);
  if (!f) return;
  put_text(*f, std::to_string(value));
}

void WDialogGetInteger(int field, int& value) {
  field_state* f = text_field(field);
  if (!f) return;
  long long v = 0;
  // Parsed as long long first, so that 3000000000 is reported as ErrNumber rather than wrapped
  // into an int.
  if (!os::parse_integer(f->text, v) || v < std::numeric_limits<int>::min() ||
      v > std::numeric_limits<int>::max()) {
    set_error(ErrNumber);
    return;
  }
  if (!in_range(f->def->range, static_cast<double>(v))) {
    set_error(ErrRange);
    return;
  }
  value = static_cast<int>(v);
}

void WDialogPutString(int field, std::string_view text) {
  field_state* f = text_field(field);
  if (!f) return;
  put_text(*f, text);
}

// Gives the text as it stands, with no check against the field's kind or range.
void WDialogGetString(int field, std::string& text) {
  field_state* f = text_field(field);
  if (!f) return;
  text = f->text;
}

void WDialogPutCheckBox(int field, int on) {
  field_state* f = field_of(field, [](field_kind k) { return k == field_kind::check_box; });
  if (!f) return;
  // Any value but 0 is stored as 1.
  f->tick = on != 0 ? 1 : 0;
  changed(field);
}

void WDialogGetCheckBox(int field, int& on) {
  field_state* f = field_of(field, [](field_kind k) { return k == field_kind::check_box; });
  if (!f) return;
  on = f->tick;
}

void WDialogPutRadioButton(int field) {
  dialog_state* d = selected_dialog();
  if (!d) return;
  field_state* f = field_of(field, [](field_kind k) { return k == field_kind::radio_button; });
  if (!f) return;
  // radio_group and select_radio work with positions, so the field's pointer is turned into its
  // index in the dialog's fields.
  select_radio(*d, static_cast<std::size_t>(f - d->fields.data()));
}

// The position counts only the radio buttons of the group, from 1, and any member's id may be
// given. If the third button is ticked the answer is 3; if none is, it is 0.
void WDialogGetRadioButton(int field, int& position) {
  dialog_state* d = selected_dialog();
  if (!d) return;
  field_state* f = field_of(field, [](field_kind k) { return k == field_kind::radio_button; });
  if (!f) return;
  const std::vector<std::size_t> group = radio_group(*d, static_cast<std::size_t>(f - d->fields.data()));
  position = 0;
  for (std::size_t i = 0; i < group.size(); ++i)
    if (d->fields[group[i]].tick) position = static_cast<int>(i) + 1;
}

void WDialogPutMenu(int field, std::span<const std::string> options, int count, int selected) {
  field_state* f = field_of(field, [](field_kind k) { return k == field_kind::drop_down; });
  if (!f) return;
  // A negative count gives an empty list, and a count beyond the span is cut to its size.
  const std::size_t n = std::min(options.size(), static_cast<std::size_t>(std::max(count, 0)));
  f->options.assign(options.begin(), options.begin() + static_cast<std::ptrdiff_t>(n));
  // The new options stay even when the choice is refused: five strings with count 3 and selected 4
  // leave three options, no choice and ErrArgument.
  if (selected < 0 || selected > static_cast<int>(n)) {
    set_error(ErrArgument);
    selected = 0;
  }
  f->option = selected;
  changed(field);
}

void WDialogPutOption(int field, int option) {
  field_state* f = field_of(field, [](field_kind k) { return k == field_kind::drop_down; });
  if (!f) return;
  // Unlike WDialogPutMenu, a bad option here leaves the present choice alone. 0 is allowed and
  // clears it.
  if (option < 0 || option > static_cast<int>(f->options.size())) {
    set_error(ErrArgument);
    return;
  }
  f->option = option;
  changed(field);
}

void WDialogGetMenu(int field, int& option) {
  field_state* f = field_of(field, [](field_kind k) { return k == field_kind::drop_down; });
  if (!f) return;
  option = f->option;
}

void WDialogGetMenu(int field, int& option, std::string& text) {
  field_state* f = field_of(field, [](field_kind k) { return k == field_kind::drop_down; });
  if (!f) return;
  option = f->option;
  // Options count from 1. The load and both writers above keep the choice within the list, which
  // is what makes this index valid.
  text = f->option > 0 ? f->options[static_cast<std::size_t>(f->option - 1)] : std::string();
}

// Empties the field; it does not bring back the contents from the dialog's definition.
void WDialogClearField(int field) {
  dialog_state* d = selected_dialog();
  if (!d) return;
  field_state* f = d->field(field);
  if (!f) {
    set_error(ErrField);
    return;
  }
  switch (f->kind) {
    case field_kind::check_box: f->tick = 0; break;
    case field_kind::radio_button:
      // Clearing any one button clears its whole group, and each member is reported to the
      // backend.
      for (std::size_t m : radio_group(*d, static_cast<std::size_t>(f - d->fields.data()))) {
        d->fields[m].tick = 0;
        changed(d->fields[m].id);
      }
      break;
    case field_kind::drop_down: f->option = 0; break;
    case field_kind::grid:
      // Only the contents go: the layout, headers, states and colours stay.
      for (grid_cell& c : f->grid.cells) {
        c.text.clear();
        c.holds_written = false;
        c.tick = 0;
        c.option = 0;
      }
      // Cell 0, 0 stands for the whole grid, so one call covers all the cells.
      current_backend().grid_changed(d->id, field, 0, 0);
      return;
    case field_kind::tab_control:
    case field_kind::picture: set_error(ErrField); return;
    default: f->text.clear(); f->edited = false; break;
  }
  changed(field);
}

void WDialogFieldState(int field, int new_state) {
  field_state* f = field_of(field, [](field_kind) { return true; });
  if (!f) return;
  // Takes the states as a run of numbers from StateDisabled to StateHidden. A hidden or disabled
  // field can still be read and written by the program.
  if (new_state < StateDisabled || new_state > StateHidden) {
    set_error(ErrArgument);
    return;
  }
  f->state = new_state;
  changed(field);
}

void WDialogFieldOptions(int field, int option, int value) {
  field_state* f = field_of(field, [](field_kind) { return true; });
  if (!f) return;
  // 3 is the one option known here; it switches report_edits on or off.
  if (option == 3) f->report_edits = value != 0;
  else set_error(ErrArgument);
}

void WDialogGetTab(int tab, int& page) {
  field_state* f = tab_field(tab);
  if (!f) return;
  page = f->tab.current;
}

// The page is named by its dialog id, not by its position. The selected dialog does not change, so
// a caller who wants the page's own fields must select that page.
void WDialogSetTab(int tab, int page) {
  field_state* f = tab_field(tab);
  if (!f) return;
  if (page_index(*f, page) < 0) {
    set_error(ErrArgument);
    return;
  }
  // dialog_accepts_input reads this too, so it also settles which page may take input.
  f->tab.current = page;
  current_backend().tab_changed(state().selected, tab);
}

void WDialogTabState(int tab, int page, int new_state) {
  field_state* f = tab_field(tab);
  if (!f) return;
  const int i = page_index(*f, page);
  if (i < 0 || (new_state != StateDisabled && new_state != StateEnabled && new_state != StateHidden)) {
    set_error(ErrArgument);
    return;
  }
  // States get one entry per page when the dialog loads, so the page's index fits.
  f->tab.states[static_cast<std::size_t>(i)] = new_state;
  current_backend().tab_changed(state().selected, tab);
}

void WDialogTabCaption(int tab, int page, std::string_view caption) {
  field_state* f = tab_field(tab);
  if (!f) return;
  const int i = page_index(*f, page);
  if (i < 0) {
    set_error(ErrArgument);
    return;
  }
  // Makes sure there is a caption slot for the page's index before it is written.
  if (f->tab.captions.size() < f->tab.pages.size()) f->tab.captions.resize(f->tab.pages.size());
  f->tab.captions[static_cast<std::size_t>(i)] = std::string(caption);
  current_backend().tab_changed(state().selected, tab);
}

}  // namespace kit
