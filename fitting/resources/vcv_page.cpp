// The V-CV page of a fit tab: which of the tab's three EoS to draw, the two
// refined parameters whose confidence ellipse is drawn, and the confidence
// level.
#include "resources/kalvor7_resources.h"

namespace kalvor7::resources_internal {

using namespace kit::res;

namespace {

// Placeholder names until the program puts in the refined parameters.
field_def parameter_list(int id, int first) {
  return drop_down(id, {"V0", "K0", "K'", "K''", "Alpha0", "Alpha1", "dK/dT"}, first);
}

}  // namespace

dialog_def vcv_page(const fit_tab_resources& tab) {
  const ids::vcv_page_ids& v = tab.vcv;
  placed_dialog d(v.page, 261, 198);
  d.add(group_box(ids::VCV_BOX_EOS, "EoS Selection"), 4, 4, 253, 30)
      .add(check_box(v.eos[0], "Eos 1"), 12, 17, 40)
      .add(check_box(v.eos[1], "Eos 2"), 62, 17, 40)
      .add(check_box(v.eos[2], "Eos 3"), 112, 17, 40)
      .add(group_box(ids::VCV_BOX_PLOT, "VCV - Plot"), 4, 38, 253, 66)
      .add(label(v.x_label, "X-axis:"), 12, 53, 30, 10)
      .add(parameter_list(v.x_axis, 1), 44, 51, 70)
      .add(label(v.y_label, "Y-axis:"), 130, 53, 30, 10)
      .add(parameter_list(v.y_axis, 2), 162, 51, 70)
      .add(label(ids::VCV_LABEL_LEVEL, "Confidence level (%):"), 12, 75, 82, 10)
      .add(drop_down(v.level, {"68.3", "90.0", "95.4", "99.0", "99.73", "99.99"}, 0), 96, 73, 50);
  return d.build();
}

}  // namespace kalvor7::resources_internal
