// Text routines: case conversion, whole-file reading, word and number parsing
// and number formatting here; text utilities and unit numbers, keyword
// readers, fractions and symmetry-operator symbols, and the free-format field
// finder in the topic headers included at the end. Locale-free on purpose:
// keywords, unit texts and numbers in files must read the same on every
// machine.
#ifndef PELK_STRING_UTILITIES_H
#define PELK_STRING_UTILITIES_H

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pelk_string_utilities {

// Error pair of the module: set by a failing routine, cleared by the routines
// that say so and by init_err_string. Per thread; the unit table is shared
// (connect units before a parallel region, never inside one).
inline thread_local bool err_string = false;
inline thread_local std::string err_string_mess;  // at most 150 characters
void init_err_string();

// ---- Case conversion -------------------------------------------------------

// ASCII a-z to A-Z; every other byte stays as it was.
std::string u_case(std::string_view text);
// ASCII A-Z to a-z; every other byte stays as it was.
std::string l_case(std::string_view text);

// The text without trailing blanks (spaces, tabs, NULs) / leading blanks.
std::string rtrim(std::string_view text);
std::string ltrim(std::string_view text);
// Left-adjusted and trimmed.
std::string trim(std::string_view text);

// ---- Whole-file reading ----------------------------------------------------

// Number of lines of the file; with input_string, the lines before the first
// one whose left-adjusted start equals it (case-insensitive). 0 when the file
// is missing, empty or unreadable; no flag is set.
void number_lines(std::string_view filename, int& n,
                  std::optional<std::string_view> input_string = std::nullopt);

struct reading_result {
  int lines_read = 0;  // lines taken from the file
  int lines_cut = 0;   // lines longer than the element width, cut to it
};

// Fills filevar[0..nlines-1] with the first nlines lines of the file, each cut
// to `width` characters (a trailing carriage return is dropped). The array is
// resized to nlines; lines past the end of the file are left empty. On a
// missing file err_string is set to "The file<name> does not exist " and the
// array is left untouched.
reading_result reading_lines(std::string_view filename, int nlines,
                             std::vector<std::string>& filevar, std::size_t width = 255);


// ---- Words, separators and numbers of a line --------------------------------
//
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

// ---- Fortran-style number fields --------------------------------------------
//
// The one place where numbers become fixed-width text: every file, report, log
// and settings writer uses these. The rules are those of the Fortran edit
// descriptors: values are rounded to the nearest representable decimal (an
// exact tie goes to the even digit), a negative value keeps its "-" even when
// it rounds to zero, the optional "0" before the point is written only when it
// fits, and a value that does not fit gives w asterisks. A NaN is written
// "NaN" and an infinity "Infinity" or "Inf" (with "-" when negative),
// right-adjusted, or asterisks when w is too small.

// Fw.d: fixed point, d decimals, right-adjusted in w columns (w = 0: as narrow
// as possible, without the optional zero). With d = 0 the text ends with the
// point. F10.5 of 298 is " 298.00000"; F4.2 of -0.5 is "-.50".
std::string fortran_f(double x, int w, int d);

// Ew.dEe: [-][0].d1...ddE+ee, mantissa from 0.1 to below 1, d digits, an
// exponent of e digits (e = 2: a three-digit exponent drops the "E", as in
// 0.10000-119). E12.5 of 1 is " 0.10000E+01". d below 1 gives asterisks.
std::string fortran_e(double x, int w, int d, int e = 2);

// Gw.dEe: the F form with d significant digits when the value rounded to d
// digits lies in [0.1, 10^d) or is zero (zero takes d-1 decimals), in w-e-2
// columns followed by e+2 blanks; otherwise Ew.dEe. G12.5 of 1.5 is
// "  1.5000    "; of 1.5E6, " 0.15000E+07".
std::string fortran_g(double x, int w, int d, int e = 2);

// Iw: the integer right-adjusted in w columns (w = 0: as narrow as possible).
std::string fortran_i(long long v, int w);

// Aw: the first w characters of the text, or the text right-adjusted in w
// columns when it is shorter.
std::string fortran_a(std::string_view text, int w);

// List-directed output of one item, as the default format writes it: a
// leading separator blank, then a float with 9 significant digits (F form for
// 0.1 <= |x| < 1E9 and zero, followed by 4 blanks; else d.ddddddddE+ee), a
// double with 17 (5 trailing blanks; E+eee), an integer right-adjusted in 11.
// 1.5f gives "   1.50000000    "; 42 gives "          42".
std::string list_directed(float x);
std::string list_directed(double x);
std::string list_directed(int v);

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

// ---- Numbers for reports ------------------------------------------------------

// val in w columns (3 to 10 in use): fixed point with as many decimals as
// leave one spare column, or the exponent form when the magnitude is too
// large; which form and how many decimals are decided by val + 0.001, so
// values above -0.001 count as positive. NaN gives "NaN", either infinity
// "INF", right-adjusted. Returns exactly w characters.
// rformat(5.0f, 10) is " 5.0000000"; rformat(-2.5f, 10) is " -2.500000".
std::string rformat(float val, int w);

// value(esd): the value with as many decimals as the esd's two leading digits
// need (one digit when it begins with 2 to 9), and the esd in units of the
// last decimal: 1.2345 with 0.0012 gives " 1.2345(12)", with 0.5 " 1.2(5)".
// A result that does not begin with "-" begins with one blank. An esd below
// 1E-8 gives the value alone (rformat width 8); a NaN or infinite esd gives
// that value followed by "(NaN)" or "(INF)". The value's field is always wide
// enough for its decimals, so it never turns into asterisks. line_len is the room of the
// line: when the esd does not fit the value loses its last character and the
// esd is cut. A negative esd sets err_string with "A negative standard
// deviation was passed on SetNum_Std procedure!" and leaves line empty.
void setnum_std(float value, float esd, std::string& line, std::size_t line_len = 30);

}  // namespace pelk_string_utilities

#include "string_findfmt.h"
#include "string_keys.h"
#include "string_symbols.h"
#include "string_text.h"

#endif
