// The kit's OS services that programs call by name beside kit.h's IOs*
// operations (namespace kit::os):
//
// - replace_file: a file written for the user goes to a temporary file in
//   its folder and is renamed over the old one, which stays whole on any
//   failure (os/file_replace.h);
// - framed_header, read_clock, save_date_text: the comment block at the top
//   of every text file the programs write, and the save date of an EoS
//   (os/file_header.h);
// - home_folder, no_home_message, read_settings_file, settings_folder: where
//   the programs keep their settings, reading them, and the last folder as
//   their line holds it (os/home_folder.h);
// - write_private_temp_file: a file of the user's own for handing contents
//   to another program by name (os/private_file.h).
//
// Each routine's contract is in the header named after it.
#ifndef KIT_KIT_OS_H
#define KIT_KIT_OS_H

#include "os/file_header.h"
#include "os/file_replace.h"
#include "os/home_folder.h"
#include "os/private_file.h"

#endif
