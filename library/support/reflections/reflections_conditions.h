// The search of reflection conditions (part of pelk_reflections_utilities,
// included by its header).
#ifndef PELK_REFLECTIONS_CONDITIONS_H
#define PELK_REFLECTIONS_CONDITIONS_H

#include "pelk_reflections_utilities.h"

namespace pelk_reflections_utilities {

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

}  // namespace pelk_reflections_utilities

#endif
