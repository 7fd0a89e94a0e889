// The headless backend (namespace kit::headless): no display; a scripted
// user acts whenever the program waits, scripted answers serve the message
// boxes and choosers, and what was shown is recorded. Tests drive the
// programs' real procedures through it; a program built without a window
// system chooses it in its main:
//
//   kit::headless::use_by_default(kit::headless::default_user());
//
// The user's steps and what it records are described in
// backend/headless/headless.h.
#ifndef KIT_KIT_HEADLESS_H
#define KIT_KIT_HEADLESS_H

#include "backend/headless/headless.h"

#endif
