// Crystal family and system from the cell's metric alone: b and c are
// compared with a, beta and gamma with alpha, within 1e-4.
#include <cmath>

#include "pelk_crystal_metrics.h"

namespace pelk_crystal_metrics {
namespace {

constexpr float tol = 1.0e-4f;

bool same(float x, float y) { return std::fabs(x - y) < tol; }

}  // namespace

void get_cryst_family(const CELL_METRIC_TYPE& celda, std::string& family, std::string& symbol,
                      std::string& system) {
  family.clear();
  symbol.clear();
  system.clear();
  const float a = celda.cell(1), b = celda.cell(2), c = celda.cell(3);
  const float al = celda.ang(1), be = celda.ang(2), ga = celda.ang(3);
  const int p = 1 + same(b, a) + same(c, a);
  const int q = 1 + same(be, al) + same(ga, al);
  const bool right = same(al, 90.0f);

  auto set = [&](const char* fam, const char* sym, const char* sys) {
    family = std::string(fam);
    symbol = std::string(sym);
    system = std::string(sys);
  };
  bool ok = true;
  if (q == 1) {
    set("Triclinic", "a", "Triclinic");
  } else if (q == 2 && same(ga, al)) {
    // alpha = gamma = 90, beta unique
    if (right)
      set("Monoclinic", "m", "Monoclinic");
    else
      ok = false;
  } else if (q == 2) {
    // alpha = beta, gamma unique. Two equal oblique angles are no symmetry
    // constraint of their own: without right angles the cell is triclinic.
    if (!right)
      set("Triclinic", "a", "Triclinic");
    else if (!same(ga, 120.0f))
      set("Monoclinic", "m", "Monoclinic");
    else if (same(b, a))
      set("Hexagonal", "h", "Hexagonal");
    else
      ok = false;
  } else if (!right) {
    // Three equal oblique angles: rhombohedral axes when the lengths agree.
    if (p == 3)
      set("Hexagonal", "h", "Trigonal");
    else
      ok = false;
  } else if (p == 1) {
    set("Orthorhombic", "o", "Orthorhombic");
  } else if (p == 3) {
    set("Cubic", "c", "Cubic");
  } else if (same(b, a)) {
    set("Tetragonal", "t", "Tetragonal");
  } else {
    ok = false;  // a = c with b unique: not the tetragonal setting
  }
  if (!ok) {
    err_crys = true;
    err_crys_mess = " Error obtaining Crystal Familiy";
  }
}

}  // namespace pelk_crystal_metrics
