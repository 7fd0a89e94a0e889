// OS helpers the rest of the kit shares.
#ifndef KIT_OS_OS_INTERNAL_H
#define KIT_OS_OS_INTERNAL_H

#include <span>
#include <string>
#include <string_view>

namespace kit::os {

// Runs argv[0] with the arguments as they are (no shell). wait: returns its
// exit status (128 + signal when killed); otherwise the program is detached
// and 0 returned. -1 when it cannot be started.
int spawn(std::span<const std::string> argv, bool wait);

std::string trimmed(std::string_view text);
std::string current_dir();
bool file_exists(const std::string& path);

}  // namespace kit::os

#endif
