#include "fit_tab/log_window.h"

#include <algorithm>
#include <string>

#include "eos_kfit.h"

#include "kit.h"
#include "pelk_string_utilities.h"
#include "state/vumo_ids.h"
#include "state/vumo_parameters.h"

namespace kalvor7 {

namespace {

inline constexpr int LOG_WIDTH = 800;
inline constexpr int LOG_HEIGHT = 300;
// Flushes of the display while the "Working..." dialog is drawn.
inline constexpr int WORKING_DRAW_PASSES = 25;

// The editor's lines end in a line feed: a text's own carriage-return and
// line-feed pairs (the blank line that opens a cycle report) become line
// feeds there too, so the window shows no stray carriage return.
std::string editor_line(std::string_view text) {
  std::string line = pelk_string_utilities::rtrim(text);
  std::string::size_type at = 0;
  while ((at = line.find("\r\n", at)) != std::string::npos) line.erase(at, 1);
  return line + "\n";
}

void append_to_log_window(std::string_view text) {
  kit::WindowSelect(iwlog);
  const int at = kit::WInfoEditor(iwlog, 2) + 1;
  kit::WEditPutTextPart(editor_line(text), at);
}

// Lets the display draw what is pending. No message is taken off the
// queue, so a click made meanwhile is not lost.
void let_display_draw() { kit::WFlushBuffer(); }

}  // namespace

void open_window_ref() {
  if (iposx_log < 1) iposx_log = pelk::nint(0.25f * static_cast<float>(kit::WInfoScreen(1)));
  if (iposy_log < 1) iposy_log = pelk::nint(0.6f * static_cast<float>(kit::WInfoScreen(2)));
  if (iwlog < 0) {
    kit::window_options o;
    o.x = iposx_log;
    o.y = iposy_log;
    o.width = LOG_WIDTH;
    o.height = LOG_HEIGHT;
    o.title = "Fitting Information Window";
    kit::WindowOpenChild(iwlog, o);
    kit::WEditFile("");
  }
  if (iwlog < 1) return;
  for (int i = 1; i <= nlogline; ++i) append_to_log_window(wloglines(i).str());
}

void close_window_ref() {
  if (iwlog < 1) return;
  kit::WindowSelect(iwlog);
  iposx_log = kit::WInfoWindow(3);
  iposy_log = kit::WInfoWindow(4);
  kit::WindowCloseChild(iwlog);
  iwlog = -1;
}

void show_working_in_progress() {
  kit::WDialogLoad(ids::DLG_WORKING);
  kit::WDialogShow(-1, -1, 0, kit::SemiModeless);
  for (int i = 0; i < WORKING_DRAW_PASSES; ++i) let_display_draw();
}

void close_working_in_progress() {
  let_display_draw();
  kit::WDialogSelect(ids::DLG_WORKING);
  kit::WDialogUnload();
}

void write_output_console(std::string_view text) {
  if (iwlog < 1) return;
  append_to_log_window(text);
}

void append_log_line(std::string_view line) {
  nlogline = std::clamp(nlogline + 1, 1, N_LOG_LINES);
  wloglines(nlogline) = line;  // cut at the buffer's width
}

void connect_fit_report() {
  set_kfit_report([](std::string_view line) {
    write_output_console(line);
    append_log_line(line);
  });
}

}  // namespace kalvor7
