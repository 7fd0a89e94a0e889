// The backend layer: how a display (or the headless test user) shows the
// kit's model and feeds the user's actions back into it.
//
// Contract
// - The model (kit/core) owns all state and all rules. A backend keeps views
//   only; it reads the model through the inspection calls of model.h and
//   never changes it except through the user-action calls of model.h, which
//   apply the rules (refusals, message generation, modal ends) for it.
// - The view notifications below are called by the model after it changed;
//   every one of them may be ignored by a backend that has nothing to redraw.
//   User-action calls notify too (the radio button that lost its selection,
//   the page a tab switch shows, the cell the user ticked), so a backend must
//   take a notification for what it already shows in its stride, and must
//   not call back into the model from a notification.
// - wait_event() is called by WMessage when the queue is empty and by a modal
//   WDialogShow until its dialog has ended. It blocks until at least one user
//   event has been handled (which may or may not have queued a message; the
//   model calls again when needed). A backend that can never deliver another
//   event must not return silently: the headless one throws
//   kit::headless::script_exhausted.
// - poll_events() handles what is pending without blocking (WMessagePeek,
//   WFlushBuffer).
// - The modal calls (message_box, select_file, select_colour, rubber_band)
//   show their dialog, wait for the user and return the answer; the model
//   then applies the rules that follow an answer (blank name on cancel,
//   folder change, extension, WInfoDialog(4)).
// - open_help() opens a help page; the default runs the viewer on its own
//   through the OS layer (argument vector, no shell) and watches it
//   (core/commands.h): a viewer that fails soon after is told in an error
//   box when the program next waits. False, with the command and the
//   system's reason, when the viewer could not be started.
#ifndef KIT_CORE_BACKEND_H
#define KIT_CORE_BACKEND_H

#include <string>

namespace kit::core {

struct message_box_request {
  int buttons = 0;   // kit::ButtonOK, ButtonOKCancel, ButtonYesNo, ButtonYesNoCancel
  int icon = 0;      // kit::IconStop ... IconInformation
  int default_button = 1;
  std::string text;
  std::string title;
};

struct file_request {
  std::string filter;  // "description|pattern|" pairs
  int flags = 0;       // kit::SelectSave, SelectChangeDir, SelectAddExt
  std::string name;    // initial name
  std::string title;
};

struct file_answer {
  bool ok = false;
  std::string path;
  int filter = 1;      // the chosen pair of the filter, 1-based
};

struct colour_answer {
  bool ok = false;
  int rgb = 0;
};

struct band_answer {
  bool completed = false;
  float x = 0.0f, y = 0.0f;  // end point, graphics units
};

struct backend {
  virtual ~backend() = default;

  // ---- views ----
  virtual void window_opened(int /*handle*/) {}
  virtual void window_closed(int /*handle*/) {}
  virtual void dialog_loaded(int /*dialog*/) {}
  virtual void dialog_unloaded(int /*dialog*/) {}
  virtual void dialog_shown(int /*dialog*/) {}
  virtual void dialog_hidden(int /*dialog*/) {}
  virtual void dialog_title_changed(int /*dialog*/) {}
  // A field's value, text, tick, options, state or colour was written by the
  // program (or a user action changed another field, such as the radio
  // button that lost its selection).
  virtual void field_changed(int /*dialog*/, int /*field*/) {}
  // Tab control: current page or a page state.
  virtual void tab_changed(int /*dialog*/, int /*tab_field*/) {}
  // Grid: column = 0 for a change of layout (counts, kinds, headers, labels);
  // otherwise one cell.
  virtual void grid_changed(int /*dialog*/, int /*grid*/, int /*column*/, int /*row*/) {}
  virtual void status_bar_changed() {}
  virtual void toolbar_changed(int /*command*/) {}
  virtual void cursor_changed() {}
  virtual void editor_changed(int /*window*/) {}
  // The display list of a window changed (kit/gfx): a display shows it the
  // next time the program waits, peeks or flushes, and repaints from it by
  // itself after exposes and resizes.
  virtual void graphics_changed(int /*window*/) {}
  virtual void flush() {}

  // ---- events ----
  virtual void wait_event() = 0;
  virtual void poll_events() {}
  // The model has something to look at in `milliseconds` (a command it
  // watches): a wait_event that blocks returns by then, user event or not.
  // Asked again while the need lasts; one pending wake is enough.
  virtual void wake_in(int /*milliseconds*/) {}

  // ---- modal calls with answers ----
  virtual int message_box(const message_box_request& request) = 0;  // 1 OK/Yes, 2 Cancel/No, 3 Cancel
  virtual file_answer select_file(const file_request& request) = 0;
  virtual colour_answer select_colour(int rgb) = 0;
  virtual band_answer rubber_band(int mode, float x, float y) = 0;
  virtual bool open_help(const std::string& viewer, const std::string& file, int topic, std::string& reason);

  // Pixel size of a window's graphics pane: texts are laid out for its
  // aspect.
  virtual void graphics_size(int /*window*/, int& width, int& height) {
    width = 800;
    height = 600;
  }

  // A string resource of the display for the kit's class "Wint" (the X
  // resource Wint*<name>, e.g. printCommand); empty when there is none.
  virtual std::string resource(const std::string& /*name*/) { return {}; }

  // Screen size in pixels and colour depth in bits.
  virtual void screen(int& width, int& height, int& depth) {
    width = 1280;
    height = 1024;
    depth = 24;
  }
};

// The backend WInitialise and everything after it use; nullptr returns to
// the program's default.
void use_backend(backend* b);
// The program's default backend: what its main (or a test program's main)
// chooses before anything else, and what use_backend(nullptr) returns to.
// With neither chosen, the first wait or modal call throws std::logic_error.
void use_default_backend(backend* b);
backend& current_backend();
// A second backend that also receives every view call (not the events or
// the modal calls), so that a display backend shows what the model's tests
// do while their scripted user drives; nullptr ends it.
void mirror_views(backend* views);
// The chosen backend, or a tee of it and the mirror when one is set.
backend& with_mirror(backend& chosen);

}  // namespace kit::core

#endif
