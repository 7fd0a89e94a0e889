// Question and stop boxes with Yes and No, and the scrolling text window to
// which messages are appended (part of pelk_io_messages, included by its
// header).
#ifndef PELK_IO_WINDOWS_H
#define PELK_IO_WINDOWS_H

#include <cstddef>
#include <functional>
#include <string_view>

#include "pelk_io_messages.h"

namespace pelk_io_messages {

// These need more of the kit than a box with an OK button: a box with other
// buttons, the screen height, and a child window holding an editor. The kit
// installs the window hook (WInitialise); without one, boxes go to standard
// error and the scrolling text to standard output.
struct window_hook {
  // A modal box: button-set code (3 Yes and No), icon, default button (1 the
  // first), message, title. The kit records the button pressed.
  std::function<void(int buttons, icon ic, int default_button, std::string_view text, std::string_view title)>
      box;
  std::function<int()> screen_height;  // pixels
  // Opens a child window of the given height with the kit's default place,
  // width and style; its handle, or -1 when it could not be opened.
  std::function<int(int height, std::string_view title)> open_child;
  // Puts an empty editor into the selected window (option flags, font code).
  std::function<void(int flags, int font)> open_editor;
  std::function<void(int handle)> select;  // 0 the root window
  // Length of the window's editor text; -1 when it has no editor.
  std::function<int(int handle)> length;
  // Inserts text into the selected window's editor at a 1-based position.
  std::function<void(std::string_view text, int position)> insert;
  std::function<void(int handle)> close;
  // True while the handle names an open child window.
  std::function<bool(int handle)> is_open;

  bool complete() const {
    return box && screen_height && open_child && open_editor && select && length && insert && close && is_open;
  }
};

// Installs the window hook (an incomplete one counts as none) and forgets the
// scrolling text window of the hook before, whose handles mean nothing to the
// new one. Returns the hook that was installed before.
window_hook set_window_hook(window_hook hook);

// Kit handle of the scrolling text window, -1 when there is none, and whether
// it is open.
inline int win_console = -1;
inline bool wscroll = false;

inline constexpr std::size_t box_title_width = 80;
inline constexpr const char* scroll_window_title = "Info Window";

// Modal Yes/No box with the question icon (question_message) or the stop icon
// (stop_message), the first button the default. The title is cut at 80
// characters (blank when absent). The caller asks the kit for the button
// pressed (WInfoDialog(4): 1 Yes, 2 No).
void question_message(std::string_view text, std::string_view title = {});
void stop_message(std::string_view text, std::string_view title = {});

// Appends the message without its trailing blanks, followed by a line feed
// and a blank, to the "Info Window" child window, which the first call opens
// at half the screen height: icmd 0 with an editor of option flags 8388652,
// icmd 1 with 8388644, any other icmd without an editor (nothing is then
// written into it). A window that was closed by other means is opened anew.
// When no window can be opened the text goes to standard output.
void write_scroll_text(std::string_view text, int icmd = 0);

// Closes the scrolling text window when it is open; in any case win_console
// becomes -1 and wscroll false.
void close_scroll_window();

}  // namespace pelk_io_messages

#endif
