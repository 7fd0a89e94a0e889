// Reflection lists: unique reflections of a shell taken from the asymmetric
// unit, all reflections of a single-crystal box, and the printed report.
#include <algorithm>
#include <climits>
#include <ostream>
#include <vector>

#include "math_sort.h"
#include "pelk_string_utilities.h"
#include "reflections_internal.h"
#include "reflections_lists.h"
#include "string_units.h"

namespace pelk_reflections_utilities {
namespace {

using detail::triple;

// Builds reflection lists by scanning a box of indices and keeping the triples that lie in the
// shell and are not absent. For unique lists scan_box sets the limits, scan_shell filters, and
// asu_hkl decides which member of a class is kept; the single-crystal lists keep every member.
// Results are mostly gathered as found records, put in order if asked, and then copied into the
// caller's array or list, while hkl_gen writes straight to its target. Capacity is checked before
// each addition, so a fixed array is never overrun. The last routines print a finished list.
struct found {
  ivec3 hkl;
  int mult;
  float stl;
};

// Inclusive limits, with elements 0, 1, 2 for h, k, l.
struct box {
  int lo[3], hi[3];
};

// The part of the box -max..max that the unique generators scan. It holds the
// asymmetric unit of the group's number; a group known by its Laue class
// only, and a unique list without Friedel's law, scan the whole box.
box scan_box(const SYMMETRY_GROUP_TYPE& g, const CELL_METRIC_TYPE& cell, float smax, bool left_adjust_axis,
             bool whole) {
  box b;
  for (int i = 0; i < 3; ++i) {
    // No index inside the sphere exceeds 2 a s, whatever the cell angles, so the box encloses it.
    // A length of 10 and smax 0.5 give a limit of 11. The upper limits must be set before from()
    // runs, as it mirrors them.
    b.hi[i] = detail::index_limit(cell.cell(i + 1), smax);
    b.lo[i] = 0;
  }
  const int n = g.spg_number;
  // Each flag opens the negative half of one axis; the other axes start at 0.
  auto from = [&](bool h, bool k, bool l) {
    b.lo[0] = h ? -b.hi[0] : 0;
    b.lo[1] = k ? -b.hi[1] : 0;
    b.lo[2] = l ? -b.hi[2] : 0;
  };
  // The branches must cover every triple that asu_hkl can return for the group. A range that is
  // too narrow loses reflections without any sign, while one that is too wide only costs time.
  if (whole || n < 1 || n > 230) {
    from(true, true, true);
  } else if (n <= 2) {
    from(true, true, false);
  } else if (n <= 15) {
    // Only the monoclinic numbers 3 to 15 depend on the axis setting, so the letter is read just
    // here.
    const char axis = detail::unique_axis_letter(g.axis_info, left_adjust_axis);
    if (axis == 'a')
      from(false, true, false);
    else
      from(true, false, false);  // b, c, and any other letter (taken as b)
  } else if (n >= 143 && n <= 148) {
    from(false, true, false);
  } else if (n == 149 || n == 151 || n == 153 || n == 157 || n == 159 || n == 162 || n == 163) {
    from(false, false, true);
  } else {
    from(false, false, false);
  }
  return b;
}

// Visits the non-absent triples of the box other than (0,0,0) with smin <=
// s <= smax, h outermost, l innermost; visit returns false to stop, and so
// does the scan.
template <class Visit>
bool scan_shell(const box& b, const CELL_METRIC_TYPE& cell, const SYMMETRY_GROUP_TYPE& g, float smin, float smax,
                Visit visit) {
  for (int h = b.lo[0]; h <= b.hi[0]; ++h)
    for (int k = b.lo[1]; k <= b.hi[1]; ++k)
      for (int l = b.lo[2]; l <= b.hi[2]; ++l) {
        const ivec3 t = triple(h, k, l);
        if (detail::is_zero(t)) continue;
        const float s = pelk_crystal_metrics::hs_i(t, cell);
        // Both limits are inclusive. This test comes before the absence test, which may have to
        // run through all the operators.
        if (s > smax || s < smin) continue;
        if (hkl_absenti(t, g)) continue;
        // Passes the visitor's stop on, so a false result tells the caller that the scan did not
        // finish.
        if (!visit(t, s)) return false;
      }
  return true;
}

// The unique reflections in generation order; false when the capacity
// stopped the search.
bool unique_reflections(const CELL_METRIC_TYPE& cell, const SYMMETRY_GROUP_TYPE& g, bool friedel, float smin,
                        float smax, int capacity, std::vector<found>& out) {
  out.clear();
  // Without Friedel's law the kept triple may lie outside the asymmetric unit, so the whole box
  // has to be scanned. In the visitor, returning true means go on, also for a triple that is
  // skipped.
  return scan_shell(scan_box(g, cell, smax, false, !friedel), cell, g, smin, smax, [&](const ivec3& t, float s) {
    const ivec3 kk = asu_hkl(t, g);
    // A zero triple from asu_hkl means there is no member to compare with, so t is passed over.
    if (detail::is_zero(kk)) return true;
    // With Friedel's law the unit's member stands for the pair; without it a
    // triple whose mate is in the unit stands for its own class when the two
    // are not equivalent.
    if (kk != t && (friedel || hkl_equivi(t, kk, g, false))) return true;
    // The check comes only when another reflection is ready to be stored. With capacity 3, exactly
    // three reflections still count as complete; a fourth stops the scan.
    if (static_cast<int>(out.size()) + 1 > capacity) return false;
    out.push_back({t, hkl_multi(t, g, friedel), s});
    return true;
  });
}

// The order of delivery: by ascending sin(theta)/lambda unless kept.
std::vector<int> delivery_order(const std::vector<found>& f, std::optional<bool> keep_order) {
  // The result holds 0-based positions in f.
  const int n = static_cast<int>(f.size());
  std::vector<int> order(static_cast<std::size_t>(n));
  if (keep_order.value_or(false) || n == 0) {
    for (int i = 0; i < n; ++i) order[static_cast<std::size_t>(i)] = i;
    return order;
  }
  pelk::array1<float> s(n);
  for (int i = 1; i <= n; ++i) s(i) = f[static_cast<std::size_t>(i - 1)].stl;
  pelk::array1<int> indx(n);
  pelk_math_general::sort_r(s, n, indx);
  // sort_r works with 1-based arrays, so its positions are shifted down by one to index the
  // vector.
  for (int i = 1; i <= n; ++i) order[static_cast<std::size_t>(i - 1)] = indx(i) - 1;
  return order;
}

// The unique list in delivery order, the limits read as range_kind says.
std::vector<found> unique_list(const CELL_METRIC_TYPE& cell, const SYMMETRY_GROUP_TYPE& g, bool friedel,
                               float limit1, float limit2, std::string_view range_kind, int capacity,
                               std::optional<bool> keep_order, bool* complete) {
  // The limits may be given in either order.
  float smin = std::min(limit1, limit2), smax = std::max(limit1, limit2);
  if (complete) *complete = true;
  std::vector<found> f;
  // Only the first letter counts: r or R reads the limits as d-spacings, anything else, or an
  // empty text, as sin(theta)/lambda.
  if (!range_kind.empty() && (range_kind[0] == 'r' || range_kind[0] == 'R')) {
    if (smin <= 0.0f) {  // d-spacings must be positive
      if (complete) *complete = false;
      return f;
    }
    const float dmin = smin, dmax = smax;
    // s = 1/(2d) reverses the order, so the largest spacing gives the smallest limit: spacings 1
    // to 5 become s from 0.1 to 0.5.
    smin = 1.0f / (2.0f * dmax);
    smax = 1.0f / (2.0f * dmin);
  }
  // A negative capacity counts as 0. When capacity runs out, the part found so far is still
  // returned. It was cut in scan order, before sorting, so it need not hold the reflections of
  // lowest s.
  if (!unique_reflections(cell, g, friedel, smin, smax, std::max(capacity, 0), f) && complete) *complete = false;
  std::vector<found> sorted;
  sorted.reserve(f.size());
  for (int i : delivery_order(f, keep_order)) sorted.push_back(f[static_cast<std::size_t>(i)]);
  return sorted;
}

// Sets only what the search knows; the other fields stay as default construction leaves them.
REFLECTION_TYPE reflection_of(const found& f) {
  REFLECTION_TYPE r;
  r.hkl = f.hkl;
  r.mult = f.mult;
  r.stl = f.stl;
  return r;
}

// Every non-absent reflection of the box, in loop order.
void sxtal_reflections(const CELL_METRIC_TYPE& cell, const SYMMETRY_GROUP_TYPE& g, float smin, float smax,
                       int capacity, const loop_order_type* loop_order, const index_limits_type* index_limits,
                       std::vector<found>& out) {
  out.clear();
  // Element 0 is unused, so that axis numbers 1 to 3 index directly.
  int lo[4], hi[4];
  for (int i = 1; i <= 3; ++i) {
    if (index_limits) {
      // Given limits replace only the box; smin and smax still filter what lies inside it.
      lo[i] = (*index_limits)(i, 1);
      hi[i] = (*index_limits)(i, 2);
    } else {
      hi[i] = detail::index_limit(cell.cell(i), smax);
      lo[i] = -hi[i];
    }
  }
  // order(1) names the fastest axis and order(3) the slowest, so the default runs l fastest and h
  // slowest. The three must be a permutation of 1, 2, 3: a repeated axis would have two loops
  // driving one counter and leave another index at 0.
  const loop_order_type order = loop_order ? *loop_order : loop_order_type{{{3, 2, 1}}};
  const int outer = order(3), middle = order(2), inner = order(1);
  int idx[4] = {0, 0, 0, 0};
  for (idx[outer] = lo[outer]; idx[outer] <= hi[outer]; ++idx[outer])
    for (idx[middle] = lo[middle]; idx[middle] <= hi[middle]; ++idx[middle])
      for (idx[inner] = lo[inner]; idx[inner] <= hi[inner]; ++idx[inner]) {
        const ivec3 t = triple(idx[1], idx[2], idx[3]);
        if (detail::is_zero(t)) continue;
        const float s = pelk_crystal_metrics::hs_i(t, cell);
        if (s > smax || s < smin) continue;
        if (hkl_absenti(t, g)) continue;
        // Stops without a signal; the caller sees only a count equal to its capacity.
        if (static_cast<int>(out.size()) + 1 > capacity) return;
        // Friedel mates are listed as separate reflections here, so the multiplicity joins them
        // only when the group is centrosymmetric.
        out.push_back({t, hkl_multi(t, g, false), s});
      }
}

void reset(pelk::array1<HKL_ENTRY_TYPE>& target) {
  for (HKL_ENTRY_TYPE& e : target) e = HKL_ENTRY_TYPE{};
}

// f must not be longer than target; callers ensure this by passing the target's size as the search
// capacity.
void fill(pelk::array1<HKL_ENTRY_TYPE>& target, const std::vector<found>& f) {
  for (std::size_t i = 0; i < f.size(); ++i) {
    HKL_ENTRY_TYPE& e = target(static_cast<int>(i) + 1);
    e.hkl = f[i].hkl;
    e.mult = f[i].mult;
    e.stl = f[i].stl;
  }
}

// Resizes the entries to fit, so count and the number of entries agree afterwards.
void fill(REFLECTION_LIST_TYPE& list, const std::vector<found>& f) {
  list.count = static_cast<int>(f.size());
  list.entries.resize(list.count);
  for (std::size_t i = 0; i < f.size(); ++i) list.entries(static_cast<int>(i) + 1) = reflection_of(f[i]);
}

}  // namespace

// Without n the list is simply emptied, which the generators do before filling it.
void init_reflist(REFLECTION_LIST_TYPE& list, std::optional<int> n) {
  list.count = 0;
  list.entries.resize(0);
  if (!n) return;
  list.count = *n;
  if (*n > 0) list.entries.resize(*n);
}

void hkl_gen(const CELL_METRIC_TYPE& cell, const SYMMETRY_GROUP_TYPE& g, bool friedel, float limit1, float limit2,
             int& n_found, pelk::array1<HKL_ENTRY_TYPE>& target) {
  reset(target);
  const float vmin = std::min(limit1, limit2), vmax = std::max(limit1, limit2);
  const int capacity = target.size();
  n_found = 0;
  // Always scans the asymmetric unit's box, even when friedel is false; that flag changes only the
  // multiplicity. The limits are sin(theta)/lambda in either order, and the results stay in scan
  // order.
  scan_shell(scan_box(g, cell, vmax, true, false), cell, g, vmin, vmax, [&](const ivec3& t, float s) {
    if (asu_hkl(t, g) != t) return true;  // zero, or the mate lies in the unit
    // A full target ends the scan with n_found equal to its size.
    if (n_found + 1 > capacity) return false;
    ++n_found;
    HKL_ENTRY_TYPE& e = target(n_found);
    e.hkl = t;
    e.mult = hkl_multi(t, g, friedel);
    e.stl = s;
    return true;
  });
}

void hkl_uni_reflect(const CELL_METRIC_TYPE& cell, const SYMMETRY_GROUP_TYPE& g, bool friedel, float limit1,
                     float limit2, std::string_view range_kind, int& n_found, pelk::array1<HKL_ENTRY_TYPE>& target,
                     std::optional<bool> keep_order, bool* complete) {
  // Elements beyond n_found are left at their defaults, also when the limits are rejected.
  reset(target);
  const std::vector<found> f =
      unique_list(cell, g, friedel, limit1, limit2, range_kind, target.size(), keep_order, complete);
  n_found = static_cast<int>(f.size());
  fill(target, f);
}

void hkl_uni_reflection(const CELL_METRIC_TYPE& cell, const SYMMETRY_GROUP_TYPE& g, bool friedel, float limit1,
                        float limit2, std::string_view range_kind, int& n_found,
                        pelk::array1<REFLECTION_TYPE>& target, std::optional<bool> keep_order, bool* complete) {
  const std::vector<found> f =
      unique_list(cell, g, friedel, limit1, limit2, range_kind, target.size(), keep_order, complete);
  n_found = static_cast<int>(f.size());
  // Only three fields of each element are written. Other fields, and elements beyond n_found, keep
  // what the caller had there.
  for (std::size_t i = 0; i < f.size(); ++i) {
    REFLECTION_TYPE& r = target(static_cast<int>(i) + 1);
    r.hkl = f[i].hkl;
    r.mult = f[i].mult;
    r.stl = f[i].stl;
  }
}

void hkl_uni_refllist(const CELL_METRIC_TYPE& cell, const SYMMETRY_GROUP_TYPE& g, bool friedel, float limit1,
                      float limit2, std::string_view range_kind, int list_capacity, REFLECTION_LIST_TYPE& list,
                      std::optional<bool> keep_order, bool* complete) {
  init_reflist(list);
  // The list is sized to the result, so list_capacity is only an upper bound. Rejected limits give
  // an empty list.
  fill(list, unique_list(cell, g, friedel, limit1, limit2, range_kind, list_capacity, keep_order, complete));
}

void hkl_gen_sxtal_reflection(const CELL_METRIC_TYPE& cell, const SYMMETRY_GROUP_TYPE& g, float smin, float smax,
                              int& n_found, pelk::array1<HKL_ENTRY_TYPE>& target, const loop_order_type* loop_order,
                              const index_limits_type* index_limits) {
  reset(target);
  std::vector<found> f;
  // The limits are used as given, not swapped: smin above smax finds nothing.
  sxtal_reflections(cell, g, smin, smax, target.size(), loop_order, index_limits, f);
  n_found = static_cast<int>(f.size());
  fill(target, f);
}

void hkl_gen_sxtal_list(const CELL_METRIC_TYPE& cell, const SYMMETRY_GROUP_TYPE& g, float smin, float smax,
                        int& n_found, REFLECTION_LIST_TYPE& list, const loop_order_type* loop_order,
                        const index_limits_type* index_limits) {
  init_reflist(list);
  int capacity = 1;
  // Counts the triples of the default box: limits of 11 on each axis give 23 x 23 x 23 = 12167.
  // That includes (0,0,0), which is never stored, so a scan of that box cannot be cut short.
  for (int i = 1; i <= 3; ++i) capacity *= 2 * detail::index_limit(cell.cell(i), smax) + 1;
  std::vector<found> f;
  sxtal_reflections(cell, g, smin, smax, capacity, loop_order, index_limits, f);
  n_found = static_cast<int>(f.size());
  fill(list, f);
}

void write_reflist_info(const REFLECTION_LIST_TYPE& list, std::ostream& out, std::optional<std::string_view> radiation) {
  using pelk_string_utilities::fortran_f;
  using pelk_string_utilities::fortran_i;
  // Only these two spellings select the neutron heading. Any other text, or none, gives the X-ray
  // one, and the leading blank lines depend on a text being given.
  const bool neutrons = radiation && (*radiation == "NUC" || *radiation == "nuc");
  if (radiation) out << "\n\n";
  if (neutrons)
    out << "    LIST OF REFLECTIONS AND STRUCTURE FACTORS(NEUTRONS)\n"
        << "    ===================================================\n";
  else
    out << "    LIST OF REFLECTIONS AND STRUCTURE FACTORS(X-RAYS)\n"
        << "    =================================================\n";
  out << "\n   H   K   L   Mult  SinTh/Lda    |Fobs|      SFobs        |Fc|       Delta\n\n";
  int hmax[3] = {INT_MIN, INT_MIN, INT_MIN}, hmin[3] = {INT_MAX, INT_MAX, INT_MAX};
  // The extremes are taken over all entries, while the rows below follow count.
  for (const REFLECTION_TYPE& r : list.entries)
    for (int i = 0; i < 3; ++i) {
      hmax[i] = std::max(hmax[i], r.hkl(i + 1));
      hmin[i] = std::min(hmin[i], r.hkl(i + 1));
    }
  // count and entries can be set separately, so the rows stop at the shorter of the two. The last
  // column is the observed minus the calculated value.
  for (int i = 1; i <= list.count && i <= list.entries.size(); ++i) {
    const REFLECTION_TYPE& r = list.entries(i);
    out << fortran_i(r.hkl(1), 4) << fortran_i(r.hkl(2), 4) << fortran_i(r.hkl(3), 4) << fortran_i(r.mult, 5)
        << fortran_f(r.stl, 12, 5) << fortran_f(r.fobs, 12, 5) << fortran_f(r.sigma_fobs, 12, 5)
        << fortran_f(r.fcalc, 12, 5) << fortran_f(r.fobs - r.fcalc, 12, 5) << '\n';
  }
  out << " \n \n";
  out << " => Number of Reflections: " << fortran_i(list.count, 6) << '\n';
  out << " => H_max: " << fortran_i(hmax[0], 4) << "   " << " K_max: " << fortran_i(hmax[1], 4) << "   "
      << " L_max: " << fortran_i(hmax[2], 4) << '\n';
  out << " => H_min: " << fortran_i(hmin[0], 4) << "   " << " K_min: " << fortran_i(hmin[1], 4) << "   "
      << " L_min: " << fortran_i(hmin[2], 4) << '\n';
  out << " \n";
}

void write_reflist_info(const REFLECTION_LIST_TYPE& list, int unit, std::optional<std::string_view> radiation) {
  // A unit with no stream writes nothing and reports nothing.
  if (std::ostream* out = pelk_string_utilities::unit_stream(unit)) write_reflist_info(list, *out, radiation);
}

}  // namespace pelk_reflections_utilities
