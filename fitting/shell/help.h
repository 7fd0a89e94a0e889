// The help pages: the main page, the page on the fit tabs and plots, and
// the page on data files and the Data tab, opened in the help viewer.
//
// Under the "LIN" behaviour the pages are HTML files in var_help
// (Kalvor7GUI.html, Kalvoranddisplay.html, Datainputandcontrol.html); under
// "WIN" topics 26, 28 and 27 of var_help + "kalvor7.chm". The viewer gets the
// page's absolute path as its one argument, never through a shell; it is the
// program KALVOR7_HELP_VIEWER names, else the system's opener (set by
// load_settings). A page that is missing gives an error box naming it.
#ifndef KALVOR7_HELP_H
#define KALVOR7_HELP_H

#include <string>
#include <string_view>

namespace kalvor7 {

enum class help_topic { main, fit_and_plots, data };

// The topic of a page of the main panel's tab control: the fit tabs (and
// their inner pages) and "Norm. Param" the fit page, "Data" the data page,
// any other the main page.
help_topic topic_of_page(int page);

// The file WHelpFile is given for a topic, and its topic number (0 none).
struct help_target {
  std::string file;
  int topic = 0;
};
help_target help_target_of(help_topic topic);

// The help folder of the "LIN" behaviour, ending with the separator: the
// install folder's "Html" (install_folder, from KALVOR7, ending with the
// separator; blank when unset), else the "Html" beside the running program
// as the install tree lays them out (the build tree lays them out so too):
// the first of them that exists. When none does, the first tried, so that
// a missing page's message names it.
std::string find_help_folder(std::string_view install_folder, char separator);

// The folder of the running program, ending with "/"; empty when the
// system does not tell it.
std::string running_program_folder();

void open_help(help_topic topic);

}  // namespace kalvor7

#endif
