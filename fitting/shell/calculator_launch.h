// The toolbar's "Calculator" command: the calculator started on the EoS of
// the page shown.
#ifndef KALVOR7_CALCULATOR_LAUNCH_H
#define KALVOR7_CALCULATOR_LAUNCH_H

#include <string>
#include <string_view>
#include <vector>

namespace kalvor7 {

void em_calculator();

// The calculator's paths, in the order they are tried: in the install
// folder (KALVOR7, ending with its separator) when one is set, then in the
// folder of the running program; each once.
std::vector<std::string> calculator_places(std::string_view install_folder, std::string_view program_folder,
                                           bool windows);

// The error text when none of the places holds the program: it names the
// folder of each.
std::string calculator_missing_text(const std::vector<std::string>& places);

}  // namespace kalvor7

#endif
