// Lists of unique and of all reflections in a sin(theta)/lambda shell (part of
// pelk_reflections_utilities, included by its header).
#ifndef PELK_REFLECTIONS_LISTS_H
#define PELK_REFLECTIONS_LISTS_H

#include "pelk_reflections_utilities.h"

namespace pelk_reflections_utilities {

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

}  // namespace pelk_reflections_utilities

#endif
