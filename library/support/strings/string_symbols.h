// Fractions and symmetry-operator symbols (part of pelk_string_utilities,
// included by its header): numbers as short fractions ("1/2", "-3/4"),
// translations as "(1/2,0,-1/4)", rows of an operator or of a cell
// transformation as linear forms in three letters ("x-y", "2x/3"), whole
// operators as three rows ("-y,x-y,z+1/3") and transformations with their
// origin ("a+b,-a+b,c;1/2,0,0").
//
// A value is written as an integer when it lies within the general
// mathematics tolerance (pelk_math_general, 1E-5 by default) of one, and as
// the fraction j/k with the smallest numerator within that tolerance of it.
// Readers report a text they cannot read through err_string/err_string_mess
// (messages cut at 150 characters); writers report nothing.
#ifndef PELK_STRING_SYMBOLS_H
#define PELK_STRING_SYMBOLS_H

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "pelk_numeric.h"

namespace pelk_string_utilities {

// Three components; a 3 x 3 matrix whose row i holds the coefficients of the
// three letters in row i of a symbol (1-based, as crystal metrics keep them).
using vector3 = pelk::fixed_array<float, 1, 3>;
using matrix3 = pelk::fixed_matrix<float, 3, 3>;
// The letters naming the columns ({'x','y','z'}, {'a','b','c'}), compared
// case-sensitively.
using symbol_letters = std::array<char, 3>;

// ---- Writing -------------------------------------------------------------------

// An integer as "+3", "0", "-2"; else the first j/k (j = 1..9 outer, k =
// 2..9) within the tolerance of |value| as "+1/2" or "-3/4"; else fixed point,
// "+" with F7.3 when positive ("+0.300"), F8.4 otherwise ("-0.3000"). A value
// too wide for its columns comes out as asterisks. At most 8 characters.
void get_fraction_1dig(float value, std::string& fraction);
// The same with j, k up to 24 ("+11/24", "-1/12"), integers in "+" I3 or I4,
// decimals "+" F9.4 or F10.4. At most 10 characters.
void get_fraction_2dig(float value, std::string& fraction);

// "(c1,c2,c3)", each component written as above without its leading "+":
// (0.5, 0, -0.25) gives "(1/2,0,-1/4)".
void frac_trans_1dig(const vector3& vector, std::string& text);
void frac_trans_2dig(const vector3& vector, std::string& text);

// The three rows of matrix as a symbol: each row's non-zero terms with their
// letters ("x", "-y", "x/2", "2x/3", "-2x", "0.1235x"), joined by their signs,
// the rows separated by commas: the identity gives "x,y,z", a zero matrix
// ",,", rows (0,-1,0), (1,-1,0), (0,0,1) "-y,x-y,z".
void get_symb_from_mat(const matrix3& matrix, std::string& text, const symbol_letters& letters);

// ---- Reading -------------------------------------------------------------------

// A number or a fraction: blank gives 1, "+" 1 and "-" -1 (texts of one
// character); "a/b" the quotient of the free-form numbers a and b; anything
// else the first free-form item as a number. A part that does not read, a
// zero denominator or a quotient beyond the float range set err_string with
// " The provided symbol is illegal: " and the part (the whole text when it
// holds no "/"); value is then 0. Does not clear the error pair.
void read_fract(std::string_view text, float& value);

// One row: the text is cut into terms at every "+" and "-" outside double
// quotes ("+" dropped, "-" kept); each term's first letter (in the order of
// letters) names its column and the rest of the term, read by read_fract, is
// its coefficient ("x" 1, "-x" -1, "x/2" 0.5, "2x/3", "1/2x"); terms without a
// letter (constants) are ignored. coefficients is zeroed first. A letter in
// two terms sets err_string with " The provided symbol is illegal: " and the
// trimmed text and returns with the coefficients found so far; a term that
// does not read sets the error pair through read_fract and the rest go on.
// Does not clear the error pair.
void get_num_string(std::string_view text, vector3& coefficients, const symbol_letters& letters);

// Three rows separated by commas (row 1 before the first comma, row 3 after
// the last, row 2 between): "-y,x-y,z+1/3" gives (0,-1,0), (1,-1,0), (0,0,1).
// Clears the error pair first; a row's error is left in it (the last message
// wins). A text with fewer than two commas is illegal: matrix zero and
// " The provided symbol is illegal: " with the text.
void get_mat_from_symb(std::string_view text, matrix3& matrix, const symbol_letters& letters);

// A transformation "a+b,-a+b,c;1/2,0,0": codes are the three letters and the
// separator (default a, b, c and ";"); the text's first "(" and ")" are
// ignored and its letters lower-cased; the part holding the first letter is
// the matrix, the other the origin ("0,0,0;a,b,c" reads as "a,b,c;0,0,0").
// Clears the error pair first. Errors:
//   " No appropriate separator (;) is present in the input string:" + text
//     (matrix and origin untouched);
//   " Bad matrix setting...: " + the row reader's message;
//   " Bad origing setting...: " + read_fract's message + " :: " + origin part;
//   " Bad origin setting...: " + origin part (blank, or not three pieces).
void get_transf(std::string_view text, matrix3& matrix, vector3& origin,
                std::optional<std::array<char, 4>> codes = std::nullopt);

}  // namespace pelk_string_utilities

#endif
