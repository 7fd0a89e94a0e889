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

// ---- Main panel (111) ------------------------------------------------------------------
inline constexpr int FLD_DATA_FILE_BOX = 1431;  // group box "Data File"
inline constexpr int FLD_DATA_FILE = 1430;      // label: path of the loaded data file

// ---- Fit tabs: the fields of each role, one row per tab (Volume, a, b, c, UVW/hkl) ------

inline constexpr int FLD_LOG_ON_WINDOW = 1270;  // "Least Square Fitting Information on window", every tab

// The tab page.
struct fit_main_ids {
  int page;
  int data_box;                // group box "Experimental Data"
  int groups_label;            // "Groups:"
  std::array<int, 5> groups;   // check boxes "1"-"5"
  int set_reference;           // "Set Vo", "Set ao" ... (a default button)
  int inner_tabs;
  int log_on_window;
  int plot_box;                // group box "Plot"
  int x_label, x_axis;         // "X-axis:" and its list
  int y_label, y_axis;
  int plot_data;               // check box "Experimental Data"
  int plot_eos;                // check box "EoS Curves"
  int isotherms;               // "Isothermal Curves"
  int preferences;             // "Preferences"
};

inline constexpr std::array<fit_main_ids, 5> FIT_MAIN{{
    {PAGE_VOLUME, 1147, 1148, {1107, 1113, 1114, 1110, 1111}, 1308, TAB_INNER_V, FLD_LOG_ON_WINDOW, 1057, 1149,
     1198, 1150, 1199, 1021, 1414, 1415, 1416},
    {PAGE_A, 1151, 1152, {1122, 1123, 1124, 1126, 1127}, 1316, TAB_INNER_A, FLD_LOG_ON_WINDOW, 1419, 1153, 1215,
     1154, 1216, 1186, 1420, 1417, 1418},
    {PAGE_B, 1155, 1156, {1134, 1135, 1139, 1140, 1141}, 1317, TAB_INNER_B, FLD_LOG_ON_WINDOW, 1013, 1086, 1158,
     1157, 1189, 1211, 1212, 1222, 1223},
    {PAGE_C, 1159, 1160, {1142, 1143, 1180, 1181, 1184}, 1318, TAB_INNER_C, FLD_LOG_ON_WINDOW, 1161, 1162, 1224,
     1225, 1226, 1249, 1252, 1236, 1248},
    {PAGE_D, 1163, 1164, {1302, 1329, 1330, 1331, 1332}, 1328, TAB_INNER_D, FLD_LOG_ON_WINDOW, 1053, 1064, 1168,
     1169, 1253, 1256, 1269, 1254, 1255},
}};

// The three EoS pages of a tab carry the same ids.
struct eos_page_ids {
  int active;                 // check box "Active"
  int group;                  // data group of the slot
  int load, save, export_eos;  // icon buttons; "Export EoS" is a default button
  int model;                  // compression model
  std::array<int, 3> order;   // radio buttons "2nd", "3rd", "4th"
  int thermal;                // thermal model
  int tref;                   // reference temperature
  int cross;                  // P-T cross term
  int q_compromise;
  int compression_grid;       // V0, K0, K', K''
  int thermal_grid;           // thermal and cross-term parameters
  int estimate, fit;          // toggle buttons
  int sig_p, sig_v, sig_t;    // weighting check boxes
  int direction;              // [uvw] or (hkl) text of the slot: UVW/hkl pages only, else 0
};

inline constexpr std::array<eos_page_ids, 5> FIT_EOS{{
    {1046, 1112, 1237, 1190, 1200, 1047, {1048, 1049, 1051}, 1165, 1166, 1296, 1433, 1052, 1067, 1056, 1066, 1182,
     1183, 1203, 0},
    {1087, 1128, 1258, 1285, 1206, 1088, {1091, 1187, 1188}, 1089, 1090, 1297, 1432, 1194, 1195, 1191, 1192, 1185,
     1193, 1214, 0},
    {1228, 1133, 1405, 1406, 1229, 1230, {1231, 1232, 1233}, 1234, 1235, 1298, 1434, 1241, 1242, 1238, 1239, 1240,
     1251, 1261, 0},
    {1022, 1301, 1407, 1408, 1054, 1058, {1059, 1060, 1061}, 1062, 1063, 1303, 1435, 1262, 1263, 1259, 1260, 1272,
     1290, 1299, 0},
    {1276, 1333, 1409, 1410, 1277, 1278, {1279, 1280, 1281}, 1282, 1283, 1356, 1436, 1287, 1288, 1286, 1289, 1304,
     1305, 1306, 1384},
}};

