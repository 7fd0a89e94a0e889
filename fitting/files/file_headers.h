// The framed block of comment lines at the top of every text file the
// fitting program writes for the user: the program's version and the date
// and time of writing. The wide frame (lines of 84 characters) goes before
// EoS parameter files, P-T tables and the EoS handed to the calculator; the
// narrow one (78) before exported plot data. Each writer reads the clock
// once; the callers write their contents right after the block.
#ifndef KALVOR7_FILE_HEADERS_H
#define KALVOR7_FILE_HEADERS_H

#include <functional>
#include <ostream>
#include <string>

#include "kit_os.h"

namespace kalvor7 {

// The clock the file writers read, once per file: the system's clock; a
// test puts a fixed one in to compare whole files.
inline std::function<kit::os::clock_reading()> program_clock = kit::os::read_clock;

// The blocks for a given moment.
std::string header_eos_text(const kit::os::clock_reading& when);
std::string header_prog_text(const kit::os::clock_reading& when);

// The blocks for program_clock's now, written to an open stream.
void write_header_eos(std::ostream& out);
void write_header_prog(std::ostream& out);

}  // namespace kalvor7

#endif
