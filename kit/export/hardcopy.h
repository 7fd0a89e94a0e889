// Hard copy of a display list: image files (BMP, PNG, JPEG), the enhanced
// metafile, PostScript and EPS, SVG, and printing as PostScript handed to
// the system's print command.
//
// The programs reach it through IGrHardCopySelect, IGrHardCopyOptions and
// IGrHardCopy (kit.h): a hard copy redraws the plot into a list of its own
// (gfx::begin_capture) and writes that list here. Tests and benchmarks call
// the writers directly.
//
// Every format is drawn from the same list with the screen's colours, line
// styles, widths, markers and fonts: rasters, PostScript and SVG through
// the cairo renderer (kit/gfx/render.h), the metafile by our own writer,
// which takes its strokes and marks from the same renderer.
//
// Sizes, for a list laid out at aspect a (width / height of the pane):
// - rasters and the metafile: 1600 pixels wide, 1600 / a high (a is taken
//   within 0.1..10), on the list's background; the metafile's reference
//   device has 96 pixels to the inch;
// - SVG: the same size in px, with a viewBox of it;
// - PostScript: one A4 page, landscape when a > 1, the plot fitted within
//   36 pt margins and centred; EPS: the plot at the size it has on that page,
//   its bounding box tight around what is drawn (white on the background
//   counts as nothing drawn there, as for any EPS).
//
// Writers write to a stream and tell why they failed; a stream that fails
// half way fails the writer. write_file puts the file in place atomically
// (kit/os/file_replace.h): on failure nothing is left at the target or
// beside it, and an old file there stays as it was.
#ifndef KIT_EXPORT_HARDCOPY_H
#define KIT_EXPORT_HARDCOPY_H

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "gfx/display_list.h"

namespace kit::hardcopy {

enum class format { bmp, png, jpeg, emf, ps, eps, svg };

const char* name_of(format f);

// ---- sizes ---------------------------------------------------------------------

struct pixel_size {
  int width = 1600;
  int height = 1200;
};
inline constexpr int raster_width = 1600;
pixel_size raster_size(const gfx::display_list& list);

// A PostScript page and where the plot lies on it, in points from the
// page's bottom left.
struct page_layout {
  double width = 595.0, height = 842.0;  // the page
  gfx::rect plot;                        // the plot's frame on it
};
page_layout postscript_page(double aspect);

// ---- writers ---------------------------------------------------------------------

// Each returns false, with the reason, when the picture cannot be made or
// the stream fails. JPEG at quality 90.
[[nodiscard]] bool write_bmp(const gfx::display_list& list, std::ostream& out, std::string& reason);
[[nodiscard]] bool write_png(const gfx::display_list& list, std::ostream& out, std::string& reason);
[[nodiscard]] bool write_jpeg(const gfx::display_list& list, std::ostream& out, std::string& reason);
[[nodiscard]] bool write_emf(const gfx::display_list& list, std::ostream& out, std::string& reason);
// eps: one picture with a tight bounding box instead of an A4 page.
[[nodiscard]] bool write_postscript(const gfx::display_list& list, bool eps, std::ostream& out,
                                    std::string& reason);
[[nodiscard]] bool write_svg(const gfx::display_list& list, std::ostream& out, std::string& reason);

[[nodiscard]] bool write(const gfx::display_list& list, format f, std::ostream& out, std::string& reason);
// The file in place, or nothing (see above).
[[nodiscard]] bool write_file(const gfx::display_list& list, format f, const std::string& path,
                              std::string& reason);

// ---- printing ------------------------------------------------------------------

// The command that prints a PostScript file given as its last argument: the
// words of KALVOR7_PRINT_COMMAND, else of the X resource Wint*printCommand
// (when the display has one), else lp, else lpr found in PATH. Empty when
// there is none; `tried` then names what was looked for.
std::vector<std::string> print_command(std::string& tried);

// Prints the list as one A4 page of PostScript: the page goes to a private
// temporary file (mode 0600, in TMPDIR or /tmp), which is the last argument
// of the print command; the command runs on its own from an argument vector
// (no shell), watched as core/commands.h says, and the file is removed once
// it has ended. A command that fails soon is told in the error box with its
// exit status and the first line of its error output. False, with the
// reason, when there is no print command or it cannot be started.
[[nodiscard]] bool print_postscript(const gfx::display_list& list, std::string& reason);

// ---- the kit's selection (IGrHardCopySelect, IGrHardCopyOptions) ------------------

inline constexpr int DriverBitImage = 6;
inline constexpr int DriverMetafile = 11;
inline constexpr int DriverPostScript = 2;
inline constexpr int DriverSvg = 3;
inline constexpr int DriverPrinter = 10;

// An export's choice by the file's extension: the text after the last "."
// anywhere in the name, cut to 3 characters and lower-cased ("bmp" for a
// name without one).
std::string export_extension(std::string_view name);
// Selects the driver and option its first two letters name: "bm" BMP, "em"
// EMF, "pn" PNG, "jp" JPEG, "ps" PostScript, "ep" EPS, "sv" SVG. Any other
// extension selects nothing (false): the last selection stays.
bool select_by_extension(std::string_view name);

// The format a named hard copy gets from the driver selected.
format selected_format();
// Whether a hard copy is open (IGrHardCopy with a name, until "S").
bool is_open();
// Back to the start of a run: BMP selected, no hard copy open (WInitialise,
// through the hook this layer registers in kit/base).
void reset();

}  // namespace kit::hardcopy

#endif
