/*
 * Both blocks share the version and differ only in the frame passed to kit::os::framed_header; the
 * stream writers take one program_clock() reading and insert the finished text.
 */
#include "files/file_headers.h"

#include "state/vumo_parameters.h"

namespace kalvor7 {

std::string header_eos_text(const kit::os::clock_reading& when) {
  return kit::os::framed_header(version, kit::os::wide_frame, when);
}

std::string header_prog_text(const kit::os::clock_reading& when) {
  return kit::os::framed_header(version, kit::os::narrow_frame, when);
}

void write_header_eos(std::ostream& out) { out << header_eos_text(program_clock()); }

void write_header_prog(std::ostream& out) { out << header_prog_text(program_clock()); }

}  // namespace kalvor7
