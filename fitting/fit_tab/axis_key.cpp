/*
 * Reduces a menu caption to a short comparison key, testing for the volume ratio before the cut,
 * which would leave VOL.
 */
#include "fit_tab/axis_key.h"

#include "pelk_string_utilities.h"

namespace kalvor7 {

std::string axis_key(std::string_view caption) {
  const std::string text = pelk_string_utilities::trim(pelk_string_utilities::u_case(caption));
  if (text == "VOLUME/VO") return "V/V";
  return pelk_string_utilities::rtrim(std::string_view(text).substr(0, 3));
}

bool axis_ratio(std::string_view caption) { return caption.find('/') != std::string_view::npos; }

}  // namespace kalvor7
