// The unimodular matrices with small elements that the transformation search
// and the cell reduction try, built once.
#include <vector>

#include "pelk_crystal_metrics.h"
#include "pelk_math_3d.h"

namespace pelk_crystal_metrics {
namespace {

constexpr int low = -2, high = 2;
constexpr int expected_count = 67704;

std::vector<imat3> build() {
  std::vector<imat3> table;
  table.reserve(expected_count);
  // An odometer over the nine elements in storage order (column by column):
  // the last element turns fastest, as the innermost of nine nested loops.
  imat3 n{};
  n.fill(low);
  while (true) {
    if (pelk_math_3d::determ_a_i(n) == 1) table.push_back(n);
    int k = 8;
    while (k >= 0 && n.v[static_cast<std::size_t>(k)] == high) n.v[static_cast<std::size_t>(k--)] = low;
    if (k < 0) break;
    ++n.v[static_cast<std::size_t>(k)];
  }
  return table;
}

}  // namespace

std::span<const imat3> det1_matrices() {
  static const std::vector<imat3> table = build();
  return table;
}

}  // namespace pelk_crystal_metrics
