// Steps the cost functions share: the trial record, the group of the tab's
// slot, which points take part, and the pressure and temperature a point is
// evaluated at.
#ifndef KALVOR7_ANNEAL_COST_INTERNAL_H
#define KALVOR7_ANNEAL_COST_INTERNAL_H

#include <algorithm>
#include <vector>

#include "eos_anneal.h"
#include "pelk_workers.h"

namespace kalvor7::cost_internal {

// The tab pages of the EoS slots run 1-3.
inline bool eos_page(int page) { return page >= 1 && page <= 3; }

// A point takes part when it is used and belongs to the group (every group
// when the group is below 1).
inline bool takes_part(const pelk_eos::EOS_DATA_TYPE& pt, int group) {
  return pt.iuse != 0 && (group < 1 || pt.igrp(1) == group);
}

// The points of the rows in use.
inline int data_points() { return static_cast<int>(sa_cost_rows_in_use().points.size()); }

// Point i (1..data_points()) of the rows in use.
inline const pelk_eos::EOS_DATA_TYPE& point(int i) {
  return sa_cost_rows_in_use().points[static_cast<std::size_t>(i - 1)];
}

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

// Whether get_volume of e is a closed form (tens of nanoseconds a point)
// rather than a search on the pressure (microseconds): the compression
// models with an inverse, unless the thermal model is a thermal pressure
// that depends on the volume.
inline bool volume_is_closed_form(const pelk_eos::EOS_TYPE& e) {
  if (e.imodel == 0) return true;
  const bool thermal_pressure = e.itherm == 7 || e.itherm == 8;
  return !thermal_pressure && (e.imodel == 1 || e.imodel == 5 || e.imodel == 7);
}

// The least points a block of point_volumes gets: below that, handing a
// block to another thread costs more than its points do on this one.
constexpr int closed_form_points_per_block = 4096;
constexpr int search_points_per_block = 8;

// Blocks for each worker when there are enough points: a thread that the
// system holds back then delays only a small block, which the others take.
constexpr int blocks_per_worker = 4;

// Blocks for npts points of e: a few for each worker, but none with fewer
// points than their kind of volume is worth; one block runs on the calling
// thread alone. A choice of speed only: the costs are the same for any
// number of blocks.
inline int volume_blocks(const pelk_eos::EOS_TYPE& e, int npts) {
  const int threads = pelk::thread_count();
  if (threads <= 1) return 1;
  const int per_block = volume_is_closed_form(e) ? closed_form_points_per_block : search_points_per_block;
  return std::clamp(npts / per_block, 1, blocks_per_worker * threads);
}

// get_volume of the trial record e at point i (1..npts) where take(i) holds,
// into calc[i - 1], the points shared out over the worker pool in contiguous
// blocks; returns the first point whose evaluation failed (0: none), and
// leaves on the calling thread the EoS pairs that evaluating the points one
// after the other there would leave, starting from clear pairs.
//   stop_at_failure  the pairs are kept from point to point and the points
//                    end at the first failure (cost_volume ... cost_c);
//                    otherwise each point starts from clear pairs, a failed
//                    point is marked in failed[i - 1] and the points go on
//                    (cost_d).
// calc (and failed) must hold npts values. take is called from the workers:
// it may only read.
template <class Take>
int point_volumes(const pelk_eos::EOS_TYPE& e, const evaluation_condition& at, int npts, Take take,
                  bool stop_at_failure, std::vector<float>& calc, std::vector<unsigned char>& failed);

// A fresh copy of eos holding the trial point x, with the EoS error pair
// cleared.
inline pelk_eos::EOS_TYPE trial_eos(const sa_vector& x, const pelk_eos::EOS_TYPE& eos) {
  pelk_eos::EOS_TYPE e = eos;
  sa_vector_to_eos(x, e);
  pelk_eos::init_err_eos();
  return e;
}

template <class Take>
int point_volumes(const pelk_eos::EOS_TYPE& e, const evaluation_condition& at, int npts, Take take,
                  bool stop_at_failure, std::vector<float>& calc, std::vector<unsigned char>& failed) {
  // What each block left: its pairs (from clear ones), its first failure,
  // whether it evaluated a point.
  struct block_end {
    pelk_eos::engine_flags flags;
    int first_failure = 0;
    bool evaluated = false;
  };
  const int blocks = volume_blocks(e, npts);
  // Kept between calls; named through a reference, since a thread_local
  // named inside the blocks would be each worker's own.
  thread_local std::vector<block_end> kept_ends;
  std::vector<block_end>& ends = kept_ends;
  ends.assign(static_cast<std::size_t>(blocks), block_end{});
  pelk::parallel_for(npts, blocks, [&](int b, int begin, int end) {
    block_end& out = ends[static_cast<std::size_t>(b)];
    pelk_eos::init_err_eos();
    for (int i = begin + 1; i <= end; ++i) {
      if (!take(i)) continue;
      const pelk_eos::EOS_DATA_TYPE& pt = point(i);
      if (!stop_at_failure) pelk_eos::init_err_eos();
      calc[static_cast<std::size_t>(i - 1)] = pelk_eos::get_volume(at.pressure(pt), at.temperature(pt), e);
      out.evaluated = true;
      if (!pelk_eos::err_eos) continue;
      if (!stop_at_failure) {
        failed[static_cast<std::size_t>(i - 1)] = 1;
        continue;
      }
      out.first_failure = i;
      break;
    }
    out.flags = pelk_eos::engine_flags::now();
  });
  // In point order: kept pairs are those of the blocks up to the first
  // failure taken in turn; cleared ones those of the last point evaluated.
  pelk_eos::engine_flags left;
  int first_failure = 0;
  for (const block_end& b : ends) {
    if (!b.evaluated) continue;
    left = stop_at_failure ? left.then(b.flags) : b.flags;
    if (b.first_failure != 0) {
      first_failure = b.first_failure;
      break;
    }
  }
  left.restore();
  return first_failure;
}

}  // namespace kalvor7::cost_internal

#endif
