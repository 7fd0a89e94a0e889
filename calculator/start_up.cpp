// The command line, the main window and the program's order of start-up and
// shutdown.
#include <array>

#include "calc_resources.h"
#include "eos_files.h"
#include "kit.h"
#include "pelk_numeric.h"
#include "pelk_string_utilities.h"
#include "settings.h"
#include "vumo_ids.h"
#include "vumo_parameters.h"
#include "vumo_procedures.h"

namespace vumocalc {

namespace su = pelk_string_utilities;

namespace {

constexpr int window_flags = kit::WinStatusBar | kit::WinCloseBox | kit::WinSizeToDialog;

void eos_argument() {
  std::string arg;
  kit::IOsArgument(1, arg);
  std::string path = su::trim(arg);
  if (path.size() >= 2 && path.front() == '"' && path.back() == '"') path = su::trim(path.substr(1, path.size() - 2));
  if (path.empty()) return;
  // Cut, the name would be another file's (or none): it is refused whole.
  if (path.size() > eos_argument_width) {
    pending_reports.push_back({report_kind::refused_error, eos_argument_too_long(path)});
    return;
  }
  // A relative name means the folder the program was started in, not the
  // last folder of the settings, into which start-up has moved already.
  if (path[0] != '/' && !start_folder.empty()) path = start_folder + "/" + path;
  pelk_eos::EOS_TYPE local;
  const eos_file_verdict v = take_eos_file(path, local);
  if (v.report) pending_reports.push_back(*v.report);
  if (!v.taken) return;
  (local.itherm != 0 ? eos2 : eos1) = local;
}

void position_arguments() {
  kit::WInfoError(1);
  std::array<int, 2> xy{-1, -1};
  for (int i = 0; i < 2; ++i) {
    std::string arg;
    kit::IOsArgument(i + 1, arg, 20);
    kit::IStringToInteger(arg, xy[static_cast<std::size_t>(i)]);
    if (kit::WInfoError(1) != kit::ErrNone) return;
  }
  iposx = xy[0];
  iposy = xy[1];
}

}  // namespace

std::string eos_argument_too_long(std::string_view path) {
  return "The EoS file named on the command line was not read: its name is longer than " +
         std::to_string(eos_argument_width) + " characters (" + std::string(path) + ")";
}

void line_arguments() {
  const int n = kit::WInfoSystem(2);
  if (n == 1) eos_argument();
  else if (n == 2) position_arguments();
  else if (n >= 3) pending_reports.push_back({report_kind::information, "No compatible line arguments!"});
}

void main_window() {
  kit::res::install(&resources());
  kit::WInitialise();
  kit::window_options w;
  w.flags = window_flags;
  w.menu = 0;
  w.dialog = ids::dlg_main;
  w.title = std::string(window_title);
  if (iposx >= 0 && iposy >= 0) {
    w.x = iposx;
    w.y = iposy;
  }
  kit::WindowOpen(w);
  const int widths[] = {-1};
  kit::WindowStatusBarParts(1, widths);
  write_statusbar("Ready");
  kit::WDialogSelect(ids::dlg_main);
  kit::WDialogPutString(ids::main_date, su::trim(mmaa));
}

int run() {
  pelk::set_flush_to_zero();
  initialize_main_variables();
  load_settings();
  line_arguments();
  main_window();
  main_procedure();
  save_settings();
  kit::WindowClose();
  return 0;
}

}  // namespace vumocalc
