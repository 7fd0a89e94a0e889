/*
 * Puts the plot of i_plot into a file or onto the printer along one of two paths. For the
 * extension letters "da", save_plot has save_ascii_plot write the numbers through a file
 * replacement. For a graphics extension it opens a kit hard copy, runs the screen's own drawing
 * routine again through redraw, and ends the hard copy with "S"; print_plot does the same with a
 * driver chosen by var_system. The text writers take curves, series, labels and switches from the
 * shared plot state, so that state must still belong to the plot on show when they run.
 */
#include "plot/plot_export.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>
#include <string>

#include "eos_esd.h"
#include "eos_report.h"
#include "files/file_headers.h"
#include "fit_tab/axis_key.h"
#include "kit.h"
#include "kit_hardcopy.h"
#include "kit_os.h"
#include "pelk_io_messages.h"
#include "pelk_string_utilities.h"
#include "plot/plot_confidence.h"
#include "state/procedure_tables.h"
#include "state/vumo_ids.h"
#include "plot/vumo_isothermals.h"
#include "state/vumo_parameters.h"
#include "plot/vumo_plot.h"

namespace kalvor7 {

namespace {

using pelk_string_utilities::fortran_f;
using pelk_string_utilities::fortran_g;
using pelk_string_utilities::fortran_i;
using pelk_string_utilities::rtrim;

constexpr const char* EXPORT_TITLE = "Kalvor7-GUI: Export Graphics Plot";
constexpr const char* EXPORT_FILTER =
    "ASCII Data File (.dat)|*.dat|Windows Bitmap File(.bmp)|*.bmp|"
    "Enhanced Metafile File (.emf)|*.emf|"
    "Portable Network Graphic File (.png)|*.png|"
    "Joint Photographic Experts File(*.jpg)|*.jpg|"
    "Postscript File (.ps)|*.ps|"
    "Scalable Vector Graphic File (.svg)|*.svg|";
constexpr const char* UNKNOWN_EXTENSION =
    "The plot cannot be exported to this file: its extension names no format. Use .dat, .bmp, .emf, .png, "
    ".jpg, .ps, .eps or .svg";

// Two letters are enough because save_plot cuts the extension to two before the lookup: "jpg" and
// "jpeg" both arrive as "jp". "da" is missing here since save_plot deals with it before it
// searches this list.
constexpr std::array<const char*, 7> GRAPHICS_EXTENSIONS{"bm", "em", "pn", "jp", "ps", "ep", "sv"};

bool fit_kind(int k) { return k >= 1 && k <= ids::FIT_TABS; }

// The kind's tab shows its V-CV page.
bool on_vcv_page(int k) { return fit_kind(k) && tab_state(k).neos == NEOS_VCV; }

// Called between the opening and the "S" of a hard copy, so that the same routine that paints the
// screen paints the file. A kind outside the fit tabs is never on a V-CV page and takes the graph
// branch.
void redraw() {
  if (on_vcv_page(i_plot)) plot_side().plotting_confidence();
  else plot_side().plotting_graph();
}

// The fixed width of 15 is what keeps the columns apart: the rows are written with no separator
// between the numbers.
std::string g155(double v) { return fortran_g(v, 15, 5); }

std::string labels_line() { return rtrim(g_label_x) + "     " + rtrim(g_label_y); }

void data_blocks(std::ostream& out, int k) {
  for (int g = 1; g <= N_GROUPS; ++g) {
    if (dat_grp(k, g) == 0) continue;
    const int n = series_count(k, g);
    // Tested before the heading is written, so a chosen group without points leaves no heading
    // with nothing under it.
    if (n <= 0) continue;
    out << labels_line() << "     Sigma X     Sigma Y   Group: " << fortran_i(g, 3) << '\n';
    for (int i = 1; i <= n; ++i)
      out << g155(xx(i, g)) << g155(yy(i, g)) << g155(sx(i, g)) << g155(sy(i, g)) << '\n';
  }
}

// Rows of a curve; the points the engine failed on are left out.
template <class X, class Y>
void curve_rows(std::ostream& out, int n, const X& x, const Y& y) {
  // Counts from 1, as the shared curve arrays do. A point is dropped when either coordinate is not
  // finite, so the rows may be fewer than n.
  for (int i = 1; i <= n; ++i)
    if (std::isfinite(x(i)) && std::isfinite(y(i))) out << g155(x(i)) << g155(y(i)) << '\n';
}

void curve_blocks(std::ostream& out) {
  for (int j = 1; j <= 3; ++j) {
    // The count is held to N_CURVE_POINTS even if npe(j) is larger, and a curve with no points
    // gets no heading.
    const int n = std::min(npe(j), N_CURVE_POINTS);
    if (n <= 0) continue;
    out << "EoS curve: " << fortran_i(j, 3) << '\n' << labels_line() << '\n';
    curve_rows(out, n, [j](int i) { return xe(i, j); }, [j](int i) { return ye(i, j); });
  }
}

// Each isotherm the graph draws, tabulated afresh as it draws it. Against
// temperature the curve is its EoS's at the EoS's reference pressure,
// whatever the isotherm's temperature, and its heading says so.
void isotherm_blocks(std::ostream& out, int k) {
  // One pair of buffers serves the five isotherms in turn, so the rows of one must be written
  // before the next is tabulated.
  std::array<float, ISOTHERM_POINTS> x{}, y{};
  const bool against_t = axis_key(c_axis_x.str()) == "TEM";
  for (int j = 1; j <= 5; ++j) {
    if (!isotherm_on(j, k)) continue;
    out << "EoS curve: " << fortran_i(j, 3)
        << (against_t ? " Pref: " + fortran_f(isotherm_eos(j, k).pref, 7, 2)
                      : " Temp(K): " + fortran_f(isoth_t(j, k), 7, 2))
        << '\n'
        << labels_line() << '\n';
    tabulate_isotherm(j, k, x, y);
    // curve_rows counts from 1 and these arrays from 0, hence the i - 1.
    curve_rows(out, ISOTHERM_POINTS, [&x](int i) { return x[static_cast<std::size_t>(i - 1)]; },
               [&y](int i) { return y[static_cast<std::size_t>(i - 1)]; });
  }
}

void ellipse_blocks(std::ostream& out, int k) {
  for (int j = 1; j <= 3; ++j) {
    if (eos_conf(j) == 0) continue;
    // The EoS comes from the slot list of the tab's own row; j runs from 1 and the slots from 0,
    // so curve 2 reads slots[1].
    const pelk_eos::EOS_TYPE& eos = edat.eos(ids::fit_tab_row(k).slots[static_cast<std::size_t>(j - 1)]);
    int ix = 0, iy = 0;
    // An EoS whose axes give no parameter pair is reported and skipped before anything of it is
    // written; the next ones still get their blocks.
    if (!vcv_axis_parameters(eos, ix, iy)) {
      pelk_io_messages::error_message("Problems with axis in V-CV Plots");
      continue;
    }
    // Keeps the level within 1 to 6: a level_conf of 0 is taken as 1, and 9 as 6.
    const int level = std::clamp(level_conf, 1, 6);
    pelk_eos::write_info_eos(eos, out);
    pelk_eos::write_info_conlev(eos, ix, iy, level, out);
    pelk::matrix1<float> table(3, 200);
    int n = 0;
    // Fills the table and sets n, the count of points that write_data_conlev then writes.
    pelk_eos::calc_conlev(eos, ix, iy, level, table, n);
    pelk_eos::write_data_conlev(table, n, out);
  }
}

}  // namespace

// Looks for the dot after the last "/" so that a dot in a folder name is not taken for an
// extension: "my.dir/plot" gives "bmp", not "dir". "run.JPEG" gives "jpe", and a name that ends in
// its dot gives an empty text, which save_plot then refuses as unknown.
std::string export_file_extension(std::string_view path) {
  const std::size_t slash = path.find_last_of('/');
  const std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const std::size_t dot = file.find_last_of('.');
  if (dot == std::string_view::npos) return "bmp";
  std::string ext(file.substr(dot + 1, 3));
  // The cast to unsigned char is needed because std::tolower is undefined for negative values,
  // which a plain char outside ASCII can have.
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext;
}

// The result tells save_plot's callback whether there is something to keep. A V-CV page counts as
// written even when no EoS was chosen or its axes failed; the state of the stream is left to the
// caller.
bool save_ascii_plot(std::ostream& out) {
  const int k = i_plot;
  if (!fit_kind(k)) {
    pelk_io_messages::info_message("Please, Use the options from Volume,a,b,c or UVW/hkl Tabs!");
    return false;
  }
  if (on_vcv_page(k)) {
    ellipse_blocks(out, k);
    return true;
  }
  // The blocks the graph draws: the curves and isotherms not in histogram
  // mode, the isotherms only with the curves.
  if (data_switch(k)) data_blocks(out, k);
  if (curves_drawn(k)) curve_blocks(out);
  if (isotherms_drawn(k)) isotherm_blocks(out, k);
  return true;
}

void save_plot(std::optional<std::string> name) {
  if (i_plot < 1) return;
  // A chosen name is the file written as it stands, a trailing blank part
  // of it, as the chooser's overwrite question took it: so "run.dat " is
  // never written over run.dat, which no question named.
  std::string path;
  if (name) path = pelk_string_utilities::trim(*name);
  else kit::selecting_file(EXPORT_FILTER, path, "SAVE", EXPORT_TITLE);
  // path starts empty, so a chooser that leaves it untouched ends the export here without a
  // message, as a blank name does.
  if (pelk_string_utilities::trim(path).empty()) return;

  const std::string ext = export_file_extension(path);
  const std::string letters = ext.substr(0, 2);
  if (letters == "da") {
    // The header and the numbers go to a temporary file renamed over the
    // target: a failed write keeps an old file whole. Kind 6 writes none.
    if (!fit_kind(i_plot)) {
      // The stream is thrown away: the call is made for its information box, and the target file
      // is not touched.
      std::ostringstream nothing;
      save_ascii_plot(nothing);
      return;
    }
    std::string reason;
    // The callback reports success only if the plot had something to write and the stream is still
    // good after the last block. Otherwise written is false and the reason goes into the error
    // box.
    const bool written = kit::os::replace_file(
        path,
        [](std::ostream& out) {
          write_header_prog(out);
          return save_ascii_plot(out) && static_cast<bool>(out);
        },
        reason);
    if (!written) pelk_io_messages::error_message("The plot data could not be written to the file " + pelk_string_utilities::shown_file_name(path) + ": " + reason);
    return;
  }
  // Checked before the hard copy is opened, so an unknown extension ends with the message and
  // starts no output.
  if (std::find(GRAPHICS_EXTENSIONS.begin(), GRAPHICS_EXTENSIONS.end(), letters) == GRAPHICS_EXTENSIONS.end()) {
    pelk_io_messages::error_message(UNKNOWN_EXTENSION);
    return;
  }
  const std::size_t slash = path.find_last_of('/');
  // The driver is picked from the bare file name, so a dot in a folder name cannot decide the
  // format; the hard copy itself gets the full path.
  kit::hardcopy::select_by_extension(slash == std::string::npos ? path : path.substr(slash + 1));
  kit::IGrHardCopy(path);
  // Must stand between the two IGrHardCopy calls: what is drawn after the first goes into the
  // file, and the "S" ends it.
  redraw();
  kit::IGrHardCopy("S");
}

void print_plot() {
  if (i_plot < 1) return;
  // Another value of var_system selects no driver here, so the one already selected stays in
  // force.
  if (var_system == "WIN") kit::IGrHardCopySelect(1, kit::hardcopy::DriverPrinter);
  else if (var_system == "LIN") kit::IGrHardCopySelect(1, kit::hardcopy::DriverPostScript);
  kit::IGrHardCopyOptions(5, 1);
  kit::IGrHardCopy("");
  redraw();
  kit::IGrHardCopy("S");
}

}  // namespace kalvor7
