// Reflections: Miller indices under the operators of a space group or a
// magnetic (Shubnikov) group. Absences, equivalence and multiplicities (the
// kernel), reciprocal asymmetric units, lists of unique and of all reflections
// in a sin(theta)/lambda shell, the search of reflection conditions, and the
// magnetic reflection list.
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

// ---- Kernel ----------------------------------------------------------------

// h.R of one operator.
ivec3 hr_i(const ivec3& h, const SYMMETRY_OPERATOR_TYPE& op);
vec3 hr_r(const vec3& h, const SYMMETRY_OPERATOR_TYPE& op);

// Exact for integers, within 0.0002 per component for reals.
bool hkl_equali(const ivec3& h, const ivec3& k);
bool hkl_equalr(const vec3& h, const vec3& k);

// Systematic absence: some operator with h.R = h gives a phase h.t that is
// not integral. hkl_absent_sh runs the test over a magnetic group's operators.
bool hkl_absenti(const ivec3& h, const SYMMETRY_GROUP_TYPE& g);
bool hkl_absentr(const vec3& h, const SYMMETRY_GROUP_TYPE& g);
bool hkl_absent_sh(const ivec3& h, const MAGNETIC_GROUP_TYPE& g);

// Absence by the centring translations held in columns 2..n of t (column 1,
// the null translation, is not tested): some 2 h.t rounds to an odd number.
bool hkl_lat_absent(const ivec3& h, const pelk::matrix1<float>& t, int n);

// True when h carries no magnetic intensity (by magnetic_type: 1 and 3 from
// the moment traces of the operators fixing h, 2 always, 4 unless an
// anti-translation gives the phase factor -1, anything else never).
bool mhkl_absent(const ivec3& h, const MAGNETIC_GROUP_TYPE& g);

// k is h.R for R of the reduced set (and its inverted half when centre_code is
// 2), or -h.R when friedel. hkl_equiv_sh always takes -k too.
bool hkl_equivi(const ivec3& h, const ivec3& k, const SYMMETRY_GROUP_TYPE& g, std::optional<bool> friedel = {});
bool hkl_equivr(const vec3& h, const vec3& k, const SYMMETRY_GROUP_TYPE& g, std::optional<bool> friedel = {});
bool hkl_equiv_sh(const ivec3& h, const ivec3& k, const MAGNETIC_GROUP_TYPE& g);

// Number of reflections equivalent to h: the distinct h.R of the reduced set,
// the images -h.R merged in and counted twice exactly when friedel is true or
// centre_code is 2. hkl_mult_sh always merges and doubles.
int hkl_multi(const ivec3& h, const SYMMETRY_GROUP_TYPE& g, bool friedel);
int hkl_multr(const vec3& h, const SYMMETRY_GROUP_TYPE& g, bool friedel);
int hkl_mult_sh(const ivec3& h, const MAGNETIC_GROUP_TYPE& g);

// The equivalents of h: mult of them in list(1..mult), the same counting as
// hkl_multi; with friedel or centre_code 2 the second half is the negated
// first. list is sized to 2*reduced_count (at least 1), the rest zero.
void hkl_equiv_listi(const ivec3& h, const SYMMETRY_GROUP_TYPE& g, bool friedel, int& mult,
                     pelk::array1<ivec3>& list);
void hkl_equiv_listr(const vec3& h, const SYMMETRY_GROUP_TYPE& g, bool friedel, int& mult,
                     pelk::array1<vec3>& list);

// k = h.R and the phase (degrees) of the structure factor of k given that of
// h: mod(phase - 360 h.t + 3600, 360).
void hkl_rpi(const ivec3& h, float phase, const SYMMETRY_OPERATOR_TYPE& op, ivec3& k, float& new_phase);
void hkl_rpr(const vec3& h, float phase, const SYMMETRY_OPERATOR_TYPE& op, vec3& k, float& new_phase);

// sin(theta)/lambda of real indices (hs_i of the cell module for integers).
float hs_r(const vec3& h, const CELL_METRIC_TYPE& cell);

