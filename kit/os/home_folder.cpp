/*
 * Settles which folder counts as home and how a folder or a settings file passes in and out of the
 * settings. home_folder prefers the text it is given and calls its fallback, by default the
 * password database lookup, only when that text is blank. An empty string stands for "no folder"
 * throughout, so callers test for empty instead of catching an error.
 */
#include "home_folder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "os_internal.h"
#include "pelk_string_utilities.h"

namespace kit::os {

std::string password_database_home() {
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(static_cast<std::size_t>(size > 0 ? size : 16384));
  passwd entry {};
  passwd* found = nullptr;
  // The strings of entry point into buffer, so the folder is copied into home before buffer goes
  // away.
  if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir)
    return {};
  const std::string home = trimmed(found->pw_dir);
  struct stat st {};
  if (home.empty() || ::stat(home.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return {};
  return home;
}

std::string home_folder(std::string_view home_variable, const std::function<std::string()>& fallback) {
  const std::string home = trimmed(home_variable);
  if (!home.empty()) return home;
  return fallback ? trimmed(fallback()) : std::string();
}

std::string no_home_message(std::string_view settings_name) {
  return "The home folder is unknown (HOME is not set and the password database gives none), so the settings file " +
         std::string(settings_name) + " is neither read nor written in this run.";
}

std::string settings_folder(std::string_view folder, char sep) {
  namespace su = pelk_string_utilities;
  if (folder.find_first_of("\n\r") != std::string_view::npos) return {};
  std::string kept(folder);
  // With '/' as sep, "/data/x " becomes "/data/x /", which trimming leaves whole.
  if (!kept.empty() && su::rtrim(kept) != kept) kept += sep;
  return su::trim(kept) == kept ? kept : std::string();
}

std::optional<std::vector<std::string>> read_settings_file(const std::string& path) {
  constexpr std::size_t largest = 1024 * 1024;
  return pelk_string_utilities::read_text_file_lines(path, {std::string_view::npos, largest});
}

}  // namespace kit::os
