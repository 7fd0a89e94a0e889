// Reciprocal asymmetric units (part of pelk_reflections_utilities, included by
// its header).
#ifndef PELK_REFLECTIONS_ASU_H
#define PELK_REFLECTIONS_ASU_H

#include "pelk_reflections_utilities.h"

namespace pelk_reflections_utilities {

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

}  // namespace pelk_reflections_utilities

#endif
