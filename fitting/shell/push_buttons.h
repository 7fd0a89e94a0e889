// The push buttons of the main panel's pages and of the program's dialogs.
#ifndef KALVOR7_PUSH_BUTTONS_H
#define KALVOR7_PUSH_BUTTONS_H

namespace kalvor7 {

void evento_pushbutton();

}  // namespace kalvor7

#endif
