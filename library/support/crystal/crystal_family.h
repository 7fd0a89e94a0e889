// Crystal family classification of a cell.
#ifndef PELK_CRYSTAL_FAMILY_H
#define PELK_CRYSTAL_FAMILY_H

#include <string>

#include "crystal_cell.h"

namespace pelk_crystal_metrics {

// Crystal family, its symbol and the crystal system from a, b, c, alpha,
// beta, gamma (equalities within 1e-4). Family/symbol/system:
// Triclinic/a/Triclinic, Monoclinic/m/Monoclinic, Orthorhombic/o/...,
// Tetragonal/t/..., Hexagonal/h/Hexagonal or Trigonal, Cubic/c/Cubic. An
// inconsistent cell leaves the three texts empty and sets err_crys.
void get_cryst_family(const CELL_METRIC_TYPE& celda, std::string& family, std::string& symbol,
                      std::string& system);

}  // namespace pelk_crystal_metrics

#endif
