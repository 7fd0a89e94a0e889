// Writing a file for the user without ever leaving it half written: the new
// contents go to a temporary file in the target's folder, which is then
// renamed over the target. On any failure the old file stays as it was and
// the temporary file is removed. Both programs write their settings, EoS
// files, tables and exports this way.
//
//   if (!kit::os::replace_file(path, text)) error_message("...");
//   kit::os::replace_file(path, [&](std::ostream& out) { return write_table(out); });
#ifndef KIT_OS_FILE_REPLACE_H
#define KIT_OS_FILE_REPLACE_H

#include <functional>
#include <ostream>
#include <string>

namespace kit::os {

// True when the file now holds `contents`. A replaced file keeps its
// permissions; a new one gets those the user's umask allows. False, and the
// old file untouched, when the path is empty or a folder, its folder cannot
// take a new file, or a write fails.
[[nodiscard]] bool replace_file(const std::string& path, const std::string& contents);

// The same with the contents written by `write` to a stream on the
// temporary file: when `write` returns false or the stream has failed, the
// old file stays and the partial temporary file is removed.
[[nodiscard]] bool replace_file(const std::string& path, const std::function<bool(std::ostream&)>& write);

// The same, telling why it failed: the system's text of the step that
// failed ("No such file or directory", "Is a directory", "No space left on
// device"), or "the contents could not be written" when `write` returned
// false (a writer with its own reason keeps it and gives that instead).
[[nodiscard]] bool replace_file(const std::string& path, const std::function<bool(std::ostream&)>& write,
                                std::string& reason);

}  // namespace kit::os

#endif
