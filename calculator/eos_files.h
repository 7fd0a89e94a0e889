// EoS parameter files in the calculator: taking a file's EoS onto a page
// (Load and the command line share the checks), and Save with the framed
// header and the save date. Files are chosen with kit::selecting_file.
#ifndef VUMOCALC_EOS_FILES_H
#define VUMOCALC_EOS_FILES_H

#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "pelk_eos.h"
#include "vumo_parameters.h"

namespace vumocalc {

inline constexpr std::string_view eos_filter = "EoS Files|*.eos|";
inline constexpr std::string_view eos_chooser_title = "EoS Calculator File";
// The start of the status text and the box of a save that failed; the
// reason follows.
inline constexpr std::string_view save_failed = "Error saving the EoS File";

// The path from its second-to-last "/" on; the whole path with fewer than two.
std::string path_tail(std::string_view path);

// What became of a file offered to a page.
struct eos_file_verdict {
  bool taken = false;
  std::optional<pending_report> report;  // what the user must be told
};

// Reads the file and runs the checks of the Load button: the reader's error,
// the parameter check (an error or a repair refuses the file), an EoS needing
// a P-T-V table (refused), and for a thermal EoS the unit check (taken with
// a warning). A taken file's report also carries what the reader warned of
// (an older layout converted), which the checks would otherwise clear. On a
// taken file `eos` holds its EoS.
eos_file_verdict take_eos_file(const std::string& path, pelk_eos::EOS_TYPE& eos);

// Status bar and message box for a verdict's report: a refusal stands in the
// status bar while its box shows and is blanked after; the unit warning and
// an information stay.
void show_report(const pending_report& report);

// The framed header written before a saved EoS, from the given clock values.
std::string header_eos_text(int year, int month, int day, int hour, int minute, int second);
// The same with the system clock, written to the stream.
void write_header_eos(std::ostream& out = std::cout);

// "<date> at hh:mm" for the EoS's save date.
std::string save_date_text(int year, int month, int day, int hour, int minute);
void set_save_date(pelk_eos::EOS_TYPE& eos);

// The push buttons "Load EoS File" and "Save EoS File".
void load_eos_button();
void save_eos_button();

}  // namespace vumocalc

#endif
