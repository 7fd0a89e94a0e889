// A second backend that shows the model's views while the chosen one keeps
// the events and the answers: a display backend's tests run the model's
// tests with their scripted user and watch the real views follow.
#include "backend.h"

namespace kit::core {
namespace {

// Passes each model notification to two backends, main first and then views, so both follow the
// same changes in the same order. Calls that wait for events, ask the user or fetch data go to
// main alone. mirror_views() stores the second backend and with_mirror() pairs it with the chosen
// one, or hands the chosen one back when there is nothing to pair.
struct tee final : backend {
  backend* main = nullptr;
  backend* views = nullptr;

  void window_opened(int h) override {
    main->window_opened(h);
    views->window_opened(h);
  }
  void window_closed(int h) override {
    main->window_closed(h);
    views->window_closed(h);
  }
  void dialog_loaded(int d) override {
    main->dialog_loaded(d);
    views->dialog_loaded(d);
  }
  void dialog_unloaded(int d) override {
    main->dialog_unloaded(d);
    views->dialog_unloaded(d);
  }
  void dialog_shown(int d) override {
    main->dialog_shown(d);
    views->dialog_shown(d);
  }
  void dialog_hidden(int d) override {
    main->dialog_hidden(d);
    views->dialog_hidden(d);
  }
  void dialog_title_changed(int d) override {
    main->dialog_title_changed(d);
    views->dialog_title_changed(d);
  }
  void field_changed(int d, int f) override {
    main->field_changed(d, f);
    views->field_changed(d, f);
  }
  void tab_changed(int d, int t) override {
    main->tab_changed(d, t);
    views->tab_changed(d, t);
  }
  void grid_changed(int d, int g, int c, int r) override {
    main->grid_changed(d, g, c, r);
    views->grid_changed(d, g, c, r);
  }
  void status_bar_changed() override {
    main->status_bar_changed();
    views->status_bar_changed();
  }
  void toolbar_changed(int c) override {
    main->toolbar_changed(c);
    views->toolbar_changed(c);
  }
  void cursor_changed() override {
    main->cursor_changed();
    views->cursor_changed();
  }
  void editor_changed(int w) override {
    main->editor_changed(w);
    views->editor_changed(w);
  }
  void graphics_changed(int w) override {
    main->graphics_changed(w);
    views->graphics_changed(w);
  }
  void flush() override {
    main->flush();
    views->flush();
  }

  // From here on main alone is called: a question put to both backends would bring two answers,
  // and the caller can take one.
  void wait_event() override { main->wait_event(); }
  void poll_events() override { main->poll_events(); }
  void wake_in(int ms) override { main->wake_in(ms); }
  int message_box(const message_box_request& r) override { return main->message_box(r); }
  file_answer select_file(const file_request& r) override { return main->select_file(r); }
  colour_answer select_colour(int rgb) override { return main->select_colour(rgb); }
  band_answer rubber_band(int mode, float x, float y) override { return main->rubber_band(mode, x, y); }
  bool open_help(const std::string& viewer, const std::string& file, int topic, std::string& reason) override {
    return main->open_help(viewer, file, topic, reason);
  }
  void screen(int& width, int& height, int& depth) override { main->screen(width, height, depth); }
  void graphics_size(int w, int& width, int& height) override { main->graphics_size(w, width, height); }
  std::string resource(const std::string& name) override { return main->resource(name); }
};

// Null until mirror_views() stores a backend; the reference lets it assign the pointer in place.
backend*& mirror() {
  static backend* m = nullptr;
  return m;
}

}  // namespace

// The pointer is kept, not owned, so the backend must outlive its use. Null ends mirroring for
// later with_mirror() calls; a tee handed out before keeps its old views pointer.
void mirror_views(backend* views) { mirror() = views; }

backend& with_mirror(backend& chosen) {
  // One tee serves all calls, so pairing a new chosen backend also redirects references returned
  // earlier.
  static tee t;
  // Pairing a backend with itself would deliver each notification to it twice.
  if (!mirror() || mirror() == &chosen) return chosen;
  t.main = &chosen;
  t.views = mirror();
  return t;
}

}  // namespace kit::core
