// The EoS file commands of the fit tabs' EoS pages: Save writes the page's
// EoS to an EoS parameter file, Load reads one into the page's slot, Export
// writes a P-T table file (".cal") of an EoS: the framed header, the EoS
// information block and the table of calculated properties.
//
// Save and Load take the slot from the page that sent the button
// (mensaje.win): pages 158, 146, 152 hold slots 1-3 and so on (ids::place_of);
// a message from any other dialog does nothing. Files are chosen with
// kit::selecting_file, a blank answer doing nothing. Save and Export write
// through a temporary file renamed over the target, so a failed write keeps
// the old file whole and says so in "Error opening the EoS File".
#ifndef KALVOR7_VUMO_EOS_FILES_H
#define KALVOR7_VUMO_EOS_FILES_H

#include <optional>
#include <ostream>
#include <string_view>

#include "kit_os.h"
#include "pelk_eos.h"

namespace kalvor7 {

inline constexpr std::string_view EOS_FILE_FILTER = "EoS files|*.eos|";
inline constexpr std::string_view EOS_FILE_TITLE = "EoS file for Kalvor7-GUI Program";
inline constexpr std::string_view TABLE_FILE_FILTER = "Eos Output files|*.cal|";
inline constexpr std::string_view TABLE_FILE_TITLE = "Save EoS Output file for Kalvor-7 Program";

// Texts the commands show.
inline constexpr std::string_view SAVE_FAILED = "Error opening the EoS File";
inline constexpr std::string_view LOAD_UNIT_PROBLEM = "Problem with EoS file: ";
inline constexpr std::string_view LOAD_TRANSITION =
    "Transition models not supported in Kalvor-GUI\r\nOnly the high-symmetry phase parameters are read in";
inline constexpr std::string_view LOAD_NO_MODEL = "Eos Model and Thermal mode were zero!";
inline constexpr std::string_view LOAD_INCOMPATIBLE =
    "Eos Model and Thermal mode is incompatible with the rest of EoS loaded in the program";
inline constexpr std::string_view LOAD_LINEAR_ON_VOLUME = "The loaded EoS File is linear and not volume type";
inline constexpr std::string_view LOAD_VOLUME_ON_LINEAR = "The loaded EoS File is volume and not linear type";
inline constexpr std::string_view LOAD_LINEAR_THERMAL_REFUSED =
    "The selected Thermal EoS model cannot be selected for linear case!!";

// The data mode an EoS fits by its models: DATAMODE_PV with a compression
// model only, DATAMODE_TV with a thermal model only, DATAMODE_PTV with both,
// DATAMODE_UNKNOWN with neither.
int eos_kind(const pelk_eos::EOS_TYPE& eos);

// The save date of now, as the slot's savedate takes it.
void stamp_save_date(pelk_eos::EOS_TYPE& eos, const kit::os::clock_reading& when);

// Save: the chooser, then the framed header and the slot, whether active or
// not, with its savedate stamped (the slot keeps it; a failed write puts the
// old one back).
void save_eos_file();

// Load: the chooser, then the file read into a fresh record and checked (a
// read error shows the reader's text, a unit warning "Problem with EoS
// file: ...", a thermal model the axial menus do not hold is refused on the
// a, b, c and UVW/hkl pages), a transition model dropped after a box; an
// EoS of neither model refused, with a data set open or not; with no data
// set the record loses its matrix and refine flags and must fit the data
// mode of the other active slots (none active, or only the page's own: it
// sets the data mode); the linear/volume box; then a copy in the slot,
// marked active, and the reader's own warning (an older layout converted)
// in a box. Every refusal leaves the slot, its flag and datamode as they
// were.
void load_eos_file();

// A range of a table's variable: from, to, step.
struct table_range {
  float from = 0.0f, to = 0.0f, step = 0.0f;
};

// Export of slot `slot` (1-15): the chooser, then the file. The table's grid
// follows the EoS's models: a pressure range when it has a compression
// model, a temperature range when it has a thermal one; a range the models
// need and the caller did not give is the EoS's pref or tref alone (step 0).
// An EoS without either model gets the header and the information block
// only.
void export_eos_file(int slot, std::optional<table_range> pressure, std::optional<table_range> temperature);

// The contents of the export file, for a given moment.
void write_eos_table_file(const pelk_eos::EOS_TYPE& eos, std::optional<table_range> pressure,
                          std::optional<table_range> temperature, const kit::os::clock_reading& when,
                          std::ostream& out);

}  // namespace kalvor7

#endif
