// The table of unimodular matrices with small elements that the
// transformation search and the cell reduction walk.
#ifndef PELK_CRYSTAL_DET1_MATRICES_H
#define PELK_CRYSTAL_DET1_MATRICES_H

#include <span>

#include "crystal_cell.h"

namespace pelk_crystal_metrics {

// The integer 3 x 3 matrices with every element in -2..2 and determinant +1,
// all 67,704 of them, in the order of nine nested ascending loops over the
// elements taken column by column: N(1,1) outermost, then N(2,1), N(3,1),
// N(1,2), ... N(3,3) innermost. Built once, on the first call (safe from any
// thread), and never changed; the transformation search below and the
// reduction of cells walk it.
std::span<const imat3> det1_matrices();

}  // namespace pelk_crystal_metrics

#endif
