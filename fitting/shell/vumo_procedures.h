// Start-up, the main window, the event loop, its handlers and the toolbar
// commands of the fitting program.
//
// run() is the whole program in its order: flush-to-zero, the kit, the main
// variables, the default plot preferences, the settings file (which may move
// the current folder), the main window, the loop, the settings file again,
// and the window closed. Every handler reads evento and mensaje and reaches
// the fit tabs and the plot engine through the procedure tables only. Tests
// drive it through the kit's headless backend.
#ifndef KALVOR7_VUMO_PROCEDURES_H
#define KALVOR7_VUMO_PROCEDURES_H

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "eos_lists.h"

namespace kalvor7 {

// ---- Main window --------------------------------------------------------------

inline constexpr int MAIN_WINDOW_FLAGS = 7;  // status bar, close box, resizable
inline constexpr const char* MAIN_WINDOW_TITLE = "Kalvor7-GUI Program";

// The root window 1000 x 680 at (20, 20) with the main toolbar, split side by
// side into the main panel and the graphics pane "Plot" with its toolbar;
// the pane handles into nwin; the graphics pane selected; 24-bit colour; one
// status-bar part over the whole bar.
void main_window();

// The "no data" state of the main panel: blank data-file label, the
// "UVW/hkl", "Norm. Param" and "Data" pages disabled.
void initial_dialogs_conditions();

// The About dialog, modal, with the version and the build month; unloaded
// when it ends.
void about();

// ---- Main loop and handlers ---------------------------------------------------

// The initial state of the window, then every message dispatched until the
// Exit command or a close request that ends the program.
void main_procedure();

void evento_keydown();
void evento_mouse();
// The redraw of what the page and the plot kind show (the idle screen, the
// graph or the confidence plot): the loop's answer to Expose and Resize,
// and the redraw that a dialog or a load which may have changed the plot
// asks for when it is done.
void evento_expose();
void evento_fieldchanged();
void evento_tabchanged();
void evento_menu();
void evento_pushbutton();


// ---- Toolbar ------------------------------------------------------------------

// Enabled state of the main toolbar's buttons: 0 the initial state ("Close"
// and "Save" disabled), 1 all enabled, -1 entries 2-6 of a six-entry list for
// "Close", "Open data file", "Save", "Help" and "Exit of program" (0 or 1 set
// the button, any other value leaves it); anything else changes nothing.
void control_toolbar_1(int state, std::optional<std::span<const int>> list = std::nullopt);

// Commands.
void em_close();
void em_open();
void em_calculator();
void em_plot_reset();    // Reset Plot, without the page rewrite
void em_plot_pointer();  // Mark Point

// The data-file label of the main panel for a path: the trimmed path when it
// has at most 60 characters; a longer one as " ..." and its longest tail that
// starts at a "/" and has at most 60 characters, or whole when no tail is
// that short.
std::string data_file_label(std::string_view path);

// ---- Data file ----------------------------------------------------------------

// Reads a data file into dat and derives the data mode, the reference
// pressure and temperature, cell_defined, the first group, the display order
// and the empty d-spacing table. Without a name the file chooser asks for
// one; a blank name does nothing. exit_code 0 when loaded; a file that
// cannot be read shows the reader's message, sets exit_code to
// EXIT_DATAFILE_ERROR and leaves dat, filedat and every derived value as
// they were. read_datafile and take_datafile are its two halves.
void load_datafile(std::optional<std::string_view> filename = std::nullopt);
// The file read into `into` alone; false, after the reader's message in an
// error box and with exit_code EXIT_DATAFILE_ERROR, when it cannot be read
// (`into` then holds no points).
bool read_datafile(std::string_view path, pelk_eos::EOS_DATA_LIST_TYPE& into);
// A data set that read becomes dat, named path: the shared state reset
// (initialize_main_variables) and every value above derived from it.
void take_datafile(std::string_view path, pelk_eos::EOS_DATA_LIST_TYPE&& data);

// The distinct temperatures (pressures) of the points in use, ascending, cut
// toward zero to multiples of 0.001, at most 100: ntemps and vtemp (npress
// and vpress). With no point in use, or every value below 0.001 in
// magnitude, one entry: 298 K (0 pressure).
void distrib_temperature();
void distrib_pressure();

// The main panel set up for the loaded data set: the Data page and the fit
// pages enabled and titled by the crystal system, the Data page current.
void show_data_dialog();

// The program; returns its exit status.
int run();

}  // namespace kalvor7

#endif
