// Shared pieces of the reflection routines: triple arithmetic, fixed-width
// texts.
#ifndef PELK_REFLECTIONS_INTERNAL_H
#define PELK_REFLECTIONS_INTERNAL_H

#include <string>
#include <string_view>

#include "pelk_reflections_utilities.h"

namespace pelk_reflections_utilities::detail {

inline ivec3 triple(int a, int b, int c) { return ivec3{{{a, b, c}}}; }
inline ivec3 negated(const ivec3& h) { return triple(-h(1), -h(2), -h(3)); }
inline bool is_zero(const ivec3& h) { return h(1) == 0 && h(2) == 0 && h(3) == 0; }

// The text cut or blank-padded to n characters.
inline std::string fixed_text(std::string_view s, std::size_t n) {
  std::string r(s.substr(0, std::min(n, s.size())));
  r.resize(n, ' ');
  return r;
}

// Index limit of an axis for sin(theta)/lambda up to s: nint(2 a s + 1).
inline int index_limit(float length, float s) { return pelk::nint(2.0f * length * s + 1.0f); }

// The monoclinic unique-axis letter of axis_info: its first two characters,
// left-adjusted when asked; a leading "-" gives the second one.
char unique_axis_letter(const std::string& axis_info, bool left_adjust);

}  // namespace pelk_reflections_utilities::detail

#endif