// Cartesian unit normal of the plane (hkl); (0,0,0) gives the zero vector.
vec3 unit_cart_hkli(const ivec3& h, const CELL_METRIC_TYPE& cell);
vec3 unit_cart_hklr(const vec3& h, const CELL_METRIC_TYPE& cell);

// Estimated number of reflections with smin <= sin(theta)/lambda <= smax (5 %
// margin on the outer sphere); with mult, 2n/max(mult, 1).
int get_maxnumref(float smax, float volume, std::optional<float> smin = {}, std::optional<int> mult = {});

// ---- Reciprocal asymmetric units ---------------------------------------------

// h or -h when that lies in the unit of the group's Laue class, else (0,0,0).
ivec3 asu_hkl(const ivec3& h, const SYMMETRY_GROUP_TYPE& g);
// The first image h.R (reduced set, in order) that asu_hkl accepts, as
// asu_hkl returns it; the last image when none does.
ivec3 get_hequiv_asu(const ivec3& h, const SYMMETRY_GROUP_TYPE& g);

// The rules of the seven families. Texts are left-adjusted and lower-cased
// first; a text that names no rule gives (0,0,0). The monoclinic axis is "b"
// when absent or blank.
ivec3 asu_hkl_triclinic(const ivec3& h);
ivec3 asu_hkl_monoclinic(const ivec3& h, std::optional<std::string_view> axis = {});
ivec3 asu_hkl_orthorhombic(const ivec3& h);
ivec3 asu_hkl_tetragonal(const ivec3& h, std::string_view laue);
ivec3 asu_hkl_trigonal(const ivec3& h, std::string_view laue);
ivec3 asu_hkl_hexagonal(const ivec3& h, std::string_view laue);
ivec3 asu_hkl_cubic(const ivec3& h, std::string_view laue);

// Two records describing the unit, to a unit (6 is standard output). An
// unrecognised Laue class sets err_refl (" SpaceGroup Laue Wrong") and writes
// nothing.
void write_asu(const SYMMETRY_GROUP_TYPE& g, int unit = 6);

// ---- Reflection lists --------------------------------------------------------

// Empties the list; with n, count = n and n zeroed entries when n > 0.
void init_reflist(REFLECTION_LIST_TYPE& list, std::optional<int> n = {});

// Reflections of the asymmetric unit itself with sin(theta)/lambda between
// the limits (either order), in generation order; target's size is the
// capacity (reset first).
void hkl_gen(const CELL_METRIC_TYPE& cell, const SYMMETRY_GROUP_TYPE& g, bool friedel, float limit1, float limit2,
             int& n_found, pelk::array1<HKL_ENTRY_TYPE>& target);

// One reflection per equivalence class between the limits (sin(theta)/lambda,
// or d-spacings when range_kind begins with "r"/"R"), ascending in
// sin(theta)/lambda unless keep_order. With friedel false the classes of h
// and -h are both listed when they differ. complete is false when the
// capacity stopped the search, or when d-spacing limits are not positive.
void hkl_uni_reflect(const CELL_METRIC_TYPE& cell, const SYMMETRY_GROUP_TYPE& g, bool friedel, float limit1,
                     float limit2, std::string_view range_kind, int& n_found, pelk::array1<HKL_ENTRY_TYPE>& target,
                     std::optional<bool> keep_order = {}, bool* complete = nullptr);
// The same into REFLECTION_TYPE entries: only hkl, mult and stl are written.
void hkl_uni_reflection(const CELL_METRIC_TYPE& cell, const SYMMETRY_GROUP_TYPE& g, bool friedel, float limit1,
                        float limit2, std::string_view range_kind, int& n_found,
                        pelk::array1<REFLECTION_TYPE>& target, std::optional<bool> keep_order = {},
                        bool* complete = nullptr);
