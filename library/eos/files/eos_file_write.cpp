// Writer of the EoS parameter file: one block, every value in the fixed
// field where the reader looks for it.
#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <string_view>

#include "eos_file.h"
#include "eos_file_values.h"
#include "eos_names.h"
#include "pelk_numeric.h"
#include "pelk_string_utilities.h"

namespace pelk_eos {
namespace {

namespace su = pelk_string_utilities;

using eos_file_layout::one_line_text;

// Model index in 3 columns; an index too wide for them is written in full
// (the reader takes 5 columns) rather than as asterisks.
std::string index_field(int v) {
  std::string s = su::fortran_i(v, 3);
  if (s.front() == '*') s = su::fortran_i(v, 0);
  return s;
}

std::string model_part(int index, std::string_view name) {
  if (index == 0) return ",  (none)";
  return ",  (" + su::rtrim(name) + ")";
}

// Fixed 10.5; a value too wide for it keeps the 10 columns in the form
// rformat chooses (fewer decimals, or an exponent), which reads back. Right
// at rformat's limits (1E9, -1E8) its fixed form has no room either: there
// the exponent form with three digits.
std::string real_field(float v) {
  std::string s = su::fortran_f(v, 10, 5);
  if (s.front() == '*') s = su::rformat(v, 10);
  if (s.front() == '*') s = su::fortran_e(v, 10, 3);
  return s;
}

using eos_file_layout::zero_element;

// Elements not above the smallest normal float, and those that are not a
// number, are written as zero.
bool written_as_zero(float v) { return !std::isfinite(v) || !(std::fabs(v) > pelk::tiny); }

// One element of a matrix row, appended to it. The factors can reach 1E8
// each, so the scaled element is formed in double: a float product could
// overflow into a field the reader cannot take.
void append_matrix_field(std::string& row, float v, float fi, float fj) {
  if (written_as_zero(v)) row += zero_element;
  else row += su::fortran_e(static_cast<double>(fi) * v * fj, 12, 5);
}

void put(std::ostream& out, std::string_view line) { out << line << '\n'; }

}  // namespace

std::string eos_file_layout::one_line_text(std::string_view text, std::size_t width) {
  std::string s(text.substr(0, std::min(width, text.size())));
  for (char& c : s)
    if (c == '\n' || c == '\r' || c == '\0') c = ' ';
  return su::rtrim(s);
}

std::string eos_file_layout::param_field(float scaled) {
  if (std::isfinite(scaled) && std::fabs(scaled) < 1.0e7f) return su::rformat(scaled, 8) + "    ";
  return std::string(inf_field);
}

const std::string& eos_file_layout::zero_matrix_row() {
  static const std::string row = [] {
    std::string r;
    for (int j = 1; j <= n_eos_params; ++j) r += zero_element;
    return r;
  }();
  return row;
}

void write_eos_file(const EOS_TYPE& eos, std::ostream& out) {
  // The factors the reader divides by, whatever the record carries.
  const eos_real_vector factor = print_factors(eos.itherm, eos.itran);

  put(out, " ");
  put(out, " Kalvor parameter file");
  put(out, " ");
  put(out, " This is a fixed-format file. If you edit this file, make sure you do not move anything!");
  put(out,
      " It is safer to change the parameters by loading the file to Kalvor, and saving the file after "
      "making changes");
  put(out, " " + std::string(108, '_'));
  put(out, " ");

  put(out, "Title =" + one_line_text(eos.title, 80));
  put(out, "Savedate =" + one_line_text(eos.savedate, 120));
  for (int i = 1; i <= 20; ++i) {
    const std::string doc = one_line_text(eos.doc(i), 120);
    if (!doc.empty()) put(out, "Comment =" + doc);
  }
  put(out, " ");

  put(out, "System =" + one_line_text(eos.system, 20));
  put(out, "Model =" + index_field(eos.imodel) + model_part(eos.imodel, eos.model));
  put(out, "Order =" + index_field(eos.iorder));
  put(out, "Thermal =" + index_field(eos.itherm) + model_part(eos.itherm, eos.tmodel));
  put(out, "Cross =" + index_field(eos.icross) + model_part(eos.icross, eos.cmodel));
  put(out, "Trans =" + index_field(eos.itran) + model_part(eos.itran, eos.tranmodel));
  put(out, "Shear =" + index_field(eos.ishear) + model_part(eos.ishear, eos.smodel));
  put(out, "Angles =" + index_field(eos.iangle));
  put(out, "Pref =" + real_field(eos.pref));
  put(out, "Tref =" + real_field(eos.tref));
  put(out, "Pscale =" + one_line_text(eos.pscale_name, 15));
  put(out, "Vscale =" + one_line_text(eos.vscale_name, 15));
  put(out, "Osc2 =" + index_field(eos.iosc(1)) + model_part(eos.iosc(1), eos.oscmodel(1)));
  put(out, "Osc3 =" + index_field(eos.iosc(2)) + model_part(eos.iosc(2), eos.oscmodel(2)));
  if (eos.linear) {
    put(out, "Type = Linear");
    const std::string dir = su::ltrim(one_line_text(eos.direction, 32));
    put(out, dir.empty() ? std::string("Direction = Unknown") : "Direction =" + dir);
  } else {
    put(out, eos.iangle >= 1 ? "Type = Angles" : "Type = Volume");
  }
  put(out, "Stoich =" + real_field(eos.stoich));
  if (eos.density0 > pelk::tiny) put(out, "Density0 =" + real_field(eos.density0));
  put(out, " ");

  // The reader takes an index of 1 or more for angle polynomials; a stray
  // negative index must not put them into the slots of a volume EoS.
  if (eos.iangle >= 1) {
    // Coefficients are stored as they are: the print factors belong to the
    // parameter slots, not to the angle polynomials.
    for (int a = 1; a <= 3; ++a) {
      for (int j = 1; j <= 10; ++j) {
        const auto term = eos_file_layout::angle_term_of(j);
        put(out, "Param =" + su::fortran_i(10 * (a - 1) + j, 2) +
                     su::rformat(eos.angpoly(a, term.kind, term.power), 8) + "    ");
      }
    }
  } else {
    for (int i = 1; i <= n_eos_params; ++i) {
      std::string line = "Param =" + su::fortran_i(i, 2) + eos_file_layout::param_field(eos.params(i) * factor(i));
      if (eos.iuse(i) != 0) {
        std::string name = one_line_text(eos.parname(i), 5);
        name.resize(5, ' ');
        line += "     (" + name + ",  " + one_line_text(eos.comment(i), 50) + ")";
      }
      put(out, line);
    }
  }
  put(out, " ");

  put(out, "  Variance-Covariance matrix=");
  std::string row;
  row.reserve(12 * n_eos_params);
  for (int i = 1; i <= n_eos_params; ++i) {
    // Most rows hold nothing but zeros: they are written whole.
    bool zero = true;
    for (int j = 1; j <= n_eos_params && zero; ++j) zero = written_as_zero(eos.vcv(i, j));
    if (zero) {
      put(out, eos_file_layout::zero_matrix_row());
      continue;
    }
    row.clear();
    for (int j = 1; j <= n_eos_params; ++j) append_matrix_field(row, eos.vcv(i, j), factor(i), factor(j));
    put(out, row);
  }
  put(out, " ");
  put(out, " ");
}

}  // namespace pelk_eos
