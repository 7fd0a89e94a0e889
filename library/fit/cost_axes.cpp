// Costs of the Volume, a, b and c tabs: the squared misfits of a volume or a
// cell length, ended by the fixed penalty at the first point the trial EoS
// cannot evaluate.
#include <vector>

#include "cost_internal.h"

namespace kalvor7 {

namespace {

namespace ci = cost_internal;

// Penalty of a trial EoS that fails at some point of the data.
constexpr float failed_evaluation_cost = 10000.0f;

// The calculated values of one call, kept between calls.
struct cost_scratch {
  std::vector<float> calc;
  std::vector<unsigned char> failed;
};
thread_local cost_scratch scratch;

// column 0 is the volume, 1-3 the cell lengths a, b, c.
float observed(const pelk_eos::EOS_DATA_TYPE& pt, int column) { return column == 0 ? pt.v : pt.cell(column); }

void cost_of_quantity(const sa_vector& x, const pelk_eos::EOS_TYPE& eos, int column, float& f) {
  f = 0.0f;
  const sa_cost_rows& rows = sa_cost_rows_in_use();
  if (!ci::eos_page(rows.page)) return;
  const pelk_eos::EOS_TYPE e = ci::trial_eos(x, eos);
  const int group = rows.group;
  const ci::evaluation_condition at(e);
  const int npts = ci::data_points();
  // A point without the quantity (0: not given) is no observation of it.
  auto part = [&](int i) {
    const pelk_eos::EOS_DATA_TYPE& pt = ci::point(i);
    return ci::takes_part(pt, group) && observed(pt, column) != 0.0f;
  };
  std::vector<float>& calc = scratch.calc;
  calc.assign(static_cast<std::size_t>(npts), 0.0f);
  if (ci::point_volumes(e, at, npts, part, true, calc, scratch.failed) != 0) {
    f = failed_evaluation_cost;
    return;
  }
  for (int i = 1; i <= npts; ++i) {
    if (!part(i)) continue;
    const float d = observed(ci::point(i), column) - calc[static_cast<std::size_t>(i - 1)];
    f += d * d;
  }
}

}  // namespace

void cost_volume(int, const sa_vector& x, const pelk_eos::EOS_TYPE& eos, float& f) {
  cost_of_quantity(x, eos, 0, f);
}
void cost_a(int, const sa_vector& x, const pelk_eos::EOS_TYPE& eos, float& f) {
  cost_of_quantity(x, eos, 1, f);
}
void cost_b(int, const sa_vector& x, const pelk_eos::EOS_TYPE& eos, float& f) {
  cost_of_quantity(x, eos, 2, f);
}
void cost_c(int, const sa_vector& x, const pelk_eos::EOS_TYPE& eos, float& f) {
  cost_of_quantity(x, eos, 3, f);
}

}  // namespace kalvor7
