// What the layers over the model ask of its windows: kit/gfx records every
// drawing operation into the window selected for it.
#ifndef KIT_CORE_WINDOWS_H
#define KIT_CORE_WINDOWS_H

namespace kit::core {

// The handle of the window drawing goes to: the selected window (0 the
// root) while it is open, -1 when no window is.
int drawing_window();

}  // namespace kit::core

#endif
