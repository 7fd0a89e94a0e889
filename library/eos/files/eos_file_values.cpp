// What an EoS parameter file gives back of the record written to it: the
// parameter fields hold 8 columns, so a value of 1E7 or more becomes "Inf"
// and a small one keeps only the decimals that fit. The block is written and
// read again here, with the writer and reader of this module, so that a
// program can tell the user before the file is written.
#include <cmath>
#include <sstream>
#include <string>

#include "eos_file.h"
#include "eos_file_values.h"
#include "eos_lists.h"
#include "eos_names.h"
#include "pelk_string_utilities.h"

namespace pelk_eos {
namespace {

namespace su = pelk_string_utilities;

// The precision the 8-column field promises: a relative change above this
// is a changed value.
constexpr double promised_precision = 1.0e-4;

// Changed beyond that precision. A value that is not a number is never given
// back (it is written as "Inf"); a change of sign or to 0 is a relative
// change of 1 or more.
bool changed(float value, float back) {
  if (value == back) return false;
  if (std::isnan(value) || std::isnan(back)) return true;
  const double v = value, b = back;
  return std::fabs(b - v) > promised_precision * std::fabs(v);
}

// Values as the pages show them; a zero read from "-0.00000" is 0 to the
// user.
std::string shown(double v) { return su::trim(su::fortran_g(v == 0.0 ? 0.0 : v, 14, 6)); }

}  // namespace

eos_file_readback eos_file_changes(const EOS_TYPE& eos) {
  const engine_flags caller = engine_flags::now();
  init_err_eos();
  std::ostringstream file;
  write_eos_file(eos, file);
  EOS_LIST_TYPE list;
  read_eos_text(file.str(), list);

  eos_file_readback r;
  if (err_eos || list.n < 1) {
    r.failure = su::rtrim(err_eos_mess);
  } else if (eos.iangle < 1) {
    const EOS_TYPE& back = list.eos(1);
    const eos_real_vector factor = print_factors(eos.itherm, eos.itran);
    for (int i = 1; i <= n_eos_params; ++i) {
      if (eos.iuse(i) != 1 && eos.iuse(i) != 2) continue;
      if (!changed(eos.params(i), back.params(i))) continue;
      const bool inf = eos_file_layout::param_field(eos.params(i) * factor(i)) == eos_file_layout::inf_field;
      r.changes.push_back({i, eos.params(i), back.params(i), inf});
    }
  }
  caller.restore();
  return r;
}

std::string eos_file_changes_text(const EOS_TYPE& eos) {
  const eos_file_readback r = eos_file_changes(eos);
  if (r.changes.empty() && r.failure.empty()) return {};
  std::string text;
  if (!r.failure.empty()) {
    text = "The EoS file would not read back: " + r.failure;
  } else {
    text = "These values do not fit the fields of the EoS file; it will give them back changed:";
    for (const eos_file_change& c : r.changes) {
      std::string name = su::trim(eos.parname(c.slot));
      if (name.empty()) name = "Parameter " + std::to_string(c.slot);
      const double f = eos.factor(c.slot);
      text += "\n  " + name + " = " + shown(c.value * f) + (c.written_inf ? ", written as Inf" : "") +
              ": the file gives back " + shown(c.read_back * f);
    }
  }
  return text + "\nOK writes the file all the same; Cancel writes nothing.";
}

}  // namespace pelk_eos
