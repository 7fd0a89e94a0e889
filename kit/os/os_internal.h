// OS helpers the rest of the kit shares.
#ifndef KIT_OS_OS_INTERNAL_H
#define KIT_OS_OS_INTERNAL_H

#include <span>
#include <string>
#include <string_view>

namespace kit::os {

// Runs argv[0] with the arguments as they are (no shell). wait: returns its
// exit status (128 + signal when killed); otherwise the program is detached
// and 0 returned. -1 when it cannot be started (also a detached one: the
// call learns whether the program image was started), with the system's
// reason in start_error when it is given.
int spawn(std::span<const std::string> argv, bool wait, std::string* start_error = nullptr);

// Runs argv[0] with the arguments as they are (no shell) and waits for it,
// its error output going to a file of our own. Returns its exit status
// (128 + signal when killed) with the first line of that error output; -1
// when it cannot be started, with the system's reason in start_error.
int spawn_and_wait(std::span<const std::string> argv, std::string& first_error_line, std::string& start_error);

// The full path of a program found in PATH (empty entries are skipped: the
// current folder is never searched by default); empty when none.
std::string find_program(std::string_view name);

// The folder for private temporary files: TMPDIR when it names a folder,
// else /tmp.
std::string temp_dir();

// Writes all of data to the descriptor (again after interrupted writes);
// false, errno telling why, when a write fails.
bool write_all(int fd, const char* data, std::size_t size);

std::string trimmed(std::string_view text);
std::string current_dir();
bool file_exists(const std::string& path);

}  // namespace kit::os

#endif
