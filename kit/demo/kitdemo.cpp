// The demonstration's loop: each message is traced, then answered in the way
// the real programs answer theirs.
#include "kitdemo.h"

#include <array>
#include <cstdio>
#include <string>

#include "kit_hardcopy.h"
#include "pelk_io_messages.h"

namespace kitdemo {
namespace {

using namespace kit;

// Runs the demonstration: run() builds the window with its two panes, then takes messages one at a
// time, shows each to the tracer and gives it to dispatch(), which calls a handler or ends the
// loop. Handlers report their outcome through echo(), which writes to the status bar and to a
// label in the main dialog. The settings and the plot pane's handle live in function-local statics
// reached by reference, so a caller can change the settings before run().
std::function<void(int, const message&)>& tracer() {
  static std::function<void(int, const message&)> t = [](int type, const message& m) {
    std::printf("message %d win %d value1 %d value2 %d cell1 %d cell2 %d\n", type, m.win, m.value1, m.value2,
                m.cell1, m.cell2);
    // Flushed after each line, since output to a pipe is otherwise held back in a buffer while the
    // program runs.
    std::fflush(stdout);
  };
  return t;
}

bool& echoes_traced() {
  static bool on = false;
  return on;
}

void echo(const std::string& text) {
  if (echoes_traced()) {
    std::printf("echo %s\n", text.c_str());
    std::fflush(stdout);
  }
  WindowOutStatusBar(1, text);
  // DLG_MAIN stays the selected dialog afterwards, so a handler must read its own dialog's fields
  // before it calls echo().
  WDialogSelect(DLG_MAIN);
  WDialogPutString(LBL_ECHO, text);
}

void modal() {
  WDialogLoad(DLG_MODAL);
  WDialogPutReal(REAL_MODAL, 1.5f);
  WDialogShow(-1, -1, TXT_MODAL, Modal);
  const int button = WInfoDialog(1);
  std::string name;
  float value = 0.0f;
  WDialogSelect(DLG_MODAL);
  WDialogGetString(TXT_MODAL, name);
  // This discarded read clears earlier errors, so that bad below reflects the reading of
  // REAL_MODAL alone.
  WInfoError(1);
  WDialogGetReal(REAL_MODAL, value);
  const bool bad = WInfoError(1) != ErrNone;
  // The fields were copied out above because the dialog is gone from here on.
  WDialogUnload();
  // Cancelling is tested before bad, so an unreadable number in a cancelled dialog brings no
  // complaint.
  if (button != 1) {
    echo("Modal cancelled");
  } else if (bad) {
    WMessageBox(ButtonOK, IconExclamation, 1, "Error reading the value. Please, check it!", "Error Message");
  } else {
    echo("Modal OK: " + name + " " + IRealToString(value, "(F10.3)"));
  }
}

void question() {
  WMessageBox(ButtonYesNo, IconQuestion, 1, "Do you like it?", "Question");
  echo(WInfoDialog(4) == 1 ? "Answer: Yes" : "Answer: No");
}

void choose_file() {
  std::string name;
  WSelectFile("Data files|*.dat|All files|*|", SelectChangeDir, name, "Open a data file");
  echo(name.empty() ? "No file" : "File: " + name);
}

void choose_colour() {
  int rgb = 255;
  WSelectColour(rgb);
  // The colour is echoed just when the chooser's answer is 1; otherwise rgb is ignored.
  echo(WInfoDialog(4) == 1 ? "Colour: " + std::to_string(rgb) : "No colour");
}

// Two lines through the library's scrolling text window; the echo tells how
// long its editor text has grown.
void info_window() {
  pelk_io_messages::write_scroll_text("Kit Demo: a line in the Info Window");
  pelk_io_messages::write_scroll_text("Kit Demo: and a second one");
  echo("Info Window: " + std::to_string(WInfoEditor(pelk_io_messages::win_console, 2)) + " characters");
}

void apply_modeless() {
  // The field number also exists in another dialog, so the modeless one must be selected before
  // reading.
  WDialogSelect(DLG_MODELESS);
  float value = 0.0f;
  WInfoError(1);
  WDialogGetReal(FLD_RECURRING, value);
  if (WInfoError(1) != ErrNone) echo("Not a number");
  else echo("Applied " + IRealToString(value, "(F8.2)"));
}

void trace_line(const std::string& line) {
  if (!echoes_traced()) return;
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

std::string units_text(float x, float y) {
  char buf[96];
  // Six significant digits without trailing zeros: 2.5 and -1200 become "2.5 -1200", well within
  // the buffer.
  std::snprintf(buf, sizeof buf, "%.6g %.6g", x, y);
  return buf;
}

int& plot_pane() {
  static int pane = 0;
  return pane;
}

// A press in the plot: its plot units; button 1 drags a band as the fitting
// program's zoom does, and the band's end is told in plot units.
void pressed(const message& m) {
  // The unit conversions and the band below need the plot pane selected.
  WindowSelect(plot_pane());
  float x = 0.0f, y = 0.0f;
  IPgUnitsFromGrUnits(m.gx, m.gy, x, y);
  WInfoError(1);
  trace_line("press " + std::to_string(m.value1) + " units " + units_text(x, y));
  if (m.value1 != 1) return;
  IGrColour("green");
  int state = 0;
  float gx = 0.0f, gy = 0.0f;
  WGrInput(3, state, gx, gy);
  float ex = 0.0f, ey = 0.0f;
  // The end is converted just for state 5; in other states ex and ey stay 0 and the trace reads
  // "end 0 0".
  if (state == 5) IPgUnitsFromGrUnits(gx, gy, ex, ey);
  // Clears what the conversion or the band may have set, so a later check does not pick it up.
  WInfoError(1);
  trace_line("band state " + std::to_string(state) + " end " + units_text(ex, ey));
}

// The sample plot redrawn into a hard copy; false when the kit reported a
// failure.
bool hard_copy(const std::string& name) {
  // Earlier errors are dropped so that the last read covers this hard copy alone. The drawing must
  // fall between the two IGrHardCopy() calls to go into it.
  WInfoError(1);
  IGrHardCopy(name);
  draw_sample_plot(plot_pane());
  IGrHardCopy("S");
  return WInfoError(1) == ErrNone;
}

void export_plot() {
  // A copy, so a name picked in the chooser is not remembered and the next export asks again.
  std::string name = export_name();
  if (name.empty())
    selecting_file("PNG image (.png)|*.png|Windows bitmap (.bmp)|*.bmp|JPEG image (.jpg)|*.jpg|"
                   "Enhanced metafile (.emf)|*.emf|PostScript (.ps)|*.ps|Encapsulated PostScript (.eps)|*.eps|"
                   "Scalable vector graphics (.svg)|*.svg|",
                   name, "SAVE", "Kit Demo: Export Graphics Plot");
  // Still empty after the chooser means no file was picked, so nothing is written or echoed.
  if (name.empty()) return;
  hardcopy::select_by_extension(name);
  echo(hard_copy(name) ? "Exported " + name : "Export failed");
}

void print_plot() {
  // Set for each print, since an export may have left another driver selected.
  IGrHardCopySelect(1, hardcopy::DriverPostScript);
  IGrHardCopyOptions(5, 1);
  echo(hard_copy("") ? "Printed" : "Print failed");
}

// ticked holds the old state, so the choices below are reversed: from 0, the mark is set,
// mouse-move messages are enabled and the cursor becomes shape 3; from 1, all three go back to 0.
void toggle_mark() {
  int ticked = 0;
  WMenuGetState(CMD_MARK, 2, ticked);
  WMenuSetState(CMD_MARK, 2, ticked ? 0 : 1);
  WMessageEnable(MouseMove, ticked ? 0 : 1);
  WCursorShape(ticked ? 0 : 3);
}

// false: the loop ends.
bool dispatch(int type, const message& m) {
  switch (type) {
    case PushButton:
      switch (m.value1) {
        case BTN_MODAL: modal(); break;
        case BTN_MODELESS:
          WDialogLoad(DLG_MODELESS);
          WDialogShow(-1, -1, 0, Modeless);
          break;
        case BTN_QUESTION: question(); break;
        case BTN_FILE: choose_file(); break;
        case BTN_COLOUR: choose_colour(); break;
        case BTN_INFO: info_window(); break;
        case BTN_APPLY: apply_modeless(); break;
        case BTN_EXIT:
          WDialogSelect(DLG_MODELESS);
          WDialogUnload();
          break;
        default: echo("Pressed " + std::to_string(m.value1)); break;
      }
      break;
    case MenuSelect:
      if (m.value1 == CMD_QUIT) return false;
      if (m.value1 == CMD_HELLO) echo("Hello");
      if (m.value1 == CMD_MARK) toggle_mark();
      if (m.value1 == CMD_EXPORT) export_plot();
      if (m.value1 == CMD_PRINT) print_plot();
      break;
    case CloseRequest:
      // A close request from the modeless dialog or the Info Window closes just that one; from
      // elsewhere it ends the loop.
      if (m.win == DLG_MODELESS) {
        WDialogSelect(DLG_MODELESS);
        WDialogUnload();
        break;
      }
      if (pelk_io_messages::wscroll && m.win == pelk_io_messages::win_console) {
        pelk_io_messages::close_scroll_window();
        break;
      }
      return false;
    case FieldChanged:
      // Echoed when both values name the same field: 3112 and 3112 in window 302 give "Changed
      // 3112 in 302".
      if (m.value1 == m.value2) echo("Changed " + std::to_string(m.value1) + " in " + std::to_string(m.win));
      break;
    case TabChanged: echo("Page " + std::to_string(m.value1) + " -> " + std::to_string(m.value2)); break;
    case KeyDown:
      if (m.value1 == KeyF1) WHelpFile("kitdemo.html");
      break;
    case MouseButDown:
      if (m.win == plot_pane()) pressed(m);
      break;
    default: break;
  }
  return true;
}

}  // namespace

// An empty function turns message tracing off, because run() tests the tracer before calling it.
void set_trace(std::function<void(int, const message&)> trace) { tracer() = std::move(trace); }

std::string& export_name() {
  static std::string name;
  return name;
}

std::pair<int, int>& start_popup() {
  static std::pair<int, int> at{-2, -2};
  return at;
}

void trace_echoes(bool on) { echoes_traced() = on; }

int run() {
  // Installed first because WindowOpen() and WindowSplit() look up toolbars and dialogs by these
  // identifiers.
  res::install(&resources());
  WInitialise();
  window_options w;
  w.title = "Kit Demo";
  w.toolbar = TOOLBAR;
  // Room for the dialog pane and a plot of a usable width beside it.
  w.width = 1270;
  w.height = 760;
  WindowOpen(w);
  // The dialog pane beside a graphics pane, as the fitting program has them.
  pane_options dialog_pane;
  dialog_pane.dialog = DLG_MAIN;
  dialog_pane.size = 850;
  pane_options graphics_pane;
  graphics_pane.title = "Plot";
  graphics_pane.toolbar = TOOLBAR_PLOT;
  graphics_pane.sized_height = sample_sized_height;
  std::array<int, 2> panes{};
  WindowSplit(SplitSideBySide, dialog_pane, graphics_pane, panes);
  const int widths[] = {-1};
  // Part 1 must exist before the text below, and each later echo(), can be written to it.
  WindowStatusBarParts(1, widths);
  WindowOutStatusBar(1, "Ready");
  WMessageEnable(FieldChanged, 1);
  WMessageEnable(TabChanged, 1);
  WDialogSelect(PAGE_FIELDS);
  WDialogFieldOptions(REAL_PRESSURE, 3, 1);
  WDialogFieldOptions(REAL_TEMP, 3, 1);
  WDialogFieldOptions(TXT_NAME, 3, 1);
  // Drawn once: exposes and resizes are the kit's to repaint.
  plot_pane() = panes[1];
  draw_sample_plot(panes[1]);
  trace_line("redraws " + std::to_string(sample_plot_redraws()));
  // Just the first number is compared, so {-2, 5} shows no dialog either, while {-1, -1} shows it
  // where its button would.
  if (start_popup().first != -2) {
    WDialogLoad(DLG_MODELESS);
    WDialogShow(start_popup().first, start_popup().second, 0, Modeless);
  }
  for (;;) {
    int type = 0;
    message m;
    WMessage(type, m);
    // Traced before it is answered, so a message's line precedes the echoes it causes.
    if (tracer()) tracer()(type, m);
    if (!dispatch(type, m)) break;
  }
  WindowClose();
  return 0;
}

}  // namespace kitdemo
