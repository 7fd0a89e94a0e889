// The direction or plane of a page of the UVW/hkl tab: the text of its
// "[UVW] | (hkl):" field (three integers in square brackets for a lattice
// direction, in parentheses for a plane normal), its check and parsing, and
// the recomputation of the page's spacings (calc_vec_d) that follows a
// stored change. Pages are those of neos_d (1-3); the state is c_uvw, uvw,
// uvw_dir and vec_t_d of vumo_parameters.
//
// The field reports only confirmed edits (Enter): half-typed text raises no
// box. An edit not yet confirmed is taken when Estimate or Fit is clicked:
//   if (!direction_ready_for_run()) { /* untick the box, run nothing */ }
#ifndef KALVOR7_UVW_DIRECTION_H
#define KALVOR7_UVW_DIRECTION_H

#include <string_view>

#include "state/vumo_ids.h"

namespace kalvor7 {

// The direction field of the three UVW/hkl EoS pages.
inline constexpr int DIRECTION_FIELD = ids::FIT_EOS[4].direction;

inline constexpr std::string_view DIRECTION_CHECK_MESSAGE = "Please, check the [UVW] or (hkl) information!";

// True when the text holds a bracket pair get_uvw_hkl reads: with a "[", a
// "]" after the first "["; without a "[", a ")" after the first "(".
bool check_uvw_hkl(std::string_view text);

enum class uvw_parse {
  ignored,  // blank, or no usable bracket pair: nothing said, nothing changed
  stored,   // uvw and uvw_dir of page neos_d set, its spacings recomputed
  refused,  // an error box; c_uvw(neos_d) is again the last text that parsed
};

// Reads the three numbers between the first "[" and the "]" after it (a
// direction) or, failing such a pair, between "(" and ")" (a plane), for
// page neos_d. Reading stops at the first word that is no number. Refused
// with a box: not exactly three numbers, a number that is not whole, an
// index beyond +-MAX_INDEX, all three 0. A refusal leaves uvw, uvw_dir and
// vec_t_d as they were.
inline constexpr int MAX_INDEX = 999;
uvw_parse get_uvw_hkl(std::string_view text);

// The field-change sequence of the direction field of the selected d page:
// the field's text into c_uvw(neos_d); with a usable bracket pair it is
// parsed and replot set; after a refusal the field shows c_uvw again.
void direction_field_changed();

// True when page neos_d may estimate or fit: c_uvw holds a usable bracket
// pair and a triple is stored.
bool uvw_direction_ready();

// Before Estimate or Fit on the selected d page: a text in the field that
// differs from c_uvw(neos_d) (an edit not confirmed) goes through the
// field-change sequence first; then the pre-check, whose failure is told in
// an error box (DIRECTION_CHECK_MESSAGE). True when the run may go on.
bool direction_ready_for_run();

}  // namespace kalvor7

#endif
