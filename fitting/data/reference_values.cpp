// Reference values of the data groups (V0, a0, b0, c0 and d0 with their
// standard deviations), the dialogs that let the user type them, and the
// d-spacings of the points in a d slot.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "crystal_cell.h"
#include "kit.h"
#include "pelk_io_messages.h"
#include "pelk_string_utilities.h"
#include "data/vumo_dialog_data.h"
#include "state/vumo_ids.h"
#include "state/vumo_parameters.h"

namespace kalvor7 {

namespace {

// Smallest normal positive float. Tests written as !(x > TINY) turn down 0, negative values and
// NaN alike.
constexpr float TINY = std::numeric_limits<float>::min();  // 1.1754944E-38
constexpr const char* REFERENCE_FORMAT = "(F10.4)";

// Quantity k (1 V, 2 a, 3 b, 4 c) of a point and its standard deviation.
float quantity(const pelk_eos::EOS_DATA_TYPE& p, int k) { return k == 1 ? p.v : p.cell(k - 1); }
float quantity_esd(const pelk_eos::EOS_DATA_TYPE& p, int k) { return k == 1 ? p.sigv : p.sigcell(k - 1); }

// Maps ASCII letters only, so the result does not depend on the locale.
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Reference value of quantity k for the points of group g (mode "T"); false
// when no point qualifies and the group keeps its values.
bool reference_by_temperature(int k, const std::vector<int>& points, float& value, float& esd) {
  // The point with the smallest |T| supplies the value: of 298, 100 and 400 K, the one at 100 K.
  // Point numbers start at 1, so best = 0 means that none was found; the strict < keeps the first
  // of equal temperatures.
  int best = 0;
  float lowest = 1000.0f;
  for (int i : points) {
    const float t = std::fabs(dat.eosd(i).t);
    if (t < lowest) {
      lowest = t;
      best = i;
    }
  }
  // No point below 1000 K: the group keeps its values.
  if (best == 0) return false;
  value = quantity(dat.eosd(best), k);
  esd = quantity_esd(dat.eosd(best), k);
  return true;
}

// The same in mode "P" at the reference pressure p0.
void reference_by_pressure(int k, const std::vector<int>& points, float p0, float& value, float& esd) {
  // The candidate is the point of smallest |P|. It stays 0 when no pressure is below 1000 in
  // magnitude, which sends the group on to the line fit.
  int nearest = 0;
  float m = 1000.0f;
  float step = 1000.0f;
  for (int i : points) {
    const float p = std::fabs(dat.eosd(i).p);
    if (p < m) {
      m = p;
      nearest = i;
    }
    // Point 1 has no predecessor. The step is taken to the point just before in dat, whatever
    // group that one belongs to.
    if (i > 1) step = std::min(step, std::fabs(dat.eosd(i).p - dat.eosd(i - 1).p));
  }
  // The tolerance is a hundredth of the smallest step: pressures 0.0, 0.5 and 1.2 give a step of
  // 0.5, so a point within 0.005 of p0 counts as measured there and its own value and esd are used
  // unfitted. Two equal pressures in a row make the step 0, and then only an exact match passes.
  if (nearest != 0 && std::fabs(m - p0) <= 0.01f * step) {
    value = quantity(dat.eosd(nearest), k);
    esd = quantity_esd(dat.eosd(nearest), k);
    return;
  }
  std::vector<float> x, y, s;
  bool esds = false;
  for (int i : points) {
    const pelk_eos::EOS_DATA_TYPE& p = dat.eosd(i);
    const float e = quantity_esd(p, k);
    esds = esds || e > 0.0f;
    x.push_back(std::fabs(p.p));
    y.push_back(quantity(p, k));
    s.push_back(e > 0.0f ? e : 1.0f);
  }
  // The line of the quantity against |P| is read at p0: a = 100, b = -2 and p0 = 0.5 give a
  // reference of 99.
  const line_fit f = linearfit(x, y, s);
  value = f.a + f.b * p0;
  esd = esds ? f.sigma_a + f.sigma_b * p0 : 0.0f;
}

// Group number as the messages show it.
std::string group_text(int g) { return std::to_string(g); }

// The error state is read once before the cell is, so that the second reading speaks for this cell
// alone. False means that value must not be relied on.
bool read_cell(int grid, int column, int row, float& value) {
  kit::WInfoError(1);
  kit::WGridGetCellReal(grid, column, row, value);
  return kit::WInfoError(1) == kit::ErrNone;
}

bool ended_by_ok() { return kit::WInfoDialog(1) == ids::BTN_OK; }

constexpr const char* V0_TITLES[4] = {"Setting Vo for Groups", "Setting ao for Groups", "Setting bo for Groups",
                                      "Setting co for Groups"};
constexpr const char* V0_ROWS[4][2] = {{"Vo", "Sig_Vo"}, {"ao", "Sig_ao"}, {"bo", "Sig_bo"}, {"co", "Sig_co"}};

// One index other than 0 is enough; 0 0 0 stands for a slot without a direction or plane.
bool slot_has_indices(int s) { return uvw(1, s) != 0 || uvw(2, s) != 0 || uvw(3, s) != 0; }

}  // namespace

// Weighted least squares for y = a + b x with weights 1/sigma^2, solved through the normal
// equations in double. The shortest span sets the number of points read, and with no usable point
// the default line_fit comes back.
line_fit linearfit(std::span<const float> x, std::span<const float> y, std::span<const float> sigma) {
  line_fit f;
  const std::size_t n = std::min({x.size(), y.size(), sigma.size()});
  double s = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
  bool distinct = false;
  std::size_t used = 0;
  float first_x = 0.0f;
  for (std::size_t i = 0; i < n; ++i) {
    // A point without a positive sigma has no weight.
    if (!(sigma[i] > 0.0f) || !std::isfinite(sigma[i])) continue;
    const double w = 1.0 / (static_cast<double>(sigma[i]) * sigma[i]);
    // The abscissas are compared directly because rounding can leave d slightly above 0 although
    // all x are equal, and dividing by such a d would give a meaningless slope.
    if (used == 0) first_x = x[i];
    else if (x[i] != first_x) distinct = true;
    ++used;
    s += w;
    sx += w * x[i];
    sy += w * y[i];
    sxx += w * x[i] * x[i];
    sxy += w * x[i] * y[i];
  }
  if (used == 0 || !(s > 0.0)) return f;
  const double d = s * sxx - sx * sx;
  double a = 0, b = 0, sa = 0, sb = 0;
  if (!distinct || !(d > 0.0)) {
    // One abscissa: the weighted mean, no slope.
    a = sy / s;
    sa = std::sqrt(1.0 / s);
  } else {
    // Points (0, 1) and (2, 5) with sigma 1 give s = 2, sx = 2, sy = 6, sxx = 4 and sxy = 10, so d
    // = 4, b = (20 - 12) / 4 = 2 and a = (6 - 4) / 2 = 1.
    b = (s * sxy - sx * sy) / d;
    a = (sy - sx * b) / s;
    sa = std::sqrt(sxx / d);
    sb = std::sqrt(s / d);
  }
  f.a = static_cast<float>(a);
  f.b = static_cast<float>(b);
  f.sigma_a = static_cast<float>(sa);
  f.sigma_b = static_cast<float>(sb);
  // With n = 2 the divisor n - 2 would be 0, and below that the unsigned difference would wrap;
  // chi2 then keeps its default.
  if (n > 2) {
    double chi = 0;
    for (std::size_t i = 0; i < n; ++i) {
      if (!(sigma[i] > 0.0f) || !std::isfinite(sigma[i])) continue;
      const double r = (b * x[i] + a - y[i]) / sigma[i];
      chi += r * r;
    }
    f.chi2 = static_cast<float>(chi / static_cast<double>(n - 2));
  }
  return f;
}

// Handles each quantity and group on its own and passes v0g and sv0g by reference, so the helpers
// write the result in place. A group without a qualifying point keeps its values and its typed
// mark. The mode letter may be in either case; letters other than P and T do nothing, and the
// pressure matters in mode P only.
void define_v0(char mode, std::optional<float> pressure) {
  const char m = upper(mode);
  if (m != 'P' && m != 'T') return;
  const float p0 = pressure.value_or(0.0f);
  for (int k = 1; k <= 4; ++k) {
    if (dat_grp(k, 1) == 0) continue;
    for (int g = 1; g <= N_GROUPS; ++g) {
      // A point whose quantity is 0 does not have it (a data set that
      // gives some cells only): it says nothing of the reference value.
      std::vector<int> points;
      for (int i = 1; i <= dat.n; ++i) {
        const pelk_eos::EOS_DATA_TYPE& p = dat.eosd(i);
        if (p.iuse != 0 && p.igrp(1) == g && quantity(p, k) > 0.0f) points.push_back(i);
      }
      if (points.empty()) continue;
      // Only mode T can end without a value; in mode P a non-empty list gives one, from a point or
      // from the line.
      bool set = true;
      if (m == 'T') set = reference_by_temperature(k, points, v0g(k, g), sv0g(k, g));
      else reference_by_pressure(k, points, p0, v0g(k, g), sv0g(k, g));
      // A value from the data replaces one the user typed.
      if (set) v0g_typed(k, g) = 0;
    }
  }
}

// Shows a column per group, the value in row 1 and its esd in row 2, and stores only after OK.
// Each active group is checked on its own: one that fails is reported and keeps its old values
// while the others are still stored. A kind outside 1 to 4 opens no dialog.
void setting_v0_dialog(int kind) {
  if (kind < 1 || kind > 4) return;
  kit::WDialogLoad(ids::DLG_DEFINE_V0);
  kit::WDialogClearField(ids::V0_GRID);
  kit::WDialogTitle(V0_TITLES[kind - 1]);
  kit::WGridLabelRow(ids::V0_GRID, 1, V0_ROWS[kind - 1][0]);
  kit::WGridLabelRow(ids::V0_GRID, 2, V0_ROWS[kind - 1][1]);
  // The values as the cells show them: a group whose cells still show them
  // after OK keeps the kind of reference it had.
  std::array<float, N_GROUPS + 1> shown_value{}, shown_esd{};
  for (int g = 1; g <= N_GROUPS; ++g) {
    kit::WGridStateColumn(ids::V0_GRID, g, grp_active(g) == 1 ? 1 : 0);
    if (grp_active(g) != 1) continue;
    // The format has four decimals, so 123.45678 can read back as 123.4568. Comparing with the
    // value read back, not with v0g, keeps this rounding from passing for an edit.
    kit::WGridPutCellReal(ids::V0_GRID, g, 1, v0g(kind, g), REFERENCE_FORMAT);
    kit::WGridPutCellReal(ids::V0_GRID, g, 2, sv0g(kind, g), REFERENCE_FORMAT);
    (void)read_cell(ids::V0_GRID, g, 1, shown_value[static_cast<std::size_t>(g)]);
    (void)read_cell(ids::V0_GRID, g, 2, shown_esd[static_cast<std::size_t>(g)]);
  }
  kit::WDialogShow(-1, -1, 0, kit::Modal);
  if (ended_by_ok()) {
    for (int g = 1; g <= N_GROUPS; ++g) {
      if (grp_active(g) != 1) continue;
      float value = 0.0f;
      if (!read_cell(ids::V0_GRID, g, 1, value)) {
        pelk_io_messages::error_message("Value is required in the Group " + group_text(g));
        continue;
      }
      // The negated comparison also refuses negative values and NaN.
      if (!(value > TINY)) {
        pelk_io_messages::error_message("Value have to different of zero in the Group " + group_text(g));
        continue;
      }
      float esd = 0.0f;
      const bool esd_read = read_cell(ids::V0_GRID, g, 2, esd);
      // A change in either cell, or an esd cell that gives no number, marks the reference as
      // typed. define_v0 takes the mark away again when the data supply a value.
      if (!esd_read || value != shown_value[static_cast<std::size_t>(g)] ||
          esd != shown_esd[static_cast<std::size_t>(g)])
        v0g_typed(kind, g) = 1;
      v0g(kind, g) = value;
      // An unreadable esd becomes 0.001 and then passes the next test; a readable one of 0 or less
      // becomes 0.0001. The stored esd is thus above 0.
      if (!esd_read) esd = 0.001f;
      if (!(esd > TINY)) esd = 0.0001f;
      sv0g(kind, g) = esd;
    }
  }
  kit::WDialogUnload(ids::DLG_DEFINE_V0);
}

// Rows come in pairs: slot s has its d0 in row 2s - 1 and its sigma in row 2s, so slot 3 uses rows
// 5 and 6. Columns are groups. After OK each pair is checked on its own, and a d0 that is refused
// leaves both stored numbers of that pair as they were.
void setting_d0_dialog() {
  kit::WDialogLoad(ids::DLG_DEFINE_D0);
  kit::WDialogClearField(ids::D0_GRID);
  kit::WDialogTitle("Setting do for Groups");
  for (int s = 1; s <= 3; ++s) {
    kit::WGridLabelRow(ids::D0_GRID, 2 * s - 1, pelk_string_utilities::trim(c_uvw(s).str()));
    kit::WGridLabelRow(ids::D0_GRID, 2 * s, "Sigma");
  }
  for (int g = 1; g <= N_GROUPS; ++g) kit::WGridStateColumn(ids::D0_GRID, g, grp_active(g) != 0 ? 1 : 0);
  for (int s = 1; s <= 3; ++s) {
    for (int g = 1; g <= N_GROUPS; ++g) {
      if (!slot_has_indices(s)) {
        // A slot without indices gets blank cells; the loop after OK skips the same slots, so
        // these blanks raise no message.
        for (int r : {2 * s - 1, 2 * s}) {
          kit::WGridPutCellString(ids::D0_GRID, g, r, "");
          kit::WGridStateCell(ids::D0_GRID, g, r, 2);
        }
      } else if (grp_active(g) != 0) {
        kit::WGridStateCell(ids::D0_GRID, g, 2 * s - 1, 1);
        kit::WGridStateCell(ids::D0_GRID, g, 2 * s, 1);
        kit::WGridPutCellReal(ids::D0_GRID, g, 2 * s - 1, d0_vec(s, g), REFERENCE_FORMAT);
        kit::WGridPutCellReal(ids::D0_GRID, g, 2 * s, sd0_vec(s, g), REFERENCE_FORMAT);
      }
    }
  }
  kit::WDialogShow(-1, -1, 0, kit::Modal);
  if (ended_by_ok()) {
    for (int g = 1; g <= N_GROUPS; ++g) {
      if (grp_active(g) == 0) continue;
      for (int s = 1; s <= 3; ++s) {
        if (!slot_has_indices(s)) continue;
        float d0 = 0.0f;
        if (!read_cell(ids::D0_GRID, g, 2 * s - 1, d0) || !(d0 > TINY)) {
          pelk_io_messages::error_message("Please, check your d0 value!");
          continue;
        }
        d0_vec(s, g) = d0;
        float esd = 0.0f;
        // Reached only with a valid d0. A sigma that is unreadable or 0 becomes 0.001.
        if (!read_cell(ids::D0_GRID, g, 2 * s, esd) || !(std::fabs(esd) > TINY)) esd = 0.001f;
        sd0_vec(s, g) = esd;
      }
    }
  }
  kit::WDialogUnload(ids::DLG_DEFINE_D0);
}

void calc_vec_d() {
  if (!vec_t_d.allocated()) return;
  const int s = neos_d;
  if (s < 1 || s > 3) return;
  const int n = std::min(dat.n, vec_t_d.n1);
  for (int i = 1; i <= vec_t_d.n1; ++i) vec_t_d(i, 1, s) = vec_t_d(i, 2, s) = 0.0f;
  using namespace pelk_crystal_metrics;
  ivec3 h{};
  for (int j = 1; j <= 3; ++j) h(j) = uvw(j, s);
  const double u = h(1), v = h(2), w = h(3);
  for (int i = 1; i <= n; ++i) {
    const pelk_eos::EOS_DATA_TYPE& p = dat.eosd(i);
    vec3 lengths{}, angles{};
    // Cell components 1 to 3 are the lengths and 4 to 6 the angles.
    for (int j = 1; j <= 3; ++j) {
      lengths(j) = p.cell(j);
      angles(j) = p.cell(j + 3);
    }
    CELL_METRIC_TYPE cell;
    set_crystal_cell(lengths, angles, cell);
    // A point whose cell is none keeps d = 0; the others go on.
    if (err_crys) continue;
    const double sa = p.sigcell(1), sb = p.sigcell(2), sc = p.sigcell(3);
    const double a = lengths(1), b = lengths(2), c = lengths(3);
    double d = 0, sd = 0;
    if (uvw_dir(s)) {
      d = norm_i(h, cell.GD);
      if (d > 0) {
        // Each term is one axis's share of the error in d squared, halved; dividing by d turns the
        // sum into the error of d. For [100] with a = 5 and sa = 0.01, e1 = 0.05 and sd = 0.05 / 5
        // = 0.01. Sigmas of the angles do not enter.
        const double e1 = u * u * a * sa, e2 = v * v * b * sb, e3 = w * w * c * sc;
        sd = std::sqrt(e1 * e1 + e2 * e2 + e3 * e3) / d;
      }
    } else {
      const double st = hs_i(h, cell);
      if (st > 0) {
        // st is 1 / (2d), so st = 0.1 gives d = 5. The errors are carried through the reciprocal
        // lengths: for (100) with a = 5, a reciprocal length of 0.2 and sa = 0.01, e1 = 0.2 * 0.01
        // / 25 = 0.00008, and times d cubed = 125 that is again 0.01.
        d = 0.5 / st;
        const double e1 = u * u * cell.recip_cell(1) * sa / (a * a), e2 = v * v * cell.recip_cell(2) * sb / (b * b),
                     e3 = w * w * cell.recip_cell(3) * sc / (c * c);
        sd = d * d * d * std::sqrt(e1 * e1 + e2 * e2 + e3 * e3);
      }
    }
    vec_t_d(i, 1, s) = static_cast<float>(d);
    vec_t_d(i, 2, s) = static_cast<float>(sd);
  }
}

// Works from the spacings in vec_t_d, so calc_vec_d must have run for a slot before its d0 can
// follow the present indices. A point at the reference supplies d0 directly; otherwise a weighted
// line of d against P or T is read there. Without a reference, 0 pressure or 298 K is used.
void define_d0_uvw(char mode, std::optional<float> reference) {
  const char m = upper(mode);
  if (m != 'P' && m != 'T') return;
  bool indices = false;
  for (int s = 1; s <= 3; ++s) indices = indices || slot_has_indices(s);
  if (!cell_defined || !indices || !vec_t_d.allocated()) return;
  const float ref = reference.value_or(m == 'P' ? 0.0f : 298.0f);
  const int n = std::min(dat.n, vec_t_d.n1);
  for (int s = 1; s <= 3; ++s) {
    // The three slots are EoS 13 to 15. A group below 1 takes the points of all groups, and its
    // result goes into column 1.
    const int group = eos_grp(12 + s);
    const int column = std::max(group, 1);
    if (column > N_GROUPS) continue;
    std::vector<float> x, y, sig;
    for (int i = 1; i <= n; ++i) {
      const pelk_eos::EOS_DATA_TYPE& p = dat.eosd(i);
      if (p.iuse == 0 || (group >= 1 && p.igrp(1) != group)) continue;
      // A point whose cell is not valid has no spacing (calc_vec_d leaves 0).
      if (!(vec_t_d(i, 1, s) > 0.0f)) continue;
      x.push_back(m == 'P' ? p.p : p.t);
      y.push_back(vec_t_d(i, 1, s));
      sig.push_back(vec_t_d(i, 2, s));
    }
    if (x.empty()) continue;
    float smallest = 0.0f;
    for (float e : sig)
      if (e > TINY && (smallest == 0.0f || e < smallest)) smallest = e;
    // Sigmas of 0.002, 0 and 0.005 make smallest 0.002, which the middle point then takes.
    const bool without_esds = smallest == 0.0f;
    // Without sigmas every point weighs the same; a point without one
    // among points with sigmas takes the smallest of the slot.
    for (float& e : sig)
      if (without_esds) e = 0.001f;
      else if (!(e > TINY)) e = smallest;
    // x.size() stands for not found; the first point within 0.001 of the reference ends the
    // search.
    std::size_t at = x.size();
    for (std::size_t i = 0; i < x.size() && at == x.size(); ++i)
      if (std::fabs(ref - x[i]) <= 0.001f) at = i;
    if (at < x.size()) {
      d0_vec(s, column) = y[at];
      sd0_vec(s, column) = without_esds ? 0.001f : sig[at];
      continue;
    }
    // A lone point away from the reference gets slope 0 from linearfit, so its own spacing becomes
    // d0.
    const line_fit f = linearfit(x, y, sig);
    d0_vec(s, column) = f.a + f.b * ref;
    // Without sigmas the esd is set to a thousandth of d0, 0.004 for a d0 of 4.
    sd0_vec(s, column) = without_esds ? 0.001f * d0_vec(s, column) : f.sigma_a + f.sigma_b * ref;
  }
}

}  // namespace kalvor7
