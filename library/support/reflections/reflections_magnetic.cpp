// Unique reflections of a magnetic group: the sphere sorted by
// sin(theta)/lambda, equivalents grouped among equal values, one
// representative per group, each marked nuclear, magnetic or both.
#include <cmath>
#include <vector>

#include "math_sort.h"
#include "reflections_internal.h"
#include "reflections_magnetic.h"

namespace pelk_reflections_utilities {
namespace {

// Counts the indices above zero, a zero index not included: (1,0,-2) gives 1 and (0,0,0) gives 0.
// The count ranks the members of a group when its representative is chosen.
int positive_indices(const ivec3& h) { return (h(1) > 0) + (h(2) > 0) + (h(3) > 0); }

}  // namespace

void hkl_gen_shub(const CELL_METRIC_TYPE& cell, const MAGNETIC_GROUP_TYPE& g, float smax, int& n_found,
                  pelk::array1<HKL_ENTRY_TYPE>& target) {
  // Both outputs are reset first, so the early return for an empty sphere leaves an empty list and
  // a count of 0.
  target.resize(0);
  n_found = 0;
  const int hmax = detail::index_limit(cell.cell(1), smax);
  const int kmax = detail::index_limit(cell.cell(2), smax);
  const int lmax = detail::index_limit(cell.cell(3), smax);
  std::vector<ivec3> cand;
  pelk::array1<float> s;
  // Room for the whole box of indices, an upper bound on the candidates: limits 2, 2, 2 give 5 * 5
  // * 5 = 125.
  s.v.reserve(static_cast<std::size_t>(2 * hmax + 1) * static_cast<std::size_t>(2 * kmax + 1) *
              static_cast<std::size_t>(2 * lmax + 1));
  for (int h = -hmax; h <= hmax; ++h)
    for (int k = -kmax; k <= kmax; ++k)
      for (int l = -lmax; l <= lmax; ++l) {
        const ivec3 t = detail::triple(h, k, l);
        if (detail::is_zero(t)) continue;
        const float st = pelk_crystal_metrics::hs_i(t, cell);
        if (st > smax) continue;
        if (hkl_lat_absent(t, g.lattice_translations, g.lattice_count)) continue;
        cand.push_back(t);
        s.v.push_back(st);
      }
  const int n = static_cast<int>(cand.size());
  if (n == 0) return;
  pelk::array1<int> indx(n);
  pelk_math_general::sort_r(s, n, indx);
  std::vector<ivec3> hk(static_cast<std::size_t>(n));
  std::vector<float> sv(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    // indx holds 1-based positions into s, while cand counts from 0, hence the -1. hk and sv take
    // the same order, so entry i of both belongs to one reflection.
    hk[static_cast<std::size_t>(i)] = cand[static_cast<std::size_t>(indx(i + 1) - 1)];
    sv[static_cast<std::size_t>(i)] = s(indx(i + 1));
  }
  // Groups of equivalent candidates among equal sin(theta)/lambda: mark holds
  // the first member of a candidate's group (+1; 0 while unmarked).
  std::vector<int> mark(static_cast<std::size_t>(n), 0);
  struct group {
    int first, last;
  };
  std::vector<group> groups;
  for (int i = 0; i < n; ++i) {
    if (mark[static_cast<std::size_t>(i)] != 0) continue;
    mark[static_cast<std::size_t>(i)] = i + 1;
    group gr{i, i};
    // Values are compared with the group's first member, not with the previous one, so the
    // tolerance cannot drift along a chain of close values. The scan may stop at the first larger
    // value because sv ascends.
    for (int j = i + 1; j < n && std::fabs(sv[static_cast<std::size_t>(j)] - sv[static_cast<std::size_t>(i)]) <= 1.0e-6f;
         ++j) {
      if (hkl_equiv_sh(hk[static_cast<std::size_t>(i)], hk[static_cast<std::size_t>(j)], g)) {
        mark[static_cast<std::size_t>(j)] = i + 1;
        // Other groups with nearly equal values can lie between first and last, so the range alone
        // does not define the group; the mark does.
        gr.last = j;
      }
    }
    groups.push_back(gr);
  }
  std::vector<HKL_ENTRY_TYPE> kept;
  for (const group& gr : groups) {
    const int m = mark[static_cast<std::size_t>(gr.first)];
    int best = gr.first, most = -1;
    for (int j = gr.first; j <= gr.last; ++j) {
      if (mark[static_cast<std::size_t>(j)] != m) continue;
      const int p = positive_indices(hk[static_cast<std::size_t>(j)]);
      // The strict test keeps the earliest member on a tie, and starting from -1 accepts a member
      // with no positive index. Among (-1,0,0) and (1,0,0) the second wins, 1 against 0.
      if (p > most) {
        most = p;
        best = j;
      }
    }
    ivec3 hh = hk[static_cast<std::size_t>(best)];
    // The sign is turned before the absence and multiplicity calls, so they see the indices that
    // are stored: (-1,2,3) becomes (1,-2,-3). sin(theta)/lambda is the same for both.
    if (hh(1) < 0) hh = detail::negated(hh);
    const bool nuclear_absent = hkl_absent_sh(hh, g);
    const bool magnetic_absent = mhkl_absent(hh, g);
    if (nuclear_absent && magnetic_absent) continue;
    HKL_ENTRY_TYPE e;
    e.hkl = hh;
    e.stl = sv[static_cast<std::size_t>(best)];
    // Reflections absent in both senses have already been skipped, so nuclear_absent alone is
    // enough to select 1.
    e.kind = nuclear_absent ? 1 : (magnetic_absent ? 0 : 2);
    e.mult = hkl_mult_sh(hh, g);
    kept.push_back(e);
  }
  n_found = static_cast<int>(kept.size());
  target.resize(n_found);
  for (int i = 1; i <= n_found; ++i) target(i) = kept[static_cast<std::size_t>(i - 1)];
}

}  // namespace pelk_reflections_utilities
