// Numbers for reports (part of pelk_string_utilities, included by its header).
#ifndef PELK_STRING_REPORT_H
#define PELK_STRING_REPORT_H

#include <cstddef>
#include <string>

namespace pelk_string_utilities {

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

#endif