// Group boxes and labels with the same ids on every EoS page.
inline constexpr int EOS_BOX_TYPE = 1002, EOS_BOX_ORDER = 1005, EOS_BOX_THERMAL = 1025, EOS_BOX_PARAMETERS = 1068;
inline constexpr int EOS_LABEL_GROUP = 1055, EOS_LABEL_MODEL = 1010, EOS_LABEL_TREF = 1024,
                     EOS_LABEL_CROSS = 1007, EOS_LABEL_WEIGHT = 1041;
inline constexpr int EOS_LABEL_DIRECTION = 1001;  // "[UVW] | (hkl):", UVW/hkl pages only

// Grid templates of the EoS pages: compression and thermal grid of EoS1-3.
struct eos_templates {
  std::array<int, 3> compression;
  std::array<int, 3> thermal;
};
inline constexpr std::array<eos_templates, 5> FIT_EOS_TEMPLATES{{
    {{151, 156, 162}, {153, 157, 172}},
    {{130, 150, 155}, {139, 154, 168}},
    {{114, 132, 127}, {115, 133, 129}},
    {{135, 143, 147}, {141, 144, 148}},
    {{113, 125, 134}, {124, 126, 138}},
}};

// The V-CV page. Its two axis labels swap ids on some tabs.
struct vcv_page_ids {
  int page;
  std::array<int, 3> eos;  // check boxes "Eos 1"-"Eos 3"
  int x_axis, y_axis;      // parameters of the ellipse
  int level;               // confidence level
  int x_label, y_label;    // "X-axis:", "Y-axis:"
};
inline constexpr std::array<vcv_page_ids, 5> FIT_VCV{{
    {PAGE_VCV_V, {1172, 1178, 1179}, 1173, 1204, 1205, 1007, 1001},
    {PAGE_VCV_A, {1171, 1207, 1208}, 1209, 1210, 1213, 1007, 1001},
    {PAGE_VCV_B, {1243, 1244, 1245}, 1246, 1247, 1250, 1001, 1007},
    {PAGE_VCV_C, {1264, 1265, 1266}, 1267, 1268, 1271, 1007, 1001},
    {PAGE_VCV_D, {1291, 1292, 1293}, 1294, 1295, 1273, 1001, 1004},
}};
inline constexpr int VCV_BOX_EOS = 1002, VCV_BOX_PLOT = 1025, VCV_LABEL_LEVEL = 1010;

// ---- Data page (119) ---------------------------------------------------------------------
inline constexpr int DATA_GRID = 1026;          // the data points, one per row; grows with the page
inline constexpr int DATA_POINTS_LABEL = 1024, DATA_POINTS = 1023;
inline constexpr int DATA_SHOW_ALL = 1034;      // "Show All" / "Show Input"
inline constexpr int DATA_SORT_BOX = 1005;
inline constexpr int DATA_ASCENDING = 1044, DATA_DESCENDING = 1045;  // one radio group
inline constexpr int DATA_SORT_LABEL = 1041, DATA_SORT_FIELD = 1043;
inline constexpr int DATA_SELECTED_LABEL = 1055, DATA_SELECTED = 1167;
inline constexpr int DATA_GROUPS_BOX = 1068;
inline constexpr int DATA_SELECTION_LABEL = 1007, DATA_SELECTION = 1017;
inline constexpr int DATA_GROUP_LABEL = 1010, DATA_GROUP = 1109;
inline constexpr int DATA_SET_GROUP = 1108;     // "Set"
inline constexpr int TPL_DATA_GRID = 159;

// ---- Norm. Param page (160) ----------------------------------------------------------------
inline constexpr int NORM_X_BOX = 1002;
inline constexpr int NORM_X_PRESSURE = 1069, NORM_X_TEMPERATURE = 1030;  // one radio group
inline constexpr int NORM_PREFERENCES = 1102;

