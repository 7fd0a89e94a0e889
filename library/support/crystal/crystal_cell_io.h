// The cell record out of memory and back: the "Metric information:" report as
// text, and the binary cell record.
//
// Binary record: 298 bytes between two 4-byte little-endian length markers
// (298), as an unformatted sequential file frames it. The fields follow in
// this order, each 4-byte real an IEEE single in little-endian byte order,
// matrices column by column: cell, ang, cell_esd, ang_esd, recip_cell,
// recip_ang (3 reals each), GD, GR, Cr_Orth_cel, Orth_Cr_cel, BL_M, BL_Minv
// (9 reals each), volume, recip_volume, then CarType as 2 ASCII characters.
// The volume esd and the spare fields are not stored. The streams are the
// caller's, opened in binary mode.
#ifndef PELK_CRYSTAL_CELL_IO_H
#define PELK_CRYSTAL_CELL_IO_H

#include <iosfwd>

#include "crystal_cell.h"

namespace pelk_crystal_metrics {

// Length of the binary cell record, without its two markers.
inline constexpr int bin_cell_record_length = 298;

// The report of the stored values (no esds, nothing recomputed), numbers in
// fixed-point fields. The frame line follows the record's CarType as the
// orthogonalisation routine reads it. To a unit (6, the default, is standard
// output; a unit connected to no stream writes nothing) or a stream.
void write_crystal_cell(const CELL_METRIC_TYPE& cell, int unit = 6);
void write_crystal_cell(const CELL_METRIC_TYPE& cell, std::ostream& out);

// One binary cell record, markers included, to a unit or a stream. Write
// errors are the stream's state; a unit connected to no stream writes nothing.
void write_bin_crystal_cell(const CELL_METRIC_TYPE& cell, int unit);
void write_bin_crystal_cell(const CELL_METRIC_TYPE& cell, std::ostream& out);

// Reads one binary cell record into the stored fields of cell (the volume
// esd and the spare fields keep their values). The whole record is read
// before anything is assigned: end of file, a short record, or a marker
// before or after it that is not 298 give ok false and leave cell unchanged.
// A unit that reads from no stream gives ok false. No error text.
void read_bin_crystal_cell(CELL_METRIC_TYPE& cell, int unit, bool& ok);
void read_bin_crystal_cell(CELL_METRIC_TYPE& cell, std::istream& in, bool& ok);

}  // namespace pelk_crystal_metrics

#endif
