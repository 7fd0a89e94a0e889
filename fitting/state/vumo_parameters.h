// The fitting program's whole state, as namespace-scope variables that live
// for the run: the only channel between the main loop, the fit tabs, the
// plot engine and the file commands. Every handler reads and writes them
// directly, on the main thread.
//
// Arrays keep the data model's own bounds (1-based; (m, n) shapes with the
// first index running fastest). A text whose width matters is a fixed_text,
// cut at its width on assignment. The index k of a plot kind runs 1 Volume,
// 2 a, 3 b, 4 c, 5 d (UVW/hkl), 6 normalised; the index g of a data group
// runs 1-5; the tabs' EoS slots of edat are 1-3 Volume, 4-6 a, 7-9 b,
// 10-12 c, 13-15 d.
//
// Each variable starts at the value it has when the main loop starts. Those
// marked [reset] are set again, to that value, by initialize_main_variables;
// the others are left alone by it.
#ifndef KALVOR7_VUMO_PARAMETERS_H
#define KALVOR7_VUMO_PARAMETERS_H

#include <string>
#include <string_view>
#include <vector>

#include "state/fixed_text.h"
#include "kit.h"
#include "pelk_eos.h"
#include "pelk_numeric.h"
#include "state/vumo_types.h"

namespace kalvor7 {

// Arrays of the state: fixed ones by bounds, allocatable ones empty until
// allocated ("not allocated").
template <class T, int Lo, int Hi>
using array_of = pelk::fixed_array<T, Lo, Hi>;
template <class T, int R, int C>
using matrix_of = pelk::fixed_matrix<T, R, C>;
using alloc_reals = pelk::array1<float>;          // (N)
using alloc_reals2 = pelk::matrix1<float>;        // (N, m)
using alloc_reals3 = pelk_eos::ptv_array;         // (N, m, n), every index from 1

// ---- Codes ----------------------------------------------------------------------

// exit_code
inline constexpr int EXIT_REQUESTED = -1;        // after the Exit command
inline constexpr int EXIT_DATAFILE_ERROR = 1001;  // reading a data file failed
// datamode
inline constexpr int DATAMODE_UNKNOWN = -1;
inline constexpr int DATAMODE_PV = 0;
inline constexpr int DATAMODE_TV = 1;
inline constexpr int DATAMODE_PTV = 2;
// mode_eos_v ... mode_eos_d (1 is idle as well)
inline constexpr int MODE_EOS_IDLE = 0;
inline constexpr int MODE_EOS_ESTIMATING = 2;
inline constexpr int MODE_EOS_FITTING = 3;
// neos_vol ... neos_d: 1-3 the EoS pages, 0 none shown yet
inline constexpr int NEOS_VCV = 4;
// i_plot: 0 none, 1-6 the plot kinds
inline constexpr int PLOT_NONE = 0;

// Message types of the main loop's waits (evento) and the key code of F1.
inline constexpr int EV_KEY_DOWN = kit::KeyDown;
inline constexpr int EV_MENU_SELECT = kit::MenuSelect;
inline constexpr int EV_PUSH_BUTTON = kit::PushButton;
inline constexpr int EV_MOUSE_BUTTON_DOWN = kit::MouseButDown;
inline constexpr int EV_MOUSE_MOVE = kit::MouseMove;
inline constexpr int EV_EXPOSE = kit::Expose;
inline constexpr int EV_RESIZE = kit::Resize;
inline constexpr int EV_CLOSE_REQUEST = kit::CloseRequest;
inline constexpr int EV_FIELD_CHANGED = kit::FieldChanged;
inline constexpr int EV_TAB_CHANGED = kit::TabChanged;
inline constexpr int KEY_F1 = kit::KeyF1;

// Sizes of the tables below.
inline constexpr int N_SLOTS = 15;        // EoS slots of edat
inline constexpr int N_GROUPS = 5;        // data groups
inline constexpr int N_PLOT_KINDS = 6;
inline constexpr int N_LOG_LINES = 5000;  // lines of the log buffer
inline constexpr int N_VALUES = 100;      // distinct temperatures or pressures kept
inline constexpr int N_CURVE_POINTS = 100;

// ---- Program identity and folders -------------------------------------------------

inline constexpr std::string_view version = "Kalvor7-GUI Program (20211014)";  // name and build date
inline constexpr std::string_view mmaa = "October-2021";  // month and year of the build
inline std::string var_system;   // "WIN" or "LIN": platform behaviour for folders, settings, help
inline char var_sep = '/';       // separator when folder names are built
inline std::string var_kalvor;   // install folder ending with var_sep; blank when KALVOR7 is unset
inline std::string var_setting;  // settings folder
inline std::string var_help;     // help folder
inline std::string var_lastdir;  // last folder worked in, from and to the settings file
inline std::string var_workdir;  // working folder

// ---- Main loop and window -----------------------------------------------------------

inline int evento = 0;         // type of the last message the loop took (EV_...)
inline kit::message mensaje;   // its record: win, value1, value2, cell1, cell2, gx, gy
inline int exit_code = 0;      // 0, EXIT_REQUESTED or EXIT_DATAFILE_ERROR
inline array_of<int, 1, 2> nwin{};  // 1 the dialog pane, 2 the graphics pane

// ---- Log window ---------------------------------------------------------------------

inline int iwlog = -1;      // [reset] handle of the log window; below 1 while it is closed
inline int iposx_log = -1;  // [reset] its last position; -1 until it has been placed
inline int iposy_log = -1;  // [reset]
inline int nlogline = 0;    // [reset] lines in the log buffer
inline array_of<fixed_text<150>, 1, N_LOG_LINES> wloglines;  // [reset] the log buffer, blank

// ---- Data set and derived lists -----------------------------------------------------

inline pelk_eos::EOS_DATA_LIST_TYPE dat;  // the loaded data set; no points until one is read
inline std::string filedat;               // path of the data file being loaded
inline int ncdat = 0;                     // data columns present in the file, minus 2
inline int datamode = DATAMODE_UNKNOWN;   // [reset]
inline float dat_pref = 0.0f;             // [reset] reference pressure of the data
inline float dat_tref = 298.0f;           // [reset] reference temperature of the data
inline int ntemps = 0;                    // [reset] distinct temperatures of the data
inline array_of<float, 1, N_VALUES> vtemp{};   // [reset]
inline int npress = 0;                    // [reset] distinct pressures of the data
inline array_of<float, 1, N_VALUES> vpress{};  // [reset]
inline bool cell_defined = false;         // [reset] every point has a valid cell
// Per point, the d-spacing (j = 1) and its standard deviation (j = 2) of
// each d slot (k = 1-3). [reset]: freed.
inline alloc_reals3 vec_t_d;

// ---- Data tab (its own; the reset leaves it alone) ---------------------------------

// Column names of the data grid, one per column flag of the data set.
inline array_of<fixed_text<11>, 1, 22> colname{
    {"Active", "X", "Sigma(X)", "Temperature", "Sigma(T)", "Pressure", "Sigma(P)", "Volume", "Sigma(V)", "a",
     "Sigma(a)", "b", "Sigma(b)", "c", "Sigma(c)", "alpha", "Sig(alpha)", "beta", "Sig(beta)", "gamma", "Sig(gamma)",
     "Group"}};
inline pelk::array1<fixed_text<20>> corder;       // names offered for sorting
inline int ncorder = 0;
inline pelk::array1<int> nsort;                   // display order of the points
inline int isort = 0;                             // sort state of the tab
inline int jsort = 0;
inline bool sort_data = false;                    // a sort is in force
inline bool show_data_all = false;                // the grid shows every column

// ---- Data groups ----------------------------------------------------------------------

inline int n_grp = 0;                         // groups in use
inline array_of<fixed_text<3>, 1, 6> m_grp;   // group menu entries "1" ... "5", and "All"
inline array_of<int, 1, N_GROUPS> np_grp{};   // [reset] points in each group
inline array_of<int, 1, N_GROUPS> grp_active{};  // [reset] group g holds points
inline matrix_of<int, 5, N_GROUPS> dat_grp{};    // [reset] (k, g) = 1: group g plotted on tab k
inline array_of<int, 1, N_SLOTS> eos_grp{};      // [reset] group fitted by each slot; -1 all

// ---- Reference values ---------------------------------------------------------------

inline matrix_of<float, 4, N_GROUPS> v0g{};     // [reset] V0, a0, b0, c0 of each group
inline matrix_of<float, 4, N_GROUPS> sv0g{};    // [reset] and their standard deviations
// [reset] (k, g) = 1: v0g(k, g) was typed by the user ("Set Vo" ...), not
// estimated from the data. The strain of P-T-V data is measured against a
// typed value carried to the datum's temperature, and otherwise against the
// EoS's own volume at zero pressure there.
inline matrix_of<int, 4, N_GROUPS> v0g_typed{};
inline matrix_of<float, 3, N_GROUPS> d0_vec{};  // [reset] d0 of each d slot and group
inline matrix_of<float, 3, N_GROUPS> sd0_vec{}; // [reset]
inline matrix_of<int, 3, 3> uvw{};              // [reset] the three indices of each d slot's direction or plane
inline array_of<bool, 1, 3> uvw_dir{{true, true, true}};  // [reset] direction [uvw] (true) or plane (hkl)
inline array_of<fixed_text<30>, 1, 3> c_uvw;   // [reset] the indices as typed

// ---- EoS slots and the fit tabs ---------------------------------------------------------

inline pelk_eos::EOS_LIST_TYPE edat;  // [reset] the 15 slots; empty until the first reset
inline array_of<int, 1, 3> iactive_eosv{}, iactive_eosa{}, iactive_eosb{}, iactive_eosc{},
    iactive_eosd{};  // [reset] slot i of the tab holds an EoS (1) or not (0)
inline array_of<int, 1, 3> mode_eos_v{}, mode_eos_a{}, mode_eos_b{}, mode_eos_c{},
    mode_eos_d{};  // [reset] MODE_EOS_...
inline int neos_vol = 0, neos_a = 0, neos_b = 0, neos_c = 0, neos_d = 0;  // [reset] inner page shown

// ---- Annealing settings -------------------------------------------------------------------

inline SA_COND_TYPE sa_cond = sa_cond_builtin;  // [reset] to the built-in values

// ---- V-CV (confidence-ellipse) pages ------------------------------------------------------

inline array_of<int, 1, 3> eos_conf{};  // [reset] EoS chosen on the V-CV page
inline int i_axis_cx = 0;               // [reset] the two parameters of the ellipse
inline int i_axis_cy = 0;               // [reset]
inline int level_conf = 1;              // [reset] confidence level, 1-6
inline array_of<fixed_text<5>, 1, pelk_eos::n_eos_params> vclab;  // names of the refined parameters
inline int nlab = 0;                                              // and their count

// ---- Plot selection and flags -------------------------------------------------------------

inline int i_plot = PLOT_NONE;                     // [reset] plot kind shown
inline array_of<bool, 1, N_PLOT_KINDS> plot_active{};  // kind k has something to draw
inline int plot_data_v = 0, plot_data_a = 0, plot_data_b = 0, plot_data_c = 0,
           plot_data_d = 0;  // [reset] how the tab plots its points (0 none)
inline int plot_eos_v = 0, plot_eos_a = 0, plot_eos_b = 0, plot_eos_c = 0,
           plot_eos_d = 0;  // [reset] how the tab plots its EoS curves (0 none)
inline bool replot = false;    // a change on an EoS or V-CV page asks for a redraw
inline bool histog = false;    // layout flags a tab sets while it prepares its plot series
inline bool ffplotp0 = false;
// [reset] The plot choice whose refusal boxes the last draw of a tab's series
// showed, and their texts: a redraw of the same choice shows them no more
// (blank: that draw refused nothing).
inline std::string refused_plot_choice;
inline std::vector<std::string> refused_plot_texts;

// ---- Axes, titles and ranges of the main plot ---------------------------------------------

inline int i_axis_x = 0;  // [reset] quantity on the x axis
inline int i_axis_y = 0;  // [reset]
inline fixed_text<15> c_axis_x;  // names of those quantities; the first three letters select
inline fixed_text<15> c_axis_y;
inline fixed_text<80> g_label_x;  // [reset] axis titles and plot title
inline fixed_text<80> g_label_y;  // [reset]
inline fixed_text<80> g_title;    // [reset]
inline array_of<float, 1, 2> g_lim_x{};  // [reset] ranges of the axes
inline array_of<float, 1, 2> g_lim_y{};  // [reset]
inline float xmin = 0.0f, xmax = 0.0f, ymin = 0.0f, ymax = 0.0f;  // limits of the drawn plot

// ---- Plot series, filled by the tabs for the plot engine ----------------------------------

inline alloc_reals2 xx, yy, sx, sy;  // (N, 5): x, y and their esds of the points of each group
inline alloc_reals xdat1, xdat2, ydat1, ydat2;  // (N): work series of the tabs
inline matrix_of<int, 7, N_GROUPS> npoints{};    // [reset] points per series and group
inline matrix_of<float, N_CURVE_POINTS, 3> xe{};  // the curves of the three EoS
inline matrix_of<float, N_CURVE_POINTS, 3> ye{};
inline array_of<int, 1, 3> npe{};                 // points of each curve

// ---- Normalised-parameter plot -------------------------------------------------------------

inline array_of<int, 1, 7> norm_plot{};  // [reset] quantity q (1-5 for V, a, b, c, d) is drawn
inline matrix_of<int, 7, 3> norm_eos{};  // [reset] EoS drawn per quantity
inline matrix_of<int, 7, N_GROUPS> norm_grp{};  // [reset] groups drawn per quantity
inline int i_axis_ex = 0;                // quantity on the x axis
inline alloc_reals3 xxp, yyp, sxp, syp;  // (N, 5, 7) series of the normalised plot
inline matrix_of<int, 7, N_GROUPS> n_p{};  // points per quantity and group

// ---- Plot preferences ------------------------------------------------------------------------

inline array_of<PLOT_PREF_TYPE, 1, N_PLOT_KINDS> genpref;  // preferences of plot kind k
// Isotherm styles of kinds 1-5: group_style(j) belongs to isotherm j.
// [reset]: the line-on flag of every group style cleared.
inline array_of<PLOT_PREF_TYPE, 1, 5> isopref;
inline matrix_of<KEY_PREF_TYPE, 8, N_PLOT_KINDS> keypref;  // (entry, kind): 1-5 groups, 6-8 EoS 1-3
inline array_of<int, 1, N_PLOT_KINDS> iactive_key{};       // key shown per kind
inline matrix_of<float, 5, 5> isoth_t = [] {  // [reset] temperature of isotherm i of kind k
  matrix_of<float, 5, 5> m;
  m.fill(300.0f);
  return m;
}();
inline matrix_of<int, 5, 5> isoth_e = [] {  // [reset] EoS used for isotherm i of kind k
  matrix_of<int, 5, 5> m;
  m.fill(1);
  return m;
}();

// ---- Procedures ------------------------------------------------------------------------------

// Puts every [reset] variable back to its start value and re-creates the 15
// EoS slots: 1-3 volume EoS, 4-15 linear EoS without a thermal model. Runs
// at start-up, in Close, in Open before the file is read and after a good
// read. Leaves the data set, the folders, the loop's message, the Data tab,
// the group menus, the flags plot_active, replot, histog and ffplotp0, the
// plot preferences other than the isotherms' line flags, the key, and the
// plot series alone. Two runs leave the state of one.
void initialize_main_variables();

// The per-tab variables of a fit tab, by plot kind 1-5 (no other), so that code
// written once for the five tabs reaches the right ones.
struct fit_tab_state {
  array_of<int, 1, 3>& iactive_eos;
  array_of<int, 1, 3>& mode_eos;
  int& neos;
  int& plot_data;
  int& plot_eos;
};
fit_tab_state tab_state(int kind);

}  // namespace kalvor7

#endif
