// The kit on real windows: Motif on X11.
//
// A program chooses it before WInitialise:
//
//   std::string error;
//   if (!kit::motif::use(argc, argv, error)) { report error; return 1; }
//   ... WInitialise(); WindowOpen(...); loop ...
//
// Without this call the kit runs headless (the tests' scripted user). The
// backend only shows the model of kit/core and feeds the user's actions
// back through its user_* calls; every rule stays in the model.
#ifndef KIT_BACKEND_MOTIF_MOTIF_H
#define KIT_BACKEND_MOTIF_MOTIF_H

#include <string>

namespace kit::motif {

// Opens the X display (Xt options such as -display and -xrm are taken from
// argv and removed) and makes the Motif backend the kit's. Returns false
// with a message when there is no display; the kit is left as it was.
[[nodiscard]] bool use(int& argc, char** argv, std::string& error);

// Opens the display and shows the model's views on it while the chosen
// backend (a test's scripted user) keeps the events and the answers: the
// model's tests then exercise every view of this backend too.
[[nodiscard]] bool mirror(int& argc, char** argv, std::string& error);

// What the program does when the connection to the display is lost (the X
// server ended): `last_words` runs, then the process ends with status 1.
// It runs only once the program has waited for a message, so that settings
// read at start-up are never overwritten by defaults; it must not show
// anything. A request the server merely refuses is logged on stderr and the
// program goes on.
void on_display_lost(void (*last_words)());

}  // namespace kit::motif

#endif
