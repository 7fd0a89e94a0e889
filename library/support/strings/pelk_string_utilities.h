// Text routines, each topic in its own header included at the end: sets of
// characters, case conversion, whole-file reading, fixed fields and reals of
// data lines, word and number parsing, number formatting, numbers for
// reports, the free-format field finder, keyword readers, fractions and
// symmetry-operator symbols, text utilities and unit numbers; the module's
// error pair here. Locale-free on purpose: keywords, unit texts and numbers
// in files must read the same on every machine.
#ifndef PELK_STRING_UTILITIES_H
#define PELK_STRING_UTILITIES_H

#include <string>

namespace pelk_string_utilities {

// Error pair of the module: set by a failing routine, cleared by the routines
// that say so and by init_err_string. Per thread; the unit table is shared
// (connect units before a parallel region, never inside one).
inline thread_local bool err_string = false;
inline thread_local std::string err_string_mess;  // at most 150 characters
void init_err_string();

}  // namespace pelk_string_utilities

#include "string_chars.h"
#include "string_case.h"
#include "text_file.h"
#include "string_field.h"
#include "string_parse.h"
#include "string_format.h"
#include "string_report.h"
#include "string_findfmt.h"
#include "string_keys.h"
#include "string_symbols.h"
#include "string_text.h"
#include "string_units.h"

#endif
