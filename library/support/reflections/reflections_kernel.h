// The kernel of the reflections module: images of indices under an operator,
// absences, equivalence, multiplicities, lists of equivalents, phase shifts,
// sin(theta)/lambda, unit normals and the estimated count of a shell (part of
// pelk_reflections_utilities, included by its header).
#ifndef PELK_REFLECTIONS_KERNEL_H
#define PELK_REFLECTIONS_KERNEL_H

#include "pelk_reflections_utilities.h"

namespace pelk_reflections_utilities {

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

}  // namespace pelk_reflections_utilities

#endif
