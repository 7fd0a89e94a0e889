// Message boxes: information, warning and error texts shown to the user;
// question and stop boxes with Yes and No and a scrolling text window to
// which messages are appended in the topic header included at the end.
//
// The information, warning and error routines show one modal box (title "Information Message", "Warning
// Message" or "Error Message", a single OK button) through the hook that the
// GUI kit installs, and returns when it is closed. With no hook (tests, the
// command-line tool) the text goes to standard error. When a unit (an output
// stream) is given, the text is also copied there, framed by asterisks.
#ifndef PELK_IO_MESSAGES_H
#define PELK_IO_MESSAGES_H

#include <functional>
#include <ostream>
#include <string>
#include <string_view>

namespace pelk_io_messages {

// Icon numbers as the kit knows them.
enum class icon : int { stop = 1, question = 2, exclamation = 3, information = 4 };

// What the kit needs to show one box: the text (trailing blanks already
// dropped), the fixed title and the icon.
using message_hook = std::function<void(std::string_view text, std::string_view title, icon ic)>;

// Installs the box hook; an empty function restores the standard-error form.
// Returns the hook that was installed before.
message_hook set_message_hook(message_hook hook);

void info_message(std::string_view text, std::ostream* unit = nullptr);
void warning_message(std::string_view text, std::ostream* unit = nullptr);

// With a unit, also names the routine and, when fatal, ends the program with
// a non-zero exit status after writing "**** The Program Will Stop Here.".
// Without a unit, routine and fatal do nothing.
void error_message(std::string_view text, std::ostream* unit = nullptr,
                   std::string_view routine = {}, bool fatal = false);

}  // namespace pelk_io_messages

#include "io_windows.h"

#endif
