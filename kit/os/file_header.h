// The framed block of comment lines that both programs write at the top of
// every text file they write for the user: the program's version and the
// date and time of writing, each line starting with a blank and "!" so that
// readers which skip "!" lines pass over the whole block.
//
//   const kit::os::clock_reading now = kit::os::read_clock();
//   out << kit::os::framed_header(version, kit::os::wide_frame, now);
#ifndef KIT_OS_FILE_HEADER_H
#define KIT_OS_FILE_HEADER_H

#include <string>
#include <string_view>

namespace kit::os {

// Local date and time, read once.
struct clock_reading {
  int year = 0, month = 0, day = 0;
  int hour = 0, minute = 0, second = 0;
};
clock_reading read_clock();

// The shape of a frame. Inside the edges " !****" and "****!" every line
// holds margin blanks, 63 characters and margin blanks again; the version
// line holds version_left blanks, the version and version_right blanks, so
// that another length of the version widens or narrows that line only.
struct header_frame {
  int margin;
  int empty_lines;  // empty frame lines between the version and the date
  int version_left;
  int version_right;
};
inline constexpr header_frame wide_frame{5, 5, 19, 24};    // 84 characters with a 30-character version
inline constexpr header_frame narrow_frame{2, 2, 16, 21};  // 78 characters

// The block: a star line, the version line (version without its trailing
// blanks), the empty lines, the date line ("Date: dd/mm/yyyy" in columns
// 1-16 and "Time: hh:mm:ss" in columns 50-63 of the 63), a star line and a
// line holding one blank; each line ends with a line feed.
std::string framed_header(std::string_view version, const header_frame& frame, const clock_reading& when);

// The save date both programs stamp into an EoS before writing it: the
// date in the kit's format 17 with "-" ("15-Dec-2026"), " at ", and the
// hours and minutes ("20:45"); at most 120 characters.
std::string save_date_text(const clock_reading& when);

}  // namespace kit::os

#endif
