// The run of the set-up tool: argument and environment, the debug report, the
// choice of the start-up file, the install block and the font resources.
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "environment_setup.h"
#include "pelk_io_messages.h"
#include "pelk_string_utilities.h"

namespace kalvor_environment {
namespace {

namespace su = pelk_string_utilities;

// Widths of the values as the report shows them.
constexpr std::size_t command_width = 40;
// This width bounds the decisions as well as the report: KALVOR7 and SHELL are cut to it before
// the run tests and classifies them, so text past byte 256 has no effect.
constexpr std::size_t value_width = 256;
constexpr std::size_t path_width = 8192;

// An absent value and one of blanks alone both come out empty. For KALVOR7 that means a value of
// three blanks is treated as unset, and the install block is still added.
std::string shown(const std::optional<std::string>& value, std::size_t width) {
  if (!value) return {};
  return su::rtrim(std::string_view(*value).substr(0, width));
}

const char* flag(bool b) { return b ? "T" : "F"; }

// The error_code form returns false instead of throwing when the path cannot be examined. Links
// are followed, so a dangling link counts as missing; the exclusive create in append_to_file then
// refuses it rather than writing through it.
bool exists(const std::string& name) {
  std::error_code ec;
  return std::filesystem::exists(name, ec);
}

void fail(const std::string& text) { pelk_io_messages::error_message(text); }

// HOME names the folder the shell reads its start-up files from. Without a
// usable one every name would land at the root of the file system.
bool home_usable(const std::optional<std::string>& home) {
  if (!home) {
    fail("HOME is not set, so the home folder is unknown. No file was changed.");
    return false;
  }
  if (home->empty()) {
    fail("HOME is empty, so the home folder is unknown. No file was changed.");
    return false;
  }
  std::error_code ec;
  // A HOME that cannot be examined also ends here, since the error_code form gives false rather
  // than an exception.
  if (!std::filesystem::is_directory(*home, ec)) {
    fail("HOME (" + *home + ") is not a folder. No file was changed.");
    return false;
  }
  return true;
}

// The separating line feed that an existing file without a final one needs
// before anything is appended.
std::string joint(const file_probe& p) { return p.size > 0 && !p.ends_with_newline ? "\n" : ""; }

void open_report(std::ostream& out, bool debug, bool ok, const std::string& name) {
  if (debug) out << (ok ? " Open without problems " : " Error opening ") << name << '\n';
}

// The result feeds the exit status. In debug mode the report line comes out before the error
// message, for success and failure alike.
bool append_reported(std::ostream& out, bool debug, const std::string& name, std::string_view text,
                     bool create_new) {
  std::string problem;
  const bool ok = append_to_file(name, text, create_new, problem);
  open_report(out, debug, ok, name);
  if (!ok) fail("Cannot write to " + name + " (" + problem + "). It was left as it was.");
  return ok;
}

// Returns false in every case, so a caller can hand the result straight on as its own failure.
bool unreadable_reported(std::ostream& out, bool debug, const std::string& name,
                         const std::string& problem) {
  open_report(out, debug, false, name);
  fail("Cannot read " + name + " (" + problem + "). Nothing was written to it.");
  return false;
}

// What a request for help tells of the text a run would append.
void describe(std::ostream& out, const std::string& name, std::string_view text, bool create_new) {
  out << (create_new ? "   create " : "   append to ") << name << (create_new ? " with:\n" : ":\n");
  for (const std::string_view line : su::text_line_views(text)) out << "     " << line << '\n';
}

// Appends the text, or with apply false only tells what would be appended.
bool append_or_describe(std::ostream& out, bool debug, bool apply, const std::string& name, std::string_view text,
                        bool create_new) {
  // This is the point where help and a real run part: the caller has already settled the name, the
  // text and create_new, so help describes the same append without opening the file for writing.
  if (!apply) {
    describe(out, name, text, create_new);
    return true;
  }
  return append_reported(out, debug, name, text, create_new);
}

// Under help an unreadable file is only told and counts as success, because nothing was to be
// written; in a real run it is a failure.
bool unreadable(std::ostream& out, bool debug, bool apply, const std::string& name, const std::string& problem) {
  if (apply) return unreadable_reported(out, debug, name, problem);
  out << "   leave " << name << " alone: it cannot be read (" << problem << ")\n";
  return true;
}

bool update_startup_file(std::ostream& out, bool debug, bool apply, const std::string& home, shell_kind kind,
                         int code, const std::string& block) {
  // Code 0 has two meanings, and only the kind tells them apart: no known shell, where nothing is
  // written, or a known shell with none of its start-up files present, where one is created below.
  if (code == 0 && kind == shell_kind::none) {
    // Neither bash nor zsh: there is no start-up file this tool knows how to
    // write for, so the install block is left out.
    if (debug) out << " \n No bash or zsh shell: no settings file was changed\n";
    if (!apply) out << "   change no shell start-up file: the shell is neither bash nor zsh\n";
    return true;
  }
  // Bash with code 0 creates ~/.bashrc and zsh ~/.zshrc; code 12 appends to the existing
  // ~/.bash_profile.
  const bool create_new = code == 0;
  const std::string name =
      home + std::string(create_new ? (kind == shell_kind::bash ? "/.bashrc" : "/.zshrc")
                                    : startup_file_literal(code));
  file_probe probe;
  if (!create_new) probe = probe_file(name);
  if (debug) out << " \n ==== Permisions to write on HOME  Directory ====\n";
  if (!create_new && !probe.readable) return unreadable(out, debug, apply, name, probe.problem);
  // For a new file the probe still has its default size 0, so joint adds nothing and the file
  // starts with the block itself.
  return append_or_describe(out, debug, apply, name, joint(probe) + block, create_new);
}

bool update_xresources(std::ostream& out, bool debug, bool apply, const std::string& home) {
  const std::string name = home + "/.Xresources";
  const bool create_new = !exists(name);
  file_probe probe;
  std::vector<std::string> lines;
  if (!create_new) {
    probe = probe_file(name);
    if (!probe.readable) return unreadable(out, debug, apply, name, probe.problem);
    // An empty file leaves n at 0 and lines empty, so each resource counts as missing.
    int n = 0;
    su::number_lines(name, n);
    if (n > 0) {
      // Whole lines: a definition may sit behind any amount of text.
      su::reading_lines(name, n, lines, std::string::npos);
      // A failed read must stop here: with lines incomplete, resources the file already sets would
      // look missing and be appended a second time.
      if (su::err_string) return unreadable(out, debug, apply, name, su::rtrim(su::err_string_mess));
    }
  }
  std::string text;
  // When the file is new, lines is empty and all six rows come back, so a file is never created
  // without content.
  for (std::string_view line : missing_resource_lines(lines)) {
    text += line;
    text += '\n';
  }
  // A file that holds every line already is not opened for writing at all,
  // so one the user made read-only is no failure.
  if (text.empty() && !create_new) {
    if (debug) out << " Nothing to add to " << name << '\n';
    if (!apply) out << "   add nothing to " << name << ": it sets every font already\n";
    return true;
  }
  return append_or_describe(out, debug, apply, name, joint(probe) + text, create_new);
}

// Characters a shell takes as they stand in a word.
bool plain_for_shell(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         std::string_view("/._-+,:@%").find(c) != std::string_view::npos;
}

// A folder such as /Applications/Kalvor7 passes unchanged, while /Apps/My Kalvor becomes '/Apps/My
// Kalvor'. An empty text gives '' so that it still stands as a word.
std::string shell_word(std::string_view text) {
  if (!text.empty() && std::all_of(text.begin(), text.end(), plain_for_shell)) return std::string(text);
  std::string quoted = "'";
  // Nothing can be escaped inside single quotes, so each quote in the text closes the string, adds
  // an escaped quote and opens it again: it's becomes 'it'\''s'.
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

constexpr std::string_view help_text =
    " Usage: kalvor_environment_macos [DEBUG | --help]\n"
    " Prepares this account for Kalvor7: while KALVOR7 is not set it adds the\n"
    " install folder to the shell start-up file (KALVOR7 and PATH), and it adds\n"
    " the font settings of the Kalvor7 windows that are missing to ~/.Xresources.\n"
    " DEBUG reports what it finds as it goes; --help (or -h) changes nothing and\n"
    " tells what a run would change.\n";

}  // namespace

namespace {

// The first 40 characters of the argument, upper-cased and trimmed.
std::string command_of(std::optional<std::string_view> first_argument) {
  if (!first_argument) return {};
  // The cut comes before the trim, so leading blanks use up part of the 40 characters, and DEBUG
  // followed by 35 blanks and further text still reads as DEBUG.
  return su::trim(su::u_case(first_argument->substr(0, command_width)));
}

}  // namespace

bool is_debug_command(std::optional<std::string_view> first_argument) {
  return command_of(first_argument) == "DEBUG";
}

bool is_help_command(std::optional<std::string_view> first_argument) {
  const std::string cmd = command_of(first_argument);
  return cmd == "--HELP" || cmd == "-H" || cmd == "HELP";
}

std::string install_folder_for(const std::optional<std::string>& program_folder) {
  if (program_folder && !program_folder->empty()) {
    std::error_code ec;
    const std::filesystem::path folder(*program_folder);
    // An error while looking counts as not found and leads to the fixed folder.
    if (std::filesystem::is_regular_file(folder / "Kalvor7-GUI", ec)) {
      // Normalising works on the text alone and may leave a final slash: /opt/k/./ becomes
      // /opt/k/, then /opt/k. The size test in the loop keeps the root folder as "/".
      std::string name = folder.lexically_normal().string();
      while (name.size() > 1 && name.back() == '/') name.pop_back();
      return name;
    }
  }
  return std::string(default_install_folder);
}

// KALVOR7 must be assigned before the PATH line, which expands it. The folder goes to the end of
// PATH, so a program of the same name in an earlier folder is still found first.
std::string install_block(std::string_view folder) {
  return "### Kalvor7 ###\n"
         "KALVOR7=" + shell_word(folder) + "\n"
         "PATH=$PATH:$KALVOR7\n"
         "export PATH KALVOR7\n"
         "###############\n";
}

shell_kind classify_shell(std::string_view shell_value) {
  const std::string v = su::u_case(su::rtrim(shell_value));
  shell_kind kind = shell_kind::none;
  // The two tests are independent and the later one overwrites the earlier; swapping them would
  // let bash win for a value that holds both words.
  if (v.find("BASH") != std::string::npos) kind = shell_kind::bash;
  if (v.find("ZSH") != std::string::npos) kind = shell_kind::zsh;
  return kind;
}

// The first existing file in this order is taken. Bash with .bash_profile and .profile but no
// .bashrc gives 12; zsh with only .profile gives 23.
int choose_startup_file(shell_kind kind, bool first, bool second, bool profile) {
  if (kind == shell_kind::none) return 0;
  const int base = kind == shell_kind::bash ? 10 : 20;
  if (first) return base + 1;
  if (second) return base + 2;
  if (profile) return base + 3;
  return 0;
}

std::string_view startup_file_literal(int code) {
  switch (code) {
    case 11: return "/.bashrc";
    case 12: return "/.bash_profile";
    case 13: return "/.profile";
    case 21: return "/.zshrc";
    case 22: return "/.zprofile";
    case 23: return "/.profile";
    default: return {};
  }
}

bool defines_resource(std::string_view line, std::string_view name) {
  const std::string s = su::ltrim(line);
  // The empty test must come first, as it guards the look at the first character.
  if (s.empty() || s[0] == '!' || s[0] == '#') return false;
  const std::size_t colon = s.find(':');
  if (colon == std::string::npos) return false;
  // Whole names are compared, so "Wint*xftSize : 8" defines Wint*xftSize but "Wint*xftSizeMenu: 8"
  // does not.
  return su::rtrim(std::string_view(s).substr(0, colon)) == name;
}

// The views returned point into the constant table, not into lines, so they stay valid after lines
// is gone.
std::vector<std::string_view> missing_resource_lines(const std::vector<std::string>& lines) {
  std::vector<std::string_view> missing;
  for (const resource_row& row : font_resources) {
    bool found = false;
    bool continued = false;
    for (const std::string& line : lines) {
      if (!continued && defines_resource(line, row.name)) {
        found = true;
        break;
      }
      // Set after the test, for the next line's turn. With "Foo: a\" followed by "Wint*xftName:
      // x", the second line is part of Foo's value and the font is still reported missing.
      continued = !line.empty() && line.back() == '\\';
    }
    if (!found) missing.push_back(row.line);
  }
  return missing;
}

// Help takes the same path through the decisions as a real run, with apply false, so a new
// decision belongs in the shared part rather than in one branch.
int run_setup(const setup_input& in, std::ostream& out) {
  const bool help = is_help_command(in.first_argument);
  const bool debug = is_debug_command(in.first_argument);
  if (help) out << help_text;
  const std::string kalvor7 = shown(in.kalvor7, value_width);
  const std::string shell = shown(in.shell, value_width);
  if (debug) {
    out << " \n ==== Environment Variables ====\n"
        << " KALVOR7: " << kalvor7 << '\n'
        << "    HOME: " << shown(in.home, value_width) << '\n'
        << "    PATH: " << shown(in.path, path_width) << '\n';
  }
  // Help checks HOME on its own because home_usable raises error messages and leads to status 1,
  // while help explains the problem in its text and returns 0.
  if (help) {
    std::string why;
    if (!in.home || in.home->empty()) {
      why = "HOME is not set";
    } else {
      std::error_code ec;
      if (!std::filesystem::is_directory(*in.home, ec)) why = "HOME (" + *in.home + ") is not a folder";
    }
    if (!why.empty()) {
      out << " A run now would change nothing: " << why << ", so the home folder is unknown.\n";
      return 0;
    }
    out << " A run now would:\n";
  }
  if (!help && !home_usable(in.home)) return 1;
  // The dereference relies on both checks above: an absent HOME has already returned, in help and
  // in a real run.
  const std::string& home = *in.home;

  const shell_kind kind = classify_shell(shell);
  int code = 0;
  if (kind != shell_kind::none) {
    const bool bash = kind == shell_kind::bash;
    const bool first = exists(home + (bash ? "/.bashrc" : "/.zshrc"));
    const bool second = exists(home + (bash ? "/.bash_profile" : "/.zprofile"));
    const bool profile = exists(home + "/.profile");
    if (debug) {
      out << " \n ==== Settings Files in HOME Directory ====\n";
      if (bash) {
        out << "       .BASHRC:  " << flag(first) << '\n'
            << " .BASH_PROFILE:  " << flag(second) << '\n'
            << "      .PROFILE:  " << flag(profile) << '\n';
      } else {
        out << "        .ZSHRC:  " << flag(first) << '\n'
            << "     .ZPROFILE:  " << flag(second) << '\n';
      }
    }
    code = choose_startup_file(kind, first, second, profile);
  }

  const bool apply = !help;
  bool ok = true;
  if (kalvor7.empty()) {
    ok = update_startup_file(out, debug, apply, home, kind, code, install_block(install_folder_for(in.program_folder)));
  } else if (help) {
    out << "   leave the shell start-up file alone: KALVOR7 is set (" << kalvor7 << ")\n";
  }
  // The update stands left of && so that it runs even when the start-up file failed; with the
  // operands swapped, that failure would skip the font resources.
  ok = update_xresources(out, debug, apply, home) && ok;
  if (help) {
    out << " Nothing has been changed.\n";
    return 0;
  }
  return ok ? 0 : 1;
}

}  // namespace kalvor_environment
