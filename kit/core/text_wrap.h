// Breaking a text into lines no wider than a display can show (message
// boxes, tool tips). The logic needs no display: the backend hands it the
// measure of a line in the font the text is shown in.
#ifndef KIT_CORE_TEXT_WRAP_H
#define KIT_CORE_TEXT_WRAP_H

#include <functional>
#include <string>
#include <string_view>

namespace kit::core {

// The width of a line of text, in the unit of max_width (pixels of a font).
using text_width = std::function<int(std::string_view)>;

// The text with line feeds put in so that every line measures at most
// max_width by `width`. Lines break at blanks (the blank goes); a word wider
// than a line breaks after a '/' or, failing that, between characters (never
// inside a UTF-8 character). Line feeds of the text stay; a line that fits is
// left as it is.
std::string wrap_lines(std::string_view text, int max_width, const text_width& width);

}  // namespace kit::core

#endif