// The same into a list of at most list_capacity reflections.
void hkl_uni_refllist(const CELL_METRIC_TYPE& cell, const SYMMETRY_GROUP_TYPE& g, bool friedel, float limit1,
                      float limit2, std::string_view range_kind, int list_capacity, REFLECTION_LIST_TYPE& list,
                      std::optional<bool> keep_order = {}, bool* complete = nullptr);

// Every non-absent reflection of a box (index_limits(i,1..2) for index i, or
// +-nint(2 a_i smax + 1)) with smin <= s <= smax, in loop order: the outermost
// loop over index loop_order(3), the innermost over loop_order(1); default
// (3,2,1), h outermost.
using loop_order_type = pelk::fixed_array<int, 1, 3>;
using index_limits_type = pelk::fixed_matrix<int, 3, 2>;
void hkl_gen_sxtal_reflection(const CELL_METRIC_TYPE& cell, const SYMMETRY_GROUP_TYPE& g, float smin, float smax,
                              int& n_found, pelk::array1<HKL_ENTRY_TYPE>& target,
                              const loop_order_type* loop_order = nullptr,
                              const index_limits_type* index_limits = nullptr);
void hkl_gen_sxtal_list(const CELL_METRIC_TYPE& cell, const SYMMETRY_GROUP_TYPE& g, float smin, float smax,
                        int& n_found, REFLECTION_LIST_TYPE& list, const loop_order_type* loop_order = nullptr,
                        const index_limits_type* index_limits = nullptr);

// The report of a list with its structure factors; radiation "NUC"/"nuc"
// gives the neutron title.
void write_reflist_info(const REFLECTION_LIST_TYPE& list, int unit = 6,
                        std::optional<std::string_view> radiation = {});
void write_reflist_info(const REFLECTION_LIST_TYPE& list, std::ostream& out,
                        std::optional<std::string_view> radiation = {});

// ---- Reflection conditions -----------------------------------------------------

// The 58 condition texts (1-based, 80 characters each) and whether the
// search routines have filled them.
inline pelk::fixed_array<std::string, 1, 58> hkl_ref_conditions{};
inline bool hkl_ref_cond_ini = false;
void init_ref_cond();

// Each tests its conditions by the absences of a -6..6 probe and, with an
// output (a unit, or a stream), writes its block. Without one nothing happens
// that can be seen. They read hkl_ref_conditions: call init_ref_cond first.
void integral_conditions(const SYMMETRY_GROUP_TYPE& g, std::optional<int> unit = {});
void glide_planes_conditions(const SYMMETRY_GROUP_TYPE& g, std::optional<int> unit = {});
void screw_axis_conditions(const SYMMETRY_GROUP_TYPE& g, std::optional<int> unit = {});
void integral_conditions(const SYMMETRY_GROUP_TYPE& g, std::ostream& out);
void glide_planes_conditions(const SYMMETRY_GROUP_TYPE& g, std::ostream& out);
void screw_axis_conditions(const SYMMETRY_GROUP_TYPE& g, std::ostream& out);

// The three blocks to a unit.
void search_extinctions_iunit(const SYMMETRY_GROUP_TYPE& g, int unit);
// The same lines, without trailing blanks and cut to line_length, into
// lines(1..n_lines); the other elements are blank (empty). When lines is
// too short the report is cut to its size and err_refl is set. Nothing is
// written to any file.
void search_extinctions_file(const SYMMETRY_GROUP_TYPE& g, int& n_lines, pelk::array1<std::string>& lines,
                             int line_length = 132);

// ---- Magnetic reflection list --------------------------------------------------

// Unique reflections of a magnetic group up to smax, ascending in
// sin(theta)/lambda, each marked nuclear only (0), magnetic only (1) or both
// (2); target holds exactly n_found entries.
void hkl_gen_shub(const CELL_METRIC_TYPE& cell, const MAGNETIC_GROUP_TYPE& g, float smax, int& n_found,
                  pelk::array1<HKL_ENTRY_TYPE>& target);

}  // namespace pelk_reflections_utilities

#endif
