// Words, separators and numbers of a line, and value(esd) words (part of
// pelk_string_utilities, included by its header).
#ifndef PELK_STRING_PARSE_H
#define PELK_STRING_PARSE_H

#include <span>
#include <string>
#include <string_view>

#include "string_field.h"

namespace pelk_string_utilities {

// Lines are texts whose trailing blanks carry no meaning. A "blank" here is the
// space character only: tabs and commas are ordinary characters to these
// routines (callers that want them as separators replace them first).
// Positions are 1-based. Outputs that are texts hold no trailing blanks.
//
// Arrays are passed as spans and are never written past their end. When a line
// holds more items than an array has room for, the routine stops, sets
// err_string with a "Dimension of ... exceeded" text and returns a count one
// above the array's size, so that a caller comparing counts sees the excess;
// only the first size() elements are written.

// Cuts the first blank-delimited word off `line1`. On return `line1` holds the
// rest, left-adjusted, and `nlong1` its trimmed length; `line2` holds the word
// and `nlong2` its length. An all-blank line gives an empty word and zeros.
// Example: "  abc  def g" gives line2 "abc", nlong2 3, line1 "def g", nlong1 5.
void cutst(std::string& line1, int& nlong1, std::string& line2, int& nlong2);
// Same, returning the word.
std::string cutst(std::string& line1);

// Splits `line` into words: blank-delimited, or the text between a pair of
// double quotes (leading blanks inside kept, trailing dropped). An empty word
// (end of line, or an empty quoted pair) ends the list. Each word is cut to
// `word_len` characters. Clears the error pair on entry; sets it with
// "Non balanced quotes!" (words before it kept, iv counts them) or
// "Dimension of DIRE exceeded" (dire full, iv = dire.size() + 1).
void getword(std::string_view line, std::span<std::string> dire, int& iv,
             std::size_t word_len = std::string::npos);

// Positions (1-based) of the character `car` in `line`, outside double-quoted
// stretches (an unclosed quote runs to the end of the line). Does not clear the
// error pair; sets it with "Dimension of POS exceeded" when pos is too small.
void get_separator_pos(std::string_view line, char car, std::span<int> pos, int& ncar);

// The numbers of a line: each blank-separated word must be one number made of
// digits, ".", "-" and "E"/"e" (no "+"). Each is stored as a float in vet and as
// the integer part of its mantissa in ivet. Extra points are skipped ("7.25.1"
// is 7.251), a missing exponent after "E" is 0, a lone "-" is 0. Clears the
// error pair and zeroes vet and ivet on entry. On a bad word it stops, keeping
// the numbers before it (iv counts them), with the text
//   "The variable cannot be computed as a number in GETNUM " (a foreign
//   character), or
//   "Limits of digit variable exceeded in GETNUM" (a misplaced "-", a
//   non-digit in the exponent, an integer part beyond a 32-bit integer, or a
//   value beyond the float range).
// The room is the smaller of vet.size() and ivet.size();
// "Dimension of VET exceeded" when the line holds more numbers.
void getnum(std::string_view line, std::span<float> vet, std::span<int> ivet, int& iv);

// Numbers with esds in brackets, such as 1.234(5): the esd counts units of the
// value's last written decimal (1.234(5) is 1.234 with esd 0.005; 123(4) is 123
// with esd 4). Text from the first "!" (or, without one, the first "#") is
// ignored; a comment-only line gives ic 0 and no error. Text after a word's
// ")" is ignored. Zeroes value and std and clears the error pair on entry.
// Errors, each ending the routine with the numbers before it kept:
//   "Blank line", "Wrong format using Standard values" (unpaired or misordered
//   brackets), "Bad format" (a part that is not exactly one number),
//   "Dimension of VALUE exceeded" (more numbers than the smaller of
//   value.size() and esd.size()).
void getnum_std(std::string_view line, std::span<float> value, std::span<float> esd, int& ic);

// One value(esd) word by getnum_std's rules for a word (brackets, esd in
// units of the value's last written decimal, text after ")" ignored), where
// the value and the esd may each be written as getnum takes a number or in
// any form read_list_real takes. `value` tells how the value part reads (a
// misplaced bracket makes it not_a_number), `esd` how the esd part reads (a
// number, esd 0, when the word has none). Outputs are written only for parts
// that read as numbers; the error pair is not touched.
struct value_esd_form {
  real_form value = real_form::not_a_number;
  real_form esd = real_form::not_a_number;
};
[[nodiscard]] value_esd_form read_value_esd(std::string_view word, float& value, float& esd);

}  // namespace pelk_string_utilities

#endif
