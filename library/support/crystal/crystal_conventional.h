// The conventional cell of the monoclinic, orthorhombic, trigonal,
// tetragonal, hexagonal or cubic lattice that a set of two-fold axes implies,
// and the primitive cell of a centred one. These routines report through
// their arguments; the cell constructor may set err_crys.
//
// Transformation matrices give the new axes in their rows, in the old axes.
#ifndef PELK_CRYSTAL_CONVENTIONAL_H
#define PELK_CRYSTAL_CONVENTIONAL_H

#include <string>
#include <string_view>

#include "crystal_cell.h"
#include "crystal_twofold.h"

namespace pelk_crystal_metrics {

// The conventional cell of the lattice whose two-fold axes axes holds (1
// monoclinic, 3 orthorhombic or trigonal, 5 tetragonal, 7 hexagonal, 9
// cubic), with the integer matrix of its axes in the searched cell's axes,
// a message naming the system and centring, and ok. Axis lengths count as
// equal within length_tolerance. A call that writes no message leaves message
// as it was; on failure ok is false, trans holds what was chosen so far and
// cell is written only by the monoclinic "Error in monoclinic cell".
void get_conventional_cell(const TWOFOLD_SET_TYPE& axes, CELL_METRIC_TYPE& cell, imat3& trans, std::string& message,
                           bool& ok, float length_tolerance = 0.2f);

// The primitive cell of a centred one: lattice letter A, B, C, F, I or R
// (the first character after leading blanks, either case); any other letter,
// P among them, or a blank text copies the cell with the unit matrix.
void get_primitive_cell(std::string_view lattice_type, const CELL_METRIC_TYPE& centred, CELL_METRIC_TYPE& primitive,
                        mat3& trans);

}  // namespace pelk_crystal_metrics

#endif
