// The "Preferences" dialog: the preference record of one plot kind at a
// time. Page "Legends / Axis": title, axis titles, scales and the user's
// axis ranges; page "Data / EoS": the data groups' and EoS curves' line and
// marker styles and the plot's key. Every change is read back into the
// record of the kind the pages show; "Apply" reads both pages into the kind
// of the radio selected. The dialog runs its own loop until "Exit" and takes
// all input while it is up; "Apply" and "Set Default Values" redraw the plot
// on show (redraw_plot), and the caller redraws after "Exit".
#ifndef KALVOR7_PREFERENCES_DIALOG_H
#define KALVOR7_PREFERENCES_DIALOG_H

#include <string>

namespace kalvor7 {

// Runs the dialog on plot kind 1-6 (anything else: 1) until "Exit", then
// unloads it and selects the graphics pane.
void dialog_plot_preferences(int kind = 1);

// Page "Legends / Axis" from and into genpref(kind); kind 0 disables it.
void write_gpref_leg(int kind);
void read_gpref_leg(int kind);
// Page "Data / EoS" from and into genpref(kind), iactive_key(kind) and
// keypref(., kind); nothing for kind 6.
void write_gpref_data(int kind);
void read_gpref_data(int kind);
// The key grid: only the rows of groups the data hold and of active EoS.
void write_keydef(int kind);
void read_keydef(int kind);

// The field handlers of the dialog and its two pages, on the message in
// mensaje; kind is the kind the pages show and may change.
void e_fc_pref_general(int& kind);
void e_fc_pref_leg(int kind);
void e_fc_pref_data(int kind);

// True when the last edit of the Min or Max cell of the X (Y) scale read
// two numbers.
extern bool give_xlimits;
extern bool give_ylimits;

// The menus' options for record codes and back (options count from 1).
namespace pref_codes {
int title_position_option(std::string_view code);   // title and X title: "L ", "C ", "R ", blank
std::string title_position_code(int option);
int y_position_option(std::string_view code);       // "TV" ... "B9", blank
std::string y_position_code(int option);
int font_option(int font);                          // 101, 102, 103
int font_code(int option);
int text_style_option(int style);                   // 0-3
int text_style_code(int option);
int line_style_option(int style);                   // -1 none, 0-3
int line_style_code(int option);
int marker_type_option(int type);                   // -1 none, 14, 4, 3, 2
// The data groups' list ends with an empty option that keeps `kept`.
int marker_type_code(int option, int kept);
}  // namespace pref_codes

}  // namespace kalvor7

#endif
