// The calculator's whole state: the EoS of its two pages, the last message of
// the loop, the window position from the command line, the platform
// behaviour and settings folder, and the build's version texts. Everything
// lives for the run; initialize_main_variables sets the start values.
#ifndef VUMOCALC_VUMO_PARAMETERS_H
#define VUMOCALC_VUMO_PARAMETERS_H

#include <string>
#include <string_view>
#include <vector>

#include "kit.h"
#include "pelk_eos.h"

namespace vumocalc {

inline pelk_eos::EOS_TYPE eos1;  // the PV page's EoS, no thermal model
inline pelk_eos::EOS_TYPE eos2;  // the PVT page's EoS
// eos1 and eos2 as they were when their page's "Define Parameters" box was
// last ticked (same_definition).
inline pelk_eos::EOS_TYPE eos1_defining;
inline pelk_eos::EOS_TYPE eos2_defining;
inline int evento = 0;           // type of the last message
inline kit::message mensaje;     // and its record
inline int exit_code = 0;        // the loop runs only while it is 0
inline int iposx = -1;           // window position; -1: the kit places it
inline int iposy = -1;
inline std::string var_system;   // "WIN" or "LIN"
inline char var_sep = '/';
inline std::string var_setting;  // settings folder, ending with var_sep (blank on "WIN" without LOCALAPPDATA, or with no home)
inline std::string start_folder; // the current folder when the program started

// Written into the header of a saved EoS file and into the date label.
inline constexpr std::string_view version = "20210609";
inline constexpr std::string_view mmaa = "June-2021";
inline constexpr std::string_view window_title = "Kalvor7 PV/PVT Calculator";
// The page the link button opens.
inline constexpr std::string_view web_page = "https://kalvor7.example.org/vumocalc.html";

// A report raised before the window exists (the command line is read
// first); main_window shows it once the status bar and the boxes can.
enum class report_kind { refused_error, refused_warning, taken_warning, information };
struct pending_report {
  report_kind kind = report_kind::information;
  std::string text;
};
inline std::vector<pending_report> pending_reports;

// Both EoS to model "None", order 0, V0 = 1 (eos2 with its thermal block
// reset); position -1, -1; exit_code 0; no pending report; start_folder
// the current folder.
void initialize_main_variables();

// First section of the main window's status bar; every status message goes here.
// The bar holds one line: a text of several lines is shown with its lines
// apart by a blank.
void write_statusbar(std::string_view text);

// esd of a/b from the esds of a and b, |a/b| sqrt((sa/a)^2 + (sb/b)^2); also
// defined for a = 0, where it is sa/|b|.
float sigma_div(float a, float sa, float b, float sb);

}  // namespace vumocalc

#endif
