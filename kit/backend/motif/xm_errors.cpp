// What happens when the X server refuses a request or the display goes.
//
// Xlib's own handlers end the process on any error, so one refused request
// (a window another client destroyed, a resource that ran out) would lose
// every unsaved result. A protocol error is logged on stderr instead and the
// program goes on; only a lost connection ends it, after the program's last
// words (its settings written) where it gave some.
#include "xm_internal.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace kit_xm {
namespace {

// A flood of errors (a request repeated in a loop) is not copied to stderr
// whole: the first ones say what went wrong.
constexpr int errors_logged = 50;

int error_count = 0;
std::function<void()>& last_words() {
  static std::function<void()> f;
  return f;
}

std::string program_name(Display* d) {
  String name = nullptr, app_class = nullptr;
  if (d != nullptr) XtGetApplicationNameAndClass(d, &name, &app_class);
  return name != nullptr ? name : "kit";
}

int log_protocol_error(Display* d, XErrorEvent* e) {
  ++error_count;
  if (error_count > errors_logged) return 0;
  char what[160] = "";
  XGetErrorText(d, e->error_code, what, sizeof what);
  char number[16];
  std::snprintf(number, sizeof number, "%d", int(e->request_code));
  char request[80] = "";
  XGetErrorDatabaseText(d, "XRequest", number, number, request, sizeof request);
  std::fprintf(stderr, "%s: X protocol error (the program goes on): %s; request %s (%d.%d), resource 0x%lx\n",
               program_name(d).c_str(), what, request, int(e->request_code), int(e->minor_code),
               static_cast<unsigned long>(e->resourceid));
  if (error_count == errors_logged) std::fprintf(stderr, "%s: further X errors are not shown\n", program_name(d).c_str());
  return 0;
}

// Xlib allows no return from here, and no further request can reach the
// server: the last words must not draw.
int display_lost(Display* d) {
  if (internal::on_drawing_thread()) internal::display_lost_there();
  std::fprintf(stderr, "%s: the connection to the X display was lost\n", program_name(d).c_str());
  static bool said = false;
  if (!said && last_words()) {
    said = true;
    last_words()();
  }
  std::fflush(nullptr);
  std::_Exit(1);
}

}  // namespace

namespace internal {

void display_lost_here() {
  display_lost(display());
  std::_Exit(1);  // display_lost does not return
}

void handle_x_errors() {
  XSetErrorHandler(log_protocol_error);
  XSetIOErrorHandler(display_lost);
}

}  // namespace internal

void on_display_lost(std::function<void()> fn) { last_words() = std::move(fn); }

}  // namespace kit_xm
