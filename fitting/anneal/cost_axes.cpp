// Costs of the Volume, a, b and c tabs: the squared misfits of a volume or a
// cell length, ended by the fixed penalty at the first point the trial EoS
// cannot evaluate.
#include "cost_internal.h"

namespace kalvor7 {

namespace {

namespace ci = cost_internal;

// Penalty of a trial EoS that fails at some point of the data.
constexpr float failed_evaluation_cost = 10000.0f;

// column 0 is the volume, 1-3 the cell lengths a, b, c.
float observed(const pelk_eos::EOS_DATA_TYPE& pt, int column) { return column == 0 ? pt.v : pt.cell(column); }

void cost_of_quantity(const sa_vector& x, const pelk_eos::EOS_TYPE& eos, int page, int slot_offset, int column,
                      float& f) {
  f = 0.0f;
  if (!ci::eos_page(page)) return;
  const pelk_eos::EOS_TYPE e = ci::trial_eos(x, eos);
  const int group = eos_grp(page + slot_offset);
  const ci::evaluation_condition at(e);
  const int npts = ci::data_points();
  for (int i = 1; i <= npts; ++i) {
    const pelk_eos::EOS_DATA_TYPE& pt = dat.eosd(i);
    if (!ci::takes_part(pt, group)) continue;
    const float calc = pelk_eos::get_volume(at.pressure(pt), at.temperature(pt), e);
    if (pelk_eos::err_eos) {
      f = failed_evaluation_cost;
      return;
    }
    const float d = observed(pt, column) - calc;
    f += d * d;
  }
}

}  // namespace

void cost_volume(int, const sa_vector& x, const pelk_eos::EOS_TYPE& eos, float& f) {
  cost_of_quantity(x, eos, neos_vol, 0, 0, f);
}
void cost_a(int, const sa_vector& x, const pelk_eos::EOS_TYPE& eos, float& f) {
  cost_of_quantity(x, eos, neos_a, 3, 1, f);
}
void cost_b(int, const sa_vector& x, const pelk_eos::EOS_TYPE& eos, float& f) {
  cost_of_quantity(x, eos, neos_b, 6, 2, f);
}
void cost_c(int, const sa_vector& x, const pelk_eos::EOS_TYPE& eos, float& f) {
  cost_of_quantity(x, eos, neos_c, 9, 3, f);
}

}  // namespace kalvor7
