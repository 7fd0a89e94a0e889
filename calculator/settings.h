// The calculator's settings file: the last working folder and the two EoS of
// its pages, read once before the window opens and written once after the
// loop has ended.
//
// Layout as written:
//   !----
//   !----  Last Directory Worked
//   !----
//     LastD = <current folder>
//   (one blank)
//     EoS1 <imodel I3><iorder I3><itherm I3><linear I3><59 parameters G12.5>
//     EoS2 <the same four I3><tref F8.2><59 parameters G12.5>
//     EoS1Models <icross itran ishear iosc1 iosc2>
//     EoS1PScale = <pressure unit>
//     EoS1VScale = <volume or length unit>
//   and the same three lines for EoS2.
// The records hold the parameters as stored, without print factors. A value
// that would fill its whole field drops the optional zero before its point,
// so that no two numbers touch. The last six lines keep what the records do
// not hold; a file without them reads as before, with those at their
// defaults.
#ifndef VUMOCALC_SETTINGS_H
#define VUMOCALC_SETTINGS_H

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "pelk_eos.h"

namespace vumocalc {

// What one page's lines of a settings file held.
struct settings_eos {
  bool record = false;      // an EoS record with the right count of numbers
  int imodel = 0, iorder = 0, itherm = 0;
  bool linear = false;
  float tref = 298.0f;      // EoS2 only
  pelk_eos::eos_real_vector params{};
  bool models = false;      // a Models line of 5 numbers
  int icross = 0, itran = 0, ishear = 0;
  int iosc[2] = {0, 0};
  std::optional<std::string> pscale, vscale;
};

struct settings_content {
  std::string last_dir;     // blank when the file names none
  settings_eos eos[2];      // [0] EoS1, [1] EoS2
};

// Reads the lines of a settings file. Lines that are blank, start with "!" or
// "#", or carry an unknown keyword are skipped; a record with a count of
// numbers other than 63 (EoS1) or 64 (EoS2), or one asking for a P-T-V
// table, is ignored. The last usable line of each kind wins.
settings_content parse_settings(std::span<const std::string> lines, char separator);

// Puts what the file held into the two EoS: the record first (EoS1 never gets
// a thermal model), then the models and unit texts. Indices the engine does
// not take are brought into range as the EoS-file reader brings them (a
// model out of range becomes 0, an order accepted_order), so that the
// records written from the two EoS read back.
void apply_settings(const settings_content& content, pelk_eos::EOS_TYPE& e1, pelk_eos::EOS_TYPE& e2);

// The EoS1 or EoS2 record line (which = 1 or 2), and the whole file.
std::string settings_record(int which, const pelk_eos::EOS_TYPE& eos);
std::string settings_text(const std::string& current_dir, const pelk_eos::EOS_TYPE& e1,
                          const pelk_eos::EOS_TYPE& e2);

// var_system, var_sep and var_setting from the kit and the environment
// ("LOCALAPPDATA" on "WIN"; otherwise the home folder: HOME, or when that is
// unset or blank the password database's entry); on "WIN" the sub-folder
// Kalvor7 is made when missing. var_setting is blank when there is no home.
void set_settings_folder();
// The settings file: var_setting + ".vumocalc_set" ("LIN"), empty when there
// is no home; var_setting + "vumocalc.set" ("WIN"), a bare name taken in the
// folder the program started in.
std::string settings_file_path();

// Platform, folder and file; fills eos1/eos2 and changes into the last folder.
// Without a home nothing is read and one message waits for the window.
void load_settings();
// Writes the file from eos1, eos2 and the current folder; an error box with
// the system's reason when it cannot be written (the old file then stays).
// Without a home nothing is written.
void save_settings();

}  // namespace vumocalc

#endif
