// The P-T table of an EoS: a header naming the columns, then one row of
// calculated properties with their esds for every point of a pressure-
// temperature grid, or a line saying why the point could not be calculated.
#include <cmath>
#include <string>
#include <string_view>

#include "eos_names.h"
#include "eos_report.h"
#include "eos_report_internal.h"
#include "pelk_string_utilities.h"

namespace pelk_eos {
namespace {

using pelk_string_utilities::rtrim;
using pelk_string_utilities::u_case;

// Only the first character counts, in either case: "c" and "Celsius" give C, while an empty or any
// other scale falls back to K.
char temperature_letter(std::string_view scale) {
  const std::string s = u_case(scale);
  return !s.empty() && s.front() == 'C' ? 'C' : 'K';
}

// Where the Cp and Cv columns exist: molar volumes and a thermal model that
// defines heat capacities.
bool heat_capacities_shown(const EOS_TYPE& eos) {
  return eos.itherm != 0 && eos.imodel != 0 && (std::fabs(eos.params(18)) > pelk::tiny || eos.osc_allowed) &&
         vscalemgd(eos) && !eos.linear;
}

// Needs itherm above 0, whereas the heat capacities accept any nonzero itherm, so a negative
// itherm never shows these columns.
bool grueneisen_shown(const EOS_TYPE& eos) { return eos.itherm > 0 && std::fabs(eos.params(18)) > pelk::tiny; }

void put(std::ostream& out, std::string_view text) { out << text << '\n'; }

}  // namespace

namespace report_internal {

// With min 0, max 1 and step 0.3 the end is 1.297, so the axis holds 0, 0.3, 0.6, 0.9 and 1.2. A
// max more than 0.01 of a step below min leaves min alone.
axis_values grid_axis(float min, float max, float step) {
  axis_values a;
  const float s = std::fabs(step);
  a.values.push_back(min);
  // Written as a negation so that a NaN step also stops here with min alone.
  if (!(s > pelk::tiny)) return a;
  const float end = max + 0.99f * s;
  float v = min;
  for (;;) {
    const float next = v + s;
    if (!(next <= end)) break;
    // At 1e8 a step of 1 rounds back to the same float, and the loop would never end. The end of
    // the range is tested first, so an axis that finishes exactly at max_axis_values does not
    // count as cut.
    if (next == v || static_cast<int>(a.values.size()) >= max_axis_values) {
      a.cut = true;
      break;
    }
    v = next;
    a.values.push_back(v);
  }
  return a;
}

}  // namespace report_internal

void write_vumocal_header(const EOS_TYPE& eos, std::ostream& out, std::string_view tscale) {
  const char letter = temperature_letter(tscale);
  out << "\n\n\n";
  if (eos.itherm != 0) {
    // The factor is printed in units of 10^5: an alphafactor of 1.0e5 shows as 1.0x10^5.
    put(out, "  Note that values of alpha are multiplied by a factor of " +
                 pelk_string_utilities::fortran_f(eos.alphafactor / 1.0e5f, 5, 1) + "x10^5");
  }
  if (eos.imodel > 0 && eos.itherm > 0 && !eos.linear) {
    put(out, vscalemgd(eos) ? "  Heat capacities in J/mol/K provided K0 in kbar or GPa"
                            : "  Heat capacities are in units that depend on the volume and pressure units");
  }
  out << "\n\n\n";
  // These models are tested before itherm, so a thermal EoS of such a model gets this note and not
  // the one on V at P=0.
  if (eos.imodel == 1 || eos.imodel == 5 || eos.imodel == 6) {
    put(out, "  Do not forget: Normalised Pressure and strain not defined for " + rtrim(eos.model) + " Eos");
  } else if (eos.itherm != 0) {
    put(out, "  Normalised Pressure (NP) and finite strain (f) are defined relative to V at P=0 and same T");
  } else {
    put(out, "  Normalised Pressure is NP and finite strain is f");
  }
  out << '\n';

  std::string title = std::string(" Press   Temp") + letter;
  if (eos.linear) {
    title += "     Length  esdL       L/L0T  esd(L/L0T)  M      esdM  Mprime esdMp   Mpp  esdMpp  f         esdf"
             "       NP      esdNP   dM/dT    esddK   alpha  esda";
  } else {
    title += "     Volume  esdV       V/V0T  esd(V/V0T)  K      esdK  Kprime esdKp   Kpp  esdKpp  f         esdf"
             "       NP      esdNP   dK/dT    esddK   alpha  esda";
  }
  // Optional titles are appended in a fixed order, each under its own condition; values written
  // beneath them must follow the same order and conditions.
  if (eos.itran >= 1) title += "   spstrain";
  if (eos.density0 > pelk::tiny) title += "  density  esdden";
  if (eos.pthermaleos && eos.itran == 0) title += "  Ptherm";
  if (grueneisen_shown(eos)) title += eos.linear ? "    Ms    Gamma" : "    Ks    Gamma";
  if (eos.itherm == 7) title += " DebyeT";
  if (eos.itherm == 8) title += "    EinT";
  if (heat_capacities_shown(eos)) title += "    Cp      Cv";
  // The guard matters because resize would pad a shorter title with NUL characters.
  if (title.size() > 255) title.resize(255);
  put(out, title);
}

}  // namespace pelk_eos
