/*
 * Filters text byte by byte, keeping the order of what remains; empty stays empty.
 */
#include "typed_text.h"

namespace kit::core {

std::string without_control_characters(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text)
    if (!is_control_byte(static_cast<unsigned char>(c))) out += c;
  return out;
}

}  // namespace kit::core
