/*
 * Shows a text in a box through the installed hook, or on standard error when there is none, and
 * then copies it to a stream if the caller gave one. The three public routines share show for the
 * first step and record for the second, and differ in title, icon and framing. The hook is the
 * only state kept between calls.
 */
#include "pelk_io_messages.h"

#include <cstdlib>
#include <iostream>

#include "pelk_string_utilities.h"

namespace pelk_io_messages {
namespace {

message_hook& hook() {
  static message_hook h;
  return h;
}

void show(std::string_view text, std::string_view title, icon ic) {
  const std::string body = pelk_string_utilities::rtrim(text);
  if (hook()) {
    hook()(body, title, ic);
  } else {
    std::cerr << title << ": " << body << '\n';
  }
}

// One record of the unit copy: a leading blank, then the text.
void record(std::ostream& u, std::string_view head, std::string_view text = {}) {
  // Only text is trimmed; head keeps its blanks, so "**** ERROR: " and "bad cell  " give " ****
  // ERROR: bad cell".
  u << ' ' << head << pelk_string_utilities::rtrim(text) << '\n';
}

}  // namespace

message_hook set_message_hook(message_hook h) {
  message_hook old = std::move(hook());
  hook() = std::move(h);
  return old;
}

void info_message(std::string_view text, std::ostream* unit) {
  show(text, "Information Message", icon::information);
  if (!unit) return;
  record(*unit, " ");
  record(*unit, " ", text);
  record(*unit, " ");
}

void warning_message(std::string_view text, std::ostream* unit) {
  show(text, "Warning Message", icon::exclamation);
  if (!unit) return;
  record(*unit, "****");
  record(*unit, "**** WARNING: ", text);
  record(*unit, "****");
}

void error_message(std::string_view text, std::ostream* unit, std::string_view routine, bool fatal) {
  show(text, "Error Message", icon::exclamation);
  if (!unit) return;
  record(*unit, "****");
  record(*unit, "**** ERROR: ", text);
  record(*unit, "****");
  record(*unit, " ");
  if (!routine.empty()) record(*unit, "**** Subroutine: ", routine);
  if (fatal) {
    *unit << '\n';
    record(*unit, "**** The Program Will Stop Here.");
    // std::exit does not destroy the callers' local objects, so a stream living in one of them
    // would lose its buffered text without this flush.
    unit->flush();
    // A fatal error is a failure: the exit status says so.
    std::exit(EXIT_FAILURE);
  }
}

}  // namespace pelk_io_messages
