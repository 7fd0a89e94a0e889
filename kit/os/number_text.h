// Number texts of fields, cells and the conversion services: Fortran-like
// edit descriptors (Fw.d, Ew.d, Gw.d, Iw) written and whole-text numbers
// read, both locale-free so that a display's locale can never turn a decimal
// point into a comma.
#ifndef KIT_OS_NUMBER_TEXT_H
#define KIT_OS_NUMBER_TEXT_H

#include <string>
#include <string_view>

#include "../res/kit_res.h"

namespace kit::os {

struct edit_descriptor {
  char letter = 0;  // 'F', 'E', 'G', 'I'; 0 when the text is not a descriptor
  int width = 0;
  int decimals = 0;
};

// "(F12.4)", "F12.4", " ( e12.5 ) ", "(I5)".
edit_descriptor parse_descriptor(std::string_view text);

// A real by the descriptor; an empty descriptor text uses `own` (a field's
// display format), and when that is absent too the kit's default of 7
// significant digits. Asterisks fill the width when the value does not fit.
std::string format_real(double value, std::string_view descriptor, const res::display_format& own = {});
std::string format_fixed(double value, int width, int decimals);
std::string format_integer(long long value, std::string_view descriptor = {});

// Whole text as a number, blanks around it allowed; false (value untouched)
// when it is not a complete finite number.
bool parse_real(std::string_view text, double& value);
// As parse_real, for a value the caller keeps as a float: a number beyond the
// float range (1e39) is refused too, since it would become an infinity.
bool parse_single(std::string_view text, double& value);
bool parse_integer(std::string_view text, long long& value);

}  // namespace kit::os

#endif
