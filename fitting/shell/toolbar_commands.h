// The main toolbar: its commands, the enabled state of its buttons, the
// data-file label it sets, and run(), the whole program.
#ifndef KALVOR7_TOOLBAR_COMMANDS_H
#define KALVOR7_TOOLBAR_COMMANDS_H

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kalvor7 {

void evento_menu();

// Enabled state of the main toolbar's buttons: 0 the initial state ("Close"
// and "Save" disabled), 1 all enabled, -1 entries 2-6 of a six-entry list for
// "Close", "Open data file", "Save", "Help" and "Exit of program" (0 or 1 set
// the button, any other value leaves it); anything else changes nothing.
void control_toolbar_1(int state, std::optional<std::span<const int>> list = std::nullopt);

// Commands.
void em_close();
void em_open();
void em_plot_reset();    // Reset Plot, without the page rewrite
void em_plot_pointer();  // Mark Point

// The data-file label of the main panel for a path: the trimmed path when it
// has at most 60 characters; a longer one as " ..." and its longest tail that
// starts at a "/" and has at most 60 characters, or whole when no tail is
// that short.
std::string data_file_label(std::string_view path);

// The program; returns its exit status.
int run();

}  // namespace kalvor7

#endif
