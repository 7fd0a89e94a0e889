// The fitting program's place on the machine and its memory between runs:
// the platform behaviour, the install, settings and help folders, and the
// settings file, read once before the main window opens and rewritten once
// after the main loop has ended.
//
// Layout as written (each line ends with a line feed):
//   !----
//   !----  Last Directory Worked
//   !----
//     LastD = <current folder>
//   (one blank)
//   !----
//   !---- Simulated Annealing Parameters
//   !----
//     T_ini = <F8.2>        T_red, Eps alike
//     MaxEval = <I10>
//     Cycles = <I5>
//     ThermCyc = <I5>
//   (one blank)
//   !----
//   !---- Graphics Prefrerences
//   !----
//   Pref_V, Pref_A, Pref_B, Pref_C, Pref_D: the key, then 13 lines in fixed
//   columns (title, X and Y labels: position A2, colour I10, font, style,
//   size I5; X and Y scales: colour I10, decimals, font, style, size I5;
//   groups 1-5 then EoS 1-3: I3 I10 I5 I5 I3 I10 I3 I3); Pref_N: the key and
//   its first 5 lines
//   (one blank)
// A value too wide for its F8.2, I10 or I5 is written whole (a real beyond
// a 32-bit integer in the exponent form, without "+"), never as asterisks,
// so every line reads back; a preference value too wide for its column is
// written as the nearest value the column holds.
#ifndef KALVOR7_SETTINGS_H
#define KALVOR7_SETTINGS_H

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "state/vumo_parameters.h"

namespace kalvor7 {

// What the file keeps. The preference records keep their texts, user limits
// and the other parts the file does not hold as they were given.
struct settings_values {
  std::string last_dir;  // ends with the separator when not blank
  SA_COND_TYPE sa{};
  array_of<PLOT_PREF_TYPE, 1, N_PLOT_KINDS> prefs;
};

// Reads the lines of a settings file into `values`: a key that is absent
// leaves its value alone, the last occurrence of a key wins. A line is taken
// without a trailing carriage return and left-adjusted; blank lines and
// lines starting with "!" or "#" are skipped, except the block lines that
// follow a "Pref_" key, which are read in their columns as they stand. At
// the first bad line reading stops: the result is its message, and `values`
// holds what the lines before it gave. nullopt when every line read.
std::optional<std::string> read_settings_lines(std::span<const std::string> lines, char separator,
                                               settings_values& values);

// The whole file for these values.
std::string settings_text(const settings_values& values);

// Where the settings file lives, from the platform behaviour ("WIN": the
// value of LOCALAPPDATA; otherwise: the home folder, kit::os::home_folder)
// and the folder the program started in. On "WIN" the sub-folder Kalvor7 of
// LOCALAPPDATA is made when missing (ensure_folder: true when it exists
// afterwards); when it cannot be made the file goes into LOCALAPPDATA
// itself; with the variable unset the folder is blank and the file is named
// in the start folder, so that the program reads and writes the same file
// whatever folder it ends in. Otherwise, with no home, folder and file are
// blank: the run keeps no settings.
struct settings_location {
  std::string folder;  // var_setting: ends with the separator, or blank
  std::string file;    // the settings file
};
settings_location locate_settings(bool windows, char separator, std::string_view variable,
                                  std::string_view start_folder,
                                  const std::function<bool(const std::string&)>& ensure_folder);

// The settings file of this run, as load_settings found it.
const std::string& settings_file();

// Messages raised while the main window does not exist yet; the main loop
// shows them once it does.
inline std::vector<std::string> startup_errors;

// Platform, folders and settings: exit_code 0; var_system, var_sep,
// var_kalvor (made absolute against the start folder), var_setting (with no
// home: blank, and its message into startup_errors); the file read into
// var_lastdir, sa_cond and genpref when it exists (a bad line: its message
// into startup_errors, reading stops); var_help (under "LIN" as
// find_help_folder finds it, also when KALVOR7 is unset); the help
// viewer from KALVOR7_HELP_VIEWER when that is set (else the kit's default
// opener); then the process moves into var_lastdir when it names a folder,
// and var_workdir is the folder it is in, ending with the separator.
void load_settings();

// var_lastdir becomes the current folder; the file is rewritten through a
// temporary file (nothing is written without a home). When that fails, the
// error box " The setting file could not open in <file>: <reason>" shows and
// the old file stays.
void save_settings();

}  // namespace kalvor7

#endif
