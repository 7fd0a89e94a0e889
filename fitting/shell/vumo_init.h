// The fitting program's main window, its state without data and the About
// dialog.
#ifndef KALVOR7_VUMO_INIT_H
#define KALVOR7_VUMO_INIT_H

namespace kalvor7 {

inline constexpr int MAIN_WINDOW_FLAGS = 7;  // status bar, close box, resizable
inline constexpr const char* MAIN_WINDOW_TITLE = "Kalvor7-GUI Program";
// The height in pixels of the graphics pane beside the main panel in the
// main window at its first size, at which the plots' text sizes were
// chosen: on a taller or lower pane their numbers and titles keep the size
// in pixels they have there.
inline constexpr int PLOT_PANE_SIZED_HEIGHT = 589;

// The root window 1000 x 680 at (20, 20) with the main toolbar, split side by
// side into the main panel and the graphics pane "Plot" with its toolbar,
// its texts sized at PLOT_PANE_SIZED_HEIGHT; the pane handles into nwin; the graphics pane selected; 24-bit colour; one
// status-bar part over the whole bar.
void main_window();

// The "no data" state of the main panel: blank data-file label, the
// "UVW/hkl", "Norm. Param" and "Data" pages disabled.
void initial_dialogs_conditions();

// The About dialog, modal, with the version and the build month; unloaded
// when it ends.
void about();

}  // namespace kalvor7

#endif
