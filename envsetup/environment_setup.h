// The set-up tool: prepares a user account for the fitting program. It adds
// the install-folder block to the shell start-up file (only while KALVOR7 is
// unset) and the GUI kit's missing font resources to ~/.Xresources.
//
// The user's files are only ever appended to: existing bytes, permissions and
// symbolic links stay exactly as they were. A file that cannot be read gets
// nothing written to it.
#ifndef KALVOR_ENVIRONMENT_SETUP_H
#define KALVOR_ENVIRONMENT_SETUP_H

#include <array>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace kalvor_environment {

// What the tool reads from its process: the first argument, the four
// environment variables and the folder that holds the running tool, each
// absent when not given.
struct setup_input {
  std::optional<std::string> first_argument;
  std::optional<std::string> kalvor7;
  std::optional<std::string> home;
  std::optional<std::string> path;
  std::optional<std::string> shell;
  std::optional<std::string> program_folder;
};

// The whole run. The debug report and the help text go to `out`; failures
// go through pelk_io_messages::error_message (standard error in this
// program). Returns the exit status: 0 when everything needed was done, 1
// otherwise; a request for help changes nothing and returns 0.
int run_setup(const setup_input& in, std::ostream& out);

// ---- Decisions ---------------------------------------------------------------

// Debug mode: the first 40 characters of the argument, upper-cased and
// left-adjusted, are "DEBUG" followed by blanks only.
bool is_debug_command(std::optional<std::string_view> first_argument);

// A request for help, read as the debug word is: "--HELP", "-H" or "HELP"
// in any case.
bool is_help_command(std::optional<std::string_view> first_argument);

// The folder KALVOR7 is to name: the tool's own folder when the fitting
// program stands beside it there (the programs are installed side by side),
// else the fixed folder below.
inline constexpr std::string_view default_install_folder = "/Applications/Kalvor7";
std::string install_folder_for(const std::optional<std::string>& program_folder);

enum class shell_kind { none, bash, zsh };

// "BASH" anywhere in the upper-cased value gives bash; "ZSH" anywhere gives
// zsh, and wins over bash.
shell_kind classify_shell(std::string_view shell_value);

// Start-up file codes: 0 none, 11 ~/.bashrc, 12 ~/.bash_profile, 13 ~/.profile,
// 21 ~/.zshrc, 22 ~/.zprofile, 23 ~/.profile.
// `first` and `second` are the existence of the shell's own two files
// (.bashrc/.bash_profile or .zshrc/.zprofile), `profile` that of ~/.profile.
int choose_startup_file(shell_kind kind, bool first, bool second, bool profile);

// The file name below HOME for a code above 0, such as "/.bashrc"; empty for 0.
std::string_view startup_file_literal(int code);

// ---- What gets appended ----------------------------------------------------------

// The five lines that set KALVOR7 to the folder and add it to PATH. The
// shell reads the folder's name: one that holds anything but letters,
// digits and / . _ - + , : @ % is put in single quotes.
std::string install_block(std::string_view folder);

struct resource_row {
  std::string_view name;  // the resource looked for
  std::string_view line;  // the line added when it is missing
};

inline constexpr std::array<resource_row, 6> font_resources{{
    {"Wint*xftName", "Wint*xftName: Verdana"},
    {"Wint*xftSize", "Wint*xftSize: 8"},
    {"Wint*xftNameMenu", "Wint*xftNameMenu: Bitstream Vera Sans"},
    {"Wint*xftSizeMenu", "Wint*xftSizeMenu: 8"},
    {"Wint*xftNameStatus", "Wint*xftNameStatus: Bitstream Vera Sans"},
    {"Wint*xftSizeStatus", "Wint*xftSizeStatus: 8"},
}};

// Whether the line defines exactly the resource `name`: after leading blanks
// it is not a comment ("!") or directive ("#"), and the text before its first
// colon, trailing blanks dropped, equals the name in exact case.
bool defines_resource(std::string_view line, std::string_view name);

// The lines of font_resources whose resource no line of `lines` defines, in
// table order. A line that continues the one before it (after a trailing
// backslash) defines nothing.
std::vector<std::string_view> missing_resource_lines(const std::vector<std::string>& lines);

// ---- File access ---------------------------------------------------------------

struct file_probe {
  bool readable = false;           // a plain file that could be opened and read
  std::uintmax_t size = 0;         // bytes
  bool ends_with_newline = false;  // its last byte is a line feed
  std::string problem;             // why it is not readable
};

// Opens the file read-only (following a symbolic link) and looks at its size
// and last byte.
file_probe probe_file(const std::string& name);

// Appends `text` to the file. With create_new the file must not exist yet (not
// even as a dangling link) and is created; otherwise it must be an existing
// plain file. On failure `problem` says why, and the file is left as it was:
// a partial append is cut back, a file just created is removed.
bool append_to_file(const std::string& name, std::string_view text, bool create_new,
                    std::string& problem);

}  // namespace kalvor_environment

#endif
