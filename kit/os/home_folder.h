// The user's home folder, where both programs keep their settings under the
// Unix behaviour. HOME names it; when HOME is unset or blank (a program
// started by a service, cron, or env -i) the password database's entry for
// the user stands in, so the settings never land at the root of the file
// system. With neither there is no home, and the programs keep no settings
// in that run.
#ifndef KIT_OS_HOME_FOLDER_H
#define KIT_OS_HOME_FOLDER_H

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kit::os {

// The home folder of the user running the program in the password database
// when it names an existing folder; empty otherwise.
std::string password_database_home();

// `home_variable` (the value of HOME) trimmed when it is not blank; else what
// `fallback` gives (the password database's home by default); empty when
// neither names one.
std::string home_folder(std::string_view home_variable,
                        const std::function<std::string()>& fallback = password_database_home);

// The one message a program shows at start when there is no home folder.
std::string no_home_message(std::string_view settings_name);

// The lines of a settings file when it is a plain text file of at most
// 1 MiB, far beyond what either program writes; none otherwise. Only a plain
// file is read: a FIFO there would hang the start for good, a link to a
// device would be read without end.
std::optional<std::vector<std::string>> read_settings_file(const std::string& path);

// The folder as the settings' "LastD = " line holds it, so that the line
// reads back to that folder: the line's reader takes its value without the
// blanks at either end, and a line ends at a line break. A folder whose name
// ends in a blank gets the separator `sep` after it (the reader adds one
// anyway); one that holds a line break, or begins with a blank, cannot stand
// there and gives "", which starts the next run in its start folder.
std::string settings_folder(std::string_view folder, char sep);

}  // namespace kit::os

#endif
