// The description of an axial EoS set: its crystal system, how the cell
// angles are found, and which members are loaded with their models and units.
#include <string>
#include <string_view>

#include "eos_axial.h"
#include "eos_report.h"
#include "eos_report_internal.h"
#include "pelk_string_utilities.h"

namespace pelk_eos {
namespace {

using pelk_string_utilities::rtrim;
using pelk_string_utilities::u_case;

void put(std::ostream& out, std::string_view text) { out << text << '\n'; }

void rule(std::ostream& out) { put(out, std::string(110, '_')); }

// The text blank-padded or cut to n characters.
std::string fit(std::string s, std::size_t n) {
  s.resize(n, ' ');
  return s;
}

void angle_lines(const EOS_CELL_TYPE& cell, std::ostream& out) {
  const std::string family = u_case(cell.system).substr(0, 4);
  const bool polynomial = cell.eosang.iangle > 0;
  if (family == "MONO") {
    const int u = cell.unique_axis;
    if (u < 1 || u > 3) {
      put(out, "     Monoclinic unique axis has not been set");
    } else if (polynomial) {
      put(out, "     Monoclinic angle defined by polynomial:");
      write_info_angle_poly(cell.eosang, u, out);
    } else {
      put(out, "     Monoclinic angle defined eos of cell edges and volume:");
      put(out, "     Monoclinic angle " + celllabel(3 + u) +
                   (cell.obtuse(u) ? " is set obtuse (>90deg)" : " is set acute (<90deg)"));
    }
  } else if (family == "TRIC") {
    if (polynomial) {
      put(out, "     Triclinic angles defined by polynomials:");
      write_info_angle_poly(cell.eosang, std::nullopt, out);
    } else {
      put(out, "     Triclinic angles defined by eos of cell edges, volume, and d-spacings:");
      for (int i = 1; i <= 3; ++i) {
        put(out, "     Triclinic angle " + celllabel(3 + i) +
                     (cell.obtuse(i) ? " is set obtuse (>90deg)" : " is set acute  (<90deg)"));
      }
    }
  } else if (polynomial) {
    put(out, "     Polynomials for angles have been loaded but the crystal system has fixed angles");
    put(out, "     The angle polynomials will be ignored unless you change the system to triclinic or monoclinic");
  }
}

// One member: its title (47 characters), the PV, VT and PVT flags under
// their headings in columns 63, 69 and 75, the pressure unit from column 80
// and the volume unit from column 92; or what stands in for a member without
// its own EoS.
std::string member_line(const EOS_CELL_TYPE& cell, int k) {
  std::string line = "  " + fit(axislabel(k), 4);
  switch (cell.loaded(k)) {
    case axial_loaded: {
      const EOS_TYPE& e = cell.eos(k);
      line += ": " + fit(e.title, 47);
      // Each flag under the first letter of its heading.
      const std::size_t columns[] = {63, 69, 75};
      const int flags[] = {k + 1, k + 8, k + 15};
      for (int j = 0; j < 3; ++j) {
        const auto at = static_cast<std::size_t>(flags[j]);
        line = fit(line, columns[j] - 1) + (cell.pvt_flags.size() >= at ? cell.pvt_flags[at - 1] : ' ');
      }
      line = fit(line, 79) + rtrim(e.pscale_name);
      // The volume unit has its own column even when a long pressure unit
      // runs into it.
      line = fit(line, 90) + " " + rtrim(e.vscale_name);
      break;
    }
    case axial_copy_a:
      line += ":  No eos loaded but set by symmetry";
      break;
    case axial_calculated:
      line += ":  No eos loaded but will be calculated from others";
      break;
    case axial_unique:
      line += ":  Monoclinic unique axis";
      break;
    default:
      line += ":  No eos loaded";
      break;
  }
  return rtrim(line);
}

}  // namespace

using report_internal::engine_flags;

void write_info_eos_cell_type(const EOS_CELL_TYPE& set, std::ostream& out) {
  // The report shows the set as set_cell_types derives it, but on a copy:
  // that call may replace a member with a copy of another, and a report
  // must not change the owner's EoS, nor the engine's flags it clears.
  const engine_flags flags = engine_flags::now();
  EOS_CELL_TYPE cell = set;
  set_cell_types(cell);
  flags.restore();
  rule(out);
  put(out, "     The crystal system is " + rtrim(cell.system));
  angle_lines(cell, out);
  rule(out);
  put(out, "  The loaded EoS are:                                         PV    VT    PVT  PSCALE      VSCALE");
  const int last = cell.n < 0 ? -1 : (cell.n > 6 ? 6 : cell.n);
  for (int k = 0; k <= last; ++k) put(out, member_line(cell, k));
  rule(out);
  put(out, " ");
}

}  // namespace pelk_eos
