// Identifiers of the calculator's dialogs, pages, fields and images, as the
// resource tables define them. A field id addresses the field of the dialog
// selected at the time; the ids the handlers react to occur on one page only.
#ifndef VUMOCALC_VUMO_IDS_H
#define VUMOCALC_VUMO_IDS_H

namespace vumocalc::ids {

// ---- Dialogs and images --------------------------------------------------------
inline constexpr int dlg_pv = 102;    // page "PV Calculator"
// main_window opens the window with this dialog and selects it again before it writes main_date,
// since a field id alone does not say which dialog is meant.
inline constexpr int dlg_main = 103;  // the main window's contents
inline constexpr int dlg_pvt = 104;   // page "PVT Calculator"
// The two image ids are the ones icons() gives its pictures; both images are drawn by the same
// routine.
inline constexpr int img_program = -1;
inline constexpr int img_picture = 1002;

// ---- Main dialog (103) ---------------------------------------------------------
inline constexpr int main_tabs = 1003;
// Same number as img_picture, one naming a field and the other an image.
inline constexpr int main_picture = 1002;
inline constexpr int main_link = 1006;
inline constexpr int main_credits = 1012;
inline constexpr int main_date = 1013;
inline constexpr int main_load = 1093;
inline constexpr int main_save = 1094;
inline constexpr int main_file = 1096;
// 1348 is also the parameter group box on both pages, so this id finds the frame only while the
// main dialog is selected.
inline constexpr int main_frame = 1348;

// ---- PV page (102) -------------------------------------------------------------
inline constexpr int pv_group_eos = 1038;
// Controls with a counterpart on the PVT page have their own number there (1014 here, 1005 there),
// so an event's id alone tells the page. Group boxes such as 1019 and 1334 share one number.
inline constexpr int pv_define = 1014;
inline constexpr int pv_group_model = 1019;
inline constexpr int pv_model = 1004;
inline constexpr int pv_group_order = 1334;
inline constexpr int pv_order = 1011;
inline constexpr int pv_group_case = 1357;
inline constexpr int pv_volume_case = 1015;
inline constexpr int pv_linear_case = 1016;
inline constexpr int pv_group_params = 1348;
inline constexpr int pv_label_v0 = 1017, pv_v0 = 1020;
inline constexpr int pv_label_k0 = 1018, pv_k0 = 1021;
inline constexpr int pv_label_kp = 1022, pv_kp = 1024;
inline constexpr int pv_label_kpp = 1023, pv_kpp = 1025;
inline constexpr int pv_label_z = 1113, pv_z = 1114;
inline constexpr int pv_group_calc = 1217;
// The pressure label is 1008 on both pages, but the field and its esd label are not shared. The
// esd ids skip from 1095 to 1097 because 1096 is main_file.
inline constexpr int pv_label_press = 1008, pv_press = 1026, pv_esd_press = 1095;
inline constexpr int pv_label_volume = 1027, pv_volume = 1028, pv_esd_volume = 1097;
inline constexpr int pv_label_vv0 = 1029, pv_vv0 = 1030, pv_esd_vv0 = 1098;
// 1218 frames the strain results here and the heat capacities on the PVT page.
inline constexpr int pv_group_strain = 1218;
inline constexpr int pv_label_strain = 1031, pv_strain = 1033, pv_esd_strain = 1099;
inline constexpr int pv_label_normp = 1032, pv_normp = 1034, pv_esd_normp = 1100;
inline constexpr int pv_group_elastic = 1219;
// Label and field numbers follow no fixed offset: here the label is 1037 and the field 1035, while
// for V0 they are 1017 and 1020. Look an id up by name; do not compute it from its neighbour.
inline constexpr int pv_label_k = 1037, pv_k = 1035, pv_esd_k = 1101;
inline constexpr int pv_label_kprime = 1039, pv_kprime = 1036, pv_esd_kprime = 1102;

// ---- PVT page (104) ------------------------------------------------------------
inline constexpr int pvt_group_eos = 1038;
inline constexpr int pvt_define = 1005;
inline constexpr int pvt_group_model = 1019;
inline constexpr int pvt_model = 1040;
inline constexpr int pvt_group_order = 1334;
inline constexpr int pvt_order = 1041;
inline constexpr int pvt_group_case = 1357;
inline constexpr int pvt_volume_case = 1042;
inline constexpr int pvt_linear_case = 1043;
inline constexpr int pvt_group_params = 1348;
inline constexpr int pvt_label_v0 = 1046, pvt_v0 = 1050;
inline constexpr int pvt_label_k0 = 1047, pvt_k0 = 1051;
inline constexpr int pvt_label_kp = 1048, pvt_kp = 1052;
inline constexpr int pvt_label_kpp = 1049, pvt_kpp = 1053;
// The field comes before its label in number, the reverse of pv_label_z and pv_z.
inline constexpr int pvt_label_z = 1116, pvt_z = 1115;
inline constexpr int pvt_group_thermal = 1347;
inline constexpr int pvt_tmodel = 1044;
inline constexpr int pvt_label_tref = 1007, pvt_tref = 1045;
inline constexpr int pvt_q = 1117;
inline constexpr int pvt_label_cross = 1010, pvt_cross = 1009;
// The five rows of thermal and cross-term parameters, top to bottom.
inline constexpr int pvt_row_name[5] = {1054, 1055, 1056, 1057, 1087};
inline constexpr int pvt_row_value[5] = {1058, 1059, 1060, 1061, 1089};
// The numbers are not consecutive, so rows must be reached through the arrays: the fourth text is
// 1066 because 1065 is pvt_alpha, and in the fifth row the text (1088) comes before the value
// (1089).
inline constexpr int pvt_row_text[5] = {1062, 1063, 1064, 1066, 1088};
inline constexpr int pvt_group_calc = 1217;
inline constexpr int pvt_label_temp = 1001;
// The two radio buttons give the unit in which pvt_temp is shown; the page starts with pvt_kelvin
// selected.
inline constexpr int pvt_celsius = 1067, pvt_kelvin = 1068, pvt_temp = 1069;
inline constexpr int pvt_label_press = 1008, pvt_press = 1070, pvt_esd_press = 1103;
inline constexpr int pvt_label_volume = 1071, pvt_volume = 1072, pvt_esd_volume = 1104;
inline constexpr int pvt_label_vv0 = 1073, pvt_vv0 = 1074, pvt_esd_vv0 = 1105;
inline constexpr int pvt_label_v0t = 1075, pvt_v0t = 1076, pvt_esd_v0t = 1106;
inline constexpr int pvt_label_vp0 = 1077, pvt_vp0 = 1078, pvt_esd_vp0 = 1107;
inline constexpr int pvt_group_alpha = 1358;
// Alpha has no label id, as its group box carries the caption.
inline constexpr int pvt_alpha = 1065, pvt_esd_alpha = 1112;
inline constexpr int pvt_group_heat = 1218;
inline constexpr int pvt_label_cp = 1118, pvt_cp = 1120, pvt_esd_cp = 1122;
inline constexpr int pvt_label_cv = 1119, pvt_cv = 1121, pvt_esd_cv = 1123;
inline constexpr int pvt_group_elastic = 1219;
inline constexpr int pvt_label_k = 1083, pvt_k = 1085, pvt_esd_k = 1110;
inline constexpr int pvt_label_kprime = 1084, pvt_kprime = 1086, pvt_esd_kprime = 1111;

}  // namespace vumocalc::ids

#endif
