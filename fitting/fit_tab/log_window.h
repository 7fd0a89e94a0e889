// The fitting log: the buffer of log lines kept since the data set was
// loaded, and the log window, a child window with a text editor in which
// every line is shown as it is written while the window is open.
//
// A writer that wants a line both shown and kept calls write_output_console
// and append_log_line; a text meant only for the open window (the closing
// message of a fit) goes to write_output_console alone. Nothing here reports
// an error.
#ifndef KALVOR7_LOG_WINDOW_H
#define KALVOR7_LOG_WINDOW_H

#include <string_view>

namespace kalvor7 {

// Opens the log window when it is closed (iwlog below 0): a child window
// titled "Fitting Information Window", 800 x 300, holding an empty editor,
// at its remembered place, or first at 25 % of the screen's width and 60 %
// of its height; iwlog takes its handle. Then, while it is open, appends
// every line of the log buffer, trimmed and ended by a line feed (a carriage
// return and line feed within a line become a line feed). Called while open,
// it appends the buffer once more.
void open_window_ref();

// Remembers the log window's position in iposx_log, iposy_log, closes it and
// sets iwlog to -1; nothing when it is closed.
void close_window_ref();

// Puts up the "Working..." dialog without waiting, and lets the kit draw it
// before a long computation by flushing the display; no pending message is
// taken, so none is lost.
void show_working_in_progress();
// Flushes the display and removes the "Working..." dialog.
void close_working_in_progress();

// Appends text, without its trailing blanks and followed by a line feed (its
// own carriage-return and line-feed pairs become line feeds), at the end of
// the log window's editor when the window is
// open (iwlog 1 or more); does nothing while it is closed. The log window is
// left selected. The buffer is not touched.
void write_output_console(std::string_view text);

// Keeps one line in the log buffer: nlogline goes up by one but no further
// than 5000, and the line, cut to 150 characters, becomes wloglines(nlogline).
// A full buffer thus keeps overwriting its last line.
void append_log_line(std::string_view line);

// Makes the log the refinement's report sink (set_kfit_report): each line of
// a cycle report goes to write_output_console and append_log_line.
void connect_fit_report();

}  // namespace kalvor7

#endif
