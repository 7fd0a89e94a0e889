// The headless backend: no display. A scripted user acts, step by step,
// whenever the program waits for a message (WMessage, a modal WDialogShow);
// scripted answers serve the message boxes and choosers; everything shown
// is recorded for the test to check.
//
//   kit::headless::user u;
//   u.type(102, 1026, "1.5").tick(102, 1014).close_window(0);
//   u.answer_file("/tmp/x.eos");
//   kit::headless::use(u);   // before the program calls WInitialise
//   run_the_program_loop();
//
// A step whose target is disabled, hidden, read-only, on a page not shown or
// behind a modal dialog is refused: it changes nothing, sends nothing and is
// listed in refused(). When the program waits and no step is left, or a
// question box or chooser appears with no answer left, script_exhausted is
// thrown: the test fails at once instead of hanging. A box with a single OK
// button needs no answer: it is taken as OK.
#ifndef KIT_BACKEND_HEADLESS_HEADLESS_H
#define KIT_BACKEND_HEADLESS_HEADLESS_H

#include <deque>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "../../core/backend.h"
#include "../../gfx/display_list.h"

namespace kit::headless {

struct script_exhausted : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct shown_box {
  core::message_box_request request;
  int answer = 0;
};

struct shown_file {
  core::file_request request;
  core::file_answer answer;
};

struct shown_help {
  std::string viewer;
  std::string file;
  int topic = 0;
};

class user : public core::backend {
 public:
  // ---- steps (each taken when the program waits) ----
  user& click(int dialog, int field);                      // push button
  user& tick(int dialog, int field);                       // check box or radio button
  user& choose(int dialog, int field, int option);         // drop-down list, 1-based
  user& type(int dialog, int field, std::string text);     // type, then Enter
  user& type_only(int dialog, int field, std::string text);  // type, no Enter
  user& focus(int dialog, int field);                      // click or tab into a field
  user& leave(int dialog, int field);                      // Tab out of the field holding the focus
  user& tab(int dialog, int tab_field, int page);
  user& cell(int dialog, int grid, int column, int row, std::string text);  // type into a cell, Enter
  user& cell_only(int dialog, int grid, int column, int row, std::string text);
  user& tick_cell(int dialog, int grid, int column, int row);
  user& choose_cell(int dialog, int grid, int column, int row, int option);
  user& focus_cell(int dialog, int grid, int column, int row);
  user& toolbar(int command);
  user& key(int code, int window = 0);
  user& help(int dialog);               // the help key (F1) with the focus in the dialog
  user& mouse_down(int button, float gx, float gy, int window = 0);
  user& mouse_move(float gx, float gy, int window = 0);
  user& close(int dialog);              // a dialog's close box
  user& escape(int dialog);             // the Escape key with the focus in the dialog
  user& close_window(int handle);       // a window's close box (0 the root)
  user& expose(int window = 0);
  // The pixel size the graphics panes are taken to have (800 x 600 until
  // set): texts are laid out for its aspect.
  user& pane_size(int width, int height);
  // A resource the display would give (the X resource Wint*<name>).
  user& resource(std::string name, std::string value);
  // Runs test code at this point of the script (to look at the model while
  // the program waits).
  user& run(std::function<void()> action);

  // ---- answers (taken in order as the boxes and choosers appear) ----
  user& answer_box(int answer);                 // 1 OK/Yes, 2 Cancel/No, 3 Cancel
  user& answer_file(std::string path, int filter = 1);
  user& cancel_file();
  user& answer_colour(int rgb);
  user& cancel_colour();
  user& band_end(float gx, float gy);
  user& band_cancel();

  // ---- what happened ----
  const std::vector<shown_box>& boxes() const { return boxes_; }
  const std::vector<shown_file>& files() const { return files_; }
  const std::vector<int>& colours() const { return colours_; }
  const std::vector<shown_help>& help() const { return help_; }
  const std::vector<std::string>& refused() const { return refused_; }
  std::size_t steps_left() const { return steps_.size(); }

  // ---- backend ----
  void wait_event() override;
  int message_box(const core::message_box_request& request) override;
  core::file_answer select_file(const core::file_request& request) override;
  core::colour_answer select_colour(int rgb) override;
  core::band_answer rubber_band(int mode, float x, float y) override;
  bool open_help(const std::string& viewer, const std::string& file, int topic, std::string& reason) override;
  void graphics_size(int window, int& width, int& height) override;
  std::string resource(const std::string& name) override;

 private:
  struct step {
    std::string what;
    std::function<bool()> act;  // false: refused
  };
  user& add(std::string what, std::function<bool()> act);

  std::deque<step> steps_;
  std::deque<int> box_answers_;
  std::deque<core::file_answer> file_answers_;
  std::deque<core::colour_answer> colour_answers_;
  std::deque<core::band_answer> band_answers_;
  std::vector<shown_box> boxes_;
  std::vector<shown_file> files_;
  std::vector<int> colours_;
  std::vector<shown_help> help_;
  std::vector<std::string> refused_;
  int pane_width_ = 800, pane_height_ = 600;
  std::map<std::string, std::string> resources_;
};

// ---- graphics: what a window's graphics show, as a display would ----------
//
// These read the same display lists the Motif backend renders
// (kit/gfx/display_list.h documents the items and the dump's format):
//
//   EXPECT_EQ(kit::headless::graphics_items(pane, kit::gfx::item_kind::markers).size(), 1u);
//   EXPECT_EQ(kit::headless::graphics_dump(pane), golden);

// The display list of a window (empty when nothing was drawn there).
const gfx::display_list& graphics(int window);
// The text dump of that list.
std::string graphics_dump(int window);
// Its items of one kind, in drawing order.
std::vector<const gfx::item*> graphics_items(int window, gfx::item_kind kind);
// Its texts, in drawing order.
std::vector<std::string> graphics_texts(int window);
// Renders the list into a PNG of the given size; false when the file
// cannot be written.
bool graphics_png(int window, const std::string& path, int width, int height);

// Makes the user the backend of the kit (until another is chosen).
void use(user& u);
// Makes the user the program's default backend, the one the kit returns to
// when none is chosen (kit::core::use_backend(nullptr)): what a test
// program's main, or a program built without a display, chooses first.
void use_by_default(user& u);
// A user with no steps: the default of the programs built without a display
// and of the test programs.
user& default_user();

}  // namespace kit::headless

#endif
