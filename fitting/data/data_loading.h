// Loading a data file: the file read, the data set taken as dat with every
// value derived from it, and the main panel set up for it.
#ifndef KALVOR7_DATA_LOADING_H
#define KALVOR7_DATA_LOADING_H

#include <optional>
#include <string_view>

#include "eos_lists.h"

namespace kalvor7 {

// Reads a data file into dat and derives the data mode, the reference
// pressure and temperature, cell_defined, the first group, the display order
// and the empty d-spacing table. Without a name the file chooser asks for
// one; a blank name does nothing. A name with trailing blanks opens the file
// of exactly that name when there is one, else the name without them
// (pelk_string_utilities::file_name_to_read). exit_code 0 when loaded; a file that
// cannot be read shows the reader's message, sets exit_code to
// EXIT_DATAFILE_ERROR and leaves dat, filedat and every derived value as
// they were. read_datafile and take_datafile are its two halves.
void load_datafile(std::optional<std::string_view> filename = std::nullopt);
// The file read into `into` alone; false, after the reader's message in an
// error box and with exit_code EXIT_DATAFILE_ERROR, when it cannot be read
// (`into` then holds no points). A file read with a warning of the reader
// (a point whose cell angles give no cell ...) is read: the warning is shown
// in a warning box naming the file.
bool read_datafile(std::string_view path, pelk_eos::EOS_DATA_LIST_TYPE& into);
// A data set that read becomes dat, named path: the shared state reset
// (initialize_main_variables) and every value above derived from it.
void take_datafile(std::string_view path, pelk_eos::EOS_DATA_LIST_TYPE&& data);

// The distinct temperatures (pressures) of the points in use, ascending, cut
// toward zero to multiples of 0.001, at most 100: ntemps and vtemp (npress
// and vpress). With no point in use, or every value below 0.001 in
// magnitude, one entry: 298 K (0 pressure).
void distrib_temperature();
void distrib_pressure();

// The main panel set up for the loaded data set: the Data page and the fit
// pages enabled and titled by the crystal system, the Data page current.
void show_data_dialog();

}  // namespace kalvor7

#endif
