// Containers the programs work on: a counted list of EoS (the fitting
// program's slots) and a data set of measured points, with their allocation,
// copying and two data-set helpers.
//
// Both are plain values with 1-based element arrays; copies are deep. An
// allocation always replaces the whole array; freeing sets n back to 0.
#ifndef PELK_EOS_LISTS_H
#define PELK_EOS_LISTS_H

#include <string>

#include "eos_types.h"
#include "pelk_numeric.h"

namespace pelk_eos {

struct EOS_LIST_TYPE {
  int n = 0;
  std::string system;  // crystal system, up to 30 characters
  pelk::array1<EOS_TYPE> eos;

  friend bool operator==(const EOS_LIST_TYPE&, const EOS_LIST_TYPE&) = default;
};

// One measured point. Pressures and volumes in the data set's units, T in K,
// cell angles in degrees.
struct EOS_DATA_TYPE {
  int iuse = 0;                         // 1 used, 0 switched off
  pelk::fixed_array<int, 1, 5> igrp{};  // igrp(1) is the point's data group
  int xtype = 0;                        // index into datatype_names, 0..2
  float t = 298.0f;
  float p = 0.0f;
  float v = 0.0f;
  pelk::fixed_array<float, 1, 6> cell{};  // a, b, c, alpha, beta, gamma
  float sigt = 0.0f;
  float sigp = 0.0f;
  float sigv = 0.0f;
  pelk::fixed_array<float, 1, 6> sigcell{};

  friend bool operator==(const EOS_DATA_TYPE&, const EOS_DATA_TYPE&) = default;
};

struct EOS_DATA_LIST_TYPE {
  std::string title;   // up to 80 characters
  std::string system;  // up to 40
  int n = 0;
  // icol(i) = 1 when the data hold the column data_names(i - 3), i = 4..21.
  pelk::fixed_array<int, 1, 22> icol{};
  std::string pscale_name;  // units, up to 15 characters each
  std::string vscale_name;
  std::string lscale_name;
  pelk::array1<EOS_DATA_TYPE> eosd;

  friend bool operator==(const EOS_DATA_LIST_TYPE&, const EOS_DATA_LIST_TYPE&) = default;
};

// Replaces the EoS of list by max(n, 0) records built by init_eos_type with
// no options; list.system is kept. An allocation failure leaves the list
// empty and sets err_eos.
void allocate_eos_list(int n, EOS_LIST_TYPE& list);
void deallocate_eos_list(EOS_LIST_TYPE& list);

// Replaces the points of dat by max(n, 0) points with the defaults of
// init_eos_data_type and xtype 0; title, system, column flags and units are
// kept. An allocation failure leaves the set empty and sets err_eos.
void allocate_eos_data_list(int n, EOS_DATA_LIST_TYPE& dat);
// Room for max(n, 0) points, none held yet (dat.n 0, an empty array): a
// reader that makes each point as it stores it appends them, so that the
// memory of a large set is written once, not with the defaults first. Kept
// and failure as for allocate_eos_data_list.
void reserve_eos_data_list(int n, EOS_DATA_LIST_TYPE& dat);
void deallocate_eos_data_list(EOS_DATA_LIST_TYPE& dat);

// dest becomes a deep copy of source, every component included. Copying a
// set onto itself changes nothing.
void copy_eos_data_list(const EOS_DATA_LIST_TYPE& source, EOS_DATA_LIST_TYPE& dest);

// Defaults of one point: unused, group 0, T = 298, everything else 0. xtype
// keeps its value.
void init_eos_data_type(EOS_DATA_TYPE& point);

// kinds(k) = 1 when the set (only its used points, if used_only) holds data
// of kind k of datatype_names, else 0. A point whose xtype lies outside 0..2
// is skipped.
void set_xdatatypes(pelk::fixed_array<int, 0, 2>& kinds, const EOS_DATA_LIST_TYPE& dat, bool used_only);

// v and sigv of every point from its cell and cell esds, unless the set is
// empty, its first point has v > 0 or one of the first point's lengths is
// below 0.5: the first point decides for the whole set. A point whose angles
// form no cell gets v = sigv = 0, and warn_eos names the first such point.
void set_volume_from_cell(EOS_DATA_LIST_TYPE& dat);

}  // namespace pelk_eos

#endif
