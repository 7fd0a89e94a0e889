// The EoS parameter file (".eos"): one block of keyword lines per EoS, the
// parameter lines and the variance-covariance matrix, written by
// write_eos_file and read back by read_eos_file / read_multiple_eos_file.
//
// A block begins at its title line " Kalvor parameter file" and ends before
// the next one or at the end of the file; lines before the first title (a
// program's framed header) belong to no block. A file without any title line
// is one block. Values are stored multiplied by their slot's print factor
// (set_eos_factors) and divided again on reading.
//
// Errors and warnings go to err_eos/err_eos_mess and warn_eos/warn_eos_mess.
// The file readers clear both pairs once per file; the caller tests them
// right after the call.
#ifndef PELK_EOS_FILE_H
#define PELK_EOS_FILE_H

#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "eos_lists.h"
#include "eos_types.h"

namespace pelk_eos {

// Most blocks one file may hold; a file with more reads these and warns.
inline constexpr int max_eos_file_blocks = 9;

// Writes one block of `eos` at the stream's position. Reports nothing: the
// caller opens the stream before and checks and closes it after. Everything
// written reads back: values beyond a field's fixed form are written in
// exponent form, never as asterisks.
void write_eos_file(const EOS_TYPE& eos, std::ostream& out);

// The first EoS of the file. The file is read only when it is a plain file
// (a FIFO or a device never is), in one pass; a name with trailing blanks
// names the file it names when there is one, else the name without them. A
// file that is missing, no plain file, empty or not text sets err_eos with
// "No EoS found in EoS file " and leaves `eos` the record of init_eos_type;
// so does a block without a parameter line, with `eos` as far as it was
// read. A line longer than 1024 characters or a failure to get memory sets
// its own text (read_eos_text). When a block fails, err_eos says why. With
// err_eos set `eos` must not be used.
//
// A block of the present layout (its parameter lines carry their names, as
// write_eos_file writes them) that stops before the variance-covariance
// matrix and its rows, or inside a line, fails as cut short: "The EoS file
// is cut short: it ends inside line N" or "... its EoS ends at line N,
// before the variance-covariance matrix" (or "after K of the M rows" of
// it). A block of an older layout is read as far as it goes.
//
// A used parameter whose field holds "Inf" or a value beyond the float
// range is taken as the largest float (of its sign; "Inf" has none) and
// named in warn_eos_mess: "Inf or beyond the float range in the file, taken
// as the largest float: K0, Kp".
void read_eos_file(std::string_view filename, EOS_TYPE& eos);

// A model index of the first block that the reader brought into its range,
// so that the record holds another model than the file's line names: the
// name routines make an index outside its range 0 (Model -1..7, Thermal
// -1..8, Cross 0..2, Trans 0..3, Shear 0..1, Osc2 and Osc3 0..2; a Cross
// made 0 so may then be 1 again for a dK/dT in slot 8), and an Order the
// engine does not take becomes 3 (accepted_order: outside 2..4 with a
// compression model, outside 0..4 without one).
struct eos_index_reset {
  std::string_view key;  // the file line's key: "Model", "Order", "Thermal", ...
  int read = 0;          // the index the file holds
  int now = 0;           // the index of the record
};

// read_eos_file, giving also the indices that the reader reset, in the order
// of the file's lines; none when err_eos is set.
void read_eos_file(std::string_view filename, EOS_TYPE& eos, std::vector<eos_index_reset>& resets);

// The resets as a user is to be told them, one line each, lines apart by
// "\r\n" as in the programs' boxes: "Model = 12 was reset to 0 (None)",
// with the name the record gives the model now (none for the order). Empty
// for no reset.
std::string eos_index_resets_text(const std::vector<eos_index_reset>& resets, const EOS_TYPE& eos);

// The reader's failure (err_eos_mess) as a user is to be shown it, naming the
// file (naming_file): "No EoS found in EoS file " followed by the name; any
// other message followed by " (EoS file " and the name and ")".
std::string eos_file_failure_text(std::string_view filename);

// Every EoS of the file, in file order (list.n of them). A file that cannot be
// read gives n = 0 and "Impossible to read the EoS file ". Later blocks are
// read after a failed one; err_eos then stays set, and warnings add up.
void read_multiple_eos_file(std::string_view filename, EOS_LIST_TYPE& list);

// The two readers above on the bytes of a file already in memory: text that
// is not text (a NUL byte, a UTF-16 byte-order mark) is refused with "No EoS
// found in EoS file ", and a line longer than 1024 characters (no line of the
// format comes near) with "Line N is longer than 1024 characters"; the list
// is then left as it was. Otherwise the lines (ending at a line feed, a
// carriage return and line feed, or a lone carriage return) are read as
// read_eos_blocks reads them. A failure to get memory empties the list and
// sets "Not enough memory to read the file ". Does not clear the error pairs.
void read_eos_text(std::string_view text, EOS_LIST_TYPE& list);

// Lines already in memory (without line ends; lines as read_eos_text takes
// them): finds the blocks and reads each into the list. A block in which no
// parameter line stands (random text, a file cut off after its model lines)
// holds no EoS: it stays in the list as read, and err_eos is set with "No EoS
// found in EoS file ". Does not clear the error pairs.
void read_eos_blocks(std::span<const std::string> lines, EOS_LIST_TYPE& list);

// Parses the lines of one block into `eos`: keys found anywhere in the block,
// keys the block lacks leave the values of init_eos_type; the two older
// parameter layouts are converted with a warning, and model indices out of
// their range are reset (eos_index_reset). On a line that cannot be
// read err_eos is set with the key's text, and `eos` is left as far as it was
// read (values not yet divided by their factors), not for use.
void read_eos_in(std::span<const std::string> lines, EOS_TYPE& eos);

namespace eos_file_layout {

// Text whose presence (upper-cased) marks the title line of a block.
inline constexpr std::string_view block_marker = "KALVOR PARAMETER FILE";

// Angle-polynomial coefficient j (1..10) of one angle: its term kind k and
// power p in angpoly(angle, k, p). Slot 10*(angle-1)+j of the file holds it.
struct angle_term {
  int kind;
  int power;
};
constexpr angle_term angle_term_of(int j) {
  return j == 1 ? angle_term{0, 1} : angle_term{(j - 2) / 3 + 1, (j - 2) % 3 + 1};
}

// The name of the value in slot 10*(angle-1)+j (1..30) of an angle
// polynomial, as the messages name it: the angle itself (j = 1, "alpha") or
// the term its coefficient multiplies ("beta P^2 coefficient").
std::string angle_coefficient_name(int slot);

// A matrix element of zero as the writer writes it, and a row of them, one
// for each of the 59 slots.
inline constexpr std::string_view zero_element = " 0.00000E+00";
const std::string& zero_matrix_row();

// A text value as one line of the file, the same on writing and reading: cut
// to the component's width, line breaks made blanks (inside a value they
// would start a line the reader could take for a key) and so are NUL bytes
// (the reader refuses a file holding one as no text), trailing blanks off.
std::string one_line_text(std::string_view text, std::size_t width);

}  // namespace eos_file_layout

}  // namespace pelk_eos

#endif
