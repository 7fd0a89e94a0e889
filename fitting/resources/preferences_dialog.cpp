// The "Preferences" dialog (161): the plot kind chosen among six radio
// buttons, two pages of grids (legends and scales; data, EoS and key
// styles) and the buttons that set the defaults, apply and leave.
#include "resources/kalvor7_resources.h"

namespace kalvor7::resources_internal {

using namespace kit::res;

namespace {

// A column that only shows a colour, and the button beside it that opens
// the colour chooser.
field_def colour_cell(int id, int width) { return text_field(id, "Color").size(width); }
field_def chooser_cell(int id, int width) { return check_box(id, "...").as_toggle().size(width); }

// Each grid's first two counts must match other places: 7 is the number of fields in
// legends_template() and 3 the number of row labels, and likewise 10 and 2 for scales_template().
// Adding a column or a row means changing both.
dialog_def legends_page() {
  placed_dialog d(ids::PAGE_PREF_LEGENDS, 490, 194);
  d.add(group_box(ids::PREF_LEGENDS_BOX, "Legends"), 4, 4, 482, 88)
      .add(grid_field(ids::PREF_LEGENDS, 7, 3, ids::TPL_PREF_LEGENDS, 40, {"Title", "X-Axis", "Y-Axis"}), 8, 16,
           476, 70)
      .add(group_box(ids::PREF_SCALES_BOX, "Scales Graph"), 4, 98, 482, 88)
      .add(grid_field(ids::PREF_SCALES, 10, 2, ids::TPL_PREF_SCALES, 40, {"Scale X", "Scale Y"}), 8, 110, 476,
           70);
  return d.build();
}

// The seven column sizes add up to 433 units in a grid 476 wide, which leaves little beside the
// row labels; widening one column means narrowing another or enlarging the grid. In the position
// list the dashed divider is an ordinary option and takes a place of its own, so "Top/Vert" is the
// sixth entry, not the fifth. Inserting an entry shifts all those after it.
dialog_def legends_template() {
  return grid_template(ids::TPL_PREF_LEGENDS, {
      text_field(1001, "Legend").max_len(80).size(208),
      colour_cell(1002, 25),
      chooser_cell(1003, 18),
      headed(drop_down(1004, {"- None -", "Left", "Centre", "Right", "----------", "Top/Vert", "Top/Rot-",
                              "Top/Rot+", "Cent/Vert", "Cent/Rot-", "Cent/Rot+", "Bott/Vert", "Bott/Rot-",
                              "Bott/Rot+"}, 0),
             "Position")
          .size(47),
      headed(list_field(1005, font_names), "Font").size(58),
      headed(list_field(1006, text_styles), "Style").size(50),
      headed(list_field(1007, text_sizes), "Size").size(27),
  });
}

// Decimals is held to -1 through 5, while Min and Max get no limits() here, so negative scale ends
// are not ruled out by this template. The ten sizes add up to 434 of the grid's 476 units.
dialog_def scales_template() {
  return grid_template(ids::TPL_PREF_SCALES, {
      colour_cell(1001, 30),
      chooser_cell(1002, 20),
      integer_field(1003, "Decimals").limits(-1, 5).with_spinner().size(40),
      headed(list_field(1004, font_names), "Font").size(60),
      headed(list_field(1005, text_styles), "Style").size(50),
      headed(list_field(1006, text_sizes), "Size").size(27),
      text_field(1007, "").size(67),
      check_box(1008, "Lim").size(20),
      real_field(1009, "Min", 8, 4).size(60),
      real_field(1010, "Max", 8, 4).size(60),
  });
}

// The key grid has one row for each row of the other two grids, in the same order: five data
// groups, then three EoS, eight in all. A group or EoS added to one grid needs its row in the key
// as well.
dialog_def styles_page() {
  placed_dialog d(ids::PAGE_PREF_STYLES, 521, 190);
  d.add(group_box(ids::PREF_DATA_BOX, "Data"), 4, 2, 346, 92)
      .add(grid_field(ids::PREF_DATA_STYLES, 10, 5, ids::TPL_PREF_DATA_STYLES, 50,
                      {"Group 1", "Group 2", "Group 3", "Group 4", "Group 5"}),
           8, 13, 338, 76)
      .add(group_box(ids::PREF_EOS_BOX, "EoS"), 4, 96, 346, 90)
      .add(grid_field(ids::PREF_EOS_STYLES, 10, 3, ids::TPL_PREF_EOS_STYLES, 50, {"EoS 1", "EoS 2", "EoS 3"}), 8,
           107, 338, 54)
      .add(group_box(ids::PREF_KEY_BOX, "Key Data"), 354, 2, 163, 184)
      .add(check_box(ids::PREF_KEY_ACTIVE, "Active"), 360, 14, 40)
      .add(grid_field(ids::PREF_KEY, 4, 8, ids::TPL_PREF_KEY, 45,
                      {"Group 1", "Group 2", "Group 3", "Group 4", "Group 5", "EoS 1", "EoS 2", "EoS 3"}),
           358, 28, 155, 150);
  return d.build();
}

// Line and marker styles of a data group or an EoS curve. The data groups'
// marker list ends with an empty option that keeps the stored type.
dialog_def style_template(int id, bool keep_option) {
  field_def markers = headed(drop_down(1009, {"----", "Circle", "Triangle", "Square", "Cross"}, 0), "Type").size(56);
  // The blank option goes last, as a sixth entry, so the five named types keep the same positions
  // in both templates.
  if (keep_option) markers.options.emplace_back("");
  return grid_template(id, {
      check_box(1001, "L").size(15),
      colour_cell(1002, 25),
      chooser_cell(1003, 17),
      headed(list_field(1004, line_styles), "Style").size(58),
      headed(list_field(1005, line_pitches), "Pitch").size(30),
      check_box(1006, "M").size(15),
      colour_cell(1007, 25),
      chooser_cell(1008, 17),
      markers,
      headed(list_field(1010, text_sizes), "Size").size(27),
  });
}

// Both positions are held to 0 through 1, fixed limits that do not follow the scales of the plot.
dialog_def key_template() {
  return grid_template(ids::TPL_PREF_KEY, {
      text_field(1001, "Label").max_len(40).size(110),
      real_field(1002, "X-Pos", 5, 3).limits(0, 1).size(50),
      real_field(1003, "Y-Pos", 5, 3).limits(0, 1).size(50),
      headed(list_field(1004, text_sizes), "Size").size(40),
  });
}

}  // namespace

// Builds the frame with the plot kinds, the tab control and the buttons, then returns it together
// with the pages and grid templates it refers to.
std::vector<dialog_def> preferences_dialog() {
  placed_dialog d(ids::DLG_PREFERENCES, 622, 272, dialog_style::popup, "Preferences");
  d.add(group_box(ids::PREF_KIND_BOX, "Plots Preferences"), 4, 4, 614, 26);
  const std::array<std::string_view, 6> kinds{"Volume", "a", "b", "c", "[uvw] | (hkl)", "Normalization"};
  for (std::size_t k = 0; k < kinds.size(); ++k) {
    // Button k takes its id from PREF_KINDS[k], so the captions must stay in the order of that
    // table. Only the first starts selected, which gives the group exactly one choice.
    field_def r = radio_button(ids::PREF_KINDS[k], kinds[k]);
    if (k == 0) r.selected();
    // The buttons stand 80 units apart, from x = 12 for the first to 12 + 80 * 5 = 412 for the
    // last. The last two are 64 wide instead of 52 for their longer captions, which still leaves
    // 16 units before the next.
    d.add(r, 12 + 80 * static_cast<int>(k), 15, k >= 4 ? 64 : 52);
  }
  // The control ends at 34 + 214 = 248, just above the buttons at 253. Its height exceeds that of
  // the taller page, 194, by 20 units, so a taller page needs a taller control and dialog.
  d.add(tab_control(ids::TAB_PREFERENCES,
                    {{ids::PAGE_PREF_LEGENDS, "Legends / Axis"}, {ids::PAGE_PREF_STYLES, "Data / EoS"}},
                    ids::PAGE_PREF_LEGENDS)
            .wrapping(),
        4, 34, 614, 214)
      .add(push_button(ids::PREF_DEFAULTS, "Set Default Values"), 4, 253, 80, 14)
      .add(push_button(ids::PREF_APPLY, "Apply"), 488, 253, 60, 14)
      .add(push_button(ids::PREF_EXIT, "Exit").as_default(), 554, 253, 60, 14);
  // The tab control and the grids name their pages and templates by id alone, so each must be in
  // this list: the dialog, two pages and five templates.
  return {d.build(),       legends_page(),
          styles_page(),   legends_template(),
          scales_template(), style_template(ids::TPL_PREF_DATA_STYLES, true),
          style_template(ids::TPL_PREF_EOS_STYLES, false), key_template()};
}

}  // namespace kalvor7::resources_internal
