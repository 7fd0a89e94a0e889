// The P-T table of an EoS: a header naming the columns, then one row of
// calculated properties with their esds for every point of a pressure-
// temperature grid, or a line saying why the point could not be calculated.
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "eos_checks.h"
#include "eos_esd.h"
#include "eos_esd_internal.h"
#include "eos_eval_internal.h"
#include "eos_heat.h"
#include "eos_moduli.h"
#include "eos_names.h"
#include "eos_pressure.h"
#include "eos_report.h"
#include "eos_report_internal.h"
#include "eos_strain.h"
#include "eos_thermal.h"
#include "pelk_math_general.h"
#include "pelk_string_utilities.h"
#include "pelk_workers.h"

namespace pelk_eos {
namespace {

using pelk_string_utilities::rformat;
using pelk_string_utilities::rtrim;
using pelk_string_utilities::u_case;

constexpr float celsius_zero = 273.15f;

// A field of the table: rformat always fills its width, so trimming the
// right keeps the column.
std::string field(float v, int w) { return rtrim(rformat(v, w)); }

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

bool grueneisen_shown(const EOS_TYPE& eos) { return eos.itherm > 0 && std::fabs(eos.params(18)) > pelk::tiny; }

void put(std::ostream& out, std::string_view text) { out << text << '\n'; }

void warning_line(std::ostream& out, std::string_view text) { put(out, "   *****WARNING:   " + rtrim(text)); }

}  // namespace

namespace report_internal {

axis_values grid_axis(float min, float max, float step) {
  axis_values a;
  const float s = std::fabs(step);
  a.values.push_back(min);
  if (!(s > pelk::tiny)) return a;
  const float end = max + 0.99f * s;
  float v = min;
  for (;;) {
    const float next = v + s;
    if (!(next <= end)) break;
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
    put(out, "  Note that values of alpha are multiplied by a factor of " +
                 pelk_string_utilities::fortran_f(eos.alphafactor / 1.0e5f, 5, 1) + "x10^5");
  }
  if (eos.imodel > 0 && eos.itherm > 0 && !eos.linear) {
    put(out, vscalemgd(eos) ? "  Heat capacities in J/mol/K provided K0 in kbar or GPa"
                            : "  Heat capacities are in units that depend on the volume and pressure units");
  }
  out << "\n\n\n";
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
  if (eos.itran >= 1) title += "   spstrain";
  if (eos.density0 > pelk::tiny) title += "  density  esdden";
  if (eos.pthermaleos && eos.itran == 0) title += "  Ptherm";
  if (grueneisen_shown(eos)) title += eos.linear ? "    Ms    Gamma" : "    Ks    Gamma";
  if (eos.itherm == 7) title += " DebyeT";
  if (eos.itherm == 8) title += "    EinT";
  if (heat_capacities_shown(eos)) title += "    Cp      Cv";
  if (title.size() > 255) title.resize(255);
  put(out, title);
}

void write_vumocal_cell_header(const AXIS_TYPE& axis, std::ostream& out, std::string_view tscale) {
  const std::string lead = std::string("   Press   Temp") + temperature_letter(tscale);
  out << "\n\n\n";
  put(out, "  Note that values of alpha are multiplied by a factor of 10^5");
  out << '\n';
  put(out, lead + (axis.ieos == 0 ? "   Volume    V/V0T       K    Kprime    dK/dT    alpha"
                                  : "   Length    L/L0T       M    Mprime    dM/dT    alpha"));
}

namespace {

// The mark of an esd that could not be found: rformat writes it "NaN" in
// the column's width, which keeps the columns of the row and is read as no
// number by the programs that read such tables.
constexpr float not_found = std::numeric_limits<float>::quiet_NaN();

// The esd of f at V/V0(T) = v/v0t whose esd is sig_ratio, for a strain
// under tension, where ffcal_dat_esd gives none (f is negative and the
// normalised pressure is not defined): f is a function of the ratio alone,
// differentiated here over 0.1% of it, a change against which its float
// rounding is small.
float strain_esd(float v, float v0t, float sig_ratio, const EOS_TYPE& eos) {
  if (std::fabs(v0t) <= pelk::tiny || !(sig_ratio > 0.0f)) return 0.0f;
  const float r = v / v0t, h = 1.0e-3f * r;
  const float dfdr = (strain(r + h, eos) - strain(r - h, eos)) / (2.0f * h);
  return std::fabs(dfdr) * sig_ratio;
}

// The warning of a row whose esd passes failed: which esds could not be
// found, named as the header names their columns, and why.
std::string esd_warning(const EOS_TYPE& eos, const esd_internal::state_esds& s, bool strain_at_pressure) {
  std::vector<std::string> names;
  if (s.properties_failed) {
    if (eos.linear) {
      names = {"L", "L/L0T", "M", "Mprime", "Mpp"};
    } else {
      names = {"V", "V/V0T", "K", "Kprime", "Kpp"};
    }
    if (strain_at_pressure) names.insert(names.end(), {"f", "NP"});
    names.emplace_back(eos.linear ? "dM/dT" : "dK/dT");
    if (eos.density0 > pelk::tiny) names.emplace_back("density");
  }
  if (s.alpha_failed) names.emplace_back("alpha");
  std::string why = rtrim(s.text);
  if (s.slot > 0) why = "with " + pelk_string_utilities::trim(eos.parname(s.slot)) + " stepped, " + why;
  return esds_not_found(names, why);
}

// vumocal_text, with the search memo of the table it is a row of (none for a
// row on its own).
void table_row(float p, float t, std::string_view tscale, const EOS_TYPE& eos, std::string& text,
               eval_internal::search_memo* memo) {
  const char letter = temperature_letter(tscale);
  init_err_eos();

  // One evaluation of the record for the row: what the esds, the strain and
  // the heat capacities ask again at the same state is evaluated once.
  const eval_internal::unit_source units(eos, memo);
  eval_internal::evaluation ev(eos, eval_internal::model_view::of(eos), units);
  eos_property_vector values{};
  esd_internal::state_properties(ev, values, p, t);
  const float v = values(1), k = values(2), kp = values(3), kpp = values(4), dkdt = values(5), alpha = values(6);
  // The esds run their own validity checks, which clear the flags; a failure
  // of the values above must still be reported on this row.
  const report_internal::engine_flags primary = report_internal::engine_flags::now();

  // Esds exist where the parameters have variances: the trace, since the
  // covariances of a matrix can cancel in its sum. The row's own state is
  // the one the esds step around.
  const float v0t = eval_internal::volume_of(ev, 0.0f, t);
  esd_internal::state_esds s;
  if (pelk_math_general::trace_r(eos.vcv) > pelk::tiny) {
    const esd_internal::state_outcome own{primary.err, primary.err_mess};
    s = esd_internal::cal_esd(p, t, eos, units, &own, true);
  }
  eos_property_vector& esd = s.esd;
  primary.restore_error_if_set();

  // f and NP are functions of V/V0(T) alone at the row's pressure: their
  // esds are those of the ratio, whose esd carries the variance of V0(T)
  // and its covariances with V (given as that of V with V0(T) exact).
  float f = 0.0f, sigf = 0.0f, np = 0.0f, signp = 0.0f;
  const bool strain_at_pressure = std::fabs(p) >= pelk::tiny;
  if (strain_at_pressure) {
    ffcal_dat_esd(v, s.ratio * v0t, v0t, 0.0f, p, 0.0f, eos, np, signp, f, sigf);
    if (!(f > pelk::tiny)) sigf = strain_esd(v, v0t, s.ratio, eos);
  } else {
    float f_at_zero = 0.0f;
    ffcal_eos(p, t, eos, np, f_at_zero);
  }
  const float vv0 = std::fabs(v0t) > pelk::tiny ? v / v0t : 0.0f;
  float sig_vv0 = s.ratio;
  float sig_density = std::fabs(v) > pelk::tiny ? esd(1) / v : 0.0f;

  // An esd that a pass could not find is shown as no number at all: a
  // parameter left out of it would make it look smaller than it is.
  if (s.properties_failed) {
    for (int j = 1; j <= 5; ++j) esd(j) = not_found;
    sig_vv0 = sig_density = not_found;
    if (strain_at_pressure) sigf = signp = not_found;
  }
  if (s.alpha_failed) esd(6) = not_found;
  if (s.failed() && !err_eos) set_err_eos(esd_warning(eos, s, strain_at_pressure));

  const float fv = eos.factor(1);
  std::string row = field(p, 6) + "  " + field(letter == 'C' ? t - celsius_zero : t, 6);
  auto pair = [&row](float value, float sigma, int w) { row += "  " + field(value, w) + " " + field(sigma, w); };
  pair(v * fv, esd(1) * fv, 9);
  pair(vv0, sig_vv0, 8);
  pair(k * eos.factor(2), esd(2) * eos.factor(2), 6);
  pair(kp * eos.factor(3), esd(3) * eos.factor(3), 5);
  pair(kpp * eos.factor(4), esd(4) * eos.factor(4), 5);
  pair(f, sigf, 9);
  pair(np, signp, 7);
  pair(dkdt * eos.factor(8), esd(5) * eos.factor(8), 7);
  pair(alpha * eos.alphafactor, esd(6) * eos.alphafactor, 5);

  if (eos.itran > 0) row += "  " + field(get_transition_strain(p, t, eos), 9);
  if (eos.density0 > pelk::tiny) {
    const float density = std::fabs(v) > pelk::tiny ? eos.density0 * eos.params(1) / v : 0.0f;
    row += "  " + field(density, 7) + " " + field(density * sig_density, 7);
  }
  if (eos.pthermaleos && eos.itran == 0) row += "  " + field(p - eval_internal::pressure_of(ev, v, eos.tref), 6);
  if (grueneisen_shown(eos)) {
    const float gamma = eval_internal::grun_th_of(ev, p, t);
    const float ks = eos.linear ? k * (1.0f + 3.0f * alpha * gamma * t) : k * (1.0f + alpha * gamma * t);
    row += "  " + field(ks, 6) + "  " + field(gamma, 6);
  }
  if (eos.itherm == 7 || eos.itherm == 8) row += "  " + field(get_debyet(v, eos), 6);
  if (heat_capacities_shown(eos)) {
    const float cp = eval_internal::cp_of(ev, p, t);
    const float cv = eval_internal::cv_of(ev, p, t, std::nullopt);
    row += "  " + field(cp, 6) + "  " + field(cv, 6);
  }
  primary.restore_error_if_set();
  if (row.size() > 255) row.resize(255);
  text = rtrim(row);
}

}  // namespace

void vumocal_text(float p, float t, std::string_view tscale, const EOS_TYPE& eos, std::string& text) {
  table_row(p, t, tscale, eos, text, nullptr);
}

namespace {

// What one point of a table writes (its lines, each ended), whether it
// failed, and the engine's pairs it left.
struct point_output {
  std::string lines;
  bool failed = false;
  report_internal::engine_flags flags;
};

std::string line(std::string_view text) { return std::string(text) + '\n'; }
std::string warning_text(std::string_view text) { return line("   *****WARNING:   " + rtrim(text)); }

// Points of the grid computed together before they are written.
constexpr std::size_t chunk_points = 4096;

// The grid in its order: pressure inner unless its step is 0, two empty
// lines after each inner run. point(block, p, t) gives one point: the
// points are computed in parallel, a chunk of the grid at a time split into
// contiguous blocks (block numbers below pelk::block_count(chunk_points)),
// and written in the grid's order. The caller's engine pairs are left as the
// last point left them on the thread that computed it.
template <class Point>
void write_grid(float pmin, float pmax, float pstep, float tmin, float tmax, float tstep, std::ostream& out,
                bool& failed, int& npoints, Point point) {
  const bool pressure_inner = std::fabs(pstep) > pelk::tiny;
  const report_internal::axis_values pa = report_internal::grid_axis(pmin, pmax, pstep);
  const report_internal::axis_values ta = report_internal::grid_axis(tmin, tmax, tstep);
  const report_internal::axis_values& inner = pressure_inner ? pa : ta;
  const report_internal::axis_values& outer = pressure_inner ? ta : pa;

  // A grid cut short says so where the cut falls, so that a missing range is
  // not taken for a complete table.
  auto cut_short = [&](bool pressure_axis) {
    warning_line(out, pressure_axis ? "Pressure step too small for its range: the table is cut short"
                                    : "Temperature step too small for its range: the table is cut short");
    failed = true;
  };

  struct grid_point {
    float p, t;
    bool run_ends;
  };
  std::vector<grid_point> chunk;
  std::vector<point_output> done;
  report_internal::engine_flags last;
  auto flush = [&] {
    const int n = static_cast<int>(chunk.size());
    done.assign(chunk.size(), point_output{});
    pelk::parallel_for(n, pelk::block_count(std::min(n, static_cast<int>(chunk_points))),
                       [&](int block, int begin, int end) {
                         for (int i = begin; i < end; ++i) {
                           const grid_point& g = chunk[static_cast<std::size_t>(i)];
                           done[static_cast<std::size_t>(i)] = point(block, g.p, g.t);
                         }
                       });
    for (std::size_t i = 0; i < chunk.size(); ++i) {
      out << done[i].lines;
      if (done[i].failed) failed = true;
      ++npoints;
      if (chunk[i].run_ends) {
        if (inner.cut) cut_short(pressure_inner);
        out << "\n\n";
      }
    }
    if (!done.empty()) last = std::move(done.back().flags);
    chunk.clear();
  };
  for (const float vo : outer.values) {
    for (std::size_t i = 0; i < inner.values.size(); ++i) {
      const float vi = inner.values[i];
      const bool ends = i + 1 == inner.values.size();
      chunk.push_back(pressure_inner ? grid_point{vi, vo, ends} : grid_point{vo, vi, ends});
      if (chunk.size() >= chunk_points) flush();
    }
  }
  flush();
  last.restore();
  if (outer.cut) cut_short(!pressure_inner);
}

// The state of one block of a table's points: the searches its points
// share, and its row text.
struct table_block {
  eval_internal::search_memo memo;
  std::string row;
};

}  // namespace

void write_vumocal(float pmin, float pmax, float pstep, float tmin, float tmax, float tstep,
                   std::string_view tscale, const EOS_TYPE& eos, std::ostream& out, int& npoints, bool& failed) {
  npoints = 0;
  failed = false;
  write_vumocal_header(eos, out, tscale);
  // The points of a block share the searches of the moduli that depend on T
  // alone, and those at Tref: each is made once per block.
  std::vector<table_block> blocks(static_cast<std::size_t>(pelk::block_count(static_cast<int>(chunk_points))));
  write_grid(pmin, pmax, pstep, tmin, tmax, tstep, out, failed, npoints, [&](int block, float p, float t) {
    table_block& b = blocks[static_cast<std::size_t>(block)];
    point_output o;
    init_err_eos();
    {
      const eval_internal::unit_source units(eos, &b.memo);
      eval_internal::evaluation check(eos, eval_internal::model_view::of(eos), units);
      eval_internal::physical_check_of(check, p, t, std::nullopt);
    }
    if (err_eos) {
      // The temperature of a failure is always shown in kelvin.
      o.lines = line(field(p, 6) + "  " + field(t, 6) + " :   " + rtrim(err_eos_mess));
      o.failed = true;
    } else {
      table_row(p, t, tscale, eos, b.row, &b.memo);
      o.lines = line(b.row);
      if (err_eos) {
        o.lines += warning_text(err_eos_mess);
        o.failed = true;
      }
    }
    o.flags = report_internal::engine_flags::now();
    return o;
  });
}

void vumocal_text_direction(float p, float t, std::string_view tscale, const EOS_CELL_TYPE& cell,
                            const AXIS_TYPE& axis, std::string& text) {
  const char letter = temperature_letter(tscale);
  init_err_eos();
  // Each member is evaluated by its state: its own EoS when loaded, the
  // crystal-system relation when calculated; a general direction from the
  // cell. Some of these calls clear the flags on entry, so the first error
  // of the row is kept and reported.
  report_internal::engine_flags first;
  auto keep = [&first] {
    if (!first.err && err_eos) first = report_internal::engine_flags::now();
  };
  const float l = get_volume_cell(p, t, cell, axis);
  keep();
  const float m = get_mod_cell(p, t, cell, axis);
  keep();
  const float mp = get_modp_cell(p, t, cell, axis);
  keep();
  const float dmdt = get_dmdt_cell(p, t, cell, axis);
  keep();
  const float alpha = get_alpha_cell(p, t, cell, axis);
  keep();
  const float l0t = get_volume_cell(0.0f, t, cell, axis);
  keep();
  first.restore_error_if_set();

  const EOS_TYPE& common = cell.eos_common;
  std::string row;
  auto column = [&row](float value, int w) { row += "  " + field(value, w); };
  column(p, 6);
  column(letter == 'C' ? t - celsius_zero : t, 6);
  column(l * common.factor(1), 8);
  column(std::fabs(l0t) > pelk::tiny ? l / l0t : 0.0f, 8);
  column(m * common.factor(2), 6);
  column(mp * common.factor(3), 6);
  column(dmdt * common.factor(5), 7);
  // The header promises alpha times 10^5; the common record's own factor is
  // 1 when the member it was copied from has no thermal model.
  column(alpha * 1.0e5f, 7);
  text = rtrim(row);
}

void write_vumocal(float pmin, float pmax, float pstep, float tmin, float tmax, float tstep,
                   std::string_view tscale, const EOS_TYPE& /*eos*/, std::ostream& out, int& npoints, bool& failed,
                   EOS_CELL_TYPE& cell, const AXIS_TYPE& axis) {
  npoints = 0;
  failed = false;
  cell.eos_common.linear = true;
  write_vumocal_cell_header(axis, out, tscale);
  write_grid(pmin, pmax, pstep, tmin, tmax, tstep, out, failed, npoints, [&](int, float p, float t) {
    point_output o;
    std::string row;
    init_err_eos();
    vumocal_text_direction(p, t, tscale, cell, axis, row);
    o.lines = line(row);
    if (err_eos) {
      o.lines += warning_text(err_eos_mess);
      o.failed = true;
    }
    o.flags = report_internal::engine_flags::now();
    return o;
  });
}

}  // namespace pelk_eos
