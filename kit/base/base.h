// The kit's base, under every layer that keeps state for a run (core, os,
// gfx, export): the last error code, and the reset hooks through which each
// layer puts its own state back without the model naming it.
//
//   if (!ok) kit::base::set_error(ErrOs);        // a layer's failure
//   const bool registered = kit::base::on_reset(&reset_my_state);
//
// WInitialise (kit/core) calls reset(), which clears the error code and runs
// every reset hook; closing a window (WindowClose, WindowCloseChild) calls
// window_closed(handle). A layer registers its hooks from a constant
// initialised in the source that owns the state (so the hook is linked in
// whenever that state is), in any order: hooks touch only their own layer's
// state. One thread, like the rest of the kit.
#ifndef KIT_BASE_BASE_H
#define KIT_BASE_BASE_H

namespace kit::base {

// The last error code (kit.h's Err* codes; 0 none): what WInfoError reports.
int error();
void set_error(int code);

// A procedure that puts one layer's state back to the start of a run.
using reset_hook = void (*)();
// A procedure that forgets one layer's state of a window that closed.
using window_hook = void (*)(int handle);

// Registers a hook; the same hook twice is kept once. Always true, so that a
// layer can register from a constant's initialiser.
bool on_reset(reset_hook hook);
bool on_window_closed(window_hook hook);

// The error code to none, then every reset hook, in the order registered.
void reset();
// Every window hook with the handle of the window that closed.
void window_closed(int handle);

}  // namespace kit::base

#endif
