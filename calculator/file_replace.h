// Writing a file for the user without ever leaving it half written: the new
// contents go to a temporary file in the target's folder, which is then
// renamed over the target. On any failure the old file stays as it was.
#ifndef VUMOCALC_FILE_REPLACE_H
#define VUMOCALC_FILE_REPLACE_H

#include <string>

namespace vumocalc {

// True when the file now holds `contents`. A replaced file keeps its
// permissions; a new one gets those the user's umask allows.
[[nodiscard]] bool replace_file(const std::string& path, const std::string& contents);

}  // namespace vumocalc

#endif
