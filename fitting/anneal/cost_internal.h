// Steps the cost functions share: the trial record, the group of the tab's
// slot, which points take part, and the pressure and temperature a point is
// evaluated at.
#ifndef KALVOR7_ANNEAL_COST_INTERNAL_H
#define KALVOR7_ANNEAL_COST_INTERNAL_H

#include <algorithm>

#include "eos_anneal.h"
#include "vumo_parameters.h"

namespace kalvor7::cost_internal {

// The tab pages of the EoS slots run 1-3.
inline bool eos_page(int page) { return page >= 1 && page <= 3; }

// A point takes part when it is used and belongs to the group (every group
// when the group is below 1).
inline bool takes_part(const pelk_eos::EOS_DATA_TYPE& pt, int group) {
  return pt.iuse != 0 && (group < 1 || pt.igrp(1) == group);
}

// The points of dat that a loop may read: never more than are stored.
inline int data_points() { return std::min(dat.n, dat.eosd.size()); }

// Where a trial EoS is evaluated for a point, fixed by its models for a whole
// call.
class evaluation_condition {
 public:
  explicit evaluation_condition(const pelk_eos::EOS_TYPE& e) {
    if (e.imodel <= 0) {
      // Thermal-only: along the reference isobar.
      fixed_p_ = true;
      p_ = std::max(0.0f, e.pref);
    } else if (e.itherm == 0) {
      // No thermal model: at the reference temperature, whatever the point's.
      fixed_t_ = true;
      t_ = e.tref > 0.0f ? e.tref : 298.0f;
    }
  }
  float pressure(const pelk_eos::EOS_DATA_TYPE& pt) const { return fixed_p_ ? p_ : pt.p; }
  float temperature(const pelk_eos::EOS_DATA_TYPE& pt) const { return fixed_t_ ? t_ : pt.t; }

 private:
  bool fixed_p_ = false;
  bool fixed_t_ = false;
  float p_ = 0.0f;
  float t_ = 0.0f;
};

// A fresh copy of eos holding the trial point x, with the EoS error pair
// cleared.
inline pelk_eos::EOS_TYPE trial_eos(const sa_vector& x, const pelk_eos::EOS_TYPE& eos) {
  pelk_eos::EOS_TYPE e = eos;
  sa_vector_to_eos(x, e);
  pelk_eos::init_err_eos();
  return e;
}

}  // namespace kalvor7::cost_internal

#endif
