// Completion of a data set by its crystal system, and volumes from cells.
#include <cmath>
#include <string>

#include "eos_datafile.h"
#include "pelk_crystal_metrics.h"
#include "pelk_numeric.h"
#include "pelk_string_utilities.h"

namespace pelk_eos {
namespace {

namespace cm = pelk_crystal_metrics;
namespace su = pelk_string_utilities;

void fix_angles(EOS_DATA_TYPE& pt, bool alpha, bool beta, bool gamma, float gamma_value = 90.0f) {
  if (alpha) pt.cell(4) = 90.0f, pt.sigcell(4) = 0.0f;
  if (beta) pt.cell(5) = 90.0f, pt.sigcell(5) = 0.0f;
  if (gamma) pt.cell(6) = gamma_value, pt.sigcell(6) = 0.0f;
}

void copy_length(EOS_DATA_TYPE& pt, int to, int from) {
  pt.cell(to) = pt.cell(from);
  pt.sigcell(to) = pt.sigcell(from);
}

// The letter before "-un" (either case, as in "b-unique" or "C-Unique"); B
// when there is none.
char monoclinic_unique_axis(const std::string& system) {
  const std::string lower = su::l_case(system);
  const std::size_t k = lower.find("-un");
  if (k == std::string::npos || k == 0) return 'B';
  return su::u_case(std::string(1, system[k - 1]))[0];
}

// A cubic point given only by its volume gets its length from it. A point
// with neither (a = V = 0, or a negative V) is left alone instead of being
// divided by zero.
void cubic_length_from_volume(EOS_DATA_TYPE& pt) {
  if (pt.cell(1) >= pelk::tiny || !(pt.v > pelk::tiny)) return;
  const float a = std::cbrt(pt.v);
  pt.cell(1) = a;
  pt.sigcell(1) = pt.sigv / (3.0f * a * a);
}

int points_in(const EOS_DATA_LIST_TYPE& dat) { return std::min(dat.n, dat.eosd.size()); }

}  // namespace

void def_crystal_system(EOS_DATA_LIST_TYPE& dat) {
  const int n = points_in(dat);
  if (n < 1) return;
  const std::string system = su::trim(dat.system);

  if (system.empty()) {
    const EOS_DATA_TYPE& first = dat.eosd(1);
    const bool full_cell = first.cell(1) > 0.1f && first.cell(2) > 0.1f && first.cell(3) > 0.1f &&
                           first.cell(4) > 0.5f && first.cell(5) > 0.5f && first.cell(6) > 0.5f;
    if (!full_cell) return;
    cm::CELL_METRIC_TYPE celda;
    for (int i = 1; i <= 3; ++i) {
      celda.cell(i) = first.cell(i);
      celda.ang(i) = first.cell(i + 3);
    }
    std::string family, symbol, crystal_system;
    cm::get_cryst_family(celda, family, symbol, crystal_system);
    if (family.empty()) set_err_eos("Cell values for first data in the data file are inconsistent");
    return;
  }

  const std::string key = su::u_case(system.substr(0, 4));
  const char unique = key == "MONO" ? monoclinic_unique_axis(system) : 'B';
  for (int i = 1; i <= n; ++i) {
    EOS_DATA_TYPE& pt = dat.eosd(i);
    if (key == "MONO") {
      if (unique == 'A') fix_angles(pt, false, true, true);
      else if (unique == 'B') fix_angles(pt, true, false, true);
      else if (unique == 'C') fix_angles(pt, true, true, false);
    } else if (key == "ORTH") {
      fix_angles(pt, true, true, true);
    } else if (key == "TETR") {
      fix_angles(pt, true, true, true);
      copy_length(pt, 2, 1);
    } else if (key == "TRIG" || key == "HEXA") {
      fix_angles(pt, true, true, true, 120.0f);
      copy_length(pt, 2, 1);
    } else if (key == "RHOM") {
      copy_length(pt, 2, 1);
      copy_length(pt, 3, 1);
      copy_length(pt, 5, 4);
      copy_length(pt, 6, 4);
    } else if (key == "CUBI") {
      fix_angles(pt, true, true, true);
      cubic_length_from_volume(pt);
      copy_length(pt, 2, 1);
      copy_length(pt, 3, 1);
    }
  }
}

void complete_volumes_from_cells(EOS_DATA_LIST_TYPE& dat) {
  int first_bad = 0;
  for (int i = 1, n = points_in(dat); i <= n; ++i) {
    EOS_DATA_TYPE& pt = dat.eosd(i);
    // In a moduli data set the V column holds the moduli.
    if (pt.xtype != 0 || pt.v > 0.0f) continue;
    if (pt.cell(1) < 0.5f || pt.cell(2) < 0.5f || pt.cell(3) < 0.5f) continue;
    cm::vec3 len, ang, slen, sang;
    for (int k = 1; k <= 3; ++k) {
      len(k) = pt.cell(k);
      // An angle column that the file does not give is a right angle, as for
      // the crystal cell itself; taken as 0 it would make the volume 0.
      ang(k) = pt.cell(k + 3) < 1.0e-5f ? 90.0f : pt.cell(k + 3);
      slen(k) = pt.sigcell(k);
      sang(k) = pt.sigcell(k + 3);
    }
    cm::init_err_crys();
    cm::volume_sigma_from_cell(len, ang, slen, sang, pt.v, pt.sigv);
    if (cm::err_crys && first_bad == 0) first_bad = i;
  }
  if (first_bad > 0)
    set_warn_eos("The cell angles of data point " + std::to_string(first_bad) + " give no real cell: its volume is 0");
}

}  // namespace pelk_eos
