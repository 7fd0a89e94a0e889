// The graphics layer's interface to the rest of the kit: the display list
// of each window, the conversions between window space, graphics units and
// plot units, and the reset points. The programs use the operations of
// kit.h; backends and tests use these.
//
// Coordinate systems of a window:
// - window space: 0..1 of the pane, y up (display_list.h);
// - graphics units: 0..1 across the drawing area set by IGrArea (the whole
//   pane until then), y up. Mouse positions (message gx, gy), text
//   positions and text heights are in graphics units;
// - plot units: the presentation-graphics area (IPgArea, in graphics units)
//   spans the units set by IPgUnits, mirrored when a limit pair is
//   inverted.
#ifndef KIT_GFX_GFX_H
#define KIT_GFX_GFX_H

#include "display_list.h"

namespace kit::gfx {

// The list of a window; an empty list when nothing was drawn there.
const display_list& list_of(int window);

void window_to_graphics(int window, double wx, double wy, float& gx, float& gy);
void graphics_to_window(int window, double gx, double gy, double& wx, double& wy);
// False (and gx, gy left alone) when the window's plot units have a limit
// pair of zero width or one that is not finite.
bool plot_to_graphics(int window, double px, double py, double& gx, double& gy);

// The window's drawing colour (IGrColourN): the rubber band's.
int drawing_colour(int window);

// Capture (hard copy): from begin_capture until end_capture every drawing
// operation goes to a list of its own, whatever window is selected. It
// starts empty, from a copy of the window's drawing state (areas, clip,
// units, text, colour, styles) and at the window's aspect now; the
// window's own list and state stay as they are and no display is told.
void begin_capture(int window);
// Ends the capture (when one is open) and hands over what was drawn.
display_list end_capture();

// Every window's drawing state and list go (WInitialise), or one window's
// (it was closed). A capture ends with reset. Both are the gfx layer's hooks
// in kit/base, so that the model need not name them.
void reset();
void forget(int window);

}  // namespace kit::gfx

#endif
