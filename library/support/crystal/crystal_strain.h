// Strain between two cells: four definitions of the strain tensor, the
// deformation matrix and the deformed metric.
#ifndef PELK_CRYSTAL_STRAIN_H
#define PELK_CRYSTAL_STRAIN_H

#include "crystal_cell.h"

namespace pelk_crystal_metrics {

// m0 and m1 hold the edges of a reference and a deformed cell as columns
// (as Cr_Orth_cel), in one Cartesian frame. F = m1 m0^-1 carries the
// reference edges onto the deformed ones.

// The strain tensor, symmetric:
//   itype 1: 1/2 F^-T F^-1 - (F^-1 + F^-T) + 3/2 I
//   itype 2: I - 1/2 (F^-1 + F^-T)
//   itype 3: 1/2 (F^T F - I)                (Lagrangian)
//   itype 4: 1/2 (F + F^T) - I              (infinitesimal)
//   any other itype: 0.1 on the diagonal, 0 elsewhere.
// A singular m0 or m1 (by invert_matrix_sp) gives the zero matrix and sets
// err_crys, whatever the itype. The pair is not cleared otherwise.
mat3 calc_cell_strain(int itype, const mat3& m0, const mat3& m1);

// F = m1 m0^-1; the unit matrix when m0 is singular. No flag.
mat3 calc_deformation_tensor(const mat3& m0, const mat3& m1);

// (b a)^T (b a): the metric tensor of the cell with edges a after the
// deformation b. No flag.
mat3 calc_deformed_metric(const mat3& a, const mat3& b);

}  // namespace pelk_crystal_metrics

#endif
