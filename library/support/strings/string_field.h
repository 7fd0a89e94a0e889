// Fixed fields of a line and their readers, and reals of data lines read as a
// list-directed read takes them (part of pelk_string_utilities, included by its
// header).
#ifndef PELK_STRING_FIELD_H
#define PELK_STRING_FIELD_H

#include <string_view>

namespace pelk_string_utilities {

// The w characters of a fixed field starting at column `col` (1-based) of the
// line; the part beyond the end of the line is absent (reads as blank). Never
// fails, whatever col and w are.
std::string_view field_at(std::string_view line, int col, int w);

// Fixed-field readers. Blanks anywhere in the field are ignored, a comma ends
// the field early ("  3,  (PTV Table)" reads as 3), an all-blank field reads
// as 0. Any other character, an empty exponent, or a value out of range fails:
// the result is false and v is left unchanged.
// Iw: an optional sign and digits; must fit a 32-bit integer.
[[nodiscard]] bool read_field_int(std::string_view field, int& v);
// Fw.d: an optional sign, digits with at most one point, an optional exponent
// (E, e, D or d with an optional sign, or a bare sign: "1.5+3"). Without a
// point the last d digits are decimals ("3" with d = 6 is 3E-6). The value is
// the float (double) nearest to the decimal; beyond the type's range it fails,
// below it it reads as 0. A lone sign or point reads as 0.
[[nodiscard]] bool read_field_real(std::string_view field, int d, float& v);
[[nodiscard]] bool read_field_real(std::string_view field, int d, double& v);

// ---- Reals of data lines ------------------------------------------------------

// How a word reads as a real: a finite number, a real of the right form that
// is no finite number, or no real at all.
enum class real_form { number, not_finite, not_a_number };

// One word read as a list-directed read takes a real: an optional sign,
// digits with at most one point (at least one digit), an optional exponent
// (E, e, D or d with an optional sign, or a bare sign: "1.5+3" is 1500) with
// digits. The value is the float nearest to the decimal; below the float
// range it reads as 0. "NaN" (also "NaN(...)"), "Inf" and "Infinity", in any
// case and with an optional sign, and a value beyond the float range are
// not_finite. A word holding a blank or a comma is not_a_number. v is written
// only for a number. Examples: "1E+05", "+.5", "5.", "1.5d-3" are numbers;
// "1e39", "-inf" are not_finite; "1,5", "x", "-" are not_a_number.
[[nodiscard]] real_form read_list_real(std::string_view word, float& v);

}  // namespace pelk_string_utilities

#endif
