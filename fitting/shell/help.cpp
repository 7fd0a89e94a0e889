/*
 * Turns a page of the main panel into a help topic, the topic into a file under var_help, and
 * opens that file in the viewer once it is known to exist. The folder searches at the end work
 * from the install folder and from the place of the running program.
 */
#include "shell/help.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "kit.h"
#include "pelk_io_messages.h"
#include "pelk_string_utilities.h"
#include "state/vumo_ids.h"
#include "state/vumo_parameters.h"

namespace kalvor7 {

help_topic topic_of_page(int page) {
  if (page == ids::PAGE_DATA) return help_topic::data;
  if (page == ids::PAGE_NORM || ids::place_of(page).kind != 0) return help_topic::fit_and_plots;
  return help_topic::main;
}

help_target help_target_of(help_topic topic) {
  if (var_system == "WIN") {
    const int number = topic == help_topic::main ? 26 : topic == help_topic::data ? 27 : 28;
    return {var_help + "kalvor7.chm", number};
  }
  const char* page = topic == help_topic::main   ? "Kalvor7GUI.html"
                     : topic == help_topic::data ? "Datainputandcontrol.html"
                                                 : "Kalvoranddisplay.html";
  std::string file = var_help + page;
  // A relative var_help is completed with the current folder at the time of the call: "Html/" in
  // /work gives /work/Html/Kalvor7GUI.html.
  if (file[0] != '/') {
    std::string dir;
    kit::IOsDirName(dir);
    file = dir + "/" + file;
  }
  return {file, 0};
}

std::string running_program_folder() {
  // With the error code, a link that cannot be read gives an empty result instead of an exception.
  std::error_code ec;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec || !program.has_parent_path()) return {};
  return program.parent_path().string() + "/";
}

std::string find_help_folder(std::string_view install_folder, char separator) {
  std::vector<std::string> tried;
  // The name is joined directly: "/opt/k/" gives "/opt/k/Html/", but without its final separator
  // it would give "/opt/kHtml/".
  if (!install_folder.empty()) tried.push_back(std::string(install_folder) + "Html" + separator);
  if (const std::string own = running_program_folder(); !own.empty()) tried.push_back(own + "Html" + separator);
  for (const std::string& folder : tried)
    if (kit::IOsDirExists(folder)) return folder;
  return tried.empty() ? std::string() : tried.front();
}

void open_help(help_topic topic) {
  const help_target t = help_target_of(topic);
  if (!kit::IOsFileExists(t.file)) {
    pelk_io_messages::error_message("The help page " + pelk_string_utilities::shown_file_name(t.file) + " cannot be found");
    return;
  }
  kit::WHelpFile(t.file, t.topic);
}

}  // namespace kalvor7
