// Breaking a text into lines no wider than a display can show: what a
// message box does with a long text, so that it never outgrows the screen.
#ifndef KIT_CORE_TEXT_WRAP_H
#define KIT_CORE_TEXT_WRAP_H

#include <functional>
#include <string>
#include <string_view>

namespace kit::core {

// The text with line feeds put in so that every line measures at most
// max_width by `width` (a display's text width, in its units). Lines break
// at blanks (the blank goes); a word wider than a line breaks after a '/'
// or, failing that, between characters (never inside a UTF-8 character).
// Line feeds of the text stay; a line that fits is left as it is.
std::string wrap_lines(std::string_view text, int max_width, const std::function<int(std::string_view)>& width);

}  // namespace kit::core

#endif
