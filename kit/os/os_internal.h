// OS helpers the rest of the kit shares.
#ifndef KIT_OS_OS_INTERNAL_H
#define KIT_OS_OS_INTERNAL_H

#include <sys/types.h>

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kit::os {

// Runs argv[0] with the arguments as they are (no shell). wait: returns its
// exit status (128 + signal when killed); otherwise the program is detached
// and 0 returned. -1 when it cannot be started (also a detached one: the
// call learns whether the program image was started), with the system's
// reason in start_error when it is given.
int spawn(std::span<const std::string> argv, bool wait, std::string* start_error = nullptr);

// The pieces of running a program that its callers share: the argument
// vector for exec (pointers into argv, null-terminated); the exit status
// of a waitpid status (128 + the signal that ended it, -1 otherwise); a
// wait for a child; the first line, trimmed, of a file's first kilobyte;
// a new temporary file already unlinked (close-on-exec, -1 on failure).
std::vector<char*> c_argv(std::span<const std::string> argv);
int exit_status(int status);
int wait_for(pid_t pid);
std::string first_error_line(int fd);
int unlinked_temp_file();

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
