// Counting sort of indices by key, and sorting and partition of texts.
#include "math_text_sort.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "math_state.h"

namespace pelk_math_general {
namespace {
// Largest key range that gets a table of counters.
constexpr std::int64_t max_table = std::int64_t{1} << 24;
}  // namespace

void in_sort(std::span<const int> id, int k, std::span<const int> p, std::span<int> q) {
  if (k <= 0) return;
  const std::size_t nk = static_cast<std::size_t>(k);
  if (nk > p.size() || nk > q.size()) {
    err_mathgen = true;
    err_mathgen_mess = " In_Sort: more entries asked for than the index arrays hold";
    return;
  }
  // Every index is checked before the first write, so a failure leaves q untouched. An empty id
  // also ends here, since no index fits it, and the minimum and maximum below therefore exist.
  for (std::size_t i = 0; i < nk; ++i)
    if (p[i] < 1 || static_cast<std::size_t>(p[i]) > id.size()) {
      err_mathgen = true;
      err_mathgen_mess = " In_Sort: index outside the key array";
      return;
    }
  const auto key = [&](int u) { return id[static_cast<std::size_t>(u - 1)]; };
  const auto [lo_it, hi_it] = std::minmax_element(id.begin(), id.end());
  // Widened to 64 bits because the span between two int keys can exceed int.
  const std::int64_t lo = *lo_it, range = static_cast<std::int64_t>(*hi_it) - lo + 1;
  if (range > max_table) {
    std::vector<int> sorted(p.begin(), p.begin() + static_cast<std::ptrdiff_t>(nk));
    std::stable_sort(sorted.begin(), sorted.end(), [&](int a, int b) { return key(a) < key(b); });
    std::copy(sorted.begin(), sorted.end(), q.begin());
    return;
  }
  std::vector<int> count(static_cast<std::size_t>(range), 0);
  const auto slot = [&](int u) -> int& { return count[static_cast<std::size_t>(key(u) - lo)]; };
  for (std::size_t i = 0; i < nk; ++i) ++slot(p[i]);
  int below = 0;
  // Each count becomes the first free 0-based place for its key: keys 5, 3, 5 give counts 1, 0, 2
  // and then starts 0, 1, 1.
  for (int& c : count) {
    const int here = c;
    c = below;
    below += here;
  }
  // Walking p forwards while advancing the slot keeps equal keys in order: with those keys, p = 1,
  // 2, 3 gives q = 2, 1, 3.
  for (std::size_t i = 0; i < nk; ++i) {
    const int u = p[i];
    q[static_cast<std::size_t>(slot(u)++)] = u;
  }
}

void partition(std::span<std::string> a, int& marker) {
  if (a.empty()) {
    marker = 1;
    return;
  }
  // 1-based positions i and j as in the description of the scans.
  const auto at = [&](std::ptrdiff_t i) -> std::string& { return a[static_cast<std::size_t>(i - 1)]; };
  // A copy, since the exchanges can move the first element.
  const std::string x = a.front();
  std::ptrdiff_t i = 0, j = static_cast<std::ptrdiff_t>(a.size()) + 1;
  // The first pass stops at x itself; later ones stop at the latest on texts already exchanged, so
  // neither scan leaves the array.
  while (true) {
    do --j;
    while (at(j) > x);
    do ++i;
    while (at(i) < x);
    if (i < j) {
      std::swap(at(i), at(j));
      continue;
    }
    // Scans meeting on one element found a text equal to x, which goes to the left part; a single
    // text thus gives marker 2.
    marker = static_cast<int>(i == j ? i + 1 : i);
    return;
  }
}

void sort_strings(std::span<std::string> a) { std::sort(a.begin(), a.end()); }

}  // namespace pelk_math_general
