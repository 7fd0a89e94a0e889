// Crystal family classification over the cases of the decision table,
// including the inconsistent cells and the ones compared with alpha only.
#include <gtest/gtest.h>

#include "pelk_crystal_metrics.h"

using namespace pelk_crystal_metrics;

TEST(CrystalFamily, Classification) {
  struct row {
    const char* name;
    float a, b, c, al, be, ga;
    const char* family;  // empty: an inconsistent cell
    const char* symbol;
    const char* system;
  };
  // The tolerance row is off by 5e-5 in b and 3e-5 degrees in two angles and must still count as
  // cubic. The rhombohedral row is the one where family and system differ: family Hexagonal,
  // system Trigonal.
  const row rows[] = {
      {"cubic", 4, 4, 4, 90, 90, 90, "Cubic", "c", "Cubic"},
      {"tetragonal a = b", 4, 4, 6, 90, 90, 90, "Tetragonal", "t", "Tetragonal"},
      {"a = c, b unique", 4, 6, 4, 90, 90, 90, "", "", ""},
      {"b = c, a unique", 6, 4, 4, 90, 90, 90, "Orthorhombic", "o", "Orthorhombic"},
      {"orthorhombic", 4, 5, 6, 90, 90, 90, "Orthorhombic", "o", "Orthorhombic"},
      {"within the tolerance", 4, 4.00005f, 4, 90.00003f, 90, 89.99997f, "Cubic", "c", "Cubic"},
      {"hexagonal", 3, 3, 5, 90, 90, 120, "Hexagonal", "h", "Hexagonal"},
      {"120 degrees with a != b", 3, 4, 5, 90, 90, 120, "", "", ""},
      {"monoclinic, beta unique", 9, 8, 5, 90, 105, 90, "Monoclinic", "m", "Monoclinic"},
      {"monoclinic, gamma unique", 9, 8, 5, 90, 90, 105, "Monoclinic", "m", "Monoclinic"},
      {"alpha = gamma oblique", 9, 8, 5, 80, 100, 80, "", "", ""},
      {"alpha = beta oblique", 9, 8, 5, 80, 80, 100, "Triclinic", "a", "Triclinic"},
      {"alpha = beta oblique, gamma 120", 5, 5, 7, 80, 80, 120, "Triclinic", "a", "Triclinic"},
      {"alpha = beta oblique, gamma 90", 5, 6, 7, 80, 80, 90, "Triclinic", "a", "Triclinic"},
      {"rhombohedral", 5, 5, 5, 80, 80, 80, "Hexagonal", "h", "Trigonal"},
      {"equal oblique angles, unequal lengths", 5, 5, 6, 80, 80, 80, "", "", ""},
      {"odd angle is alpha", 5, 6, 7, 100, 90, 90, "Triclinic", "a", "Triclinic"},
      {"triclinic", 5, 6, 7, 82, 101, 95, "Triclinic", "a", "Triclinic"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    // Clears the flag, so that an inconsistent row cannot make the next good row fail the check on
    // err_crys.
    init_err_crys();
    CELL_METRIC_TYPE c;
    // Lengths and angles are assigned directly, without set_crystal_cell, so the row's six
    // constants are the only cell data the test supplies.
    c.cell = vec3{{{r.a, r.b, r.c}}};
    c.ang = vec3{{{r.al, r.be, r.ga}}};
    // The "x" fillers show that the call writes its three outputs: an inconsistent cell must come
    // back with them emptied, not left as they were.
    std::string family = "x", symbol = "x", system = "x";
    get_cryst_family(c, family, symbol, system);
    EXPECT_EQ(family, r.family);
    EXPECT_EQ(symbol, r.symbol);
    EXPECT_EQ(system, r.system);
    const bool bad = std::string(r.family).empty();
    EXPECT_EQ(err_crys, bad);
    if (bad) {
      // The text is compared exactly, including its leading blank.
      EXPECT_EQ(err_crys_mess, " Error obtaining Crystal Familiy");
    }
  }
}