// One section per normalised quantity: V/Vo, a/ao, b/bo, c/co and the three d slots.
struct norm_section_ids {
  int box;                    // group box titled with the quantity
  int plot;                   // check box "Plot"
  int data_box;               // group box "Data - Group"
  std::array<int, 5> groups;  // check boxes "1"-"5"
  int reference;              // small button naming the reference value ("Vo" ... "do")
  int eos_box;                // group box "EoS"
  std::array<int, 3> eos;     // its check boxes; a d section has one, the rest 0
};
inline constexpr std::array<norm_section_ids, 7> NORM_SECTIONS{{
    {1068, 1042, 1334, {1336, 1337, 1338, 1339, 1340}, 1072, 1335, {1341, 1342, 1343}},
    {1025, 1071, 1347, {1079, 1080, 1082, 1083, 1084}, 1073, 1348, {1344, 1345, 1346}},
    {1038, 1076, 1357, {1359, 1360, 1361, 1362, 1363}, 1074, 1358, {1354, 1355, 1078}},
    {1019, 1081, 1367, {1369, 1370, 1371, 1372, 1373}, 1075, 1368, {1364, 1365, 1366}},
    {1050, 1070, 1377, {1379, 1380, 1381, 1382, 1383}, 1077, 1378, {1374, 0, 0}},
    {1051, 1096, 1385, {1387, 1388, 1389, 1422, 1423}, 1085, 1386, {1375, 0, 0}},
    {1052, 1421, 1392, {1424, 1425, 1426, 1427, 1428}, 1086, 1393, {1376, 0, 0}},
}};

// ---- Preferences dialog (161) and its pages ---------------------------------------------------
inline constexpr int PREF_KIND_BOX = 1002;
// Radio buttons of the plot kinds 1-6, one group.
inline constexpr std::array<int, 6> PREF_KINDS{1322, 1319, 1323, 1320, 1321, 1326};
inline constexpr int PREF_DEFAULTS = 1121, PREF_APPLY = 1324, PREF_EXIT = 1325;
// Page 173 "Legends / Axis".
inline constexpr int PREF_LEGENDS_BOX = 1025, PREF_LEGENDS = 1326;  // grid: Title, X-Axis, Y-Axis
inline constexpr int PREF_SCALES_BOX = 1005, PREF_SCALES = 1327;    // grid: Scale X, Scale Y
inline constexpr int TPL_PREF_LEGENDS = 177, TPL_PREF_SCALES = 180;
// Page 176 "Data / EoS".
inline constexpr int PREF_DATA_BOX = 1025, PREF_DATA_STYLES = 1032;  // grid: Group 1-5
inline constexpr int PREF_EOS_BOX = 1038, PREF_EOS_STYLES = 1009;    // grid: EoS 1-3
inline constexpr int PREF_KEY_BOX = 1068, PREF_KEY_ACTIVE = 1274, PREF_KEY = 1284;  // grid: the 8 key entries
inline constexpr int TPL_PREF_DATA_STYLES = 101, TPL_PREF_EOS_STYLES = 107, TPL_PREF_KEY = 108;

// ---- Isotherm Dialog (167) ------------------------------------------------------------------
inline constexpr int ISO_GRID = 1201, ISO_EXIT = 1202;
inline constexpr int TPL_ISO_GRID = 109;

// ---- Export Conditions (166) ----------------------------------------------------------------
inline constexpr int EXP_PRESSURE_BOX = 1103, EXP_TEMPERATURE_BOX = 1107;
inline constexpr int EXP_PMIN_LABEL = 1024, EXP_PMAX_LABEL = 1041, EXP_PSTEP_LABEL = 1055;
inline constexpr int EXP_PMIN = 1104, EXP_PMAX = 1105, EXP_PSTEP = 1106;
inline constexpr int EXP_TMIN_LABEL = 1007, EXP_TMAX_LABEL = 1010, EXP_TSTEP_LABEL = 1001;
inline constexpr int EXP_TMIN = 1108, EXP_TMAX = 1109, EXP_TSTEP = 1110;

// ---- EoS Import File (164) --------------------------------------------------------------------
inline constexpr int IMP_QUESTION = 1024;
inline constexpr int IMP_AXIS_A = 1411, IMP_AXIS_B = 1412, IMP_AXIS_C = 1413;  // one radio group

// ---- Working... (169) -----------------------------------------------------------------------
inline constexpr int WORK_PICTURE = IMG_WORKING, WORK_LABEL = 1024;

// ---- Define do (181) and Define Vo (182) ---------------------------------------------------------
inline constexpr int D0_GRID = 1429, TPL_D0_GRID = 175;  // rows d0 and sigma of each d slot, a column per group
inline constexpr int V0_GRID = 1307, TPL_V0_GRID = 179;  // rows value and sigma, a column per group

// ---- About ... (116) -------------------------------------------------------------------------
inline constexpr int ABOUT_VERSION = 1130;  // font 1
inline constexpr int ABOUT_DATE = 1131;     // font 2
inline constexpr int ABOUT_NOTICE = 1132;
inline constexpr std::array<int, 7> ABOUT_STATIC{1001, 1002, 1004, 1007, 1008, 1009, 1010};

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
