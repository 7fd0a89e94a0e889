// Cost of the UVW/hkl tab: the squared misfits of the length along a lattice
// direction [uvw] or the spacing of a plane (hkl), observed in each point's
// own cell. A point the trial EoS cannot evaluate counts with 100 times its
// calculated value.
#include <vector>

#include "cost_internal.h"
#include "pelk_crystal_metrics.h"

namespace kalvor7 {

namespace {

namespace ci = cost_internal;
namespace cm = pelk_crystal_metrics;

// Factor on the calculated value of a point whose evaluation failed.
constexpr float failed_evaluation_factor = 100.0f;

// The cell of the point cost_d read last.
cm::CELL_METRIC_TYPE CELDA;

// Observed values prepared for one estimation, with what they were computed
// from, so that a changed page or data set is noticed.
struct observed_table {
  bool ready = false;
  int page = 0;
  cm::ivec3 indices{};
  bool direction = true;
  int npoints = 0;
  const pelk_eos::EOS_DATA_TYPE* points = nullptr;
  std::vector<float> value;
  std::vector<unsigned char> usable;

  bool serves(const sa_cost_rows& rows) const {
    return ready && rows.page == page && rows.indices == indices && rows.direction == direction &&
           static_cast<int>(rows.points.size()) == npoints && rows.points.data() == points;
  }
};

observed_table prepared;

// The values of one call, kept between calls.
struct cost_d_work {
  std::vector<float> observed, calc;
  std::vector<unsigned char> usable, failed;
};
thread_local cost_d_work call_values;

}  // namespace

bool cost_d_observed_value(const pelk_eos::EOS_DATA_TYPE& pt, const cm::ivec3& h, bool direction, float& observed) {
  observed = 0.0f;
  cm::vec3 lengths, angles;
  for (int k = 1; k <= 3; ++k) {
    lengths(k) = pt.cell(k);
    angles(k) = pt.cell(k + 3);
  }
  cm::set_crystal_cell(lengths, angles, CELDA);
  if (cm::err_crys) return false;
  if (direction) {
    observed = cm::norm_i(h, CELDA.GD);
    return true;
  }
  const float s = cm::hs_i(h, CELDA);
  if (!(s > pelk::tiny)) return false;  // (000) has no spacing
  observed = 0.5f / s;
  return true;
}

void cost_d_prepare() {
  cost_d_release();
  const sa_cost_rows& rows = sa_cost_rows_in_use();
  if (!ci::eos_page(rows.page)) return;
  observed_table& t = prepared;
  t.page = rows.page;
  t.indices = rows.indices;
  t.direction = rows.direction;
  t.npoints = ci::data_points();
  t.points = rows.points.data();
  t.value.assign(static_cast<std::size_t>(t.npoints), 0.0f);
  t.usable.assign(static_cast<std::size_t>(t.npoints), 0);
  for (int i = 1; i <= t.npoints; ++i) {
    float obs = 0.0f;
    t.usable[i - 1] = cost_d_observed_value(ci::point(i), rows.indices, rows.direction, obs) ? 1 : 0;
    t.value[i - 1] = obs;
  }
  t.ready = true;
}

void cost_d_release() { prepared = observed_table{}; }

void cost_d(int, const sa_vector& x, const pelk_eos::EOS_TYPE& eos, float& f) {
  f = 0.0f;
  const sa_cost_rows& rows = sa_cost_rows_in_use();
  if (!ci::eos_page(rows.page)) return;
  const pelk_eos::EOS_TYPE e = ci::trial_eos(x, eos);
  const int group = rows.group;
  const ci::evaluation_condition at(e);
  const bool from_table = prepared.serves(rows);
  const int npts = ci::data_points();
  // The observed values first, on this thread (they go through CELDA),
  // then the calculated ones over the pool.
  cost_d_work& work = call_values;
  work.observed.assign(static_cast<std::size_t>(npts), 0.0f);
  work.usable.assign(static_cast<std::size_t>(npts), 0);
  for (int i = 1; i <= npts; ++i) {
    const std::size_t k = static_cast<std::size_t>(i - 1);
    if (!ci::takes_part(ci::point(i), group)) continue;
    if (from_table) {
      work.usable[k] = prepared.usable[k];
      work.observed[k] = prepared.value[k];
    } else {
      work.usable[k] = cost_d_observed_value(ci::point(i), rows.indices, rows.direction, work.observed[k]) ? 1 : 0;
    }
  }
  work.calc.assign(static_cast<std::size_t>(npts), 0.0f);
  work.failed.assign(static_cast<std::size_t>(npts), 0);
  // Each point is judged by its own evaluation alone.
  ci::point_volumes(e, at, npts, [&](int i) { return work.usable[static_cast<std::size_t>(i - 1)] != 0; }, false,
                    work.calc, work.failed);
  for (std::size_t k = 0; k < static_cast<std::size_t>(npts); ++k) {
    if (!work.usable[k]) continue;
    float calc = work.calc[k];
    if (work.failed[k]) calc *= failed_evaluation_factor;
    const float d = work.observed[k] - calc;
    f += d * d;
  }
}

}  // namespace kalvor7
