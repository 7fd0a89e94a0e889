// The table of unit numbers through which reports and readers address open
// streams (part of pelk_string_utilities, included by its header).
#ifndef PELK_STRING_UNITS_H
#define PELK_STRING_UNITS_H

#include <iosfwd>

namespace pelk_string_utilities {

// Report writers and the field finder take an output or input unit: a number
// connected to a stream that the caller owns and keeps alive while it is
// connected. Unit 6 is always standard output and cannot be connected. The
// table is process-wide; connect and disconnect on the main thread.

inline constexpr int standard_output_unit = 6;

// Connects n (1 or more, not 6) for reading, writing or both; a number
// already connected is connected anew. False (nothing changed) for a number
// that cannot be connected.
bool connect_unit(int n, std::istream& in);
bool connect_unit(int n, std::ostream& out);
bool connect_unit(int n, std::iostream& io);
void disconnect_unit(int n);
// The stream a unit writes to (std::cout for 6); nullptr when none.
std::ostream* unit_stream(int n);
// The stream a unit reads from; nullptr when none.
std::istream* unit_input(int n);
// True when n is 6 or connected.
bool unit_connected(int n);
// The first of 7..499 that is not connected; -1 when all are. Opens nothing.
void get_logunit(int& unit);

}  // namespace pelk_string_utilities

#endif
