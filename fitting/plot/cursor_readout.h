// The cursor read-out of "Mark Point": the mouse position over the graph in
// plot units, with the names of the two axes, in the main window's status
// bar; on an f-F graph also the pressure the current EoS gives there.
#ifndef KALVOR7_CURSOR_READOUT_H
#define KALVOR7_CURSOR_READOUT_H

#include <string>

namespace kalvor7 {

// For each mouse-move message: converts mensaje's position with the units of
// the plot drawn last and shows the line in status-bar part 1; a position
// outside g_lim_x x g_lim_y (the limits count as inside) clears the part.
void show_cursor_values();

// Clears the read-out (status-bar part 1): the plot it read has gone.
void clear_cursor_values();

// The status line for plot position (x, y): the axis names from the current
// page of the main panel (the tab's axis lists, its V-CV page's parameter
// lists, the "Norm. Param" switches; blank on any other page), each with ":"
// appended, and "Pressure: " P when either name holds "Strain".
std::string cursor_line(float x, float y);

}  // namespace kalvor7

#endif
