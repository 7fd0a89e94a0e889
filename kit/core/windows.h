// What the layers over the model ask of its windows: kit/gfx records every
// drawing operation into the window selected for it.
#ifndef KIT_CORE_WINDOWS_H
#define KIT_CORE_WINDOWS_H

namespace kit::core {

// The handle of the window drawing goes to: the selected window (0 the
// root) while it is open, -1 when no window is.
int drawing_window();

// The height in pixels at which the program that opened the graphics pane
// chose its text sizes (pane_options::sized_height); 0 when it gave none,
// for any other window and for a window that is not open.
int sized_pane_height(int window);

}  // namespace kit::core

#endif
