// The "Norm. Param" page (160): the x quantity of the normalised plots and
// one section per normalised quantity (V/Vo, a/ao, b/bo, c/co and the three
// d slots), each with its "Plot" box, its data groups with the button of the
// reference value, and its EoS.
#include <string>

#include "resources/kalvor7_resources.h"

namespace kalvor7::resources_internal {

using namespace kit::res;

namespace {

struct section_text {
  std::string_view title;
  std::string_view reference;
};
constexpr std::array<section_text, 7> sections{{
    {"V / Vo", "Vo"}, {"a / ao", "ao"}, {"b / bo", "bo"}, {"c / co", "co"},
    {"d/do", "do"}, {"d/do", "do"}, {"d/do", "do"},
}};

}  // namespace

dialog_def norm_page() {
  placed_dialog d(ids::PAGE_NORM, 270, 355);
  d.add(group_box(ids::NORM_X_BOX, "X-Axis"), 4, 2, 262, 24)
      .add(radio_button(ids::NORM_X_PRESSURE, "Pressure").selected(), 12, 13, 50)
      .add(radio_button(ids::NORM_X_TEMPERATURE, "Temperature"), 70, 13, 60);
  for (std::size_t q = 0; q < ids::NORM_SECTIONS.size(); ++q) {
    const ids::norm_section_ids& s = ids::NORM_SECTIONS[q];
    const int y = 29 + 44 * static_cast<int>(q);
    d.add(group_box(s.box, sections[q].title), 4, y, 262, 42)
        .add(check_box(s.plot, "Plot"), 10, y + 19, 30)
        .add(group_box(s.data_box, "Data - Group"), 44, y + 9, 136, 30);
    for (int g = 0; g < 5; ++g)
      d.add(check_box(s.groups[static_cast<std::size_t>(g)], std::to_string(g + 1)), 49 + 21 * g, y + 21, 20);
    d.add(push_button(s.reference, sections[q].reference), 157, y + 20, 20, 12)
        .add(group_box(s.eos_box, "EoS"), 184, y + 9, 78, 30);
    for (std::size_t e = 0; e < 3; ++e)
      if (s.eos[e] != 0)
        d.add(check_box(s.eos[e], std::to_string(q < 4 ? e + 1 : q - 3)), 190 + 23 * static_cast<int>(e), y + 21,
              21);
  }
  d.add(push_button(ids::NORM_PREFERENCES, "Preferences"), 204, 338, 62, 14);
  return d.build();
}

}  // namespace kalvor7::resources_internal
