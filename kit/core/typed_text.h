// What the user's typing and pasting may put into a one-line field (a text
// or number field, a grid cell, a chooser's folder or name): no control
// characters. A control key that has no editing meaning (Ctrl+A, Ctrl+E, ...)
// gives one, and a pasted text may hold tabs and line ends; in a one-line
// field they show as boxes and become part of a value or a path that nobody
// can read in it. Both backends keep them out by this one rule; the editor
// windows, which hold lines, take text from the program only.
#ifndef KIT_CORE_TYPED_TEXT_H
#define KIT_CORE_TYPED_TEXT_H

#include <string>
#include <string_view>

namespace kit::core {

// The C0 controls and DEL. No byte of a UTF-8 character of two or more bytes
// is among them, so a text is cleaned byte by byte and its characters stay
// whole.
constexpr bool is_control_byte(unsigned char c) { return c < 0x20 || c == 0x7f; }

// The text with every control byte left out.
std::string without_control_characters(std::string_view text);

}  // namespace kit::core

#endif
