// The Motif backend: windows, panes, toolbars, status bar, cursor, editor,
// the event loop and the common dialogs.
#include "motif.h"
#include "motif_backend.h"

#include <X11/keysym.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "core/text_wrap.h"
#include "gfx/gfx.h"
#include "gfx/render.h"

namespace kit::motif {
namespace {

using core::state;

backend& the_backend() {
  static backend b;
  return b;
}

bool& feeding() {
  static bool on = true;
  return on;
}

// The backend as the model calls it: each call holds the kit (KitCall), so
// that the thread that draws while the program works (draw_while_busy)
// calls X only while the program is outside.
struct held_backend final : core::backend {
  using K = kit_xm::KitCall;
  motif::backend& b = the_backend();
  void window_opened(int h) override { K k; b.window_opened(h); }
  void window_closed(int h) override { K k; b.window_closed(h); }
  void dialog_loaded(int d) override { K k; b.dialog_loaded(d); }
  void dialog_unloaded(int d) override { K k; b.dialog_unloaded(d); }
  void dialog_shown(int d) override { K k; b.dialog_shown(d); }
  void dialog_hidden(int d) override { K k; b.dialog_hidden(d); }
  void dialog_title_changed(int d) override { K k; b.dialog_title_changed(d); }
  void field_changed(int d, int f) override { K k; b.field_changed(d, f); }
  void tab_changed(int d, int t) override { K k; b.tab_changed(d, t); }
  void grid_changed(int d, int g, int c, int r) override { K k; b.grid_changed(d, g, c, r); }
  void status_bar_changed() override { K k; b.status_bar_changed(); }
  void toolbar_changed(int c) override { K k; b.toolbar_changed(c); }
  void cursor_changed() override { K k; b.cursor_changed(); }
  void editor_changed(int w) override { K k; b.editor_changed(w); }
  void graphics_changed(int w) override { K k; b.graphics_changed(w); }
  void flush() override { K k; b.flush(); }
  void wait_event() override { K k; b.wait_event(); }
  void poll_events() override { K k; b.poll_events(); }
  void wake_in(int ms) override { K k; b.wake_in(ms); }
  int message_box(const core::message_box_request& r) override { K k; return b.message_box(r); }
  core::file_answer select_file(const core::file_request& r) override { K k; return b.select_file(r); }
  core::colour_answer select_colour(int rgb) override { K k; return b.select_colour(rgb); }
  core::band_answer rubber_band(int mode, float x, float y) override { K k; return b.rubber_band(mode, x, y); }
  bool open_help(const std::string& viewer, const std::string& file, int topic, std::string& reason) override {
    K k;
    return b.open_help(viewer, file, topic, reason);
  }
  void screen(int& width, int& height, int& depth) override { K k; b.screen(width, height, depth); }
  void graphics_size(int w, int& width, int& height) override { K k; b.graphics_size(w, width, height); }
  std::string resource(const std::string& name) override { K k; return b.resource(name); }
};

held_backend& the_held_backend() {
  static held_backend b;
  return b;
}

// Whether each pane's display list is published on its window, for the
// window tests: they set KALVOR7_PUBLISH_GFX=1.
bool display_lists_published() {
  static const bool on = [] {
    const char* v = std::getenv("KALVOR7_PUBLISH_GFX");
    return v != nullptr && std::string_view(v) == "1";
  }();
  return on;
}

// The size of a child window that has neither a size nor a dialog.
constexpr int default_child_width = 640, default_child_height = 480;

// Window sizes of the root: the model's, or the size of its contents (then
// true: the size is the work area's, without toolbar and status bar).
bool window_size(const core::window_state& w, int& width, int& height) {
  width = w.width;
  height = w.height;
  bool contents = false;
  if ((width <= 0 || height <= 0 || (w.flags & WinSizeToDialog)) && w.dialog != 0) {
    if (const res::dialog_def* d = res::find_dialog(w.dialog)) {
      width = kit_xm::du_to_px_x(d->width);
      height = kit_xm::du_to_px_y(d->height);
      contents = true;
    }
  }
  if (width <= 0) width = 0;
  if (height <= 0) height = 0;
  return contents;
}

std::vector<std::pair<std::string, std::string>> filter_pairs(const std::string& filter) {
  std::vector<std::pair<std::string, std::string>> out;
  std::size_t pos = 0;
  while (pos < filter.size()) {
    std::size_t bar1 = filter.find('|', pos);
    if (bar1 == std::string::npos) break;
    std::size_t bar2 = filter.find('|', bar1 + 1);
    std::string pattern =
        filter.substr(bar1 + 1, bar2 == std::string::npos ? std::string::npos : bar2 - bar1 - 1);
    out.emplace_back(filter.substr(pos, bar1 - pos), pattern);
    if (bar2 == std::string::npos) break;
    pos = bar2 + 1;
  }
  return out;
}

}  // namespace

bool live() { return feeding(); }

namespace {

// Whether the program has waited for a message: its start-up (settings
// read) is behind it.
bool& waited() {
  static bool w = false;
  return w;
}

}  // namespace

namespace {

// What the program's last words reach once the display has gone: no window
// can show, so a message goes to stderr and a question is answered No.
struct display_gone final : core::backend {
  void wait_event() override {}
  int message_box(const core::message_box_request& r) override {
    std::fprintf(stderr, "%s: %s\n", r.title.c_str(), r.text.c_str());
    return 2;
  }
  core::file_answer select_file(const core::file_request&) override { return {}; }
  core::colour_answer select_colour(int) override { return {}; }
  core::band_answer rubber_band(int, float, float) override { return {}; }
};

}  // namespace

void on_display_lost(void (*last_words)()) {
  kit_xm::on_display_lost([last_words] {
    static display_gone gone;
    core::use_backend(&gone);
    core::mirror_views(nullptr);
    if (waited() && last_words != nullptr) last_words();
  });
}

bool use(int& argc, char** argv, std::string& error) {
  // A write to a display, pipe or socket whose reader has gone fails with
  // EPIPE instead of ending the program: a lost display then reaches its
  // handler, which writes the settings. Commands the kit starts get the
  // default back.
  ::signal(SIGPIPE, SIG_IGN);
  if (!kit_xm::open_app(argc, argv, error)) return false;
  feeding() = true;
  core::use_backend(&the_held_backend());
  kit_xm::draw_while_busy();
  return true;
}

bool mirror(int& argc, char** argv, std::string& error) {
  if (!kit_xm::open_app(argc, argv, error)) return false;
  feeding() = false;
  core::mirror_views(&the_backend());
  return true;
}

// Window space covers the pane's pixels edge to edge: pixel x spans
// [x / width, (x + 1) / width], and a pointer on it stands at its centre.
void pixels_to_units(int window, Widget pane, int x, int y, float& gx, float& gy) {
  int w = 1, h = 1;
  kit_xm::widget_size(pane, w, h);
  w = std::max(w, 1);
  h = std::max(h, 1);
  gfx::window_to_graphics(window, (x + 0.5) / w, 1.0 - (y + 0.5) / h, gx, gy);
}

void units_to_pixels(int window, Widget pane, float gx, float gy, int& x, int& y) {
  int w = 1, h = 1;
  kit_xm::widget_size(pane, w, h);
  double wx = 0.0, wy = 0.0;
  gfx::graphics_to_window(window, gx, gy, wx, wy);
  const auto pixel = [](double v) { return std::isfinite(v) ? int(std::lround(std::clamp(v, -1e6, 1e6))) : 0; };
  x = pixel(wx * w - 0.5);
  y = pixel((1.0 - wy) * h - 0.5);
}

std::vector<std::uint8_t> rgba_bytes(const res::image_def& image) {
  std::vector<std::uint8_t> out;
  out.reserve(image.pixels.size() * 4);
  for (std::uint32_t p : image.pixels) {
    out.push_back(std::uint8_t((p >> 16) & 0xff));
    out.push_back(std::uint8_t((p >> 8) & 0xff));
    out.push_back(std::uint8_t(p & 0xff));
    out.push_back(std::uint8_t((p >> 24) & 0xff));
  }
  return out;
}

int key_code(unsigned long sym) {
  if (sym >= XK_F1 && sym <= XK_F12) return KeyF1 + int(sym - XK_F1);
  if (sym == XK_Return || sym == XK_KP_Enter) return KeyReturn;
  if (sym == XK_Escape) return KeyEscape;
  if (sym >= 0x20 && sym < 0x7f) return int(sym);
  return 0;
}

window_view* backend::find_window_view(int handle) {
  auto it = windows_.find(handle);
  return it == windows_.end() ? nullptr : &it->second;
}

Widget backend::owner_widget() {
  window_view* root = find_window_view(0);
  return root != nullptr ? root->form : kit_xm::app_shell();
}

void backend::add_toolbar(Widget bar, int toolbar_id) {
  const res::toolbar_def* t = res::find_toolbar(toolbar_id);
  if (t == nullptr || bar == nullptr) return;
  int buttons = int(std::count_if(t->commands.begin(), t->commands.end(),
                                  [](int c) { return c != 0; }));
  const res::image_def* strip = res::find_image(toolbar_id, res::image_kind::bitmap,
                                                buttons * t->button_width, t->button_height);
  std::vector<std::uint8_t> pixels;
  if (strip != nullptr) pixels = rgba_bytes(*strip);
  int cell = 0;
  for (int command : t->commands) {
    if (command == 0) {
      kit_xm::toolbar_add_separator(bar, t->button_height);
      continue;
    }
    Pixmap picture = XmUNSPECIFIED_PIXMAP, disabled = XmUNSPECIFIED_PIXMAP;
    if (strip != nullptr) {
      picture = kit_xm::pixmap_from_strip(bar, pixels.data(), strip->width, strip->height, cell);
      disabled = kit_xm::pixmap_from_strip(bar, pixels.data(), strip->width, strip->height, cell,
                                           kit_xm::PictureLook::disabled);
    }
    ++cell;
    std::string tip = res::string_text(command);
    // Every toolbar button can show a tick; a press never sets one itself:
    // the program does, so the view takes the model's state right after.
    Widget b = kit_xm::toolbar_add_button(bar, picture, tip.empty() ? std::to_string(command) : tip,
                                          tip, true, t->button_width, t->button_height,
                                          [this, command] {
                                            if (live()) core::user_command(command);
                                            toolbar_changed(command);
                                          });
    kit_xm::set_disabled_picture(b, disabled);
    tools_.push_back({command, b});
    toolbar_changed(command);
  }
}

void backend::watch_geometry(int handle, Widget shell) {
  XtAddEventHandler(
      shell, StructureNotifyMask, False,
      [](Widget w, XtPointer client, XEvent* e, Boolean*) {
        if (e->type != ConfigureNotify) return;
        int x = 0, y = 0, width = 0, height = 0;
        kit_xm::shell_position(w, x, y);
        kit_xm::widget_size(w, width, height);
        if (live()) core::user_window_geometry(int(reinterpret_cast<std::intptr_t>(client)), x, y, width,
                                   height);
      },
      reinterpret_cast<XtPointer>(std::intptr_t(handle)));
}

void backend::build_root(const core::window_state& w) {
  int width = 0, height = 0;
  const bool fits_contents = window_size(w, width, height);
  // A root window without a size or contents is sized by the kit: the panes
  // a split adds later have room in it.
  root_sized_by_program_ = w.dialog == 0 && w.width > 0 && w.height > 0;
  if (w.dialog == 0 && (width <= 0 || height <= 0)) {
    width = 1000;
    height = 700;
  }
  window_view v;
  v.handle = 0;
  v.form = kit_xm::create_window(nullptr, w.title, w.x, w.y, width, height);
  v.shell = kit_xm::shell_of(v.form);
  v.frame = kit_xm::create_main_frame(v.form, w.toolbar != 0, (w.flags & WinStatusBar) != 0);
  v.area = v.frame.work;
  // A window that holds a dialog scrolls it where the window is smaller
  // (a screen lower than the dialog).
  if (w.dialog != 0) v.area = kit_xm::create_scrolled_area(v.frame.work);
  // A window sized to its dialog gives the dialog the whole work area: the
  // toolbar and the status bar come on top of it.
  if (fits_contents && width > 0 && height > 0)
    kit_xm::size_work_area(v.frame, width, height, w.dialog != 0 ? kit_xm::scroll_bar_room(v.area) : 0);
  kit_xm::on_close_box(v.shell, [] { if (live()) core::user_close_window(0); });
  watch_geometry(0, v.shell);
  windows_[0] = v;
  add_toolbar(v.frame.toolbar, w.toolbar);
  status_widths_.clear();
  status_bar_changed();
  kit_xm::show_window(v.shell);
}

void backend::build_pane(const core::window_state& w) {
  window_view* root = find_window_view(0);
  if (root == nullptr) return;
  if (split_.paned == nullptr) {
    int dialog_width = w.width;
    first_pane_sized_ = w.width > 0;
    if (dialog_width <= 0 && w.dialog != 0)
      if (const res::dialog_def* d = res::find_dialog(w.dialog))
        dialog_width = kit_xm::du_to_px_x(d->width) + 32;  // room for the scroll bar and frame
    if (dialog_width <= 0) dialog_width = 400;
    int width = 0, height = 0;
    kit_xm::widget_size(root->shell, width, height);
    if (root_sized_by_program_) {
      // The window keeps the size the program gave it: the dialog pane
      // scrolls, and the graphics pane beside it keeps a usable width.
      dialog_width = std::max(40, std::min(dialog_width, width - min_graphics_width));
    } else {
      // A window the kit sized grows so that the dialog fits beside a
      // graphics pane of a usable width.
      int dialog_height = 0;
      if (const res::dialog_def* d = w.dialog != 0 ? res::find_dialog(w.dialog) : nullptr)
        dialog_height = kit_xm::du_to_px_y(d->height) + 90;  // toolbar and status bar
      int want_w = std::max(width, dialog_width + 420);
      int want_h = std::max(height, dialog_height);
      if (want_w != width || want_h != height)
        XtVaSetValues(root->shell, XmNwidth, want_w, XmNheight, want_h, nullptr);
    }
    split_ = kit_xm::create_split(root->frame.work, dialog_width, false);
  } else if (w.width > 0 && !first_pane_sized_) {
    // Only the second pane has a size: the first takes the rest.
    int width = 0, height = 0;
    kit_xm::widget_size(root->frame.work, width, height);
    kit_xm::set_split_width(split_, std::max(40, width - w.width - kit_xm::split_sash_width));
  }
  window_view v;
  v.handle = w.handle;
  v.shell = root->shell;
  if (w.graphics) {
    v.form = split_.graphics_side;
    if (w.toolbar != 0) add_toolbar(kit_xm::add_graphics_toolbar(split_), w.toolbar);
    int handle = w.handle;
    kit_xm::PaneCallbacks cb;
    cb.on_button = [this, handle](const kit_xm::PointerEvent& e) {
      window_view* pv = find_window_view(handle);
      if (pv == nullptr) return;
      float gx = 0, gy = 0;
      pixels_to_units(handle, pv->graphics, e.x, e.y, gx, gy);
      if (live()) core::user_mouse(e.pressed ? MouseButDown : MouseButUp, handle, e.button, gx, gy);
    };
    cb.on_motion = [this, handle](const kit_xm::PointerEvent& e) {
      window_view* pv = find_window_view(handle);
      if (pv == nullptr) return;
      float gx = 0, gy = 0;
      pixels_to_units(handle, pv->graphics, e.x, e.y, gx, gy);
      if (live()) core::user_mouse(MouseMove, handle, 0, gx, gy);
    };
    cb.on_key = [handle](unsigned long sym, int, int) {
      if (int code = key_code(sym); code != 0 && live()) core::user_key(handle, code);
    };
    // The picture at the new size at once, from the display list; the
    // program hears of it with one Resize, however many steps the user's
    // drag took.
    cb.on_resize = [this, handle](int, int) {
      draw_graphics(handle);
      if (live()) core::user_expose(handle, Resize);
    };
    v.graphics = kit_xm::create_graphics_pane(split_.graphics_area, 0xffffff, std::move(cb));
    v.area = split_.graphics_area;
  } else {
    v.form = split_.dialog_scroller;
    v.area = split_.dialog_area;
  }
  windows_[w.handle] = v;
}

void backend::build_child(const core::window_state& w) {
  int width = 0, height = 0;
  window_size(w, width, height);
  // A child without a size of its own or from its contents (an editor
  // window, say) gets the kit's default size in what was left open.
  if (width <= 0) width = default_child_width;
  if (height <= 0) height = default_child_height;
  window_view v;
  v.handle = w.handle;
  v.form = kit_xm::create_window(owner_widget(), w.title, w.x, w.y, width, height);
  v.shell = kit_xm::shell_of(v.form);
  v.area = v.form;
  int handle = w.handle;
  kit_xm::on_close_box(v.shell, [handle] { if (live()) core::user_close_window(handle); });
  watch_geometry(handle, v.shell);
  windows_[handle] = v;
  kit_xm::show_window(v.shell);
}

void backend::window_opened(int handle) {
  const core::window_state* w = core::find_window(handle);
  if (w == nullptr) return;
  // A root window opened anew (after WInitialise, say) replaces every view
  // of the run before.
  if (handle == 0 && find_window_view(0) != nullptr) window_closed(0);
  if (handle == 0) {
    std::vector<int> stale;
    for (auto& [id, d] : dialogs_) stale.push_back(id);
    for (int id : stale) destroy_dialog(id);
  }
  if (find_window_view(handle) != nullptr) return;
  switch (w->kind) {
    case core::window_kind::root: build_root(*w); break;
    case core::window_kind::pane: build_pane(*w); break;
    case core::window_kind::child: build_child(*w); break;
  }
  name_windows();
  kit_xm::process_pending();
  if (w->kind == core::window_kind::pane) kit_xm::release_split(split_);
  set_root_minimum(*w);
}

void backend::set_root_minimum(const core::window_state& opened) {
  window_view* root = find_window_view(0);
  if (root == nullptr) return;
  int width = 0, height = 0;
  kit_xm::widget_size(root->shell, width, height);
  if (opened.kind == core::window_kind::root && opened.dialog != 0) {
    // A window that holds one dialog: all of it.
    kit_xm::set_minimum_size(root->shell, width, height);
  } else if (opened.kind == core::window_kind::pane && opened.graphics) {
    // The panes as laid out now; the dialog pane keeps its width.
    int graphics_w = 0, graphics_h = 0;
    kit_xm::widget_size(split_.graphics_area, graphics_w, graphics_h);
    kit_xm::keep_panel_width(split_, min_graphics_width);
    kit_xm::set_minimum_size(root->shell, width - graphics_w + std::min(graphics_w, min_graphics_width),
                             height - graphics_h + std::min(graphics_h, min_graphics_height));
  }
}

void backend::window_closed(int handle) {
  window_view* v = find_window_view(handle);
  if (v == nullptr) return;
  // Views of dialogs that filled the window go with it.
  std::vector<int> gone;
  for (auto& [id, d] : dialogs_)
    if (d.window == handle || (handle == 0 && !d.popup)) gone.push_back(id);
  for (int id : gone) dialogs_.erase(id);
  if (handle == 0) {
    Widget shell = v->shell;
    windows_.clear();
    dialogs_.clear();
    tools_.clear();
    split_ = {};
    kit_xm::destroy(shell);
  } else if (v->shell != nullptr && (windows_.count(0) == 0 || v->shell != windows_[0].shell)) {
    kit_xm::destroy(v->shell);
    windows_.erase(handle);
  } else {
    windows_.erase(handle);
  }
  kit_xm::process_pending();
}

void backend::status_bar_changed() {
  window_view* root = find_window_view(0);
  if (root == nullptr || root->frame.status == nullptr) return;
  const auto& widths = state().status_widths;
  if (widths != status_widths_) {
    kit_xm::status_set_parts(root->frame.status, widths.empty() ? std::vector<int>{-1} : widths);
    status_widths_ = widths;
  }
  const auto& texts = state().status_texts;
  for (std::size_t i = 0; i < texts.size(); ++i)
    kit_xm::status_set_text(root->frame.status, int(i), texts[i]);
}

void backend::toolbar_changed(int command) {
  auto it = state().toolbar.find(command);
  if (it == state().toolbar.end()) return;
  for (const tool_view& t : tools_) {
    if (t.command != command) continue;
    kit_xm::set_enabled(t.button, it->second.enabled != 0);
    kit_xm::toolbar_set_pressed(t.button, it->second.ticked != 0);
  }
}

void backend::cursor_changed() {
  kit_xm::PointerShape shape = kit_xm::PointerShape::arrow;
  switch (state().cursor) {
    case 1: shape = kit_xm::PointerShape::hourglass; break;
    case 2: shape = kit_xm::PointerShape::cross; break;
    case 3: shape = kit_xm::PointerShape::cross; break;
    default: break;
  }
  for (auto& [handle, v] : windows_) {
    if (v.graphics != nullptr) kit_xm::set_cursor(v.graphics, shape);
    if (v.shell != nullptr && shape == kit_xm::PointerShape::hourglass)
      kit_xm::set_cursor(v.shell, shape);
    else if (v.shell != nullptr)
      kit_xm::set_cursor(v.shell, kit_xm::PointerShape::arrow);
  }
  kit_xm::flush();
}

void backend::editor_changed(int window) {
  window_view* v = find_window_view(window);
  const core::window_state* w = core::find_window(window);
  if (v == nullptr || w == nullptr || !w->has_editor) return;
  if (v->editor == nullptr) v->editor = kit_xm::create_editor(v->area, true);
  // The model keeps the text as written (lines may end in CR LF); the view
  // shows line feeds only.
  std::string shown;
  shown.reserve(w->editor_text.size());
  for (char c : w->editor_text)
    if (c != '\r') shown.push_back(c);
  if (shown.compare(0, v->editor_shown.size(), v->editor_shown) == 0 &&
      shown.size() >= v->editor_shown.size())
    kit_xm::editor_append(v->editor, std::string_view(shown).substr(v->editor_shown.size()));
  else
    kit_xm::set_editor_text(v->editor, shown);
  v->editor_shown = std::move(shown);
}

void backend::graphics_changed(int window) { changed_graphics_.insert(window); }

void backend::draw_graphics(int handle) {
  changed_graphics_.erase(handle);
  window_view* v = find_window_view(handle);
  if (v == nullptr || v->graphics == nullptr) return;
  const gfx::display_list& list = gfx::list_of(handle);
  kit_xm::pane_draw(v->graphics, [&list](cairo_t* cr, int width, int height) {
    gfx::render(list, cr, width, height);
  });
  // What the pane shows, for tools that read windows (the window tests),
  // only when asked: the text of a list of a million points runs to tens of
  // megabytes, made again at every redraw.
  if (display_lists_published()) kit_xm::publish_property(v->graphics, "KIT_GFX", gfx::dump(list));
}

void backend::draw_changed_graphics() {
  const std::set<int> changed = std::move(changed_graphics_);
  changed_graphics_.clear();
  for (int handle : changed) draw_graphics(handle);
}

void backend::graphics_size(int window, int& width, int& height) {
  width = 800;
  height = 600;
  window_view* v = find_window_view(window);
  if (v == nullptr || v->graphics == nullptr) return;
  int w = 0, h = 0;
  kit_xm::widget_size(v->graphics, w, h);
  if (w > 1 && h > 1) {
    width = w;
    height = h;
  }
}

void backend::flush() {
  draw_changed_graphics();
  kit_xm::process_pending();
}

void backend::wait_event() {
  waited() = true;
  draw_changed_graphics();
  kit_xm::process_one(true);
}

void backend::poll_events() {
  draw_changed_graphics();
  kit_xm::process_pending();
}

void backend::wake_in(int milliseconds) {
  if (wake_pending_ || kit_xm::app_context() == nullptr) return;
  wake_pending_ = true;
  // The timer is an event of its own: the wait it ends returns to the
  // model, which looks at what it asked for.
  kit_xm::after(milliseconds, [this] { wake_pending_ = false; });
}

int backend::message_box(const core::message_box_request& r) {
  kit_xm::BoxButtons buttons = kit_xm::BoxButtons::ok;
  switch (r.buttons) {
    case ButtonOKCancel: buttons = kit_xm::BoxButtons::ok_cancel; break;
    case ButtonYesNo: buttons = kit_xm::BoxButtons::yes_no; break;
    case ButtonYesNoCancel: buttons = kit_xm::BoxButtons::yes_no_cancel; break;
    default: break;
  }
  kit_xm::BoxIcon icon = kit_xm::BoxIcon::none;
  switch (r.icon) {
    case IconStop: icon = kit_xm::BoxIcon::error; break;
    case IconQuestion: icon = kit_xm::BoxIcon::question; break;
    case IconExclamation: icon = kit_xm::BoxIcon::warning; break;
    case IconInformation: icon = kit_xm::BoxIcon::information; break;
    default: break;
  }
  // A long text is broken into lines, so that the box stays inside the
  // screen with its icon, margins and frame.
  int screen_width = 0, screen_height = 0;
  kit_xm::screen_size(screen_width, screen_height);
  const std::string text = core::wrap_lines(r.text, std::max(200, screen_width * 3 / 4), kit_xm::box_text_width);
  return kit_xm::message_box(owner_widget(), text, r.title, buttons, icon, r.default_button);
}

core::file_answer backend::select_file(const core::file_request& r) {
  std::vector<kit_xm::FileFilter> filters;
  for (auto& [description, pattern] : filter_pairs(r.filter)) filters.push_back({description, pattern});
  char buf[4096];
  std::string dir = getcwd(buf, sizeof buf) != nullptr ? std::string(buf) : std::string(".");
  std::string name = r.name;
  // A name with a folder opens the chooser there.
  if (auto slash = name.rfind('/'); slash != std::string::npos) {
    dir = slash == 0 ? "/" : name.substr(0, slash);
    name = name.substr(slash + 1);
  }
  kit_xm::FileChoice c = kit_xm::choose_file(owner_widget(), r.title, filters, dir, name,
                                             (r.flags & SelectSave) != 0);
  core::file_answer a;
  a.ok = c.accepted;
  a.path = c.path;
  a.filter = c.filter + 1;
  return a;
}

core::colour_answer backend::select_colour(int rgb) {
  core::colour_answer a;
  a.rgb = rgb;
  a.ok = kit_xm::choose_colour(owner_widget(), "Colour", a.rgb);
  return a;
}

core::band_answer backend::rubber_band(int, float x, float y) {
  core::band_answer a;
  window_view* pane = nullptr;
  if (window_view* v = find_window_view(state().selected_window); v && v->graphics) pane = v;
  for (auto& [h, v] : windows_)
    if (pane == nullptr && v.graphics != nullptr) pane = &v;
  if (pane == nullptr) return a;
  draw_changed_graphics();
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  units_to_pixels(pane->handle, pane->graphics, x, y, x0, y0);
  if (kit_xm::rubber_band(pane->graphics, x0, y0, x1, y1, gfx::drawing_colour(pane->handle))) {
    a.completed = true;
    pixels_to_units(pane->handle, pane->graphics, x1, y1, a.x, a.y);
  }
  return a;
}

void backend::screen(int& width, int& height, int& depth) {
  kit_xm::screen_size(width, height);
  Display* d = kit_xm::display();
  depth = DefaultDepth(d, DefaultScreen(d));
}

std::string backend::resource(const std::string& name) { return kit_xm::string_resource(name); }

void backend::name_windows() {
  for (auto& [id, d] : dialogs_)
    for (field_view& f : d.fields) {
      std::string name = "kit:" + std::to_string(id) + ":" + std::to_string(f.id);
      kit_xm::name_window(f.input != nullptr ? f.input : f.widget, name);
      if (f.input != nullptr) kit_xm::publish_text(f.input);
      const core::field_state* s = core::find_dialog(id) ? core::find_dialog(id)->field(f.id) : nullptr;
      if (f.kind == res::field_kind::label && s != nullptr) kit_xm::publish_property(f.widget, "KIT_TEXT", s->text);
      // A box built before its window existed (a popup's, at its first
      // showing) publishes its tick once it has one.
      if ((f.kind == res::field_kind::check_box || f.kind == res::field_kind::radio_button) && s != nullptr)
        kit_xm::publish_property(f.widget, "KIT_TICK", s->tick != 0 ? "1" : "0");
      if (f.kind == res::field_kind::tab_control)
        for (std::size_t i = 0; i < f.pages.size(); ++i)
          kit_xm::name_window(kit_xm::tab_button(f.widget, int(i)),
                              name + ":" + std::to_string(f.pages[i]));
    }
  for (const tool_view& t : tools_)
    kit_xm::name_window(t.button, "kit:command:" + std::to_string(t.command));
  for (auto& [handle, v] : windows_) {
    if (v.graphics != nullptr) kit_xm::name_window(v.graphics, "kit:graphics:" + std::to_string(handle));
    if (v.frame.status != nullptr) {
      kit_xm::name_window(v.frame.status, "kit:status");
      kit_xm::publish_status(v.frame.status);
    }
  }
}

}  // namespace kit::motif
