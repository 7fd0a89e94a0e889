// What the two halves of the PV page, its definition and its calculations,
// both need.
#ifndef VUMOCALC_PV_PAGE_INTERNAL_H
#define VUMOCALC_PV_PAGE_INTERNAL_H

#include <optional>
#include <span>

#include "kit.h"
#include "page_common.h"
#include "vumo_ids.h"

namespace vumocalc::pv_internal {

inline constexpr int esd_labels[] = {ids::pv_esd_press, ids::pv_esd_volume, ids::pv_esd_vv0,
                                     ids::pv_esd_strain, ids::pv_esd_normp, ids::pv_esd_k,
                                     ids::pv_esd_kprime};

inline void set_state(std::span<const int> fields, int state) {
  for (int f : fields) kit::WDialogFieldState(f, state);
}

inline void clear_esd_labels() {
  for (int l : esd_labels) put_esd(l, std::nullopt, 0);
}

// "Define Parameters" of the selected page 102.
inline bool define_ticked() {
  int ticked = 0;
  kit::WDialogGetCheckBox(ids::pv_define, ticked);
  return ticked == 1;
}

}  // namespace vumocalc::pv_internal

#endif
