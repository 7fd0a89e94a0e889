// Identifiers of the fitting program's dialogs, pages, tab controls,
// toolbars, commands and images, as its resource tables define them, and the
// table of the main panel's pages.
//
// A field id addresses the field of the dialog selected at the time: the
// three EoS pages of a fit tab carry the same field ids, and an id recurs in
// other dialogs with other kinds (1326 is a radio button in the Preferences
// dialog and a grid on its page 173). Handlers tell pages apart by the dialog
// that sent the message.
#ifndef KALVOR7_VUMO_IDS_H
#define KALVOR7_VUMO_IDS_H

#include <array>

namespace kalvor7::ids {

// ---- Main panel and its pages -------------------------------------------------
inline constexpr int DLG_MAIN_PANEL = 111;  // fills the dialog pane
inline constexpr int TAB_MAIN = 1011;       // its tab control
inline constexpr int PAGE_VOLUME = 117;
inline constexpr int PAGE_A = 118;
inline constexpr int PAGE_B = 120;
inline constexpr int PAGE_C = 123;
inline constexpr int PAGE_D = 174;  // "UVW/hkl"
inline constexpr int PAGE_NORM = 160;
inline constexpr int PAGE_DATA = 119;

// EoS pages of the fit tabs (three per tab, one EoS slot each) and V-CV pages.
inline constexpr int PAGE_EOS_V1 = 158, PAGE_EOS_V2 = 146, PAGE_EOS_V3 = 152;
inline constexpr int PAGE_EOS_A1 = 106, PAGE_EOS_A2 = 128, PAGE_EOS_A3 = 131;
inline constexpr int PAGE_EOS_B1 = 140, PAGE_EOS_B2 = 103, PAGE_EOS_B3 = 137;
inline constexpr int PAGE_EOS_C1 = 142, PAGE_EOS_C2 = 145, PAGE_EOS_C3 = 149;
inline constexpr int PAGE_EOS_D1 = 105, PAGE_EOS_D2 = 122, PAGE_EOS_D3 = 136;
inline constexpr int PAGE_VCV_V = 104, PAGE_VCV_A = 170, PAGE_VCV_B = 193, PAGE_VCV_C = 178, PAGE_VCV_D = 171;

// Inner tab controls of the fit tabs.
inline constexpr int TAB_INNER_V = 1092, TAB_INNER_A = 1020, TAB_INNER_B = 1227, TAB_INNER_C = 1257,
                     TAB_INNER_D = 1275;

// ---- Dialogs -------------------------------------------------------------------
inline constexpr int DLG_PREFERENCES = 161;
inline constexpr int PAGE_PREF_LEGENDS = 173;  // "Legends / Axis"
inline constexpr int PAGE_PREF_STYLES = 176;   // "Data / EoS"
inline constexpr int TAB_PREFERENCES = 1300;
inline constexpr int DLG_ISOTHERMS = 167;
inline constexpr int DLG_EXPORT_CONDITIONS = 166;
inline constexpr int DLG_EOS_IMPORT = 164;
inline constexpr int DLG_WORKING = 169;
inline constexpr int DLG_DEFINE_D0 = 181;
inline constexpr int DLG_DEFINE_V0 = 182;
inline constexpr int DLG_ABOUT = 116;

// Buttons that end a dialog.
inline constexpr int BTN_OK = 1;
inline constexpr int BTN_CANCEL = 2;

// ---- Toolbars and their commands (each command's tool tip is the string of its id)
inline constexpr int TOOLBAR_MAIN = 30101;  // 32 x 32 buttons, on the main window
inline constexpr int TOOLBAR_PLOT = 30102;  // 16 x 16 buttons, on the graphics pane
inline constexpr int CMD_OPEN_DATA = 40102;
inline constexpr int CMD_CLOSE_DATA = 40101;
inline constexpr int CMD_SAVE = 40103;
inline constexpr int CMD_CALCULATOR = 40108;
inline constexpr int CMD_HELP = 40002;
inline constexpr int CMD_ABOUT = 40004;
inline constexpr int CMD_EXIT = 40005;
inline constexpr int CMD_MARK_POINT = 40109;
inline constexpr int CMD_PREFERENCES = 40104;
inline constexpr int CMD_EXPORT_PLOT = 40110;
inline constexpr int CMD_PRINT_PLOT = 40105;
inline constexpr int CMD_RESET_PLOT = 40106;

// ---- Images --------------------------------------------------------------------
inline constexpr int IMG_PROGRAM = -1;         // icon of the main window, 64 x 64
inline constexpr int IMG_TOOLBAR_MAIN = TOOLBAR_MAIN;  // strip of 7 cells, 32 x 32
inline constexpr int IMG_TOOLBAR_PLOT = TOOLBAR_PLOT;  // strip of 5 cells, 16 x 16
inline constexpr int IMG_WORKING = 1170;       // picture of "Working...", 64 x 64

// ---- Pages of the main panel -------------------------------------------------------

// One page of TAB_MAIN: its plot kind and, for a fit tab, the inner tab
// control, the three EoS pages with the slots of edat they hold, and the
// V-CV page. Zero where a page has none.
struct page_row {
  int page;
  int kind;  // plot kind 1-6 (1 Volume, 2 a, 3 b, 4 c, 5 d, 6 normalised); 0 none
  int inner_tabs;
  std::array<int, 3> eos_pages;
  std::array<int, 3> slots;
  int vcv_page;
};

inline constexpr std::array<page_row, 7> PAGE_TABLE{{
    {PAGE_VOLUME, 1, TAB_INNER_V, {PAGE_EOS_V1, PAGE_EOS_V2, PAGE_EOS_V3}, {1, 2, 3}, PAGE_VCV_V},
    {PAGE_A, 2, TAB_INNER_A, {PAGE_EOS_A1, PAGE_EOS_A2, PAGE_EOS_A3}, {4, 5, 6}, PAGE_VCV_A},
    {PAGE_B, 3, TAB_INNER_B, {PAGE_EOS_B1, PAGE_EOS_B2, PAGE_EOS_B3}, {7, 8, 9}, PAGE_VCV_B},
    {PAGE_C, 4, TAB_INNER_C, {PAGE_EOS_C1, PAGE_EOS_C2, PAGE_EOS_C3}, {10, 11, 12}, PAGE_VCV_C},
    {PAGE_D, 5, TAB_INNER_D, {PAGE_EOS_D1, PAGE_EOS_D2, PAGE_EOS_D3}, {13, 14, 15}, PAGE_VCV_D},
    {PAGE_NORM, 6, 0, {0, 0, 0}, {0, 0, 0}, 0},
    {PAGE_DATA, 0, 0, {0, 0, 0}, {0, 0, 0}, 0},
}};

// Number of fit tabs: the first five rows, plot kinds 1-5.
inline constexpr int FIT_TABS = 5;

// The row of a fit tab by its plot kind 1-5.
constexpr const page_row& fit_tab_row(int kind) { return PAGE_TABLE[static_cast<std::size_t>(kind - 1)]; }

// The row of a TAB_MAIN page; nullptr for any other dialog.
constexpr const page_row* page_row_of(int page) {
  for (const page_row& r : PAGE_TABLE)
    if (r.page == page) return &r;
  return nullptr;
}

// Where a dialog sits among the fit tabs' pages.
enum class page_role { none, tab_page, eos_page, vcv_page };
struct page_place {
  int kind = 0;  // plot kind 1-5 of the fit tab; 0 when the dialog is no fit page
  page_role role = page_role::none;
  int eos = 0;   // 1-3 for an EoS page
  int slot = 0;  // its slot of edat
};

constexpr page_place place_of(int dialog) {
  for (int k = 1; k <= FIT_TABS; ++k) {
    const page_row& r = fit_tab_row(k);
    if (r.page == dialog) return {k, page_role::tab_page, 0, 0};
    if (r.vcv_page == dialog) return {k, page_role::vcv_page, 0, 0};
    for (int n = 1; n <= 3; ++n)
      if (r.eos_pages[static_cast<std::size_t>(n - 1)] == dialog)
        return {k, page_role::eos_page, n, r.slots[static_cast<std::size_t>(n - 1)]};
  }
  return {};
}

}  // namespace kalvor7::ids

#endif
