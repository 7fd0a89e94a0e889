// The plot pane's "Export Plot" and "Print Plot": the plot on show redrawn
// into a file or onto the printer through the kit's hard copy, or its
// numbers written as text. The plot on the screen and the plot state stay
// as they were.
#ifndef KALVOR7_PLOT_EXPORT_H
#define KALVOR7_PLOT_EXPORT_H

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace kalvor7 {

// Exports the plot of i_plot (nothing for 0) to `name`, or to the file the
// user chooses. The file name's extension (after its last ".", cut to 3,
// lower-cased; "bmp" without one) picks the format by its first two
// letters: bm BMP, em EMF, pn PNG, jp JPEG, ps PostScript, ep EPS, sv SVG,
// da the plotted numbers as text. Any other extension gets an error box
// and no file. The name is used as given.
void save_plot(std::optional<std::string> name = std::nullopt);

// The plotted numbers of kind i_plot as text: on an EoS page the blocks the
// graph draws, as it drew them: the data blocks (data switch on), the curve
// blocks (curves_drawn) and the isotherm blocks (isotherms_drawn), headed
// by the isotherm's temperature, or against temperature by its EoS's
// reference pressure; on the V-CV page each chosen EoS's information,
// ellipse header and ellipse points. Kind 6 gets an information box and
// nothing. False when nothing was written for kind 6.
bool save_ascii_plot(std::ostream& out);

// Prints the plot of i_plot: the system's printer for "WIN", PostScript
// through the print command for "LIN".
void print_plot();

// The extension an export takes from a path: of its file name only.
std::string export_file_extension(std::string_view path);

}  // namespace kalvor7

#endif
