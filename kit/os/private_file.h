// A file of the user's own in the folder for temporary files, for handing
// contents to another program by name (a page to print, an EoS to the
// calculator): made by mkstemps with a name no other file has, readable by
// the user alone, never in the current folder, so no user file is
// overwritten and a read-only working folder does not matter. The caller
// removes it when the other program is done.
#ifndef KIT_OS_PRIVATE_FILE_H
#define KIT_OS_PRIVATE_FILE_H

#include <string>
#include <string_view>

namespace kit::os {

// The path of a new file "<temporary folder>/<stem>XXXXXX<suffix>" holding
// `contents` (TMPDIR when it names a folder, else /tmp); empty, with the
// reason and no file left, when it cannot be made or written.
std::string write_private_temp_file(std::string_view stem, std::string_view suffix, std::string_view contents,
                                    std::string& reason);

}  // namespace kit::os

#endif
