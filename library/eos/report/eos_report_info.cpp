// The EoS information block: what a record is, its units and every model it
// uses, with the parameters shown as value(esd) times their print factors.
#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>

#include "eos_report.h"
#include "pelk_string_utilities.h"

namespace pelk_eos {
namespace {

using pelk_string_utilities::fortran_f;
using pelk_string_utilities::fortran_i;
using pelk_string_utilities::rformat;
using pelk_string_utilities::rtrim;
using pelk_string_utilities::trim;

void put(std::ostream& out, std::string_view text) { out << text << '\n'; }

// The report's "blank line" is one blank, not an empty line.
void blank(std::ostream& out) { put(out, " "); }

// The text padded with blanks so that what follows starts at column `col`.
std::string to_column(std::string s, std::size_t col) {
  if (s.size() < col - 1) s.resize(col - 1, ' ');
  return s;
}

// Which use flags a block names after the description.
enum class use_flags { fixed_and_implied, fixed_only };

void parameter_line(const EOS_TYPE& eos, int i, use_flags flags, std::ostream& out) {
  std::string name = rtrim(eos.parname(i));
  if (name.size() > 5) name.resize(5);
  std::string value;
  pelk_string_utilities::setnum_std(eos.params(i) * eos.factor(i), eos.esd(i) * eos.factor(i), value, 30);
  // The description starts in column 31 whatever the value's length: a long
  // value(esd) text loses its end to the ":".
  std::string line = "   " + std::string(5 - name.size(), ' ') + name + ": " + rtrim(value);
  line.resize(29, ' ');
  line += ':';
  line += rtrim(eos.comment(i));
  if (eos.iuse(i) == 2) {
    line += " [FIXED VALUE]";
  } else if (eos.iuse(i) == 3 && flags == use_flags::fixed_and_implied) {
    line += " [IMPLIED VALUE]";
  }
  put(out, line);
}

void parameter_lines(const EOS_TYPE& eos, int first, int last, std::ostream& out,
                     use_flags flags = use_flags::fixed_and_implied) {
  for (int i = first; i <= last; ++i) {
    if (eos.iuse(i) != 0) parameter_line(eos, i, flags, out);
  }
}

void heading(std::ostream& out, std::string_view title, std::string_view rule) {
  put(out, title);
  put(out, rule);
}

// The blocks of the cross terms, the transition and the shear modulus: two
// blank lines, heading, model name and the parameters of their slots. The
// transition block sets its parameters off from the model line instead of
// closing with a blank line.
enum class model_layout { closed, open };

void model_block(const EOS_TYPE& eos, std::string_view title, std::string_view rule, std::string_view model,
                 int first, int last, model_layout layout, std::ostream& out) {
  blank(out);
  blank(out);
  heading(out, title, rule);
  blank(out);
  put(out, "   Model: " + rtrim(model));
  if (layout == model_layout::open) blank(out);
  parameter_lines(eos, first, last, out);
  if (layout == model_layout::closed) blank(out);
}

}  // namespace

void write_info_eos(const EOS_TYPE& eos, std::ostream& out) {
  blank(out);
  blank(out);
  heading(out, "  EOS Information", "-------------------");
  blank(out);
  put(out, "    Title: " + rtrim(eos.title));
  put(out, "Eos Saved: " + rtrim(eos.savedate));
  for (const std::string& line : eos.doc) {
    if (!trim(line).empty()) put(out, "  Comment: " + rtrim(line));
  }
  blank(out);
  put(out, "   System: " + rtrim(eos.system));

  if (eos.linear) {
    put(out, "    Class: Linear");
    const std::string dir = trim(eos.direction);
    put(out, "Direction: " + (dir.empty() ? std::string("Unknown") : dir));
  } else {
    put(out, eos.iangle == 0 ? "    Class: Volume" : "    Class: Angles");
  }

  if (eos.imodel != 0 || eos.iangle != 0) {
    if (!trim(eos.pscale_name).empty()) put(out, "   Pscale: " + rtrim(eos.pscale_name));
    if (eos.imodel != 0) {
      if (!trim(eos.vscale_name).empty()) put(out, "   Vscale: " + rtrim(eos.vscale_name));
      put(out, to_column("   Stoichiometry: ", 27) + fortran_f(eos.stoich, 8, 3));
      if (eos.density0 > pelk::tiny) {
        put(out, to_column("   Reference density: ", 27) + fortran_f(eos.density0, 8, 3));
      }
      blank(out);
      heading(out, "  Compressibility", "-------------------");
      blank(out);
      put(out, "    Model: " + rtrim(eos.model));
      if (eos.imodel > 0) {
        put(out, "    Order: " + fortran_i(eos.iorder, 2));
        put(out, to_column("   Pressure of reference: ", 27) + fortran_f(eos.pref, 8, 3));
        blank(out);
        parameter_lines(eos, 1, 5, out);
        blank(out);
      }
    }
  }

  if (eos.itherm > 0) write_info_eos_thermal(eos, out);
  if (eos.iosc(1) > 0) write_info_eos_oscillator(eos, out);
  if (eos.icross > 0) write_info_eos_cross(eos, out);
  if (eos.itran > 0) write_info_eos_transition(eos, out);
  if (eos.ishear > 0) write_info_eos_shear(eos, out);
  int scales_in_use = 0;
  for (int i = 51; i <= 59; ++i) scales_in_use += eos.iuse(i);
  if (scales_in_use > 0) write_info_eos_groupscales(eos, out);
  if (eos.iangle > 0) write_info_angle_poly(eos, std::nullopt, out);
  blank(out);
}

void write_info_eos_thermal(const EOS_TYPE& eos, std::ostream& out) {
  blank(out);
  heading(out, "  Thermal Expansion", "-------------------");
  blank(out);
  put(out, "   Model: " + rtrim(eos.tmodel));
  // Only the mode models (those allowing oscillators) use the q-compromise
  // switch of slot 14; elsewhere the slot is unused and says nothing.
  if (eos.osc_allowed && eos.params(14) > 0.5f) put(out, "           with q-compromise");
  blank(out);
  put(out, "   Temperature of reference: " + fortran_f(eos.tref, 8, 2) + " K");
  blank(out);
  // Without a compression model V0 and the other slots in use belong here.
  parameter_lines(eos, eos.imodel == 0 ? 1 : 10, 19, out);
  if (eos.iosc(1) + eos.iosc(2) > 0 && eos.osc_allowed) {
    blank(out);
    const float share = 1.0f - eos.params(40) - eos.params(45);
    put(out, "   This oscillator models " + fortran_f(share, 6, 3) + " of the total modes");
  }
}

void write_info_eos_oscillator(const EOS_TYPE& eos, std::ostream& out) {
  if (eos.iosc(1) == 0 || !eos.osc_allowed) return;
  blank(out);
  heading(out, "  Additional Oscillators", "--------------------------");
  // The main thermal mode is oscillator 1, so the extra ones are 2 and 3;
  // both are listed, an absent second one under its model name "None".
  for (int i = 1; i <= 2; ++i) {
    blank(out);
    put(out, "Oscillator " + std::to_string(i + 1) + ": " + rtrim(eos.oscmodel(i)));
    blank(out);
    const int first = i == 1 ? 40 : 45;
    parameter_lines(eos, first, first + 4, out);
  }
}

void write_info_eos_cross(const EOS_TYPE& eos, std::ostream& out) {
  if (eos.icross == 0) return;
  model_block(eos, "      P-T cross-terms", "---------------------------", eos.cmodel, 8, 9, model_layout::closed, out);
}

void write_info_eos_transition(const EOS_TYPE& eos, std::ostream& out) {
  if (eos.itran == 0) return;
  model_block(eos, "  Phase Transition ", "-------------------", eos.tranmodel, 20, 29, model_layout::open, out);
}

void write_info_eos_shear(const EOS_TYPE& eos, std::ostream& out) {
  if (eos.ishear == 0) return;
  model_block(eos, "  Shear modulus Information", "---------------------------", eos.smodel, 30, 39,
              model_layout::closed, out);
}

void write_info_eos_groupscales(const EOS_TYPE& eos, std::ostream& out) {
  blank(out);
  heading(out, "  Scale factors for data groups", "---------------------------------");
  parameter_lines(eos, 51, 59, out, use_flags::fixed_only);
}

void write_info_angle_poly(const EOS_TYPE& eos, std::optional<int> iangle, std::ostream& out) {
  if (eos.iangle == 0) return;
  if (iangle && (*iangle < 1 || *iangle > 3)) return;
  struct term {
    int kind, power;
    const char* variable;
  };
  static constexpr term terms[] = {{1, 1, "P"},  {1, 2, "P^2"},  {1, 3, "P^3"}, {2, 1, "T"},   {2, 2, "T^2"},
                                   {2, 3, "T^3"}, {3, 1, "PT"}, {3, 2, "P^2T"}, {3, 3, "PT^2"}};
  const int first = iangle.value_or(1);
  const int last = iangle.value_or(3);
  for (int i = first; i <= last; ++i) {
    std::string label = celllabel(3 + i);
    label.resize(5, ' ');
    std::string line = "     " + label + "=" + rtrim(rformat(eos.angpoly(i, 0, 1), 7));
    if (eos.iangle == 1) {
      for (const term& t : terms) {
        const float c = eos.angpoly(i, t.kind, t.power);
        if (std::fabs(c) <= pelk::tiny) continue;
        // A negative coefficient brings its own sign.
        line += c > 0.0f ? " +" : " ";
        line += trim(rformat(c, 8));
        line += t.variable;
      }
    }
    if (line.size() > 180) line.resize(180);
    put(out, rtrim(line));
  }
}

}  // namespace pelk_eos
