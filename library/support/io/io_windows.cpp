// Question and stop boxes and the scrolling text window, through the window
// hook of the kit.
#include <cmath>
#include <iostream>

#include "io_windows.h"
#include "pelk_numeric.h"
#include "pelk_string_utilities.h"

namespace pelk_io_messages {
namespace {

constexpr int buttons_yes_no = 3;
constexpr int first_button_default = 1;
constexpr int editor_flags_icmd0 = 8388652;
constexpr int editor_flags_icmd1 = 8388644;
constexpr int editor_font = 4;
constexpr const char* line_end = "\n ";

// The local static is built on the first call, so code running during start-up can already use it;
// returning a reference lets set_window_hook replace the hook in place.
window_hook& hook() {
  static window_hook h;
  return h;
}

void yes_no_box(std::string_view text, std::string_view title, icon ic) {
  // Cutting comes before trimming, so blanks left at the end by the cut go too. An empty title is
  // fine, since substr at position 0 never throws.
  const std::string cut = pelk_string_utilities::rtrim(title.substr(0, box_title_width));
  if (hook().complete()) hook().box(buttons_yes_no, ic, first_button_default, text, cut);
  else std::cerr << cut << ": " << pelk_string_utilities::rtrim(text) << '\n';
}

// Opens the window on first use; false when no window could be opened.
bool open_scroll_window(int icmd) {
  const int height = pelk::nint(static_cast<double>(hook().screen_height()) / 2.0);
  const int handle = hook().open_child(height, scroll_window_title);
  // The two state variables are set only once a valid handle exists, so after a failure the next
  // message tries to open the window again.
  if (handle < 0) return false;
  win_console = handle;
  if (icmd == 0) hook().open_editor(editor_flags_icmd0, editor_font);
  else if (icmd == 1) hook().open_editor(editor_flags_icmd1, editor_font);
  wscroll = true;
  return true;
}

}  // namespace

window_hook set_window_hook(window_hook h) {
  // The old hook is moved out before the new one is assigned, so the caller can put it back later.
  window_hook old = std::move(hook());
  hook() = std::move(h);
  win_console = -1;
  wscroll = false;
  return old;
}

void question_message(std::string_view text, std::string_view title) { yes_no_box(text, title, icon::question); }

void stop_message(std::string_view text, std::string_view title) { yes_no_box(text, title, icon::stop); }

void write_scroll_text(std::string_view text, int icmd) {
  const std::string line = pelk_string_utilities::rtrim(text) + line_end;
  if (!hook().complete()) {
    std::cout << line << std::flush;
    return;
  }
  // A window closed behind our back is never written through its old handle.
  if (wscroll && !hook().is_open(win_console)) {
    win_console = -1;
    wscroll = false;
  }
  if (!wscroll && !open_scroll_window(icmd)) {
    std::cout << line << std::flush;
    return;
  }
  // insert takes no handle and writes to the selected window, so the selection must come first.
  hook().select(win_console);
  const int n = hook().length(win_console);
  // Positions are 1-based, so n + 1 is just past the last character: an empty editor (n = 0) is
  // written at 1. A length of -1 means no editor, and nothing is inserted.
  if (n >= 0) hook().insert(line, n + 1);
  hook().select(0);
}

void close_scroll_window() {
  // complete() is tested before is_open, because calling an empty std::function throws.
  if (wscroll && hook().complete() && hook().is_open(win_console)) hook().close(win_console);
  win_console = -1;
  wscroll = false;
}

}  // namespace pelk_io_messages
