// The fitting program's event loop and the handlers it dispatches to (the
// menu and push-button handlers have files of their own).
#ifndef KALVOR7_MAIN_PROCEDURE_H
#define KALVOR7_MAIN_PROCEDURE_H

namespace kalvor7 {

// The initial state of the window, then every message dispatched until the
// Exit command or a close request that ends the program.
void main_procedure();

void evento_keydown();
void evento_mouse();
// The redraw of what the page and the plot kind show (the idle screen, the
// graph or the confidence plot): the loop's answer to Expose and Resize,
// and the redraw that a dialog or a load which may have changed the plot
// asks for when it is done.
void evento_expose();
void evento_fieldchanged();
void evento_tabchanged();

}  // namespace kalvor7

#endif
