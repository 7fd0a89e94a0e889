/*
 * Plays a scripted user in place of a display. The script calls queue closures and answers without
 * touching the program. Later, each wait for a message takes one step from the front and runs it
 * against the kit's core, while message boxes and choosers draw from their own answer queues. What
 * was shown or refused is kept for the test to read. A wait with no step left throws
 * script_exhausted.
 */
#include "headless.h"

#include <utility>

#include "../../core/model.h"

namespace kit::headless {
namespace {

// These words become the step's entry in refused(), so tests may compare against them.
std::string where(int dialog, int field) {
  return "dialog " + std::to_string(dialog) + " field " + std::to_string(field);
}

std::string cell_where(int dialog, int grid, int column, int row) {
  return where(dialog, grid) + " cell (" + std::to_string(column) + ", " + std::to_string(row) + ")";
}

}  // namespace

// Nothing runs here; the act is stored until wait_event reaches it. Returning the same user lets
// calls be chained.
user& user::add(std::string what, std::function<bool()> act) {
  steps_.push_back({std::move(what), std::move(act)});
  return *this;
}

user& user::click(int d, int f) {
  return add("click " + where(d, f), [=] { return core::user_press(d, f); });
}
user& user::tick(int d, int f) {
  return add("tick " + where(d, f), [=] { return core::user_tick(d, f); });
}
user& user::choose(int d, int f, int option) {
  return add("choose option " + std::to_string(option) + " of " + where(d, f),
             [=] { return core::user_choose(d, f, option); });
}
// The text is captured by copy because the step runs after this call has returned. Enter follows
// only if the edit was accepted; a refused edit refuses the whole step.
user& user::type(int d, int f, std::string text) {
  return add("type \"" + text + "\" into " + where(d, f),
             [=] { return core::user_edit(d, f, text) && core::user_confirm(d, f); });
}
user& user::type_only(int d, int f, std::string text) {
  return add("type \"" + text + "\" (no Enter) into " + where(d, f), [=] { return core::user_edit(d, f, text); });
}
user& user::focus(int d, int f) {
  return add("focus " + where(d, f), [=] { return core::user_focus(d, f); });
}
user& user::leave(int d, int f) {
  return add("Tab out of " + where(d, f), [=] { return core::user_leave(d, f); });
}
user& user::tab(int d, int t, int page) {
  return add("tab to page " + std::to_string(page) + " of " + where(d, t),
             [=] { return core::user_switch_tab(d, t, page); });
}
// The last argument stands for Enter: true here, false in cell_only.
user& user::cell(int d, int g, int c, int r, std::string text) {
  return add("type \"" + text + "\" into " + cell_where(d, g, c, r),
             [=] { return core::user_cell_edit(d, g, c, r, text, true); });
}
user& user::cell_only(int d, int g, int c, int r, std::string text) {
  return add("type \"" + text + "\" (no Enter) into " + cell_where(d, g, c, r),
             [=] { return core::user_cell_edit(d, g, c, r, text, false); });
}
user& user::tick_cell(int d, int g, int c, int r) {
  return add("tick " + cell_where(d, g, c, r), [=] { return core::user_cell_tick(d, g, c, r); });
}
user& user::choose_cell(int d, int g, int c, int r, int option) {
  return add("choose option " + std::to_string(option) + " of " + cell_where(d, g, c, r),
             [=] { return core::user_cell_choose(d, g, c, r, option); });
}
user& user::focus_cell(int d, int g, int c, int r) {
  return add("focus " + cell_where(d, g, c, r), [=] { return core::user_cell_focus(d, g, c, r); });
}
user& user::toolbar(int command) {
  return add("toolbar button " + std::to_string(command), [=] { return core::user_command(command); });
}
// The step reports true whatever the core does with the key, so it is never listed as refused. The
// mouse and expose steps do the same.
user& user::key(int code, int window) {
  return add("key " + std::to_string(code), [=] {
    core::user_key(window, code);
    return true;
  });
}
user& user::help(int dialog) {
  return add("help key in " + std::to_string(dialog), [=] { return core::user_help(dialog); });
}
user& user::mouse_down(int button, float gx, float gy, int window) {
  return add("mouse down", [=] {
    core::user_mouse(MouseButDown, window, button, gx, gy);
    return true;
  });
}
user& user::mouse_move(float gx, float gy, int window) {
  return add("mouse move", [=] {
    core::user_mouse(MouseMove, window, 0, gx, gy);
    return true;
  });
}
user& user::close(int d) {
  return add("close box of dialog " + std::to_string(d), [=] { return core::user_close_dialog(d); });
}
user& user::escape(int d) {
  return add("Escape in dialog " + std::to_string(d), [=] { return core::user_escape(d); });
}
// The handle is looked up when the step runs, not when it is scripted, so an earlier step may open
// the window.
user& user::close_window(int handle) {
  return add("close box of window " + std::to_string(handle), [=] {
    if (!core::find_window(handle)) return false;
    core::user_close_window(handle);
    return true;
  });
}
user& user::expose(int window) {
  return add("expose", [=] {
    core::user_expose(window, Expose);
    return true;
  });
}
// Takes effect at once and is not a step, so a size set later in the chain already holds for the
// first step.
user& user::pane_size(int width, int height) {
  pane_width_ = width;
  pane_height_ = height;
  return *this;
}
user& user::resource(std::string name, std::string value) {
  resources_[std::move(name)] = std::move(value);
  return *this;
}
// The action runs inside wait_event and may queue more steps or answers on this user.
user& user::run(std::function<void()> action) {
  return add("test code", [a = std::move(action)] {
    a();
    return true;
  });
}

user& user::answer_box(int answer) {
  box_answers_.push_back(answer);
  return *this;
}
user& user::answer_file(std::string path, int filter) {
  file_answers_.push_back({true, std::move(path), filter});
  return *this;
}
// The false marks a cancelled chooser; the empty path and filter 1 only fill the record.
user& user::cancel_file() {
  file_answers_.push_back({false, std::string(), 1});
  return *this;
}
user& user::answer_colour(int rgb) {
  colour_answers_.push_back({true, rgb});
  return *this;
}
user& user::cancel_colour() {
  colour_answers_.push_back({false, 0});
  return *this;
}
user& user::band_end(float gx, float gy) {
  band_answers_.push_back({true, gx, gy});
  return *this;
}
user& user::band_cancel() {
  band_answers_.push_back({false, 0.0f, 0.0f});
  return *this;
}

// The step leaves the queue before it acts, so an act that itself leads to another wait gets the
// next step, not the same one again. A refused step is used up too.
void user::wait_event() {
  if (steps_.empty()) throw script_exhausted("the script ran out while the program waits for a message");
  step s = std::move(steps_.front());
  steps_.pop_front();
  if (!s.act()) refused_.push_back(s.what);
}

// A queued answer goes to whichever box comes first, even one with a single OK button. With only
// answer_box(2) queued, an OK box followed by a question gives 2 to the OK box, and the question
// then throws.
int user::message_box(const core::message_box_request& request) {
  int answer = 1;
  if (!box_answers_.empty()) {
    answer = box_answers_.front();
    box_answers_.pop_front();
  } else if (request.buttons != ButtonOK) {
    // Recorded with answer 0 before throwing, so the test can still see which box stopped the
    // script.
    boxes_.push_back({request, 0});
    throw script_exhausted("no scripted answer for the box \"" + request.text + "\"");
  }
  boxes_.push_back({request, answer});
  return answer;
}

core::file_answer user::select_file(const core::file_request& request) {
  if (file_answers_.empty()) {
    files_.push_back({request, {}});
    throw script_exhausted("no scripted answer for the file chooser \"" + request.title + "\"");
  }
  core::file_answer a = file_answers_.front();
  file_answers_.pop_front();
  files_.push_back({request, a});
  return a;
}

// The colour recorded is the one passed in, not the answer, and it is kept even when the call
// throws.
core::colour_answer user::select_colour(int rgb) {
  colours_.push_back(rgb);
  if (colour_answers_.empty()) throw script_exhausted("no scripted answer for the colour chooser");
  core::colour_answer a = colour_answers_.front();
  colour_answers_.pop_front();
  return a;
}

core::band_answer user::rubber_band(int /*mode*/, float /*x*/, float /*y*/) {
  if (band_answers_.empty()) throw script_exhausted("no scripted end for the rubber band");
  core::band_answer a = band_answers_.front();
  band_answers_.pop_front();
  return a;
}

// Records the request and reports success without starting a viewer; the reason is left untouched.
bool user::open_help(const std::string& viewer, const std::string& file, int topic, std::string& /*reason*/) {
  help_.push_back({viewer, file, topic});
  return true;
}

// All windows report the same size.
void user::graphics_size(int /*window*/, int& width, int& height) {
  width = pane_width_;
  height = pane_height_;
}

// Uses find because indexing the map would add an entry for each unknown name; such a name gives
// an empty string.
std::string user::resource(const std::string& name) {
  const auto it = resources_.find(name);
  return it == resources_.end() ? std::string() : it->second;
}

// The kit receives the address of u, so u must outlive its time as backend.
void use(user& u) { core::use_backend(&u); }

void use_by_default(user& u) { core::use_default_backend(&u); }

// Built on the first call and shared by all callers, so anything scripted or recorded on it
// carries over between them.
user& default_user() {
  static user u;
  return u;
}

}  // namespace kit::headless
