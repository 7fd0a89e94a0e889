// Lookups in the installed tables, with the neutral answers for what is absent.
#include <cstdlib>
#include <limits>

#include "kit_res.h"

namespace kit::res {
namespace {

// Holds the one pointer that install() sets and every lookup reads, null until then. Only the
// address is kept, so results point straight into the caller's set and stay valid only while its
// vectors are unchanged. Searches run from the front, so among equal identifiers the first entry
// wins, except for images, which are chosen by size.
const resource_set*& current() {
  static const resource_set* set = nullptr;
  return set;
}

const field_def& neutral_field() {
  static const field_def f = [] {
    field_def n;
    // The member's default of 0 would mean the first option; the other defaults are neutral
    // already.
    n.first_option = -1;
    return n;
  }();
  return f;
}

// Lets the attribute getters skip null checks. The fallback is static, so getters that return
// references can hand out its members too.
const field_def& field_or_neutral(int dialog, int field) {
  const field_def* f = find_field(dialog, field);
  return f ? *f : neutral_field();
}

}  // namespace

void install(const resource_set* set) { current() = set; }
const resource_set* installed() { return current(); }

int dialog_index(int id) {
  const resource_set* set = current();
  if (!set) return -1;
  for (std::size_t i = 0; i < set->dialogs.size(); ++i)
    if (set->dialogs[i].id == id) return static_cast<int>(i);
  return -1;
}

const dialog_def* find_dialog(int id) {
  const int i = dialog_index(id);
  // An index of 0 or more proves that a set is installed, so current() needs no check here.
  return i < 0 ? nullptr : &current()->dialogs[static_cast<std::size_t>(i)];
}

int dialog_field_count(int id) {
  const dialog_def* d = find_dialog(id);
  // A known dialog without fields gives 0, which keeps it apart from an unknown one.
  return d ? static_cast<int>(d->fields.size()) : -1;
}

int field_index(int dialog, int field) {
  const dialog_def* d = find_dialog(dialog);
  if (!d) return -1;
  for (std::size_t i = 0; i < d->fields.size(); ++i)
    if (d->fields[i].id == field) return static_cast<int>(i);
  return -1;
}

const field_def* find_field(int dialog, int field) {
  const int i = field_index(dialog, field);
  // The index was found in this same dialog, so find_dialog() cannot return null here.
  return i < 0 ? nullptr : &find_dialog(dialog)->fields[static_cast<std::size_t>(i)];
}

bool field_ticked(int dialog, int field) { return field_or_neutral(dialog, field).ticked; }
int field_max_length(int dialog, int field) { return field_or_neutral(dialog, field).max_length; }
value_range field_range(int dialog, int field) { return field_or_neutral(dialog, field).range; }
char field_shortcut(int dialog, int field) { return field_or_neutral(dialog, field).shortcut; }
int field_foreground(int dialog, int field) { return field_or_neutral(dialog, field).foreground; }
int field_background(int dialog, int field) { return field_or_neutral(dialog, field).background; }
int field_font(int dialog, int field) { return field_or_neutral(dialog, field).font; }
display_format field_format(int dialog, int field) { return field_or_neutral(dialog, field).format; }
const std::vector<std::string>& field_options(int dialog, int field) {
  return field_or_neutral(dialog, field).options;
}
int field_first_option(int dialog, int field) {
  const field_def& f = field_or_neutral(dialog, field);
  // Fields of other kinds keep first_option at 0, so the empty list has to be tested to give -1
  // for them.
  return f.options.empty() ? -1 : f.first_option;
}
const tab_layout& field_tabs(int dialog, int field) { return field_or_neutral(dialog, field).tabs; }
const grid_layout& field_grid(int dialog, int field) { return field_or_neutral(dialog, field).grid; }

const toolbar_def* find_toolbar(int id) {
  if (!current()) return nullptr;
  for (const toolbar_def& t : current()->toolbars)
    if (t.id == id) return &t;
  return nullptr;
}

const string_def* find_string(int id) {
  if (!current()) return nullptr;
  for (const string_def& s : current()->strings)
    if (s.id == id) return &s;
  return nullptr;
}

std::string string_text(int id) {
  const string_def* s = find_string(id);
  // An unknown id and a stored empty text look the same here; find_string() tells them apart.
  return s ? s->text : std::string();
}

const image_def* find_image(int id, image_kind kind, int width, int height) {
  if (!current()) return nullptr;
  const image_def* best = nullptr;
  long best_distance = std::numeric_limits<long>::max();
  for (const image_def& im : current()->images) {
    if (im.id != id || im.kind != kind) continue;
    // Adds the differences in width and height: for a wanted 20 x 20, a 16 x 16 image scores 8 and
    // a 32 x 32 one 24, so the smaller is chosen.
    const long distance = std::labs(static_cast<long>(im.width) - width) +
                          std::labs(static_cast<long>(im.height) - height);
    // The strict comparison leaves a tie with the earlier entry: for 24 x 24, both of those sizes
    // score 16.
    if (distance < best_distance) {
      best = &im;
      best_distance = distance;
    }
  }
  return best;
}

int font_count() { return current() ? static_cast<int>(current()->fonts.size()) : 0; }

const font_def* find_font(int number) {
  // Also covers the case of no installed set, where font_count() is 0 and every number is refused
  // before current() is dereferenced. With three fonts, 1 to 3 pass and 3 reads index 2; 0, a
  // field's mark for the default font, gives null.
  if (number < 1 || number > font_count()) return nullptr;
  return &current()->fonts[static_cast<std::size_t>(number - 1)];
}

}  // namespace kit::res
