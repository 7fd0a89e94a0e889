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

// Appends text, without its trailing blanks and followed by a carriage return
// and a line feed, at the end of the log window's editor when the window is
// open (iwlog 1 or more); does nothing while it is closed. The log window is
// left selected. The buffer is not touched.
void write_output_console(std::string_view text);

// Keeps one line in the log buffer: nlogline goes up by one but no further
// than 5000, and the line, cut to 150 characters, becomes wloglines(nlogline).
// A full buffer thus keeps overwriting its last line.
void append_log_line(std::string_view line);

}  // namespace kalvor7

#endif
