// The data file of measured points: a free-format text file with keyword
// lines ("Title", "System", "TScale", "PScale", "VScale", "LScale",
// "DataType"), a "Format" line naming the columns, and the data lines after
// it. The reader fills one data set and completes it by its crystal system;
// the writer's output always reads back to the same data set.
//
// A data file looks like this:
//
//   Title   Quartz at high pressure
//   System  Trigonal
//   TScale  C
//   PScale  GPa
//   VScale  A^3
//   Format  T P SIGP V SIGV
//   25  0.0001  0  112.981  0.012
//   25  1.523(4)   110.846(9)      # esds in brackets, in units of the last decimal
//
// Comment lines start with "#" ("!" too in the header); on a data line text
// from the first "#" or "!" on is ignored; commas and tabs separate values
// like blanks.
#ifndef PELK_EOS_DATAFILE_H
#define PELK_EOS_DATAFILE_H

#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "eos_lists.h"

namespace pelk_eos {

// The column flags of a data set by column: dat.icol(DATA_COL_V) is 1 when
// the file holds volumes. Flag c belongs to the column data_names(c - 3), so
// each esd follows its value (DATA_COL_V + 1 is SIGV).
inline constexpr int DATA_COL_T = 4;
inline constexpr int DATA_COL_P = 6;
inline constexpr int DATA_COL_V = 8;
inline constexpr int DATA_COL_A = 10;
inline constexpr int DATA_COL_B = 12;
inline constexpr int DATA_COL_C = 14;

// Reads the data file into dat. Clears the error pair on entry; on failure
// err_eos is set and err_eos_mess says what went wrong and on which line.
// What a failure leaves: before the data block, no points but the header
// texts already read; inside the data block, n counts the points stored
// before the failing line and all column flags are 0. An inconsistent cell of
// the first point (no "System" line) is reported after the set is complete.
// Header keywords are taken from the lines before the Format line; a line
// that begins with a keyword is that keyword's line, before any line that
// merely holds the keyword. An "=" after a keyword is skipped.
// Lines end at a line feed, a carriage return and line feed, or a lone
// carriage return. Numbers take every form a list-directed read takes for a
// real ("1E+05", "+.5", "1.5D3"), with an esd in brackets as getnum_std reads
// it; reading a line stops, without a message, at the first word that is no
// number. Refused with "Error reading data at line N: " and what is wrong
// with the value as written: a real that is no finite number (NaN, Inf,
// beyond the float range), a temperature below 0 K after the file's TScale,
// a negative V (or modulus), A, B or C, a negative esd. A zero keeps its
// meaning (a volume to be computed from the cell, a cell length not given).
// The file is read only when it is a plain file (a FIFO or a device never
// is), in one pass; a name with trailing blanks names the file it names when
// there is one, else the name without them. Refused whole, with no header
// texts kept: a file that is no text ("No text file: it holds a NUL byte or
// UTF-16 characters", found within the block that holds it), a line longer
// than 4096 characters ("Line N is longer than 4096 characters"), a failure
// to get memory ("Not enough memory to read the file ").
void read_eos_datafile(std::string_view filename, EOS_DATA_LIST_TYPE& dat);

// The same on the lines of a file already in memory (line 1 first, without
// line ends), with the same refusals.
void read_eos_datalines(std::span<const std::string> lines, EOS_DATA_LIST_TYPE& dat);

// The reader's failure (err_eos_mess) as a user is to be shown it, naming the
// file (naming_file): "Impossible to read the file " followed by the name;
// any other message followed by " (data file " and the name and ")".
std::string datafile_failure_text(std::string_view filename);

// Writes dat as a data file: keyword lines, "FORMAT 1" with the flagged
// columns and one line per point, T in kelvin, every value separated by at
// least one blank. Values are fixed point with 6 decimals; one too large for
// that is written in exponent form. Clears the error pair on entry; a stream
// that fails sets err_eos.
void write_eos_datafile(const EOS_DATA_LIST_TYPE& dat, std::ostream& out);

// Applies the symmetry of dat.system (first four letters, any case: MONO,
// ORTH, TETR, TRIG, HEXA, RHOM, CUBI) to the cell of every point. Monoclinic
// takes its unique axis from the letter before "-un" ("b-unique"), B by
// default. Cubic points without a cell take a = V^(1/3). With no system, only
// checks that a full cell of the first point belongs to a crystal family, and
// sets err_eos with "Cell values for first data in the data file are
// inconsistent" when it does not; the points are then left as they are.
void def_crystal_system(EOS_DATA_LIST_TYPE& dat);

// V and its esd from the cell, for every cell-parameter point that holds no
// volume (V not above 0) but a cell (a, b and c at least 0.5). Angles not
// given (below 1E-5) count as 90 degrees. Points with a volume keep it, and
// so do moduli data sets, whose V column holds the moduli. Angles that form
// no cell give V = 0 and set warn_eos naming the first such point.
void complete_volumes_from_cells(EOS_DATA_LIST_TYPE& dat);

}  // namespace pelk_eos

#endif
