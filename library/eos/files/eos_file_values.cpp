// What an EoS parameter file gives back of the record written to it: the
// parameter fields hold 8 columns, so a value of 1E7 or more becomes "Inf"
// and a small one keeps only the decimals that fit. The block is written and
// read again here, with the writer and reader of this module, so that a
// program can tell the user before the file is written.
#include <cmath>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "eos_file.h"
#include "eos_file_values.h"
#include "eos_lists.h"
#include "eos_names.h"
#include "pelk_numeric.h"
#include "pelk_string_utilities.h"

namespace pelk_eos {
namespace {

namespace su = pelk_string_utilities;

// A value the file gives back is taken as the same when it moved by no more
// than a tenth of its esd, for a parameter with a variance, or by no more
// than this share of itself, for one without: an 8-column field keeps four
// or five figures, well within either, so that an ordinary fit saves without
// a warning, while a value cut to a figure or two is named.
constexpr double share_without_variance = 1.0e-2;
constexpr double share_of_esd = 0.1;

// Given back other than the record holds it: not at all (written as "Inf",
// which reads as the largest float whatever the value was, or a value that
// is not finite), with the other sign, as 0 from a value that is not, or
// moved by more than the file's promise. `variance` is the parameter's
// diagonal element of the matrix, 0 for none.
bool changed(float value, float back, float variance) {
  if (value == back) return false;
  if (!std::isfinite(value) || !std::isfinite(back)) return true;
  if ((value > 0.0f && back < 0.0f) || (value < 0.0f && back > 0.0f)) return true;
  if (back == 0.0f) return true;  // and value is not 0
  const double v = value, b = back;
  const double allowed = variance > pelk::tiny ? share_of_esd * std::sqrt(static_cast<double>(variance))
                                               : share_without_variance * std::fabs(v);
  return std::fabs(b - v) > allowed;
}

// Values as the pages show them; a zero read from "-0.00000" is 0 to the
// user.
std::string shown(double v) { return su::trim(su::fortran_g(v == 0.0 ? 0.0 : v, 14, 6)); }

// The shortest text that gives the float back, in the exponent style of the
// other values.
std::string shortest(float v) {
  std::string text = su::shortest_digits(v == 0.0f ? 0.0f : v);
  for (char& c : text)
    if (c == 'e') c = 'E';
  return text;
}

// A value and what the file gives back, as the pages show them (times the
// print factor f), with figures enough to tell them apart: six, as the
// pages' longest fields, or, where the two agree in those, the figures of
// each float (so 11.250034 against 11.25003 where six give 11.2500 twice).
struct shown_pair {
  std::string value, back;
};
shown_pair shown_apart(float value, float back, double f) {
  const double v = value * f, b = back * f;
  shown_pair p{shown(v), shown(b)};
  if (p.value != p.back) return p;
  p = {shortest(static_cast<float>(v)), shortest(static_cast<float>(b))};
  if (p.value != p.back) return p;
  return {su::trim(su::fortran_g(v, 18, 10)), su::trim(su::fortran_g(b, 18, 10))};
}

// How far the file moves a value with a variance, in esds: one decimal, or
// two figures where that would show nothing or is too wide.
std::string esd_move(float value, float back, float variance) {
  const double move = std::fabs(static_cast<double>(back) - value) / std::sqrt(static_cast<double>(variance));
  const std::string m = move >= 0.1 && move < 1.0e5 ? su::fortran_f(move, 12, 1) : su::fortran_g(move, 12, 2);
  return su::trim(m) + " esd";
}

// Every value the block writes, each beside the value the file gives back
// and its variance: the used parameters, or the 30 angle coefficients.
void list_changes(const EOS_TYPE& eos, const EOS_TYPE& back, std::vector<eos_file_change>& changes) {
  if (eos.iangle >= 1) {
    // Coefficients are written as they are, without a factor: a large one
    // becomes asterisks, which the reader refuses (a failure, not a change).
    for (int slot = 1; slot <= 30; ++slot) {
      const auto term = eos_file_layout::angle_term_of((slot - 1) % 10 + 1);
      const int a = (slot - 1) / 10 + 1;
      const float value = eos.angpoly(a, term.kind, term.power);
      const float read = back.angpoly(a, term.kind, term.power);
      if (changed(value, read, eos.vcv(slot, slot))) changes.push_back({slot, value, read, false});
    }
    return;
  }
  const eos_real_vector factor = print_factors(eos.itherm, eos.itran);
  for (int i = 1; i <= n_eos_params; ++i) {
    if (eos.iuse(i) != 1 && eos.iuse(i) != 2) continue;
    // "Inf" stands for no value: a value written so is named even where it
    // was the largest float itself.
    const bool inf = eos_file_layout::param_field(eos.params(i) * factor(i)) == eos_file_layout::inf_field;
    if (!inf && !changed(eos.params(i), back.params(i), eos.vcv(i, i))) continue;
    changes.push_back({i, eos.params(i), back.params(i), inf});
  }
}

}  // namespace

std::string eos_file_layout::angle_coefficient_name(int slot) {
  static constexpr std::string_view terms[] = {"",  "P",   "P^2", "P^3",  "T",
                                               "T^2", "T^3", "PT",  "P^2T", "PT^2"};
  const int a = (slot - 1) / 10 + 1, j = (slot - 1) % 10 + 1;
  const std::string angle = celllabel(3 + a);
  if (j == 1) return angle;
  return angle + " " + std::string(terms[j - 1]) + " coefficient";
}

eos_file_readback eos_file_changes(const EOS_TYPE& eos) {
  const engine_flags caller = engine_flags::now();
  init_err_eos();
  std::ostringstream file;
  write_eos_file(eos, file);
  EOS_LIST_TYPE list;
  read_eos_text(file.str(), list);

  eos_file_readback r;
  if (err_eos || list.n < 1) r.failure = su::rtrim(err_eos_mess);
  else list_changes(eos, list.eos(1), r.changes);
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
      std::string name = eos.iangle >= 1 ? eos_file_layout::angle_coefficient_name(c.slot) : su::trim(eos.parname(c.slot));
      if (name.empty()) name = "Parameter " + std::to_string(c.slot);
      const double f = eos.iangle >= 1 ? 1.0 : eos.factor(c.slot);
      const shown_pair p = shown_apart(c.value, c.read_back, f);
      text += "\n  " + name + " = " + p.value + (c.written_inf ? ", written as Inf" : "") +
              ": the file gives back " + p.back;
      // How far, for a value the file keeps in its field with a variance.
      const float variance = eos.vcv(c.slot, c.slot);
      if (!c.written_inf && variance > pelk::tiny && std::isfinite(c.value) && std::isfinite(c.read_back))
        text += ", " + esd_move(c.value, c.read_back, variance) + " away";
    }
  }
  return text + "\nOK writes the file all the same; Cancel writes nothing.";
}

}  // namespace pelk_eos
