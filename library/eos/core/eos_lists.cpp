// EoS lists and data sets. Allocation failures are caught here: the library
// reports through err_eos and never lets an exception out.
#include "eos_lists.h"

#include <algorithm>
#include <exception>
#include <string>
#include <string_view>

#include "eos_init.h"
#include "pelk_crystal_metrics.h"

namespace pelk_eos {
namespace {

// Points that are both counted and held: a count set by hand beyond the
// array must not lead the loops past it.
int points_held(const EOS_DATA_LIST_TYPE& dat) { return std::max(0, std::min(dat.n, dat.eosd.size())); }

constexpr std::string_view no_room_for_points = "Problems allocating memory for Eos_Data_List_Type variable";

}  // namespace

void allocate_eos_list(int n, EOS_LIST_TYPE& list) {
  const int m = std::max(n, 0);
  list.n = 0;
  // Every entry is the record of init_eos_type: made once and copied over
  // whatever the list held (its room is kept), as a file reader allocates a
  // list for each file it reads.
  EOS_TYPE fresh;
  init_eos_type(fresh);
  try {
    list.eos.resize(m, fresh);
  } catch (const std::exception&) {
    list.eos = {};
    set_err_eos("Problems allocating memory for Eos_List_Type variable");
    return;
  }
  list.n = m;
}

void deallocate_eos_list(EOS_LIST_TYPE& list) {
  list.eos = {};
  list.n = 0;
}

void allocate_eos_data_list(int n, EOS_DATA_LIST_TYPE& dat) {
  const int m = std::max(n, 0);
  dat.eosd = {};
  dat.n = 0;
  try {
    dat.eosd.resize(m);  // type defaults: T = 298, xtype 0, all else 0
  } catch (const std::exception&) {
    dat.eosd = {};
    set_err_eos(no_room_for_points);
    return;
  }
  dat.n = m;
}

void reserve_eos_data_list(int n, EOS_DATA_LIST_TYPE& dat) {
  dat.eosd = {};
  dat.n = 0;
  try {
    dat.eosd.reserve(n);
  } catch (const std::exception&) {
    dat.eosd = {};
    set_err_eos(no_room_for_points);
  }
}

void deallocate_eos_data_list(EOS_DATA_LIST_TYPE& dat) {
  dat.eosd = {};
  dat.n = 0;
}

void copy_eos_data_list(const EOS_DATA_LIST_TYPE& source, EOS_DATA_LIST_TYPE& dest) {
  if (&source == &dest) return;
  try {
    dest = source;
  } catch (const std::exception&) {
    dest.eosd = {};
    dest.n = 0;
    set_err_eos(no_room_for_points);
  }
}

void init_eos_data_type(EOS_DATA_TYPE& point) {
  const int xtype = point.xtype;
  point = EOS_DATA_TYPE{};
  point.xtype = xtype;
}

void set_xdatatypes(pelk::fixed_array<int, 0, 2>& kinds, const EOS_DATA_LIST_TYPE& dat, bool used_only) {
  kinds.fill(0);
  for (int i = 1, n = points_held(dat); i <= n; ++i) {
    const EOS_DATA_TYPE& pt = dat.eosd(i);
    if (used_only && pt.iuse != 1) continue;
    if (pt.xtype >= 0 && pt.xtype <= 2) kinds(pt.xtype) = 1;
  }
}

void set_volume_from_cell(EOS_DATA_LIST_TYPE& dat) {
  const int n = points_held(dat);
  if (n < 1) return;
  const EOS_DATA_TYPE& first = dat.eosd(1);
  if (first.v > 0.0f || first.cell(1) < 0.5f || first.cell(2) < 0.5f || first.cell(3) < 0.5f) return;

  namespace cm = pelk_crystal_metrics;
  int bad = 0, first_bad = 0;
  for (int i = 1; i <= n; ++i) {
    EOS_DATA_TYPE& pt = dat.eosd(i);
    const cm::vec3 len{{{pt.cell(1), pt.cell(2), pt.cell(3)}}};
    const cm::vec3 ang{{{pt.cell(4), pt.cell(5), pt.cell(6)}}};
    const cm::vec3 slen{{{pt.sigcell(1), pt.sigcell(2), pt.sigcell(3)}}};
    const cm::vec3 sang{{{pt.sigcell(4), pt.sigcell(5), pt.sigcell(6)}}};
    cm::init_err_crys();
    cm::volume_sigma_from_cell(len, ang, slen, sang, pt.v, pt.sigv);
    if (cm::err_crys && bad++ == 0) first_bad = i;
  }
  if (bad > 0) {
    std::string text =
        "The cell angles of data point " + std::to_string(first_bad) + " give no real cell: its volume is 0";
    if (bad > 1) text += " (" + std::to_string(bad - 1) + " more such points)";
    set_warn_eos(text);
  }
}

}  // namespace pelk_eos
