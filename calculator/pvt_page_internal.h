// What the two halves of the PVT page, its definition and its calculations,
// both need: which parameter slot each of the five thermal rows holds, and a
// few field helpers.
#ifndef VUMOCALC_PVT_PAGE_INTERNAL_H
#define VUMOCALC_PVT_PAGE_INTERNAL_H

#include <array>
#include <initializer_list>

#include "kit.h"
#include "pelk_eos.h"
#include "vumo_ids.h"

namespace vumocalc::pvt_internal {

// The esd labels of the results (those beside Cp and Cv stay blank).
inline constexpr int esd_labels[] = {ids::pvt_esd_press, ids::pvt_esd_volume, ids::pvt_esd_vv0,
                                     ids::pvt_esd_v0t,   ids::pvt_esd_vp0,    ids::pvt_esd_k,
                                     ids::pvt_esd_kprime, ids::pvt_esd_alpha, ids::pvt_esd_cp,
                                     ids::pvt_esd_cv};

inline constexpr int closed = 0;
inline constexpr int open = 1;
inline constexpr int hidden = 3;

// The q-compromise switch (slot 14) of the Mie-Gruneisen-Debye and Einstein
// models: off leaves q (slot 19) to the user in row 4. One test for the row's
// label, state, value and read-back, so that a field that is open is also
// one that is read.
inline bool q_free(const pelk_eos::EOS_TYPE& eos) { return eos.params(14) < 0.5f; }

// Slots of rows 1-5 for the thermal model and cross term of eos; 0 marks an
// empty row. Thermal models outside 0-8 (the P-T-V table) give all empty.
inline std::array<int, 5> row_slots(const pelk_eos::EOS_TYPE& eos) {
  const int cross_a = eos.icross >= 1 ? 8 : 0;
  const int cross_b = eos.icross == 2 ? 9 : 0;
  switch (eos.itherm) {
    case 1:
    case 3:
    case 4:
    case 5:
      return {10, 11, cross_a, cross_b, 0};
    case 2:
      return {10, 11, 12, cross_a, cross_b};
    case 6:
      return {10, 11, 13, 0, 0};
    case 7:
    case 8:
      return {11, 13, 18, q_free(eos) ? 19 : 0, 0};
    default:
      return {0, 0, 0, 0, 0};
  }
}

inline void set_state(std::initializer_list<int> fields, int state) {
  for (int f : fields) kit::WDialogFieldState(f, state);
}

// "Define Parameters" of the selected page 104.
inline bool define_ticked() {
  int ticked = 0;
  kit::WDialogGetCheckBox(ids::pvt_define, ticked);
  return ticked == 1;
}

inline int menu_option(int field) {
  int option = 0;
  kit::WDialogGetMenu(field, option);
  return option;
}

}  // namespace vumocalc::pvt_internal

#endif
