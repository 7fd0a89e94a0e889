// The isotherms of the Volume, a, b, c and d graphs: up to five per plot
// kind, each a curve of one of the tab's three EoS at a temperature the user
// chooses, in its own colour, line style and width. The modeless "Isotherm
// Dialog" edits those of one kind; its grid has a row per isotherm:
//   1 "P" drawn, 2 "Temp. (K)", 3 "EoS" 1-3, 4 "Color" (painted),
//   5 "..." opens the colour chooser, 6 "Style" ("----" refused, then
//   solid, dotted, dashed, dot-dash), 7 "Pitch" 1-3.
// A "P" change reads all five rows; a temperature edit unticks its row's
// "P"; a new colour is stored at once. The settings live in isoth_t, isoth_e
// and the group styles of isopref; they survive closing the dialog.
#ifndef KALVOR7_VUMO_ISOTHERMALS_H
#define KALVOR7_VUMO_ISOTHERMALS_H

#include <span>

#include "pelk_eos.h"

namespace kalvor7 {

// Opens the dialog on the kind plotted (i_plot 1-5); kind 6 gets an
// information box, kind 0 nothing. When none of the kind's isotherms is on,
// its styles go back to the defaults first. Open already: shows that kind.
void show_dialog_isothermals();

// Unloads the dialog (its Exit button and its close box).
void close_dialog_isothermals();

// A changed cell of the grid (mensaje), for the kind the dialog shows; a
// temperature cell confirmed or left with a text that is no number is told
// in a box and shows the temperature held again.
void e_fc_isothermals();

// The five rows of the kind the dialog shows, into the grid and back; the
// reader refuses a row with an inactive EoS, style "----" or a value that
// does not read, each with its box, and leaves it off.
void wd_isothermals();
void rd_isothermals();

// The default isotherm styles (off, solid, pitch 1; black, red, green,
// magenta, yellow) for every kind; temperatures and EoS choices stay.
void pref_isothermals_default();

// The isotherms switched on of kind i_plot (1-5) over the graph drawn, when
// isotherms_drawn: each tabulate_isotherm's, in its own line style; no key,
// no markers. Its EoS is drawn whether active or not.
void plotting_isothermals();

// Whether the graph of kind k draws its isotherms: with its EoS curves
// (curves_drawn), and not against the datum number, for which an EoS has
// no isotherm.
bool isotherms_drawn(int k);
// Isotherm j (1-5) of kind k is switched on.
bool isotherm_on(int j, int k);
// Isotherm j of kind k as the graph draws it: ISOTHERM_POINTS of its EoS at
// its temperature (against temperature: at the EoS's pref) over
// curve_x_range(), into x and y.
inline constexpr int ISOTHERM_POINTS = 100;
void tabulate_isotherm(int j, int k, std::span<float> x, std::span<float> y);

// The EoS isotherm j of kind k (1-5) is drawn with: slot isoth_e(j, k) of
// the kind's tab.
const pelk_eos::EOS_TYPE& isotherm_eos(int j, int k);

// The plot kind the open dialog shows; 0 when it is closed.
int isothermals_kind_shown();

// After the main panel entered `page`: with the dialog open, a fit tab's
// page shows that tab's isotherms, the "Data" and "Norm. Param" pages close
// it.
void isothermals_follow_page(int page);

}  // namespace kalvor7

#endif
