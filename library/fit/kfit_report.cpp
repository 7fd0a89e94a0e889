// The report of one least-squares cycle, line by line to the program's sink.
#include <cmath>
#include <string>
#include <string_view>

#include "eos_kfit.h"
#include "pelk_string_utilities.h"

namespace kalvor7 {

namespace {

using pelk_string_utilities::fortran_f;
using pelk_string_utilities::fortran_i;

// Lines are laid out in this many columns before they are trimmed.
constexpr std::size_t report_width = 132;

kfit_report_sink report_sink = nullptr;

void report_line(std::string line) {
  if (report_sink == nullptr) return;
  if (line.size() > report_width) line.resize(report_width);
  report_sink(pelk_string_utilities::rtrim(line));
}

// The start of a parameter line, (TR1,A5,TR3,I1,TR1): the name in five
// columns, left-adjusted, and the refine flag.
std::string line_start(const pelk_eos::EOS_TYPE& eos, int j, int ref) {
  std::string s(" ");
  s.append(std::string_view(eos.parname(j)).substr(0, 5));
  s.resize(6, ' ');
  s.append("   ");
  s.append(fortran_i(ref, 1));
  s.append(" ");
  return s;
}

bool fits_f10_5(float v) { return fortran_f(v, 10, 5).find('*') == std::string::npos; }

// A number of a parameter line in its ten columns: F10.5, or the report
// form of rformat where F10.5 has no room.
std::string number_field(float v, bool wide) {
  return wide ? pelk_string_utilities::rformat(v, 10).substr(0, 10) : fortran_f(v, 10, 5);
}

std::string refined_line(const pelk_eos::EOS_TYPE& eos, int j) {
  const float value = eos.params(j) * eos.factor(j);
  const float shift = eos.lastshift(j) * eos.factor(j);
  const float esd = eos.esd(j) * eos.factor(j);
  // A shift against an esd that is tiny beside the value says nothing.
  const float ratio = std::fabs(eos.esd(j) / eos.params(j)) > 1.0e-4f ? eos.lastshift(j) / eos.esd(j) : 0.0f;
  // Large values and esds, and whatever F10.5 cannot hold, take the
  // rformat form; the three numbers of a line keep one form.
  const bool wide = value > 9999.0f || esd > 9999.0f || !fits_f10_5(value) || !fits_f10_5(shift) || !fits_f10_5(esd);
  std::string line = line_start(eos, j, 1);
  for (const float v : {value, shift, esd}) line.append("     ").append(number_field(v, wide)).append("  ");
  return line.append(fortran_f(ratio, 13, 2));
}

std::string_view use_tag(int iuse) {
  switch (iuse) {
    case 1: return "  [NOT REFINED]";
    case 2: return "  [FIXED VALUE]";
    case 3: return "  [IMPLIED VALUE]";
    default: return "";
  }
}

std::string other_line(const pelk_eos::EOS_TYPE& eos, int j) {
  const float value = eos.params(j) * eos.factor(j);
  std::string line = line_start(eos, j, eos.iref(j));
  return line.append("     ").append(number_field(value, !fits_f10_5(value))).append(use_tag(eos.iuse(j)));
}

std::string chi_line(float wchi2) {
  std::string first;
  if (wchi2 > 999999.0f) {
    first = " W-CHI^2 > 10^6";
  } else if (wchi2 > 999.0f) {
    first = " W-CHI^2 = " + fortran_i(pelk::nint(wchi2), 6) + " ";
  } else {
    first = " W-CHI^2 = " + fortran_f(wchi2, 6, 2) + " ";
  }
  return pelk_string_utilities::rtrim(first) +
         (wchi2 > 1.0f ? " (AND ESD'S RESCALED BY W-CHI^2)" : " (ESD'S NOT RESCALED)");
}

}  // namespace

void set_kfit_report(kfit_report_sink sink) { report_sink = sink; }

kfit_report_sink kfit_report() { return report_sink; }

void wrt_ls_cycle(int cycle, const pelk_eos::EOS_TYPE& eos) {
  report_line("\r\n");
  report_line(" RESULTS FROM CYCLE " + fortran_i(cycle, 2));
  report_line(" PARA REF" + std::string(9, ' ') + " NEW" + std::string(12, ' ') + "SHIFT" + std::string(12, ' ') +
              "E.S.D. " + std::string(6, ' ') + "SHIFT/ERROR");
  for (int j = 1; j <= pelk_eos::n_eos_params; ++j) {
    if (eos.iref(j) == 1) {
      report_line(refined_line(eos, j));
    } else if (eos.iuse(j) != 0) {
      report_line(other_line(eos, j));
    }
  }
  if (eos.itherm != 0) report_line("  REFERENCE TEMPERATURE =" + fortran_f(eos.tref, 7, 2));
  report_line(chi_line(eos.wchi2));
  report_line(" MAXIMUM DELTA-PRESSURE = " + fortran_f(eos.delpmax, 6, 2));
}

}  // namespace kalvor7
