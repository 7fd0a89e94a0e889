// Fortran-style number fields: numbers written as fixed-width text (part of
// pelk_string_utilities, included by its header).
#ifndef PELK_STRING_FORMAT_H
#define PELK_STRING_FORMAT_H

#include <charconv>
#include <string>
#include <string_view>

namespace pelk_string_utilities {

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

// Plain number texts with a point whatever the process's locale, for what is
// not a fixed-width field (spinners, tick labels, messages):
// x as printf's %.*f (fixed) or %.*e (scientific) writes it in the C locale:
// the exact binary value rounded to `precision` decimals, ties to even.
// Empty for more than 400 decimals.
std::string c_digits(double x, std::chars_format form, int precision);
// The shortest text that reads back to the float x: "11.25003", "1e-05".
std::string shortest_digits(float x);

}  // namespace pelk_string_utilities

#endif
