// "Calculator for EoS": the EoS of the EoS page shown goes to the calculator
// in a private temporary file named as its one argument; the program waits
// until the calculator has ended and removes the file.
//
// The calculator is the install folder's own program (the folder KALVOR7
// names, else the folder of this running program, where an install puts the
// programs side by side), checked before anything is written and run by its
// path from an argument vector: no shell, no search of PATH, so no folder or
// file name can change what runs.
// The file is made by mkstemps in the temporary folder, never in the
// current one, so no user file is overwritten or removed.
#include "shell/calculator_launch.h"

#include <algorithm>
#include <array>
#include <sstream>
#include <string>

#include "files/file_headers.h"
#include "kit.h"
#include "kit_os.h"
#include "pelk_io_messages.h"
#include "files/vumo_eos_files.h"
#include "shell/help.h"
#include "state/vumo_ids.h"
#include "state/vumo_parameters.h"
#include "shell/vumo_procedures.h"

namespace kalvor7 {

namespace {

// The slot of the EoS page shown when it holds an active EoS; 0 otherwise
// (another page of the panel, a V-CV page, an inactive slot).
ids::page_place shown_active_page() {
  kit::WDialogSelect(ids::DLG_MAIN_PANEL);
  int page = 0;
  kit::WDialogGetTab(ids::TAB_MAIN, page);
  const ids::page_place tab = ids::place_of(page);
  if (tab.role != ids::page_role::tab_page) return {};
  const ids::page_row& row = ids::fit_tab_row(tab.kind);
  kit::WDialogSelect(row.page);
  int inner = 0;
  kit::WDialogGetTab(row.inner_tabs, inner);
  const ids::page_place p = ids::place_of(inner);
  if (p.role != ids::page_role::eos_page || tab_state(p.kind).iactive_eos(p.eos) < 1) return {};
  return p;
}

std::string current_folder() {
  std::string dir;
  kit::IOsDirName(dir);
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir;
}

// The folder part of a place, as the message names it.
std::string folder_of(const std::string& place) {
  const std::size_t cut = place.find_last_of("/\\");
  return cut == std::string::npos ? std::string() : place.substr(0, cut + 1);
}

}  // namespace

std::vector<std::string> calculator_places(std::string_view install_folder, std::string_view program_folder,
                                           bool windows) {
  const std::string name = windows ? "vumocalc.exe" : "vumocalc";
  std::vector<std::string> places;
  for (std::string_view folder : {install_folder, program_folder}) {
    if (folder.empty()) continue;
    const std::string place = std::string(folder) + name;
    if (std::find(places.begin(), places.end(), place) == places.end()) places.push_back(place);
  }
  return places;
}

std::string calculator_missing_text(const std::vector<std::string>& places) {
  std::string text = "Sorry, but I cannot found the Vumocal program in ";
  if (places.empty()) return text + "any folder: KALVOR7 is not set and the program's own folder is unknown";
  for (std::size_t i = 0; i < places.size(); ++i) text += (i == 0 ? "" : " nor in ") + folder_of(places[i]);
  return text;
}

void em_calculator() {
  const ids::page_place page = shown_active_page();
  if (page.slot == 0) return;
  var_workdir = current_folder();

  const std::vector<std::string> places = calculator_places(var_kalvor, running_program_folder(), var_system == "WIN");
  std::string program;
  for (const std::string& place : places)
    if (kit::IOsFileExists(place)) {
      program = place;
      break;
    }
  if (program.empty()) {
    pelk_io_messages::error_message(calculator_missing_text(places));
    return;
  }

  const kit::os::clock_reading now = program_clock();
  pelk_eos::EOS_TYPE& eos = edat.eos(page.slot);
  stamp_save_date(eos, now);
  std::ostringstream text;
  text << header_eos_text(now);
  pelk_eos::write_eos_file(eos, text);
  std::string reason;
  const std::string file = kit::os::write_private_temp_file("kalvor7-eos-", ".eos", text.str(), reason);
  if (file.empty()) {
    pelk_io_messages::error_message("Error creating a temporal the EoS File\r\n" + reason);
    return;
  }

  const std::array<std::string, 2> argv{program, file};
  if (kit::IOsCommand(argv, kit::CommandWait) < 0)
    pelk_io_messages::error_message("The calculator " + program + " could not be started");
  kit::IOsDeleteFile(file);
}

}  // namespace kalvor7
