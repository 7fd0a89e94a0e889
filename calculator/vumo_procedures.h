// Start-up, the main window, the event loop and its dispatch.
//
// run() is the whole program in its order: flush-to-zero, the main
// variables, the settings file (which may move the current folder), the
// command line, the window, the loop, the settings file again, and the
// window closed. Tests drive it through the kit's headless backend.
#ifndef VUMOCALC_VUMO_PROCEDURES_H
#define VUMOCALC_VUMO_PROCEDURES_H

#include <cstddef>
#include <string>
#include <string_view>

namespace vumocalc {

// The longest EoS file name the command line may give.
inline constexpr std::size_t eos_argument_width = 512;
// The refusal of a longer one, which names it whole.
std::string eos_argument_too_long(std::string_view path);

// No argument; one EoS file (onto the PVT page when it has a thermal model,
// else the PV page; a name longer than eos_argument_width is refused, never
// cut); two integers as the window position; more give an information. What
// must be told waits in pending_reports for the window.
void line_arguments();

// The kit, the root window with dialog 103, the status bar and the date label.
void main_window();

// Refreshes both pages, shows the page that holds an EoS, tells what start-up
// had to report, and handles messages until a close request.
void main_procedure();

// The dispatch of the loop, on evento and mensaje.
void evento_fieldchanged();
void evento_pushbutton();

// The program; returns its exit status.
int run();

}  // namespace vumocalc

#endif
