// EoS given as a P-T-V grid: each request is answered from local Murnaghan
// EoS fitted to the grid column on either side of T, interpolated linearly in
// temperature between the two columns.
#include <algorithm>
#include <cmath>
#include <string>

#include "eos_init.h"
#include "eos_names.h"
#include "eos_pressure.h"
#include "eos_pressure_internal.h"
#include "pelk_string_utilities.h"

namespace pelk_eos {

namespace pi = pressure_internal;

namespace {

constexpr int min_pressures = 5;     // the local fits read two rows either side of their centre
constexpr int min_temperatures = 3;

// The array extents are tested as well as np and nt, because the counts are separate fields and
// the tab_ accessors index by them without a check of their own.
bool usable_table(const PVT_TABLE& tb) {
  return tb.np >= min_pressures && tb.nt >= min_temperatures && tb.ptv.n1 >= tb.np && tb.ptv.n2 >= tb.nt &&
         tb.ptv.n3 >= 3;
}

float tab_p(const PVT_TABLE& tb, int i, int j) { return tb.ptv(i, j, 1); }
float tab_t(const PVT_TABLE& tb, int i, int j) { return tb.ptv(i, j, 2); }
float tab_v(const PVT_TABLE& tb, int i, int j) { return tb.ptv(i, j, 3); }

// The reference state is the grid row the fit was made at, not zero pressure: k0 holds at that
// row's pressure, so a user of the fit works with P minus the row pressure.
struct murnaghan_fit {
  float v0, k0, kp;
};

// Murnaghan at row i of column j: moduli by central differences at the
// centre row c and its neighbours, K' from their slope, K0 carried from row c
// to the pressure of row i.
murnaghan_fit local_fit(int i, int j, const PVT_TABLE& tb) {
  // The centre is held within 3..np-2 because the moduli at c-1 and c+1 reach rows c-2 and c+2.
  // With np = 10, row 1 is fitted around c = 3 and row 10 around c = 8; in a 5-row table c is 3
  // for every row.
  const int c = i > tb.np - 2 ? tb.np - 2 : std::max(i, 3);
  auto modulus = [&](int n) {
    return -tab_v(tb, n, j) * (tab_p(tb, n + 1, j) - tab_p(tb, n - 1, j)) /
           (tab_v(tb, n + 1, j) - tab_v(tb, n - 1, j));
  };
  const float km = modulus(c - 1), kc = modulus(c), kpl = modulus(c + 1);
  float kp = (kpl - km) / (tab_p(tb, c + 1, j) - tab_p(tb, c - 1, j));
  // The Murnaghan formula contains 1/K', so a slope near zero is replaced by 4. This has to
  // precede the next step, which uses K' to carry K0.
  if (std::fabs(kp) < 1.0e-4f) kp = 4.0f;
  // K is taken as linear in P: with K = 100 at row c and K' = 4, a row 2 pressure units lower gets
  // K0 = 92.
  const float k0 = i == c ? kc : kc + kp * (tab_p(tb, i, j) - tab_p(tb, c, j));
  return {tab_v(tb, i, j), k0, kp};
}

// Wraps a fit as an ordinary EoS record so that get_pressure and get_volume can evaluate it. V0 is
// a relative volume here, so volumes obtained from the record are relative too.
EOS_TYPE murnaghan_record(const murnaghan_fit& fit) {
  EOS_TYPE e;
  init_eos_type(e);
  e.imodel = 1;
  set_eos_names(e);
  e.title = "Murnaghan for interpolation";
  e.params(1) = fit.v0;
  e.params(2) = fit.k0;
  e.params(3) = fit.kp;
  return e;
}

enum class request { volume, pressure, modulus, modulus_derivative, expansion, invalid };

// Only the first three characters decide, after trimming on the left, upper-casing and padding
// with blanks: "al" becomes "AL " and matches, while "VOL" does not. The first character is handed
// back for the error message, as a blank when the key is empty.
request parse_request(std::string_view cpar, char& first) {
  std::string key = pelk_string_utilities::u_case(pelk_string_utilities::ltrim(cpar));
  first = key.empty() ? ' ' : key[0];
  key.resize(3, ' ');
  if (key == "V  ") return request::volume;
  if (key == "P  ") return request::pressure;
  if (key == "K  ") return request::modulus;
  if (key == "KP ") return request::modulus_derivative;
  if (key == "AL ") return request::expansion;
  return request::invalid;
}

// Column bracket: T lies between columns jt-1 and jt (2 <= jt <= nt), with a
// warning when it lies outside the table.
int temperature_bracket(float p, float t, const PVT_TABLE& tb) {
  int jt = tb.nt + 1;
  for (int j = 1; j <= tb.nt; ++j) {
    // The comparison is strict, so a T on a grid line opens the interval above it. With columns at
    // 300, 400 and 500, T = 400 gives jt = 3 with weight 0; T = 500 leaves the loop at nt + 1 and
    // is pulled back to 3 with weight 1 and no warning.
    if (t < tab_t(tb, 1, j)) {
      jt = j;
      break;
    }
  }
  if (jt < 2) {
    set_warn_eos("PTV table request for T = " + pelk_string_utilities::fortran_f(t, 6, 1) + " smaller than Tmin = " +
                pelk_string_utilities::fortran_f(tb.tmin, 6, 1) + " at P =" + pelk_string_utilities::fortran_f(p, 6, 2) + ": Linear guess made");
    jt = 2;
  } else if (jt > tb.nt) {
    if (t > tab_t(tb, 1, tb.nt)) {
      set_warn_eos("PTV table request for T = " + pelk_string_utilities::fortran_f(t, 6, 1) + " bigger than Tmax = " +
                  pelk_string_utilities::fortran_f(tb.tmax, 6, 1) + " at P =" + pelk_string_utilities::fortran_f(p, 6, 1) + ": Linear guess made");
    }
    jt = tb.nt;
  }
  return jt;
}

// Row bracket: P lies between rows ip-1 and ip (2 <= ip <= np).
int pressure_bracket(float p, float t, const PVT_TABLE& tb) {
  int ip = tb.np + 1;
  for (int i = 1; i <= tb.np; ++i) {
    // Column 1 can stand for all columns because the pressures are the same in each. Row ip-1 is
    // where the caller centres its local fits; below Pmin that is row 1, reached with a negative
    // pressure offset.
    if (p < tab_p(tb, i, 1)) {
      ip = i;
      break;
    }
  }
  if (ip < 2) {
    set_warn_eos("PTV table request for P = " + pelk_string_utilities::fortran_f(p, 6, 2) + " smaller than Pmin = " +
                pelk_string_utilities::fortran_f(tb.pmin, 6, 2) + " at T =" + pelk_string_utilities::fortran_f(t, 6, 1) + ": Linear guess made");
    ip = 2;
  } else if (ip > tb.np) {
    if (p > tab_p(tb, tb.np, 1)) {
      set_warn_eos("PTV table request for P = " + pelk_string_utilities::fortran_f(p, 6, 2) + " bigger than Pmax = " +
                  pelk_string_utilities::fortran_f(tb.pmax, 6, 2) + " at T =" + pelk_string_utilities::fortran_f(t, 6, 1) + ": Linear guess made");
    }
    ip = tb.np;
  }
  return ip;
}

// Pressure at V/V0 = vv0 and T, from the relative volumes interpolated to T.
float table_pressure(float v, float vv0, float t, int jt, float w, const PVT_TABLE& tb) {
  const int np = tb.np;
  auto vt = [&](int i) { return tab_v(tb, i, jt - 1) + (tab_v(tb, i, jt) - tab_v(tb, i, jt - 1)) * w; };
  int row = np + 1;
  for (int i = 1; i <= np; ++i) {
    // Volume falls as the row number rises, so the first row with a smaller volume closes the
    // bracket from the high-pressure side. Row 1 therefore means a volume larger than the table
    // holds, and np + 1 that no row is smaller.
    if (vt(i) < vv0) {
      row = i;
      break;
    }
  }
  if (row == 1) {
    set_warn_eos("PTV table request for V = " + pelk_string_utilities::fortran_f(v, 6, 1) + "at T = " + pelk_string_utilities::fortran_f(t, 6, 1) +
                " is below Pmin: Linear guess made");
    return tab_p(tb, 1, jt) - (vt(1) - vv0) * (tab_p(tb, 2, jt) - tab_p(tb, 1, jt)) / (vt(2) - vt(1));
  }
  if (row > np) {
    set_warn_eos("PTV table request for V = " + pelk_string_utilities::fortran_f(v, 6, 1) + "at T = " + pelk_string_utilities::fortran_f(t, 6, 1) +
                " is above Pmax: Linear guess made");
    return tab_p(tb, np, jt) +
           (vv0 - vt(np)) * (tab_p(tb, np, jt) - tab_p(tb, np - 1, jt)) / (vt(np) - vt(np - 1));
  }
  const murnaghan_fit e1 = local_fit(row - 1, jt - 1, tb);
  const murnaghan_fit e2 = local_fit(row - 1, jt, tb);
  // The reference volume is the one already interpolated to T, and the moduli are interpolated
  // with the same weight, so the combined EoS belongs to row-1 at temperature T.
  const murnaghan_fit e3{vt(row - 1), e1.k0 + (e2.k0 - e1.k0) * w, e1.kp + w * (e2.kp - e1.kp)};
  // The fit yields pressure relative to its own row, so the row pressure is added back.
  return get_pressure(vv0, t, murnaghan_record(e3)) + tab_p(tb, row - 1, jt);
}

}  // namespace

float get_props_ptvtable(float p, float t, float v, const EOS_TYPE& eos, std::string_view cpar) {
  if (eos.imodel != -1) {
    set_err_eos("Request to get_props_pvttable with invalid imodel #" + pelk_string_utilities::fortran_i(eos.imodel, 5));
    return 0.0f;
  }
  const PVT_TABLE& tb = eos.table;
  if (!usable_table(tb)) {
    set_err_eos("PTV table missing or too small: it needs at least 5 pressures and 3 temperatures");
    return 0.0f;
  }
  char first = ' ';
  const request req = parse_request(cpar, first);
  if (req == request::invalid) {
    set_err_eos(std::string("Request for ") + first + " to get_props_pvttable not valid");
    return 0.0f;
  }

  const float vv0 = v / eos.params(1);
  // A pressure request has no P to bracket; table_pressure finds its row from the volume instead,
  // and ip stays unused.
  const int ip = req == request::pressure ? 0 : pressure_bracket(p, t, tb);
  const int jt = temperature_bracket(p, t, tb);
  // The weight is 0 at column jt-1 and 1 at column jt: T = 325 between 300 and 400 gives 0.25.
  // Outside the table it leaves 0..1, for example 1.5 for T = 450 with the same two columns, which
  // turns the interpolations below into linear extrapolation.
  const float w = (t - tab_t(tb, 1, jt - 1)) / (tab_t(tb, 1, jt) - tab_t(tb, 1, jt - 1));
  if (req == request::pressure) return table_pressure(v, vv0, t, jt, w, tb);

  const murnaghan_fit e1 = local_fit(ip - 1, jt - 1, tb);
  const murnaghan_fit e2 = local_fit(ip - 1, jt, tb);
  // Each local EoS has its reference at its own grid row.
  const float p1 = p - tab_p(tb, ip - 1, jt - 1);
  const float p2 = p - tab_p(tb, ip - 1, jt);
  switch (req) {
    case request::modulus_derivative:
      return e1.kp + w * (e2.kp - e1.kp);
    case request::modulus: {
      // The bulk modulus of a Murnaghan EoS at P above its reference.
      const float k1 = e1.k0 + e1.kp * p1;
      const float k2 = e2.k0 + e2.kp * p2;
      return k1 + (k2 - k1) * w;
    }
    default:
      break;
  }
  // Both volumes are at the same P, one per temperature column, so their difference carries the
  // thermal expansion alone. They are relative to params(1).
  const float v1 = get_volume(p1, t, murnaghan_record(e1));
  const float v2 = get_volume(p2, t, murnaghan_record(e2));
  if (req == request::volume) return (v1 + (v2 - v1) * w) * eos.params(1);
  // Expansion is the volume difference over the temperature step and the mean volume. With v1 =
  // 1.000, v2 = 1.003 and a step of 100 K it is 0.006 / 200.3, about 3.0e-5. The scale params(1)
  // would cancel, so it is not applied.
  return 2.0f * (v2 - v1) / ((tab_t(tb, ip - 1, jt) - tab_t(tb, ip - 1, jt - 1)) * (v1 + v2));
}

EOS_TYPE murn_ptv_table(int i, int j, const EOS_TYPE& eos) {
  const PVT_TABLE& tb = eos.table;
  if (!usable_table(tb) || i < 1 || i > tb.np || j < 1 || j > tb.nt) {
    set_err_eos("Row " + std::to_string(i) + ", column " + std::to_string(j) +
                  " is not a point of a usable PTV table (at least 5 pressures and 3 temperatures)");
    return murnaghan_record({1.0f, 10.0f, 4.0f});
  }
  return murnaghan_record(local_fit(i, j, tb));
}

float murn_interpolate_ptv_table(int i, int j, float p, const EOS_TYPE& eos) {
  const PVT_TABLE& tb = eos.table;
  const int c = std::max(i - 2, 1);
  // Testing c + 2 covers the upper end of i as well: for i >= 3 it equals i, and for i = 1 or 2 it
  // is row 3.
  if (!usable_table(tb) || i < 1 || c + 2 > tb.np || j < 1 || j > tb.nt) {
    set_err_eos("Row " + std::to_string(i) + ", column " + std::to_string(j) +
                  " is not a point of a usable PTV table (at least 5 pressures and 3 temperatures)");
    return 0.0f;
  }
  const float ka = -(tab_v(tb, c, j) + tab_v(tb, c + 1, j)) / 2.0f * (tab_p(tb, c + 1, j) - tab_p(tb, c, j)) /
                   (tab_v(tb, c + 1, j) - tab_v(tb, c, j));
  const float kb = -(tab_v(tb, c + 1, j) + tab_v(tb, c + 2, j)) / 2.0f *
                   (tab_p(tb, c + 2, j) - tab_p(tb, c + 1, j)) / (tab_v(tb, c + 2, j) - tab_v(tb, c + 1, j));
  // The two segment moduli belong to midpoints that lie half the span of the three rows apart,
  // hence the factor 2. For pressures 0, 2, 4 and moduli 104 and 112 the slope is 2 * 8 / 4 = 4.
  float kp = 2.0f * (kb - ka) / (tab_p(tb, c + 2, j) - tab_p(tb, c, j));
  if (std::fabs(kp) < 1.0e-4f) kp = 4.0f;
  return tab_v(tb, c + 1, j) * std::pow(1.0f + kp * (p - tab_p(tb, c + 1, j)) / ka, -1.0f / kp);
}

}  // namespace pelk_eos
