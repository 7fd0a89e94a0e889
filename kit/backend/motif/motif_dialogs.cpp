// The Motif backend: dialogs and pages built from the tables, their fields
// refreshed from the model, and the user's actions on them handed to it.
#include "motif_backend.h"

#include <algorithm>
#include <cmath>

#include "os/number_text.h"
#include "pelk_string_utilities.h"

namespace kit::motif {
namespace {

using core::state;
using res::field_kind;
using kit::cell_kind;

// How long a semi-modeless dialog's showing waits for the window manager to
// put it on the screen.
constexpr int shown_limit_ms = 2000;

kit_xm::Align align_of(res::align a) {
  switch (a) {
    case res::align::left: return kit_xm::Align::left;
    case res::align::centre: return kit_xm::Align::centre;
    case res::align::right: return kit_xm::Align::right;
  }
  return kit_xm::Align::left;
}

// The font of a field: its own, else its dialog's, else the kit's.
bool font_of(const res::field_def& f, const res::dialog_def& d, kit_xm::FontSpec& font_spec) {
  int number = f.font != 0 ? f.font : d.font;
  const res::font_def* font = number != 0 ? res::find_font(number) : nullptr;
  if (font == nullptr) return false;
  font_spec = kit_xm::font_for(kit_xm::FontRole::main);
  font_spec.bold = font->style == 1;
  if (font->size > 0) font_spec.points = font->size;
  return true;
}

Pixmap icon_for(Widget over, int id, int width, int height,
               kit_xm::PictureLook look = kit_xm::PictureLook::normal) {
  const res::image_def* image = res::find_image(id, res::image_kind::icon, width, height);
  if (image == nullptr) return XmUNSPECIFIED_PIXMAP;
  std::vector<std::uint8_t> rgba = rgba_bytes(*image);
  return kit_xm::pixmap_from_rgba(over, rgba.data(), image->width, image->height, look);
}

// One spinner step of a number field's text, kept inside the field's range;
// a text that is no number steps from 0. Read and written with a point,
// whatever the locale.
std::string stepped(const core::field_state& f, int direction) {
  double value = 0.0;
  if (!kit::os::parse_real(f.text, value)) value = 0.0;
  value += direction;
  const res::value_range& r = f.def->range;
  if (r.present()) value = std::clamp(value, r.low, r.high);
  if (f.kind == field_kind::integer) return std::to_string(static_cast<long long>(std::llround(value)));
  const int decimals = f.def->format.present() ? std::clamp(f.def->format.decimals, 0, 40) : 0;
  const std::string text = pelk_string_utilities::c_digits(value, std::chars_format::fixed, decimals);
  return text.empty() ? f.text : text;
}

const core::grid_state* grid_of(int dialog, int grid) {
  const core::dialog_state* d = core::find_dialog(dialog);
  const core::field_state* f = d ? d->field(grid) : nullptr;
  return f != nullptr && f->kind == field_kind::grid ? &f->grid : nullptr;
}

kit_xm::CellLook look_of(cell_kind k) {
  switch (k) {
    case cell_kind::check_box: return kit_xm::CellLook::check;
    case cell_kind::toggle: return kit_xm::CellLook::toggle;
    case cell_kind::text: return kit_xm::CellLook::text;
    case cell_kind::integer:
    case cell_kind::real: return kit_xm::CellLook::number;
    case cell_kind::menu: return kit_xm::CellLook::menu;
  }
  return kit_xm::CellLook::text;
}

// The grid view reads every cell from the model as it draws.
Widget build_grid(int dialog, int grid, Widget board) {
  auto column = [dialog, grid](int c) -> const core::grid_column* {
    const core::grid_state* g = grid_of(dialog, grid);
    if (g == nullptr || c < 1 || c > g->column_count()) return nullptr;
    return &g->columns[std::size_t(c - 1)];
  };
  kit_xm::GridSource src;
  src.columns = [dialog, grid] {
    const core::grid_state* g = grid_of(dialog, grid);
    return g ? g->column_count() : 0;
  };
  src.rows = [dialog, grid] {
    const core::grid_state* g = grid_of(dialog, grid);
    return g ? g->rows : 0;
  };
  src.label_width = [dialog, grid] {
    const core::grid_state* g = grid_of(dialog, grid);
    return g ? kit_xm::du_to_px_x(g->label_width) : 0;
  };
  src.header = [column](int c) {
    const core::grid_column* col = column(c);
    return col ? col->header : std::string();
  };
  src.width = [column](int c) {
    const core::grid_column* col = column(c);
    return col ? kit_xm::du_to_px_x(col->rules.width) : 0;
  };
  src.look = [column](int c) {
    const core::grid_column* col = column(c);
    return col ? look_of(col->rules.kind) : kit_xm::CellLook::text;
  };
  src.align = [column](int c) {
    const core::grid_column* col = column(c);
    return col ? align_of(col->rules.alignment) : kit_xm::Align::left;
  };
  src.options = [column](int c) {
    const core::grid_column* col = column(c);
    return col ? col->rules.options : std::vector<std::string>{};
  };
  src.row_label = [dialog, grid](int r) {
    const core::grid_state* g = grid_of(dialog, grid);
    if (g == nullptr || r < 1 || r > int(g->row_labels.size())) return std::string();
    return g->row_labels[std::size_t(r - 1)];
  };
  src.cell = [dialog, grid, column](int c, int r) {
    kit_xm::GridCell out;
    const core::grid_state* g = grid_of(dialog, grid);
    const core::grid_column* col = column(c);
    if (g == nullptr || col == nullptr || r < 1 || r > g->rows) return out;
    const core::grid_cell& cell = g->at(c, r);
    out.text = cell.text;
    out.ticked = cell.tick != 0;
    out.option = cell.option - 1;
    out.enabled = cell.state != core::StateDisabled && col->state != core::StateDisabled &&
                  cell.state != core::StateHidden && col->state != core::StateHidden;
    out.read_only = cell.state == core::StateReadOnly || col->state == core::StateReadOnly;
    out.foreground = cell.foreground;
    out.background = cell.background;
    return out;
  };
  kit_xm::GridCallbacks cb;
  cb.on_edit = [dialog, grid](int c, int r, const std::string& text, bool confirm) {
    if (live()) core::user_cell_edit(dialog, grid, c, r, text, confirm);
  };
  cb.on_tick = [dialog, grid](int c, int r) { if (live()) core::user_cell_tick(dialog, grid, c, r); };
  cb.on_choose = [dialog, grid](int c, int r, int option) {
    if (live()) core::user_cell_choose(dialog, grid, c, r, option + 1);
  };
  cb.on_focus = [dialog, grid](int c, int r) { if (live()) core::user_cell_focus(dialog, grid, c, r); };
  cb.on_leave = [dialog, grid] { if (live()) core::user_leave(dialog, grid); };
  return kit_xm::create_grid(board, std::move(src), std::move(cb));
}

// The field of a dialog that takes the room a larger board gives: the
// table's stretch field, else a tab control one of whose pages grows (a
// page can only grow when its tab control does). 0: the dialog keeps the
// table's places whatever its board.
int growing_field(const core::dialog_state& d) {
  if (d.def == nullptr) return 0;
  if (d.def->stretch_field != 0 && d.field(d.def->stretch_field) != nullptr) return d.def->stretch_field;
  for (const core::field_state& f : d.fields) {
    if (f.kind != field_kind::tab_control) continue;
    for (int page : f.tab.pages) {
      const core::dialog_state* p = core::find_dialog(page);
      if (p != nullptr && p->parent == d.id && growing_field(*p) != 0) return f.id;
    }
  }
  return 0;
}

}  // namespace

dialog_view* backend::find_dialog_view(int id) {
  auto it = dialogs_.find(id);
  return it == dialogs_.end() ? nullptr : &it->second;
}

field_view* backend::find_field_view(int dialog, int field) {
  dialog_view* d = find_dialog_view(dialog);
  if (d == nullptr) return nullptr;
  for (field_view& f : d->fields)
    if (f.id == field) return &f;
  return nullptr;
}

void backend::build_field(dialog_view& view, const core::dialog_state& d, const core::field_state& f,
                          Widget board) {
  const res::field_def& def = *f.def;
  const int dialog = d.id;
  const int id = f.id;
  field_view v;
  v.id = id;
  v.kind = f.kind;
  kit_xm::TextCallbacks text_cb;
  text_cb.on_enter = [this, dialog, id] {
    if (live()) core::user_confirm(dialog, id);
    after_user_action(dialog);
  };
  text_cb.on_edit = [this, dialog, id] {
    field_view* fv = find_field_view(dialog, id);
    if (fv == nullptr || fv->input == nullptr) return;
    kit_xm::publish_text(fv->input);
    if (live() && !core::user_edit(dialog, id, kit_xm::text_value(fv->input)))
      after_user_action(dialog);
  };
  text_cb.on_focus = [this, dialog, id](bool gained) {
    if (gained) {
      if (live()) core::user_focus(dialog, id);
      after_user_action(dialog);
    }
  };
  switch (f.kind) {
    case field_kind::label:
      v.widget = kit_xm::create_label(board, f.text, align_of(def.alignment));
      break;
    case field_kind::group_box:
      v.widget = kit_xm::create_group_box(board, f.text);
      break;
    case field_kind::picture:
      v.widget = kit_xm::create_picture(
          board, icon_for(board, id, kit_xm::du_to_px_x(def.width), kit_xm::du_to_px_y(def.height)));
      break;
    case field_kind::text:
      v.widget = v.input = kit_xm::create_text_field(board, def.max_length, align_of(def.alignment),
                                                     text_cb);
      break;
    case field_kind::integer:
    case field_kind::real:
      if (def.spinner) {
        v.widget = kit_xm::create_spin_field(board, align_of(def.alignment), text_cb,
                                             [this, dialog, id](int direction) {
                                               core::dialog_state* ds = core::find_dialog(dialog);
                                               core::field_state* fs = ds ? ds->field(id) : nullptr;
                                               if (fs == nullptr) return;
                                               std::string next = stepped(*fs, direction);
                                               if (live() && core::user_edit(dialog, id, next))
                                                 if (live()) core::user_confirm(dialog, id);
                                               after_user_action(dialog);
                                             });
        v.input = kit_xm::spin_text(v.widget);
      } else {
        v.widget = v.input = kit_xm::create_text_field(board, 0, align_of(def.alignment), text_cb);
      }
      break;
    case field_kind::push_button: {
      kit_xm::ButtonLook look = kit_xm::ButtonLook::plain;
      Pixmap icon = XmUNSPECIFIED_PIXMAP;
      // Enter presses the default button of a popup only. On a page it would
      // fire from any field of the page (an "Export EoS" from Enter on a
      // check box), so a page draws and treats its default button as plain.
      const bool enter_presses = def.default_button && view.popup;
      if (enter_presses) look = kit_xm::ButtonLook::default_button;
      if (def.button == res::button_variant::icon) {
        look = kit_xm::ButtonLook::icon;
        icon = icon_for(board, id, 16, 16);
      }
      v.widget = kit_xm::create_push_button(board, f.text, icon, look, [this, dialog, id] {
        if (live()) core::user_press(dialog, id);
        after_user_action(dialog);
      });
      if (look == kit_xm::ButtonLook::icon)
        kit_xm::set_disabled_picture(v.widget, icon_for(board, id, 16, 16, kit_xm::PictureLook::disabled));
      if (enter_presses && look == kit_xm::ButtonLook::icon) kit_xm::set_default_button(board, v.widget);
      // A button that shows a picture tells its text as its tool tip, as
      // the toolbars' buttons do.
      if (look == kit_xm::ButtonLook::icon)
        kit_xm::set_tool_tip(v.widget, [dialog, id] {
          const core::dialog_state* ds = core::find_dialog(dialog);
          const core::field_state* fs = ds ? ds->field(id) : nullptr;
          return fs != nullptr ? fs->text : std::string();
        });
      break;
    }
    case field_kind::check_box:
    case field_kind::radio_button: {
      kit_xm::CheckLook look = kit_xm::CheckLook::radio;
      if (f.kind == field_kind::check_box) {
        look = def.check == res::check_variant::toggle      ? kit_xm::CheckLook::toggle_button
               : def.check == res::check_variant::text_left ? kit_xm::CheckLook::text_left
                                                            : kit_xm::CheckLook::plain;
      }
      v.widget = kit_xm::create_check_box(board, f.text, look, [this, dialog, id](bool) {
        if (live()) core::user_tick(dialog, id);
        after_user_action(dialog);
      });
      break;
    }
    case field_kind::drop_down:
      v.widget = kit_xm::create_drop_down(board, f.options, [this, dialog, id](int position) {
        if (live()) core::user_choose(dialog, id, position + 1);
        after_user_action(dialog);
      });
      v.options = f.options;
      break;
    case field_kind::tab_control: {
      kit_xm::TabStyle style;
      style.wrap = def.tabs.wrap;
      style.as_buttons = def.tabs.buttons;
      v.widget = kit_xm::create_tab_control(board, style, [this, dialog, id](int index) {
        field_view* fv = find_field_view(dialog, id);
        if (fv != nullptr && index >= 0 && index < int(fv->pages.size()))
          if (live()) core::user_switch_tab(dialog, id, fv->pages[std::size_t(index)]);
        after_user_action(dialog);
      });
      break;
    }
    case field_kind::grid:
      v.widget = build_grid(dialog, id, board);
      break;
  }
  if (v.widget == nullptr) return;
  kit_xm::place(v.widget, kit_xm::du_to_px_x(def.x), kit_xm::du_to_px_y(def.y),
                kit_xm::du_to_px_x(def.width), kit_xm::du_to_px_y(def.height));
  kit_xm::FontSpec font;
  if (d.def != nullptr && font_of(def, *d.def, font)) kit_xm::set_font(v.widget, font);
  if (f.kind == field_kind::tab_control) {
    for (std::size_t i = 0; i < f.tab.pages.size(); ++i) {
      Widget page = kit_xm::add_tab_page(v.widget, i < f.tab.captions.size() ? f.tab.captions[i] : "");
      v.pages.push_back(f.tab.pages[i]);
      build_dialog(f.tab.pages[i], page, false, view.window);
      view.pages.push_back(f.tab.pages[i]);
    }
    lay_out_tabs(v);
  }
  view.fields.push_back(std::move(v));
}

// A page grows into the room its board has, but no further than the
// window shows of it (with its pane scrolled to the top): at a window
// smaller than the panel, a grid that grew down to the end of a page below
// the window's edge would push the page's other fields out of sight.
void backend::lay_out_tabs(const field_view& tabs) {
  kit_xm::layout_tabs(tabs.widget);
  for (std::size_t i = 0; i < tabs.pages.size(); ++i) {
    Widget board = kit_xm::tab_page(tabs.widget, int(i));
    int width = 0, height = 0;
    kit_xm::widget_size(board, width, height);
    for (const auto& [contents, room] : shown_room_) {
      int x = 0, y = 0;
      if (!kit_xm::offset_within(board, contents, x, y)) continue;
      width = std::min(width, room.first - x);
      height = std::min(height, room.second - y);
      break;
    }
    lay_out(tabs.pages[i], width, height);
  }
}

// A board larger than its dialog: the growing field takes the extra room,
// and the fields below it (right of it) move down (right) by as much, so
// that they keep their places at the board's edges. A board the dialog's
// size, or a dialog that does not grow, keeps the table's places.
void backend::lay_out(int id, int board_width, int board_height) {
  dialog_view* v = find_dialog_view(id);
  const core::dialog_state* d = core::find_dialog(id);
  if (v == nullptr || d == nullptr || d->def == nullptr) return;
  const int grows = growing_field(*d);
  const core::field_state* g = grows != 0 ? d->field(grows) : nullptr;
  if (g == nullptr || g->def == nullptr) return;
  using kit_xm::du_to_px_x;
  using kit_xm::du_to_px_y;
  const int extra_w = std::max(0, board_width - du_to_px_x(d->def->width));
  const int extra_h = std::max(0, board_height - du_to_px_y(d->def->height));
  const int right = du_to_px_x(g->def->x) + du_to_px_x(g->def->width);
  const int bottom = du_to_px_y(g->def->y) + du_to_px_y(g->def->height);
  for (field_view& fv : v->fields) {
    const core::field_state* f = d->field(fv.id);
    if (f == nullptr || f->def == nullptr || fv.widget == nullptr) continue;
    const res::field_def& def = *f->def;
    int x = du_to_px_x(def.x), y = du_to_px_y(def.y);
    int w = du_to_px_x(def.width), h = du_to_px_y(def.height);
    if (fv.id == grows) {
      w += extra_w;
      h += extra_h;
    } else {
      if (x >= right) x += extra_w;
      if (y >= bottom) y += extra_h;
    }
    kit_xm::place(fv.widget, x, y, w, h);
    if (fv.id == grows && fv.kind == field_kind::tab_control) lay_out_tabs(fv);
  }
}

void backend::build_fields(dialog_view& view, const core::dialog_state& d, Widget board) {
  for (const core::field_state& f : d.fields) {
    if (f.def == nullptr) continue;
    build_field(view, d, f, board);
  }
}

// parent: the tab page board for a page, the window's area for window
// contents, the owner for a popup.
void backend::build_dialog(int id, Widget parent, bool popup, int window) {
  const core::dialog_state* d = core::find_dialog(id);
  if (d == nullptr || d->def == nullptr) return;
  destroy_dialog(id);
  dialog_view view;
  view.id = id;
  view.popup = popup;
  view.window = window;
  int width = kit_xm::du_to_px_x(d->def->width);
  int height = kit_xm::du_to_px_y(d->def->height);
  if (popup) {
    view.modality = d->show_type;
    std::string title = d->title.empty() ? d->def->caption : d->title;
    view.board = kit_xm::create_popup(parent, title, width, height,
                                      d->def->style == res::dialog_style::popup_close,
                                      d->show_type == Modeless ? kit_xm::Modality::modeless
                                                               : kit_xm::Modality::modal);
    kit_xm::on_close_box(kit_xm::shell_of(view.board), [id] { if (live()) core::user_close_dialog(id); });
    // Escape leaves a dialog as its close box does (About, the isotherms),
    // or as its Cancel or Exit button does when it has no close box (the
    // Preferences); the model decides, and refuses it for one with neither.
    kit_xm::on_escape_key(kit_xm::shell_of(view.board), [id] { if (live()) core::user_escape(id); });
  } else if (d->parent != 0) {
    view.board = parent;  // a tab page's board
    view.page = true;
  } else {
    view.board = kit_xm::create_board(parent, 0, 0, width, height);
  }
  // The help key in any field of a dialog, its pages' fields included,
  // reaches the board of the dialog itself; a page's board is the tab
  // control's and is passed over.
  if (!view.page) kit_xm::on_help_key(view.board, [id] { if (live()) core::user_help(id); });
  // Insert first: building the fields builds the pages, which look for it.
  dialog_view& placed = dialogs_[id] = std::move(view);
  build_fields(placed, *d, placed.board);
  sync_dialog(id);
  if (growing_field(*d) == 0) return;
  if (placed.page) {
    int w = 0, h = 0;
    kit_xm::widget_size(placed.board, w, h);
    lay_out(id, w, h);
  } else if (!popup) {
    // Window contents grow with the room the window gives them (never below
    // the table's size: a smaller window scrolls them).
    const int design_w = width, design_h = height;
    kit_xm::watch_room(parent, design_w, design_h, [this, id, design_w, design_h](int room_w, int room_h) {
      dialog_view* dv = find_dialog_view(id);
      if (dv == nullptr || dv->board == nullptr) return;
      shown_room_[dv->board] = {room_w, room_h};
      const int w = std::max(design_w, room_w), h = std::max(design_h, room_h);
      int now_w = 0, now_h = 0;
      kit_xm::widget_size(dv->board, now_w, now_h);
      if (now_w != w || now_h != h) XtVaSetValues(dv->board, XmNwidth, w, XmNheight, h, nullptr);
      lay_out(id, w, h);
    });
  }
}

void backend::destroy_dialog(int id) {
  dialog_view* v = find_dialog_view(id);
  if (v == nullptr) return;
  std::vector<int> pages = v->pages;
  Widget board = v->board;
  bool popup = v->popup;
  bool page = v->page;
  std::vector<Widget> fields;
  for (const field_view& f : v->fields) fields.push_back(f.widget);
  dialogs_.erase(id);
  for (int p : pages) dialogs_.erase(p);
  if (popup) {
    kit_xm::destroy(kit_xm::shell_of(board));
  } else if (page) {
    // A page's board belongs to its tab control; only the fields go.
    for (Widget w : fields) kit_xm::destroy(w);
  } else {
    shown_room_.erase(board);
    kit_xm::destroy(board);
  }
}

void backend::dialog_loaded(int dialog) {
  // Loading again builds afresh from the tables: a view that exists shows
  // the old state, so it goes; a dialog that fills a window is rebuilt.
  dialog_view* v = find_dialog_view(dialog);
  if (v == nullptr) return;
  int window = v->window;
  bool popup = v->popup;
  bool page = v->page;
  Widget board = v->board;
  destroy_dialog(dialog);
  const core::dialog_state* d = core::find_dialog(dialog);
  window_view* w = find_window_view(window);
  if (page && d != nullptr)
    build_dialog(dialog, board, false, window);
  else if (!popup && d != nullptr && w != nullptr)
    build_dialog(dialog, w->area, false, window);
  name_windows();
}

void backend::dialog_unloaded(int dialog) {
  destroy_dialog(dialog);
}

void backend::dialog_shown(int dialog) {
  const core::dialog_state* d = core::find_dialog(dialog);
  if (d == nullptr) return;
  if (d->window >= 0) {
    window_view* w = find_window_view(d->window);
    if (w == nullptr) return;
    dialog_view* v = find_dialog_view(dialog);
    if (v == nullptr || v->popup) build_dialog(dialog, w->area, false, d->window);
    name_windows();
    kit_xm::process_pending();
    return;
  }
  if (d->parent != 0) return;
  dialog_view* v = find_dialog_view(dialog);
  if (v == nullptr || !v->popup || v->modality != d->show_type)
    build_dialog(dialog, owner_widget(), true, -1);
  v = find_dialog_view(dialog);
  if (v == nullptr) return;
  kit_xm::show_popup(v->board, d->x, d->y);
  // The program computes behind a semi-modeless dialog and only peeks: it
  // is drawn before the program goes on.
  if (d->show_type == SemiModeless) kit_xm::wait_shown(v->board, shown_limit_ms);
  kit_xm::process_pending();
  name_windows();
}

void backend::dialog_hidden(int dialog) {
  dialog_view* v = find_dialog_view(dialog);
  if (v != nullptr && v->popup) kit_xm::hide_popup(v->board);
}

void backend::dialog_title_changed(int dialog) {
  dialog_view* v = find_dialog_view(dialog);
  const core::dialog_state* d = core::find_dialog(dialog);
  if (v == nullptr || d == nullptr) return;
  if (v->popup) {
    kit_xm::set_title(kit_xm::shell_of(v->board), d->title);
  } else if (d->window >= 0) {
    if (window_view* w = find_window_view(d->window); w && w->handle != 0 && w->shell)
      kit_xm::set_title(w->shell, d->title);
  }
}

void backend::field_changed(int dialog, int field) {
  if (field_view* v = find_field_view(dialog, field)) sync_field(dialog, *v);
}

void backend::tab_changed(int dialog, int tab_field) {
  if (field_view* v = find_field_view(dialog, tab_field)) sync_tabs(dialog, *v);
}

// The grid is drawn when the program next waits: a page written cell by
// cell costs one drawing. A mirror (whose events are another backend's)
// draws at once.
void backend::grid_changed(int dialog, int grid, int, int) {
  if (field_view* v = find_field_view(dialog, grid)) kit_xm::grid_refresh(v->widget);
  if (!live()) kit_xm::draw_pending_grids();
}

void backend::sync_dialog(int id) {
  dialog_view* v = find_dialog_view(id);
  if (v == nullptr) return;
  for (field_view& f : v->fields) sync_field(id, f);
}

void backend::sync_field(int dialog, field_view& v) {
  const core::dialog_state* d = core::find_dialog(dialog);
  const core::field_state* f = d ? d->field(v.id) : nullptr;
  if (f == nullptr || v.widget == nullptr) return;
  // A label, caption or title set again redraws and may ask its board for
  // room: only a change is given to the widget.
  const auto label_changed = [&] {
    if (v.label == f->text) return false;
    v.label = f->text;
    return true;
  };
  switch (v.kind) {
    case field_kind::label:
    case field_kind::push_button:
      if (!(v.kind == field_kind::push_button && f->def->button == res::button_variant::icon) && label_changed())
        kit_xm::set_label(v.widget, f->text);
      if (v.kind == field_kind::label) kit_xm::publish_property(v.widget, "KIT_TEXT", f->text);
      break;
    case field_kind::group_box:
      if (Widget title = XtNameToWidget(v.widget, "title"); title != nullptr && label_changed())
        kit_xm::set_label(title, f->text);
      break;
    case field_kind::text:
    case field_kind::integer:
    case field_kind::real:
      if (kit_xm::text_value(v.input) != f->text) kit_xm::set_text_value(v.input, f->text);
      kit_xm::set_editable(v.input, f->state != core::StateReadOnly);
      kit_xm::publish_text(v.input);
      break;
    case field_kind::check_box:
    case field_kind::radio_button:
      if (label_changed()) kit_xm::set_label(v.widget, f->text);
      kit_xm::set_check_value(v.widget, f->tick != 0);
      kit_xm::publish_property(v.widget, "KIT_TICK", f->tick != 0 ? "1" : "0");
      break;
    case field_kind::drop_down:
      if (v.options != f->options) {
        kit_xm::set_drop_down_options(v.widget, f->options);
        v.options = f->options;
      }
      kit_xm::set_drop_down_value(v.widget, f->option - 1);
      kit_xm::publish_property(v.widget, "KIT_TEXT",
                               f->option >= 1 && f->option <= int(f->options.size())
                                   ? std::string_view(f->options[std::size_t(f->option - 1)])
                                   : std::string_view());
      break;
    case field_kind::tab_control:
      sync_tabs(dialog, v);
      break;
    case field_kind::picture:
    case field_kind::grid:
      break;
  }
  kit_xm::set_shown(v.widget, f->state != core::StateHidden);
  kit_xm::set_enabled(v.widget, f->state != core::StateDisabled);
  if ((f->foreground >= 0 || f->background >= 0) && v.colours != std::pair(f->foreground, f->background)) {
    kit_xm::set_colours(v.input != nullptr ? v.input : v.widget, f->foreground, f->background);
    v.colours = std::pair(f->foreground, f->background);
  }
}

void backend::sync_tabs(int dialog, field_view& v) {
  const core::dialog_state* d = core::find_dialog(dialog);
  const core::field_state* f = d ? d->field(v.id) : nullptr;
  if (f == nullptr) return;
  bool relayout = false;
  for (std::size_t i = 0; i < v.pages.size(); ++i) {
    int state_now = i < f->tab.states.size() ? f->tab.states[i] : core::StateEnabled;
    Widget button = kit_xm::tab_button(v.widget, int(i));
    bool show = state_now != core::StateHidden;
    if (kit_xm::shown(button) != show) {
      kit_xm::set_shown(button, show);
      relayout = true;
    }
    if (i < f->tab.captions.size() && kit_xm::label_text(button) != f->tab.captions[i]) {
      kit_xm::set_label(button, f->tab.captions[i]);
      relayout = true;
    }
    kit_xm::set_tab_enabled(v.widget, int(i), state_now == core::StateEnabled);
    if (v.pages[i] == f->tab.current) kit_xm::set_tab(v.widget, int(i));
  }
  if (relayout) lay_out_tabs(v);
  name_windows();
}

// The model may have refused the action or changed other fields with it
// (the radio button that lost its selection): the view takes its state.
void backend::after_user_action(int dialog) {
  sync_dialog(dialog);
  const core::dialog_state* d = core::find_dialog(dialog);
  if (d != nullptr && d->parent != 0) sync_dialog(d->parent);
}

}  // namespace kit::motif
