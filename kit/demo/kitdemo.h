// kitdemo: a small program on the kit that uses every field kind, a tab
// control, a grid, a modal and a modeless dialog, a toolbar, the message box
// and the choosers. Tests drive run() through the headless backend; the
// window tests run the kitdemo program.
#ifndef KIT_DEMO_KITDEMO_H
#define KIT_DEMO_KITDEMO_H

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "kit.h"

namespace kitdemo {

// Resource identifiers.
inline constexpr int DLG_MAIN = 301;
inline constexpr int PAGE_FIELDS = 302;
inline constexpr int PAGE_GRID = 303;
inline constexpr int PAGE_SPARE = 304;
inline constexpr int DLG_MODAL = 305;
inline constexpr int DLG_MODELESS = 306;
inline constexpr int TEMPLATE_GRID = 309;
inline constexpr int TOOLBAR = 30901;
inline constexpr int TOOLBAR_PLOT = 30902;  // the plot pane's: Export, Print

inline constexpr int TAB_MAIN = 3010;
inline constexpr int BTN_MODAL = 3001;
inline constexpr int BTN_MODELESS = 3002;
inline constexpr int BTN_QUESTION = 3003;
inline constexpr int BTN_FILE = 3004;
inline constexpr int BTN_COLOUR = 3005;
inline constexpr int LBL_ECHO = 3006;
inline constexpr int BTN_INFO = 3007;  // writes two lines to the library's Info Window

inline constexpr int LBL_LEFT = 3101, LBL_CENTRE = 3102, LBL_RIGHT = 3103, PIC_ICON = 3104;
inline constexpr int TXT_NAME = 3111, INT_COUNT = 3112, REAL_PRESSURE = 3113, REAL_TEMP = 3114;
inline constexpr int REAL_DISABLED = 3115, TXT_HIDDEN = 3116;
inline constexpr int BTN_PLAIN = 3121, BTN_DEFAULT = 3122, BTN_ICON = 3123;
inline constexpr int CHK_PLAIN = 3124, CHK_LEFT = 3125, CHK_TOGGLE = 3126;
inline constexpr int RAD_A = 3131, RAD_B = 3132, RAD_C = 3133;   // none selected
inline constexpr int RAD_X = 3141, RAD_Y = 3142, RAD_Z = 3143;   // Y selected
inline constexpr int MENU_MODEL = 3151;   // shows its first option
inline constexpr int MENU_GROUP = 3152;   // shows none
inline constexpr int FLD_RECURRING = 3201;  // check box here, real field in DLG_MODELESS

inline constexpr int GRID_DATA = 3301;
inline constexpr int LBL_SPARE = 3401;

inline constexpr int TXT_MODAL = 3501, REAL_MODAL = 3502;
inline constexpr int BTN_APPLY = 3601, BTN_EXIT = 3602;

inline constexpr int CMD_HELLO = 39001, CMD_MARK = 39002, CMD_QUIT = 39003;
inline constexpr int CMD_EXPORT = 39004, CMD_PRINT = 39005;

const kit::res::resource_set& resources();

// Called with every message the loop takes (the default prints it).
void set_trace(std::function<void(int type, const kit::message& msg)> trace);
// Also prints every text the demo shows in its echo label ("echo <text>"),
// the count of sample-plot redraws ("redraws <n>"), each press in the plot
// with its plot units ("press <button> units <x> <y>") and, for button 1,
// the rubber band's state and end in plot units ("band state <s> end <x> <y>").
void trace_echoes(bool on);
// Where run() shows the modeless dialog at start (WDialogShow's x, y);
// {-2, -2}, the default, shows none.
std::pair<int, int>& start_popup();

// The file the plot pane's Export command writes; empty (the default) asks
// with the file chooser. The extension chooses the format as the fitting
// program's export does; Print prints the plot as PostScript. Each ends by
// echoing "Exported <name>", "Printed" or, when the kit reported a failure,
// "Export failed" / "Print failed".
std::string& export_name();

// The sample plot in the graphics pane: four data markers with error bars
// in X and Y, a dashed curve of pitch 2, residual bars (negative red, the
// rest blue), key entries, titles left, centre and right, axes with their
// titles. Each call counts as one redraw.
void draw_sample_plot(int pane);
int sample_plot_redraws();
// Its frame: the drawing area (window fractions) and the plot area
// (graphics units), and its data in plot units (X 0..7, Y -1200..1200):
// the markers and the residual bars (at X = 1..6).
inline constexpr float sample_area[4] = {0.05f, 0.05f, 0.95f, 0.95f};
inline constexpr float sample_plot_area[4] = {0.32f, 0.15f, 0.98f, 0.85f};
inline constexpr float sample_units[4] = {0.0f, -1200.0f, 7.0f, 1200.0f};
// The pane height its texts are sized at (pane_options::sized_height): the
// fitting program's, whose axes the sample plot's follow.
inline constexpr int sample_sized_height = 589;
std::vector<float> sample_x();
std::vector<float> sample_y();
std::vector<float> sample_residuals();

// The whole program: opens the window, runs the loop until the main window's
// close box or the Quit button, closes the window. Returns the exit status.
int run();

}  // namespace kitdemo

#endif
