// Where a byte of a text lies as a text field counts its positions.
#include <algorithm>
#include <cwchar>

#include "xm_helpers.h"

namespace kit_xm {

long text_position(std::string_view text, std::size_t bytes) {
  const std::size_t end = std::min(bytes, text.size());
  std::mbstate_t shift{};
  long position = 0;
  for (std::size_t at = 0; at < end; ++position) {
    const std::size_t n = std::mbrlen(text.data() + at, end - at, &shift);
    if (n == 0 || n == std::size_t(-1) || n == std::size_t(-2)) {
      shift = std::mbstate_t{};
      ++at;
    } else {
      at += n;
    }
  }
  return position;
}

}  // namespace kit_xm
