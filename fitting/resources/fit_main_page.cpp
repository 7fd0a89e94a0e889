// The main page of a fit tab (117 Volume, 118 a, 120 b, 123 c, 174 UVW/hkl):
// the data-group row with its reference button, the inner tab control with
// the three EoS pages and the V-CV page, the log box and the plot controls.
#include <string>
#include <vector>

#include "resources/kalvor7_resources.h"

namespace kalvor7::resources_internal {

using namespace kit::res;

namespace {

// The axis lists as defined; the program rebuilds them from the data mode.
field_def x_axis_list(const fit_tab_resources& tab) {
  field_def f = drop_down(tab.main.x_axis, {"Pressure", "Temperature", "Strain"}, 0);
  f.options.emplace_back(tab.quantity);
  f.options.emplace_back(tab.ratio);
  f.options.emplace_back("Num. Data");
  return f;
}

field_def y_axis_list(const fit_tab_resources& tab) {
  field_def f = tab.axial ? drop_down(tab.main.y_axis, {"M", "Mp", "Mpp"}) : drop_down(tab.main.y_axis, {"K", "Kp", "Kpp"});
  for (std::string_view o : {"Pressure", "Norm. Press.", "P(obs-calc)"}) f.options.emplace_back(o);
  f.options.emplace_back(tab.quantity);
  f.options.emplace_back(tab.ratio);
  f.options.emplace_back("Alpha");
  if (!tab.axial)
    for (std::string_view o : {"Cp", "Cv", "Cp, Cv"}) f.options.emplace_back(o);
  f.first_option = 6;  // the fitted quantity
  return f;
}

}  // namespace

dialog_def fit_main_page(const fit_tab_resources& tab) {
  const ids::fit_main_ids& m = tab.main;
  placed_dialog d(m.page, 270, 355);
  d.add(group_box(m.data_box, "Experimental Data"), 3, 2, 264, 30)
      .add(label(m.groups_label, "Groups:"), 9, 15, 30, 10);
  for (int g = 0; g < 5; ++g)
    d.add(check_box(m.groups[static_cast<std::size_t>(g)], std::to_string(g + 1)), 42 + 24 * g, 14, 22);
  d.add(push_button(m.set_reference, tab.reference_caption).as_default(), 198, 13, 60, 14);

  const ids::page_row& p = tab.pages;
  d.add(tab_control(m.inner_tabs,
                    {{p.eos_pages[0], "EoS1"}, {p.eos_pages[1], "EoS2"}, {p.eos_pages[2], "EoS3"},
                     {p.vcv_page, "V-CV"}},
                    p.eos_pages[0])
            .tab_buttons(),
        3, 35, 264, 226)
      .add(check_box(m.log_on_window, "Least Square Fitting Information on window").text_on_left(), 3, 264, 190);

  d.add(group_box(m.plot_box, tab.plot_caption), 3, 279, 264, 73)
      .add(label(m.x_label, "X-axis:"), 9, 293, 30, 10)
      .add(x_axis_list(tab), 40, 291, 88)
      .add(label(m.y_label, "Y-axis:"), 136, 293, 30, 10)
      .add(y_axis_list(tab), 167, 291, 94)
      .add(check_box(m.plot_data, "Experimental Data"), 9, 311, 90)
      .add(check_box(m.plot_eos, "EoS Curves"), 104, 311, 70)
      .add(push_button(m.isotherms, "Isothermal Curves"), 9, 329, 84, 14)
      .add(push_button(m.preferences, "Preferences"), 98, 329, 62, 14);
  return d.build();
}

}  // namespace kalvor7::resources_internal
