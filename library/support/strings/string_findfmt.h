// The free-format field finder (part of pelk_string_utilities, included by
// its header): turns a line of free-format data into a fixed-column format.
// The caller states the expected fields as a field-type text, one character a
// field (either case):
//   I integer, F real, 1..9 a word of at most 1..9 characters, A..E a word of
//   at most 10..14 characters;
// findfmt walks the line field by field and builds the format with which the
// same line reads column by column: "  12  3.5  abc" with "IF3" gives
// "(i4,f5.0,tr2,a3)". A numeric field's width counts every column from the
// one after the previous field to its last character (leading blanks and the
// sign inside it); "trN" passes over the N blanks before a word.
//
// The first fault stops the walk. The module keeps the error code of the
// last call, a running count of data lines and up to five message lines that
// quote the line and point with a caret at the offending character.
//
// Error codes (ierr_fmt):
//   -101 and below  reading a line from the unit failed (status -code - 100:
//                   1 the stream failed, 2 the unit is not connected)
//   -1  end of file      0  no error         1  blank field-type text
//   2   read error (shown only when a caller sets it)
//   3   "." in an integer field
//   4   a second ".", a sign after a sign, the same exponent letter twice
//   5   exponent letter in an integer field
//   6   invalid field-type character
//   7   other invalid character in a numeric field
//   8   a field without characters (no message lines)
//   9   the format does not fit its room
//   10  separator missing before a field
//   11  exponent letter first in a real field or right after a sign
//   12  a sign followed by a blank or a tab
#ifndef PELK_STRING_FINDFMT_H
#define PELK_STRING_FINDFMT_H

#include <optional>
#include <string>
#include <string_view>

#include "pelk_numeric.h"

namespace pelk_string_utilities {

inline constexpr int message_lines_max = 5;
inline constexpr std::size_t message_line_width = 132;

// Message lines of the last fault, 1-based, each at most 132 characters.
struct message_lines_type {
  int line_count = 0;
  pelk::fixed_array<std::string, 1, message_lines_max> lines{};
};

inline int ierr_fmt = 0;                  // code of the last findfmt call
inline int line_nb = 0;                   // data lines counted so far
inline message_lines_type mess_findfmt;   // message lines of the last fault

// Builds the format of one line into format_text ("(" items ")", at most
// format_room characters).
// - unit <= 0: line is taken as it is. unit > 0: records are read from the
//   unit's input stream (a trailing carriage return dropped), each
//   left-adjusted; with cut_comments, when the field types end with "F" or
//   "I", the record is cut before its first "#" and then its first "!" (each
//   only from the second character on); with echo_unit > 0 it is written to
//   that unit; records that are blank or start with "!" or "#" are skipped,
//   each counted in line_nb. line receives the record used. At the end of the
//   input ierr_fmt = -1 and one message line " => Non FATAL End of file
//   !,  logical unit: " with the unit is appended.
// - line_nb goes up by one for the call. ierr_fmt = 0 when format_text is
//   complete; on a fault format_text keeps the items built so far ("()" when
//   none), the message lines describe the fault and a last line says
//   " => Please check your input file at line: " with line_nb.
// - Fields after the end of the line become one-column fields ("i1", "f1.0",
//   "tr1,a" with the word's maximum width); fields past the last one are
//   ignored with the rest of the line.
// When the message record is full a line is dropped and err_string says
// "Dimension of MESS_FINDFMT exceeded".
void findfmt(int unit, std::string& line, std::string_view field_types, std::string& format_text,
             std::size_t format_room, std::optional<int> echo_unit = std::nullopt, bool cut_comments = false);

// Starts a read: line_nb = start_line (0 when absent), no message lines;
// ierr_fmt stays.
void init_findfmt(std::optional<int> start_line = std::nullopt);
// Counts lines that the caller read itself.
void inc_linenum(int increment);

// Writes message lines 1 to 3 (the record restarts at line 1) for the
// current ierr_fmt: the code's text, the line quoted, and a caret under
// character `caret` (none for caret <= 0). Nothing for codes -1 and 0.
void findfmt_err(std::string_view line, int caret);

// ---- The steps of findfmt ----------------------------------------------------
// Positions are 1-based; `position` is the last character already consumed
// (0 before the first field), `length` the trimmed length of the text.

// The code of the next field-type character (not case-converted): I -1, F -2,
// '1'..'9' 49..57, 'A'..'E' 58..62; 0 past the end; 0 and ierr_fmt = 6 for
// any other character.
void sgetftmfield(int& field_code, std::string_view field_types, int& position, int length);
// Scans a numeric field (code -1 integer, -2 real); width receives its
// columns. A first tab that is not in column 1 is turned into a blank in line.
// On a fault ierr_fmt is set, position is the offending character.
void treatnumerfield(int field_code, std::string& line, int length, int& position, int& width);
// Scans a word field of at most field_code - 48 characters; field_code
// becomes 48 + the characters taken, blanks the blanks passed over.
void treatmcharfield(int& field_code, std::string_view line, int length, int& position, int& blanks);
// Appends one item and its "," after format_position in format_text, whose
// size is the room; ierr_fmt = 9 when a character does not fit.
void buildfmt(int field_code, int width, int& format_position, std::string& format_text);

// Columns described by a numeric format text: "(I5,2F10.4,3X)" gives 28
// (items with F, I, G, E or X: r x w, or w X). A text with an item without
// one of those letters, with nothing between its parentheses, or summing to
// 0 is illegal: columns = 0 and err_string says "Illegal format string passed
// to subroutine:  NumCol_from_NumFmt".
void numcol_from_numfmt(std::string_view format_text, int& columns);

}  // namespace pelk_string_utilities

#endif
