// Compressibility and thermal-expansion tensors of the crystal an axial set
// describes. The diagonal comes from the axial moduli or expansions; in
// monoclinic and triclinic crystals the cell angles move as well, and their
// derivatives give the shear terms of the tensor in the chosen frame.
#include <cmath>
#include <optional>
#include <string>

#include "eos_axial.h"
#include "eos_axial_internal.h"
#include "pelk_math_general.h"
#include "pelk_string_utilities.h"

namespace pelk_eos {
namespace {

using pelk_crystal_metrics::mat3;
using pelk_crystal_metrics::STRAIN_AXES_TYPE;
using pelk_math_general::cosd_sp;
using pelk_math_general::sind_sp;
using pelk_math_general::tand_sp;

enum class frame { bc, ba, cb, ca };

frame frame_of(std::string_view code) {
  if (code == "BC") return frame::bc;
  if (code == "BA") return frame::ba;
  if (code == "CB") return frame::cb;
  return frame::ca;
}

// Everything the shear terms are made of, in 1/unit (angles' rates in
// radians per unit).
struct axial_rates {
  float d1, d2, d3;     // axial values: -1/M_i or alpha_i
  float a1, a2, a3;     // d(alpha)/dq, d(beta)/dq, d(gamma)/dq
  float u;              // rate of the reciprocal angle beta* (frames BC, BA) or gamma*
  float al, be, ga;     // direct angles, degrees
  float recip;          // that reciprocal angle, degrees
};

// Upper triangle of the tensor in frame f, correction terms included.
void fill_upper(frame f, const axial_rates& r, mat3& t) {
  const float ta = tand_sp(r.al), tb = tand_sp(r.be), tg = tand_sp(r.ga);
  const float sr = sind_sp(r.recip);
  const bool oblique = std::fabs(r.recip - 90.0f) > 0.01f;
  const float c = 1.0f / tand_sp(r.recip);
  const float d1 = r.d1, d2 = r.d2, d3 = r.d3, a1 = r.a1, a2 = r.a2, a3 = r.a3, u = r.u;
  switch (f) {
    case frame::bc:
      t(1, 1) = d1 + a3 / tg;
      t(2, 2) = d2;
      t(3, 3) = d3 + a1 / ta;
      t(1, 2) = 0.5f * ((d1 - d2) / tg - a3);
      t(1, 3) = 0.5f * u;
      t(2, 3) = 0.5f * ((d3 - d2) / (ta * sr) - a1 / sr);
      if (oblique) {
        t(3, 3) += u * c;
        t(2, 3) += 0.5f * ((d1 - d2) / tg - a3) * c;
        t(1, 3) += 0.5f * (d1 - d3 - a1 * cosd_sp(r.al) + a3 / tg) * c;
      }
      break;
    case frame::ba:
      t(1, 1) = d1 + a3 / tg;
      t(2, 2) = d2;
      t(3, 3) = d3 + a1 / ta;
      t(1, 2) = 0.5f * ((d1 - d2) / (tg * sr) - a3 / sr);
      t(1, 3) = 0.5f * u;
      t(2, 3) = 0.5f * ((d3 - d2) / ta - a1);
      if (oblique) {
        t(1, 1) += u * c;
        t(1, 2) += 0.5f * ((d3 - d2) / ta - a1) * c;
        t(1, 3) += 0.5f * (d3 - d1 - a3 * cosd_sp(r.ga) + a1 / ta) * c;
      }
      break;
    case frame::cb:
      t(1, 1) = d1 + a2 / tb;
      t(2, 2) = d2 + a1 / ta;
      t(3, 3) = d3;
      t(1, 2) = 0.5f * u;
      t(1, 3) = 0.5f * (d1 - d3) / tb - 0.5f * a2;
      t(2, 3) = 0.5f * ((d2 - d3) / (ta * sr) - a1 / sr);
      if (oblique) {
        t(2, 2) += u * c;
        t(1, 2) += 0.5f * (d1 - d2 - a1 * cosd_sp(r.al) + a2 / tb) * c;
        t(2, 3) += 0.5f * ((d1 - d3) / tb - a2) * c;
      }
      break;
    case frame::ca:
      t(1, 1) = d1 + a2 / tb;
      t(2, 2) = d2 + a1 / ta;
      t(3, 3) = d3;
      t(1, 2) = 0.5f * u;
      t(1, 3) = 0.5f * ((d1 - d3) / (tb * sr) - a2 / sr);
      t(2, 3) = 0.5f * ((d2 - d3) / ta - a1);
      if (oblique) {
        t(1, 1) += u * c;
        t(1, 2) += 0.5f * (d2 - d1 - a2 * cosd_sp(r.be) + a1 / ta) * c;
        t(1, 3) += 0.5f * ((d2 - d3) / ta - a1) * c;
      }
      break;
  }
}

void scale_and_describe(char q, const EOS_CELL_TYPE& cell, STRAIN_AXES_TYPE& strain) {
  const float factor = q == 'T' ? 100000.0f : -1000.0f;
  for (int j = 1; j <= 3; ++j)
    for (int i = 1; i <= 3; ++i) strain.tensor(i, j) *= factor;
  if (q == 'T') {
    strain.property = "Thermal expansion x 10^5";
    return;
  }
  const std::string unit = pelk_string_utilities::trim(cell.eos_common.pscale_name);
  strain.property = unit.empty() ? "Compressibility in units of inverse pressure units x 10^3"
                                 : "Compressibility in units of inverse " + unit + " x 10^3";
}

}  // namespace

void get_tensor_eos(float p, float t, const EOS_CELL_TYPE& cell, std::string_view dtype, STRAIN_AXES_TYPE& strain) {
  using axial_internal::system_key;
  const std::string code = pelk_string_utilities::u_case(strain.cartype);
  pelk_crystal_metrics::init_strain_tensor(strain);
  strain.cartype = code;
  strain.system = std::string_view(cell.system).substr(0, 30);

  const char q = axial_internal::first_upper(dtype) == 'T' ? 'T' : 'P';
  const std::string qs(1, q);
  float d[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  for (int i = 1; i <= 3; ++i) d[i] = q == 'P' ? -1.0f / get_mod_axis(p, t, cell, i) : get_alpha_axis(p, t, cell, i);

  const std::string upper = pelk_string_utilities::u_case(strain.system);
  if (upper.find("TRIC") == std::string::npos && upper.find("MONO") == std::string::npos) {
    for (int i = 1; i <= 3; ++i) strain.tensor(i, i) = d[i];
    scale_and_describe(q, cell, strain);
    pelk_crystal_metrics::fix_tensor(strain.tensor, strain.system);
    return;
  }

  // The cell is built in the tensor's own frame, so that the principal axes
  // are compared with crystal axes in the frame they are expressed in.
  const frame f = frame_of(code);
  const std::optional<std::string_view> cell_frame =
      f == frame::ca ? std::nullopt : std::optional<std::string_view>(code);
  const pelk_crystal_metrics::CELL_METRIC_TYPE c = get_params_cell(p, t, cell, cell_frame);

  const std::string key = system_key(cell);
  auto moves = [&](int i) { return key == "TRIC" || (key == "MONO" && i == cell.unique_axis); };
  float a[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  for (int i = 1; i <= 3; ++i) {
    if (!moves(i)) continue;
    a[i] = cell.eosang.iangle > 0 ? get_angle_poly_deriv(p, t, cell.eosang, i, qs)
                                  : get_angle_eos_deriv(p, t, cell, i, true, qs);
  }
  const int k = f == frame::bc || f == frame::ba ? 2 : 3;
  const float u = moves(k) ? get_angle_eos_deriv(p, t, cell, k, false, qs) : 0.0f;

  // Without a cell (its warning or error is set) the angles count as right
  // angles, so the tensor stays finite: the axial diagonal.
  const bool no_cell = c.ang(1) == 0.0f;
  auto angle = [no_cell](float x) { return no_cell ? 90.0f : x; };
  const axial_rates r{d[1],          d[2],          d[3],          a[1], a[2], a[3], u,
                      angle(c.ang(1)), angle(c.ang(2)), angle(c.ang(3)), angle(c.recip_ang(k))};
  mat3& tt = strain.tensor;
  fill_upper(f, r, tt);
  tt(2, 1) = tt(1, 2);
  tt(3, 1) = tt(1, 3);
  tt(3, 2) = tt(2, 3);
  scale_and_describe(q, cell, strain);
  pelk_crystal_metrics::fix_tensor(tt, strain.system);
  pelk_math_general::diagonalize_symm(tt, 3, strain.eval, &strain.evec);
  pelk_crystal_metrics::orient_eigenvectors(strain.eval, strain.evec);
  pelk_crystal_metrics::calc_paxes_angles(strain, c, 3);
}

}  // namespace pelk_eos
