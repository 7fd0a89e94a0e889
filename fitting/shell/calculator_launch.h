// The toolbar's "Calculator" command: the calculator started on the EoS of
// the page shown.
#ifndef KALVOR7_CALCULATOR_LAUNCH_H
#define KALVOR7_CALCULATOR_LAUNCH_H

namespace kalvor7 {

void em_calculator();

}  // namespace kalvor7

#endif
