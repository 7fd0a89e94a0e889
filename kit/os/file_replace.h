// Writing a file for the user without ever losing the old one: the one
// routine that every writer of a user's file goes through (settings, EoS
// files, tables, plot data and exports).
//
//   std::string reason;
//   if (!kit::os::replace_file(path, text, reason)) error_message("... " + reason);
//   kit::os::replace_file(path, [&](std::ostream& out) { return write_table(out); }, reason);
//
// What it does:
// - A symbolic link is written through: the file it leads to (at the end of
//   a chain of links) gets the new contents, and the link stays a link.
// - A file the user may not write is refused and left untouched: by its
//   mode bits for an ordinary user, and for the superuser when it has no
//   write bit at all (one made read-only on purpose), as editors do.
// - The new contents go to a temporary file in the target's folder, which is
//   synced to disk, renamed over the target, and the folder is synced so that
//   the rename itself survives a crash. A replaced file keeps its permissions
//   (and, where the system allows, its owner and group); a new one gets those
//   the user's umask allows.
// - The temporary file's name follows from the target's (see temp_path_for),
//   so that a save that was killed half way leaves a file the next save of
//   the same target finds and removes. It is made anew with O_EXCL and
//   O_NOFOLLOW, so a symbolic link planted under that name is never
//   followed, and it is locked while the save runs, so that a save of the
//   same file by another program at the same moment is not taken for a
//   stale one.
// - On any failure the old file stays as it was, no temporary file is left,
//   and `reason` holds the system's text of the step that failed ("No such
//   file or directory", "Permission denied (the file is read-only)", "No
//   space left on device"), or "the contents could not be written" when the
//   writer returned false without a reason of its own.
#ifndef KIT_OS_FILE_REPLACE_H
#define KIT_OS_FILE_REPLACE_H

#include <functional>
#include <ostream>
#include <string>

namespace kit::os {

// True when the file now holds `contents`; false with `reason` otherwise.
[[nodiscard]] bool replace_file(const std::string& path, const std::string& contents, std::string& reason);

// The same with the contents written by `write` to a stream on the
// temporary file: when `write` returns false or the stream has failed, the
// old file stays and the partial temporary file is removed. A writer that
// fails for a reason of its own puts it into `reason` and keeps it.
[[nodiscard]] bool replace_file(const std::string& path, const std::function<bool(std::ostream&)>& write,
                                std::string& reason);

// The temporary file a save of `target` writes: ".<name>.saving" beside the
// file that `target` names (after its symbolic links), the name shortened
// with a hash of the whole when it would pass the system's limit.
std::string temp_path_for(const std::string& target);

}  // namespace kit::os

#endif
