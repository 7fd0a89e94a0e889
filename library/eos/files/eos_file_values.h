// What an EoS parameter file gives back of the record written to it. The
// parameter fields hold 8 columns (write_eos_file): a value of 1E7 or more is
// written "Inf" and a small one keeps the decimals that fit, so a program
// asks the user before it writes a file that would change a value.
#ifndef PELK_EOS_FILE_VALUES_H
#define PELK_EOS_FILE_VALUES_H

#include <string>
#include <string_view>
#include <vector>

#include "eos_types.h"

namespace pelk_eos {

// A value that a file written by write_eos_file gives back other than the
// record holds it.
struct eos_file_change {
  int slot = 0;
  float value = 0.0f;        // params(slot) (or the angle coefficient) of the record
  float read_back = 0.0f;    // the same of the EoS read from the file
  bool written_inf = false;  // its field holds "Inf"
};

// What the file gives back of the record: the block is written and read
// again by this module's own writer and reader, so the values are exactly
// those a load of the file shows. Listed are the values the file stores --
// the parameters of use flag 1 or 2 (implied values are derived again on
// reading), or the 30 coefficients of an angle polynomial (slot
// 10*(angle-1)+j, as in the file) -- that it does not give back: written as
// "Inf" (read as the largest float, whatever the value and its sign) or not
// finite, read with the other sign, read as 0 from a value that is not 0, or
// moved by more than a tenth of the esd (the square root of the matrix
// diagonal) for a value with a variance, by more than 1 % of itself for one
// without. Rounding within that is no change: a fitted value keeps far more
// of its figures than its esd gives meaning to. `failure` holds the reader's
// reason when the block would not read back at all. Leaves the engine's
// error and warning pairs as they were.
struct eos_file_readback {
  std::vector<eos_file_change> changes;
  std::string failure;
};
eos_file_readback eos_file_changes(const EOS_TYPE& eos);

// The warning to show before such a file is written, one line for each
// change: the parameter's name, its value and what the file gives back, both
// as the pages show them (times the print factor) and with figures enough to
// differ, and for a value with a variance how far it moves in esds ("0.3 esd
// away"); the last line says that OK writes the file all the same and Cancel
// writes nothing. Empty when the file gives back every value.
std::string eos_file_changes_text(const EOS_TYPE& eos);

namespace eos_file_layout {

// The 12-column value field of a parameter line for a value already times
// its print factor: rformat with width 8 and 4 blanks when the magnitude is
// below 1E7, else inf_field (no sign).
inline constexpr std::string_view inf_field = "    Inf     ";
std::string param_field(float scaled);

}  // namespace eos_file_layout

}  // namespace pelk_eos

#endif
