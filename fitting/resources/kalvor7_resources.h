// The fitting program's compiled UI tables: the main panel and its pages, the
// fit tabs' inner pages and grid templates, the plot pages and dialogs, the
// data and file dialogs, the two toolbars with their tool tips, the fonts and
// the images.
//
// One builder per family. The five fit tabs are written once: their pages
// are built from a per-tab table that holds each tab's field ids (vumo_ids.h)
// and what differs between the tabs.
#ifndef KALVOR7_RESOURCES_KALVOR7_RESOURCES_H
#define KALVOR7_RESOURCES_KALVOR7_RESOURCES_H

#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "kit.h"
#include "state/vumo_ids.h"

namespace kalvor7 {

// The whole set; built once, lives for the run.
const kit::res::resource_set& resources();

namespace resources_internal {

// What one fit tab's pages are made of.
struct fit_tab_resources {
  const ids::page_row& pages;
  const ids::fit_main_ids& main;
  const ids::eos_page_ids& eos;
  const ids::eos_templates& templates;
  const ids::vcv_page_ids& vcv;
  bool axial;                           // a, b, c and UVW/hkl: linear EoS
  std::string_view reference_caption;   // "Set Vo", "Set ao" ...
  std::string_view plot_caption;        // caption of the plot group box
  std::string_view quantity;            // what the axis lists call the fitted length or volume
  std::string_view ratio;               // and its ratio to the reference value
  std::string_view sig_quantity;        // weighting box of its standard deviation
};

// Tabs 1-5 (Volume, a, b, c, UVW/hkl) in plot-kind order.
const std::array<fit_tab_resources, 5>& fit_tabs();

// Families.
std::vector<kit::res::dialog_def> main_panel();         // 111
std::vector<kit::res::dialog_def> data_page();          // 119 and its grid template
kit::res::dialog_def fit_main_page(const fit_tab_resources& tab);
// EoS page n (1-3) of a tab and its two grid templates.
std::vector<kit::res::dialog_def> eos_page(const fit_tab_resources& tab, int n);
kit::res::dialog_def vcv_page(const fit_tab_resources& tab);
kit::res::dialog_def norm_page();                       // 160
std::vector<kit::res::dialog_def> preferences_dialog();  // 161, its pages and templates
std::vector<kit::res::dialog_def> isotherm_dialog();     // 167 and its template
std::vector<kit::res::dialog_def> file_dialogs();        // 166, 164, 169, 181, 182, 116 and templates
std::vector<kit::res::image_def> images();

// A drop-down list over options kept in an array (lists that several fields share).
kit::res::field_def list_field(int id, std::span<const std::string_view> options, int first = 0);
// A grid column whose kind has no caption of its own (a drop-down list): the
// header goes into its text.
kit::res::field_def headed(kit::res::field_def f, std::string_view header);

inline constexpr std::array<std::string_view, 8> text_sizes{"1", "2", "3", "4", "5", "6", "7", "8"};
inline constexpr std::array<std::string_view, 3> font_names{"Courier", "Helvetica", "Times Roman"};
inline constexpr std::array<std::string_view, 4> text_styles{"Normal", "Bold", "Italic", "Bold+Italic"};
inline constexpr std::array<std::string_view, 5> line_styles{"----", "Solid", "Dotted", "Dashed", "DotDash"};
inline constexpr std::array<std::string_view, 3> line_pitches{"1", "2", "3"};

}  // namespace resources_internal
}  // namespace kalvor7

#endif
