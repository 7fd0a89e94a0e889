// Reflections: Miller indices under the operators of a space group or a
// magnetic (Shubnikov) group. Absences, equivalence and multiplicities (the
// kernel), reciprocal asymmetric units, lists of unique and of all reflections
// in a sin(theta)/lambda shell, the search of reflection conditions, and the
// magnetic reflection list: the records and the error pair here, each topic in
// its own header, included at the end.
//
// Indices are row vectors: an operator with rotation R and translation t maps
// h to h.R, with phase h.t in cycles. Real indices and phases compare within
// 0.0002; nearest integers are taken with halves away from zero. The group
// records are read and never changed; how they are built is the caller's
// business, but the operator list must be laid out as SYMMETRY_GROUP_TYPE
// says.
#ifndef PELK_REFLECTIONS_UTILITIES_H
#define PELK_REFLECTIONS_UTILITIES_H

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "crystal_cell.h"
#include "pelk_numeric.h"

namespace pelk_reflections_utilities {

using pelk_crystal_metrics::CELL_METRIC_TYPE;
using pelk_crystal_metrics::imat3;
using pelk_crystal_metrics::ivec3;
using pelk_crystal_metrics::mat3;
using pelk_crystal_metrics::vec3;

// ---- Records ---------------------------------------------------------------

struct SYMMETRY_OPERATOR_TYPE {
  imat3 rotation{};    // R(i,j), column by column
  vec3 translation{};  // fractional t
};

// A space group. operators(1) is the identity; 1..reduced_count hold one
// operator per distinct rotation, leaving out those that differ from a listed
// one by a centring translation and, when centre_code is 2, by the inversion
// at the origin; with centre_code 2, reduced_count+1..2*reduced_count are the
// reduced set times the inversion; the rest, up to operator_count, are these
// combined with the centring translations.
struct SYMMETRY_GROUP_TYPE {
  int spg_number = 0;          // 1..230; anything else: known by laue_class only
  std::string crystal_system;  // "Monoclinic", "Orthorhombic", ..., 12 characters
  std::string laue_class;      // "-1", "2/m", ..., "m-3m", 5 characters
  std::string axis_info;       // monoclinic unique axis "a", "b", "c", maybe after "-"
  std::string family_code;     // "h" on hexagonal axes
  int centre_code = 0;         // 2: inversion centre at the origin
  int reduced_count = 0;
  int operator_count = 0;
  pelk::array1<SYMMETRY_OPERATOR_TYPE> operators;
};

struct MAGNETIC_OPERATOR_TYPE {
  imat3 moment_rotation{};  // the action on magnetic moments
  float phase = 0.0f;       // not read here
};

struct MAGNETIC_GROUP_TYPE {
  int magnetic_type = 1;  // Shubnikov types 1..4
  int lattice_count = 0;  // centring translations, the first the null one
  int anti_count = 0;     // anti-translations
  pelk::matrix1<float> lattice_translations;  // 3 x lattice_count
  pelk::matrix1<float> anti_translations;     // 3 x anti_count
  int reduced_count = 0;
  int operator_count = 0;
  pelk::array1<SYMMETRY_OPERATOR_TYPE> operators;
  pelk::array1<MAGNETIC_OPERATOR_TYPE> magnetic_operators;  // parallel to operators
};

struct REFLECTION_TYPE {
  ivec3 hkl{};
  int mult = 0;
  float fobs = 0.0f;
  float fcalc = 0.0f;
  float sigma_fobs = 0.0f;
  float stl = 0.0f;  // sin(theta)/lambda
  pelk::fixed_array<float, 1, 6> aux{};
  friend bool operator==(const REFLECTION_TYPE&, const REFLECTION_TYPE&) = default;
};

struct REFLECTION_LIST_TYPE {
  int count = 0;
  pelk::array1<REFLECTION_TYPE> entries;
};

struct HKL_ENTRY_TYPE {
  ivec3 hkl{};
  int mult = 0;
  float stl = 0.0f;
  int kind = 0;  // 0 nuclear only, 1 magnetic only, 2 both
  friend bool operator==(const HKL_ENTRY_TYPE&, const HKL_ENTRY_TYPE&) = default;
};

// Error pair of the module (text of 150 characters).
inline bool err_refl = false;
inline std::string err_refl_mess;
void init_err_refl();

}  // namespace pelk_reflections_utilities

#include "reflections_kernel.h"
#include "reflections_asu.h"
#include "reflections_lists.h"
#include "reflections_conditions.h"
#include "reflections_magnetic.h"

#endif
